#pragma once

// Checks of the in-place field editor of a report page, shared by the tests
// that open report windows.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "platform/testdriver/Windows.h"
#include "screens/reports/ReportViewport.h"
#include "glyphcontrols/FieldEdit.h"

namespace shelltest {

// The words of a report page with where they stand.
class PlacedWords : public GlyphMgmt::GlyphVisitor {
public:
    void visitText(GlyphMgmt::TextGlyph* glyph) override {
        if (glyph->getText().find_first_not_of(' ') != std::string::npos)
            words.push_back(glyph);
    }
    std::vector<GlyphMgmt::TextGlyph*> words;
};

// The field editor's control stands exactly on the box painted for its
// field, and leaves the words after the field on its line uncovered.
inline void expectEditorOnItsBox(UIMgmt::ReportViewport* pane, HWND paneWindow) {
    auto* editor = dynamic_cast<ControlMgmt::FieldEdit*>(pane->getWithKey(6052).get());
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->getGlyph(), nullptr);
    GraphicsMgmt::Rect box = editor->getGlyph()->getBounds();
    box.offsetBy(-pane->getHorizontalScrollPosition(), -pane->getVerticalScrollPosition());

    ASSERT_NE(paneWindow, nullptr);
    const RECT client = testdriver::inspect(paneWindow).clientRect;
    std::optional<RECT> control;
    for (HWND child : testdriver::childrenOf(paneWindow)) {
        const testdriver::WindowInfo info = testdriver::inspect(child);
        if (info.id == 6052 && info.visible)
            control = info.windowRect;
    }
    ASSERT_TRUE(control.has_value());
    const GraphicsMgmt::Rect shown(control->left - client.left, control->top - client.top,
                                   control->right - client.left, control->bottom - client.top);
    EXPECT_EQ(shown.left, box.left);
    EXPECT_EQ(shown.top, box.top);
    EXPECT_EQ(shown.right, box.right);
    EXPECT_EQ(shown.bottom, box.bottom);

    const GraphicsMgmt::Rect field = editor->getGlyph()->getBounds();
    PlacedWords placed;
    pane->getGlyph()->accept(placed);
    int labels = 0;
    for (GlyphMgmt::TextGlyph* word : placed.words) {
        const GraphicsMgmt::Rect at = word->getBounds();
        if (at.top < field.bottom && at.bottom > field.top && at.left >= field.left) {
            ++labels;
            EXPECT_GE(at.left, field.right) << word->getText();
        }
    }
    EXPECT_GT(labels, 0);
}

} // namespace shelltest
