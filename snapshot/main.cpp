// korvalo-snapshot: writes the catalogue on disk and its manifest, for the
// catalogue's maintainers to publish.
//
//   korvalo-snapshot --out FILE [--profile NAME]
//
// Reads the same deployment settings as the program (KORVALO_CONFIG, or
// korvalo.ini beside it, or the system's), connects with the profile named
// (standard, didactic or varden; the start-up connection when none is), writes
// FILE whole or not at all and FILE.json beside it. Progress goes to a
// terminal only; success is one line on standard output (the file, its rows,
// its size). A failure is one line on standard error and a non-zero exit; so
// is a stop asked for (Ctrl+C, kill), which leaves the old file and no
// temporary. An hour-old temporary of FILE that an earlier run left (killed
// outright, the power gone) is removed.
#include "base/errors.h"
#include "base/platform/console.h"
#include "base/platform/files.h"
#include "base/platform/stopsignal.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/dbclient.h"
#include "catalogue/pozostalosci.h"
#include "catalogue/profiles.h"
#include "catalogue/settings.h"
#include "catalogue/snapshot/manifest.h"
#include "catalogue/snapshot/migawka.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>

namespace
{
// These are the process's exit codes, so scripts may depend on the numbers. ZleWywolanie is kept
// for a wrong command line; failures of the work itself give Blad.
enum Wyjscie { Dobrze = 0, Blad = 1, ZleWywolanie = 2 };

void wypisz(const QString &tekst)
{
    Platform::writeText(stderr, tekst);
}

// Prints the reason as one line and hands the exit code back, so callers can write "return
// blad(...)". The pair "\r\n" is replaced before the single "\n", or a carriage return would stay
// behind: "a\r\nb" becomes "a: b".
int blad(const QString &powod, int kod = Blad)
{
    QString jednaLinia = powod;
    jednaLinia.replace(QStringLiteral("\r\n"), QStringLiteral(": "))
        .replace(u'\n', QStringLiteral(": "));
    wypisz(QStringLiteral("korvalo-snapshot: ") + jednaLinia + u'\n');
    return kod;
}

const char uzycie[] = "użycie: korvalo-snapshot --out PLIK [--profile standard|didactic|varden]";
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvalo"));
    Platform::ignoreFileSizeSignal();
    Platform::watchStopSignals();
    DbClient::initLibrary();

    QString plik, profil;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if ((a == QLatin1String("--out") || a == QLatin1String("--profile")) &&
            i + 1 < args.size()) {
            (a == QLatin1String("--out") ? plik : profil) = args[++i];
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            Platform::writeText(stdout, QString::fromUtf8(uzycie) + u'\n');
            return Dobrze;
        } else {
            return blad(
                QStringLiteral("nieznany argument „%1”; %2").arg(a, QString::fromUtf8(uzycie)),
                ZleWywolanie);
        }
    }
    if (plik.isEmpty())
        return blad(QString::fromUtf8(uzycie), ZleWywolanie);

    UstawieniaPolaczenia u;
    static const QStringList profile{QStringLiteral("standard"), QStringLiteral("didactic"),
                                     QStringLiteral("varden")};
    if (profil.isEmpty()) {
        // The main window's start-up connection: the didactic profile's own account.
        u = Profile::wbudowany(Profile::Dydaktyczna);
    } else {
        const qsizetype i = profile.indexOf(profil.toLower());
        if (i < 0)
            return blad(QStringLiteral("nieznany profil „%1”; znane profile: %2")
                            .arg(profil, profile.join(QStringLiteral(", "))),
                        ZleWywolanie);
        u = Profile::wbudowany(int(i));
    }
    if (DeploymentSettings::sourcePath().isEmpty())
        return blad(QStringLiteral("nie znaleziono pliku ustawień (KORVALO_CONFIG, korvalo.ini)"));

    Pozostalosci::usunStare(QFileInfo(plik).absolutePath(), QFileInfo(plik).fileName());
    const bool terminal = Platform::stderrIsTerminal();
    try {
        Polaczenie polaczenie(QStringLiteral("korvalo-snapshot"));
        polaczenie.configure(u);
        polaczenie.open();
        QElapsedTimer odswiez;
        odswiez.start();
        const QLocale pl(QLocale::Polish, QLocale::Poland);
        qint64 wiersze = 0;
        const Migawka::Raport raport = [&](const Migawka::Postep &p) {
            wiersze = p.wiersze;
            if (Platform::stopSignal() != 0)
                return false;
            if (!terminal || odswiez.elapsed() < 200)
                return true;
            odswiez.restart();
            const QString etap = p.etap == Migawka::Postep::Etap::Indeks
                                     ? QStringLiteral("indeks wyszukiwania")
                                     : QStringLiteral("tabela %1 (%2 z %3)")
                                           .arg(p.tabela)
                                           .arg(p.tabeleGotowe + 1)
                                           .arg(p.tabele);
            wypisz(QStringLiteral("\r\x1b[K%1, %2 wierszy").arg(etap, pl.toString(p.wiersze)));
            return true;
        };
        const Migawka::Wynik wynik = Migawka::zapisz(polaczenie, plik, raport);
        if (terminal)
            wypisz(QStringLiteral("\r\x1b[K"));
        if (wynik == Migawka::Wynik::Przerwano)
            return blad(QStringLiteral("przerwano; plik %1 pozostał bez zmian")
                            .arg(QDir::toNativeSeparators(plik)),
                        128 + Platform::stopSignal());
        const Migawka::Opis opis = Migawka::sprawdz(plik);
        const Manifest::Opis m = Manifest::opisPliku(plik, opis.format, opis.stan, opis.baza);
        const QString manifest = Manifest::nazwaDla(plik);
        const QString powod =
            Platform::writeFileWhole(manifest, Manifest::zapisz(m), Platform::Existing::FollowLink);
        if (!powod.isEmpty())
            return blad(QStringLiteral("nie można zapisać pliku %1: %2")
                            .arg(QDir::toNativeSeparators(manifest), powod));
        // The word after the number would need its plural form; the label before it does not.
        Platform::writeText(
            stdout,
            QStringLiteral("korvalo-snapshot: zapisano %1 (wierszy: %2, %3)\n")
                .arg(QDir::toNativeSeparators(plik), pl.toString(wiersze),
                     pl.formattedDataSize(m.rozmiar, 1, QLocale::DataSizeTraditionalFormat)));
    } catch (const KorvaloError &e) {
        if (terminal)
            wypisz(QStringLiteral("\r\x1b[K"));
        return blad(e.text());
    }
    return Dobrze;
}
