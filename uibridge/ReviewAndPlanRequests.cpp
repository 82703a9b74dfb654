// The professional review's uploads and the financial-plan request: one
// POST with one form field each, the reply body kept in a file.

#include <cstdio>
#include <filesystem>
#include <string>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/persistence/XMLParser.h"
#include "online/internet/InternetConnection.h"
#include "online/internet/RequestParameterList.h"
#include "platform/win32/kernel/PathSpace.h"
#include "uibridge/UIRetailBridgeImp.h"

namespace UIBridgeMgmt {

namespace {

constexpr std::int16_t Success = 200;
constexpr unsigned char PlainMessage = 0;

// The work files' folder may not exist yet on a new installation.
void makeFolderOf(const IOMgmt::FileNamePtr& file) {
    const std::string path = file->getDisplayName(-1);
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos)
        return;
    if (const auto folder = win32::mapPath(path.substr(0, slash))) {
        std::error_code ignored;
        std::filesystem::create_directories(*folder, ignored);
    }
}

std::string reviewAddress(std::uint16_t kind) {
    const DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    switch (kind) {
    case 0:
        return configuration.getStringProperty("ui_url_review_test", "");
    case 1:
        return configuration.getReviewClientInfoURL();
    case 2:
        return configuration.getReviewKVDURL();
    default:
        return "";
    }
}

bool isSecureAddress(const std::string& url) {
    return url.size() > 8 && (url.rfind("https://", 0) == 0 || url.rfind("HTTPS://", 0) == 0);
}

} // namespace

bool UIRetailBridgeImp::uploadForReview(std::uint16_t kind, const IOMgmt::FileNamePtr& request,
                                        const IOMgmt::FileNamePtr& reply) {
    std::string text;
    const std::string url = reviewAddress(kind);
    if (kind <= 2) {
        PersistanceMgmt::XMLParser parser;
        if (parser.open(request, PersistanceMgmt::XMLParser::kRead))
            parser.readXmlIntoMemory(text, kind == 0 ? 1 : 0);
        parser.close();
    }
    InternetMgmt::RequestParameterList parameters;
    parameters.add("ClientXMLData", text, false);

    InternetMgmt::InternetConnectionPtr connection = InternetMgmt::createInternetConnection();
    std::int16_t status = 0;
    bool posted = false;
    std::string error;
    if (!isSecureAddress(url)) {
        error = "The review service's address is not a secure (https) address.";
    } else {
        makeFolderOf(reply);
        posted = connection->postToFile(reply, parameters, url, &status);
        error = connection->getError(-1);
    }
    const bool result = posted && status == Success;
    if (!result) {
        char statusLine[32] = "";
        std::snprintf(statusLine, sizeof statusLine, "HTTP status: %d", static_cast<int>(status));
        unsigned char answer = 0;
        displayMessage(error + "\n\n" + statusLine + "\n\nSelect OK, and try again later.\n", PlainMessage, 1,
                       answer, 0, "NoHelp");
    }
    connection->disconnect();
    parameters.clear();
    return result;
}

bool UIRetailBridgeImp::requestFreeFinancialPlan(int, const std::string& data) {
    if (!isProductSiteReachable())
        return false;
    const IOMgmt::FileNamePtr reply =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getWorkFile("ffp", "htm");
    if (reply.isNull())
        return false;
    const std::string url = DataMgmt::MavletConfiguration::getInstance().getFreeFinancialPlanURL();
    InternetMgmt::RequestParameterList parameters;
    parameters.add("mavletData", data, false);

    std::int16_t status = 0;
    bool posted = false;
    {
        InternetMgmt::InternetConnectionPtr connection = InternetMgmt::createInternetConnection();
        makeFolderOf(reply);
        posted = connection->postToFile(reply, parameters, url, &status);
    }
    parameters.clear();
    if (!posted || status != Success)
        return false;
    openInBrowser(reply->getDisplayName(-1));
    return true;
}

} // namespace UIBridgeMgmt
