/*
 * Brings the program's windows up from a saved catalogue while no server can be reached. file
 * saves a database and remembers the path, use puts that path into the settings, and makeWindows
 * then creates the windows and checks how they started. The saved files sit in one function-local
 * static, shared by the whole process and removed with its temporary directory at exit.
 */
#include "fixturesnapshot.h"

#include "app/windows.h"
#include "base/errors.h"
#include "harness.h"
#include "migawkazplikow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QMainWindow>
#include <QTemporaryDir>

#include <memory>

namespace FixtureSnapshot
{
namespace
{
struct Files {
    QTemporaryDir dir;
    QHash<QString, QString> made; // database -> file, empty when the save failed
};

Files &files()
{
    static Files f;
    return f;
}

// Port 9 (discard) on loopback: nothing listens there in the tests' runs, so
// a connection is refused at once.
constexpr int kNoServerPort = 9;
} // namespace

QString file(const QString &database)
{
    Files &f = files();
    // Looks for the entry and not for a path, because an empty path is a remembered answer too: a
    // save that failed is not tried again.
    const auto found = f.made.constFind(database);
    if (found != f.made.constEnd())
        return *found;
    QString path;
    if (f.dir.isValid()) {
        path = f.dir.filePath(database + QStringLiteral(".sqlite"));
        try {
            save(database, path);
        } catch (const KorvaloError &e) {
            qWarning("fixture snapshot %s: %s", qPrintable(database), qPrintable(e.text()));
            // The failed save may have left part of a file, and the empty path keeps callers from
            // using it.
            path.clear();
        }
    }
    f.made.insert(database, path);
    return path;
}

void withoutServer(TestSettings &settings)
{
    settings.set(QStringLiteral("catalogue/server"), QStringLiteral("127.0.0.1"));
    settings.set(QStringLiteral("catalogue/port"), QString::number(kNoServerPort));
    settings.apply();
}

bool use(TestSettings &settings, const QString &database)
{
    const QString path = file(database);
    if (path.isEmpty())
        return false;
    // Set before withoutServer, whose apply puts the snapshot and the dead server in force
    // together.
    settings.set(QStringLiteral("catalogue/snapshot"), path);
    withoutServer(settings);
    return true;
}

QString makeWindows(bool transferMode, BoxRecorder &boxes)
{
    // Boxes recorded earlier belong to the caller. With 2 there already, the start-up box has
    // index 2: mid(2) reads it and remove(2, 1) takes it off.
    const qsizetype before = boxes.boxes.size();
    utworzOkna(transferMode);
    QMainWindow *main = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MainForm"))
            main = qobject_cast<QMainWindow *>(w);
    if (!main)
        return QStringLiteral("no main window");
    const QStringList shown = boxes.texts().mid(before);
    // The box is required, not merely allowed: none at all, a second one or another text each
    // count as a wrong start.
    if (shown != QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")})
        return QStringLiteral("start-up boxes: ") + shown.join(QStringLiteral(" | "));
    boxes.boxes.remove(before, 1);
    auto *status = main->findChild<QCheckBox *>(QStringLiteral("CheckBox1"));
    if (!status || status->isChecked())
        return QStringLiteral("the status box says a server answers");
    auto *groups = main->findChild<QComboBox *>(QStringLiteral("DBLookupComboBox1"));
    // An empty list means that the snapshot was not read, even though the server was rightly
    // reported as out of reach.
    if (!groups || groups->count() == 0)
        return QStringLiteral("no groups listed from the disk");
    return {};
}
} // namespace FixtureSnapshot
