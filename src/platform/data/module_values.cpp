/*
 * Defines the single MOD and LIQ instances, which resetGlobals leaves untouched.
 */
#include "platform/data/module_values.h"

namespace tobra {

MOD_Values MOD;
LIQ_Values LIQ;

}  // namespace tobra
