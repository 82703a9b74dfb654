// The file side of Auto Entry: the partner list, the partner's logo, the
// request and its exchange with the server, the status of the answer and
// the dated copies of answers kept on request.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include <sys/stat.h>

#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/persistence/XMLParser.h"
#include "import/autoentry/ATRImportWizard.h"
#include "import/autoentry/PartnerLogo.h"
#include "online/internet/InternetConnection.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "toolkit/controls/ListBox.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"

namespace WizardMgmt {

namespace {

FileNameMgmt::FileNameDictionary& dictionary() {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
}

// The content of the first element of that name, "" when it has none.
std::string element(PersistanceMgmt::XMLParser& parser, const std::string& in, const std::string& name) {
    // The string starts empty, so lookups can be nested: a missing outer element gives an empty
    // text, in which the inner one is not found either.
    std::string out;
    parser.extractXmlSubstring(out, in, name, 1);
    return out;
}

// Both tables are indexed by form type, with an empty entry for NoForm, so their order must follow
// the enum: Form1099 is 2 and gives "ICEReq1099".
const char* const RequestNames[] = {"", "ICEReq1098", "ICEReq1099", "ICEReqW2"};
const char* const ResponseNames[] = {"", "ICEResp1098", "ICEResp1099", "ICERespW2"};

} // namespace

IOMgmt::FileNamePtr ATRImportWizard::getPartnerListFile() {
    return dictionary().getPartnerListFile();
}

IOMgmt::FileNamePtr ATRImportWizard::getRequestFile() {
    // The range test keeps the index inside the table; without a form type the result is a null
    // file name.
    if (m_formType < Form1098 || m_formType > FormW2)
        return IOMgmt::FileNamePtr();
    return dictionary().getFileName(RequestNames[m_formType], "xml");
}

IOMgmt::FileNamePtr ATRImportWizard::getResponseFile() {
    if (m_formType < Form1098 || m_formType > FormW2)
        return IOMgmt::FileNamePtr();
    return dictionary().getFileName(ResponseNames[m_formType], "xml");
}

// The same tag is looked up in a partner's DOCTYPES and written into the request, so what is asked
// for matches what the list says is offered.
const char* ATRImportWizard::documentTag() const {
    switch (m_formType) {
    case Form1098:
        return "FORM_1098";
    case Form1099:
        return "FORM_1099";
    case FormW2:
        return "FORM_W2";
    default:
        return "";
    }
}

// The flag goes straight to readXmlIntoMemory. fillPartnerList and findPartnerId both pass 1, so
// names are compared as they were listed; loadPartner passes 0.
std::vector<std::string> ATRImportWizard::readPartners(int flag) {
    std::vector<std::string> partners;
    PersistanceMgmt::XMLParser parser;
    std::string list;
    if (!parser.open(getPartnerListFile(), PersistanceMgmt::XMLParser::kRead) ||
        !parser.readXmlIntoMemory(list, flag))
        return partners;
    std::string partner;
    // Elements count from 1 and the first number not found ends the loop: with three partners, n =
    // 4 stops it.
    for (int n = 1; parser.extractXmlSubstring(partner, list, "ICE_PARTNER", n); ++n)
        partners.push_back(partner);
    return partners;
}

void ATRImportWizard::fillPartnerList(ControlMgmt::ListBox& list, const char* documentType) {
    list.resetContent();
    try {
        PersistanceMgmt::XMLParser parser;
        // The whole file is read before the first name is added, so a failure while reading leaves
        // the list empty, and one while extracting keeps the names added before it.
        for (const std::string& partner : readPartners(1)) {
            const std::string offers = element(parser, partner, "DOCTYPES");
            // Only the exact text "YES" counts as an offer; a partner without the element is left
            // out. A null type skips the test altogether.
            const std::string offer = documentType == nullptr ? "YES" : element(parser, offers, documentType);
            if (offer == "YES")
                list.addString(element(parser, partner, "NAME"));
        }
    } catch (const Exceptions::MavletException&) {
        // An unreadable list offers what was read so far.
    }
}

// Needs both the name and an offer of the current form type. A name that matches without the offer
// does not end the search, so a later partner of the same name can still be found.
long ATRImportWizard::findPartnerId(const std::string& name) {
    PersistanceMgmt::XMLParser parser;
    for (const std::string& partner : readPartners(1)) {
        // The list shows names as the file writes them, the wizard keeps
        // them decoded: either finds the partner.
        const std::string written = element(parser, partner, "NAME");
        if (written != name && parser.translateSpecialChars(written, 0) != name)
            continue;
        // An ID that is empty or not a number comes back as 0, not as the -1 that means no match.
        if (element(parser, element(parser, partner, "DOCTYPES"), documentTag()) == "YES")
            return std::strtol(element(parser, partner, "ID").c_str(), nullptr, 10);
    }
    return -1;
}

// Copies one partner's details into the shared values. IDs are compared as text, so a list entry
// "007" would not match partner 7. When no partner matches, the values stay as they were.
bool ATRImportWizard::loadPartner(int partnerId) {
    const std::string id = std::to_string(partnerId);
    PersistanceMgmt::XMLParser parser;
    for (const std::string& partner : readPartners(0)) {
        if (element(parser, partner, "ID") != id)
            continue;
        setWizardValue(3, parser.translateSpecialChars(element(parser, partner, "NAME"), 0));
        setWizardValue(4, element(parser, partner, "WEBADDR"));
        setWizardValue(9, element(parser, partner, "AGREEMENT"));
        std::string logo = element(parser, partner, "LOGO");
        // The search runs on an upper-case copy so that .jpg and .JPG are both found, while the
        // cut is made in the original to keep its case: "pics/Oak.Jpg" becomes "pics/Oak.bmp".
        // Anything after the extension is dropped.
        std::string upper = logo;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string::size_type jpg = upper.find(".JPG");
        if (jpg != std::string::npos && jpg > 0)
            logo = logo.substr(0, jpg) + ".bmp";
        // This must be stored before downloadPartnerLogo, which takes the address from value 10.
        setWizardValue(10, logo);
        const std::string prompts = element(parser, partner, "PROMPT_FIELDS");
        // Values 5 and 6 take the partner's prompt fields; what the request later sends as user id
        // and password comes from values 7 and 8.
        setWizardValue(5, element(parser, prompts, "USERID"));
        setWizardValue(6, element(parser, prompts, "PASSWORD"));
        // The result is ignored on purpose: a partner without a logo is still loaded.
        downloadPartnerLogo(partnerId);
        return true;
    }
    return false;
}

bool ATRImportWizard::downloadPartnerLogo(int partnerId) {
    const IOMgmt::FileNamePtr target = dictionary().getPartnerLogoFile(std::to_string(partnerId));
    InternetMgmt::InternetConnectionPtr connection = InternetMgmt::createInternetConnection();
    if (connection.isNull())
        return false;
    connection->setTimeout(10);
    // What cannot be had, or is no bitmap, leaves the old logo.
    const bool fetched = fetchPartnerLogo(*connection, getWizardValue(10), target);
    // The connection is closed before the result is tested, so success and failure both release
    // it.
    connection->disconnect();
    if (!fetched)
        return false;
    // The bitmap is replaced only after a successful fetch, and is named after the partner: 42
    // gives "AtrLogo42".
    m_partnerLogo = GraphicsMgmt::DIBitmap("AtrLogo" + std::to_string(partnerId), false);
    return true;
}

// Builds the request from the shared values and records the partner id it carries, so the values
// must be complete before the call.
std::string ATRImportWizard::writeRequest() {
    PersistanceMgmt::XMLParser writer;
    writer.openText();
    // The id is looked up again from the name in value 3, and counts only if that partner offers
    // the current form type.
    const long partnerId = findPartnerId(getWizardValue(3));
    m_requestPartnerId = partnerId;
    char version[16] = "";
    std::snprintf(version, sizeof version, "%04d", static_cast<int>(getTaxYear()));
    // For a W-2 run with partner 1 the identity number comes from value 12; in all other cases the
    // user id in value 7 is sent as SSN too.
    const bool ssnOfW2 = m_formType == FormW2 && m_interviewSelection == 1;
    std::string ssn = getWizardValue(7);
    if (ssnOfW2) {
        ssn.clear();
        // Eleven characters are a number with its dashes: "000-12-3456" is cut to "000123456",
        // nine digits.
        for (char c : getWizardValue(12).substr(0, 11))
            if (c != '-')
                ssn += c;
    }
    writer.openXmlTag("ICE_REQUEST");
    writer.writeXmlString("PWHMV", "APPLICATION");
    writer.writeXmlString(version, "APPLICATIONVERSION");
    writer.writeXmlString(ssn, "SSN");
    writer.writeXmlString(getWizardValue(1), "TAXYEAR");
    writer.openXmlTag("PARTNER_REQUEST");
    writer.writeXmlString(std::to_string(partnerId), "ID");
    writer.openXmlTag("PROMPT_FIELDS");
    writer.writeXmlString(getWizardValue(7), "USERID");
    writer.writeXmlString(getWizardValue(8), "PASSWORD");
    writer.closeXmlTag();
    writer.openXmlTag("DOCTYPES");
    writer.writeXmlString("YES", documentTag());
    writer.closeXmlTag();
    // This tells the partner that user id and SSN differ, which happens only in the case above. It
    // is written before the next close so that it stays inside PARTNER_REQUEST.
    if (ssnOfW2)
        writer.writeXmlString("NO", "USERID_IS_SSN");
    writer.closeXmlTag();
    writer.openXmlTag("MAVLET");
    writer.writeXmlString("5702", "CYCLE");
    // closeXmlTag takes no name, so closes must mirror the opens: this one ends MAVLET and the
    // next ICE_REQUEST.
    writer.closeXmlTag();
    writer.closeXmlTag();
    return writer.closeText();
}

// True means only that an answer was stored; whether the partner accepted the request is read
// afterwards with readResponseStatus. On false the user has already seen a message.
bool ATRImportWizard::sendRequest() {
    // The request holds the user's password: it is posted from memory and
    // never written to disk.
    std::string request = writeRequest();
    // The partner reads it as one line, as the request file was once sent.
    std::erase_if(request, [](char c) { return c == '\n' || c == '\r'; });
    const IOMgmt::FileNamePtr response = getResponseFile();
    UIBridgeMgmt::RetailUserInterface* ui =
        UIBridgeMgmt::RetailSessionManager::getInstance()->getRetailUserInterface();
    // An answer of an earlier exchange must not pass for this one's.
    response->deleteFile();
    const bool answered = ui->postAutoEntryRequest(request, response);
    if (!answered) {
        unsigned char answer = 0;
        // A refused or cut-off answer is no response.
        response->deleteFile();
        ui->displayMessage(
            "The Import Wizard could not connect to the server.\nYour Internet conection may be "
            "down.  Please check \nyour connection and try again.\n",
            3, 1, answer, 0, "AutoEntryWizard#ConnectionFailure");
        return false;
    }
    const std::string keep =
        DataMgmt::MavletConfiguration::getInstance().getStringProperty("ui_AE_save_response_files", "0");
    // Copies are kept only if the setting starts with a number other than 0; a missing setting or
    // plain words leave it off.
    if (std::atoi(keep.c_str()) != 0) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const std::string saved = savedResponseName(getWizardValue(3), response->getShortName(), local);
        // The answers hold identity numbers and amounts: their folder is
        // the user's alone.
        CreateDirectoryA("c:\\AESavedXML", nullptr);
        // The Windows path is mapped to a host path because chmod works on the latter. The mode is
        // set at each save, so a folder that already existed gets it as well.
        if (const std::optional<std::string> folder = win32::mapPath("c:\\AESavedXML"))
            chmod(folder->c_str(), S_IRWXU);
        // FALSE lets the copy replace a file of the same name. A failed copy does not change the
        // result, since the exchange itself succeeded.
        CopyFileA(response->getDisplayName(-1).c_str(), saved.c_str(), FALSE);
        if (const std::optional<std::string> copy = win32::mapPath(saved))
            chmod(copy->c_str(), S_IRUSR | S_IWUSR);
    }
    return true;
}

// Joins initials, response name and time stamp: "First Example W2" with "ICERespW2.xml" gives a
// name beginning "FE_ICERespW2_".
std::string ATRImportWizard::savedResponseName(const std::string& partnerName,
                                               const std::string& responseShortName, const std::tm& now) {
    std::string name = partnerName;
    // The form's name is cut off before the capitals are collected, as its W would otherwise count
    // as an initial.
    std::string::size_type cut = name.find("W2");
    if (cut == std::string::npos)
        cut = name.find("W-2");
    if (cut != std::string::npos)
        name.erase(cut);
    std::string initials;
    for (char c : name)
        if (std::isupper(static_cast<unsigned char>(c)))
            initials += c;
    // One capital says too little, so the first six characters are used: "Example" gives "Exampl".
    if (initials.size() == 1)
        initials = name.substr(0, 6);
    std::string base = responseShortName;
    // Drops a four-character extension such as ".xml", since the name gets its own after the
    // stamp; a shorter name is left whole.
    if (base.size() >= 4)
        base.erase(base.size() - 4);
    char stamp[32] = "";
    // tm_year counts from 1900 and tm_mon from 0, so 107 is written as 07 and month 0 as 01.
    std::snprintf(stamp, sizeof stamp, "_%02d%02d%02d%02d%02d%02d", now.tm_year % 100, now.tm_mon + 1,
                  now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    return "c:\\AESavedXML\\" + initials + "_" + base + stamp + ".xml";
}

// Returns 0 for an unreadable file, a missing element and a CODE of 0 alike, so the caller cannot
// tell these apart by the result. On the early returns value 13 keeps its previous message.
long ATRImportWizard::readResponseStatus(const std::string& elementName) {
    PersistanceMgmt::XMLParser parser;
    std::string response;
    if (!parser.open(getResponseFile(), PersistanceMgmt::XMLParser::kRead) ||
        !parser.readXmlIntoMemory(response, 0))
        return 0;
    std::string block;
    if (!parser.extractXmlSubstring(block, response, elementName, 1))
        return 0;
    std::string status;
    if (!parser.extractXmlSubstring(status, block, "STATUS", 1))
        return 0;
    long code = 0;
    std::string text;
    if (parser.extractXmlSubstring(text, status, "CODE", 1))
        code = std::strtol(text.c_str(), nullptr, 10);
    std::string message;
    parser.extractXmlSubstring(message, status, "MESSAGE", 1);
    // Stored even when MESSAGE is missing, so that the text of an earlier status is not shown with
    // this one.
    setWizardValue(13, message);
    return code;
}

} // namespace WizardMgmt
