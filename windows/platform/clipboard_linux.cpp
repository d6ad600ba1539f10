#include "windows/platform/clipboard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>

namespace Platform
{

namespace
{
// On X11 (and on Wayland through its X server) the clipboard empties when its
// owner exits; there a helper process keeps serving the text.
bool clipboardNeedsHelper()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return true;
    return platform.startsWith(QLatin1String("wayland")) && !qEnvironmentVariableIsEmpty("DISPLAY");
}

QString clipboardHelper()
{
    QStringList candidates;
    const QString fromEnv = qEnvironmentVariable("KORVALO_CLIPBOARD_HELPER");
    if (!fromEnv.isEmpty())
        candidates << fromEnv;
    const QDir app(QCoreApplication::applicationDirPath());
    candidates << app.filePath(QStringLiteral("korvalo-clipboard"))
               << app.filePath(QStringLiteral("../libexec/korvalo/korvalo-clipboard"));
    for (const QString &c : candidates) {
        const QFileInfo fi(c);
        if (fi.isFile() && fi.isExecutable())
            return fi.absoluteFilePath();
    }
    return {};
}

void serveThroughHelper(const QString &text)
{
    const QString helper = clipboardHelper();
    if (helper.isEmpty())
        clipboardFailed(QStringLiteral("the clipboard helper korvalo-clipboard is not installed"));
    QProcess p;
    p.setProgram(helper);
    p.setStandardOutputFile(QProcess::nullDevice());
    // The text goes on standard input only, never on the command line.
    p.start(QIODevice::ReadWrite);
    if (!p.waitForStarted(5000))
        clipboardFailed(
            QStringLiteral("the clipboard helper did not start (%1)").arg(p.errorString()));
    p.write(text.toUtf8());
    p.closeWriteChannel();
    // The helper exits as soon as its detached copy serves the text.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(2000);
        clipboardFailed(QStringLiteral("the clipboard helper did not answer"));
    }
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return;
    const QStringList lines =
        QString::fromLocal8Bit(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    QString why = lines.isEmpty() ? QString() : lines.last().trimmed();
    const QLatin1String prefix("korvalo-clipboard: ");
    if (why.startsWith(prefix))
        why = why.mid(prefix.size());
    clipboardFailed(why.isEmpty() ? QStringLiteral("the clipboard helper failed") : why);
}
} // namespace

void setClipboardTextPersistent(const QString &text)
{
    if (clipboardNeedsHelper()) {
        serveThroughHelper(text);
        return;
    }
    setClipboardTextThroughQt(text);
}

} // namespace Platform
