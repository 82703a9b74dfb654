#include "import/wizards/ImportPage.h"

#include <algorithm>

#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/tree/TopLevelGlyph.h"
#include "import/wizards/ImportWizard.h"
#include "import/wizards/WizardDescription.h"
#include "import/writer/FormClientProperties.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/graphics/Graphics.h"

namespace WizardMgmt {

namespace {
GraphicsMgmt::Color PageBackground() {
    return GraphicsMgmt::Color(50);
}
} // namespace

ImportPage::ImportPage(ControlMgmt::Wizard* wizard, std::string title)
    : ControlMgmt::WizardPage(std::move(title)), m_wizard(wizard) {
    setBackground(PageBackground());
    WizardDescription::add(this, [this] { return m_contentGlyph; });
}

ImportPage::~ImportPage() {
    WizardDescription::remove(this);
}

ImportMgmt::BaseImporter* ImportPage::getImporter() const {
    auto* wizard = dynamic_cast<ImportWizard*>(m_wizard);
    return wizard == nullptr ? nullptr : wizard->getImporter();
}

void ImportPage::buildContent() {}

void ImportPage::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Size size = getClientSize();
    const GraphicsMgmt::Rect all(0, 0, size.width, size.height);
    auto* importWizard = dynamic_cast<ImportWizard*>(m_wizard);
    const int divider = importWizard != nullptr ? importWizard->getDividerPosition() : 115;
    graphics.setFillColor(PageBackground());
    graphics.setPenColor(PageBackground());
    graphics.drawRect(GraphicsMgmt::Rect(divider, all.top, all.right, all.bottom));
    const GraphicsMgmt::Rect strip(all.left, all.top, divider, all.bottom);
    graphics.setFillColor(PageBackground());
    graphics.setPenColor(PageBackground());
    graphics.drawRect(strip);
    auto* image = dynamic_cast<GlyphMgmt::ImageGlyph*>(m_imageGlyph.get());
    if (image == nullptr || !image->hasBitmap())
        return;
    GraphicsMgmt::DIBitmap bitmap = image->getBitmap();
    const int x = strip.left + std::max(0, strip.getWidth() / 2 - bitmap.getWidth() / 2);
    const int y = strip.top;
    bitmap.draw(graphics, GraphicsMgmt::Rect(x, y, x + bitmap.getWidth(), y + bitmap.getHeight()),
                GraphicsMgmt::Point(0, 0));
}

void ImportPage::getImageSize(GraphicsMgmt::Size& size) {
    auto* image = dynamic_cast<GlyphMgmt::ImageGlyph*>(m_imageGlyph.get());
    if (image != nullptr && image->hasBitmap())
        size.width = image->getBitmap().getWidth();
}

std::string ImportPage::getImportSourceName(DataMgmt::TaxFormHandle form) {
    if (form.isEmpty() || !form.getClientProperties()->propertyExists(formprop_import_source))
        return std::string();
    switch (form.getClientProperties()->getMVInt8Property(formprop_import_source)) {
    case 1:
        return "2000";
    case 2:
        return "Auto-Entry";
    case 3:
        return "Import";
    default:
        return std::string();
    }
}

void ImportPage::placeControl(MvcMgmt::MvcComponent* component, GlyphMgmt::Glyph* glyph) {
    if (glyph == nullptr)
        return;
    if (component == nullptr) {
        glyph->setPaintSuppressed(false);
        return;
    }
    component->setBounds(glyph->getBounds());
    component->setVisible(true);
    glyph->setPaintSuppressed(true);
}

void ImportPage::layoutContent(const GraphicsMgmt::Rect& bounds) {
    auto* content = dynamic_cast<GlyphMgmt::TopLevelGlyph*>(m_contentGlyph.get());
    if (content == nullptr)
        return;
    GraphicsMgmt::Graphics graphics = getGraphics();
    content->measure(graphics, bounds.getWidth() - 100);
    content->moveBy(100, 0);
}

Quicken200xImportPage::Quicken200xImportPage(ControlMgmt::Wizard* wizard, std::string title)
    : ImportPage(wizard, std::move(title)) {
    setImageGlyph(new GlyphMgmt::ImageGlyph("IPELLWORTH"));
}

} // namespace WizardMgmt
