#include "uibridge/UIGenericBridgeImp.h"

#include "platform/win32/user/WinUser.h"

namespace UIBridgeMgmt {

namespace {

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
        if (pressed == IDCANCEL && messageType == 9)
            return 3;
    }
    return static_cast<unsigned char>(pressed);
}

} // namespace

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

void UIGenericBridgeImp::displayMessage(const std::string& text, unsigned char messageType,
                                        unsigned char defaultButton, unsigned char& answer, int,
                                        const std::string&) {
    const MessageKind kind = messageKind(messageType);
    if (messageType == 4 || messageType == 5) {
        answer = showMessageBox(text, kind.caption, messageType == 4 ? 131 : 132, 0) ? 1 : 0;
        return;
    }
    UINT style = kind.style;
    if (defaultButton == 2)
        style |= MB_DEFBUTTON2;
    else if (defaultButton == 3)
        style |= MB_DEFBUTTON3;
    answer = answerCode(messageType, MessageBoxA(GetFocus(), text.c_str(), kind.caption, style));
}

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

} // namespace UIBridgeMgmt
