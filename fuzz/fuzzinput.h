#pragma once

// Splitting one fuzzer input into the pieces a target needs.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_bytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)))
    {
    }

    // One byte, 0 when the input is used up.
    uint8_t byte() { return m_pos < m_bytes.size() ? uint8_t(m_bytes[m_pos++]) : 0; }
    // Bytes up to the next NUL (or the end), as UTF-8 text.
    QString text()
    {
        qsizetype end = m_bytes.indexOf('\0', m_pos);
        if (end < 0)
            end = m_bytes.size();
        const QString s = QString::fromUtf8(m_bytes.mid(m_pos, end - m_pos));
        m_pos = qMin(end + 1, m_bytes.size());
        return s;
    }
    QByteArray rest()
    {
        const QByteArray r = m_bytes.mid(m_pos);
        m_pos = m_bytes.size();
        return r;
    }

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};
