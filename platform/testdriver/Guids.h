#pragma once

// The GUIDs that CoCreateGuid makes in a test: the sequence given, in order;
// once it is used up, random ones as ever.

#include "platform/com/ComTypes.h"

#include <vector>

namespace testdriver {

void setGuidSequence(std::vector<GUID> guids);

} // namespace testdriver
