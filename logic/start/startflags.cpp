/*
 * Turns the command line into start-up flags in two steps: arguments are decoded from the local
 * 8-bit encoding, then exact words change the defaults.
 */
#include "logic/start/startflags.h"

QStringList argumentyWiersza(int argc, const char *const *argv)
{
    QStringList a;
    for (int i = 1; i < argc; ++i)
        a << QString::fromLocal8Bit(argv[i]);
    return a;
}

FlagiStartu czytajArgumenty(const QStringList &argumenty)
{
    FlagiStartu f;
    for (const QString &a : argumenty) {
        if (a == QLatin1String("nosplash"))
            f.splash = false;
        else if (a == QLatin1String("tarnix7") || a == QLatin1String("lumbo2"))
            f.trybTransferu = true;
    }
    return f;
}
