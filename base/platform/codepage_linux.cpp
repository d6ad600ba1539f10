#include "base/platform/codepage.h"

#include <QByteArrayList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace Platform
{

unsigned ansiCodePage()
{
    return 1250;
}

namespace
{
// ICU's converter for a Windows code page number.
std::optional<QStringDecoder> decoderFor(unsigned codePage)
{
    QByteArrayList names;
    if (codePage == 10000)
        names << "macintosh";
    else if (codePage == 437 || codePage == 850)
        names << "IBM" + QByteArray::number(codePage);
    names << "windows-" + QByteArray::number(codePage) << "cp" + QByteArray::number(codePage);
    for (const QByteArray &n : names) {
        QStringDecoder d(n.constData());
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

QByteArray encoderName(unsigned codePage)
{
    return "windows-" + QByteArray::number(codePage);
}
} // namespace

bool codePageAvailable(unsigned codePage)
{
    return decoderFor(codePage).has_value();
}

QByteArray toCodePage(unsigned codePage, const QString &text)
{
    const QByteArray name = encoderName(codePage);
    QByteArray out;
    out.reserve(text.size());
    // One code point at a time, so a missing character becomes "?" and not the
    // converter's own substitute byte. The encoder's error flag never clears, so a
    // failed character gets a fresh encoder for the rest.
    std::optional<QStringEncoder> enc;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2
                                                                                               : 1;
        const QStringView cp = QStringView(text).mid(i, len);
        i += len;
        if (cp.size() == 1 && cp[0].unicode() < 0x80) {
            out.append(char(cp[0].unicode()));
            continue;
        }
        if (!enc || enc->hasError()) {
            enc.emplace(name.constData());
            if (!enc->isValid())
                enc.emplace(QStringEncoder::Latin1);
        }
        const QByteArray b = enc->encode(cp);
        if (enc->hasError() || b.size() != 1 || b[0] == '\x1a' || b[0] == '?')
            out.append('?');
        else
            out.append(b);
    }
    return out;
}

QString fromCodePage(unsigned codePage, const QByteArray &bytes)
{
    std::optional<QStringDecoder> dec = decoderFor(codePage);
    if (!dec)
        return QString::fromLatin1(bytes);
    return dec->decode(bytes);
}

} // namespace Platform
