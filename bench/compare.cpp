// The comparison window re-laid out for 6 machines of 40 parameters each
// ("Tylko różnice" toggled: table built again, model reset, painted). The
// floor is building the table alone; the target is the floor + 16 ms.
// Then the card PDF of a machine with a 640x480 picture, time and size.
#include "groups.h"

#include "app/windows.h"
#include "catalogue/client/query.h"
#include "logic/export/strona.h"
#include "logic/export/zapis.h"
#include "tests/harness/glowne.h"
#include "windows/common/nawigacja.h"
#include "windows/compare/PorownanieU.h"

#include <QCheckBox>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdlib>

namespace
{
// Six copies of one machine, each with 30 parameters all six share and 10 of
// its own, a tenth of them given as ranges.
QList<DaneMaszyny> szescMaszyn(const DaneMaszyny &wzor)
{
    QList<DaneMaszyny> szesc;
    for (int m = 0; m < TPorownanieF::NajwiecejMaszyn; ++m) {
        DaneMaszyny d = wzor;
        d.klucz.maszynaId = QString::number(m + 1);
        d.nazwa = QStringLiteral("Maszyna %1").arg(m + 1);
        d.parametry.clear();
        for (int p = 0; p < 40; ++p) {
            ParametrMaszyny par;
            par.nazwa = p < 30 ? QStringLiteral("wspólny %1").arg(p)
                               : QStringLiteral("własny %1 maszyny %2").arg(p).arg(m);
            par.jednostka = QStringLiteral("kW");
            par.wartosc = double(p * 7 + m * 3 % 11);
            if (p % 10 == 0) {
                par.min = double(p);
                par.max = double(p + m + 1);
            }
            d.parametry << par;
        }
        szesc << d;
    }
    return szesc;
}

std::string benchPdf(const Bench &b, const DaneMaszyny &wzor)
{
    std::vector<double> times;
    qsizetype size = 0;
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("karta.pdf"));
    for (int i = 0; i < b.samples + 3; ++i) {
        const auto t0 = Clock::now();
        const QByteArray pdf = pdfKarty(wzor, stopkaTeraz(QStringLiteral("korvalo3a")), QLocale());
        zapiszAtomowo(path, pdf);
        if (i >= 3)
            times.push_back(msSince(t0));
        size = pdf.size();
    }
    const Spread t = spreadOf(times);
    return "Card PDF (picture " + std::to_string(wzor.obrazek.width()) + "x" +
           std::to_string(wzor.obrazek.height()) + ", " + std::to_string(wzor.parametry.size()) +
           " parameters), built and saved: " + fmt(t.median) + " ms median (" + fmt(t.p10) + "-" +
           fmt(t.p90) + "), " + std::to_string(size / 1024) + " KB.\n";
}
} // namespace

std::string benchCompare(Bench &b)
{
    Glowne *w = b.window;
    KluczMaszyny klucz;
    klucz.maszynaId = QString::number(b.machineIds.front());
    klucz.grupa = w->UniQuery1->asText(QStringLiteral("nazwa"));
    klucz.producent = w->UniQuery2->asText(QStringLiteral("nazwa"));
    const DaneMaszyny wzor =
        wczytajIstniejacaMaszyne(*w->nawigacja()->katalog(), w->IdHTTP1, klucz);
    const QList<DaneMaszyny> szesc = szescMaszyn(wzor);
    TPorownanieF *okno = okna().PorownanieF();
    okno->wyczysc();
    for (const DaneMaszyny &d : szesc)
        okno->dodajDane(d);
    okno->show();
    flush();
    StepResult r = measure(
        b, "comparison re-laid out (6 machines)",
        [&](int) {
            okno->CheckBox1->toggle();
            flush();
        },
        [&](int) {
            const TabelaPorownania t = zbudujTabele(szesc);
            if (t.wiersze.isEmpty())
                std::exit(1);
        });
    r.rows = std::to_string(okno->tabela().wiersze.size()) + " rows";
    r.note = "target: floor + 16 ms";
    b.steps.push_back(r);
    okno->hide();
    okno->wyczysc();

    if (!wanted(b, "card PDF"))
        return std::string();
    const std::string note = benchPdf(b, wzor);
    std::fprintf(stderr, "  %s", note.c_str());
    return note;
}
