#include "windows/platform/clipboard.h"

#include "base/errors.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Platform
{

void clipboardFailed(const QString &why)
{
    throw KorvaloError(KorvaloError::Kind::Clipboard,
                       QStringLiteral("Cannot open clipboard: ") + why);
}

void setClipboardTextThroughQt(const QString &text)
{
    QClipboard *cb = QGuiApplication::clipboard();
    if (!cb)
        clipboardFailed(QStringLiteral("no clipboard"));
    cb->setText(text);
    // Qt only warns when the system refuses the text; read it back to know.
    if (cb->text() != text)
        clipboardFailed(QStringLiteral("the system refused the text"));
}

} // namespace Platform
