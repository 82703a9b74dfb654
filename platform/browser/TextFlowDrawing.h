#pragma once

// Drawing a page's text flow: plainly, line under line, headings larger and
// bold, long lines broken between words. The control's window paints the
// flow of its page; printing lays it out on printer pages with the header
// and footer of the print request.

#include "platform/browser/PrintJob.h"
#include "platform/win32/base/WinTypes.h"

namespace browser {

// Draws the flow in area (logical units of the DC) from its top down, as far
// as it goes; answers the height it needed for all of it.
int drawTextFlow(HDC dc, const TextFlow& flow, const RECT& area);

// Prints the request on a printer: with prompt the print dialog asks for
// one (cancel prints nothing), else the default printer prints at once.
// False when nothing was printed.
bool printTextFlow(const PrintRequest& request);

} // namespace browser
