// Protecting a return with a password and opening it again, through the
// password dialogs as a person uses them.

#include <gtest/gtest.h>

#include <string>

#include "datatier/model/TaxDataMgrHandle.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/dialogs/DialogTemplates.h"
#include "uibridge/tests/DialogTestSupport.h"
#include "uibridge/tests/ReturnTestSupport.h"

namespace {

using namespace UIBridgeMgmt;
using namespace dialogtest;

const char* const kPath = "C:\\Users\\Pat\\Returns\\Pat's Taxes.m06";

void typeInto(HWND dialog, int id, const std::string& text) {
    testdriver::click(control(dialog, id));
    testdriver::type(text);
}

std::string editText(HWND dialog, int id) {
    return testdriver::editState(control(dialog, id)).text;
}

class PasswordDialogsTest : public ReturnTest {
protected:
    // Protects the return with the password, typed twice.
    void protect(DataMgmt::TaxDataStoreHandle& store, const std::string& password) {
        testdriver::answerDialog([&](HWND dialog) {
            typeInto(dialog, IDC_NEW_PASSWORD, password);
            typeInto(dialog, IDC_CONFIRM_PASSWORD, password);
            clickControl(dialog, IDOK);
        });
        store.passwordProtect();
    }

    // Opens the file, answering the password dialog with the passwords in
    // turn (each but a last right one is answered by a box); true when the
    // return opened.
    bool open(const std::vector<std::string>& passwords, bool lastIsRight,
              const std::string& expectedTitle = "") {
        const DataMgmt::TaxDataStoreHandle before = openReturn();
        testdriver::answerDialog(
            [&](HWND dialog) {
                if (!expectedTitle.empty()) {
                    EXPECT_EQ(testdriver::inspect(dialog).text, expectedTitle);
                }
                for (std::size_t i = 0; i < passwords.size(); ++i) {
                    typeInto(dialog, IDC_PASSWORD, passwords[i]);
                    if (!lastIsRight || i + 1 < passwords.size())
                        testdriver::answerMessageBox(IDOK);
                    clickControl(dialog, IDOK);
                }
            },
            {"#178", ""});
        DataMgmt::TaxDataMgrHandle::getInstance().openTaxDataStore(DataMgmt::TaxDataStoreHandle(), kPath);
        return !(openReturn() == before);
    }
};

TEST_F(PasswordDialogsTest, ANewPasswordMustBeTypedTwiceAlikeBeforeOkTakesIt) {
    DataMgmt::TaxDataStoreHandle store = savedReturn(kPath);
    testdriver::answerDialog(
        [](HWND dialog) {
            EXPECT_EQ(testdriver::inspect(dialog).text, "Password Protection");
            EXPECT_EQ(textOf(dialog, IDC_PASSWORD_TEXT)
                          .rfind("To protect this file with a password, enter the "
                                 "password below, and again in the Confirm Password box.",
                                 0),
                      0u);
            EXPECT_FALSE(isEnabled(dialog, IDC_OLD_PASSWORD));
            EXPECT_FALSE(isEnabled(dialog, IDOK));
            for (int id : {IDC_OLD_PASSWORD, IDC_NEW_PASSWORD, IDC_CONFIRM_PASSWORD}) {
                EXPECT_NE(testdriver::inspect(control(dialog, id)).style & ES_PASSWORD, 0u);
                EXPECT_EQ(testdriver::editState(control(dialog, id)).limit, 15);
            }
            typeInto(dialog, IDC_NEW_PASSWORD, "s3cret");
            EXPECT_FALSE(isEnabled(dialog, IDOK));
            typeInto(dialog, IDC_CONFIRM_PASSWORD, "s3crex");
            EXPECT_TRUE(isEnabled(dialog, IDOK));

            testdriver::answerMessageBox(IDOK, box("Cannot verify new password. Please retype."));
            clickControl(dialog, IDOK);
            EXPECT_TRUE(::IsWindow(dialog));
            EXPECT_EQ(editText(dialog, IDC_CONFIRM_PASSWORD), "");
            EXPECT_EQ(testdriver::focusWindow(), control(dialog, IDC_CONFIRM_PASSWORD));
            testdriver::type("s3cret");
            clickControl(dialog, IDOK);
        },
        {"#179", ""});
    store.passwordProtect();

    EXPECT_TRUE(store.isPasswordProtected());
    EXPECT_TRUE(store.verifyPassword("s3cret"));
    const std::string sealed = testdriver::readFile(kPath);
    EXPECT_EQ(sealed.rfind("MVRETSEC", 0), 0u);
    EXPECT_EQ(sealed.find("s3cret"), std::string::npos);
}

TEST_F(PasswordDialogsTest, AProtectedReturnAsksItsOldPasswordFirstAndEmptyNewFieldsRemoveItOnceConfirmed) {
    DataMgmt::TaxDataStoreHandle store = savedReturn(kPath);
    protect(store, "first");
    testdriver::answerDialog([](HWND dialog) {
        EXPECT_TRUE(isEnabled(dialog, IDC_OLD_PASSWORD));
        EXPECT_FALSE(isEnabled(dialog, IDC_NEW_PASSWORD));
        EXPECT_FALSE(isEnabled(dialog, IDC_CONFIRM_PASSWORD));
        EXPECT_FALSE(isEnabled(dialog, IDOK));

        typeInto(dialog, IDC_OLD_PASSWORD, "wrong");
        EXPECT_TRUE(isEnabled(dialog, IDC_NEW_PASSWORD));
        EXPECT_TRUE(isEnabled(dialog, IDOK));
        // Moving on to the new password checks the old one.
        testdriver::answerMessageBox(IDOK, box("Old password invalid. Please retype."));
        testdriver::pressKey(VK_TAB);
        EXPECT_EQ(editText(dialog, IDC_OLD_PASSWORD), "");
        EXPECT_EQ(testdriver::focusWindow(), control(dialog, IDC_OLD_PASSWORD));
        EXPECT_FALSE(isEnabled(dialog, IDC_NEW_PASSWORD));

        testdriver::type("first");
        // Empty new fields remove the password: the dialog says so and asks
        // first. No keeps the dialog open at the new password; Yes removes it.
        testdriver::answerMessageBox(IDNO, box("removes the password from this file", "Password Protection",
                                               MB_YESNO | MB_ICONQUESTION));
        clickControl(dialog, IDOK);
        EXPECT_TRUE(::IsWindow(dialog));
        EXPECT_EQ(testdriver::focusWindow(), control(dialog, IDC_NEW_PASSWORD));
        testdriver::answerMessageBox(IDYES, box("Do you want to remove the password?"));
        clickControl(dialog, IDOK);
    });
    store.passwordProtect();
    EXPECT_FALSE(store.isPasswordProtected());
    EXPECT_NE(testdriver::readFile(kPath).rfind("MVRETSEC", 0), 0u);
}

// A new password typed on a protected return replaces the old one without
// a question (a message box no answer is scripted for fails the test).
TEST_F(PasswordDialogsTest, ANewPasswordForAProtectedReturnIsTakenWithoutAQuestion) {
    DataMgmt::TaxDataStoreHandle store = savedReturn(kPath);
    protect(store, "first");
    testdriver::answerDialog([](HWND dialog) {
        typeInto(dialog, IDC_OLD_PASSWORD, "first");
        typeInto(dialog, IDC_NEW_PASSWORD, "second");
        typeInto(dialog, IDC_CONFIRM_PASSWORD, "second");
        clickControl(dialog, IDOK);
    });
    store.passwordProtect();
    EXPECT_TRUE(store.verifyPassword("second"));
    EXPECT_FALSE(store.verifyPassword("first"));
}

TEST_F(PasswordDialogsTest, AProtectedReturnOpensWithItsPasswordWithinThreeTries) {
    DataMgmt::TaxDataStoreHandle store = savedReturn(kPath);
    protect(store, "open sesame");

    EXPECT_TRUE(open({"wrong", "also wrong", "open sesame"}, true, "Mavlet - Password for file Pat's Taxes"));
    const auto& boxes = testdriver::messageBoxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[boxes.size() - 2].text, "Invalid password - please retype!");
    EXPECT_EQ(boxes.back().text, "Invalid password - please retype!");
    EXPECT_TRUE(openReturn().isPasswordProtected());
}

TEST_F(PasswordDialogsTest, AThirdWrongPasswordFailsTheVerificationAndOpensNothing) {
    DataMgmt::TaxDataStoreHandle store = savedReturn(kPath);
    protect(store, "open sesame");
    EXPECT_FALSE(open({"one", "two", "three"}, false));
    EXPECT_EQ(testdriver::messageBoxes().back().text, "Password Verification Failed!");
    EXPECT_EQ(testdriver::messageBoxes().back().type & MB_ICONMASK, MB_ICONERROR);
}

TEST_F(PasswordDialogsTest, TheCurrentFilesPasswordIsHandedBackUncheckedAndCancelFails) {
    testdriver::answerDialog([](HWND dialog) {
        EXPECT_EQ(testdriver::inspect(dialog).text, "Mavlet - Password for current file");
        clickControl(dialog, IDOK);
    });
    std::string password = "stale";
    EXPECT_TRUE(m_dataBridge.verifyCurrentFilePassword(password));
    EXPECT_EQ(password, "");

    testdriver::answerDialog([](HWND dialog) {
        typeInto(dialog, IDC_PASSWORD, "typed");
        testdriver::answerMessageBox(IDOK, box("Password Verification Failed!"));
        testdriver::pressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(m_userInterface.verifyCurrentFilePassword(password));
    EXPECT_EQ(password, "");
}

} // namespace
