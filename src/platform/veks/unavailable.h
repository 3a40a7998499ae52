// Operations whose subsystem is not built yet answer their absence value and say so once per run.
#pragma once

#include <string_view>

namespace tobra::veks {

// Writes the trace row " <NAME> NO DISPONIBLE" the first time `name` is asked in the run.
void notAvailable(std::string_view name);

}  // namespace tobra::veks
