/*
 * Sets no limit, so active() stays false from the member's initialiser.
 */
#include "harness/filesizelimit.h"

FileSizeLimit::FileSizeLimit(qint64) {}

FileSizeLimit::~FileSizeLimit() = default;
