/*
 * Shows the wizard's messages in Windows message boxes, makes random identifiers and posts a
 * request file to the review service. An upload picks its address by kind, reads the request into
 * memory, posts it as one form field and reports a failure through displayMessage. That call is
 * virtual, so a derived class that replaces the message box also gets the upload's failure text.
 * The file's one piece of shared state is the installed pointer, looked up anew at each
 * getReviewUserInterface call.
 */
#include "online/review/ReviewUserInterface.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/io/FileName.h"
#include "datatier/persistence/XMLParser.h"
#include "online/internet/InternetConnection.h"
#include "online/internet/RequestParameterList.h"
#include "platform/openssl/OpenSsl.h"
#include "platform/win32/user/WinUser.h"

#include <cstdio>

namespace ReviewMgmt {

// Any type other than 1 gets the OK box and answer 1. The value and the help key are not used
// here.
void ReviewUserInterface::displayMessage(const std::string& text, unsigned char messageType,
                                         unsigned char buttons, unsigned char& answer, int,
                                         const std::string&) {
    // Null when no window of this thread has the focus; the box then has no owner.
    HWND owner = ::GetFocus();
    if (messageType == 1) {
        UINT style = MB_YESNO | MB_ICONQUESTION;
        if (buttons == 2)
            style |= MB_DEFBUTTON2;
        // Whatever is not IDYES counts as No, a box that could not be shown (0) included.
        answer = ::MessageBoxA(owner, text.c_str(), "Mavlet", style) == IDYES ? 1 : 2;
        return;
    }
    ::MessageBoxA(owner, text.c_str(), "Mavlet", MB_OK | MB_ICONINFORMATION);
    answer = 1;
}

void ReviewUserInterface::displayMessageParts(const char* part1, const char* part2, const char* part3,
                                              const char* part4, const char* part5, const char* part6,
                                              unsigned char messageType, unsigned char buttons,
                                              unsigned char& answer, int value, const std::string& helpKey) {
    std::string text;
    // Null pieces are skipped, and nothing is put between the others.
    for (const char* part : {part1, part2, part3, part4, part5, part6})
        if (part)
            text += part;
    displayMessage(text, messageType, buttons, answer, value, helpKey);
}

std::string ReviewUserInterface::createGUIDString(bool upperCase) {
    unsigned char b[16] = {};
    // Without random bytes the result is an empty string, which callers have to expect.
    if (openssl::RAND_bytes(b, sizeof b) != 1)
        return {};
    // The high half becomes 4 and the low half stays random: 0xAB turns into 0x4B.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // random identifier, version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    const char* format = upperCase ? "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}"
                                   : "{%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x}";
    // 32 digits, 4 dashes and 2 braces make 38 characters, 39 with the closing zero.
    char text[40] = {};
    std::snprintf(text, sizeof text, format, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9],
                  b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

// A kind other than 1 or 2 leaves the address empty, so nothing is posted and the user sees status
// 0.
bool ReviewUserInterface::uploadForReview(std::int16_t kind, const IOMgmt::FileNamePtr& request,
                                          const IOMgmt::FileNamePtr& response) {
    const DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    std::string url;
    if (kind == 1)
        url = configuration.getReviewClientInfoURL();
    else if (kind == 2)
        url = configuration.getReviewKVDURL();

    InternetMgmt::InternetConnectionPtr connection = InternetMgmt::createInternetConnection();
    std::int16_t status = 0;
    bool posted = false;
    std::string error;
    // The request carries card and identity data: it goes to the service
    // only over an encrypted connection.
    if (url.rfind("https://", 0) != 0) {
        error = "The review service's address is not a secure (https) address.";
    } else {
        PersistanceMgmt::XMLParser parser;
        std::string xml;
        if (parser.open(request, PersistanceMgmt::XMLParser::kRead))
            parser.readXmlIntoMemory(xml, 0);
        parser.close();
        InternetMgmt::RequestParameterList parameters;
        parameters.add("ClientXMLData", xml, false);
        posted = connection->postToFile(response, parameters, url, &status);
        error = connection->getError(-1);
    }
    connection->disconnect();
    // A completed post is not enough: with status 404, say, the user gets the message and the
    // caller false.
    if (posted && status == 200)
        return true;

    char statusText[32] = {};
    std::snprintf(statusText, sizeof statusText, "HTTP status: %d", static_cast<int>(status));
    unsigned char answer = 0;
    displayMessage(error + "\n\n" + statusText + "\n\nSelect OK, and try again later.\n", 0, 0, answer, 0,
                   "NoHelp");
    return false;
}

namespace {
// Null means the built-in instance. An installed object must stay alive until it is replaced here.
ReviewUserInterface* installedUserInterface = nullptr;
} // namespace

ReviewUserInterface& getReviewUserInterface() {
    static ReviewUserInterface instance;
    return installedUserInterface != nullptr ? *installedUserInterface : instance;
}

void setReviewUserInterface(ReviewUserInterface* userInterface) {
    installedUserInterface = userInterface;
}

} // namespace ReviewMgmt
