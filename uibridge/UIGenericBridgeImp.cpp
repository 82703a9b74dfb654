/*
 * Shows the program's message boxes, input and list dialogs, file dialogs and progress window, and
 * carries out the Auto Entry requests, downloads and program starts that go with them. Message
 * text goes through displayMessage, which looks up caption and buttons by message type and turns
 * the pressed button into the callers' answer number. Both Auto Entry entry points first ask
 * readyForAutoEntry whether to contact the server at all. The progress window is the state kept
 * between calls: m_modelessDisplay holds at most one, and showing, closing and destruction all
 * work on that pointer.
 */
#include "uibridge/UIGenericBridgeImp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/persistence/XMLParser.h"
#include "online/internet/InternetConnection.h"
#include "online/internet/RequestParameterList.h"
#include "online/internet/WebHelpers.h"
#include "platform/com/ComTypes.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/win32/kernel/Clock.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/Processes.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DialogTemplates.h"
#include "uibridge/dialogs/GenericListSelectionDialog.h"
#include "uibridge/dialogs/GenericOptionDialog.h"
#include "uibridge/dialogs/GenericThreeButtonDialog.h"
#include "uibridge/dialogs/GetInputDialog.h"
#include "uibridge/dialogs/ModelessDisplayDialog.h"

namespace UIBridgeMgmt {

namespace {

// Caption and MessageBox style for one message type. The captions are string literals, so the
// pointer stays valid after messageKind returns.
struct MessageKind {
    const char* caption;
    UINT style;
};

MessageKind messageKind(unsigned char messageType) {
    switch (messageType) {
    case 1:
        return {"Mavlet", MB_YESNO | MB_ICONQUESTION};
    case 2:
        return {"Mavlet", MB_OKCANCEL | MB_ICONQUESTION};
    // Types 4 and 5 supply only a caption; displayMessage sends them to showMessageBox before the
    // style is used.
    case 4:
        return {"Self or Spouse", 0};
    case 5:
        return {"Calculated Entry", 0};
    case 9:
        return {"Mavlet", MB_YESNOCANCEL | MB_ICONQUESTION};
    case 12:
        return {"Find Tax Subject", MB_OK | MB_ICONINFORMATION};
    case 15:
        return {"Would you like to use Take Me To?", MB_YESNO | MB_ICONQUESTION};
    case 16:
        return {"Confirm Delete", MB_YESNO | MB_ICONQUESTION};
    case 18:
        return {"DRAFT FORMS - DO NOT FILE", MB_OKCANCEL | MB_ICONWARNING};
    // Types without a case of their own, 0 and 3 among them, get a plain OK box.
    default:
        return {"Mavlet", MB_OK | MB_ICONINFORMATION};
    }
}

// The button pressed as the callers count answers.
unsigned char answerCode(unsigned char messageType, int pressed) {
    const bool yesNo = messageType == 1 || messageType == 15 || messageType == 16;
    if (messageType == 9 || yesNo) {
        if (pressed == IDYES)
            return 1;
        if (pressed == IDNO)
            return 2;
        // Type 9 has three buttons, and 2 already means No there, so Cancel has to become 3.
        if (pressed == IDCANCEL && messageType == 9)
            return 3;
    }
    // OK and Cancel boxes pass through unchanged, as does the 0 that MessageBox returns when it
    // could not show the box.
    return static_cast<unsigned char>(pressed);
}

// Icon 0 and 1 name the two question icons; other values are resource ids.
int questionIcon(int icon) {
    if (icon == 0)
        return IconCalculator;
    if (icon == 1)
        return IconQuestion;
    return icon;
}

// "txt", ".txt" and "*.txt" all give "*.txt".
std::string filePattern(const std::string& argument) {
    // Drops one leading star, then puts back the star and adds a dot only if none is there: "txt"
    // stays "txt", while ".txt" and "*.txt" both become ".txt".
    const std::string rest = argument.starts_with("*") ? argument.substr(1) : argument;
    return "*" + std::string(rest.starts_with(".") ? "" : ".") + rest;
}

// The extension of the first pattern of a complete filter
// ("TXF files (*.TXF)|*.TXF|..." gives "TXF"); empty for "*.*".
std::string firstPatternExtension(const std::string& filter) {
    const std::size_t start = filter.find('|');
    if (start == std::string::npos)
        return std::string();
    // Takes the text between the first and second bar. Without a second bar the count comes out
    // huge, and substr stops at the end of the string.
    const std::string patterns = filter.substr(start + 1, filter.find('|', start + 1) - start - 1);
    // From "*.txf;*.tx2" only "*.txf" is kept, and the text after its last dot, "txf", is the
    // result.
    const std::string first = patterns.substr(0, patterns.find(';'));
    const std::size_t dot = first.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : first.substr(dot + 1);
    // A wildcard or a space cannot be part of a default extension, so "*.*" yields an empty string
    // instead of "*".
    return extension.find_first_of("*? ") == std::string::npos ? extension : std::string();
}

constexpr unsigned char NoHelpInformation = 0;

} // namespace

// An open progress window was given the address of m_modelessDisplay, so it must be closed before
// this object goes away.
UIGenericBridgeImp::~UIGenericBridgeImp() {
    closeModelessDisplay();
}

// Joins the parts in order with nothing between them, so callers supply their own spaces and line
// breaks. Null parts are skipped, which lets a caller pass fewer than six.
void UIGenericBridgeImp::displayMessageParts(const char* part1, const char* part2, const char* part3,
                                             const char* part4, const char* part5, const char* part6,
                                             unsigned char messageType, unsigned char defaultButton,
                                             unsigned char& answer, int value, const std::string& helpKey) {
    std::string text;
    for (const char* part : {part1, part2, part3, part4, part5, part6})
        if (part != nullptr)
            text += part;
    displayMessage(text, messageType, defaultButton, answer, value, helpKey);
}

// The answer is 1 for OK or Yes, 2 for No, and 3 for Cancel in a Yes/No/Cancel box; in an
// OK/Cancel box Cancel is 2. The value and the help key are not used here.
void UIGenericBridgeImp::displayMessage(const std::string& text, unsigned char messageType,
                                        unsigned char defaultButton, unsigned char& answer, int,
                                        const std::string&) {
    const MessageKind kind = messageKind(messageType);
    if (messageType == 4 || messageType == 5) {
        answer = showMessageBox(text, kind.caption, messageType == 4 ? 131 : 132, 0) ? 1 : 0;
        return;
    }
    UINT style = kind.style;
    // Buttons count from 1; a value other than 2 or 3 leaves the first button as the default.
    if (defaultButton == 2)
        style |= MB_DEFBUTTON2;
    else if (defaultButton == 3)
        style |= MB_DEFBUTTON3;
    answer = answerCode(messageType, MessageBoxA(GetFocus(), text.c_str(), kind.caption, style));
}

// True for the agreeing button of each kind (OK, Yes or Retry), false for No, for Cancel and for a
// box that could not be shown. A kind without a case gets a single OK button.
bool UIGenericBridgeImp::showMessageBox(const std::string& text, const std::string& caption,
                                        unsigned char buttonKind, int) {
    UINT style = MB_OK;
    switch (buttonKind) {
    case 1:
        style = MB_YESNO;
        break;
    case 2:
        style = MB_OKCANCEL;
        break;
    case 6:
        style = MB_RETRYCANCEL;
        break;
    case 9:
        style = MB_YESNOCANCEL;
        break;
    case 131:
    case 132:
        return false;
    default:
        break;
    }
    const int pressed = MessageBoxA(GetFocus(), text.c_str(), caption.c_str(), style);
    return pressed == IDOK || pressed == IDYES || pressed == IDRETRY;
}

// Returns 1 after OK and 2 after any other ending, the same numbers displayMessage gives for OK
// and Cancel.
std::int16_t UIGenericBridgeImp::getInput(std::string& text, const char* prompt, const char* caption,
                                          unsigned char inputKind, std::int16_t minimum,
                                          std::int16_t maximum) {
    GetInputDialog dialog(text, prompt, caption, inputKind, minimum, maximum, focusOwner());
    return dialog.DoModal() == IDOK ? 1 : 2;
}

// Reports the pressed button through result, which may be null. When the user has earlier chosen
// not to see this message, the method returns without writing result, so the caller must set a
// usable value before the call.
void UIGenericBridgeImp::showThreeButtonDialog(int messageId, int icon, const char* caption,
                                               const char* message, const char* checkBoxText,
                                               int defaultButton, const char* firstText,
                                               const char* secondText, const char* cancelText, int* result,
                                               const std::string& helpKey) {
    // The stored choice counts only when this call offers the check box; without its text the
    // dialog is shown even if messageId was suppressed before.
    const bool offersDontShow = checkBoxText != nullptr && *checkBoxText != '\0';
    if (offersDontShow && isDontShowAgain(messageId))
        return;
    GenericThreeButtonDialog dialog(getApplication(), helpKey, questionIcon(icon), caption, message,
                                    checkBoxText, defaultButton, firstText, secondText, cancelText,
                                    focusOwner());
    const int pressed = static_cast<int>(dialog.DoModal());
    if (result != nullptr)
        *result = pressed;
    // The check box is honoured whichever button closed the dialog.
    if (dialog.getDontShowAgain())
        setDontShowAgain(messageId);
}

// Returns the chosen option after OK and -1 otherwise, so -1 must be tested before the result is
// used as an option.
int UIGenericBridgeImp::showOptionDialog(int icon, const char* caption, const char* message,
                                         const char* optionA, unsigned char optionAEnabled,
                                         const char* optionB, unsigned char optionBEnabled,
                                         int optionBSelected, const std::string& helpKey) {
    GenericOptionDialog dialog(getApplication(), helpKey, caption, message, optionA, optionAEnabled != 0,
                               optionB, optionBEnabled != 0, optionBSelected, questionIcon(icon),
                               focusOwner());
    return dialog.DoModal() == IDOK ? dialog.getChosenOption() : -1;
}

// Passes no selection list and false where selectManyFromList passes its chosen list and true. The
// result is the dialog's own end code, and the dialog gets the caller's vector by address, not a
// copy.
int UIGenericBridgeImp::selectFromList(std::vector<std::string>& items, const char* caption,
                                       const char* okText, int sorted, const std::string& helpKey) {
    GenericListSelectionDialog dialog(getApplication(), helpKey, nullptr, &items, caption, okText,
                                      sorted != 0, false, focusOwner());
    return static_cast<int>(dialog.DoModal());
}

bool UIGenericBridgeImp::selectManyFromList(std::vector<std::string>& items, const char* caption,
                                            const char* okText, int sorted, std::deque<bool>& chosen,
                                            const std::string& helpKey) {
    GenericListSelectionDialog dialog(getApplication(), helpKey, &chosen, &items, caption, okText,
                                      sorted != 0, true, focusOwner());
    const INT_PTR ended = dialog.DoModal();
    return ended == 1 || ended == 2;
}

// On entry file supplies the starting folder, and after OK it is replaced by the chosen path.
// Cancel returns false and leaves it as it was.
bool UIGenericBridgeImp::getFileName(const char* title, const char* filterDescription, const char* pattern,
                                     IOMgmt::FileNamePtr& file, const char* initialName, unsigned char open) {
    const std::string argument = pattern ? pattern : "";
    std::string filter;
    std::string defaultExtension = argument;
    // A double bar ends a complete filter, so its presence tells one from a bare extension. "TXF
    // files (*.TXF)|*.TXF||" is used as it stands; "txt" goes to the other branch.
    if (const auto bars = argument.find("||"); bars != std::string::npos && bars > 0) {
        filter = argument;
        // A complete filter is no extension: a name typed without one takes
        // the extension of the filter's first pattern.
        defaultExtension = firstPatternExtension(filter);
    } else {
        // For "txt" described as "Text", saving gives "Text (*.txt) | *.txt|All files
        // (*.*)|*.*||". Opening leaves out the all-files entry.
        const std::string files = filePattern(argument);
        filter = std::string(filterDescription ? filterDescription : "") + " (" + files + ") | " + files +
                 (open ? "" : "|All files (*.*)|*.*") + "||";
    }
    const bool hasInitialName = initialName != nullptr && *initialName != '\0';
    // Opening demands an existing folder and file; saving asks before an existing file is
    // overwritten.
    const DWORD flags = open ? OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST
                             : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    CFileDialog dialog(open ? TRUE : FALSE, defaultExtension.c_str(), hasInitialName ? initialName : nullptr,
                       flags, filter.c_str(), focusOwner());
    // m_ofn keeps only a pointer to this text, so the string must live until DoModal has returned.
    // A temporary in the assignment below would leave the pointer dangling.
    const std::string folder = file.isNull() ? std::string() : file->getDisplayName(-1);
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return false;
    file = IOMgmt::FileNamePtr(new IOMgmt::FileName(dialog.GetPathName()));
    return true;
}

// Only one progress window exists at a time. If one is open it is restored and repainted, and the
// new text, caption and style are ignored; close it first to show different words. The call then
// blocks for the given milliseconds, with negative values counted as 0.
bool UIGenericBridgeImp::showModelessDisplay(const char* text, const char* caption, std::int16_t style,
                                             int milliseconds) {
    if (m_modelessDisplay != nullptr) {
        m_modelessDisplay->ShowWindow(SW_RESTORE);
        m_modelessDisplay->paintNow();
    } else {
        auto* display = new ModelessDisplayDialog(text, caption, style == 2, style != 0);
        // Set before create, which also receives the address of this member; the failure branch
        // compares the two to see whether the object is still its own to delete.
        m_modelessDisplay = display;
        if (display->create(focusOwner(), &m_modelessDisplay)) {
            display->playAnimation();
            display->paintNow();
        } else if (m_modelessDisplay == display) {
            // No window was made, so nothing else deletes it.
            m_modelessDisplay = nullptr;
            delete display;
        }
    }
    ::Sleep(static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds));
    return true;
}

// Does nothing when no window is open, so it can be called more than once. The result is false in
// either case and says nothing about success.
bool UIGenericBridgeImp::closeModelessDisplay() {
    if (m_modelessDisplay != nullptr) {
        ModelessDisplayDialog* display = m_modelessDisplay;
        // Cleared before closeDisplay, so that a call arriving while the window closes finds no
        // display and does not close it twice.
        m_modelessDisplay = nullptr;
        display->closeDisplay();
    }
    return false;
}

// Returns an empty string when no GUID could be made, so callers must check for that before using
// it as a name.
std::string UIGenericBridgeImp::createGUIDString(bool withBraces) {
    GUID guid{};
    if (::CoCreateGuid(&guid) != S_OK)
        return {};
    const GUID none{};
    if (std::memcmp(&guid, &none, sizeof guid) == 0)
        return {};
    const BYTE* b = guid.Data4;
    char text[64] = {};
    // The form with braces takes 38 characters and the plain one 32, so either fits with its end
    // mark.
    std::snprintf(text, sizeof text,
                  withBraces ? "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}"
                             : "%08lX%04X%04x%02X%02X%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, b[0], b[1], b[2], b[3],
                  b[4], b[5], b[6], b[7]);
    return text;
}

// True tells the caller to go on to the server. False tells it to stop and return result, which is
// true when the user supplied the file by hand and false when there is no connection.
bool UIGenericBridgeImp::readyForAutoEntry(const IOMgmt::FileNamePtr& answer, bool& result) {
    const std::string answerName = answer->getDisplayName(-1);
    const std::string progress = "Writing [" + answerName + "]\n";
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    // A missing property reads as "0", and atoi gives 0 for text that is not a number, so the
    // question appears only for a non-zero setting.
    if (std::atoi(configuration.getStringProperty("ui_allow_AE_server_override", "0").c_str()) != 0) {
        unsigned char choice = 0;
        displayMessageParts(
            progress.c_str(), "\n",
            "The above file needs to be written (and may be deleted automatically after use)\n",
            "Click 'Yes' to use the AutoEntry server to write the file, or\n",
            "Click 'No' after you have *copied* the file yourself.\n",
            "\t(recall that the file may be deleted automatically)", 1, 1, choice, 0, "NoHelp");
        // In a Yes/No box the answer 1 is Yes. Any other answer means the user writes the file,
        // and the loop asks again until it exists; its content is not checked.
        if (choice != 1) {
            while (!answer->fileExist()) {
                unsigned char ignored = 0;
                displayMessage("File [" + answerName + "] not found\n" +
                                   "Press OK when you have created and populated the file",
                               NoHelpInformation, 1, ignored, 0, "NoHelp");
            }
            result = true;
            return false;
        }
    }
    // Set before the connection test, so callers report failure when that test says no.
    result = false;
    return isProductSiteReachable();
}

// Sends the text as the "icedata" field and has the reply written straight into the answer file.
// Both the transfer and an HTTP status of exactly 200 are required; otherwise the user gets a
// message and the result is false.
bool UIGenericBridgeImp::postIcedata(const std::string& request, const IOMgmt::FileNamePtr& answer) {
    InternetMgmt::InternetConnectionPtr connection = InternetMgmt::createInternetConnection();
    std::int16_t status = 0;
    InternetMgmt::RequestParameterList parameters;
    parameters.add("icedata", request, false);
    if (!connection->postToFile(answer, parameters,
                                DataMgmt::MavletConfiguration::getInstance().getPartnerConnectURL(),
                                &status) ||
        status != 200) {
        unsigned char ignored = 0;
        displayMessage("Error submitting Auto Entry request.", NoHelpInformation, 1, ignored, 0, "NoHelp");
        return false;
    }
    connection->disconnect();
    return true;
}

// Takes request text that is already complete; requestAutoEntryFile with kind 0 reads it from a
// file and ends in the same post.
bool UIGenericBridgeImp::postAutoEntryRequest(const std::string& request, const IOMgmt::FileNamePtr& answer) {
    bool result = false;
    if (!readyForAutoEntry(answer, result))
        return result;
    return postIcedata(request, answer);
}

// Kind 0 posts the content of the request file. Kinds 1 and 2 download the partner list or the EIN
// list and do not use the request.
bool UIGenericBridgeImp::requestAutoEntryFile(std::int16_t kind, const IOMgmt::FileNamePtr& request,
                                              const IOMgmt::FileNamePtr& answer) {
    bool result = false;
    if (!readyForAutoEntry(answer, result))
        return result;
    switch (kind) {
    case 0: {
        PersistanceMgmt::XMLParser parser;
        std::string xml;
        if (parser.open(request, PersistanceMgmt::XMLParser::kRead))
            parser.readXmlIntoMemory(xml, 1);
        return postIcedata(xml, answer);
    }
    case 1:
    case 2: {
        // An error page must not stand in for the partner list, nor may a
        // failed or cut-off download replace the list kept from before: the
        // answer is fetched beside it and only a whole successful one
        // takes its place.
        DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
        const std::string url =
            kind == 1 ? configuration.getAtrPartnerListURL() : configuration.getAtrEinListURL();
        const std::string answerName = answer->getDisplayName(-1);
        // For "list.xml" the download goes to "list.xml.download" in the same folder.
        const std::string fetched = answerName + ".download";
        const IOMgmt::FileNamePtr download(new IOMgmt::FileName(fetched));
        InternetMgmt::InternetConnectionPtr connection = InternetMgmt::createInternetConnection();
        std::int16_t status = 0;
        // status starts at 0, outside the accepted range of 200 to 299, so a transfer that never
        // got a status does not count as received.
        const bool received = connection->getToFile(download, url, &status) && status >= 200 && status <= 299;
        connection->disconnect();
        // The copy is attempted only after a good download. FALSE lets CopyFile overwrite the list
        // already there.
        const bool stored = received && CopyFileA(fetched.c_str(), answerName.c_str(), FALSE);
        // Runs after success and failure alike, so no partial download stays behind.
        DeleteFileA(fetched.c_str());
        return stored;
    }
    default:
        return true;
    }
}

// Decides by the HTTP status alone: 200 to 299 counts as reached and leaves the fetched page in
// answer. For any other status the file is deleted, so an error page is not left there as content.
bool UIGenericBridgeImp::checkInternetConnection(std::string url, const IOMgmt::FileNamePtr& answer) {
    InternetMgmt::InternetConnectionPtr connection = InternetMgmt::createInternetConnection();
    std::int16_t status = 0;
    connection->getToFile(answer, url, &status);
    const bool reached = status >= 200 && status <= 299;
    if (!reached && answer->fileExist())
        answer->deleteFile();
    connection->disconnect();
    return reached;
}

void UIGenericBridgeImp::openInBrowser(std::string url) {
    InternetMgmt::openUrlInBrowser(url);
}

// Starts the program without waiting for it: true means the process was created, not that it did
// its work. The first parameter is not used.
bool UIGenericBridgeImp::launchCompanionProgram(int, const std::string& arguments, unsigned char freeSwitch) {
    const IOMgmt::FileNamePtr program = getCompanionProgramPath();
    if (program.isNull())
        return false;
    std::string commandLine = win32::quoteArgument(program->getDisplayName(-1));
    if (freeSwitch)
        commandLine += " /free";
    // The arguments are quoted as one piece, so a path with spaces reaches the program as a single
    // argument; several arguments cannot be passed this way.
    if (!arguments.empty())
        commandLine += " " + win32::quoteArgument(arguments);
    STARTUPINFOA startup{};
    // CreateProcess reads the structure's size from this field, so it must be set before the call.
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // With no separate program name, Windows takes the program from the start of the command line,
    // which is why the path is quoted first. Both returned handles must be closed here; closing
    // them does not end the program.
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                          nullptr, nullptr, &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

// Relies on the general internet check and passes it no address, so true does not prove that a
// particular server answers.
bool UIGenericBridgeImp::isProductSiteReachable() {
    return InternetMgmt::isInternetAvailable();
}

IOMgmt::FileNamePtr UIGenericBridgeImp::getCompanionProgramPath() const {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getCompanionProgram();
}

} // namespace UIBridgeMgmt
