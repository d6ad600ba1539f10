/*
 * Loads Qt's Polish texts and installs them for the application, which owns the translator; if
 * either step fails, the translator is deleted at once.
 */
#include "base/tlumaczeniaqt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool wczytajTlumaczeniaQt()
{
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    return true;
}
