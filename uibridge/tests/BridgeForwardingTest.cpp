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
        m_log << "parts " << a << b << c << d << e << f << ' ' << int(type) << ' ' << int(button) << ' '
              << value << ' ' << help << ';';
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
    int getDefaultLimit() override {
        m_log << "limit;";
        return 50;
    }
    bool checkFileDrive(int value, IOMgmt::FileNamePtr& file, int other) override {
        m_log << "drive " << value << ' ' << file.isNull() << ' ' << other << ';';
        return false;
    }
    void computeTextDigest(const std::string& text, char output[32]) override {
        m_log << "text digest " << text << ';';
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
    std::ostringstream answers;
    unsigned char answer = 0;
    target.displayMessageParts("a", "b", "c", "d", "e", "f", 9, 2, answer, 35, "NoHelp");
    answers << int(answer) << ' ';
    target.displayMessage("text", 1, 3, answer, 4, "key");
    answers << int(answer) << ' ';
    answers << target.showMessageBox("shown", "caption", 9, 8) << ' ';
    answers << target.getDefaultLimit() << ' ';
    IOMgmt::FileNamePtr file;
    answers << target.checkFileDrive(1, file, 2) << ' ';
    char digest[32] = {};
    target.computeTextDigest("abc", digest);
    answers << digest[0] << ' ';
    target.computeFileDigest(IOMgmt::FileNamePtr(), digest);
    answers << digest[0] << ' ';
    answers << target.getAutoSaveInterval() << ' ';
    target.setAutoSaveInterval(15);
    answers << target.isAutoSaveOff();
    return generic.takeLog() + " => " + answers.str();
}

TEST(BridgeForwarding, EveryPathReachesTheOneGenericImplementationUnchanged) {
    RecordingGeneric generic;
    const std::string direct = callEveryGenericOperation(generic, generic);

    DataUIRetailBridgeImp dataBridge(&generic);
    UserInterfaceHandle userInterface;
    userInterface.setImplementation(&dataBridge);
    UIRetailBridgeImp retailBridge(&generic);
    RetailUserInterface retailUserInterface;
    retailUserInterface.setImplementation(&retailBridge);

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

    const Primitives::MVImmutableFormIdentifier form(1040, 1);
    dataTierView.setCurrentForm(form);
    dataTierView.setCurrentFormCopy(3);
    dataTierView.setCurrentField(Primitives::MVImmutableIdentifier(77));
    EXPECT_TRUE(dataBridge.getCurrentForm() == form);
    EXPECT_TRUE(dataBridge.getCurrentForm().getFlag());
    EXPECT_EQ(dataBridge.getCurrentFormCopy(), 3);
    EXPECT_TRUE(dataTierView.getCurrentField() == Primitives::MVImmutableIdentifier(77));
}

TEST(BridgeForwarding, DontShowAgainFlagsExistForThreeMessagesOnly) {
    RecordingGeneric generic;
    EXPECT_FALSE(generic.isDontShowAgain(1));
    generic.setDontShowAgain(1);
    EXPECT_TRUE(generic.isDontShowAgain(1));
    EXPECT_FALSE(generic.isDontShowAgain(0));
    EXPECT_FALSE(generic.isDontShowAgain(2));
    EXPECT_THROW(generic.isDontShowAgain(3), std::out_of_range);
    EXPECT_THROW(generic.setDontShowAgain(-1), std::out_of_range);
}

} // namespace
