// The survey the File tab's wrap-up page offers: one question, asked with
// the user interface's list, sent with what the survey asks of the
// computer. The service confirms it:
//
//     MAVLET-SURVEY 1
//     STATUS=RECEIVED
//     END

#include "datatier/callbacks/UserInterface.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/efile/ServiceRequest.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"

namespace DataMgmt {

namespace {

using namespace EFileMgmt;

// The position in this list is the number the selection works with: 0 is "Very easy", 4 is "Very
// hard". The list shown, the range check and the text sent in sendSurvey all use this one vector,
// so they cannot drift apart.
const std::vector<std::string>& answers() {
    static const std::vector<std::string> all = {"Very easy", "Easy", "Neither easy nor hard", "Hard",
                                                 "Very hard"};
    return all;
}

std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

// The answer and the computer the program ran on; nothing of the return.
std::string surveyDocument(UIBridgeMgmt::UserInterface& ui, MavletConfiguration& configuration,
                           const std::string& answer) {
    int width = 0;
    int height = 0;
    ui.getScreenSize(&width, &height);
    // Text values go through xmlEscaped because they land in attributes or element text; the
    // numbers and the yes/no words cannot hold markup characters. A width of 1024 and a height of
    // 768 give screen="1024x768".
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<Survey year=\"2006\" software=\"" +
           xmlEscaped(softwareId(configuration)) + "\" version=\"" + xmlEscaped(configuration.getVersion()) +
           "\">\n <Answer question=\"ease\">" + xmlEscaped(answer) + "</Answer>\n <System os=\"" +
           xmlEscaped(ui.getWindowsVersionName()) + "\" screen=\"" + std::to_string(width) + "x" +
           std::to_string(height) + "\" windowsFolder=\"" + xmlEscaped(ui.getWindowsDirectory()) +
           "\" dotNet11=\"" + yesNo(ui.isDotNetFramework11Installed()) + "\" activeSetup=\"" +
           yesNo(ui.isActiveSetupComponentInstalled()) + "\" partner=\"" +
           xmlEscaped(ui.getNorwentRegistryValue()) + "\"/>\n</Survey>\n";
}

} // namespace

// Returns without a message of its own when a handle is missing, nothing is chosen or the send
// fails; one message follows once the reply was read.
void TaxDataMgrHandle::sendSurvey(const TaxDataStoreHandle&) {
    TaxDataMgr& manager = TaxDataMgr::getInstance();
    UIBridgeMgmt::UserInterface* ui = manager.getUserInterfaceHandle();
    MavletConfiguration* configuration = manager.getMavletConfiguration();
    if (ui == nullptr || configuration == nullptr)
        return;
    const int chosen = ui->selectFromList(answers(), "How easy was Mavlet to use?", "Send", 0, "Survey");
    // A result outside 0 to 4 ends the survey before anything is sent, which also keeps the index
    // into answers() below in range.
    if (chosen < 0 || chosen >= static_cast<int>(answers().size()))
        return;
    IOMgmt::FileNamePtr reply =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getWorkFile(
            "SurveyResponse", "txt");
    // A false result returns before the reply file is read, so text left under the same name by an
    // earlier survey is not taken for this one's.
    if (!ui->sendSurveyData(configuration->getEFileURL("survey"),
                            surveyDocument(*ui, *configuration, answers()[static_cast<std::size_t>(chosen)]),
                            reply))
        return;
    const auto lines = readServiceReply(readReplyFile(reply), "SURVEY");
    // Tested left to right, so front() does not run on a missing or empty result. The first pair
    // alone decides: STATUS with RECEIVED, letter for letter.
    const bool received = lines && !lines->empty() &&
                          lines->front() == std::make_pair(std::string("STATUS"), std::string("RECEIVED"));
    unsigned char answer = 0;
    ui->displayMessage(received ? "Thank you! Your answer was sent."
                                : "The survey service's answer could not be read, so your answer may not "
                                  "have arrived. Please try again later.",
                       UIBridgeMgmt::UserInterface::InformationMessage, 1, answer, 0, "Survey");
}

} // namespace DataMgmt
