/*
 * Checks the exact bytes a form post puts on the wire and how its answer comes back.
 * postAndReceive starts a scripted server, posts to it and returns the raw request, which tests
 * compare with head() plus a body written out by hand. The parameters decide the form of the body:
 * URL-encoded fields, an XML text sent raw, or multipart once a file is among them. The remaining
 * tests cover an unreadable file, the body file on disk and reading an answer piece by piece.
 */
#include "OnlineTest.h"

#include "online/internet/InternetConnection.h"
#include "online/internet/RequestParameterList.h"

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "platform/testdriver/FileSystem.h"

#include <gtest/gtest.h>

namespace onlinetest {
namespace {

using InternetMgmt::InternetConnectionPtr;
using InternetMgmt::RequestParameterList;

constexpr char kHeadLines[] = "Accept-Language: en-us\r\nAccept-Charset: iso-8859-1,*,utf-8\r\n"
                              "User-Agent: Mavlet-OpenSSL-Client/1.1\r\n";
constexpr char kUrlEncoded[] = "Content-Type: application/x-www-form-urlencoded\r\n";
// kDelimiter is this boundary with two more dashes in front, as multipart bodies require; change
// both together.
constexpr char kMultipart[] =
    "Content-Type: multipart/form-data; boundary=-------------------------7363605028627\r\n";
constexpr char kDelimiter[] = "---------------------------7363605028627\r\n";
// The length of 8 is that of "received", so the two must be changed together.
constexpr char kReply[] = "HTTP/1.0 200 OK\r\nContent-Length: 8\r\n\r\nreceived";

class PostTest : public OnlineTest {
protected:
    InternetConnectionPtr connection() {
        InternetConnectionPtr made = InternetMgmt::createInternetConnection();
        made->setTimeout(10);
        return made;
    }

    // Posts through a scripted server and answers the request it received.
    std::string postAndReceive(RequestParameterList& parameters, bool tls = false) {
        // The certificate and the URL scheme below follow the same flag; otherwise client and
        // server would disagree about TLS.
        ScriptedServer server({Exchange{kReply}}, tls ? &certificates().good : nullptr);
        InternetConnectionPtr c = connection();
        IOMgmt::FileNamePtr reply = downloadFile("reply.txt");
        std::int16_t status = 0;
        EXPECT_TRUE(
            c->postToFile(reply, parameters, url(tls ? "https" : "http", server.port(), "/submit"), &status))
            << c->getError(-1);
        EXPECT_EQ(status, 200);
        EXPECT_EQ(contents(reply), "received");
        c->disconnect();
        std::vector<std::string> requests = server.finish();
        // With no request recorded the empty string makes the caller's comparison fail, where
        // requests[0] would read past the end.
        return requests.empty() ? "" : requests[0];
    }

    // Callers compare whole requests, so the order of the header lines counts as well as their
    // text. The length is that of the body after any escaping.
    static std::string head(const std::string& contentType, std::size_t length) {
        return std::string("POST /submit HTTP/1.0\r\n") + kHeadLines + contentType +
               "Content-Length: " + std::to_string(length) + "\r\n\r\n";
    }
};

TEST_F(PostTest, SendsUrlEncodedFormFieldsOverHttpAndHttps) {
    for (bool tls : {false, true}) {
        RequestParameterList parameters;
        parameters.add("Client XML", "<a>&b.c</a>", false);
        parameters.add("n", "1 2\r\n", false);
        // A space becomes +, CR LF becomes %0D%0A, and even the dot is escaped, as %2E. The &
        // inside the value must be %26, because a bare & separates the fields. Escaped, the body
        // is 48 bytes long, and that is the Content-Length expected.
        std::string body = "Client+XML=%3Ca%3E%26b%2Ec%3C%2Fa%3E&n=1+2%0D%0A";
        EXPECT_EQ(postAndReceive(parameters, tls), head(kUrlEncoded, body.size()) + body) << tls;
    }
}

TEST_F(PostTest, SendsAnXmlBodyAsItIs) {
    RequestParameterList parameters;
    parameters.add("xml", "<survey a=\"1\">x & y</survey>", false);
    parameters.add("other", "ignored", false);
    // The value follows "xml=" and a line feed without any escaping, and the second parameter
    // isn't sent at all. The Content-Type still names the URL-encoded form.
    std::string body = "xml=\n<survey a=\"1\">x & y</survey>";
    EXPECT_EQ(postAndReceive(parameters), head(kUrlEncoded, body.size()) + body);
}

TEST_F(PostTest, SendsAMultipartBodyWithTheFilesBytes) {
    testdriver::writeFile("C:\\data\\f.bin", "xyz");
    RequestParameterList parameters;
    parameters.add("a", "b", false);
    parameters.add("f", "C:\\data\\f.bin", true);
    // Each part is a delimiter line, its headers, a blank line and the data with a CR LF. The
    // closing delimiter has two more dashes at its end, and the filename is the full path as the
    // parameter gave it.
    std::string body = std::string(kDelimiter) + "Content-Disposition: form-data; name=\"a\"\r\n\r\nb\r\n" +
                       kDelimiter +
                       "Content-Disposition: form-data; name=\"f\"; filename=\"C:\\data\\f.bin\"\r\n"
                       "Content-Type: application/octet-stream\r\n\r\nxyz\r\n"
                       "---------------------------7363605028627--\r\n";
    EXPECT_EQ(postAndReceive(parameters, true), head(kMultipart, body.size()) + body);
}

TEST_F(PostTest, ALargeFileGoesOutWhole) {
    std::string bytes;
    // Steps of 7 modulo 256 run through all 256 byte values, so the file holds zeros, CRs and LFs.
    // Sending that stopped at a zero, changed a line end or lost a block would break the match
    // below.
    for (int i = 0; i < 300000; ++i)
        bytes += static_cast<char>(i * 7);
    testdriver::writeFile("C:\\data\\return.dat", bytes);
    RequestParameterList parameters;
    parameters.add("f", "C:\\data\\return.dat", true);
    std::string request = postAndReceive(parameters, true);
    EXPECT_NE(request.find("\r\n\r\n" + bytes + "\r\n"), std::string::npos);
}

TEST_F(PostTest, AFileThatCannotBeReadFailsThePostBeforeSending) {
    ScriptedServer server({Exchange{kReply}});
    RequestParameterList parameters;
    parameters.add("f", "C:\\data\\missing.bin", true);
    InternetConnectionPtr c = connection();
    std::int16_t status = 0;
    EXPECT_FALSE(
        c->postToFile(downloadFile("reply.txt"), parameters, url("http", server.port(), "/submit"), &status));
    // This 400 comes from the client itself: the only entry the server returns is empty, so no
    // request was there to be answered.
    EXPECT_EQ(status, 400);
    EXPECT_EQ(c->getError(-1), "Could not construct a multipart submission file.");
    c->disconnect();
    std::vector<std::string> requests = server.finish();
    EXPECT_EQ(requests, std::vector<std::string>{""});
}

TEST_F(PostTest, NothingOfTheBodyIsLeftOnDisk) {
    RequestParameterList parameters;
    parameters.add("ccNumber", "4111111111111111", false);
    postAndReceive(parameters, true);
    IOMgmt::FileNamePtr bodyFile =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getFileName("Submit",
                                                                                               "post");
    // By now the connection is disconnected and gone, so this checks what remains after a post,
    // not what exists during one.
    EXPECT_FALSE(bodyFile->fileExist());
}

TEST_F(PostTest, PostLeavesTheAnswerToRead) {
    // Without a Content-Length the body ends where the server's data ends. Its 40000 bytes exceed
    // two full pieces of 16384, so read() must be called at least three times for the data.
    ScriptedServer server({Exchange{"HTTP/1.0 200 OK\r\n\r\n" + std::string(40000, 'r')}});
    RequestParameterList parameters;
    parameters.add("q", "1", false);
    InternetConnectionPtr c = connection();
    ASSERT_TRUE(c->post(parameters, url("http", server.port(), "/status")));
    EXPECT_EQ(c->getStatusCode(), 200);
    std::string answer;
    char piece[16384];
    int count = 0;
    // Zero and negative counts both end the loop, so only the comparison of the whole text below
    // tells a complete answer from one cut short.
    while ((count = c->read(piece, sizeof piece)) >= 1)
        answer.append(piece, static_cast<std::size_t>(count));
    EXPECT_EQ(answer, std::string(40000, 'r'));
}

} // namespace
} // namespace onlinetest
