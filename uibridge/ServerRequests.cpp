// The server requests the data tier hands to the user interface: it
// assembles the parameters, the bridge picks the ones each request sends,
// shows a progress window while the request is posted and says whether the
// reply was stored.

#include <initializer_list>

#include "datatier/filenames/FileNameDictionary.h"
#include "online/internet/RequestParameterList.h"
#include "uibridge/UserInterfaceImp.h"

namespace UIBridgeMgmt {

namespace {

constexpr char ResponseBaseName[] = "EFileResponse";
constexpr char ResponseExtension[] = "txt";
constexpr char EFilePreparing[] = "Preparing Electronic Filing\nPlease wait...";
// The progress window has a caption and no Cancel, and nothing waits after it.
constexpr std::int16_t ProgressStyle = 1;

const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

void addPlain(InternetMgmt::RequestParameterList& form, const char* const names[25],
              const char* const values[25], std::initializer_list<int> indexes) {
    for (const int i : indexes)
        form.add(orEmpty(names[i]), orEmpty(values[i]), false);
}

IOMgmt::FileNamePtr responseFile() {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getWorkFile(
        ResponseBaseName, ResponseExtension);
}

} // namespace

// The transmission's progress window stays open when the post failed: the
// caller closes it once it has told the user.
int UserInterfaceImp::transmitEFile(const std::string& url, const char* const names[25],
                                    const char* const values[25], IOMgmt::FileNamePtr& reply) {
    showModelessDisplay(EFilePreparing, "Electronic Filing Transmit Return", ProgressStyle, 0);
    InternetMgmt::RequestParameterList form;
    for (int i = 0; i < 25; ++i) {
        if ((i >= 5 && i <= 14) || i == 21 || i == 22)
            continue;
        if ((i == 2 || i == 24) && values[i] == nullptr)
            continue;
        form.add(orEmpty(names[i]), orEmpty(values[i]), i <= 2);
    }
    reply = responseFile();
    std::string address = url;
    const bool stored = writeServerResponse(form, address, reply);
    if (stored)
        closeModelessDisplay();
    form.clear();
    return stored ? 0 : 16;
}

int UserInterfaceImp::checkEFileStatus(const std::string& url, const char* const names[25],
                                       const char* const values[25], IOMgmt::FileNamePtr& reply) {
    showModelessDisplay(EFilePreparing, "Electronic Filing Check Status", ProgressStyle, 0);
    InternetMgmt::RequestParameterList form;
    addPlain(form, names, values, {3, 15, 16, 22});
    std::string address = url;
    const bool stored = writeServerResponse(form, address, reply);
    if (stored)
        closeModelessDisplay();
    form.clear();
    return stored ? 0 : 1;
}

namespace {

// The three state and notification requests differ only in their texts and
// parameters; each closes its progress window whatever happened.
bool postStateRequest(UserInterfaceImp& bridge, const char* text, const char* caption, const std::string& url,
                      const char* const names[25], const char* const values[25],
                      std::initializer_list<int> indexes, IOMgmt::FileNamePtr& reply) {
    bridge.showModelessDisplay(text, caption, ProgressStyle, 0);
    InternetMgmt::RequestParameterList form;
    addPlain(form, names, values, indexes);
    reply = responseFile();
    std::string address = url;
    const bool stored = bridge.writeServerResponse(form, address, reply);
    bridge.closeModelessDisplay();
    form.clear();
    return stored;
}

} // namespace

bool UserInterfaceImp::requestStateAvailability(const std::string& url, const char* const names[25],
                                                const char* const values[25], IOMgmt::FileNamePtr& reply) {
    return postStateRequest(*this, "We are sending your state availability request to the server.\n",
                            "Checking in progress", url, names, values, {4, 22}, reply);
}

bool UserInterfaceImp::requestNotifications(const std::string& url, const char* const names[25],
                                            const char* const values[25], IOMgmt::FileNamePtr& reply) {
    return postStateRequest(*this, "We are sending your notification request to the server.\n",
                            "Notification in progress", url, names, values, {4, 22, 21, 18}, reply);
}

bool UserInterfaceImp::requestStateDownload(const std::string& url, const char* const names[25],
                                            const char* const values[25], IOMgmt::FileNamePtr& reply) {
    return postStateRequest(*this, "We are sending your state download request to the server.\n",
                            "Download in progress", url, names, values, {4, 22, 1, 19, 0, 3, 15}, reply);
}

bool UserInterfaceImp::sendSurveyData(const std::string& url, const std::string& xml,
                                      IOMgmt::FileNamePtr& reply) {
    showModelessDisplay("We are sending your survey data to the server.\n", "Transmission in progress",
                        ProgressStyle, 0);
    InternetMgmt::RequestParameterList form;
    form.add("xml", xml, false);
    std::string address = url;
    const bool stored = writeServerResponse(form, address, reply);
    closeModelessDisplay();
    form.clear();
    return stored;
}

} // namespace UIBridgeMgmt
