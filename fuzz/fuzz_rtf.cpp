// Rich text shown by the viewer: any bytes, deep nesting included.
#include "logic/info/rtf.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray rtf(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)czyRtf(rtf);
    QTextDocument doc;
    wczytajRtf(rtf, &doc);
    (void)doc.toPlainText();
    return 0;
}
