#pragma once

#include <string>

#include "glyphs/tree/Glyph.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "import/wizards/ImportPage.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {
class EditBox;
class ListBox;
class MaskedEditBox;
class PasswordEditBox;
} // namespace ControlMgmt
namespace GlyphMgmt {
class EditBoxGlyph;
class ImageGlyph;
class ListBoxGlyph;
class TextGlyph;
} // namespace GlyphMgmt

namespace WizardMgmt {

class ATRImportWizard;
class ImportSummaryViewport;
class ImportWizardGlyphCompiler;

// A page of the Auto Entry wizard: its text beside the wizard's strip.
class ATRImportPage : public ImportPage {
public:
    ATRImportPage(ControlMgmt::Wizard* wizard, std::string title);

    // The banner in the image strip, for a run of a form type.
    void buildContent() override;
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    // Shows the buttons the page asked for (setButtons).
    void onPageActivate(short buttonId) override;

    ATRImportWizard* getATRWizard() const;
    int getFormType() const;

protected:
    // The button row of a page that always shows the same one: a button
    // mode of the wizard, or a layout mode of the Auto Entry wizard, and
    // Back disabled or not. Pages that choose their buttons themselves set
    // none.
    enum class Buttons { Own, ButtonMode, LayoutMode };
    void setButtons(Buttons kind, int mode, bool backEnabled);
    // Lays the page out again with its current bounds.
    void relayout();
    // Sets the wizard's Back button's enabled state.
    void enableBack(bool enabled);

private:
    Buttons m_buttons = Buttons::Own;
    int m_mode = 0;
    bool m_backEnabled = true;
};

class ATRImp1099WelcomePage : public ATRImportPage {
public:
    ATRImp1099WelcomePage(ControlMgmt::Wizard* wizard, std::string title);
    bool validatePage(short buttonId) override;

private:
    bool m_asked = false;
};

class ATRImpW2WelcomePage : public ATRImportPage {
public:
    ATRImpW2WelcomePage(ControlMgmt::Wizard* wizard, std::string title);
    void onPageActivate(short buttonId) override;
};

class ATRImpPartnerListPage : public ATRImportPage {
public:
    ATRImpPartnerListPage(ControlMgmt::Wizard* wizard, std::string title);
    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    bool validatePage(short buttonId) override;
    void onPageActivate(short buttonId) override;

    ControlMgmt::ListBox* getList() const { return m_list; }

private:
    GlyphMgmt::ListBoxGlyph* m_listGlyph = nullptr;
    ControlMgmt::ListBox* m_list = nullptr;
};

class ATRImp1099SignOnPage : public ATRImportPage, public MvcMgmt::MvcMouseListener {
public:
    ATRImp1099SignOnPage(ControlMgmt::Wizard* wizard, std::string title);
    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    bool validatePage(short buttonId) override;
    void onPageActivate(short buttonId) override;
    void mousePressed(MvcMgmt::MvcMouseEvent& event) override;
    void mouseMoved(MvcMgmt::MvcMouseEvent& event) override;

    ControlMgmt::EditBox* getUserIdBox() const { return m_userId; }
    ControlMgmt::PasswordEditBox* getPasswordBox() const { return m_password; }
    ControlMgmt::MaskedEditBox* getSsnBox() const { return m_ssn; }
    GlyphMgmt::ImageGlyph* getLogo() const { return m_logo; }

private:
    GlyphMgmt::ImageGlyph* m_logo = nullptr;
    GlyphMgmt::ListBoxGlyph* m_agreementGlyph = nullptr;
    GlyphMgmt::TextGlyph* m_userIdCaption = nullptr;
    GlyphMgmt::TextGlyph* m_passwordCaption = nullptr;
    GlyphMgmt::TextGlyph* m_ssnCaption = nullptr;
    GlyphMgmt::EditBoxGlyph* m_userIdGlyph = nullptr;
    GlyphMgmt::EditBoxGlyph* m_passwordGlyph = nullptr;
    GlyphMgmt::EditBoxGlyph* m_ssnGlyph = nullptr;
    ControlMgmt::EditBox* m_userId = nullptr;
    ControlMgmt::PasswordEditBox* m_password = nullptr;
    ControlMgmt::MaskedEditBox* m_ssn = nullptr;
    ImportSummaryViewport* m_agreement = nullptr;
    GlyphMgmt::GlyphHotSpotsPtr m_hotSpots;
};

class ATRImpAnyMorePage : public ATRImportPage {
public:
    ATRImpAnyMorePage(ControlMgmt::Wizard* wizard, std::string title);
};

class ATRImpNotAvailablePage : public ATRImportPage {
public:
    ATRImpNotAvailablePage(ControlMgmt::Wizard* wizard, std::string title);
};

// Shows a partner status or a problem of the import with the partner's own
// message beneath; Next goes back to the page that reported it.
class ATRImpErrorPage : public ATRImportPage {
public:
    ATRImpErrorPage(ControlMgmt::Wizard* wizard, std::string title);
    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    void onPageActivate(short buttonId) override;

    void setErrorCode(int code) { m_code = code; }
    int getErrorCode() const { return m_code; }
    void setReturnPage(ControlMgmt::WizardPage* page) { m_returnPage = page; }
    ControlMgmt::WizardPage* getReturnPage() const { return m_returnPage; }
    std::string getStatusTitle(int code);

private:
    GlyphMgmt::ListBoxGlyph* m_listGlyph = nullptr;
    ImportSummaryViewport* m_report = nullptr;
    int m_code = 0;
    ControlMgmt::WizardPage* m_returnPage = nullptr;
};

class ATRImp1099CompletedPage : public ATRImportPage {
public:
    ATRImp1099CompletedPage(ControlMgmt::Wizard* wizard, std::string title);
};

// Shared by the page texts.
void addImportedEntryLegend(ImportWizardGlyphCompiler& compiler, bool w2Kind);
// A paragraph "Click <button><rest>", the button's name in bold.
void addClickTo(ImportWizardGlyphCompiler& compiler, const char* button, const char* rest);

} // namespace WizardMgmt
