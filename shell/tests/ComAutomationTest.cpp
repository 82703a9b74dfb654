// The program as a COM server: /RegServer and /UnregServer write and remove
// its registration and end the program; a program that runs serves its
// class to the personal-finance program, whose calls reach the import
// code's current call-back; the class object goes when the program ends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ProgramRunSupport.h"
#include "ShellTestSupport.h"
#include "import/money/TaxImportListenerCallback.h"
#include "platform/com/Bstr.h"
#include "platform/mfc/AfxOle.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/Com.h"
#include "shell/MavletCOM.h"
#include "shell/MavletRetailWin.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using shelltest::ShellTest;
using testdriver::registryTree;

const std::string ClassKey = "HKEY_CLASSES_ROOT\\CLSID\\{5525704D-CCAC-11D5-8C4F-82EE23000000}";
const std::string AppIdKey = "HKEY_CLASSES_ROOT\\AppID\\{04ED5F82-126E-45C7-A9C1-C490B37CDBFF}";
const std::string ExeKey = "HKEY_CLASSES_ROOT\\AppID\\Mavlet.EXE";
const std::string ProgIdKey = "HKEY_CLASSES_ROOT\\Mavlet.MavletCOM.1";
const std::string IndependentProgIdKey = "HKEY_CLASSES_ROOT\\Mavlet.MavletCOM";
const std::string TypeLibKey = "HKEY_CLASSES_ROOT\\TypeLib\\{7C138C25-23E7-46AB-AA42-2332A0FB5360}";

// What the import code heard, one line a call.
class RecordingCallback : public MavletCOMSupport::TaxImportListenerCallback {
public:
    explicit RecordingCallback(std::vector<std::string>& calls, bool answer = true)
        : m_calls(calls), m_answer(answer) {}

    bool onTaxLineTransaction(long a1, long a2, long a3, long a4,
                              std::string value, long a6, std::string detail, long a8,
                              bool valid, long a12) override {
        std::ostringstream line;
        line << "line " << a1 << ' ' << a2 << ' ' << a3 << ' ' << a4 << " '" << value << "' " << a6 << " '"
             << detail << "' " << a8 << ' ' << valid << ' ' << a12;
        m_calls.push_back(line.str());
        return m_answer;
    }
    bool onIntegerNotice(long a1, long a2, long a3, long a4,
                         long a5) override {
        std::ostringstream line;
        line << "integers " << a1 << ' ' << a2 << ' ' << a3 << ' ' << a4 << ' ' << a5;
        m_calls.push_back(line.str());
        return m_answer;
    }
    bool onAccount(long number, std::string name, bool checked) override {
        m_calls.push_back("account " + std::to_string(number) + " '" + name + "' " + std::to_string(checked));
        return m_answer;
    }
    bool onNotice() override {
        m_calls.push_back("notice");
        return m_answer;
    }
    bool onTextNotice(long a1, std::string text, long a3, long a4,
                      long a5) override {
        m_calls.push_back("text " + std::to_string(a1) + " '" + text + "' " + std::to_string(a3) + ' ' +
                          std::to_string(a4) + ' ' + std::to_string(a5));
        return m_answer;
    }
    bool onPlainNotice() override {
        m_calls.push_back("plain");
        return m_answer;
    }

private:
    std::vector<std::string>& m_calls;
    bool m_answer;
};

class ComAutomationTest : public ShellTest {
protected:
    ~ComAutomationTest() override {
        MavletCOMSupport::setTaxImportListenerCallback(MavletCOMSupport::TaxImportListenerCallbackPtr());
    }

    // A copy started with these arguments that ends in InitInstance: its exit code.
    int runToItsEnd(std::vector<std::string> arguments) {
        m_session.setCommandLine(std::move(arguments));
        MavletRetailWin application;
        EXPECT_FALSE(application.InitInstance());
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_TRUE(testdriver::messageBoxes().empty());
        EXPECT_FALSE(application.isComServer());
        return application.ExitInstance();
    }
};

TEST_F(ComAutomationTest, RegServerWritesBothScriptsAndUnregServerRemovesThemEachEndingTheProgram) {
    EXPECT_EQ(runToItsEnd({"/RegServer"}), 0);
    EXPECT_EQ(com::registeredClassObjectCount(), 0);

    const std::vector<std::string> classKey = registryTree(ClassKey);
    for (const std::string& line : {
             ClassKey + ": @=MavletCOM Class",
             ClassKey + ": AppID={EA3AA7DC-43C7-402E-914C-31D50B416B93}",
             ClassKey + "\\LocalServer32: @=C:\\Program Files\\Mavlet\\Mavlet.exe",
             ClassKey + "\\ProgID: @=Mavlet.MavletCOM.1",
             ClassKey + "\\VersionIndependentProgID: @=Mavlet.MavletCOM",
             ClassKey + "\\Programmable",
             ClassKey + "\\TypeLib: @={7C138C25-23E7-46AB-AA42-2332A0FB5360}",
         })
        EXPECT_THAT(classKey, Contains(line));
    EXPECT_EQ(registryTree(ProgIdKey),
              (std::vector<std::string>{ProgIdKey, ProgIdKey + ": @=MavletCOM Class", ProgIdKey + "\\CLSID",
                                        ProgIdKey + "\\CLSID: @={5525704D-CCAC-11D5-8C4F-82EE23000000}"}));
    EXPECT_THAT(registryTree(IndependentProgIdKey), Contains(IndependentProgIdKey + "\\CurVer: @=Mavlet.MavletCOM.1"));
    EXPECT_EQ(registryTree(AppIdKey), (std::vector<std::string>{AppIdKey, AppIdKey + ": @=Mavlet"}));
    EXPECT_EQ(registryTree(ExeKey),
              (std::vector<std::string>{ExeKey, ExeKey + ": AppID={04ED5F82-126E-45C7-A9C1-C490B37CDBFF}"}));
    EXPECT_THAT(registryTree(TypeLibKey + "\\1.0\\0\\win32"),
                Contains(TypeLibKey + "\\1.0\\0\\win32: @=C:\\Program Files\\Mavlet\\Mavlet.exe"));

    // Small letters and a dash do as well; the roots stay.
    EXPECT_EQ(runToItsEnd({"-unregserver"}), 0);
    for (const std::string& key : {ClassKey, AppIdKey, ExeKey, ProgIdKey, IndependentProgIdKey, TypeLibKey})
        EXPECT_TRUE(registryTree(key).empty()) << key;
    EXPECT_FALSE(registryTree("HKEY_CLASSES_ROOT\\AppID").empty());
    EXPECT_FALSE(registryTree("HKEY_CLASSES_ROOT\\CLSID").empty());
}

// The switch must be the command line's last word: otherwise the program
// starts as usual and serves its class.
TEST_F(ComAutomationTest, ASwitchFollowedByAnotherWordStartsTheProgram) {
    m_session.setCommandLine({"/RegServer", "extra"});
    {
        MavletRetailWin application;
        ASSERT_TRUE(application.InitInstance());
        EXPECT_TRUE(application.isComServer());
        EXPECT_TRUE(registryTree(ClassKey).empty());
        EXPECT_EQ(com::registeredClassObjectCount(), 1);
        AfxGetMainWnd()->PostMessage(WM_CLOSE);
        EXPECT_EQ(application.Run(), 0);
        EXPECT_FALSE(application.isComServer());
    }
    EXPECT_EQ(com::registeredClassObjectCount(), 0);
}

// The finance program creates the object and calls it as the import runs.
TEST_F(ComAutomationTest, TheRunningProgramsObjectHandsEachCallToTheCurrentCallback) {
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    HRESULT created = E_FAIL;
    auto* listener = static_cast<ITaxImportListener*>(
        testdriver::createRegisteredObject(CLSID_MavletCOM, IID_ITaxImportListener, &created));
    ASSERT_NE(listener, nullptr) << std::hex << created;
    EXPECT_FALSE(AfxOleCanExitApp()) << "a live object holds the application";

    BSTR wages = SysAllocString(u"Wages \u00e9");
    BSTR employer = SysAllocString(u"Acme");
    // No import runs: nothing takes the calls.
    EXPECT_EQ(listener->TaxLineTransaction(1, 2, 3, 4, wages, 6, employer, 8, 1, 10, 11, 12), E_NOTIMPL);
    EXPECT_EQ(listener->Account(7, employer, 1), E_NOTIMPL);
    EXPECT_EQ(listener->PlainNotice(0), E_NOTIMPL);

    std::vector<std::string> calls;
    MavletCOMSupport::setTaxImportListenerCallback(
        MavletCOMSupport::TaxImportListenerCallbackPtr(new RecordingCallback(calls)));
    EXPECT_EQ(listener->TaxLineTransaction(1, 2, 3, 4, wages, 6, employer, 8, 1, 10, 11, 12), S_OK);
    EXPECT_EQ(listener->TaxLineTransaction(1, 2, 3, 4, nullptr, 6, employer, 8, -1, 10, 11, 12), S_OK);
    EXPECT_EQ(listener->IntegerNotice(1, 2, 3, 4, 5), S_OK);
    EXPECT_EQ(listener->Account(7, employer, 1), S_OK);
    EXPECT_EQ(listener->Account(8, employer, -1), S_OK);
    EXPECT_EQ(listener->Account(9, employer, 0), S_OK);
    EXPECT_EQ(listener->Notice(), S_OK);
    EXPECT_EQ(listener->TextNotice(1, wages, 3, 4, 5), S_OK);
    EXPECT_EQ(listener->PlainNotice(99), S_OK);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "line 1 2 3 4 'Wages \xe9' 6 'Acme' 8 1 12",
                         "line 1 2 3 4 '' 6 'Acme' 8 0 12",
                         "integers 1 2 3 4 5",
                         "account 7 'Acme' 1",
                         "account 8 'Acme' 0",
                         "account 9 'Acme' 0",
                         "notice",
                         "text 1 'Wages \xe9' 3 4 5",
                         "plain",
                     }));

    // A call-back that refuses a call.
    std::vector<std::string> refused;
    MavletCOMSupport::setTaxImportListenerCallback(
        MavletCOMSupport::TaxImportListenerCallbackPtr(new RecordingCallback(refused, false)));
    EXPECT_EQ(listener->Account(7, employer, 1), E_NOTIMPL);
    EXPECT_EQ(listener->Notice(), E_NOTIMPL);
    EXPECT_EQ(refused.size(), 2u);

    SysFreeString(wages);
    SysFreeString(employer);
    listener->Release();
    EXPECT_TRUE(AfxOleCanExitApp());

    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(testdriver::createRegisteredObject(CLSID_MavletCOM, IID_IUnknown), nullptr)
        << "the class object is revoked when the program ends";
}

// Started by COM the program shows no window and ends once the finance
// program has released its last object.
TEST_F(ComAutomationTest, AProgramComStartedStaysHiddenAndEndsWithItsLastObject) {
    m_session.setCommandLine({"-Embedding"});
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    ASSERT_NE(AfxGetMainWnd(), nullptr);
    EXPECT_FALSE(IsWindowVisible(AfxGetMainWnd()->m_hWnd));
    IUnknown* object = testdriver::createRegisteredObject(CLSID_MavletCOM, IID_ITaxImportListener);
    ASSERT_NE(object, nullptr);
    object->Release();
    EXPECT_EQ(application.Run(), 0) << "the loop ends without anyone closing a window";
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(ComAutomationTest, WhenComCannotStartOrTheClassCannotBeRegisteredTheProgramEndsSilently) {
    for (const bool initialisation : {true, false}) {
        if (initialisation)
            testdriver::failCoInitialize();
        else
            testdriver::failClassObjectRegistration();
        MavletRetailWin application;
        EXPECT_FALSE(application.InitInstance()) << initialisation;
        EXPECT_TRUE(application.hasStartupFailed());
        EXPECT_FALSE(application.isComServer());
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_TRUE(testdriver::messageBoxes().empty());
        application.ExitInstance();
    }
    EXPECT_EQ(com::registeredClassObjectCount(), 0);
}

// The program as a person runs it from a command prompt.
TEST(ComRegistrationProgramTest, TheProgramRegistersAndUnregistersItselfAndEnds) {
    programtest::ProgramInstallation program;
    const std::filesystem::path registry =
        std::filesystem::path(program.environment().at(0).second) / "mavlet" / "registry.reg";
    auto registryText = [&] {
        std::ifstream in(registry);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };

    const testdriver::ProcessResult registered = program.run({"/RegServer"});
    EXPECT_EQ(registered.exitCode, 0) << registered.err;
    EXPECT_THAT(registryText(), HasSubstr("{5525704D-CCAC-11D5-8C4F-82EE23000000}"));
    EXPECT_THAT(registryText(), HasSubstr("Mavlet.MavletCOM.1"));

    const testdriver::ProcessResult unregistered = program.run({"/UnregServer"});
    EXPECT_EQ(unregistered.exitCode, 0) << unregistered.err;
    EXPECT_THAT(registryText(), Not(HasSubstr("{5525704D-CCAC-11D5-8C4F-82EE23000000}")));
    EXPECT_THAT(registryText(), Not(HasSubstr("Mavlet.MavletCOM")));
}

} // namespace
