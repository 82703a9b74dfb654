#pragma once

// What the import wizards draw themselves, for the description of their
// windows (platform/win32/user/WindowTree.h) that tests driving the program
// from outside read: a wizard page's text and the reports, lists and check
// boxes of its scrolling views are painted glyphs, with no window of their
// own to describe them. Each paragraph and table cell is one "element" of
// the class "text", with its words as they read and the place its first
// line takes; each check box one of the class "checkbox", flagged "c" when
// it shows its cross.

#include <functional>

#include "glyphs/tree/Glyph.h"

namespace ControlMgmt {
class Viewport;
}

namespace WizardMgmt::WizardDescription {

// A view is described from its listing to its removal, by the glyph it
// shows when the description is asked for (null for none).
void add(ControlMgmt::Viewport* view, std::function<GlyphMgmt::GlyphPtr()> glyph);
void remove(ControlMgmt::Viewport* view);

} // namespace WizardMgmt::WizardDescription
