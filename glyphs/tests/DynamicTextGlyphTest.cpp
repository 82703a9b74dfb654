/*
 * Puts dynamic text glyphs into a paragraph on a page and checks which text glyphs stand there
 * after a refresh. A sample return supplies the field values and macro texts. A visitor walks the
 * page, refreshes the dynamic glyphs it meets and collects the texts it reaches. The tests change
 * a value, refresh, and then compare the paragraph's children in order, so an edit is followed by
 * a walk before anything is compared.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/ColorPool.h"

namespace {

using namespace GlyphMgmt;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

// Refreshes dynamic texts as the page measurer does, and records the text
// glyphs the same walk reaches afterwards.
class RefreshingVisitor : public GlyphVisitor {
public:
    std::vector<std::string> texts;

    void visitDynamicText(DynamicTextGlyph* glyph) override { glyph->refresh(); }
    // Routed to the same refresh, so both kinds of dynamic glyph are handled alike here.
    void visitStringMacro(StringMacroGlyph* glyph) override { visitDynamicText(glyph); }
    void visitText(TextGlyph* glyph) override { texts.push_back(glyph->getText()); }
};

// A text with each "^" made the macro mark (the character 1).
std::string marked(std::string text) {
    // The loop variable is a reference, so the by-value parameter itself is changed: "Tax ^4"
    // becomes "Tax ", the character 1 and "4".
    for (char& c : text)
        if (c == '^')
            c = '\x01';
    return text;
}

class DynamicTextGlyphTest : public glyphtest::GlyphTest {
protected:
    // Each test starts with "Name: " at index 0 of the paragraph, so the first dynamic glyph added
    // stands at index 1.
    DynamicTextGlyphTest() : info(92, false) {
        paragraph = new ParagraphGlyph(0);
        page.appendChild(paragraph);
        paragraph->appendChild(new TextGlyph(1, "Name: ", 0));
    }

    DataMgmt::FormFieldHandle field(int id) {
        return sample.federal.getTaxForm(info, 1).getFormField(MVImmutableIdentifier(id));
    }

    // A dynamic glyph and its text glyph appended to the paragraph, as the
    // compilers add them.
    template <class Dynamic, class Source>
    Dynamic* addDynamic(const Source& source, const std::string& text) {
        // The style is easy to recognise (font 3, underlined, width 20), so a test can tell
        // whether words made later took it over from this glyph.
        auto* textGlyph = new TextGlyph(0, text, 3, GraphicsMgmt::Point(2, 4), 20);
        textGlyph->setUnderline(true);
        auto* dynamic = new Dynamic(source, textGlyph);
        paragraph->appendChild(dynamic);
        paragraph->appendChild(textGlyph);
        return dynamic;
    }

    // Text glyphs come out in quotes and other children as the bare word dynamic, so an empty text
    // still shows as a pair of quotes and cannot be taken for a missing child.
    std::vector<std::string> paragraphTexts() const {
        std::vector<std::string> result;
        for (int i = 0; i < paragraph->getComponentCount(); ++i) {
            auto* text = dynamic_cast<TextGlyph*>(paragraph->getChildGlyph(i));
            result.push_back(text != nullptr ? "\"" + text->getText() + "\"" : "dynamic");
        }
        return result;
    }

    std::vector<std::string> refresh() {
        RefreshingVisitor visitor;
        page.accept(visitor);
        return visitor.texts;
    }

    // Declared ahead of page, so it outlives the page and the glyphs there that draw on this
    // return.
    glyphtest::SampleReturn sample;
    MVImmutableFormIdentifier info;
    InterviewGlyph page;
    ParagraphGlyph* paragraph;
};

TEST_F(DynamicTextGlyphTest, AFieldValueBecomesWordsInTheTextGlyphsStyleAfterEachEdit) {
    auto* dynamic = addDynamic<DynamicFieldTextGlyph>(field(2), "(none)");
    // The text glyph the dynamic one was built around. While a value is shown it stays in the
    // paragraph behind the words, with an empty text.
    TextGlyph* holder = dynamic->getTextGlyph();
    paragraph->appendChild(new TextGlyph(1, " end", 0));

    // Without a value the compiler's text shows.
    EXPECT_EQ(refresh(), (std::vector<std::string>{"Name: ", "(none)", "", " end"}));
    EXPECT_EQ(paragraphTexts(),
              (std::vector<std::string>{"\"Name: \"", "dynamic", "\"(none)\"", "\"\"", "\" end\""}));

    DataMgmt::TaxDataMgrHandle::getInstance().editFormField(field(2), "tax  preparer ");
    // The words stand behind the dynamic glyph and are measured in the same
    // walk that made them.
    EXPECT_EQ(refresh(), (std::vector<std::string>{"Name: ", "tax  ", "preparer ", "", " end"}));
    // Asserted before children are fetched by index: the name, the dynamic glyph, two words, the
    // emptied holder and the end text make six. Blanks stay with the word before them, which is
    // why "tax  preparer " gives two words and no empty ones.
    ASSERT_EQ(paragraph->getComponentCount(), 6);
    for (int i : {2, 3}) {
        auto* word = static_cast<TextGlyph*>(paragraph->getChildGlyph(i));
        EXPECT_EQ(word->getFontId(), 3);
        EXPECT_TRUE(word->isUnderline());
        EXPECT_EQ(word->getLogWidth(), 20);
    }
    EXPECT_EQ(paragraph->getChildGlyph(4), holder);

    // A second refresh replaces the words of the first.
    DataMgmt::TaxDataMgrHandle::getInstance().editFormField(field(2), "clerk");
    refresh();
    EXPECT_EQ(paragraphTexts(),
              (std::vector<std::string>{"\"Name: \"", "dynamic", "\"clerk\"", "\"\"", "\" end\""}));

    // Takes out just the words. The dynamic glyph and the emptied holder remain, and "(none)" does
    // not come back.
    dynamic->removeWords();
    EXPECT_EQ(paragraphTexts(), (std::vector<std::string>{"\"Name: \"", "dynamic", "\"\"", "\" end\""}));
}

TEST_F(DynamicTextGlyphTest, AStringMacroIsReplacedByTheDataTiersText) {
    // Set first, because the second case shows this value through macro 1.
    sample.federal.setFieldValue(info, MVImmutableIdentifier(1), 1, "Pat", false);
    struct Case {
        const char* templateText; // "^" stands for the macro mark
        const char* shown;
    } cases[] = {
        {"Tax ^4", "Tax 2006"},
        {"^1's return", "Pat's return"},
        {"Tax ^ 4", "Tax ^ 4"},                  // no number right after the mark: unchanged
        {"Tax ^0", "Tax { Error Macro ID(0) }"}, // macro number 0
        {"Tax ^77.", "Tax ."},                   // a number the data tier lacks
        {"^4 ^4", "2006 ^4"},                    // only the first is replaced
    };
    for (const Case& c : cases) {
        // These glyphs are in no paragraph, so getText() is checked by itself, with no refresh and
        // no splitting into words. The text is declared first because the macro glyph points to
        // it.
        TextGlyph text(0, marked(c.templateText), 1, GraphicsMgmt::Point(), -1);
        StringMacroGlyph macro(sample.federal, &text);
        // The expected text is marked too, since a mark that is not replaced stays in the result
        // as the character 1.
        EXPECT_EQ(macro.getText(), marked(c.shown)) << c.templateText;
    }
}

TEST_F(DynamicTextGlyphTest, AMacroRefreshesAfterTheValueItShowsChanged) {
    // Field 1 shows nothing yet, so the macro gives "Hello !", which splits into "Hello " and "!".
    addDynamic<StringMacroGlyph>(sample.federal, marked("Hello ^1!"));
    refresh();
    EXPECT_EQ(paragraphTexts(),
              (std::vector<std::string>{"\"Name: \"", "dynamic", "\"Hello \"", "\"!\"", "\"\""}));

    // The blank inside the name splits it as well, and the "!" joins its last part: "Hello Ann
    // Lee!" gives three words where there were two.
    DataMgmt::TaxDataMgrHandle::getInstance().editFormField(field(1), "Ann Lee");
    refresh();
    EXPECT_EQ(paragraphTexts(), (std::vector<std::string>{"\"Name: \"", "dynamic", "\"Hello \"", "\"Ann \"",
                                                          "\"Lee!\"", "\"\""}));
}

TEST_F(DynamicTextGlyphTest, InsideALinkTheTextGlyphTakesTheTextWholeAndKeepsItWhenEmpty) {
    auto* link = new HypertextGlyph(HyperLinkInfoPtr(new HyperLinkInfo(1, "mv:page")));
    paragraph->appendChild(link);
    const auto addWord = [&](const char* text) {
        auto* word = new TextGlyph(0, marked(text), 1, GraphicsMgmt::Point(), -1);
        link->appendChild(new StringMacroGlyph(sample.federal, word));
        link->appendChild(word);
        return word;
    };
    TextGlyph* word = addWord("See ^1 now");
    TextGlyph* emptyWord = addWord("^77");

    // Set after both glyphs were built, so the "Pat" found below was read later than their
    // construction.
    sample.federal.setFieldValue(info, MVImmutableIdentifier(1), 1, "Pat", false);
    refresh();

    // Two pairs of dynamic and text glyph, with no words added: inside a link "See Pat now" stays
    // in one glyph.
    EXPECT_EQ(link->getComponentCount(), 4);
    EXPECT_EQ(word->getText(), "See Pat now");
    // Macro 77 yields nothing, and the glyph keeps the mark and number it was built with rather
    // than going empty.
    EXPECT_EQ(emptyWord->getText(), marked("^77"));
}

} // namespace
