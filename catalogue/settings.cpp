#include "catalogue/settings.h"

#include "common/platform.h"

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

QString sourcePath()
{
    return store().path;
}

void reload()
{
    store().loaded = false;
}

} // namespace DeploymentSettings
