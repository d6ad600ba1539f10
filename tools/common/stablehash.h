#pragma once

#include <QString>

// FNV-1a of the UTF-8 text: the same on every run and platform, unlike qHash,
// so the demo catalogue and its pictures come out identical each time.
inline quint32 stableHash(const QString &text)
{
    quint32 h = 2166136261u;
    for (const char c : text.toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}
