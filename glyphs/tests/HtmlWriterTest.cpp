#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "datatier/io/FileName.h"
#include "glyphs/compilers/FormGlyphCompiler.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/tree/TopLevelGlyph.h"
#include "platform/testdriver/FileSystem.h"

namespace {

using namespace GlyphMgmt;
using DataMgmt::DisplayListBuilder;

const char* const OutputFile = "C:\\Out\\page.htm";

class HtmlWriterTest : public screentest::ScreenTest {
protected:
    HtmlWriterTest() { IOMgmt::FileName("C:\\Out\\").createDirectory(); }

    // The page written by the page root's own operation.
    std::string written(TopLevelGlyph& root, const std::string& styleSheet = "") {
        root.writeHtml(IOMgmt::FileNamePtr(new IOMgmt::FileName(OutputFile)), styleSheet);
        return testdriver::readFile(OutputFile);
    }
    std::string written(DisplayListBuilder& builder) { return written(compile(builder)); }

    // The lines between "<BODY>" and "</BODY>".
    std::string body(DisplayListBuilder& builder) {
        const std::string page = written(builder);
        const std::string open = "<HTML>\n<BODY>\n";
        const std::string close = "</BODY>\n</HTML>\n";
        EXPECT_EQ(page.substr(0, open.size()), open);
        EXPECT_GE(page.size(), open.size() + close.size());
        if (page.size() < open.size() + close.size())
            return page;
        EXPECT_EQ(page.substr(page.size() - close.size()), close);
        return page.substr(open.size(), page.size() - open.size() - close.size());
    }
};

TEST_F(HtmlWriterTest, FramesThePageAndLinksTheStyleSheet) {
    DisplayListBuilder b;
    b.mark('P').text(1, "x");
    EXPECT_EQ(written(compile(b)), "<HTML>\n<BODY>\n <P>x </P>\n</BODY>\n</HTML>\n");
    EXPECT_EQ(written(*page, "look's.css"), "<HTML>\n<HEAD>\n<link rel='stylesheet' href='look&#39;s.css'>\n"
                                            "</HEAD>\n<BODY>\n <P>x </P>\n</BODY>\n</HTML>\n");
}

TEST_F(HtmlWriterTest, WritesParagraphsAndFontRunsWithTheirTextEscaped) {
    struct Case {
        const char* name;
        std::function<void(DisplayListBuilder&)> build;
        const char* body;
    };
    const std::vector<Case> cases = {
        {"markup characters in a text", [](DisplayListBuilder& b) { b.mark('P').text(1, "Fish & <chips>"); },
         " <P>Fish &amp; &lt;chips&gt; </P>\n"},
        {"a line break after a paragraph; two bold runs share one tag",
         [](DisplayListBuilder& b) { b.mark('P').text(1, "a").mark('$').text(3, "bold").text(3, "more"); },
         " <P>a </P>\n <BR><strong>boldmore</strong> </BR>\n"},
        {"the first paragraph is never a line break",
         [](DisplayListBuilder& b) { b.mark('$').text(1, "a").mark('$').text(1, "b"); },
         " <P>a </P>\n <BR>b </BR>\n"},
        {"heading and other fonts",
         [](DisplayListBuilder& b) { b.mark('P').text(1, "plain ").text(13, "head").text(6, "v"); },
         " <P>plain <h2>head</h2><font faceunknown=6>v</font> </P>\n"},
    };
    for (const Case& c : cases) {
        DisplayListBuilder b;
        c.build(b);
        EXPECT_EQ(body(b), c.body) << c.name;
    }
}

TEST_F(HtmlWriterTest, WritesWebAndPageLinksAsAnchorsWithEscapedAttributes) {
    DisplayListBuilder b;
    b.mark('P').link(5, "https://example.com/a?b=1&c=\"x\"").text(1, "site").mark(']');
    b.link(6, "../state/ca.htm").text(1, "state").mark(']');
    b.link(8, "../us/faq.htm").text(1, "faq").mark(']');
    b.link(7, "mv:topic").text(1, "plain").mark(']');
    EXPECT_EQ(body(b), " <P>  <A  mvid=\"5\" mvref=\"../../https://example.com/a?b=1&amp;c=&quot;x&quot;\" "
                       "TARGET=\"new\" HREF=\"https://example.com/a?b=1&amp;c=&quot;x&quot;\">\n"
                       "site  </A>\n"
                       "  <A  mvid=\"6\" mvref=\"../state/ca.htm\" HREF=\"../../state/ca.htm\">\n"
                       "state  </A>\n"
                       "  <A  mvid=\"8\" mvref=\"../../../us/faq.htm\" HREF=\"../us/faq.htm\">\n"
                       "faq  </A>\n"
                       "plain </P>\n");
}

TEST_F(HtmlWriterTest, WritesListsAndTables) {
    DisplayListBuilder b;
    b.beginList('*', 1).mark('c').text(1, "a").mark('$').mark('c').text(1, "b").mark('~');
    b.beginList('A', 1).mark('c').text(1, "c").mark('~');
    b.beginList('x', 1).mark('c').text(1, "d").mark('~');
    b.table(1, 2, 0, 0).mark('w').tableCell(50, 4).text(3, "in cell").tableCell(100, 0).mark('l');
    EXPECT_EQ(body(b), " <UL>\n"
                       "  <LI>a  </LI>\n"
                       "  <LI>b  </LI>\n"
                       " </UL>\n"
                       " <OL type=\"A\">\n"
                       "  <LI>A.c  </LI>\n"
                       " </OL>\n"
                       // An unknown list style has no tags, only its line ends.
                       "\n"
                       "  <LI>d  </LI>\n"
                       "\n"
                       " <TABLE border=\"1\" cellpadding=\"2\">\n"
                       "  <TR>\n"
                       "   <TD width=\"50%\">\n"
                       // The first paragraph of a cell is the cell's text.
                       "<strong>in cell</strong>   </TD>\n"
                       "   <TD width=\"100\">\n"
                       "   </TD>\n"
                       "  </TR>\n"
                       " </TABLE>\n");
}

TEST_F(HtmlWriterTest, APlainNegativeIndentHidesTheTextsAfterIt) {
    DisplayListBuilder b;
    b.mark('P').text(1, "a").indent(false, -1).text(1, "hidden").mark('P').text(1, "also");
    b.indent(true, 5).text(1, "still").indent(false, 1).text(1, "shown");
    EXPECT_EQ(body(b), " <P>a </P>\n <P>shown </P>\n");
}

TEST_F(HtmlWriterTest, ImagesAreWrittenAsFileAddressesOfTheInstallation) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pic.gif", "/pic.gif"},
        {"bullet", "/bullet.jpg"},
        {"a.b.gif", "/a.b.gif"},
        // An extension of any length is taken whole.
        {"photo.abcdefghijklmno", "/photo.abcdefghijklmno"},
        {"my pic.gif", "/my%20pic.gif"},
    };
    for (const auto& [name, ending] : cases) {
        DisplayListBuilder b;
        b.mark('P').item('I').putText(4, name);
        const std::string text = body(b);
        const std::string open = " <P>  <IMG SRC=\"file:///C:/";
        ASSERT_EQ(text.substr(0, open.size()), open) << name;
        const std::string close = ending + "\">\n </P>\n";
        ASSERT_GE(text.size(), close.size()) << name;
        EXPECT_EQ(text.substr(text.size() - close.size()), close) << name;
        EXPECT_EQ(text.find('\\'), std::string::npos) << name;
    }
}

TEST_F(HtmlWriterTest, FieldsOnAScreenPageAreListingLinesAndFieldTextsAreCurrent) {
    const Primitives::MVImmutableFormIdentifier info(92, false);
    DisplayListBuilder b;
    b.formId(92).mark('P').field(1, 5).field(3, 1).radioButton(7, 2);
    b.mark('P').fieldText(1, 92, 0, 2, "(none)");
    InterviewGlyph& root = compile(b);
    // The field text shows the value as it is when the page is written.
    sample.federal.setFieldValue(info, Primitives::MVImmutableIdentifier(2), 1, "<Pilot>", false);
    const std::string page = written(root);
    EXPECT_NE(page.find(" <P>  FormField: Form.92 Copy.1 Field.1 LogPos.(0,0) LogWidth.20 YPadding.0 Text. "),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("\n  FormFieldCheckBox: Form.92 Copy.1 Field.3 LogPos.(0,0) LogWidth.1 YPadding.0\n"),
              std::string::npos)
        << page;
    EXPECT_NE(
        page.find("\n  RadioButton: Form.92 Copy.1 Field.2 LogPos.(0,0) LogWidth.0 YPadding.0 GroupID.7\n"),
        std::string::npos)
        << page;
    EXPECT_NE(page.find(" <P>&lt;Pilot&gt; </P>\n"), std::string::npos) << page;
}

TEST_F(HtmlWriterTest, AFormPageIsWrittenAsATextListing) {
    DisplayListBuilder b;
    b.origin(2, 10).text(1, "Wages <&>").origin(2, 40).field(4, 9);
    b.origin(4, 10).line(4, 10, 2, 20);
    sample.setPages(92, b.build());
    FormGlyphCompiler compiler(
        sample.federal.getTaxForm(Primitives::MVImmutableFormIdentifier(92, false), 1));
    std::unique_ptr<FormGlyph> form(compiler.compileForm());
    // A field shows its value once painted.
    sample.federal.setFieldValue(Primitives::MVImmutableFormIdentifier(92, false),
                                 Primitives::MVImmutableIdentifier(4), 1, 1234L, false);
    glyphtest::Canvas canvas(800, 600);
    form->measure(canvas.graphics(), 500);
    form->paint(canvas.graphics());
    // No document frame, and the form's texts stay as they are; the layout
    // values are those the form's layout gave.
    EXPECT_EQ(written(*form),
              "Form:\n"
              " FormRow: RowNum.2 NumChildren.2 BaseLine.11\n"
              "Wages <&>  FormField: Form.92 Copy.1 Field.4 LogPos.(40,2) LogWidth.9 YPadding.1 "
              "Text. '1,234' FontID.6\n"
              " FormRow: end\n"
              " FormRow: RowNum.4 NumChildren.1 BaseLine.15\n"
              "  FormVertLine: LogicalPos.(10,4,10,24) Attr.2 StartRowNum.4 StopRowNum.24\n"
              " FormRow: end\n"
              "Form: end\n");
}

TEST_F(HtmlWriterTest, ControlsAndMarkersOfAScreenPageAreListingLines) {
    DisplayListBuilder b;
    b.mark('P').anchor(7).rule(4, 5).text(1, "x");
    b.item('M').putText(4, "clip <1>");
    EXPECT_EQ(body(b), " <P>  Anchor: ID.7\n"
                       " </P>\n"
                       " <P>  Line: LogicalPos.(4,0,-1,0) Attr.0\n"
                       "x  Multimedia: MediaName. 'clip &lt;1&gt;'\n"
                       " </P>\n");
}

TEST_F(HtmlWriterTest, AnImageListLineNamesItsGridAndTheCellShown) {
    installBitmap("grid", 48, 32);
    const struct {
        int columns, rows, column, row;
        const char* line;
    } cases[] = {
        {3, 2, 2, 1, "ImageList: ImageName. 'grid' NumImages H.3 V.2 CurImage H.2 V.1"},
        // A cell outside the grid is not taken.
        {3, 2, 3, 2, "ImageList: ImageName. 'grid' NumImages H.3 V.2 CurImage H.0 V.0"},
        // A grid of fewer than one column or row counts as one.
        {0, -3, 0, 0, "ImageList: ImageName. 'grid' NumImages H.1 V.1 CurImage H.0 V.0"},
    };
    for (const auto& c : cases) {
        TopLevelGlyph root;
        auto* list = new ImageListGlyph("grid", c.columns, c.rows);
        list->setCell(c.column, c.row);
        root.appendChild(list);
        EXPECT_EQ(written(root), std::string("<HTML>\n<BODY>\n ") + c.line + "\n</BODY>\n</HTML>\n");
    }
}

TEST_F(HtmlWriterTest, AFileThatCannotBeOpenedWritesNothing) {
    DisplayListBuilder b;
    b.mark('P').text(1, "x");
    InterviewGlyph& root = compile(b);
    const char* const nowhere = "C:\\Missing\\Folder\\page.htm";
    EXPECT_NO_THROW(root.writeHtml(IOMgmt::FileNamePtr(new IOMgmt::FileName(nowhere)), ""));
    EXPECT_FALSE(IOMgmt::FileName(nowhere).fileExist());
}

} // namespace
