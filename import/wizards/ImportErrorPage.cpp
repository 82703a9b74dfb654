/*
 * Builds the page that tells the user why an import failed. setError stores an error kind and a
 * detail text, and onPageActivate turns them into a heading and paragraphs, so the error has to be
 * set before the page is shown. The kinds appear in three places that must agree: messageOf for
 * the text, getHeading for the heading and isKnownKind for the buttons. Leaving the page with Back
 * leads to the return page, if one is set.
 */
#include "import/wizards/ImportErrorPage.h"

#include <vector>

#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "import/wizards/ImportWizard.h"
#include "toolkit/controls/Wizard.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"

namespace WizardMgmt {

namespace {

// The product's web site, named in the message about a Money update.
constexpr char ProductSiteName[] = "www.mavlet.com";

// One piece of an error message: a new paragraph, a bold piece or text.
struct Piece {
    enum Kind { Paragraph, Text, Bold } kind;
    std::string text;
};

// The pieces hold their own spaces at the joins, as in "Click ", "Back", " to select", since
// onPageActivate adds none. Only kinds 1, 5 and 18 use detail, and an unknown kind gives no
// pieces.
std::vector<Piece> messageOf(int kind, const std::string& detail) {
    using P = Piece;
    switch (kind) {
    case 1:
        // Here detail is a paragraph of its own, so it has to read as a complete statement.
        return {{P::Paragraph, "The input file that you selected could not be imported."},
                {P::Paragraph, detail},
                {P::Paragraph, "Click "},
                {P::Bold, "Back"},
                {P::Text, " to select a different input file "},
                {P::Text, "or "},
                {P::Bold, "Cancel"},
                {P::Text, " to return to the interview."}};
    case 2:
        return {{P::Paragraph, "The input file that you selected could not be imported. "},
                {P::Paragraph, "The file format was not valid. "},
                {P::Paragraph, "Click "},
                {P::Bold, "Back"},
                {P::Text, " to select a different input file "},
                {P::Text, " or "},
                {P::Bold, "Cancel"},
                {P::Text, " to return to the interview."}};
    case 3:
        return {{P::Paragraph, "Both Microsoft Money and Mavlet must be installed on this computer "},
                {P::Text, "to import your financial data. Click "},
                {P::Bold, "Cancel"},
                {P::Text, ", quit Mavlet, and "},
                {P::Text, "install Microsoft Money before attempting another import. Otherwise, "},
                {P::Text, "you will have to enter your financial data manually."}};
    case 4:
        return {
            {P::Paragraph,
             "The input file that you selected was created in a different version of Money than is "},
            {P::Text, "installed on this computer. You can either install that version of Money on this "},
            {P::Text, "computer or enter your information manually."},
            {P::Paragraph, "Click "},
            {P::Bold, "Back"},
            {P::Text, " to select a different data file, or click "},
            {P::Bold, "Cancel"},
            {P::Text, " to return to the interview."}};
    case 5:
        // Here detail falls inside a sentence: "Deluxe" gives "Your Microsoft Money Deluxe program
        // needs an update".
        return {{P::Paragraph, "Your Microsoft Money "},
                {P::Text, detail},
                {P::Text, " program needs an update for Mavlet in order to import your Money data. "},
                {P::Text, std::string("The Microsoft Money update is available from the ") + ProductSiteName +
                              " website."},
                {P::Paragraph, "Click "},
                {P::Bold, "Cancel"},
                {P::Text, " to close this window prior to downloading and installing the"},
                {P::Text, " Money update."}};
    case 6:
        return {{P::Paragraph, "No valid information for this tax year was found in this file. Click "},
                {P::Bold, "Back"},
                {P::Text, " to select a different data file, or click "},
                {P::Bold, "Cancel"},
                {P::Text, " to return to the interview and enter your information manually."}};
    case 18:
        // Here detail follows "start Microsoft Money" directly and is followed by " menu, select
        // ". It has to bring its own leading comma or space and end in the name of a menu, for
        // example ", and on the Tools".
        return {{P::Paragraph, "The settings in Microsoft Money for your file currently "},
                {P::Text, "indicate that the form copy number for Royalty income "},
                {P::Text, "matches the form copy number for Rental income. To "},
                {P::Text, "successfully import both Rental and Royalty income, "},
                {P::Text, "you must change the form copy number of your Royalty "},
                {P::Text, "income so it does not match that of your Rental income. "},
                {P::Paragraph, "To do this, start Microsoft Money"},
                {P::Text, detail},
                {P::Text, " menu, select "},
                {P::Bold, "Categories & Payees"},
                {P::Text, ". "},
                {P::Text, "In the Income section of the category list, open Rental Income "},
                {P::Text, "and find the form copy number. Then open Royalty Income, and "},
                {P::Text, "change the form copy number so that it no longer matches that "},
                {P::Text, "of Rental Income."},
                {P::Paragraph, "Click "},
                {P::Bold, "Back"},
                {P::Text, " once you've updated the file to either try the import again or"},
                {P::Text, " to select a different data file, or click "},
                {P::Bold, "Cancel"},
                {P::Text, " to return to the interview."}};
    default:
        return {};
    }
}

// Has to list the same kinds as messageOf. A kind added there but not here would show its text
// without switching the buttons to mode 2.
bool isKnownKind(int kind) {
    return (kind >= 1 && kind <= 6) || kind == 18;
}

} // namespace

ImportErrorPage::ImportErrorPage(ControlMgmt::Wizard* wizard, std::string title)
    : ImportPage(wizard, std::move(title)) {
    setImageGlyph(new GlyphMgmt::ImageGlyph("IPELLWORTH"));
}

ImportErrorPage::~ImportErrorPage() = default;

// Only stores the values; a page already on screen keeps its old text until the next
// onPageActivate.
void ImportErrorPage::setError(int kind, const std::string& detail) {
    m_detail = detail;
    m_errorKind = kind;
}

std::string ImportErrorPage::getHeading() {
    switch (m_errorKind) {
    case 1:
        return "Input File Error";
    case 2:
        return "File Format Error";
    case 3:
        return "Microsoft Money Not Installed";
    case 4:
        return "File Created in Different Version of Microsoft Money";
    case 5:
        return "Microsoft Money Needs an Update";
    case 6:
        // Value 1 of the wizard goes into the heading: "2009" gives "File Contains No Valid 2009
        // Information".
        return "File Contains No Valid " + getWizard()->getWizardValue(1) + " Information";
    case 18:
        return "Royalty Form Copy Matches Rental Form Copy";
    default:
        return std::string();
    }
}

// Stays empty because the text depends on the error, which is known only after setError;
// onPageActivate builds it instead.
void ImportErrorPage::buildContent() {}

bool ImportErrorPage::validatePage(short buttonId) {
    return ImportPage::validatePage(buttonId);
}

// Builds the content anew at each activation, so the page follows the latest setError and keeps no
// text of an earlier error.
void ImportErrorPage::onPageActivate(short buttonId) {
    ImportWizardGlyphCompiler compiler(getWizard());
    m_content = compiler.compileInterview();
    // m_content and the page's content glyph are set to the same object: onBoundsChanged tests the
    // one, paint draws through the other. It is filled through the compiler below.
    setContentGlyph(m_content);
    auto* heading = new GlyphMgmt::TextGlyph(GraphicsMgmt::FontId_H1Font, getHeading(), 0);
    heading->setColor(GraphicsMgmt::Color(29));
    compiler.addGlyphInNewParagraph(heading);
    // An empty paragraph sets the heading apart from the message.
    compiler.addTextParagraph(GraphicsMgmt::FontId_SmallKBFont, "");
    for (const Piece& piece : messageOf(m_errorKind, m_detail)) {
        if (piece.kind == Piece::Paragraph)
            compiler.addTextParagraph(GraphicsMgmt::FontId_SmallKBFont, piece.text);
        else
            compiler.addText(piece.kind == Piece::Bold ? GraphicsMgmt::FontId_SmallBoldKBFont
                                                       : GraphicsMgmt::FontId_SmallKBFont,
                             piece.text);
    }
    if (isKnownKind(m_errorKind))
        getWizard()->setButtonMode(2);
    ImportPage::onPageActivate(buttonId);
    // The new content has not been laid out with its text yet, and activation need not change the
    // page's size, so the layout is asked for by hand before the repaint.
    onBoundsChanged(getBounds());
    repaint(nullptr);
}

void ImportErrorPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ImportPage::onBoundsChanged(bounds);
    // Bounds can arrive before the first activation, when there is no content to lay out.
    if (m_content != nullptr)
        layoutContent(bounds);
}

// The base class finishes its own work first. With a button base of 100 only id 102, Back, leads
// to the return page; for another button or a null return page nothing is added. The return page
// is not cleared here and serves until setReturnPage changes it.
void ImportErrorPage::onPageDeactivate(short buttonId) {
    ImportPage::onPageDeactivate(buttonId);
    if (buttonId == getWizard()->getUserButtonIdBase() + 2 && m_returnPage != nullptr)
        getWizard()->showPage(m_returnPage, -1);
}

// The base paints first, so the text is drawn over it. The null test covers a paint before any
// content has been set.
void ImportErrorPage::paint(GraphicsMgmt::Graphics& graphics) {
    ImportPage::paint(graphics);
    if (!getContentGlyph().isNull())
        getContentGlyph()->paint(graphics);
}

} // namespace WizardMgmt
