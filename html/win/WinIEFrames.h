#pragma once

// The frames of the second level of a page (frames of the page's frames),
// where a help page keeps its content frame.

#include <functional>

class IHTMLDocument2;
class IHTMLWindow2;

namespace InternetExplorerIntegration {

// The name of the help content frame.
constexpr const char* ContentFrameName = "bsscright";

// Calls visit for each window of the second level in order; the window is
// the caller's only for the call.
void forEachInnerFrame(IHTMLDocument2* document, const std::function<void(IHTMLWindow2*)>& visit);
// Whether the window is the help content frame (its name, exactly).
bool isContentFrame(IHTMLWindow2* window);

} // namespace InternetExplorerIntegration
