#include "catalogue.h"

#include "tables.h"
#include "tools/common/stablehash.h"

#include <QDate>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <optional>

namespace
{
const QStringList kSilhouettes{
    QStringLiteral("ciagnik"),    QStringLiteral("kombajn"),   QStringLiteral("plug"),
    QStringLiteral("brona"),      QStringLiteral("siewnik"),   QStringLiteral("opryskiwacz"),
    QStringLiteral("rozsiewacz"), QStringLiteral("przyczepa"), QStringLiteral("kosiarka"),
    QStringLiteral("prasa"),      QStringLiteral("ladowacz")};

int decimalsOf(const QString &step)
{
    const qsizetype dot = step.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    return dot < 0 ? 0 : int(step.size() - dot - 1);
}

double roundTo(double v, double step)
{
    return std::round(v / step) * step;
}

QString sqlNumber(double v)
{
    QString t = QString::number(v, 'f', 6);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}

QString shownNumber(double v)
{
    return sqlNumber(v).replace(u'.', u',');
}

QString sqlText(const QString &t)
{
    if (t.isNull())
        return QStringLiteral("NULL");
    QString e = t;
    e.replace(u'\\', QStringLiteral("\\\\"));
    e.replace(u'\'', QStringLiteral("''"));
    return u'\'' + e + u'\'';
}

QString slug(const QString &name)
{
    static const QString from = QStringLiteral("ąćęłńóśźż");
    static const QString to = QStringLiteral("acelnoszz");
    QString out;
    for (QChar c : name.toLower()) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to[i];
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.')
            out += c;
        else if (!out.endsWith(u'_'))
            out += u'_';
    }
    return out;
}

struct Range {
    int parametr = 0;
    QString name;
    double lo = 0, hi = 0, step = 1;
    int decimals = 0;
    QString form; // w, z, wz
};

struct Group {
    int id = 0;
    QString name;
    int type = 0;
    QString silhouette;
    bool included = false;
    bool deleted = false;
    QList<Range> ranges;
};

struct ParamValue {
    int parametr = 0;
    QString name;
    double par = 0;
    std::optional<double> min, max;
    QString uwagi;
    bool deleted = false;
};

struct Link {
    int firma = 0;
    int typ = 1;
    bool deleted = false;
};

struct File {
    QString name;
    int typ = 1;
    bool deleted = false;
};

struct Machine {
    int id = 0;
    QString name, type, remarks, sourceName;
    int group = 0, source = 0, year = 0;
    std::optional<double> price;
    QDate priceDate;
    bool deleted = false, picture = false, priceAsParameter = false;
    int firm = 0;
    QList<ParamValue> params;
    QList<Link> links;
    QList<File> files;
};

class Builder
{
public:
    Builder(const QString &dir, const QString &database) : m_dir(dir), m_database(database) {}

    DemoCatalogue build()
    {
        readUnits();
        readParameters();
        readTypes();
        readGroups();
        readSources();
        readFirms();
        readRanges();
        readDefaults();
        readFamilies();
        readCorrections();
        return write();
    }

private:
    void unique(QSet<QString> &seen, const QString &key, const TableRow &row, const QString &what)
    {
        if (seen.contains(key))
            throw TableError(row.where() +
                             QStringLiteral("%1 \"%2\" appears twice").arg(what, key));
        seen.insert(key);
    }

    int lookup(const QMap<QString, int> &map, const QString &name, const TableRow &row,
               const QString &what)
    {
        const auto it = map.constFind(name);
        if (it == map.constEnd())
            throw TableError(row.where() + QStringLiteral("unknown %1 \"%2\"").arg(what, name));
        return *it;
    }

    void readUnits()
    {
        QSet<QString> seen;
        for (const TableRow &r :
             readTable(m_dir, QStringLiteral("jednostki.tsv"),
                       {QStringLiteral("id"), QStringLiteral("nazwa"), QStringLiteral("usunięta")})
                 .rows) {
            const QString name = r.required(QStringLiteral("nazwa"));
            unique(seen, r.required(QStringLiteral("id")), r, QStringLiteral("id"));
            unique(seen, name, r, QStringLiteral("unit"));
            m_units.insert(name, r.integer(QStringLiteral("id")));
            m_sql[QStringLiteral("Jednostki (id, nazwa, xi)")]
                << QStringLiteral("(%1,%2,%3)")
                       .arg(r.text(QStringLiteral("id")), sqlText(name),
                            r.flag(QStringLiteral("usunięta")) ? QStringLiteral("1")
                                                               : QStringLiteral("0"));
        }
    }

    void readParameters()
    {
        QSet<QString> seen;
        for (const TableRow &r :
             readTable(m_dir, QStringLiteral("parametry.tsv"),
                       {QStringLiteral("id"), QStringLiteral("nazwa"), QStringLiteral("jednostka"),
                        QStringLiteral("usunięty")})
                 .rows) {
            const QString name = r.required(QStringLiteral("nazwa"));
            unique(seen, r.required(QStringLiteral("id")), r, QStringLiteral("id"));
            unique(seen, name, r, QStringLiteral("parameter"));
            const int unit =
                lookup(m_units, r.required(QStringLiteral("jednostka")), r, QStringLiteral("unit"));
            m_params.insert(name, r.integer(QStringLiteral("id")));
            m_sql[QStringLiteral("Parametry (id, nazwa, jednostka, xi)")]
                << QStringLiteral("(%1,%2,%3,%4)")
                       .arg(r.text(QStringLiteral("id")), sqlText(name), QString::number(unit),
                            r.flag(QStringLiteral("usunięty")) ? QStringLiteral("1")
                                                               : QStringLiteral("0"));
        }
    }

    void readTypes()
    {
        QSet<QString> seen;
        for (const TableRow &r : readTable(m_dir, QStringLiteral("typy.tsv"),
                                           {QStringLiteral("id"), QStringLiteral("nazwa"),
                                            QStringLiteral("typ_tarnix7"), QStringLiteral("silnik"),
                                            QStringLiteral("usunięty")})
                                     .rows) {
            unique(seen, r.required(QStringLiteral("id")), r, QStringLiteral("id"));
            m_sql[QStringLiteral("TypGrupy (id, nazwa, typ_tarnix7, silnik, xi)")]
                << QStringLiteral("(%1,%2,%3,%4,%5)")
                       .arg(QString::number(r.integer(QStringLiteral("id"))),
                            sqlText(r.required(QStringLiteral("nazwa"))),
                            QString::number(r.integer(QStringLiteral("typ_tarnix7"))),
                            sqlNumber(r.number(QStringLiteral("silnik"))),
                            r.flag(QStringLiteral("usunięty")) ? QStringLiteral("1")
                                                               : QStringLiteral("0"));
        }
    }

    void readGroups()
    {
        QSet<QString> seen;
        for (const TableRow &r : readTable(m_dir, QStringLiteral("grupy.tsv"),
                                           {QStringLiteral("id"), QStringLiteral("nazwa"),
                                            QStringLiteral("typ"), QStringLiteral("sylwetka"),
                                            QStringLiteral("bazy"), QStringLiteral("usunięta")})
                                     .rows) {
            Group g;
            g.id = r.integer(QStringLiteral("id"));
            g.name = r.required(QStringLiteral("nazwa"));
            unique(seen, QString::number(g.id), r, QStringLiteral("id"));
            unique(seen, g.name, r, QStringLiteral("group"));
            g.type = r.integer(QStringLiteral("typ"));
            g.silhouette = r.required(QStringLiteral("sylwetka"));
            if (!kSilhouettes.contains(g.silhouette))
                throw TableError(r.where() +
                                 QStringLiteral("unknown silhouette \"%1\" (one of: %2)")
                                     .arg(g.silhouette, kSilhouettes.join(u' ')));
            const QStringList bazy =
                r.required(QStringLiteral("bazy")).split(u' ', Qt::SkipEmptyParts);
            g.included = m_database.isEmpty() || bazy.contains(QStringLiteral("*")) ||
                         bazy.contains(m_database);
            g.deleted = r.flag(QStringLiteral("usunięta"));
            m_groupIds.insert(g.name, m_groups.size());
            m_groups << g;
        }
    }

    void readSources()
    {
        QSet<QString> seen;
        for (const TableRow &r :
             readTable(m_dir, QStringLiteral("zrodla.tsv"),
                       {QStringLiteral("id"), QStringLiteral("nazwa"), QStringLiteral("usunięte")})
                 .rows) {
            const QString name = r.required(QStringLiteral("nazwa"));
            unique(seen, r.required(QStringLiteral("id")), r, QStringLiteral("id"));
            unique(seen, name, r, QStringLiteral("source"));
            m_sources.insert(name, r.integer(QStringLiteral("id")));
            if (r.flag(QStringLiteral("usunięte")))
                m_deletedSources.insert(name);
            m_sql[QStringLiteral("Zrudlo (id, nazwa, xi)")]
                << QStringLiteral("(%1,%2,%3)")
                       .arg(r.text(QStringLiteral("id")), sqlText(name),
                            r.flag(QStringLiteral("usunięte")) ? QStringLiteral("1")
                                                               : QStringLiteral("0"));
        }
    }

    void readFirms()
    {
        QSet<QString> seen;
        for (const TableRow &r : readTable(m_dir, QStringLiteral("firmy.tsv"),
                                           {QStringLiteral("id"), QStringLiteral("nazwa"),
                                            QStringLiteral("adres"), QStringLiteral("usunięta")})
                                     .rows) {
            const QString name = r.required(QStringLiteral("nazwa"));
            unique(seen, r.required(QStringLiteral("id")), r, QStringLiteral("id"));
            unique(seen, name, r, QStringLiteral("firm"));
            m_firms.insert(name, r.integer(QStringLiteral("id")));
            m_firmNames.insert(r.integer(QStringLiteral("id")), name);
            m_sql[QStringLiteral("Firma (id, nazwa, adres, xi)")]
                << QStringLiteral("(%1,%2,%3,%4)")
                       .arg(r.text(QStringLiteral("id")), sqlText(name),
                            sqlText(r.text(QStringLiteral("adres"))),
                            r.flag(QStringLiteral("usunięta")) ? QStringLiteral("1")
                                                               : QStringLiteral("0"));
        }
    }

    Group &groupOf(const TableRow &r)
    {
        return m_groups[lookup(m_groupIds, r.required(QStringLiteral("grupa")), r,
                               QStringLiteral("group"))];
    }

    void readRanges()
    {
        for (const TableRow &r :
             readTable(m_dir, QStringLiteral("zakresy.tsv"),
                       {QStringLiteral("grupa"), QStringLiteral("parametr"), QStringLiteral("od"),
                        QStringLiteral("do"), QStringLiteral("krok"), QStringLiteral("postać")})
                 .rows) {
            Group &g = groupOf(r);
            Range range;
            range.name = r.required(QStringLiteral("parametr"));
            range.parametr = lookup(m_params, range.name, r, QStringLiteral("parameter"));
            range.lo = r.number(QStringLiteral("od"));
            range.hi = r.number(QStringLiteral("do"));
            range.step = r.number(QStringLiteral("krok"));
            range.decimals = decimalsOf(r.text(QStringLiteral("krok")));
            range.form = r.required(QStringLiteral("postać"));
            if (range.step <= 0)
                throw TableError(r.where() + QStringLiteral("krok must be above 0"));
            if (range.form != QStringLiteral("w") && range.form != QStringLiteral("z") &&
                range.form != QStringLiteral("wz"))
                throw TableError(
                    r.where() + QStringLiteral("postać is w, z or wz, not \"%1\"").arg(range.form));
            for (const Range &other : g.ranges) {
                if (other.parametr == range.parametr)
                    throw TableError(
                        r.where() +
                        QStringLiteral("\"%1\" given twice for %2").arg(range.name, g.name));
            }
            g.ranges << range;
        }
    }

    void readDefaults()
    {
        int id = 0;
        for (const TableRow &r : readTable(m_dir, QStringLiteral("domyslne.tsv"),
                                           {QStringLiteral("grupa"), QStringLiteral("parametr"),
                                            QStringLiteral("wartość"), QStringLiteral("usunięty")})
                                     .rows) {
            const Group &g = groupOf(r);
            const int p = lookup(m_params, r.required(QStringLiteral("parametr")), r,
                                 QStringLiteral("parameter"));
            const double v = r.number(QStringLiteral("wartość"));
            const bool deleted = r.flag(QStringLiteral("usunięty"));
            if (!g.included)
                continue;
            m_sql[QStringLiteral("Gru_Par (id, Grupa, parametr, par, xi)")]
                << QStringLiteral("(%1,%2,%3,%4,%5)")
                       .arg(++id)
                       .arg(g.id)
                       .arg(p)
                       .arg(sqlNumber(v), deleted ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }

    // "liczba skib={m}; szerokość robocza={m}*0.01"
    QList<std::pair<QString, double>> modelValues(const TableRow &r, const QString &model)
    {
        QList<std::pair<QString, double>> out;
        const QString values = r.text(QStringLiteral("wartości"));
        if (values.isEmpty())
            return out;
        static const QRegularExpression item(QStringLiteral("^(.+)=\\{m\\}(?:\\*([0-9.,]+))?$"));
        static const QRegularExpression firstNumber(QStringLiteral("[0-9]+(?:[.,][0-9]+)?"));
        for (const QString &part : values.split(u';', Qt::SkipEmptyParts)) {
            const auto m = item.match(part.trimmed());
            if (!m.hasMatch())
                throw TableError(r.where() +
                                 QStringLiteral("wartości: \"%1\" is not \"name={m}\" or "
                                                "\"name={m}*factor\"")
                                     .arg(part.trimmed()));
            const QString name = m.captured(1).trimmed();
            lookup(m_params, name, r, QStringLiteral("parameter"));
            double factor = 1;
            if (!m.captured(2).isEmpty() && !parseNumber(m.captured(2), &factor))
                throw TableError(r.where() +
                                 QStringLiteral("wartości: bad factor \"%1\"").arg(m.captured(2)));
            const auto n = firstNumber.match(model);
            double v = 0;
            if (!n.hasMatch() || !parseNumber(n.captured(0), &v))
                throw TableError(
                    r.where() +
                    QStringLiteral("model \"%1\" holds no number for \"%2\"").arg(model, name));
            out << std::pair{name, std::round(v * factor * 10000) / 10000};
        }
        return out;
    }

    QString fillPattern(const TableRow &r, const QString &pattern, const QString &model,
                        const QList<ParamValue> &params)
    {
        QString out = pattern;
        out.replace(QStringLiteral("{m}"), model);
        static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]+)\\}"));
        for (auto it = placeholder.globalMatch(out); it.hasNext();) {
            const QString name = it.next().captured(1);
            const ParamValue *found = nullptr;
            for (const ParamValue &p : params) {
                if (p.name == name)
                    found = &p;
            }
            if (!found)
                throw TableError(
                    r.where() +
                    QStringLiteral("\"{%1}\": the machine has no such parameter").arg(name));
            const double v =
                found->par != 0 || !found->min ? found->par : (*found->min + *found->max) / 2;
            out.replace(u'{' + name + u'}', shownNumber(v));
        }
        return out;
    }

    void readFamilies()
    {
        int nextId = 1001;
        for (const TableRow &r :
             readTable(m_dir, QStringLiteral("rodziny.tsv"),
                       {QStringLiteral("grupa"), QStringLiteral("firma"), QStringLiteral("nazwa"),
                        QStringLiteral("modele"), QStringLiteral("od"), QStringLiteral("do"),
                        QStringLiteral("typ"), QStringLiteral("rok"), QStringLiteral("źródło"),
                        QStringLiteral("zdjęcia"), QStringLiteral("uwagi"),
                        QStringLiteral("wartości")})
                 .rows) {
            const int gi =
                lookup(m_groupIds, r.required(QStringLiteral("grupa")), r, QStringLiteral("group"));
            const Group &g = m_groups[gi];
            const int firm =
                lookup(m_firms, r.required(QStringLiteral("firma")), r, QStringLiteral("firm"));
            const QString pattern = r.required(QStringLiteral("nazwa"));
            if (!pattern.contains(QStringLiteral("{m}")))
                throw TableError(r.where() + QStringLiteral("nazwa must hold \"{m}\""));
            const QStringList models =
                r.required(QStringLiteral("modele")).split(u' ', Qt::SkipEmptyParts);
            const double from = r.number(QStringLiteral("od")), to = r.number(QStringLiteral("do"));
            if (from < 0 || from > 1 || to < 0 || to > 1)
                throw TableError(r.where() + QStringLiteral("od and do lie between 0 and 1"));
            const int year = r.integer(QStringLiteral("rok"));
            const QString source = r.required(QStringLiteral("źródło"));
            const int sourceId = lookup(m_sources, source, r, QStringLiteral("source"));
            const bool pictures = r.flag(QStringLiteral("zdjęcia"));

            for (int k = 0; k < models.size(); ++k) {
                const QString &model = models[k];
                const double pos = models.size() == 1
                                       ? (from + to) / 2
                                       : from + (to - from) * k / double(models.size() - 1);
                Machine m;
                m.id = nextId++;
                m.name = QString(pattern).replace(QStringLiteral("{m}"), model);
                m.group = gi;
                m.firm = firm;
                m.source = sourceId;
                m.sourceName = source;
                m.year = year;
                m.picture = pictures;
                m.remarks = r.text(QStringLiteral("uwagi"));
                if (m_machineIds.contains(m.name))
                    throw TableError(r.where() +
                                     QStringLiteral("machine \"%1\" is made twice").arg(m.name));
                const quint32 h = stableHash(m.name);
                m.priceDate = QDate(year, 1 + int(h % 12), 1 + int((h / 12) % 28));

                for (const Range &range : g.ranges) {
                    // A little scatter, as real figures never lie on a line.
                    const double jitter =
                        (stableHash(m.name + u'|' + range.name) % 2001) / 1000.0 - 1;
                    double v = range.lo + (range.hi - range.lo) * pos;
                    v *= 1 + 0.03 * jitter;
                    v = std::clamp(v, std::min(range.lo, range.hi), std::max(range.lo, range.hi));
                    v = std::max(roundTo(v, range.step), range.step);
                    auto rounded = [&](double x) {
                        return std::round(roundTo(x, range.step) * std::pow(10, range.decimals)) /
                               std::pow(10, range.decimals);
                    };
                    v = rounded(v);
                    if (range.name == QStringLiteral("cena")) {
                        m.price = v;
                        continue;
                    }
                    ParamValue p;
                    p.parametr = range.parametr;
                    p.name = range.name;
                    if (range.form == QStringLiteral("w")) {
                        p.par = v;
                    } else {
                        p.par = range.form == QStringLiteral("wz") ? v : 0;
                        p.min = rounded(v * 0.8);
                        p.max = std::max(rounded(v * 1.2), *p.min + range.step);
                        p.uwagi = QStringLiteral("zależnie od warunków");
                    }
                    m.params << p;
                }
                for (const auto &[name, value] : modelValues(r, model))
                    setParam(m, name, value);
                m.type = fillPattern(r, r.required(QStringLiteral("typ")), model, m.params);
                m.links << Link{firm, 1, false};
                m_machineIds.insert(m.name, m_machines.size());
                m_machines << m;
            }
        }
    }

    void setParam(Machine &m, const QString &name, double value)
    {
        for (ParamValue &p : m.params) {
            if (p.name == name && !p.deleted) {
                p.par = value;
                p.min.reset();
                p.max.reset();
                p.uwagi.clear();
                return;
            }
        }
        ParamValue p;
        p.parametr = m_params.value(name);
        p.name = name;
        p.par = value;
        m.params << p;
    }

    void readCorrections()
    {
        for (const TableRow &r : readTable(m_dir, QStringLiteral("poprawki.tsv"),
                                           {QStringLiteral("maszyna"), QStringLiteral("co"),
                                            QStringLiteral("a"), QStringLiteral("b")})
                                     .rows) {
            Machine &m = m_machines[lookup(m_machineIds, r.required(QStringLiteral("maszyna")), r,
                                           QStringLiteral("machine"))];
            const QString what = r.required(QStringLiteral("co"));
            auto param = [&] {
                return lookup(m_params, r.required(QStringLiteral("a")), r,
                              QStringLiteral("parameter"));
            };
            if (what == QStringLiteral("usunięta")) {
                m.deleted = true;
            } else if (what == QStringLiteral("cena w parametrze")) {
                m.priceAsParameter = true;
            } else if (what == QStringLiteral("bez zdjęcia")) {
                m.picture = false;
            } else if (what == QStringLiteral("parametr")) {
                param();
                setParam(m, r.text(QStringLiteral("a")), r.number(QStringLiteral("b")));
            } else if (what == QStringLiteral("stara wartość")) {
                ParamValue p;
                p.parametr = param();
                p.name = r.text(QStringLiteral("a"));
                p.par = r.number(QStringLiteral("b"));
                p.uwagi = QStringLiteral("wartość nieaktualna");
                p.deleted = true;
                m.params << p;
            } else if (what == QStringLiteral("usunięte zdjęcie")) {
                m.files << File{r.required(QStringLiteral("a")), 1, true};
            } else if (what == QStringLiteral("prospekt")) {
                m.files << File{r.required(QStringLiteral("a")), 2, false};
            } else if (what == QStringLiteral("powiązanie")) {
                m.links << Link{
                    lookup(m_firms, r.required(QStringLiteral("a")), r, QStringLiteral("firm")),
                    r.integer(QStringLiteral("b")), false};
            } else if (what == QStringLiteral("usunięte powiązanie")) {
                m.links << Link{
                    lookup(m_firms, r.required(QStringLiteral("a")), r, QStringLiteral("firm")), 1,
                    true};
            } else if (what == QStringLiteral("uwagi")) {
                m.remarks = r.required(QStringLiteral("a"));
            } else {
                throw TableError(r.where() + QStringLiteral("unknown correction \"%1\"").arg(what));
            }
        }
    }

    DemoCatalogue write()
    {
        DemoCatalogue out;
        for (const Group &g : m_groups) {
            if (!g.included)
                continue;
            m_sql[QStringLiteral("Grupa (id, nazwa, typ, xi)")] << QStringLiteral("(%1,%2,%3,%4)")
                                                                       .arg(g.id)
                                                                       .arg(sqlText(g.name))
                                                                       .arg(g.type)
                                                                       .arg(g.deleted ? 1 : 0);
            ++out.groups;
        }
        out.firms = m_firms.size();

        int linkId = 0, paramId = 0, fileId = 0;
        QSet<QString> pictureFiles;
        for (Machine &m : m_machines) {
            const Group &g = m_groups[m.group];
            if (!g.included)
                continue;
            if (m.priceAsParameter && m.price) {
                setParam(m, QStringLiteral("cena"), *m.price);
                m.price.reset();
            }
            const QString file = slug(m.name) + QStringLiteral(".jpg");
            if (m.picture) {
                m.files.prepend(File{file, 1, false});
                if (!m.deleted && !m_deletedSources.contains(m.sourceName)) {
                    const QString key = m.sourceName + u'/' + file;
                    if (pictureFiles.contains(key))
                        throw TableError(QStringLiteral("rodziny.tsv: two machines share the "
                                                        "picture file %1")
                                             .arg(key));
                    pictureFiles.insert(key);
                    out.pictures << PictureJob{m.sourceName, file,   g.silhouette,
                                               m.name,       m.type, m_firmNames[m.firm],
                                               g.name};
                }
            }
            ++out.machines;
            if (!m.deleted)
                ++out.liveMachines;
            m_sql[QStringLiteral("Maszyna (id, nazwa, typ, grupa, cena, cena_data, uwagi, xz, "
                                 "rok, xi)")]
                << QStringLiteral("(%1,%2,%3,%4,%5,%6,%7,%8,%9,%10)")
                       .arg(m.id)
                       .arg(sqlText(m.name), sqlText(m.type))
                       .arg(g.id)
                       .arg(m.price ? sqlNumber(*m.price) : QStringLiteral("NULL"),
                            m.price ? sqlText(m.priceDate.toString(Qt::ISODate))
                                    : QStringLiteral("NULL"),
                            m.remarks.isEmpty() ? QStringLiteral("NULL") : sqlText(m.remarks),
                            sqlText(QString::number(m.source)))
                       .arg(m.year)
                       .arg(m.deleted ? 1 : 0);
            for (const Link &l : m.links)
                m_sql[QStringLiteral("Mas_Fir (id, firma, maszyna, typ, xi)")]
                    << QStringLiteral("(%1,%2,%3,%4,%5)")
                           .arg(++linkId)
                           .arg(l.firma)
                           .arg(m.id)
                           .arg(l.typ)
                           .arg(l.deleted ? 1 : 0);
            for (const ParamValue &p : m.params)
                m_sql[QStringLiteral("Mas_Par (id, maszyna, parametr, par, par_min, par_max, "
                                     "uwagi, typ, xi)")]
                    << QStringLiteral("(%1,%2,%3,%4,%5,%6,%7,0,%8)")
                           .arg(++paramId)
                           .arg(m.id)
                           .arg(p.parametr)
                           .arg(sqlNumber(p.par),
                                p.min ? sqlNumber(*p.min) : QStringLiteral("NULL"),
                                p.max ? sqlNumber(*p.max) : QStringLiteral("NULL"),
                                p.uwagi.isEmpty() ? QStringLiteral("NULL") : sqlText(p.uwagi))
                           .arg(p.deleted ? 1 : 0);
            for (const File &f : m.files)
                m_sql[QStringLiteral("Mas_Pli (id, maszyna, nazwa, typ, xi)")]
                    << QStringLiteral("(%1,%2,%3,%4,%5)")
                           .arg(++fileId)
                           .arg(m.id)
                           .arg(sqlText(f.name))
                           .arg(f.typ)
                           .arg(f.deleted ? 1 : 0);
        }

        static const QStringList order{
            QStringLiteral("TypGrupy (id, nazwa, typ_tarnix7, silnik, xi)"),
            QStringLiteral("Grupa (id, nazwa, typ, xi)"),
            QStringLiteral("Firma (id, nazwa, adres, xi)"),
            QStringLiteral("Zrudlo (id, nazwa, xi)"),
            QStringLiteral("Jednostki (id, nazwa, xi)"),
            QStringLiteral("Parametry (id, nazwa, jednostka, xi)"),
            QStringLiteral("Maszyna (id, nazwa, typ, grupa, cena, cena_data, uwagi, xz, rok, xi)"),
            QStringLiteral("Mas_Fir (id, firma, maszyna, typ, xi)"),
            QStringLiteral(
                "Mas_Par (id, maszyna, parametr, par, par_min, par_max, uwagi, typ, xi)"),
            QStringLiteral("Gru_Par (id, Grupa, parametr, par, xi)"),
            QStringLiteral("Mas_Pli (id, maszyna, nazwa, typ, xi)")};
        out.sql = QStringLiteral("-- Demo catalogue made by korvalo-demogen from the tables in "
                                 "demo/. Do not edit: change the tables.\n"
                                 "-- One statement per line.\nSET NAMES utf8mb4;\n");
        for (const QString &table : order) {
            const QStringList rows = m_sql.value(table);
            for (qsizetype i = 0; i < rows.size(); i += 50)
                out.sql += QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES ") +
                           rows.mid(i, 50).join(u',') + QStringLiteral(";\n");
        }
        return out;
    }

    QString m_dir, m_database;
    QMap<QString, int> m_units, m_params, m_sources, m_firms, m_groupIds, m_machineIds;
    QMap<int, QString> m_firmNames;
    QSet<QString> m_deletedSources;
    QList<Group> m_groups;
    QList<Machine> m_machines;
    QMap<QString, QStringList> m_sql;
};
} // namespace

DemoCatalogue buildDemoCatalogue(const QString &tablesDir, const QString &database)
{
    return Builder(tablesDir, database).build();
}

QString picturesTable(const QList<PictureJob> &pictures)
{
    QString out = QStringLiteral("folder\tplik\tsylwetka\tnazwa\ttyp\tfirma\tgrupa\n");
    for (const PictureJob &p : pictures)
        out += QStringList{p.folder, p.file, p.silhouette, p.name, p.type, p.firm, p.group}.join(
                   u'\t') +
               u'\n';
    return out;
}
