// The review wizard's two transfers to the review service: the request
// files, the uploads through the user interface and the replies' codes.

#include "online/review/MavletReviewWizard.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/persistence/XMLParser.h"
#include "identifiers/FieldIdTables.h"
#include "online/review/ReviewDataWriter.h"
#include "online/review/ReviewUserInterface.h"
#include "platform/win32/kernel/PathSpace.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace WizardMgmt {

namespace {

// The service's own billing contact, sent with every payment.
constexpr const char* BillingPhone = "800-555-0134";
constexpr const char* BillingEmail = "billing@review.invalid";

constexpr const char* UserIdKey = "ui_review_msgbrd_user_id";
constexpr const char* PasswordKey = "ui_review_msgbrd_psswd";

std::string withoutDashes(std::string text) {
    for (std::size_t dash = text.find('-'); dash != std::string::npos; dash = text.find('-'))
        text.erase(dash, 1);
    return text;
}

// A signed decimal number after optional blanks; false when the text does
// not begin with one.
bool readNumber(const std::string& text, std::int32_t& number) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    char* end = nullptr;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin)
        return false;
    number = static_cast<std::int32_t>(value);
    return true;
}

// The host of the service's address, named in the general refusal.
std::string serviceHost() {
    std::string url = DataMgmt::MavletConfiguration::getInstance().getReviewClientInfoURL();
    const std::size_t scheme = url.find("://");
    if (scheme != std::string::npos)
        url.erase(0, scheme + 3);
    const std::size_t end = url.find_first_of("/:?#");
    return end == std::string::npos ? url : url.substr(0, end);
}

// The code of a reply without the service's answer: refused with a
// message of its own, which says what the reply lacked.
constexpr std::int32_t MalformedReply = -1;

const char* replyElement(int kind) {
    return kind == 1 ? "PaymentResponse" : "KVDRESPONSE";
}

// What a reply without its element did not answer, in words.
std::string unansweredBy(int kind) {
    return std::string(kind == 1 ? "held no reply to your payment" : "held no reply to the return sent") +
           " (it has no " + replyElement(kind) + " element)";
}

bool hasReplyElement(int kind, const IOMgmt::FileNamePtr& response) {
    PersistanceMgmt::XMLParser xml;
    std::string reply;
    std::string body;
    return xml.open(response, PersistanceMgmt::XMLParser::kRead) && xml.readXmlIntoMemory(reply, 0) &&
           xml.extractXmlSubstring(body, reply, replyElement(kind), 1);
}

// Request files carry card and identity data: only their owner may read
// them while they exist.
void keepPrivate(const IOMgmt::FileNamePtr& file) {
    if (const std::optional<std::string> path = win32::mapPath(file->getDisplayName(-1)))
        ::chmod(path->c_str(), S_IRUSR | S_IWUSR);
}

// Deletes a request file when the transfer ends, however it ends.
class RequestRemover {
public:
    RequestRemover(const IOMgmt::FileNamePtr& file, bool remove) : m_file(file), m_remove(remove) {}
    ~RequestRemover() {
        if (m_remove && !m_file.isNull() && m_file->fileExist())
            m_file->deleteFile();
    }
    RequestRemover(const RequestRemover&) = delete;
    RequestRemover& operator=(const RequestRemover&) = delete;

private:
    IOMgmt::FileNamePtr m_file;
    bool m_remove;
};

} // namespace

bool MavletReviewWizard::sendReview() {
    if (isTooLate() || isTooEarly())
        return true;
    m_tooLateReply = false;
    m_tooEarlyReply = false;
    m_replyLacked.clear();
    if (m_missingAtStart)
        writeMissingFields();
    m_return.getTaxDataStoreHandle().recalc(true, false);

    std::int32_t code = 0;
    std::string text;
    if (!transfer(1, code, text))
        return false;
    if (code == 0 || code == 49) {
        if (!transfer(2, code, text))
            return false;
    }
    switch (code) {
    case 0:
    case 49:
    case 289:
    case 305:
        return true;
    case 145:
        m_tooEarlyReply = true;
        return true;
    case 146:
        m_tooLateReply = true;
        return true;
    default:
        showRefusal(code, text);
        return false;
    }
}

void MavletReviewWizard::showRefusal(std::int32_t code, const std::string& description) {
    const std::string correct = getWizardValue(kCorrectCardText);
    std::string message;
    switch (code) {
    case 33:
        message =
            "The charge to the credit card you used was\nnot approved. Please enter another credit card.";
        break;
    case 35:
    case 36:
        message = "The credit card number or expiration date you entered is invalid." + correct;
        break;
    case 37:
    case 38:
        message = "The charge to the credit card you used was not approved." + correct;
        break;
    case 39:
        message = "The credit card you used has expired.\nPlease correct the credit card expiration\n"
                  "date or enter another credit card.";
        break;
    case 40:
        message = "The credit card billing address you entered does not match the\n"
                  "issuer's records for the credit card." +
                  correct;
        break;
    case 41:
        message = description;
        break;
    default: {
        if (!m_replyLacked.empty()) {
            message = "Your review request cannot be processed at this time: the review service's answer " +
                      m_replyLacked + ".\nPlease try again later. If this problem persists,\nplease visit " +
                      serviceHost() + " for more information.";
            break;
        }
        char digits[16] = {};
        std::snprintf(digits, sizeof digits, "%03X", static_cast<unsigned>(code));
        message = std::string("Your review request cannot be processed at this time (0x") + digits +
                  ").\nPlease try again later. If this problem persists,\nplease visit " + serviceHost() +
                  " for more information.";
        break;
    }
    }
    unsigned char answer = 0;
    getRetailUserInterface()->displayMessage(message, 0, 0, answer, 0, "MavletReviewWizard#Error");
}

bool MavletReviewWizard::transfer(int kind, std::int32_t& code, std::string& text) {
    const IOMgmt::FileNamePtr request = getReviewFileName(0, kind);
    const IOMgmt::FileNamePtr response = getReviewFileName(1, kind);
    const DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    // The client-information request holds the card data: it never stays
    // on disk, whatever the setting says.
    const bool removeRequest =
        kind == 1 || configuration.getBooleanProperty("ui_prop_rvw_delete_xml_files", true);
    bool result = false;
    bool uploaded = false;
    {
        RequestRemover remover(request, removeRequest);
        bool written = true;
        if (kind == 1)
            writeClientInfo(request);
        else
            written = writeKVDData(request);
        if (!written)
            return false;
        keepPrivate(request);
        if (configuration.getBooleanProperty("ui_prop_rvw_simulate_transfer", false))
            result = true;
        else
            result = uploaded =
                getRetailUserInterface()->uploadForReview(static_cast<std::int16_t>(kind), request, response);
    }
    if (result) {
        code = readResponse(kind, response, text);
        // A reply that came over the network without the service's answer
        // in it is no acceptance: it is refused like an unknown code.
        if (uploaded && !hasReplyElement(kind, response)) {
            code = MalformedReply;
            m_replyLacked = unansweredBy(kind);
        }
        if (response->fileExist())
            response->deleteFile();
    }
    return result;
}

IOMgmt::FileNamePtr MavletReviewWizard::getReviewFileName(int direction, int kind) {
    const char* key = nullptr;
    if (kind == 1)
        key = direction == 0 ? "ClientInfoData" : direction == 1 ? "ClientInfoResp" : nullptr;
    else if (kind == 2)
        key = direction == 0 ? "KVDData" : direction == 1 ? "KVDResp" : nullptr;
    if (!key)
        return IOMgmt::FileNamePtr();
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getFileName(key, "xml");
}

void MavletReviewWizard::writeClientInfo(const IOMgmt::FileNamePtr& request) {
    const std::string expiry = getWizardValue(kExpiryDate);
    const std::size_t slash = expiry.rfind('/');
    const std::string month = slash == std::string::npos ? expiry : expiry.substr(0, slash);
    const std::string year = slash == std::string::npos ? expiry : expiry.substr(slash + 1);
    if (!m_return.propertyExists(PasswordKey))
        m_return.setStringProperty(PasswordKey, getRetailUserInterface()->createGUIDString(true));

    PersistanceMgmt::XMLParser xml;
    xml.open(request, PersistanceMgmt::XMLParser::kWrite);
    const auto leaf = [&xml](const std::string& value, const char* name) { xml.writeXmlString(value, name); };
    const auto field = [this, &leaf](const Primitives::MVImmutableIdentifier& id, const char* name) {
        leaf(getTaxpayerField(id), name);
    };
    const auto value = [this, &leaf](int id, const char* name) { leaf(getWizardValue(id), name); };

    xml.openXmlTag("clientInfo");
    leaf(m_return.getStringProperty(UserIdKey), "userGUID");
    leaf(m_return.getStringProperty(PasswordKey), "passwordGUID");

    xml.openXmlTag("payment");
    value(kBillFirstName, "billToFName");
    value(kBillLastName, "billToLName");
    value(kBillStreet, "billToStreet");
    value(kBillCity, "billToCity");
    value(kBillState, "billToState");
    value(kBillZip, "billToZip");
    leaf(BillingPhone, "billToPhone");
    leaf(BillingEmail, "billToEmail");
    value(kCardNumber, "ccNumber");
    value(kCardSecurityCode, "ccCSC");
    value(kCardType, "ccType");
    leaf(month, "ccExpMonth");
    leaf(year, "ccExpYear");
    xml.closeXmlTag();

    xml.openXmlTag("dataCFM");
    leaf(withoutDashes(getWizardValue(kSSN)), "tpSSN");
    leaf(withoutDashes(getTaxpayerField(TaxpayerInfoFieldIds.Field8)), "spSSN");
    value(kFirstName, "tpFirstName");
    field(TaxpayerInfoFieldIds.Field477, "tpMiddleInitial");
    value(kLastName, "tpLastName");
    field(TaxpayerInfoFieldIds.Field5, "tpSuffix");
    field(TaxpayerInfoFieldIds.Field9, "tpDOB");
    field(TaxpayerInfoFieldIds.Field2, "spFirstName");
    field(TaxpayerInfoFieldIds.Field478, "spMiddleInitial");
    field(TaxpayerInfoFieldIds.Field4, "spLastName");
    field(TaxpayerInfoFieldIds.Field6, "spSuffix");
    field(TaxpayerInfoFieldIds.Field10, "spDOB");
    value(kStreet, "street");
    field(TaxpayerInfoFieldIds.Field21, "aptNO");
    value(kCity, "city");
    value(kState, "state");
    value(kZip, "zip");
    field(TaxpayerInfoFieldIds.Field671, "dayTimePhone");
    leaf("", "dayPhoneBestTimeStart");
    leaf("", "dayPhoneBestTimeEnd");
    field(TaxpayerInfoFieldIds.Field672, "eveningPhone");
    leaf("", "evePhoneBestTimeStart");
    leaf("", "evePhoneBestTimeEnd");
    value(kEmail, "email");
    leaf("3", "preferredContact");
    leaf("N", "foreign2555");
    leaf("N", "foreign104NR");
    xml.closeXmlTag();

    xml.openXmlTag("questions");
    value(kQuestionOne, "question");
    value(kQuestionTwo, "question");
    value(kQuestionThree, "question");
    xml.closeXmlTag();

    xml.closeXmlTag();
    xml.close();
}

// The return's print-data file, written by the installed print-data
// writer. False when it could not be written: an incomplete file is never
// sent.
bool MavletReviewWizard::writeKVDData(const IOMgmt::FileNamePtr& request) {
    const std::string user = m_return.getStringProperty(UserIdKey);
    const std::string password = m_return.getStringProperty(PasswordKey);
    const std::string path = request->getDisplayName(-1);
    const ReviewMgmt::ReviewDataWriter& writer = ReviewMgmt::getReviewDataWriter();
    DataMgmt::TaxDataStoreHandle store = m_return.getTaxDataStoreHandle();
    if (writer && writer(store, user, password, path))
        return true;
    unsigned char answer = 0;
    getRetailUserInterface()->displayMessage("The return's data could not be written for the "
                                             "review.\nNothing more was sent. Please try again later.",
                                             0, 0, answer, 0, "MavletReviewWizard#Error");
    return false;
}

std::int32_t MavletReviewWizard::readResponse(int kind, const IOMgmt::FileNamePtr& response,
                                              std::string& text) {
    std::int32_t code = 0;
    PersistanceMgmt::XMLParser xml;
    std::string reply;
    if (!xml.open(response, PersistanceMgmt::XMLParser::kRead) || !xml.readXmlIntoMemory(reply, 0))
        return 0;
    std::string body;
    if (!xml.extractXmlSubstring(body, reply, replyElement(kind), 1))
        return 0;
    std::string part;
    if (xml.extractXmlSubstring(part, body, "RESPONSE", 1))
        readNumber(part, code);
    if (xml.extractXmlSubstring(part, body, "DESCRIPTION", 1))
        text = xml.translateSpecialChars(part, 0);
    if (xml.extractXmlSubstring(part, body, "ErrorCode", 1))
        readNumber(part, code);
    return code;
}

} // namespace WizardMgmt
