// The data tier's posts to its servers and the retirement-account request,
// over the program's HTTP client.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "online/internet/InternetConnection.h"
#include "online/internet/RequestParameterList.h"
#include "platform/win32/kernel/CrtFiles.h"
#include "platform/win32/kernel/PathSpace.h"
#include "uibridge/DataUIRetailBridgeImp.h"

namespace UIBridgeMgmt {

namespace {

constexpr std::size_t ChunkSize = 16384;
constexpr std::int16_t Success = 200;

// The work files' folder is made on first use.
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

// The reply body into the file. A read that fails, a write that falls
// short or a body shorter than its announced length stores nothing: the
// partial file is removed, so that no caller reads a cut-off reply as the
// server's answer.
bool storeReply(InternetMgmt::InternetConnection& connection, const IOMgmt::FileNamePtr& reply) {
    const std::string path = reply->getDisplayName(-1);
    makeFolderOf(reply);
    crt::File file(crt::fopen(path.c_str(), "wb+"));
    if (!file)
        return false;
    std::unique_ptr<char[]> chunk(new char[ChunkSize]);
    long long stored = 0;
    bool complete = true;
    for (;;) {
        const int count = connection.read(chunk.get(), static_cast<int>(ChunkSize));
        if (count == 0)
            break;
        if (count < 0 || std::fwrite(chunk.get(), 1, static_cast<std::size_t>(count), file.get()) !=
                             static_cast<std::size_t>(count)) {
            complete = false;
            break;
        }
        stored += count;
    }
    const int announced = connection.getContentLength();
    if (announced > 0 && stored != announced)
        complete = false;
    if (std::fclose(file.release()) != 0)
        complete = false;
    if (!complete)
        reply->deleteFile();
    return complete;
}

// The text between the last opening and the last closing tag; false when
// either is missing or they stand the wrong way round.
bool lastElement(const std::string& text, const std::string& name, std::string& value) {
    const std::string opening = "<" + name + ">";
    const std::size_t start = text.rfind(opening);
    const std::size_t end = text.rfind("</" + name + ">");
    if (start == std::string::npos || end == std::string::npos || end < start + opening.size())
        return false;
    value = text.substr(start + opening.size(), end - start - opening.size());
    return true;
}

constexpr unsigned char PlainMessage = 0;
constexpr unsigned char InformationMessage = 3;

} // namespace

// A failure without an error text of the client's (a status other than
// 200) says so, rather than showing an empty box.
bool DataUIRetailBridgeImp::writeServerResponse(InternetMgmt::RequestParameterList& parameters,
                                                std::string& url, IOMgmt::FileNamePtr& reply) {
    InternetMgmt::InternetConnectionPtr connection = InternetMgmt::createInternetConnection();
    const bool posted = connection->post(parameters, url);
    if (posted && connection->getStatusCode() == Success && !reply.isNull() &&
        storeReply(*connection, reply)) {
        connection->disconnect();
        return true;
    }
    std::string text = connection->getError(-1);
    if (text.empty() && connection->getStatusCode() == Success)
        text = "The server's reply could not be received whole.";
    else if (text.empty())
        text = "The server did not accept the request (HTTP status " +
               std::to_string(connection->getStatusCode()) + ").";
    unsigned char answer = 0;
    displayMessage(text, InformationMessage, 1, answer, 1, "kDlg_ToDo");
    if (posted)
        connection->disconnect();
    return false;
}

// The reply is read by itself: the caller's message takes only the result.
bool DataUIRetailBridgeImp::requestRindleIRA(std::string& message, const std::string& data) {
    if (!isProductSiteReachable())
        return false;
    const std::string url = DataMgmt::MavletConfiguration::getInstance().getRindleIRAURL();
    const IOMgmt::FileNamePtr reply =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getWorkFile("rnIRA",
                                                                                               "html");

    InternetMgmt::RequestParameterList parameters;
    parameters.add("RindleIRAData", data, false);
    InternetMgmt::InternetConnectionPtr connection = InternetMgmt::createInternetConnection();
    std::int16_t status = 0;
    makeFolderOf(reply);
    const bool posted = connection->postToFile(reply, parameters, url, &status);
    parameters.clear();
    unsigned char answer = 0;
    if (!posted || status != Success) {
        displayMessage("Error submitting Rindle IRA request.", PlainMessage, 1, answer, 3, "NoHelp");
        return false;
    }
    connection->disconnect();

    crt::File file(crt::fopen(reply->getDisplayName(-1).c_str(), "rb"));
    if (!file) {
        message = "Could not open local file to read Rindle IRA response";
        displayMessage(message, PlainMessage, 1, answer, 3, "NoHelp");
        return false;
    }
    std::string text;
    std::unique_ptr<char[]> chunk(new char[ChunkSize]);
    // Each piece counts as text up to its first zero byte.
    for (std::size_t count; (count = std::fread(chunk.get(), 1, ChunkSize, file.get())) > 0;) {
        const std::string piece(chunk.get(), count);
        text += piece.substr(0, piece.find('\0'));
    }
    file.reset();

    std::string code;
    if (!lastElement(text, "ERRORCODE", code)) {
        message = "Couldn't find any ERRORCODE element in the server's response.";
        return false;
    }
    std::string information;
    if (!lastElement(text, "INFO", information)) {
        message = "Couldn't find any INFO element in the server's response.";
        return false;
    }
    message = information.empty() ? std::string("We cannot process your m_application because the server is "
                                                "temporarily unavailable.  ") +
                                        "Please try again later."
                                  : information;
    return std::atoi(code.c_str()) == 0;
}

} // namespace UIBridgeMgmt
