#include "import/wizards/FinanceManagerImportPreviewPage.h"

#include "commands/MoneyIntegrationMgr.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "import/importers/BaseImporter.h"
#include "import/money/Money2002ImportWizard.h"
#include "import/wizards/ImportWizard.h"
#include "import/wizards/QuickenImportWizard.h"
#include "import/wizards/WizardViewport.h"
#include "mainwindow/MavletPresentationModel.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"

namespace WizardMgmt {

namespace {

// The two wizards whose values name the program, its version and the file.
bool namesItsSource(ControlMgmt::Wizard* wizard) {
    return dynamic_cast<Quicken200xImportWizard*>(wizard) != nullptr ||
           dynamic_cast<Money2002ImportWizard*>(wizard) != nullptr;
}

UIBridgeMgmt::RetailUserInterface* retailUserInterface() {
    UIBridgeMgmt::RetailSessionManager* sessions = UIBridgeMgmt::RetailSessionManager::getInstance();
    return sessions == nullptr ? nullptr : sessions->getRetailUserInterface();
}

// The installed Money's import type; 200 when none is installed.
int moneyImportType() {
    return MoneyIntegration::MoneyIntegrationMgr::getInstance().getImportType();
}

} // namespace

FinanceManagerImportPreviewPage::FinanceManagerImportPreviewPage(ControlMgmt::Wizard* wizard,
                                                                 std::string title)
    : ImportPage(wizard, std::move(title)), m_checkBoxes(new GlyphMgmt::GlyphTabStops()) {
    ImportWizardGlyphCompiler compiler(wizard);
    m_content = compiler.compileInterview();
    setContentGlyph(m_content);
    const int heading = GraphicsMgmt::FontId_H1Font;
    const bool named = namesItsSource(wizard);
    if (named) {
        compiler.addTextParagraph(heading, "");
        compiler.createColoredTextGlyph(heading, GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewTitle),
                                        2);
        compiler.addText(heading, " ");
        compiler.createColoredTextGlyph(heading, GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewTitle),
                                        3);
        setImageGlyph(new GlyphMgmt::ImageGlyph("IPELLWORTH"));
    }
    auto* about = new GlyphMgmt::TextGlyph(heading, " Import is about to begin", 0);
    about->setColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewTitle));
    compiler.addToParagraph(about);
    compiler.addTextParagraph(GraphicsMgmt::FontId_SmallKBFont,
                              "Here is the data that can be imported from ");
    if (named)
        compiler.createTextGlyph(GraphicsMgmt::FontId_SmallBoldKBFont, 4);
    compiler.addText(
        GraphicsMgmt::FontId_SmallKBFont,
        ". We've preselected all the available items for you -- simply clear the checkbox for any "
        "items that you don't want to import. After importing, you can review and edit the imported "
        "data at any time.");
    compiler.addTextParagraph(GraphicsMgmt::FontId_SmallKBFont, "Click ");
    compiler.addText(GraphicsMgmt::FontId_SmallBoldKBFont, "Import");
    compiler.addText(GraphicsMgmt::FontId_SmallKBFont, " when ready, or ");
    compiler.addText(GraphicsMgmt::FontId_SmallBoldKBFont, "Cancel");
    compiler.addText(GraphicsMgmt::FontId_SmallKBFont, " to exit the wizard without importing.");
    compiler.addTextParagraph(GraphicsMgmt::FontId_SmallKBFont, "");
    compiler.addTextParagraph(GraphicsMgmt::FontId_SmallBoldKBFont, "  Field Description" +
                                                                        std::string(42, ' ') + "Value" +
                                                                        std::string(26, ' ') + "Import?");
    m_listBox = compiler.addListBox(12, false, -1);
    if (m_listBox != nullptr)
        m_listBox->setWidth(410);
}

FinanceManagerImportPreviewPage::~FinanceManagerImportPreviewPage() = default;

ImportMgmt::ImportWriter* FinanceManagerImportPreviewPage::writer() const {
    ImportMgmt::BaseImporter* importer = getImporter();
    if (importer == nullptr)
        return nullptr;
    ImportMgmt::ImportMapperPtr mapper = importer->getImportMapper();
    return mapper.isNull() ? nullptr : dynamic_cast<ImportMgmt::ImportWriter*>(mapper->getImportWriter());
}

void FinanceManagerImportPreviewPage::buildContent() {
    ImportPage::buildContent();
    m_summary = new ImportSummaryViewport();
    m_summary->setPresentationModel(getPresentationModel());
    m_summary->createPeer(this, false);
    addComponent(MvcMgmt::MvcComponentPtr(m_summary));
}

void FinanceManagerImportPreviewPage::onPageActivate(short buttonId) {
    ImportPage::onPageActivate(buttonId);
    getWizard()->setButtonMode(1);
    ImportMgmt::BaseImporter* importer = getImporter();
    if (importer != nullptr && !importer->performImport()) {
        if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface()) {
            unsigned char answer = 0;
            const std::string description = importer->getErrorText();
            ui->displayMessageParts("Error importing data.", "\n\n", description.c_str(), "", "", "", 0, 1,
                                    answer, 0, "FinanceMgrImportWizard#ImportFailed");
        }
    }
    ImportMgmt::ImportWriter* itemWriter = writer();
    m_items = itemWriter == nullptr ? std::vector<ImportMgmt::ImportItem>() : itemWriter->getItems();
    auto* wizard = dynamic_cast<ImportWizard*>(getWizard());
    auto* pickPage = dynamic_cast<ImportPage*>(getWizard()->findPage("Pick a File"));
    if (m_items.empty()) {
        if (wizard != nullptr)
            wizard->showErrorPage(6, "No data is imported. ", pickPage);
        return;
    }
    // Money before 2005 (and no Money at all) keeps the categories under
    // Accounts & Bills; later versions under the Banking tab.
    if (!buildTable() && wizard != nullptr)
        wizard->showErrorPage(18,
                              moneyImportType() < 209
                                  ? " and from the Accounts & Bills"
                                  : ", select the Banking tab, and from the Account Tools",
                              pickPage);
    repaint(nullptr);
}

bool FinanceManagerImportPreviewPage::buildTable() {
    m_checkBoxes = GlyphMgmt::GlyphTabStopsPtr(new GlyphMgmt::GlyphTabStops());
    GlyphMgmt::ReportGlyphCompiler compiler{DataMgmt::TaxReturnHandle()};
    auto* report = new WizardReportGlyph();
    compiler.beginReport(report);
    compiler.beginTable(0, 2, -1, 0);
    ImportMgmt::ImportWriter* itemWriter = writer();
    DataMgmt::TaxDataStorePtr store =
        itemWriter == nullptr ? DataMgmt::TaxDataStorePtr() : itemWriter->getTaxDataStore();
    DataMgmt::TaxReturnHandle taxReturn;
    ImportMgmt::BaseImporter* importer = getImporter();
    if (auto* model =
            dynamic_cast<UIMgmt::MavletPresentationModel*>(importer ? importer->getContext() : nullptr))
        taxReturn = model->getUSTaxReturn();
    int rentalCopy = -1;
    int royaltyCopy = 0;
    for (const ImportMgmt::ImportItem& item : m_items) {
        const DataMgmt::EntryItem& entry = item.entry;
        // The rental and the royalty income of a copy of form 15.
        if (entry.getFormId() == FormIds::Form15 && entry.getFieldId() == FieldIdTable15.Field467)
            rentalCopy = entry.getCopyNumber();
        if (entry.getFormId() == FormIds::Form15 && entry.getFieldId() == FieldIdTable15.Field217)
            royaltyCopy = entry.getCopyNumber();
        compiler.beginTableRow();
        compiler.beginTableCell(220, 0);
        std::string description = store.isNull()
                                      ? std::string()
                                      : store->getStringPool().findString(entry.getDescriptionStringId());
        if (description.empty() && !taxReturn.isEmpty() && entry.getFormId().isValid() &&
            entry.getFieldId().isValid()) {
            try {
                description = taxReturn.getTaxFormDescriptor(entry.getFormId())
                                  .getFieldDesc(entry.getFieldId())
                                  .getLineNumber();
            } catch (const std::exception&) {
                description.clear();
            }
        }
        compiler.addText(GraphicsMgmt::FontId_NormalFont, description);
        compiler.beginTableCell(120, 0);
        compiler.addText(GraphicsMgmt::FontId_NormalFont,
                         store.isNull() ? std::string()
                                        : store->getStringPool().findString(entry.getEntryStringId()));
        compiler.beginTableCell(30, 0);
        compiler.addText(GraphicsMgmt::FontId_NormalFont, "  ");
        if (entry.getFormId().isValid() && entry.getFieldId().isValid()) {
            auto* box = new GlyphMgmt::CheckBoxGlyph(GraphicsMgmt::Point(0, 0), 1);
            box->setChecked(true);
            compiler.addToParagraph(box);
            m_checkBoxes->addTabStop(box);
        }
    }
    compiler.endTable();
    if (m_summary != nullptr) {
        m_summary->setGlyph(report);
        m_summary->setTabStops(m_checkBoxes);
    } else {
        delete report;
    }
    onBoundsChanged(getBounds());
    return rentalCopy != royaltyCopy;
}

bool FinanceManagerImportPreviewPage::validatePage(short) {
    ImportMgmt::BaseImporter* importer = getImporter();
    ImportMgmt::ImportMapperPtr mapper =
        importer == nullptr ? ImportMgmt::ImportMapperPtr() : importer->getImportMapper();
    ImportMgmt::ImportWriter* itemWriter = writer();
    if (itemWriter == nullptr)
        return false;
    ImportMgmt::ImportListenerPtr listener =
        mapper.isNull() ? ImportMgmt::ImportListenerPtr() : mapper->getImportListener();
    DataMgmt::TaxDataStorePtr store = itemWriter->getTaxDataStore();
    bool result = true;
    if (m_checkBoxes->getCount() > 0) {
        itemWriter->setPosting(true);
        bool posted = false;
        // The rows with a check box, in order: row n of the boxes is the nth
        // item whose form and field are valid.
        std::size_t row = 0;
        GlyphMgmt::Glyph* glyph = m_checkBoxes->getFirst();
        for (int n = 0; n < m_checkBoxes->getCount() && glyph != nullptr; ++n) {
            while (row < m_items.size() &&
                   !(m_items[row].entry.getFormId().isValid() && m_items[row].entry.getFieldId().isValid()))
                ++row;
            if (row >= m_items.size())
                break;
            const ImportMgmt::ImportItem& item = m_items[row++];
            auto* box = dynamic_cast<GlyphMgmt::CheckBoxGlyph*>(glyph);
            glyph = m_checkBoxes->getNext();
            if (box == nullptr || !box->isChecked())
                continue;
            std::int16_t copy = static_cast<std::int16_t>(item.entry.getCopyNumber());
            itemWriter->postItem(store, item.valueText.c_str(), item.entry.getFormId(), copy,
                                 item.entry.getFieldId(), item.description.c_str(), item.flagA, item.keepSign,
                                 item.refNumber, item.flagB);
            if (!listener.isNull())
                listener->itemImported(item.valueText, item.entry.getFormId().getImmutableID(), copy,
                                       item.entry.getFieldId().getImmutableID(), item.description, item.flagA,
                                       item.keepSign, item.refNumber, 0);
            posted = true;
        }
        itemWriter->setPosting(false);
        if (!posted) {
            if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface()) {
                unsigned char answer = 0;
                ui->displayMessage("Warning:\n\nNo item is checked. If you don't want to import any data,\n"
                                   " Please click CANCEL button.",
                                   0, 0, answer, 0, "kDlg_NoHelp");
            }
            result = false;
        } else {
            m_checkBoxes = GlyphMgmt::GlyphTabStopsPtr(new GlyphMgmt::GlyphTabStops());
            postNotes(*itemWriter, store);
        }
    } else {
        postNotes(*itemWriter, store);
    }
    if (!listener.isNull())
        listener->importClosed();
    itemWriter->clearItems();
    return result;
}

void FinanceManagerImportPreviewPage::postNotes(ImportMgmt::ImportWriter& writer,
                                                DataMgmt::TaxDataStorePtr store) const {
    for (const ImportMgmt::ImportItem& item : m_items)
        if (!(item.entry.getFormId().isValid() && item.entry.getFieldId().isValid()))
            writer.postNote(store, item);
}

void FinanceManagerImportPreviewPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ImportPage::onBoundsChanged(bounds);
    layoutContent(bounds);
    if (m_listBox == nullptr)
        return;
    m_listBox->setPaintSuppressed(false);
    GraphicsMgmt::Rect area = m_listBox->getBounds();
    area = GraphicsMgmt::Rect(area.left + 1, area.top + 1, area.right - 1, area.bottom - 1);
    if (m_summary != nullptr)
        m_summary->setBounds(area);
}

void FinanceManagerImportPreviewPage::paint(GraphicsMgmt::Graphics& graphics) {
    ImportPage::paint(graphics);
    if (!getContentGlyph().isNull())
        getContentGlyph()->paint(graphics);
}

} // namespace WizardMgmt
