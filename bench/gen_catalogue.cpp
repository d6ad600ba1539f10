// Writes a large synthetic catalogue as tab-separated files, one per table,
// ready for LOAD DATA INFILE, plus the picture files the bench's picture
// server hands out and a list of reference choices for the benchmark.
//
//   korvalo_bench_gen OUTDIR [--groups N] [--firms N] [--machines N]
//                     [--params N] [--pictures N] [--big-list N]
//                     [--medium-list N] [--seed N]
//
// Shape: a few firms hold one very long machine list in a single group, some
// hold a list of about a hundred, and most firms have a few machines in each
// of several groups. 1-2% of the machines, links, files and parameter values
// are marked deleted; a tenth of the machines have an extra dealer link
// (type 2), some no picture, some two. Catalogue files name one of a few
// dozen real JPEG pictures (...-v<k>.jpg), written once to OUTDIR/pictures.
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// The defaults average 15 parameter rows (3,000,000 / 200,000) and one file row a machine.
struct Options {
    long groups = 300;
    long firms = 3000;
    long machines = 200000;
    long params = 3000000;
    long pictures = 200000;
    long bigList = 5000;
    long mediumList = 100;
    unsigned long seed = 20211005;
};

// Distinct picture contents; files in the catalogue name one of them.
constexpr int kPictureVariants = 32;

// One output file, closed by the destructor. Each table's writer lives in a block of its own, so
// its last rows are flushed when the block ends. Copying is barred because two owners would close
// the same stream.
class Tsv
{
public:
    explicit Tsv(const std::string &path)
        : m_file(std::fopen(path.c_str(), "wb")), m_buffer(size_t(1) << 20)
    {
        if (!m_file) {
            std::perror(path.c_str());
            std::exit(1);
        }
        std::setvbuf(m_file, m_buffer.data(), _IOFBF, m_buffer.size());
    }
    ~Tsv() { std::fclose(m_file); }
    Tsv(const Tsv &) = delete;
    Tsv &operator=(const Tsv &) = delete;

    // Fields are written as given; "\N" is NULL. None holds a tab or a line break.
    template <typename... T> void row(const T &...fields)
    {
        // The fold calls put() from left to right with this one flag, so a tab goes before every
        // field but the first: row(1L, "a") writes 1, a tab, a and a line feed.
        bool first = true;
        ((put(fields, first)), ...);
        std::fputc('\n', m_file);
    }

private:
    void sep(bool &first)
    {
        if (!first)
            std::fputc('\t', m_file);
        first = false;
    }
    void put(const std::string &s, bool &first)
    {
        sep(first);
        std::fputs(s.c_str(), m_file);
    }
    void put(const char *s, bool &first)
    {
        sep(first);
        std::fputs(s, m_file);
    }
    void put(long v, bool &first)
    {
        sep(first);
        std::fprintf(m_file, "%ld", v);
    }
    // Without this overload an int argument would be ambiguous between long and double.
    void put(int v, bool &first) { put(long(v), first); }
    void put(double v, bool &first)
    {
        sep(first);
        // Six significant digits are enough for the values written here: prices stay at or below
        // 900.5, and range ends reach 300 with at most three decimals.
        std::fprintf(m_file, "%.6g", v);
    }
    std::FILE *m_file;
    // The stream writes through this memory until fclose(), which the destructor calls before the
    // members are destroyed.
    std::vector<char> m_buffer;
};

// Reads the number after the option at argv[i] and moves i onto it, so the caller's loop goes on
// with the next option. Negative numbers and trailing text such as "10k" end the program.
long argLong(int &i, int argc, char **argv)
{
    if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", argv[i]);
        std::exit(2);
    }
    char *end = nullptr;
    const long v = std::strtol(argv[++i], &end, 10);
    if (!end || *end || v < 0) {
        std::fprintf(stderr, "%s: not a count: %s\n", argv[i - 1], argv[i]);
        std::exit(2);
    }
    return v;
}

// Zero-pads to at least the given width and never cuts: pad(7, 3) gives 007, pad(1234, 3) gives
// 1234.
std::string pad(long v, int width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*ld", width, v);
    return buf;
}

// The word lists are indexed with id % 12 for groups and id % 10 for firms and machines, so a
// change in a list's length needs the matching change in main().
const char *const kGroupWords[] = {"pługi",    "brony",        "siewniki",    "ciągniki",
                                   "kombajny", "opryskiwacze", "przyczepy",   "kosiarki",
                                   "prasy",    "ładowacze",    "kultywatory", "rozsiewacze"};
const char *const kFirmWords[] = {"Agro",  "Żuraw", "Rolmet",    "Pol-Mot", "Łąka",
                                  "Sadex", "Kruk",  "Mechanika", "Zębiec",  "Orkan"};
const char *const kMachineWords[] = {"Orka",   "Siew",   "Zbiór", "Transport", "Pielęgnacja",
                                     "Uprawa", "Ścinka", "Prasa", "Załadunek", "Nawożenie"};

// The parameters the transfer record asks for by name, first in the dictionary.
const char *const kNamedParams[] = {"cena",
                                    "moc",
                                    "zapotrz.mocy",
                                    "wydajność",
                                    "wydajność (2)",
                                    "powierzchnia garażu",
                                    "szerokość",
                                    "długość",
                                    "opłaty stałe",
                                    "kns",
                                    "g",
                                    "n",
                                    "obsługa",
                                    "t",
                                    "materiały",
                                    "typ_tarnix7"};
// Parameter ids 1 to 16 are the named ones, and main() relies on that split when it draws values.
constexpr int kNamedCount = int(sizeof kNamedParams / sizeof kNamedParams[0]);

// Writes v0.jpg to v31.jpg. The file names in Mas_Pli end in the same numbers, so both sides must
// keep using kPictureVariants.
void writePictures(const QString &dir, std::mt19937_64 &rng)
{
    QDir().mkpath(dir);
    for (int v = 0; v < kPictureVariants; ++v) {
        // A photo-like picture: gradients, shapes and noise, so JPEG has work to do.
        QImage img(640, 480, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient sky(0, 0, 0, 480);
        sky.setColorAt(0, QColor::fromHsv(int(rng() % 360), 80, 230));
        sky.setColorAt(1, QColor::fromHsv(int(rng() % 360), 160, 90));
        p.fillRect(img.rect(), sky);
        for (int k = 0; k < 40; ++k) {
            p.setBrush(QColor::fromHsv(int(rng() % 360), int(rng() % 256), int(rng() % 256)));
            p.setPen(Qt::NoPen);
            p.drawEllipse(int(rng() % 640), int(rng() % 480), 20 + int(rng() % 160),
                          20 + int(rng() % 120));
        }
        // Painting has to be finished before the pixels are changed directly below.
        p.end();
        for (int y = 0; y < img.height(); ++y) {
            // Format_RGB32 keeps one 32-bit QRgb a pixel, which is what makes this cast fit.
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                // The same shift of -12 to 12 goes to all three channels, so the noise alters
                // brightness more than colour. The clamp matters because qRgb keeps only the low
                // eight bits: 250 + 12 would wrap to 6.
                const int n = int(rng() % 25) - 12;
                const QRgb c = line[x];
                line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                               std::clamp(qBlue(c) + n, 0, 255));
            }
        }
        const QString path = dir + QStringLiteral("/v%1.jpg").arg(v);
        if (!img.save(path, "JPEG", 85)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
    }
}
} // namespace

int main(int argc, char **argv)
{
    // A leading dash means OUTDIR was left out, so an option is not taken for the directory name.
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr,
                     "usage: %s OUTDIR [--groups N] [--firms N] [--machines N] [--params N]\n"
                     "       [--pictures N] [--big-list N] [--medium-list N] [--seed N]\n",
                     argv[0]);
        // Status 2 stands for a bad command line, 1 for a file that could not be written.
        return 2;
    }
    const std::string out = argv[1];
    Options o;
    for (int i = 2; i < argc; ++i) {
        const char *a = argv[i];
        if (!std::strcmp(a, "--groups"))
            o.groups = argLong(i, argc, argv);
        else if (!std::strcmp(a, "--firms"))
            o.firms = argLong(i, argc, argv);
        else if (!std::strcmp(a, "--machines"))
            o.machines = argLong(i, argc, argv);
        else if (!std::strcmp(a, "--params"))
            o.params = argLong(i, argc, argv);
        else if (!std::strcmp(a, "--pictures"))
            o.pictures = argLong(i, argc, argv);
        else if (!std::strcmp(a, "--big-list"))
            o.bigList = argLong(i, argc, argv);
        else if (!std::strcmp(a, "--medium-list"))
            o.mediumList = argLong(i, argc, argv);
        else if (!std::strcmp(a, "--seed"))
            o.seed = static_cast<unsigned long>(argLong(i, argc, argv));
        else {
            std::fprintf(stderr, "unknown option %s\n", a);
            return 2;
        }
    }
    // With six firms the firms / 3 caps below allow two big and two medium ones, the
    // single-machine firm is at most number 5, and one small firm is left for the remaining
    // machines. Three groups are needed because 1 to 3 are never deleted and the typical group is
    // 2 or 3.
    if (o.groups < 3 || o.firms < 6 || o.machines < 3) {
        std::fprintf(stderr, "need at least 3 groups, 6 firms and 3 machines\n");
        return 2;
    }
    // Has to come before the first Tsv, since fopen() does not create directories.
    QDir().mkpath(QString::fromStdString(out));
    // Every random choice draws from this one generator, so adding, removing or reordering a draw
    // changes all the data after it, even with the same seed.
    std::mt19937_64 rng(o.seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    // Both ends are included.
    auto pick = [&](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); };

    // Group types: every eighth is a power unit; category codes 0..15.
    const long types = 32;
    {
        Tsv t(out + "/TypGrupy.tsv");
        for (long id = 1; id <= types; ++id)
            t.row(id, "typ " + pad(id, 2), id % 16, id % 8 == 0 ? 1.0 : 0.0, 0L);
    }

    // Groups: group 1 and the reference groups below stay live.
    std::vector<char> groupLive(size_t(o.groups + 1), 1);
    {
        Tsv t(out + "/Grupa.tsv");
        for (long id = 1; id <= o.groups; ++id) {
            // The id test comes first, so groups 1 to 3 are never marked deleted and liveGroup()
            // has somewhere to stop.
            const bool dead = id > 3 && chance(0.01);
            groupLive[size_t(id)] = !dead;
            t.row(id, std::string("Grupa ") + pad(id, 3) + " " + kGroupWords[id % 12],
                  1 + (id % types), dead ? 1L : 0L);
        }
    }
    // Returns g itself when it is live, otherwise the next live group, going from the last one
    // back to 1: with 300 groups, a deleted 300 leads to 1.
    auto liveGroup = [&](long g) {
        while (!groupLive[size_t(g)])
            g = g % o.groups + 1;
        return g;
    };

    {
        Tsv t(out + "/Firma.tsv");
        // The first 200 firms are never deleted. With the default counts the reference firms are
        // 1, 11 and 111, so they stay visible.
        for (long id = 1; id <= o.firms; ++id)
            t.row(id, std::string(kFirmWords[id % 10]) + " " + pad(id, 4),
                  "ul. Polna " + std::to_string(id % 200 + 1), id > 200 && chance(0.01) ? 1L : 0L);
    }

    const long sources = 50;
    {
        Tsv t(out + "/Zrudlo.tsv");
        for (long id = 1; id <= sources; ++id)
            t.row(id, "zrodlo" + pad(id, 2), 0L);
    }

    // Must equal the number of names below, which are read as names[id - 1].
    const long units = 20;
    {
        Tsv t(out + "/Jednostki.tsv");
        const char *names[] = {"zł",      "kW", "t/h", "ha/h", "m",    "m²",  "kg",
                               "l",       "h",  "szt", "%",    "km/h", "m³",  "kN",
                               "obr/min", "mm", "cm",  "g",    "—",    "zł/h"};
        for (long id = 1; id <= units; ++id)
            t.row(id, names[id - 1], 0L);
    }

    // Leaves at least ten definitions besides the named ones; with 16 names the result is 200.
    // Only the unnamed ones can be marked deleted.
    const long paramDefs = std::max<long>(kNamedCount + 10, 200);
    {
        Tsv t(out + "/Parametry.tsv");
        for (long id = 1; id <= paramDefs; ++id) {
            if (id <= kNamedCount)
                t.row(id, kNamedParams[id - 1], 1 + (id % units), 0L);
            else
                t.row(id, "parametr " + pad(id, 3), 1 + (id % units), chance(0.02) ? 1L : 0L);
        }
    }

    // Machines and their manufacturer links.
    const long bigFirms =
        std::clamp<long>(o.machines / 4 / std::max<long>(1, o.bigList), 1, o.firms / 3);
    // Big lists aim at a quarter of the machines and medium ones at a twentieth: by default 200000
    // / 4 / 5000 = 10 firms and 200000 / 20 / 100 = 100 firms. The inner max avoids a division by
    // zero when a list length of 0 is given.
    const long mediumFirms =
        std::clamp<long>(o.machines / 20 / std::max<long>(1, o.mediumList), 1, o.firms / 3);
    // Indexed by machine id, which starts at 1, so slot 0 is unused.
    std::vector<long> machineFirm(size_t(o.machines + 1)), machineGroup(size_t(o.machines + 1));
    // The last machine id handed out. The loops below share it, so ids run on from one kind of
    // list to the next and each loop stops when the machines are used up.
    long m = 0;
    // A zero firm or group means that no list of that kind has been made.
    long refBigFirm = 1, refBigGroup = 0, refMediumFirm = 0, refMediumGroup = 0;
    long refSingleFirm = 0, refSingleGroup = 0;
    for (long f = 1; f <= bigFirms && m < o.machines; ++f) {
        // Chosen once for the firm, so its whole list falls in one group. With 300 groups firm 1
        // starts from 1 + 37 = 38 and firm 2 from 75, each moving on if that group is deleted.
        const long g = liveGroup(1 + (f * 37) % o.groups);
        if (f == 1) {
            refBigFirm = f;
            refBigGroup = g;
        }
        for (long k = 0; k < o.bigList && m < o.machines; ++k) {
            ++m;
            machineFirm[size_t(m)] = f;
            machineGroup[size_t(m)] = g;
        }
    }
    for (long f = bigFirms + 1; f <= bigFirms + mediumFirms && m < o.machines; ++f) {
        const long g = liveGroup(1 + (f * 53) % o.groups);
        if (!refMediumFirm) {
            refMediumFirm = f;
            refMediumGroup = g;
        }
        for (long k = 0; k < o.mediumList && m < o.machines; ++k) {
            ++m;
            machineFirm[size_t(m)] = f;
            machineGroup[size_t(m)] = g;
        }
    }
    // The rest: runs of 1..5 machines of one small firm in one group. The first
    // small firm has a single machine and is kept out of every other list, so
    // its machine list holds exactly one row.
    const long firstSmall = bigFirms + mediumFirms + 1;
    refSingleFirm = firstSmall;
    refSingleGroup = liveGroup(pick(1, o.groups));
    if (m < o.machines) {
        ++m;
        machineFirm[size_t(m)] = refSingleFirm;
        machineGroup[size_t(m)] = refSingleGroup;
    }
    // Starts after the single-machine firm, and the wrap at the end of the loop returns here too.
    // By default about 140,000 machines in runs of three on average pass over firms 112 to 3000
    // some 16 times, which gives a firm its several groups.
    long f = firstSmall + 1;
    while (m < o.machines) {
        const long run = pick(1, 5);
        const long g = liveGroup(pick(1, o.groups));
        for (long k = 0; k < run && m < o.machines; ++k) {
            ++m;
            machineFirm[size_t(m)] = f;
            machineGroup[size_t(m)] = g;
        }
        f = f >= o.firms ? firstSmall + 1 : f + 1;
    }
    // Groups 2 and 3 are both live, so this gives exactly one of them and never the single-machine
    // firm's group when that is 2.
    const long refTypicalGroup = liveGroup(refSingleGroup == 2 ? 3 : 2);

    // Machines of the three reference firms are spared the random deletions, extra links and
    // missing files, so the measured lists keep their planned lengths whatever the seed.
    auto isReference = [&](long machine) {
        const long fm = machineFirm[size_t(machine)];
        return fm == refBigFirm || fm == refMediumFirm || fm == refSingleFirm;
    };
    {
        Tsv mt(out + "/Maszyna.tsv");
        Tsv ft(out + "/Mas_Fir.tsv");
        // Counted apart from the machine id because a dealer link adds a second row for the same
        // machine.
        long linkId = 0;
        for (long id = 1; id <= o.machines; ++id) {
            const bool dead = !isReference(id) && chance(0.02);
            const long src = 1 + id % sources;
            // Held as text so that the same column can also carry the NULL mark.
            std::string xz = std::to_string(src);
            if (!isReference(id) && chance(0.002))
                xz = "\\N";
            char date[16];
            // Days stop at 28, so the date exists in every month: id 13 gives 2011-02-14.
            std::snprintf(date, sizeof date, "20%02ld-%02ld-%02ld", 10 + id % 12, 1 + id % 12,
                          1 + id % 28);
            // About a tenth of the prices are zero, and odd ids end in .5, so both empty and
            // fractional prices occur.
            const double price = chance(0.1) ? 0.0 : double(pick(5, 900)) + 0.5 * double(id % 2);
            mt.row(id, std::string(kMachineWords[id % 10]) + " " + pad(id % 9973, 4),
                   std::string("T-") + std::to_string(id % 97), machineGroup[size_t(id)], price,
                   date, id % 5 == 0 ? "\\N" : "uwagi do maszyny", xz, 1990 + id % 35,
                   dead ? 1L : 0L);
            ft.row(++linkId, machineFirm[size_t(id)], id, 1L,
                   !isReference(id) && chance(0.01) ? 1L : 0L);
            // Dealer links of other small firms; they show in S3 lists, not in S2.
            if (!isReference(id) && chance(0.1)) {
                // The range begins after the single-machine firm, so no reference firm gains a row
                // from a dealer link.
                const long dealer = pick(firstSmall + 1, o.firms);
                ft.row(++linkId, dealer, id, 2L, 0L);
            }
        }
    }

    // Parameter values: about params/machines rows a machine, named ones included
    // with fair odds so the transfer lookups find real rows; some as ranges.
    {
        Tsv t(out + "/Mas_Par.tsv");
        // Serves as the row id and as the count of rows written so far, from which the remainder
        // is worked out.
        long id = 0;
        const double perMachine = double(o.params) / double(o.machines);
        std::vector<long> chosen;
        for (long mm = 1; mm <= o.machines; ++mm) {
            const long remaining = o.params - id;
            // Varies the average by a factor of 0.5 to 1.5 and rounds: at 15 rows a machine this
            // gives 8 to 23.
            long n = long(perMachine * (0.5 + double(pick(0, 1000)) / 1000.0) + 0.5);
            if (mm == o.machines)
                n = remaining;
            n = std::clamp<long>(n, 0, std::min<long>(remaining, paramDefs));
            chosen.clear();
            // Each named parameter has an even chance, so a machine with 16 or more rows gets
            // about eight of them; the unnamed ones fill the rest.
            for (long p = 1; p <= kNamedCount && long(chosen.size()) < n; ++p) {
                if (chance(0.5))
                    chosen.push_back(p);
            }
            while (long(chosen.size()) < n) {
                const long p = pick(kNamedCount + 1, paramDefs);
                // A repeated draw is dropped, so a machine has at most one value for a parameter.
                if (std::find(chosen.begin(), chosen.end(), p) == chosen.end())
                    chosen.push_back(p);
            }
            for (long p : chosen) {
                const bool range = chance(0.1);
                const double v = double(pick(1, 20000)) / 100.0;
                // A range leaves the single value at 0 and fills the two ends, so v = 40 becomes
                // 0, 40, 60; a plain value is written as 40, 0, 0.
                t.row(++id, mm, p, range ? 0.0 : v, range ? v : 0.0, range ? v * 1.5 : 0.0,
                      chance(0.05) ? "szacunek" : "\\N", long(p % 3), chance(0.01) ? 1L : 0L);
            }
        }
    }

    {
        Tsv t(out + "/Gru_Par.tsv");
        long id = 0;
        for (long g = 1; g <= o.groups; ++g) {
            for (long p = 1; p <= kNamedCount; ++p) {
                // Gives a group about ten of the 16 named parameters and none of the others.
                if (chance(0.6))
                    t.row(++id, g, p, double(pick(1, 5000)) / 100.0, 0L);
            }
        }
    }

    // Files: mostly one picture a machine; some none, some two, some documents.
    {
        Tsv t(out + "/Mas_Pli.tsv");
        long id = 0;
        long mm = 0;
        while (id < o.pictures) {
            // Goes through the machines in order and starts again at 1, so more pictures than
            // machines means further passes, and fewer leaves the last machines without a file.
            mm = mm % o.machines + 1;
            const bool reference = isReference(mm);
            int count = 1;
            if (!reference && chance(0.05))
                count = 0;
            else if (!reference && chance(0.05))
                count = 2;
            for (int k = 0; k < count && id < o.pictures; ++k) {
                const bool doc = !reference && chance(0.03);
                // Adding k gives a machine's second file a different picture: machine 5 gets
                // m5-0-v3 (35 % 32 = 3) and m5-1-v4.
                const long variant = (mm * 7 + k) % kPictureVariants;
                t.row(++id, mm,
                      "m" + std::to_string(mm) + "-" + std::to_string(k) + "-v" +
                          std::to_string(variant) + (doc ? ".pdf" : ".jpg"),
                      doc ? 2L : 1L, !reference && chance(0.01) ? 1L : 0L);
            }
        }
    }

    // Runs after all the tables, so a change in how pictures are drawn leaves the catalogue rows
    // of a given seed as they were.
    writePictures(QString::fromStdString(out + "/pictures"), rng);

    {
        // The benchmark reads these lines as a word and a number and refuses to start with fewer
        // than seven, so keys must stay free of spaces.
        Tsv t(out + "/targets.tsv");
        t.row("big_group", refBigGroup);
        t.row("big_firm", refBigFirm);
        t.row("medium_group", refMediumGroup);
        t.row("medium_firm", refMediumFirm);
        t.row("single_group", refSingleGroup);
        t.row("single_firm", refSingleFirm);
        t.row("typical_group", refTypicalGroup);
    }
    std::printf("groups %ld, firms %ld (%ld with %ld machines, %ld with %ld), machines %ld, "
                "parameter rows %ld, files %ld\n",
                o.groups, o.firms, bigFirms, o.bigList, mediumFirms, o.mediumList, o.machines,
                o.params, o.pictures);
    return 0;
}
