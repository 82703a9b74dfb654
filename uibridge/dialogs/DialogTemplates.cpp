#include "uibridge/dialogs/DialogTemplates.h"

#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/UserTypes.h"
#include "uibridge/dialogs/TemplateStyles.h"

namespace UIBridgeMgmt {

namespace {

using namespace templates;

constexpr DWORD PasswordEdit = Edit | ES_PASSWORD;

const DLGITEMTEMPLATE withCaptionItems[] = {
    {"Button", IDCANCEL, "Cancel", DefaultButton, 0, 78, 45, 44, 14},
    {"Static", IDC_MESSAGE, "[Msg - up to 4 lines]", CentredText, 0, 7, 8, 188, 34},
};
const DLGITEMTEMPLATE noCaptionItems[] = {
    {"Static", IDC_MESSAGE, "[Msg - up to 3 lines]", CentredText, 0, 3, 9, 196, 23},
    {"Button", IDCANCEL, "Cancel", DefaultButton, 0, 79, 39, 44, 14},
};
const DLGITEMTEMPLATE getFileItems[] = {
    {"Static", IDC_NAME_LABEL, "&Name:", Text, 0, 35, 36, 30, 8},
    {"Edit", IDC_FILE_NAME, "", Edit, 0, 68, 34, 130, 12},
    {"Button", IDC_BROWSE, "&Browse...", Button, 0, 202, 33, 50, 14},
    {"Button", IDOK, "OK", DefaultButton, 0, 146, 72, 50, 14},
    {"Button", IDCANCEL, "Cancel", Button, 0, 202, 72, 50, 14},
    {"Static", IDC_FILE_ICON, "", Icon, 0, 8, 8, 20, 20},
    {"Static", IDC_DIRECTORY_LABEL, "Directory:", Text, 0, 35, 54, 32, 8},
    {"Static", IDC_DIRECTORY, "[Directory]", Text, 0, 68, 54, 184, 8},
    {"Static", IDC_MESSAGE, "[Msg]", Text, 0, 35, 8, 217, 22},
};
const DLGITEMTEMPLATE getInputItems[] = {
    {"Edit", IDC_INPUT, "", Edit, 0, 33, 35, 154, 12},
    {"Button", IDOK, "OK", DefaultButton, 0, 98, 54, 44, 14},
    {"Button", IDCANCEL, "Cancel", Button, 0, 145, 54, 44, 14},
    {"Static", NoId, "", Icon, 0, 8, 4, 20, 20},
    {"Static", IDC_MESSAGE, "", Text, 0, 35, 7, 160, 25},
};
const DLGITEMTEMPLATE threeButtonItems[] = {
    {"Button", IDC_DONT_SHOW, "Don't show this message again", Child | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 10,
     60, 230, 11},
    {"Static", IDC_QUESTION, "\nSpecified text goes here (up to three lines)...", Text, 0, 35, 7, 205, 24},
    {"Static", IDC_QUESTION_ICON, "", Icon, 0, 10, 10, 21, 20},
    {"Button", IDC_FIRST_BUTTON, "Open Form...", DefaultButton, 0, 10, 40, 51, 14},
    {"Button", IDC_SECOND_BUTTON, "Override...", Button, 0, 66, 40, 51, 14},
    {"Button", IDCANCEL, "Cancel", Button, 0, 122, 40, 51, 14},
    {"Button", IDC_HELP_BUTTON, "&Help", Button, 0, 195, 40, 45, 14},
};
const DLGITEMTEMPLATE listSelectionItems[] = {
    {"Static", NoId, "Note: this listbox is created dynamically in ::OnInitDialog", Text, 0, 13, 15, 83, 26},
    {"Button", IDOK, "OK", DefaultButton, 0, 209, 8, 44, 14},
    {"Button", IDCANCEL, "Cancel", Button, 0, 209, 26, 44, 14},
    {"Button", IDC_LIST_HELP, "&Help", Button, 0, 209, 44, 44, 14},
};
const DLGITEMTEMPLATE optionItems[] = {
    {"Button", IDOK, "OK", DefaultButton, 0, 10, 70, 45, 14},
    {"Button", IDCANCEL, "Cancel", Button, 0, 62, 70, 45, 14},
    {"Button", IDC_HELP_BUTTON, "&Help", Button, 0, 150, 70, 45, 14},
    {"Static", IDC_QUESTION_ICON, "", Icon, 0, 10, 10, 20, 20},
    {"Static", IDC_QUESTION, "\nSpecified text goes here (up to three lines)...", Text, 0, 35, 7, 165, 24},
    {"Button", IDC_OPTION_A, "Option A", Child | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 50, 35, 150,
     10},
    {"Button", IDC_OPTION_B, "Option B", Child | BS_AUTORADIOBUTTON, 0, 50, 45, 150, 10},
};
const DLGITEMTEMPLATE verifyPasswordItems[] = {
    {"Static", IDC_PASSWORD_LABEL, "Enter Password:", Text, 0, 10, 12, 60, 8},
    {"Edit", IDC_PASSWORD, "", PasswordEdit, 0, 72, 10, 100, 12},
    {"Button", IDOK, "OK", DefaultButton, 0, 66, 32, 50, 14},
    {"Button", IDCANCEL, "Cancel", Button, 0, 122, 32, 50, 14},
};
const DLGITEMTEMPLATE setPasswordItems[] = {
    {"Static", IDC_PASSWORD_TEXT,
     "To change the password for this file, first enter the old password, then the new password.  Enter the "
     "new password again for confirmation.\n\nRemember to make a note of your password.",
     Text, 0, 10, 7, 220, 48},
    {"Static", IDC_OLD_LABEL, "Old Password:", Text, 0, 10, 62, 70, 8},
    {"Edit", IDC_OLD_PASSWORD, "", PasswordEdit, 0, 85, 60, 90, 12},
    {"Static", IDC_NEW_LABEL, "New Password:", Text, 0, 10, 80, 70, 8},
    {"Edit", IDC_NEW_PASSWORD, "", PasswordEdit, 0, 85, 78, 90, 12},
    {"Static", IDC_CONFIRM_LABEL, "Confirm Password:", Text, 0, 10, 98, 70, 8},
    {"Edit", IDC_CONFIRM_PASSWORD, "", PasswordEdit, 0, 85, 96, 90, 12},
    {"Button", IDOK, "OK", DefaultButton, 0, 65, 118, 50, 14},
    {"Button", IDCANCEL, "Cancel", Button, 0, 120, 118, 50, 14},
    {"Button", IDC_PASSWORD_HELP, "Help", Button, 0, 175, 118, 50, 14},
};

const DLGITEMTEMPLATE aboutItems[] = {
    {"Static", IDC_ABOUT_ICON, "", Icon, 0, 9, 10, 20, 20},
    {"Static", IDC_ABOUT_TITLE, "[Title]", CentredText, 0, 36, 14, 209, 16},
    {"Static", IDC_ABOUT_TEXT, "[Text]", CentredText, 0, 5, 35, 242, 72},
    {"ListBox", IDC_ABOUT_LIST, "", Child | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, 0, 17, 55, 219,
     45},
    {"Static", IDC_ABOUT_SECOND_TEXT, "[Second text]", CentredText, 0, 5, 100, 242, 58},
    {"Static", IDC_ABOUT_NOTICE,
     "This program is protected by copyright law. Copying or distributing it, or any part of it, without "
     "permission is not allowed.",
     Text, 0, 18, 164, 216, 32},
    {"Button", IDOK, "OK", DefaultButton, 0, 194, 198, 46, 13},
    {"Button", IDC_SYSTEM_INFO, "System Info", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 141, 198, 46, 13},
    {"Static", IDC_MEMORY_LABEL, "Physical Memory Available to Windows:", Text, 0, 18, 230, 130, 8},
    {"Static", IDC_MEMORY, "(Avail mem)", Text, 0, 155, 230, 80, 8},
    {"Static", IDC_COPROCESSOR_LABEL, "Math Co-processor:", Text, 0, 18, 240, 130, 8},
    {"Static", IDC_COPROCESSOR, "(Math coprocessor)", Text, 0, 155, 240, 80, 8},
    {"Static", IDC_DISK_LABEL, "Disk Space:", Text, 0, 18, 250, 130, 8},
    {"Static", IDC_DISK, "(Disk space)", Text, 0, 155, 250, 80, 8},
};

const DLGTEMPLATE about = dialog(Modal, 254, 261, "About Mavlet", aboutItems);
const DLGTEMPLATE withCaption = dialog(WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 202,
                                       66, "[Caption]", withCaptionItems);
const DLGTEMPLATE noCaption =
    dialog(WS_POPUP | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT, 202, 54, "", noCaptionItems);
const DLGTEMPLATE getFile = dialog(Modal, 260, 94, "", getFileItems);
const DLGTEMPLATE getInput = dialog(Modal, 199, 76, "Mavlet", getInputItems);
const DLGTEMPLATE threeButton = dialog(Modal, 250, 80, "General Purpose Dialog", threeButtonItems);
const DLGTEMPLATE listSelection = dialog(Modal, 263, 106, "Mavlet", listSelectionItems);
const DLGTEMPLATE option = dialog(Modal, 205, 94, "Get Option Dialog", optionItems);
const DLGTEMPLATE verifyPassword = dialog(Modal, 182, 54, "Mavlet - Password", verifyPasswordItems);
const DLGTEMPLATE setPassword = dialog(Modal, 240, 140, "Password Protection", setPasswordItems);

} // namespace

// Tests put the resource table back as it was between tests, so the
// templates are registered again whenever they are missing.
void registerDialogTemplates() {
    if (::FindResourceA(nullptr, MAKEINTRESOURCE(IDD_SET_PASSWORD), RT_DIALOG) != nullptr)
        return;
    registerTemplate(IDD_ABOUT, about);
    registerTemplate(IDD_DISPLAY_WITH_CAPTION, withCaption);
    registerTemplate(IDD_DISPLAY_NO_CAPTION, noCaption);
    registerTemplate(IDD_GET_FILE, getFile);
    registerTemplate(IDD_GET_INPUT, getInput);
    registerTemplate(IDD_THREE_BUTTON, threeButton);
    registerTemplate(IDD_LIST_SELECTION, listSelection);
    registerTemplate(IDD_OPTION, option);
    registerTemplate(IDD_VERIFY_PASSWORD, verifyPassword);
    registerTemplate(IDD_SET_PASSWORD, setPassword);
}

} // namespace UIBridgeMgmt
