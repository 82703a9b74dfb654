/*
 * Checks that calls made on the bridges and handles of the user interface arrive at one shared
 * generic implementation with their arguments intact, and that its answers come back. A recording
 * implementation writes each call into a log and gives a fixed answer. A template runs the same
 * sequence of calls on whatever target it is given and returns log and answers as one string, so a
 * path is right when its string equals that of the recorder called directly. Further tests cover
 * the form, copy and field kept by the data bridge, two calls with a different signature in the
 * data tier's interface, and the flags of the generic base class.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "datatier/io/FileName.h"
#include "uibridge/DataUIRetailBridgeImp.h"
#include "uibridge/GenericUserInterfaceImp.h"
#include "uibridge/RetailUserInterface.h"
#include "uibridge/UIRetailBridgeImp.h"
#include "uibridge/UserInterfaceHandle.h"

namespace {

using namespace UIBridgeMgmt;

// Writes down every generic call with its arguments and answers something
// recognisable.
class RecordingGeneric : public GenericUserInterfaceImp {
public:
    void displayMessageParts(const char* a, const char* b, const char* c, const char* d, const char* e,
                             const char* f, unsigned char type, unsigned char button, unsigned char& answer,
                             int value, const std::string& help) override {
        // The unsigned char values are cast to int here and in the other overrides, because a
        // stream would write them as raw characters. Called with "a" to "f", 9, 2, 35 and
        // "NoHelp", this adds "parts abcdef 9 2 35 NoHelp;".
        m_log << "parts " << a << b << c << d << e << f << ' ' << int(type) << ' ' << int(button) << ' '
              << value << ' ' << help << ';';
        // This differs from the 3 that displayMessage() answers. As callEveryGenericOperation()
        // uses one variable for both calls, a path that fails to pass the second answer back would
        // leave the 7 standing and show up in the comparison.
        answer = 7;
    }
    void displayMessage(const std::string& text, unsigned char type, unsigned char button,
                        unsigned char& answer, int value, const std::string& help) override {
        m_log << "message " << text << ' ' << int(type) << ' ' << int(button) << ' ' << value << ' ' << help
              << ';';
        answer = 3;
    }
    bool showMessageBox(const std::string& text, const std::string& caption, unsigned char kind,
                        int value) override {
        m_log << "box " << text << ' ' << caption << ' ' << int(kind) << ' ' << value << ';';
        return true;
    }
    std::int16_t getInput(std::string& text, const char* prompt, const char* caption, unsigned char kind,
                          std::int16_t minimum, std::int16_t maximum) override {
        m_log << "input " << text << ' ' << prompt << ' ' << caption << ' ' << int(kind) << ' ' << minimum
              << ' ' << maximum << ';';
        // The text is both input and output: the incoming value is logged first, then replaced, so
        // the log shows what arrived and the caller's string shows what came back.
        text = "typed";
        return 1;
    }
    void showThreeButtonDialog(int id, int icon, const char* caption, const char* message, const char* check,
                               int button, const char* first, const char* second, const char* cancel,
                               int* result, const std::string& help) override {
        m_log << "three " << id << ' ' << icon << ' ' << caption << ' ' << message << ' ' << check << ' '
              << button << ' ' << first << ' ' << second << ' ' << cancel << ' ' << help << ';';
        *result = 1;
    }
    int showOptionDialog(int icon, const char* caption, const char* message, const char* a, unsigned char aOn,
                         const char* b, unsigned char bOn, int bSelected, const std::string& help) override {
        m_log << "option " << icon << ' ' << caption << ' ' << message << ' ' << a << int(aOn) << ' ' << b
              << int(bOn) << ' ' << bSelected << ' ' << help << ';';
        return 1;
    }
    int selectFromList(std::vector<std::string>& items, const char* caption, const char* ok, int sorted,
                       const std::string& help) override {
        m_log << "select " << items.size() << ' ' << caption << ' ' << ok << ' ' << sorted << ' ' << help
              << ';';
        return 2;
    }
    bool selectManyFromList(std::vector<std::string>& items, const char* caption, const char* ok, int sorted,
                            std::deque<bool>& chosen, const std::string& help) override {
        m_log << "select many " << items.size() << ' ' << caption << ' ' << ok << ' ' << sorted << ' ' << help
              << ';';
        // The size follows the list that arrived, so a list of three items gives three flags and
        // the caller can see from the count that the same list came through.
        chosen.assign(items.size(), true);
        return true;
    }
    bool getFileName(const char* title, const char* description, const char* pattern,
                     IOMgmt::FileNamePtr& file, const char* initial, unsigned char open) override {
        // Of a file pointer only isNull() is logged here and in the other overrides, so the log
        // tells null from not null but not which file was passed.
        m_log << "file " << title << ' ' << description << ' ' << pattern << ' ' << file.isNull() << ' '
              << initial << ' ' << int(open) << ';';
        return true;
    }
    bool showModelessDisplay(const char* text, const char* caption, std::int16_t style, int ms) override {
        m_log << "display " << text << ' ' << caption << ' ' << style << ' ' << ms << ';';
        return true;
    }
    bool closeModelessDisplay() override {
        m_log << "close display;";
        return false;
    }
    int getDefaultLimit() override {
        m_log << "limit;";
        return 50;
    }
    std::string createGUIDString(bool braces) override {
        m_log << "guid " << braces << ';';
        return "G";
    }
    bool requestAutoEntryFile(std::int16_t kind, const IOMgmt::FileNamePtr& request,
                              const IOMgmt::FileNamePtr& answer) override {
        m_log << "auto entry " << kind << ' ' << request.isNull() << answer.isNull() << ';';
        return true;
    }
    bool postAutoEntryRequest(const std::string& request, const IOMgmt::FileNamePtr& answer) override {
        m_log << "auto entry post " << request << ' ' << answer.isNull() << ';';
        return false;
    }
    bool checkInternetConnection(std::string url, const IOMgmt::FileNamePtr& answer) override {
        m_log << "check " << url << ' ' << answer.isNull() << ';';
        return false;
    }
    void openInBrowser(std::string url) override { m_log << "browse " << url << ';'; }
    bool launchCompanionProgram(int value, const std::string& arguments, unsigned char freeSwitch) override {
        m_log << "launch " << value << ' ' << arguments << ' ' << int(freeSwitch) << ';';
        return true;
    }
    bool isProductSiteReachable() override {
        m_log << "reachable;";
        return false;
    }
    bool checkFileDrive(int value, IOMgmt::FileNamePtr& file, int other) override {
        m_log << "drive " << value << ' ' << file.isNull() << ' ' << other << ';';
        return false;
    }
    void computeTextDigest(const std::string& text, char output[32]) override {
        m_log << "text digest " << text << ';';
        // Only the first byte is written, which is enough to tell the two digests apart: 'T' for a
        // text, 'F' for a file. The rest of the buffer stays as the caller set it.
        output[0] = 'T';
    }
    void computeFileDigest(const IOMgmt::FileNamePtr& file, char output[32]) override {
        m_log << "file digest " << file.isNull() << ';';
        output[0] = 'F';
    }
    int getAutoSaveInterval() override {
        m_log << "interval;";
        return 12;
    }
    void setAutoSaveInterval(int minutes) override { m_log << "set interval " << minutes << ';'; }
    bool isAutoSaveOff() override {
        m_log << "off;";
        return true;
    }

    // Taking the log also clears it. Each run of callEveryGenericOperation() therefore returns
    // only its own calls, and several targets can share one recorder within a test.
    std::string takeLog() {
        std::string log = m_log.str();
        m_log.str("");
        return log;
    }

private:
    std::ostringstream m_log;
};

// Every generic operation once, with the answers appended to the log.
template <class Target> std::string callEveryGenericOperation(Target& target, RecordingGeneric& generic) {
    // The answers are collected apart from the recorder's log, since they must be read on the
    // caller's side of the bridge. Target is a template parameter because the classes passed in
    // need only offer the same calls, not share a base class.
    std::ostringstream answers;
    unsigned char answer = 0;
    target.displayMessageParts("a", "b", "c", "d", "e", "f", 9, 2, answer, 35, "NoHelp");
    answers << int(answer) << ' ';
    target.displayMessage("text", 1, 3, answer, 4, "key");
    answers << int(answer) << ' ';
    answers << target.showMessageBox("shown", "caption", 9, 8) << ' ';
    std::string text = "initial";
    // The number and the changed text are written together, so the recorder's 1 and "typed" appear
    // as "1typed".
    answers << target.getInput(text, "prompt", "caption", 1, 2, 30) << text << ' ';
    int result = 0;
    target.showThreeButtonDialog(1, 0, "caption", "message", "check", 2, "first", "second", "cancel", &result,
                                 "key");
    answers << result << ' ';
    answers << target.showOptionDialog(1, "caption", "message", "A", 1, "B", 0, 1, "key") << ' ';
    std::vector<std::string> items{"x", "y", "z"};
    answers << target.selectFromList(items, "caption", "ok", 1, "key") << ' ';
    std::deque<bool> chosen;
    // The size has to be read after the call has filled the deque. The left operand of << is
    // evaluated first since C++17, which gives "13": true, then three flags.
    answers << target.selectManyFromList(items, "caption", "ok", 0, chosen, "key") << chosen.size() << ' ';
    IOMgmt::FileNamePtr file;
    answers << target.getFileName("title", "description", "txt", file, "initial", 1) << ' ';
    // The two results differ on purpose of telling them apart: true and false print as "10", and
    // the log shows the display opened before it was closed.
    answers << target.showModelessDisplay("text", "caption", 2, 100) << target.closeModelessDisplay() << ' ';
    answers << target.getDefaultLimit() << ' ';
    answers << target.createGUIDString(true) << ' ';
    answers << target.requestAutoEntryFile(5, file, file) << ' ';
    answers << target.postAutoEntryRequest("<ICE_REQUEST/>", file) << ' ';
    answers << target.checkInternetConnection("http://127.0.0.1/", file) << ' ';
    target.openInBrowser("http://example.invalid/");
    answers << target.checkFileDrive(1, file, 2) << ' ';
    answers << target.launchCompanionProgram(3, "args", 1) << target.isProductSiteReachable() << ' ';
    // The buffer starts zeroed and serves both digest calls. The second call must overwrite the
    // 'T' of the first with 'F', otherwise the answers would show 'T' twice.
    char digest[32] = {};
    target.computeTextDigest("abc", digest);
    answers << digest[0] << ' ';
    target.computeFileDigest(IOMgmt::FileNamePtr(), digest);
    answers << digest[0] << ' ';
    answers << target.getAutoSaveInterval() << ' ';
    target.setAutoSaveInterval(15);
    answers << target.isAutoSaveOff();
    // With the recorder's fixed answers the second half reads "7 3 1 1typed 1 1 2 13 1 10 50 G 1 0
    // 0 0 10 T F 12 1". A new operation needs an override that logs, a call above and, if it
    // returns something, an entry in the answers.
    return generic.takeLog() + " => " + answers.str();
}

TEST(BridgeForwarding, EveryPathReachesTheOneGenericImplementationUnchanged) {
    RecordingGeneric generic;
    // The recorder is its own target here, which gives the reference string without any bridge
    // between. The later runs are compared with it rather than with a literal.
    const std::string direct = callEveryGenericOperation(generic, generic);

    // The bridges and handles are given addresses of locals. Locals are destroyed in reverse
    // order, so each implementation must be declared before the object that points to it.
    DataUIRetailBridgeImp dataBridge(&generic);
    UserInterfaceHandle userInterface;
    userInterface.setImplementation(&dataBridge);
    UIRetailBridgeImp retailBridge(&generic);
    RetailUserInterface retailUserInterface;
    retailUserInterface.setImplementation(&retailBridge);

    // The casts make the calls go through the base interface, as a caller that knows only that
    // interface would make them. The handles are then tested on top of the same bridges.
    EXPECT_EQ(callEveryGenericOperation(static_cast<UserInterfaceImp&>(dataBridge), generic), direct);
    EXPECT_EQ(callEveryGenericOperation(userInterface, generic), direct);
    EXPECT_EQ(callEveryGenericOperation(static_cast<RetailUserInterfaceImp&>(retailBridge), generic), direct);
    EXPECT_EQ(callEveryGenericOperation(retailUserInterface, generic), direct);
}

TEST(BridgeForwarding, TheDataTierSeesTheCurrentFormFieldAndCopyTheImplementationKeeps) {
    RecordingGeneric generic;
    DataUIRetailBridgeImp dataBridge(&generic);
    UserInterfaceHandle handle;
    handle.setImplementation(&dataBridge);
    UserInterface& dataTierView = handle;

    // The second constructor argument is what getFlag() reports, so it is checked on its own below
    // in addition to the equality.
    const Primitives::MVImmutableFormIdentifier form(1040, 1);
    dataTierView.setCurrentForm(form);
    dataTierView.setCurrentFormCopy(3);
    dataTierView.setCurrentField(Primitives::MVImmutableIdentifier(77));
    // Form and copy are set through the handle but read from the bridge itself, which shows that
    // the values are kept in the implementation and not in the handle.
    EXPECT_TRUE(dataBridge.getCurrentForm() == form);
    EXPECT_TRUE(dataBridge.getCurrentForm().getFlag());
    EXPECT_EQ(dataBridge.getCurrentFormCopy(), 3);
    EXPECT_TRUE(dataTierView.getCurrentField() == Primitives::MVImmutableIdentifier(77));
}

TEST(BridgeForwarding, TheDataTiersListAndThreeButtonQuestionsAreTheGenericOnes) {
    RecordingGeneric generic;
    DataUIRetailBridgeImp dataBridge(&generic);
    UserInterfaceHandle handle;
    handle.setImplementation(&dataBridge);
    UserInterface& dataTierView = handle;

    // The 2 is the recorder's fixed answer, not a position worked out from the list. This
    // interface accepts a temporary list, whereas the generic call takes a vector by non-const
    // reference.
    EXPECT_EQ(dataTierView.selectFromList({"one", "two"}, "Move Itemized List", "&Move", 0, "key"), 2);
    // The data tier passes the result variable by reference, while the generic call takes an int
    // pointer. The change from 0 to 1 proves that the result written through the pointer reaches
    // the caller.
    int answer = 0;
    dataTierView.showThreeButtonDialog(0, 1, "Create New Copy", "Sure?", "Don't show", 0, "Yes", "No", "",
                                       answer, "");
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(generic.takeLog(), "select 2 Move Itemized List &Move 0 key;"
                                 "three 0 1 Create New Copy Sure? Don't show 0 Yes No  ;");
}

// The recorder does not override the flag methods, so this exercises GenericUserInterfaceImp
// itself. Valid indexes are 0 to 2.
TEST(BridgeForwarding, DontShowAgainFlagsExistForThreeMessagesOnly) {
    RecordingGeneric generic;
    EXPECT_FALSE(generic.isDontShowAgain(1));
    generic.setDontShowAgain(1);
    EXPECT_TRUE(generic.isDontShowAgain(1));
    // Setting flag 1 must leave its neighbours on both sides unset.
    EXPECT_FALSE(generic.isDontShowAgain(0));
    EXPECT_FALSE(generic.isDontShowAgain(2));
    // The first index past the end and a negative one must both throw, for reading as well as for
    // setting, instead of being ignored.
    EXPECT_THROW(generic.isDontShowAgain(3), std::out_of_range);
    EXPECT_THROW(generic.setDontShowAgain(-1), std::out_of_range);
}

} // namespace
