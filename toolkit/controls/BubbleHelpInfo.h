#pragma once

#include "toolkit/graphics/Point.h"
#include "toolkit/graphics/Rect.h"
#include "toolkit/graphics/Size.h"

namespace GraphicsMgmt {
class Graphics;
}

// The tooltip window's question to the window under the pointer, passed by
// address with the registered messages "regmsg_GET_BUBBLEHELPINFO",
// "regmsg_SIZE_BUBBLEHELPINFO" and "regmsg_DRAW_BUBBLEHELPINFO" and carried
// in the extra word of mouse events 507 to 509. A window that has a tip
// sets the text (or flags 2 to size and draw the tip itself) and answers
// non-zero; an answer of 0 sends the question on to its parent.
struct BubbleHelpInfo {
    // -1 at the start of a query; before a parent is asked, the control id
    // of the child asked before it.
    int id = -1;
    // Where the pointer rests, in the client coordinates of the window asked.
    GraphicsMgmt::Point clientPoint;
    // Where the pointer rests, in screen coordinates.
    GraphicsMgmt::Point screenPoint;
    // The tip; it must stay valid while the tip shows. Null for none.
    const char* text = nullptr;
    // 2: the answering window sizes and draws the tip itself.
    int flags = 0;
    // The size of a tip the window draws itself.
    GraphicsMgmt::Size size;
    // A screen rectangle inside which the pointer may move without the tip
    // changing; empty for none.
    GraphicsMgmt::Rect hotRect;
    // The drawing surface of the size and draw questions.
    GraphicsMgmt::Graphics* graphics = nullptr;
};
