/*
 * Lowers the soft RLIMIT_FSIZE while the object lives and then restores it; the hard limit stays,
 * so raising the soft one again is allowed.
 */
#include "harness/filesizelimit.h"

#include "base/platform/files.h"

#include <sys/resource.h>

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // Without this, a write past the limit would raise SIGXFSZ, which by default ends the process.
    Platform::ignoreFileSizeSignal();
    rlimit now{};
    if (getrlimit(RLIMIT_FSIZE, &now) != 0)
        return;
    m_before = now.rlim_cur;
    rlimit small = now;
    small.rlim_cur = rlim_t(bytes);
    m_active = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (!m_active)
        return;
    rlimit now{};
    getrlimit(RLIMIT_FSIZE, &now);
    now.rlim_cur = rlim_t(m_before);
    setrlimit(RLIMIT_FSIZE, &now);
}
