#include "base/platform/instance.h"

namespace Platform
{

void markRunning() {}

} // namespace Platform
