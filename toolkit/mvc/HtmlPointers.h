#pragma once

// The page objects that browser events carry. The toolkit only stores and
// hands them out; the page-access layer defines them, inline, so that the
// toolkit needs none of its code.

#include "html/HtmlHandles.h"
