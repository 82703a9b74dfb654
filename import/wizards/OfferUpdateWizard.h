#pragma once

#include "glyphs/tree/GlyphHotSpots.h"
#include "import/wizards/ImportPage.h"
#include "import/wizards/ImportWizard.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {
class DIBButton;
}
namespace GlyphMgmt {
class TopLevelGlyph;
}
namespace UIMgmt {
class MavletPresentationModel;
}

namespace WizardMgmt {

class OfferUpdateStartPage;

// The one-page offer of a program update. The user answers Update or Skip
// Update; both close the dialog with the OK id, and the wizard only keeps
// whether Update was pressed. Its caller starts the update.
class OfferUpdateWizard : public ImportWizard {
public:
    // The id of the Update button above the user button base.
    static constexpr int UpdateButtonOffset = 6;

    OfferUpdateWizard(int id, ControlMgmt::Viewport* parent);
    ~OfferUpdateWizard() override;

    bool onCommand(unsigned id, int code, void* extra) override;
    void createCancelButton(int id) override;
    // Whatever is asked: Update where Cancel stands and Skip Update where
    // Next stands, Update the default.
    void setButtonMode(int mode) override;
    void createNextButton(short id) override;
    void getButtonMetrics(GraphicsMgmt::Size& button, GraphicsMgmt::Size& gap) override;
    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override;
    void dialogInitialized(MvcMgmt::MvcDialogEvent& event) override;

    bool isUpdateChosen() const { return m_updateChosen; }
    OfferUpdateStartPage* getStartPage() const { return m_startPage; }
    ControlMgmt::DIBButton* getUpdateButton() const { return m_updateButton; }

    // Runs the offer over the main window's viewport with the main model and
    // starts the model's program update when the user chose it. Answers
    // whether the update was chosen.
    static bool offerUpdate(UIMgmt::MavletPresentationModel& model);

private:
    bool m_updateChosen = false;
    OfferUpdateStartPage* m_startPage = nullptr;
    ControlMgmt::DIBButton* m_updateButton = nullptr;
};

// A page of the update offer: no banner image.
class OfferUpdatePage : public ImportPage {
public:
    OfferUpdatePage(ControlMgmt::Wizard* wizard, std::string title);

    OfferUpdateWizard* getOfferUpdateWizard() const { return m_offerWizard; }

private:
    OfferUpdateWizard* m_offerWizard;
};

// Why the program should be updated, with a link to the product's update
// page on its web site.
class OfferUpdateStartPage : public OfferUpdatePage, public MvcMgmt::MvcMouseListener {
public:
    OfferUpdateStartPage(ControlMgmt::Wizard* wizard, std::string title);
    ~OfferUpdateStartPage() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    void mousePressed(MvcMgmt::MvcMouseEvent& event) override;
    void mouseMoved(MvcMgmt::MvcMouseEvent& event) override;

    GlyphMgmt::TopLevelGlyph* getContent() const { return m_content; }
    const GlyphMgmt::GlyphHotSpotsPtr& getHotSpots() const { return m_hotSpots; }

    // The product's web site (host and domain), shown as the link; a setting
    // of the same name overrides it.
    static std::string productSite();
    // The page the link opens: the update page of the product's web site.
    static std::string updatePageAddress();

private:
    GlyphMgmt::TopLevelGlyph* m_content = nullptr;
    GlyphMgmt::GlyphHotSpotsPtr m_hotSpots;
};

} // namespace WizardMgmt
