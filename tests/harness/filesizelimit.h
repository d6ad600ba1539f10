#pragma once

#include <QtGlobal>

// A full disk for the process: writes past `bytes` fail (EFBIG) while it lives,
// as a disk with that much room left would fail them. Not there on Windows
// (active() false: the case is skipped).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool active() const { return m_active; }

private:
    bool m_active = false;
    quint64 m_before = 0;
};
