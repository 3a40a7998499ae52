#include "restriction/restriction_values.h"

namespace tobra::restriction {

RT_Values RT;

}  // namespace tobra::restriction
