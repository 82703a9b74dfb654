/*
 * Builds the surroundings in which the review wizard is tested, and the helpers that drive and
 * inspect it. SetUp clears the singletons, copies the installation, maps localhost, installs a
 * print-data writer and creates a store with a federal return; TearDown removes the writer, lets
 * go of the return and store and clears the singletons again. Between the two, a test fills
 * fields, passes its actions to runWizard and reads work files or posted requests. Messages for
 * the user go into a record and take their answers from a queue.
 */
#include "ReviewTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "TestPeers.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/persistence/TaxDataStoreManager.h"
#include "datatier/persistence/XMLParser.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "identifiers/FormIds.h"
#include "online/review/ReviewDataWriter.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Network.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"
#include "toolkit/controls/WizardPage.h"

namespace reviewtest {

namespace {

const char* const Installation = "C:\\Program Files\\Mavlet";

// Run at both ends of a test, because these objects live as long as the process and would carry
// one test's return, settings and paths into the next.
void freeSingletons() {
    DataMgmt::TaxDataMgr::freeInstance();
    DataMgmt::MavletConfiguration::freeInstance();
    Utils::UtilitiesMgr::freeInstance();
    PersistanceMgmt::PersistanceMgr::freeInstance();
    FileNameMgmt::FileNameDictionaryMgr::getInstance().useDefaultRoots();
}

std::string readPosixFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string urlDecode(const std::string& text) {
    std::string out;
    // The two digits are looked at only when both lie inside the text, so a % at the very end, or
    // one without hex digits behind it, is copied as it is. %3C gives 3 * 16 + 12 = 60, the
    // character <, and the two digits used are skipped.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

IOMgmt::FileNamePtr workFileName(const std::string& base) {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getFileName(base,
                                                                                                  "xml");
}

} // namespace

void RecordingUserInterface::displayMessage(const std::string& text, unsigned char messageType,
                                            unsigned char buttons, unsigned char& answer, int,
                                            const std::string& helpKey) {
    shown.push_back({text, messageType, buttons, helpKey});
    // With no answer queued the reply is 1; queued answers are used up in order, one for each
    // message.
    answer = 1;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
}

void ReviewTest::SetUp() {
    freeSingletons();
    // The installation without its bitmaps, which the controls' fixture
    // maps from the source tree.
    const std::filesystem::path target = testdriver::posixPath(Installation);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(MAVLET_SOURCE_DIR) + "/install")) {
        if (entry.path().filename() == "bitmaps")
            continue;
        std::filesystem::copy(entry.path(), target / entry.path().filename(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    Utils::UtilitiesMgr::initInstance(0, nullptr, "");
    DataMgmt::MavletConfiguration::initInstance(
        PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
    configuration().setStringProperty(DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "none");
    DataMgmt::TaxDataMgrHandle& manager = DataMgmt::TaxDataMgrHandle::getInstance();
    manager.setUserInterface(&dataUi);

    testdriver::network().mapHost("localhost");
    // The review services of these tests have https addresses on localhost, so the test
    // authority's certificate is written where the file name dictionary places the CA file.
    testdriver::writeFile(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                              .getFileNameDictionary()
                              .getTrustedCAFile()
                              ->getDisplayName(-1),
                          readPosixFile(onlinetest::certificates().authority));

    // Stands in for the printing subsystem's print-data writer.
    ReviewMgmt::setReviewDataWriter([this](DataMgmt::TaxDataStoreHandle& written, const std::string& user,
                                           const std::string& password, const std::string& path) {
        // The lambda reads store through this when the writer runs, not when it is installed, so
        // the assignment further down comes in time.
        EXPECT_TRUE(written == store);
        testdriver::writeFile(path,
                              "<KVD pages=\"1\" user=\"" + user + "\" pwd=\"" + password + "\">\n</KVD>\n");
        return true;
    });
    manager.newTaxDataStore(DataMgmt::TaxDataStoreHandle());
    store = manager.getTaxDataStores().getTaxDataStoreHandle();
    federal = store.createTaxReturn(DataMgmt::kFederalReturn);
}

void ReviewTest::TearDown() {
    // The writer holds a pointer to this fixture and must go before the fixture does. The handles
    // are let go next, ahead of the singletons that manage what they refer to.
    ReviewMgmt::setReviewDataWriter(nullptr);
    federal = DataMgmt::TaxReturnHandle();
    store = DataMgmt::TaxDataStoreHandle();
    freeSingletons();
}

void ReviewTest::fillTaxpayer() {
    setField(1, "Ann");
    setField(3, "Lee");
    setField(7, "123-45-6789");
    setField(20, "1 Main St");
    setField(22, "Springfield");
    setField(23, "IL");
    setField(24, "627011234");
}

void ReviewTest::setField(int id, const std::string& text) {
    federal.setFieldValue(FormIds::Form92, Primitives::MVImmutableIdentifier(id), 1, text, false);
}

std::string ReviewTest::field(int id) {
    return federal.getFieldAsString(FormIds::Form92, 1, Primitives::MVImmutableIdentifier(id));
}

DataMgmt::MavletConfiguration& ReviewTest::configuration() {
    return DataMgmt::MavletConfiguration::getInstance();
}

void ReviewTest::serviceAt(std::uint16_t port) {
    const std::string site = "https://localhost:" + std::to_string(port);
    configuration().setStringProperty("ui_url_review_client_info", site + "/clientinfo");
    configuration().setStringProperty("ui_url_review_kvd", site + "/kvd");
}

std::string ReviewTest::httpReply(const std::string& body, int status) {
    // The empty line made by the double line end separates the header from the body, and
    // Content-Length counts the body's bytes: <a/> gives 4.
    return "HTTP/1.0 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
           "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string ReviewTest::workFile(const std::string& base) {
    const IOMgmt::FileNamePtr file = workFileName(base);
    return file->fileExist() ? testdriver::readFile(file->getDisplayName(-1)) : std::string();
}

std::string ReviewTest::workFilePath(const std::string& base) {
    return workFileName(base)->getDisplayName(-1);
}

bool ReviewTest::workFileExists(const std::string& base) {
    return workFileName(base)->fileExist();
}

void ReviewTest::writeWorkFile(const std::string& base, const std::string& bytes) {
    const IOMgmt::FileNamePtr file = workFileName(base);
    // The folder is the path up to its last backslash. It is made first, because it may not exist
    // yet when a test writes its first work file.
    testdriver::makeFolder(file->getDisplayName(-1).substr(0, file->getDisplayName(-1).rfind('\\')));
    testdriver::writeFile(file->getDisplayName(-1), bytes);
}

// Takes the text after the first empty line, +4 for the four characters of the separator, and
// requires it to begin with the field name; rfind with position 0 tests only that start. A body of
// ClientXMLData=%3Ca%3E gives <a>. Without a body, or with another field first, the result is
// empty.
std::string ReviewTest::postedXml(const std::string& request) {
    const std::size_t body = request.find("\r\n\r\n");
    const std::string form = body == std::string::npos ? std::string() : request.substr(body + 4);
    const std::string field = "ClientXMLData=";
    if (form.rfind(field, 0) != 0)
        return {};
    return urlDecode(form.substr(field.size()));
}

std::string ReviewTest::element(const std::string& xml, const std::string& name, int occurrence) {
    PersistanceMgmt::XMLParser parser;
    std::string text;
    parser.extractXmlSubstring(text, xml, name, occurrence);
    return text;
}

int ReviewTest::runWizard(WizardMgmt::MavletReviewWizard& wizard, const std::function<void(HWND)>& actions) {
    // The actions are registered before doModal, which does not return until the dialog has ended;
    // they run while it is open.
    testdriver::answerDialog(actions, testdriver::DialogMatcher{resources::EmptyDialog, ""});
    return wizard.doModal();
}

namespace {

// A box of the page shown, by its offset from the user-button base (12).
HWND pageBox(HWND dialog, int offset) {
    return testdriver::findWindow({"", "", "", 12 + offset, dialog, false, true});
}

void fillIfEmpty(HWND dialog, int offset, const char* text) {
    HWND box = pageBox(dialog, offset);
    if (box != nullptr && testdriver::inspect(box).text.empty())
        SetWindowTextA(box, text);
}

// The contact and payment pages let the user on only with what they check;
// a walk through the wizard gives them valid entries where there are none.
void satisfyPage(HWND dialog) {
    // The page is recognised by the boxes it has. Offset 15 marks the payment page; the contact
    // page has the evening phone at 10 but no box at 8, whereas the personal page has both and is
    // left alone. Pages that match neither get no entries.
    if (pageBox(dialog, 15) != nullptr) { // the card-type list: payment
        fillIfEmpty(dialog, 6, "5105 1051 0510 5100");
        fillIfEmpty(dialog, 20, "123");
        fillIfEmpty(dialog, 7, "12/2008");
        fillIfEmpty(dialog, 8, "Ann");
        fillIfEmpty(dialog, 9, "Lee");
        fillIfEmpty(dialog, 10, "1 Main St");
        fillIfEmpty(dialog, 11, "Springfield");
        fillIfEmpty(dialog, 12, "IL");
        fillIfEmpty(dialog, 13, "62701");
    } else if (pageBox(dialog, 10) != nullptr && pageBox(dialog, 8) == nullptr) { // contact
        fillIfEmpty(dialog, 6, "ann@example.com");
    }
}

} // namespace

void ReviewTest::next(HWND dialog, int times) {
    for (int i = 0; i < times; ++i) {
        // Filled before the click, because Next checks the page and would otherwise stay on it,
        // and the remaining clicks would then fall short of their pages.
        satisfyPage(dialog);
        testdriver::click(GetDlgItem(dialog, Next));
    }
}

bool ReviewTest::shown(HWND dialog, int id) {
    return testdriver::inspect(GetDlgItem(dialog, id)).visible;
}

void ReviewTest::typeQuestion(WizardMgmt::MavletReviewWizard& wizard, const std::string& text) {
    // The box is searched inside the page's window, where this id belongs to the question box, and
    // not through the dialog, where it gives the Send button. The click also gives the box the
    // focus for the keys that follow.
    testdriver::click(testdriver::findControl(controlstest::windowOf(*wizard.getCurrentPage()), Send));
    testdriver::type(text);
}

std::string ReviewTest::questionBoxText(WizardMgmt::MavletReviewWizard& wizard) {
    return testdriver::inspect(
               testdriver::findControl(controlstest::windowOf(*wizard.getCurrentPage()), Send))
        .text;
}

} // namespace reviewtest
