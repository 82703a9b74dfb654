#pragma once

// Shared knowledge about how elements show their text.

#include <string_view>

namespace browser {

class Element;

// Elements that start and end a line of text.
bool isBlockElement(const Element& element);
// Elements whose content is never shown (head, title, script, style).
bool isHiddenContent(const Element& element);
// Elements written without an end tag.
bool isVoidElement(const Element& element);
// Elements whose text keeps its line breaks and runs of blanks.
bool isPreformatted(const Element& element);

} // namespace browser
