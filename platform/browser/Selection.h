#pragma once

// The selection of a document and the text ranges made from it.

#include "platform/browser/HtmlInterfaces.h"

namespace browser {

class Document;

// One reference for the caller.
IHTMLSelectionObject* createSelectionObject(Document& document);

} // namespace browser
