#pragma once

// What the two browser views share: their window class, the making of their
// window, and their document.

#include "platform/mfc/CHtmlView.h"

class IHTMLDocument2;

namespace InternetExplorerIntegration {

// Creates view's window: a visible child of parent with the window name and
// id, in a class with double clicks, redraw on resize, the arrow cursor and
// the window colour as background.
BOOL createBrowserWindow(CHtmlView& view, LPCSTR windowName, const RECT& rect, CWnd* parent, UINT id);

// The view's document as an HTML document, with a reference, or NULL.
IHTMLDocument2* htmlDocumentOf(const CHtmlView& view);

} // namespace InternetExplorerIntegration
