// Module values of the restriction layer that the run driver also sets.
#pragma once

#include <cstdint>

namespace tobra::restriction {

struct RT_Values {
  std::int32_t N_RCALL = 0;  // RT:N_RCALL: the per-employee stop switch of the restriction call
  std::uint8_t DEBUG = 0;    // RT:DEBUG: the restriction layer's trace switch
};
extern RT_Values RT;

}  // namespace tobra::restriction
