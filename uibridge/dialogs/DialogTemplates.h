#pragma once

// The templates of the bridge's dialogs and the ids of their controls.

namespace UIBridgeMgmt {

// Template ids.
constexpr unsigned IDD_ABOUT = 137;
constexpr unsigned IDD_DISPLAY_WITH_CAPTION = 144;
constexpr unsigned IDD_DISPLAY_NO_CAPTION = 145;
constexpr unsigned IDD_GET_FILE = 146;
constexpr unsigned IDD_GET_INPUT = 156;
constexpr unsigned IDD_THREE_BUTTON = 161;
constexpr unsigned IDD_LIST_SELECTION = 164;
constexpr unsigned IDD_OPTION = 166;
constexpr unsigned IDD_VERIFY_PASSWORD = 178;
constexpr unsigned IDD_SET_PASSWORD = 179;

// The longest password the password dialogs take.
constexpr int PasswordLimit = 15;

// Icon resources the dialogs show.
constexpr int IconSaveFile = 154;
constexpr int IconOpenFile = 155;
constexpr int IconPencil = 157;
constexpr int IconCalculator = 162;
constexpr int IconQuestion = 165;

// Control ids.
constexpr int IDC_ABOUT_TITLE = 1032;
constexpr int IDC_ABOUT_ICON = 1042;
constexpr int IDC_ABOUT_NOTICE = 1033;
constexpr int IDC_SYSTEM_INFO = 1035;
constexpr int IDC_MEMORY_LABEL = 1036;
constexpr int IDC_MEMORY = 1037;
constexpr int IDC_COPROCESSOR_LABEL = 1038;
constexpr int IDC_COPROCESSOR = 1039;
constexpr int IDC_DISK_LABEL = 1040;
constexpr int IDC_DISK = 1041;
constexpr int IDC_ABOUT_SECOND_TEXT = 1043;
constexpr int IDC_ABOUT_LIST = 1073;
constexpr int IDC_ABOUT_TEXT = 1177;
constexpr int IDC_MESSAGE = 1034;
constexpr int IDC_FILE_ICON = 1042;
constexpr int IDC_FILE_NAME = 1067;
constexpr int IDC_BROWSE = 1068;
constexpr int IDC_NAME_LABEL = 1069;
constexpr int IDC_DIRECTORY = 1070;
constexpr int IDC_DIRECTORY_LABEL = 1071;
constexpr int IDC_INPUT = 1079;
constexpr int IDC_SECOND_BUTTON = 1080;
constexpr int IDC_HELP_BUTTON = 1082;
constexpr int IDC_DONT_SHOW = 1083;
constexpr int IDC_QUESTION = 1084;
constexpr int IDC_QUESTION_ICON = 1095;
constexpr int IDC_FIRST_BUTTON = 1096;
constexpr int IDC_LIST_HELP = 1097;
constexpr int IDC_LIST = 1098;
constexpr int IDC_OPTION_A = 1099;
constexpr int IDC_OPTION_B = 1100;
constexpr int IDC_PASSWORD_HELP = 1107;
constexpr int IDC_PASSWORD = 1152;
constexpr int IDC_PASSWORD_LABEL = 1153;
constexpr int IDC_OLD_PASSWORD = 1154;
constexpr int IDC_NEW_PASSWORD = 1155;
constexpr int IDC_CONFIRM_PASSWORD = 1156;
constexpr int IDC_OLD_LABEL = 1157;
constexpr int IDC_NEW_LABEL = 1158;
constexpr int IDC_CONFIRM_LABEL = 1159;
constexpr int IDC_PASSWORD_TEXT = 1160;
constexpr int IDC_ANIMATION = 1208;

// Registers the templates with the program's resources once.
void registerDialogTemplates();

} // namespace UIBridgeMgmt
