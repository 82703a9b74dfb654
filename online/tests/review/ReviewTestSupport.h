#pragma once

// The fixture of the review wizard's tests: the toolkit's controls over the
// window system, a copy of the sample installation with its configuration,
// an open return, and a wizard whose messages are recorded and answered
// from a script. Uploads go to loopback servers the tests start; the test
// authority is the trusted one and "localhost" is 127.0.0.1.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "online/review/MavletReviewWizard.h"
#include "online/review/ReviewUserInterface.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace reviewtest {

// Buttons of the wizard's dialog.
constexpr int Close = 1;
constexpr int Cancel = 2;
constexpr int Back = 14;
constexpr int Next = 15;
constexpr int Send = 18;
constexpr int Finish = 19;

// Shows nothing: records each message and answers the next scripted answer
// (1 when none is left). Uploads go over the network as the program's do.
class RecordingUserInterface : public ReviewMgmt::ReviewUserInterface {
public:
    void displayMessage(const std::string& text, unsigned char messageType, unsigned char buttons,
                        unsigned char& answer, int value, const std::string& helpKey) override;
    struct Shown {
        std::string text;
        int type;
        int buttons;
        std::string helpKey;
    };
    std::vector<Shown> shown;
    std::deque<unsigned char> answers;
};

class TestReviewWizard : public WizardMgmt::MavletReviewWizard {
public:
    explicit TestReviewWizard(RecordingUserInterface& ui)
        : MavletReviewWizard(0, nullptr, nullptr), m_ui(ui) {}
    ReviewMgmt::ReviewUserInterface* getRetailUserInterface() override { return &m_ui; }

private:
    RecordingUserInterface& m_ui;
};

class SilentDataUserInterface : public UIBridgeMgmt::UserInterface {
public:
    void displayMessage(const std::string&, unsigned char, unsigned char, unsigned char&, int,
                        const std::string&) override {}
    bool editField(unsigned, DataMgmt::TaxDataStoreHandle&, DataMgmt::FormFieldHandle&, bool*, std::string&,
                   bool*, bool*, std::vector<UIBridgeMgmt::ItemizedListItem>*, std::string*, bool*) override {
        return false;
    }
};

class ReviewTest : public controlstest::ControlsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A return with every personal value the wizard needs.
    void fillTaxpayer();
    void setField(int field, const std::string& text);
    std::string field(int field);
    static DataMgmt::MavletConfiguration& configuration();
    // Points both review addresses at the server's port.
    static void serviceAt(std::uint16_t port);
    // The reply of the service over HTTP.
    static std::string httpReply(const std::string& body, int status = 200);
    // A work file's bytes, "" when it does not exist; whether it exists.
    static std::string workFile(const std::string& base);
    static bool workFileExists(const std::string& base);
    static std::string workFilePath(const std::string& base);
    static void writeWorkFile(const std::string& base, const std::string& bytes);
    // The XML of a review request as the server received it (the form field
    // ClientXMLData, decoded).
    static std::string postedXml(const std::string& request);
    // The text of the first element of that name, "" when none.
    static std::string element(const std::string& xml, const std::string& name, int occurrence = 1);

    // Runs the wizard modally; actions act on its dialog and must end it.
    int runWizard(WizardMgmt::MavletReviewWizard& wizard, const std::function<void(HWND)>& actions);
    static std::string pageOf(WizardMgmt::MavletReviewWizard& wizard) { return wizard.getCurrentPageTitle(); }
    // Clicks Next n times.
    static void next(HWND dialog, int times = 1);
    static bool shown(HWND dialog, int id);
    // Types into the question box of the page shown, as the user does.
    static void typeQuestion(WizardMgmt::MavletReviewWizard& wizard, const std::string& text);
    static std::string questionBoxText(WizardMgmt::MavletReviewWizard& wizard);

    SilentDataUserInterface dataUi;
    RecordingUserInterface ui;
    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
};

} // namespace reviewtest
