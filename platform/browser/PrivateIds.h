#pragma once

// Interface ids that only this browser answers: asking an interface pointer
// for one of them tells whether the object behind it is one of ours.

#include "platform/com/ComTypes.h"

namespace browser {

extern const IID IID_BrowserElement;
extern const IID IID_BrowserDocument;
extern const IID IID_BrowserControl;

} // namespace browser
