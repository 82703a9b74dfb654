/*
 * Gives the glyph tests a known environment and ways to look at what glyphs do. GlyphTest clears
 * the data tier, installs bitmaps and settings on the session's drive and makes the font and
 * colour pools; Canvas offers a memory bitmap whose drawing calls are journalled; SampleReturn
 * builds a small tax return from a text catalogue; visitLog() records how a tree presents itself
 * to a visitor. The fixture comes first in a test, as the comparisons with pool fonts and colours
 * rely on the pools it holds.
 */
#include "GlyphTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/Descriptors.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/FormLayout.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormFieldListBoxGlyph.h"
#include "glyphs/kinds/FormLineGlyphs.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/LineGlyph.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/MultifontTextGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/RadioButtonGroup.h"
#include "glyphs/kinds/RowGlyph.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TableGlyphs.h"
#include "glyphs/kinds/TextDotsGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/graphics/win/WinFontImp.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace glyphtest {

namespace {

// Drops the shared managers and puts the file name roots back, so that what one test set does not
// reach the next. It runs both before and after a test, which also covers state left by tests
// outside this fixture.
void freeDataTier() {
    DataMgmt::TaxDataMgr::freeInstance();
    DataMgmt::MavletConfiguration::freeInstance();
    Utils::UtilitiesMgr::freeInstance();
    FileNameMgmt::FileNameDictionaryMgr::getInstance().useDefaultRoots();
}

std::filesystem::path bitmapFolder(const testdriver::Session& session) {
    return std::filesystem::path(session.driveRoot('C')) / "Program Files" / "Mavlet" / "bitmaps";
}

// Low byte first, as the BMP format wants: 2835, which is 0x0B13, becomes the bytes 13 0B.
void put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

} // namespace

GlyphTest::GlyphTest() {
    freeDataTier();
    // Fixed metrics make pixel positions the same on each machine: a line of text has an ascent of
    // 10 and a descent of 3, so it is 13 high.
    testdriver::useFixedFontMetrics(8, 10, 3);
    const std::filesystem::path folder = bitmapFolder(m_session);
    std::filesystem::create_directories(folder);
    // The folder may already hold these files, and without overwrite_existing the copy would throw
    // on the first of them.
    std::filesystem::copy(std::string(MAVLET_SOURCE_DIR) + "/install/bitmaps", folder,
                          std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::recursive);
    // The installation's settings, which name its tax year.
    std::filesystem::copy_file(std::string(MAVLET_SOURCE_DIR) + "/install/settings.cfg",
                               folder.parent_path() / "settings.cfg",
                               std::filesystem::copy_options::overwrite_existing);
    m_fonts = std::make_unique<GraphicsMgmt::FontPool>();
    m_colors = std::make_unique<GraphicsMgmt::ColorPool>("palette");
}

GlyphTest::~GlyphTest() {
    // Taken down in the reverse order of the constructor.
    m_colors.reset();
    m_fonts.reset();
    freeDataTier();
}

// Writes a 24 bit BMP of vertical stripes, one per colour, into the installed bitmap folder,
// replacing a file of that name. cellColors needs at least one entry, as each pixel is looked up
// in it.
void GlyphTest::installBitmap(const std::string& name, int width, int height,
                              const std::vector<std::uint32_t>& cellColors) {
    // Rows of a BMP are padded to a multiple of four bytes: a width of 5 takes 15 bytes and gets
    // (15 + 3) / 4 * 4 = 16. The padding keeps the zeros the buffer is filled with.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    std::string rows(stride * static_cast<std::size_t>(height), '\0');
    const int cells = static_cast<int>(cellColors.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Whole-number division spreads the colours over the width: with 2 colours and a width
            // of 8, x from 0 to 3 gives index 0 and x from 4 to 7 gives index 1.
            const std::uint32_t color = cellColors[static_cast<std::size_t>(x * cells / width)];
            char* pixel =
                rows.data() + static_cast<std::size_t>(y) * stride + 3 * static_cast<std::size_t>(x);
            // Colours are given as 0xRRGGBB and the file wants blue first, so 0xFF8000 is stored
            // as 00 80 FF.
            pixel[0] = static_cast<char>(color & 0xFF);
            pixel[1] = static_cast<char>((color >> 8) & 0xFF);
            pixel[2] = static_cast<char>((color >> 16) & 0xFF);
        }
    std::string file = "BM";
    // The pixels begin after 14 bytes of file header and 40 of picture header. For a picture of 5
    // by 2 the rows take 32 bytes and the file 86.
    put32(file, static_cast<std::uint32_t>(54 + rows.size()));
    put32(file, 0);
    put32(file, 54);
    put32(file, 40);
    put32(file, static_cast<std::uint32_t>(width));
    // A positive height means rows from the bottom up; as the rows are alike, the order does not
    // show.
    put32(file, static_cast<std::uint32_t>(height));
    put16(file, 1);
    put16(file, 24);
    put32(file, 0);
    put32(file, static_cast<std::uint32_t>(rows.size()));
    put32(file, 2835);
    put32(file, 2835);
    put32(file, 0);
    put32(file, 0);
    file += rows;
    // Binary mode keeps bytes equal to a newline from being expanded on Windows, and the temporary
    // stream closes the file at the end of the statement.
    std::ofstream(bitmapFolder(m_session) / (name + ".bmp"), std::ios::binary) << file;
}

namespace {

// Draws on the canvas's bitmap as on a printer's page.
class PrintingGraphicsImp : public GraphicsMgmtImp::WinGraphicsImp {
public:
    bool isPrinting() override { return true; }
};

} // namespace

Canvas::Canvas(int width, int height, bool printing)
    : m_graphics(GraphicsMgmt::GraphicsImpPtr(printing ? new PrintingGraphicsImp()
                                                       : new GraphicsMgmtImp::WinGraphicsImp())) {
    m_dc.Attach(CreateCompatibleDC(nullptr));
    // The bitmap is made to match the screen and not m_dc, because a new memory context holds a
    // monochrome bitmap and would yield another one.
    HDC screen = GetDC(nullptr);
    m_bitmap.Attach(CreateCompatibleBitmap(screen, width, height));
    ReleaseDC(nullptr, screen);
    // Kept for the destructor: a bitmap cannot be deleted while it is selected into a context.
    m_previous = SelectObject(m_dc.m_hDC, m_bitmap.GetSafeHandle());
    auto& surface = static_cast<GraphicsMgmtImp::WinGraphicsImp&>(*m_graphics.getImpPtr());
    if (printing) {
        m_printInfo.m_rectDraw = CRect(0, 0, width, height);
        surface.setPrintTarget(&m_dc, &m_printInfo);
    } else {
        surface.setDC(&m_dc);
    }
    m_journal = testdriver::journalDrawingOf(m_dc.m_hDC);
}

Canvas::~Canvas() {
    // The drawing surface puts the stock pen and brush back before the
    // context goes.
    m_graphics = GraphicsMgmt::Graphics(GraphicsMgmt::GraphicsImpPtr());
    SelectObject(m_dc.m_hDC, m_previous);
}

// Intersecting can only shrink the area, so a second call cannot widen what the first one cut.
void Canvas::clipTo(int left, int top, int right, int bottom) {
    m_dc.IntersectClipRect(left, top, right, bottom);
}

// GetPixel() answers CLR_INVALID for a point outside the clip area.
COLORREF Canvas::pixel(int x, int y) const {
    return m_dc.GetPixel(x, y);
}

// The tests pass a journal mark as since, so it counts entries of any kind, not just drawing ones.
// That many entries are skipped from the start; of the rest, those whose function is in the list
// are kept, in the order they were made.
std::vector<std::string> Canvas::drawn(std::size_t since) const {
    static const char* const drawing[] = {"TextOutA", "DrawTextA", "LineTo",   "Rectangle",
                                          "Ellipse",  "Polygon",   "FillRect", "BitBlt"};
    std::vector<std::string> lines;
    for (const win32::gdi::JournalEntry& entry : m_journal->entries()) {
        if (since > 0) {
            --since;
            continue;
        }
        for (const char* function : drawing)
            if (entry.function == function)
                lines.push_back(entry.line());
    }
    return lines;
}

std::vector<const win32::gdi::JournalEntry*> Canvas::calls(const std::string& function,
                                                           std::size_t since) const {
    return m_journal->find(function, since);
}

std::vector<int> edges(const GraphicsMgmt::Rect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

COLORREF poolColor(int colorId) {
    return plain(GraphicsMgmtImp::toColorRef(GraphicsMgmt::Color(colorId)));
}

// The high byte of a COLORREF can say how the palette is used, as in 0x02FF0000; without it the
// colour compares as 0x00FF0000.
COLORREF plain(COLORREF color) {
    return color & 0x00FFFFFF;
}

bool drewWithFont(const win32::gdi::JournalEntry& entry, int fontId) {
    // A reference cast throws std::bad_cast if the pool gives another kind of font. Face, height
    // and weight decide the match; italics and underlining are not compared.
    const auto& font = dynamic_cast<const GraphicsMgmtImp::WinFontImp&>(
        *GraphicsMgmt::FontPool::getInstance()->getFont(fontId));
    const LOGFONTA& description = font.getLogFont();
    return entry.fontFace == description.lfFaceName && entry.fontHeight == description.lfHeight &&
           entry.fontWeight == description.lfWeight;
}

SampleReturn::SampleReturn() {
    // The text starts right after the opening bracket, so its first line is not empty. Choice
    // lines belong to the field line above them, here fields 6 and 7. Tests rely on the numbers,
    // such as field 4 of form 92 for wages.
    std::istringstream text(R"(return|1|us|Federal|1
form|92|1|1|N|Info|Taxpayer information
field|1|30|20|1||1|First name
field|2|30|30|2||2|Occupation
field|3|13|1|3||3|Blind
field|4|F|10|4||4|Wages
field|5|F|10|0|C|5|Total income
field|6|30|10|6|R|6|Filing status
choice|1|Single
choice|2|Married filing jointly
field|7|30|10|0|CR|7|Calculated status
choice|1|Single
form|52|1|3|N|W-2|Wage and Tax Statement
field|10|F|10|1||1|Wages
)");
    store = DataMgmt::TaxDataStoreHandle(
        DataMgmt::TaxDataStorePtr(new DataMgmt::TaxDataStore(DataMgmt::FormCatalog::read(text, "glyphs"))));
    federal = store.createTaxReturn(DataMgmt::kFederalReturn);
}

// Gives a form its page content from a display list built by the test. The layout is handed to the
// description found by the form id, so call this before compiling the form.
void SampleReturn::setPages(int formId, const DataMgmt::DisplayListPtr& list) {
    federal.body("setPages")
        .getFormDesc(formId)
        ->setLayout(std::make_unique<DataMgmt::FormLayout>(list, std::uint16_t(1), std::uint16_t(1)));
}

void expectMavletException(const std::function<void()>& action, const std::string& text,
                           const std::string& className, const std::string& methodName) {
    try {
        action();
        // This failure is not fatal, so the test goes on after it. An exception of another type is
        // not caught here and leaves the function.
        ADD_FAILURE() << "no exception: " << text;
    } catch (const Exceptions::MavletException& e) {
        EXPECT_EQ(e.getErrorText(), text);
        EXPECT_EQ(e.getClassName(), className);
        EXPECT_EQ(e.getMethodName(), methodName);
    }
}

// A glyph is named by its key, so tests that read a log set the keys first; -1 counts as no key
// and gives "?".
std::string nameOf(const GlyphMgmt::Glyph* glyph) {
    if (glyph == nullptr)
        return "null";
    return glyph->getKey() == -1 ? "?" : std::to_string(glyph->getKey());
}

namespace {

using namespace GlyphMgmt;

// No override calls the base class, so the log shows which visit method a glyph chose. A leaf
// gives one entry such as "text 3"; a container gives one for begin and one for end, "row+ 1" and
// "row- 1", with its content between them.
class RecordingVisitor : public GlyphVisitor {
public:
    std::vector<std::string> log;

    void enterChild(Glyph* g) override { leaf("enter", g); }
    void visitFormField(FormFieldGlyph* g) override { leaf("formField", g); }
    void visitFormFieldCheckBox(FormFieldCheckBoxGlyph* g) override { leaf("formFieldCheckBox", g); }
    void visitFormFieldText(FormFieldTextGlyph* g) override { leaf("formFieldText", g); }
    void visitFormRadioButton(FormRadioButtonGlyph* g) override { leaf("formRadioButton", g); }
    void visitRadioButton(RadioButtonGlyph* g) override { leaf("radioButton", g); }
    void visitListBox(ListBoxGlyph* g) override { leaf("listBox", g); }
    void visitFormFieldListBox(FormFieldListBoxGlyph* g) override { leaf("formFieldListBox", g); }
    void visitLine(LineGlyph* g) override { leaf("line", g); }
    void visitFormRowLine(FormRowLineGlyph* g) override { leaf("formRowLine", g); }
    void visitFormVertLine(FormVertLineGlyph* g) override { leaf("formVertLine", g); }
    void visitFormVertHideShowLine(FormVertHideShowLineGlyph* g) override { leaf("formVertHideShowLine", g); }
    void visitShape(ShapeGlyph* g) override { leaf("shape", g); }
    void visitFormTriangle(FormTriangleGlyph* g) override { leaf("formTriangle", g); }
    void visitFormCircle(FormCircleGlyph* g) override { leaf("formCircle", g); }
    void visitFormRectangle(FormRectangleGlyph* g) override { leaf("formRectangle", g); }
    void visitFormSquare(FormSquareGlyph* g) override { leaf("formSquare", g); }
    void visitImage(ImageGlyph* g) override { leaf("image", g); }
    void visitMultimedia(MultimediaGlyph* g) override { leaf("multimedia", g); }
    // A chart is logged without its key, unlike the other leaves.
    void visitChart(ChartGlyph*) override { log.push_back("chart"); }
    void visitImageList(ImageListGlyph* g) override { leaf("imageList", g); }
    void visitButton(ButtonGlyph* g) override { leaf("button", g); }
    void visitFormSyncButton(FormSyncButtonGlyph* g) override { leaf("formSyncButton", g); }
    void visitText(TextGlyph* g) override { leaf("text", g); }
    void visitTextDots(TextDotsGlyph* g) override { leaf("textDots", g); }
    void visitMultifontText(MultifontTextGlyph* g) override { leaf("multifontText", g); }
    void visitDynamicText(DynamicTextGlyph* g) override { leaf("dynamicText", g); }
    void visitDynamicFieldText(DynamicFieldTextGlyph* g) override { leaf("dynamicFieldText", g); }
    void visitPageBreak(PageBreakGlyph* g) override { leaf("pageBreak", g); }
    void visitStringMacro(StringMacroGlyph* g) override { leaf("stringMacro", g); }
    void visitIndent(IndentGlyph* g) override { leaf("indent", g); }
    void visitAnchor(AnchorGlyph* g) override { leaf("anchor", g); }
    void visitEditBox(EditBoxGlyph* g) override { leaf("editBox", g); }
    void visitCheckBox(CheckBoxGlyph* g) override { leaf("checkBox", g); }
    void visitTopLevel(TopLevelGlyph* g, bool b) override { node("topLevel", g, b); }
    void visitPreformatted(PreformattedGlyph* g, bool b) override { node("preformatted", g, b); }
    void visitForm(FormGlyph* g, bool b) override { node("form", g, b); }
    void visitRow(RowGlyph* g, bool b) override { node("row", g, b); }
    void visitFormRow(FormRowGlyph* g, bool b) override { node("formRow", g, b); }
    void visitFormWorksheet(FormWorksheetGlyph* g, bool b) override { node("formWorksheet", g, b); }
    void visitInterview(InterviewGlyph* g, bool b) override { node("interview", g, b); }
    void visitReport(ReportGlyph* g, bool b) override { node("report", g, b); }
    void visitTable(TableGlyph* g, bool b) override { node("table", g, b); }
    void visitTableRow(TableRowGlyph* g, bool b) override { node("tableRow", g, b); }
    void visitTableCell(TableCellGlyph* g, bool b) override { node("tableCell", g, b); }
    void visitParagraph(ParagraphGlyph* g, bool b) override { node("paragraph", g, b); }
    void visitHypertext(HypertextGlyph* g, bool b) override { node("hypertext", g, b); }
    void visitList(ListGlyph* g, bool b) override { node("list", g, b); }
    void visitHelp(HelpGlyph* g, bool b) override { node("help", g, b); }

private:
    template <class G> void leaf(const char* slot, G* glyph) {
        log.push_back(std::string(slot) + " " + nameOf(glyph));
    }
    template <class G> void node(const char* slot, G* glyph, bool begin) {
        log.push_back(std::string(slot) + (begin ? "+ " : "- ") + nameOf(glyph));
    }
};

} // namespace

std::vector<std::string> visitLog(Glyph& root) {
    RecordingVisitor visitor;
    root.accept(visitor);
    return visitor.log;
}

} // namespace glyphtest
