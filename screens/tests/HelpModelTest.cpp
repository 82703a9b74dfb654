// Help Central's model: help contexts become addresses of the installed help
// pages, and the two help scripts are written inside the help folder.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/help/HelpFiles.h"
#include "platform/testdriver/FileSystem.h"
#include "screens/help/HelpCentralPresentModel.h"
#include "screens/tests/HelpTestSupport.h"

namespace {

using UIMgmt::HelpCentralPresentModel;

using helptest::kInstallation;
// Checks how help contexts turn into keys, keys into links and links into file addresses, and how
// the two scripts are written. A context such as form:12 becomes a key, the key is looked up in
// helplinks.txt and shortened until a link is found, and the link is appended to the start page's
// address behind the edition. Resolving starts from such an address and looks for the page it
// means, leaving the address as it is when there is none. The fixture gives each test a new model
// over a new store, and the tests write the help files they depend on.
const char* const kStartPage = "file:///C:/Program%20Files/Mavlet/help/us/index.htm";
const char* const kMediaURL = "file:///C:/Program%20Files/Mavlet/media";

// The part before the first colon picks the kind, and the rest is split at commas: formfield:12,34
// gives the form FED#Form12 and then its field, FED#Form12#Form12_Field34. A needed part that is
// absent or empty makes the whole key empty, as in formfield:12 or stateformfield:ca,,8. State
// codes come out in capitals. A topic is taken whole, so topic:a:b keeps its second colon.
TEST(HelpContextTest, ContextsBecomeHelpKeys) {
    const struct {
        const char* context;
        const char* key;
    } cases[] = {
        {"topic:Mavlet", "Mavlet"},
        {"uicontext:FinalErrorCheck", "FinalErrorCheck"},
        {"form:12", "FED#Form12"},
        {"formfield:12,34", "FED#Form12#Form12_Field34"},
        {"formfield:,5", ""},
        {"formfield:12", ""},
        {"stateform:ca,12", "State#CA#Form12"},
        {"stateform:ca", ""},
        {"stateformfield:ca,7,8", "State#CA#Form7#Form7_Field8"},
        {"stateformfield:ca,7", ""},
        {"stateformfield:ca,,8", ""},
        {"emptyURL", ""},
        {"emptyHelpId:523", ""},
        {"other:thing", ""},
        {"topic:a:b", "a:b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpCentralPresentModel::contextToHelpKey(c.context), c.key) << c.context;
}

class HelpModelTest : public helptest::HelpDataTest {
protected:
    void SetUp() override {
        HelpDataTest::SetUp();
        model = std::make_unique<HelpCentralPresentModel>(store);
    }
    void TearDown() override {
        model.reset();
        HelpDataTest::TearDown();
    }

    std::unique_ptr<HelpCentralPresentModel> model;
};

// For formfield:12,99 the key FED#Form12#Form12_Field99 has no link, so its last part is cut off
// and FED#Form12 gives form12.htm. form:7 drops down to FED and start.htm in the same way.
// topic:Unknown has no # to cut and still gets the FED page. A context without a key goes into the
// address as it stands.
TEST_F(HelpModelTest, AddressesCarryTheLinkFoundForTheContextOrTheContextItself) {
    writeHelpFile("helplinks.txt", "; the federal help links\n"
                                   "FED=start.htm\n"
                                   "FED#Form12=form12.htm\n"
                                   "FED#Form12#Form12_Field34=field34.htm\n"
                                   "Mavlet=welcome.htm\n"
                                   "State#CA#Form12=ca12.htm\n");
    const std::string base = std::string(kStartPage) + "#edition=mavlet";
    const struct {
        const char* context;
        std::string address;
    } cases[] = {
        {"topic:Mavlet", base + ",cshurl:welcome.htm"},
        {"formfield:12,34", base + ",cshurl:field34.htm"},
        // The key is shortened at its last "#" until a link is found.
        {"formfield:12,99", base + ",cshurl:form12.htm"},
        {"form:7", base + ",cshurl:start.htm"},
        {"topic:Unknown", base + ",cshurl:start.htm"},
        {"stateform:ca,12", base + ",cshurl:ca12.htm"},
        {"formfield:12", base + ",formfield:12"},
        {"emptyURL", base + ",emptyURL"},
        {"", base},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model->buildHelpURL(c.context), c.address) << c.context;

    // DEBUG goes between the edition and the context. The setting lives in the shared
    // configuration, which TearDown frees, so it does not reach the next test.
    DataMgmt::MavletConfiguration::getInstance().setBooleanProperty("ui_prop_help_debug_javascript", true);
    EXPECT_EQ(model->buildHelpURL("emptyURL"), base + ",DEBUG,emptyURL");
}

TEST_F(HelpModelTest, WithoutALinkForFedTheAddressCarriesTheContext) {
    writeHelpFile("helplinks.txt", "FED#Form12=form12.htm\n");
    const std::string base = std::string(kStartPage) + "#edition=mavlet";
    EXPECT_EQ(model->buildHelpURL("topic:X"), base + ",topic:X");
    // The flag decides whether the key may be shortened: without it the field's key must match
    // exactly and gives an empty string, with it the cut key FED#Form12 is found.
    EXPECT_EQ(model->lookupHelpLink("FED#Form12#Form12_Field1", false), "");
    EXPECT_EQ(model->lookupHelpLink("FED#Form12#Form12_Field1", true), "form12.htm");
    // A missing link file counts as one without links: even form:12, which had a link in it, now
    // travels as a context.
    std::filesystem::remove(helpFolder() + "/helplinks.txt");
    EXPECT_EQ(model->buildHelpURL("form:12"), base + ",form:12");
}

// The start page picks the page an address names from what follows the
// edition; what names no page there leaves the start page itself.
TEST_F(HelpModelTest, AnAddressShowsThePageItsContextNames) {
    namespace fs = std::filesystem;
    writeHelpFile("helplinks.txt", "FED=index.htm\nWages=wages.htm\nGone=gone.htm\n");
    // One level above helpFolder(), so State and outside.htm lie beside us. Links are relative to
    // us: ../outside.htm/../../x climbs from help/us to help, goes into outside.htm, back to help
    // and out to its parent, and is refused although outside.htm exists.
    const std::string help = testdriver::posixPath(std::string(kInstallation) + "\\help");
    fs::create_directories(help + "/State/ca");
    std::ofstream(help + "/State/ca/f540.htm") << "<html></html>";
    std::ofstream(help + "/outside.htm") << "<html></html>";
    // A page written for a help link, in the user's help pages of the federal return.
    const IOMgmt::FileNamePtr written =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getHelpLinkFile("us",
                                                                                                   "u_OIHL");
    // An output stream does not create folders, and opening a file in a missing one would fail
    // silently, leaving the faq case without its page.
    written->createDirectory();
    std::ofstream(testdriver::posixPath(written->getDisplayName(-1))) << "<html></html>";

    const std::string folder = "file:///C:/Program%20Files/Mavlet/help/";
    const std::string base = std::string(kStartPage) + "#edition=mavlet";
    const struct {
        const char* tail;
        std::string page;
    } cases[] = {
        {",cshurl:wages.htm", folder + "us/wages.htm"},
        {",DEBUG,cshurl:wages.htm", folder + "us/wages.htm"},
        {",url:../mm/us/f1040.htm", folder + "us/f1040.htm"}, // the edition's folder is the help folder
        {",url:../us/fw2.htm", folder + "us/fw2.htm"},
        {",url:../State/ca/f540.htm", folder + "State/ca/f540.htm"},
        {",url:../../samples/sample.m06", base + ",url:../../samples/sample.m06"}, // out of the help folder
        {",url:../outside.htm/../../x", base + ",url:../outside.htm/../../x"},
        {",url:nowhere.htm", base + ",url:nowhere.htm"},
        {",faq:u_OIHL", written->getURLName()},
        {",faq:nothing", base + ",faq:nothing"},
        {",faq:..\\x", base + ",faq:..\\x"},
        {",rapidfind:mv:helpfile=wages.htm", folder + "us/wages.htm"},
        {",rapidfind:mv:HelpAnchor=Wages", folder + "us/wages.htm"},
        {",rapidfind:mv:helpanchor=Gone", base + ",rapidfind:mv:helpanchor=Gone"},
        {",rapidfind:mv:TOPICHELP=SharedText,FilingStatus",
         "file:///C:/Program%20Files/Mavlet/helppages/filingstatus.htm"},
        {",mv:helpfile=interest.htm", folder + "us/interest.htm"}, // a link of Help Central's own pane
        {",../us/dividends.htm", folder + "us/dividends.htm"},
        {",emptyURL", base + ",emptyURL"},
        {",topic:X", base + ",topic:X"},
        {"", base},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model->resolveHelpAddress(base + c.tail), c.page) << c.tail;

    // A state's help-file link leads to its own folder.
    model->setTaxReturn(store.createTaxReturn(5));
    EXPECT_EQ(model->resolveHelpAddress(base + ",rapidfind:mv:helpfile=f540.htm"),
              folder + "State/ca/f540.htm");
}

TEST_F(HelpModelTest, HelpFilesStayInsideTheHelpFolder) {
    const FileNameMgmt::FileNameDictionary& dictionary =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
    // An abbreviation becomes a folder name in the path, so names that climb or contain a
    // separator, the empty name and the single dot are refused with an exception.
    for (const char* abbreviation : {"..", "us\\..\\..", "a/b", "", "."})
        EXPECT_THROW(FileNameMgmt::getHelpEnvironmentScript(dictionary, abbreviation),
                     Exceptions::MavletException)
            << abbreviation;
    EXPECT_EQ(FileNameMgmt::getHelpPathScript(dictionary, "us")->getDisplayName(-1),
              std::string(kInstallation) + "\\help\\us\\mvpaths.js");
}

TEST_F(HelpModelTest, TheEnvironmentScriptNamesTheEditionTheStatesAndTheVideoFolder) {
    EXPECT_TRUE(model->writeHelpEnvironment());
    // The whole text is compared byte for byte, read in binary mode, so tabs, the doubled blank
    // before makeStateElement and the plain LF line ends count too.
    EXPECT_EQ(readHelpFile("MVENV.JS"),
              std::string("// MVENV.JS - Generated by Mavlet\n"
                          "\n"
                          "function MVENVgetFedHelpEdition()\n"
                          "{\n"
                          "\treturn \"mm\";\n"
                          "}\n"
                          "\n"
                          "function MVENVgetInstalledStates() \n"
                          "{\n"
                          "\tvar states = new Array();\n"
                          "\tvar count = 0;\n"
                          "\n"
                          "\tstates[count++] =  makeStateElement( \"CA\", \"California\" );\n"
                          "\n"
                          "\treturn states;\n"
                          "}\n"
                          "\n"
                          "function MVENVgetVideoPath( )\n"
                          "{\n"
                          "\treturn \"") +
                  kMediaURL +
                  "\";\n"
                  "}\n"
                  "\n"
                  "var MVENV_js_included = true;\n");
}

TEST_F(HelpModelTest, AnUnwritableEnvironmentScriptIsReportedAndNothingIsLeftHalfWritten) {
    // A folder that is not empty stands under the script's name, so no file can take its place.
    // The failure has to leave that folder alone and leave no temporary file behind.
    std::filesystem::create_directories(helpFolder() + "/MVENV.JS/inside");
    EXPECT_FALSE(model->writeHelpEnvironment());
    EXPECT_TRUE(std::filesystem::is_directory(helpFolder() + "/MVENV.JS"));
    EXPECT_FALSE(std::filesystem::exists(helpFolder() + "/MVENV.JS.tmp"));
}

TEST_F(HelpModelTest, ThePathScriptSectionIsReplacedAndEverythingElseKept) {
    const std::string paths =
        std::string("sVideoPath = \"") + kMediaURL + "\";\nsBitmapPath = \"" + kMediaURL + "\";\n";
    // The lines strictly between the markers are replaced and the marker lines stay: old1 and old2
    // give way to the two path lines, while var a and var b are kept. A file without markers
    // counts as rewritten with the same text. In the CR LF case the delimiter passed is still LF,
    // and the new lines take over the CR. An end marker on the line of the start marker is passed
    // over. A false result leaves the file untouched, as for a section that is never closed.
    const struct {
        const char* name;
        std::string before;
        bool rewritten;
        std::string after;
    } cases[] = {
        {"section replaced", "var a;\n// MV_JS(Start)\nold1\nold2\n// MV_JS(End)\nvar b;\n", true,
         "var a;\n// MV_JS(Start)\n" + paths + "// MV_JS(End)\nvar b;\n"},
        {"no section", "var a;\nvar b;\n", true, "var a;\nvar b;\n"},
        {"CR LF lines", "x\r\n// MV_JS(Start)\r\nold\r\n// MV_JS(End)\r\n", true,
         std::string("x\r\n// MV_JS(Start)\r\nsVideoPath = \"") + kMediaURL + "\";\r\nsBitmapPath = \"" +
             kMediaURL + "\";\r\n// MV_JS(End)\r\n"},
        {"both markers on one line start the section", "a\nMV_JS(Start) MV_JS(End)\nold\nMV_JS(End)\n", true,
         "a\nMV_JS(Start) MV_JS(End)\n" + paths + "MV_JS(End)\n"},
        {"one line", "var a;\n", false, "var a;\n"},
        {"all inside the section", "MV_JS(Start)\nold\n", false, "MV_JS(Start)\nold\n"},
        {"section never closed", "a\nb\nMV_JS(Start)\nc\nd\n", false, "a\nb\nMV_JS(Start)\nc\nd\n"},
    };
    for (const auto& c : cases) {
        writeHelpFile("mvpaths.js", c.before);
        EXPECT_EQ(model->updateHelpScript('\n'), c.rewritten) << c.name;
        EXPECT_EQ(readHelpFile("mvpaths.js"), c.after) << c.name;
    }

    std::filesystem::remove(helpFolder() + "/mvpaths.js");
    EXPECT_FALSE(model->updateHelpScript('\n'));
    EXPECT_FALSE(std::filesystem::exists(helpFolder() + "/mvpaths.js"));
}

} // namespace
