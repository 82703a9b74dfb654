#pragma once

#include <functional>
#include <string>

#include "glyphs/tree/Glyph.h"
#include "toolkit/controls/WizardPage.h"

namespace ControlMgmt {
class Control;
class EditBox;
class MaskedEditBox;
class MultiLineEditBox;
class NoBorderEditBox;
class ToggleListBox;
} // namespace ControlMgmt
namespace GlyphMgmt {
class EditBoxGlyph;
class ListBoxGlyph;
class TopLevelGlyph;
} // namespace GlyphMgmt

namespace WizardMgmt {

class MavletReviewWizard;
class WizardGlyphCompiler;

// A page of the review wizard: the wizard's background with the banner in
// the strip left of the divider, and the page's text, compiled once into a
// glyph tree, in the column right of it. Controls lie over the place
// holders the text leaves for them.
class MavletReviewPage : public ControlMgmt::WizardPage {
public:
    MavletReviewPage(MavletReviewWizard* wizard, std::string title);
    ~MavletReviewPage() override;

    MavletReviewWizard* getReviewWizard() const { return m_reviewWizard; }
    GlyphMgmt::TopLevelGlyph* getTopLevelGlyph() const { return m_topLevel; }

    // Background and banner, then the page's text.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    // Lays the text out over the page's width less the banner strip.
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    // Lays the page out again: the wizard values its text shows may have
    // changed since it was last shown.
    void onPageActivate(short buttonId) override;

    // Lays the control over its place holder, which then stops painting
    // itself; without a control the place holder paints again.
    void placeControl(ControlMgmt::Control* control, GlyphMgmt::Glyph* placeHolder);

    // The font ids of the pages' texts: headings, body text, emphasis.
    static constexpr int Heading = 12;
    static constexpr int Body = 19;
    static constexpr int Emphasis = 20;

protected:
    // Takes the compiled text; the page keeps it for its life.
    void setPageGlyph(GlyphMgmt::TopLevelGlyph* glyph);
    // The text laid out as the text pages lay it out, or with the form
    // pages' measuring visitor.
    void layoutText(int width);
    void layoutForm(int width);
    // Ids of the page's controls count from the wizard's user-button base;
    // its Next button is base + 3.
    short controlId(int offset) const;
    short nextId() const { return controlId(3); }
    // An information box with OK, for the page's checks.
    void showProblem(const std::string& text, const std::string& helpKey);

    // The checks of a form page, made in the page's order: the message of
    // the last one that fails is the one the user is shown.
    class FieldChecks {
    public:
        // Records the outcome; answers whether the check passed.
        bool check(bool passed, const std::string& failure) {
            if (!passed)
                m_message = failure;
            return passed;
        }
        const std::string& message() const { return m_message; }

    private:
        std::string m_message;
    };
    // A person's name and address as typed.
    struct PersonTexts {
        const std::string& firstName;
        const std::string& lastName;
        const std::string& address;
        const std::string& city;
        const std::string& state;
        const std::string& zip;
    };
    // Checks the name and address from the zip code up to the first name;
    // each outcome also goes to `outcome` by field (0 first name, 1 last
    // name, 2 address, 3 city, 4 state, 5 zip) when one is given.
    static void checkPerson(FieldChecks& checks, const PersonTexts& person, const char* zipFailure,
                            const std::function<void(int field, bool passed)>& outcome = {});
    // Ends the page's checks: true when all passed; otherwise false, and
    // leaving by Next shows why with the page's help key.
    bool finishChecks(const FieldChecks& checks, short buttonId, const std::string& helpKey);

private:
    MavletReviewWizard* m_reviewWizard;
    GlyphMgmt::GlyphPtr m_pageGlyph;
    GlyphMgmt::GlyphPtr m_bannerGlyph;
    GlyphMgmt::TopLevelGlyph* m_topLevel = nullptr;
};

class MavletReviewWelcomePage : public MavletReviewPage {
public:
    MavletReviewWelcomePage(MavletReviewWizard* wizard, std::string title);
};

// A page that takes one question in a multi-line box and keeps it in its
// wizard value whichever way the page is left.
class MavletReviewQuestionPage : public MavletReviewPage {
public:
    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    bool validatePage(short buttonId) override;
    void onPageActivate(short buttonId) override;
    ControlMgmt::MultiLineEditBox* getQuestionBox() const { return m_box; }

protected:
    MavletReviewQuestionPage(MavletReviewWizard* wizard, std::string title, int valueId);
    // The box's place holder, after the page's own paragraphs.
    void addQuestionBox(WizardGlyphCompiler& compiler);

private:
    int m_valueId;
    ControlMgmt::MultiLineEditBox* m_box = nullptr;
    GlyphMgmt::EditBoxGlyph* m_placeHolder = nullptr;
};

class MavletReviewQuestOnePage : public MavletReviewQuestionPage {
public:
    MavletReviewQuestOnePage(MavletReviewWizard* wizard, std::string title);
};

class MavletReviewQuestTwoPage : public MavletReviewQuestionPage {
public:
    MavletReviewQuestTwoPage(MavletReviewWizard* wizard, std::string title);
};

class MavletReviewQuestThreePage : public MavletReviewQuestionPage {
public:
    MavletReviewQuestThreePage(MavletReviewWizard* wizard, std::string title);
};

// The e-mail address for the report notice and two optional phone numbers.
class MavletReviewContactInfoPage : public MavletReviewPage {
public:
    MavletReviewContactInfoPage(MavletReviewWizard* wizard, std::string title);
    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    bool validatePage(short buttonId) override;
    void onPageActivate(short buttonId) override;

private:
    ControlMgmt::EditBox* m_email = nullptr;
    ControlMgmt::MaskedEditBox* m_daytimePhone = nullptr;
    ControlMgmt::MaskedEditBox* m_eveningPhone = nullptr;
    GlyphMgmt::EditBoxGlyph* m_emailPlace = nullptr;
    GlyphMgmt::EditBoxGlyph* m_daytimePlace = nullptr;
    GlyphMgmt::EditBoxGlyph* m_eveningPlace = nullptr;
};

// The taxpayer's social security number, name and address, asked when the
// return lacks one of them.
class MavletReviewMissingInfoPage : public MavletReviewPage {
public:
    MavletReviewMissingInfoPage(MavletReviewWizard* wizard, std::string title);
    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    bool validatePage(short buttonId) override;
    void onPageActivate(short buttonId) override;

private:
    enum Box { SSN, FirstName, LastName, Address, City, State, Zip, BoxCount };
    ControlMgmt::EditBox* m_boxes[BoxCount] = {};
    GlyphMgmt::EditBoxGlyph* m_places[BoxCount] = {};
};

// The card that pays the review fee and its holder's billing address.
class MavletReviewPaymentPage : public MavletReviewPage, public MvcMgmt::MvcItemListener {
public:
    MavletReviewPaymentPage(MavletReviewWizard* wizard, std::string title);
    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    bool validatePage(short buttonId) override;
    void onPageActivate(short buttonId) override;
    // The user switched a card type on.
    void itemToggled(MvcMgmt::MvcItemEvent& event) override;

    ControlMgmt::ToggleListBox* getCardTypeList() const { return m_cardTypes; }

private:
    enum Box { Number, SecurityCode, Hint, Expiry, FirstName, LastName, Address, City, State, Zip, BoxCount };
    int currentCardIndex();

    ControlMgmt::ToggleListBox* m_cardTypes = nullptr;
    GlyphMgmt::ListBoxGlyph* m_cardTypesPlace = nullptr;
    ControlMgmt::EditBox* m_boxes[BoxCount] = {};
    GlyphMgmt::EditBoxGlyph* m_places[BoxCount] = {};
};

// Sends the return when Send is pressed; Send stands in Next's place.
class MavletReviewSendReturnPage : public MavletReviewPage {
public:
    MavletReviewSendReturnPage(MavletReviewWizard* wizard, std::string title);
    bool validatePage(short buttonId) override;
    void onPageActivate(short buttonId) override;
};

// The end of a sent review: only Finish, Back disabled.
class MavletReviewCompletePage : public MavletReviewPage {
public:
    MavletReviewCompletePage(MavletReviewWizard* wizard, std::string title);
    void onPageActivate(short buttonId) override;
};

// The service takes no returns yet: Back and Finish.
class MavletReviewTooEarlyPage : public MavletReviewPage {
public:
    MavletReviewTooEarlyPage(MavletReviewWizard* wizard, std::string title);
    void onPageActivate(short buttonId) override;
};

// The service takes no more returns: Back and Cancel.
class MavletReviewTooLatePage : public MavletReviewPage {
public:
    MavletReviewTooLatePage(MavletReviewWizard* wizard, std::string title);
    void onPageActivate(short buttonId) override;
};

} // namespace WizardMgmt
