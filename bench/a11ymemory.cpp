// Memory over a long run of one user action, repeated: a machine click and Esc
// on the main window, or a search in the find window. Prints the resident size
// and the heap in use after a warm-up and after every tenth of the run, and the
// growth per action; run with and without the accessibility bus (bench/a11y).
#include "app/windows.h"
#include "harness/glowne.h"
#include "windows/common/messagebox.h"
#include "windows/find/SzukajU.h"

#include "catalogue/settings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>

namespace
{
double statusKb(const char *key)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    double kb = -1;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, n) == 0)
            kb = std::atof(line + n);
    }
    std::fclose(f);
    return kb;
}

double heapKb()
{
    return double(mallinfo2().uordblks) / 1024.0;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void clickRow(QTableView *grid, int row)
{
    const QRect r = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

bool choose(QComboBox *combo, int index)
{
    if (index >= combo->count())
        return false;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    int cycles = 2000, warmup = 200, pixmapCacheKb = -1;
    std::string kind = "click";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--cycles")
            cycles = std::max(10, std::atoi(argv[i + 1]));
        else if (a == "--warmup")
            warmup = std::max(0, std::atoi(argv[i + 1]));
        else if (a == "--kind")
            kind = argv[i + 1];
        else if (a == "--pixmap-cache-kb")
            pixmapCacheKb = std::atoi(argv[i + 1]);
    }
    QApplication app(argc, argv);
    // The style keeps what it drew (header sections at each width, say) in
    // Qt's pixmap cache, up to its limit (10 MiB by default).
    if (pixmapCacheKb >= 0)
        QPixmapCache::setCacheLimit(pixmapCacheKb);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("korvalo.ini"));
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("catalogue/server"), QStringLiteral("127.0.0.1"));
        s.setValue(QStringLiteral("catalogue/port"), qEnvironmentVariable("KORVALO_DB_PORT"));
        s.setValue(QStringLiteral("profiles/didactic_user"),
                   qEnvironmentVariable("KORVALO_BENCH_USER"));
        s.setValue(QStringLiteral("profiles/didactic_password"),
                   qEnvironmentVariable("KORVALO_BENCH_PASSWORD"));
        // Heaptrack and valgrind slow everything down many times over.
        s.setValue(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("120"));
        s.setValue(QStringLiteral("catalogue/read_timeout"), QStringLiteral("120"));
        // Nothing answers here: a picture request fails at once.
        s.setValue(QStringLiteral("web/pictures"), QStringLiteral("http://127.0.0.1:9"));
    }
    qputenv("KORVALO_CONFIG", ini.toLocal8Bit());
    DeploymentSettings::reload();
    int boxes = 0;
    MessageBoxes::setHook([&](const MessageBoxes::Shown &b) {
        if (++boxes < 5)
            std::fprintf(stderr, "message box: %s\n", qPrintable(b.text));
    });

    utworzOkna(false);
    Glowne *w = glowne();
    w->okno->show();
    settle();
    std::function<void(int)> step;
    if (kind == "find") {
        w->okno->findChild<QAction *>(QStringLiteral("Szukaj1"))->trigger();
        TSzukajF *f = okna().SzukajF();
        settle();
        const QStringList texts{QStringLiteral("pług"), QStringLiteral("siewnik"),
                                QStringLiteral("ciągnik"), QStringLiteral("brona")};
        step = [f, texts](int i) {
            const QString before = f->Label1->text();
            f->Edit1->setText(texts[i % texts.size()]);
            // The typing pause, then the search and its table.
            QDeadlineTimer end(5000);
            while (f->Label1->text() == before && !end.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            settle();
        };
    } else {
        // The first group and manufacturer with at least two machines.
        bool found = false;
        for (int g = 0; !found && choose(w->DBLookupComboBox1, g); ++g)
            for (int fi = 0; !found && choose(w->DBLookupComboBox2, fi); ++fi)
                found = w->DBGrid1->model() && w->DBGrid1->model()->rowCount() >= 2;
        if (!found) {
            std::fprintf(stderr, "no list of two machines\n");
            return 1;
        }
        step = [w](int i) {
            clickRow(w->DBGrid1, i % 2);
            QTest::keyClick(w->okno, Qt::Key_Escape);
            settle();
        };
    }
    for (int i = 0; i < warmup; ++i)
        step(i);
    malloc_trim(0);
    const double rss0 = statusKb("VmRSS:"), heap0 = heapKb();
    std::printf("%-8s %8s %12s %12s\n", "actions", "", "RSS (KB)", "heap (KB)");
    std::printf("%-8d %8s %12.0f %12.0f\n", 0, "", rss0, heap0);
    for (int i = 0; i < cycles; ++i) {
        step(warmup + i);
        if ((i + 1) % std::max(1, cycles / 10) == 0) {
            malloc_trim(0);
            std::printf("%-8d %8s %12.0f %12.0f\n", i + 1, "", statusKb("VmRSS:"), heapKb());
            std::fflush(stdout);
        }
    }
    malloc_trim(0);
    const double rss1 = statusKb("VmRSS:"), heap1 = heapKb();
    std::printf("per action: RSS %.2f KB, heap %.2f KB (%s, %d actions, accessibility %s)\n",
                (rss1 - rss0) / cycles, (heap1 - heap0) / cycles, kind.c_str(), cycles,
                qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") ? "on" : "off");
    zniszczOkna();
    return boxes == 0 ? 0 : 1;
}
