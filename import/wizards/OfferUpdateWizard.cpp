#include "import/wizards/OfferUpdateWizard.h"

#include <memory>

#include "datatier/config/MavletConfiguration.h"
#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/HyperLinkInfo.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/TopLevelGlyph.h"
#include "import/wizards/WizardFonts.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/NavigationViewport.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"

namespace WizardMgmt {

namespace {

constexpr int OkId = 1;
constexpr int CancelId = 2;
// The base wizard's mode with Next and Cancel.
constexpr int NextAndCancel = 4;
// The text starts this far from the page's left edge; a page with a banner
// image keeps the strip free.
constexpr int Margin = 30;
constexpr int MarginBesideImage = 120;
constexpr int LinkHotSpot = 3;
constexpr int ArrowCursor = -1;

constexpr const char ProductSiteKey[] = "ui_url_product_site";
constexpr const char DefaultProductSite[] = "www.mavlet.com";

GraphicsMgmt::Color interviewTitle() {
    return GraphicsMgmt::Color(29);
}

GraphicsMgmt::Color linkBlue() {
    return GraphicsMgmt::Color(2);
}

GlyphMgmt::TextGlyph* headingGlyph(const std::string& text) {
    auto* glyph = new GlyphMgmt::TextGlyph(Heading, text, 0);
    glyph->setColor(interviewTitle());
    return glyph;
}

} // namespace

// ---- the wizard ----

OfferUpdateWizard::OfferUpdateWizard(int id, ControlMgmt::Viewport* parent) : ImportWizard(id, parent, nullptr) {}

OfferUpdateWizard::~OfferUpdateWizard() = default;

void OfferUpdateWizard::dialogCreated(MvcMgmt::MvcDialogEvent& event) {
    ImportWizard::dialogCreated(event);
    setSize(480, 320);
    centerWindow();
    m_startPage = new OfferUpdateStartPage(this, "Update Mavlet");
    addPage(m_startPage);
    setTitle("Update Mavlet");
}

void OfferUpdateWizard::dialogInitialized(MvcMgmt::MvcDialogEvent& event) {
    ImportWizard::dialogInitialized(event);
    showPage(m_startPage, -1);
}

void OfferUpdateWizard::createNextButton(short id) {
    ImportWizard::createNextButton(id);
    const int updateId = getUserButtonIdBase() + UpdateButtonOffset;
    m_updateButton = new ControlMgmt::DIBButton("wupdtcbtn", static_cast<unsigned short>(updateId), this);
    addControl(m_updateButton, updateId);
}

void OfferUpdateWizard::createCancelButton(int id) {
    auto* button = new ControlMgmt::DIBButton("wskupdbtn", static_cast<unsigned short>(id), this);
    addControl(button, id);
    setCancelButton(button);
}

void OfferUpdateWizard::getButtonMetrics(GraphicsMgmt::Size& button, GraphicsMgmt::Size& gap) {
    ImportWizard::getButtonMetrics(button, gap);
    button = GraphicsMgmt::Size(129, 26);
}

void OfferUpdateWizard::setButtonMode(int) {
    ImportWizard::setButtonMode(NextAndCancel);
    ControlMgmt::DIBButton* next = getNextButton();
    ControlMgmt::DIBButton* skip = getCancelButton();
    if (next == nullptr || skip == nullptr || m_updateButton == nullptr)
        return;
    // Update goes where Skip Update was laid out, Skip Update where Next
    // was: the user reads Skip Update, then Update, the default.
    m_updateButton->setBounds(skip->getBounds());
    m_updateButton->setVisible(true);
    skip->setBounds(next->getBounds());
    next->setVisible(false);
    setDefaultButton(getUserButtonIdBase() + UpdateButtonOffset);
}

bool OfferUpdateWizard::onCommand(unsigned id, int code, void* extra) {
    int command = static_cast<int>(id);
    if (command == CancelId)
        command = OkId;
    if (command == getUserButtonIdBase() + UpdateButtonOffset) {
        m_updateChosen = true;
        command = OkId;
    }
    if (command == OkId) {
        // The page is asked, and told it is being left, before the dialog ends.
        if (!onNext(OkId))
            return false;
        return ImportWizard::onCommand(OkId, code, extra);
    }
    return ImportWizard::onCommand(id, code, extra);
}

bool OfferUpdateWizard::offerUpdate(UIMgmt::MavletPresentationModel& model) {
    auto* parent = dynamic_cast<ControlMgmt::Viewport*>(model.getNavigationViewport());
    auto wizard = std::make_unique<OfferUpdateWizard>(0, parent);
    wizard->setPresentationModel(&model);
    wizard->doModal();
    const bool chosen = wizard->isUpdateChosen();
    wizard.reset();
    if (chosen)
        model.runProgramUpdate();
    return chosen;
}

// ---- the pages ----

OfferUpdatePage::OfferUpdatePage(ControlMgmt::Wizard* wizard, std::string title)
    : ImportPage(wizard, std::move(title)), m_offerWizard(dynamic_cast<OfferUpdateWizard*>(wizard)) {}

OfferUpdateStartPage::OfferUpdateStartPage(ControlMgmt::Wizard* wizard, std::string title)
    : OfferUpdatePage(wizard, std::move(title)) {}

OfferUpdateStartPage::~OfferUpdateStartPage() {
    if (getMouseListener() == this)
        setMouseListener(nullptr);
}

std::string OfferUpdateStartPage::productSite() {
    return DataMgmt::MavletConfiguration::getInstance().getStringProperty(ProductSiteKey, DefaultProductSite);
}

std::string OfferUpdateStartPage::updatePageAddress() {
    return "http://" + productSite() + "/updates/index.html";
}

void OfferUpdateStartPage::buildContent() {
    OfferUpdatePage::buildContent();
    ImportWizardGlyphCompiler compiler(getWizard());
    m_content = compiler.compileInterview();
    setContentGlyph(m_content);

    compiler.addGlyphInNewParagraph(headingGlyph("Update Mavlet"));
    compiler.addToParagraph(headingGlyph(" Now"));
    compiler.addTextParagraph(Body, "After Mavlet left our doorstep for yours, Congress continued to pass new tax "
                                    "laws. You must Update Mavlet to get all of the latest IRS forms.");
    compiler.addTextParagraph(Body, "Note: You must be connected to the Internet to update Mavlet.");
    compiler.addTextParagraph(Body, "Visit the Update Center at ");
    auto* link = new GlyphMgmt::TextGlyph(Body, productSite(), 0);
    link->setColor(linkBlue());
    link->setUnderline(true);
    const int linkId = getWizard()->getUserButtonIdBase() + OfferUpdateWizard::UpdateButtonOffset;
    compiler.addLinkedGlyph(link, compiler.makeHyperLinkInfo("", static_cast<std::uint16_t>(linkId)));
    compiler.addText(Body, " for more information.");

    m_hotSpots = compiler.getHotSpots();
    setMouseListener(this);
}

void OfferUpdateStartPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    OfferUpdatePage::onBoundsChanged(bounds);
    if (m_content == nullptr)
        return;
    const int margin = getImageGlyph().isNull() ? Margin : MarginBesideImage;
    GraphicsMgmt::Graphics graphics = getGraphics();
    m_content->measure(graphics, bounds.getWidth() - margin);
    m_content->moveBy(margin, 0);
}

void OfferUpdateStartPage::paint(GraphicsMgmt::Graphics& graphics) {
    OfferUpdatePage::paint(graphics);
    if (m_content != nullptr)
        m_content->paint(graphics);
}

void OfferUpdateStartPage::mousePressed(MvcMgmt::MvcMouseEvent& event) {
    if (!event.isLeftButtonDown() || m_content == nullptr || m_hotSpots.isNull())
        return;
    GlyphMgmt::Glyph* glyph = m_content->getGlyphAt(event.getPoint());
    if (glyph == nullptr)
        return;
    const GlyphMgmt::HyperLinkInfoPtr link = m_hotSpots->getHyperLinkInfo(glyph);
    if (link.isNull())
        return;
    auto* model = dynamic_cast<UIMgmt::MavletPresentationModel*>(getPresentationModel());
    if (model == nullptr)
        return;
    std::string address = link->getLink();
    if (link->getLinkId() == getWizard()->getUserButtonIdBase() + OfferUpdateWizard::UpdateButtonOffset)
        address = updatePageAddress();
    if (address.find("http://") != std::string::npos || address.find("www.") != std::string::npos ||
        address.find(".com") != std::string::npos)
        model->showURL(address);
}

void OfferUpdateStartPage::mouseMoved(MvcMgmt::MvcMouseEvent& event) {
    if (m_content == nullptr)
        return;
    GlyphMgmt::Glyph* glyph = m_content->getGlyphAt(event.getPoint());
    if (glyph == nullptr)
        return;
    setCursor(m_hotSpots.isNull() ? ArrowCursor : m_hotSpots->getHotSpotId(glyph));
}

} // namespace WizardMgmt
