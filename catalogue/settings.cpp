#include "catalogue/settings.h"

#include "common/errors.h"
#include "common/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

namespace DeploymentSettings
{
namespace
{
struct Store {
    bool loaded = false;
    QString path;
    QHash<QString, QString> values;
};

Store &store()
{
    static Store s;
    if (!s.loaded) {
        s.loaded = true;
        s.values.clear();
        s.path.clear();
        for (const QString &candidate : Platform::configCandidates()) {
            if (!QFileInfo(candidate).isFile())
                continue;
            QSettings ini(candidate, QSettings::IniFormat);
            for (const QString &key : ini.allKeys()) {
                // An unquoted comma makes QSettings split the value into a list.
                const QVariant v = ini.value(key);
                s.values.insert(key, v.typeId() == QMetaType::QStringList
                                         ? v.toStringList().join(QStringLiteral(", "))
                                         : v.toString());
            }
            s.path = candidate;
            break;
        }
    }
    return s;
}
} // namespace

QString value(const QString &key, const QString &fallback)
{
    const auto &v = store().values;
    const auto it = v.constFind(key);
    return it == v.constEnd() ? fallback : *it;
}

int intValue(const QString &key, int fallback)
{
    bool ok = false;
    const int v = value(key).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

int timeoutSeconds(const QString &key, int fallback)
{
    return qMax(1, intValue(key, fallback));
}

int choice(const QString &key, const QStringList &allowed, int fallback)
{
    const QString word = value(key).trimmed();
    if (word.isEmpty())
        return fallback;
    const qsizetype i = allowed.indexOf(word.toLower());
    if (i >= 0)
        return int(i);
    throw KorvaloError(KorvaloError::Kind::Settings,
                       QStringLiteral("Nieznana wartość „%1” ustawienia %2 w pliku %3; "
                                      "dozwolone wartości: %4")
                           .arg(word, key, QDir::toNativeSeparators(sourcePath()),
                                allowed.join(QStringLiteral(", "))));
}

QString sourcePath()
{
    return store().path;
}

void reload()
{
    store().loaded = false;
}

} // namespace DeploymentSettings
