#pragma once

#include "datatier/base/UtilsTypes.h"

namespace Utils {

// Whether a zip code belongs to the state, judged by its three-digit prefix
// against the installation's table of prefix ranges. A state the table does
// not know accepts every zip.
bool zipInRange(StateType state, long prefix3, long zip5);

} // namespace Utils
