#include "platform/veks/later_ops.h"

#include <mutex>
#include <set>

#include "platform/data/trace.h"
#include "platform/veks/unavailable.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

}  // namespace tobra::veks
