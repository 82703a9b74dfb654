#include <string>
#include <vector>

#include "PrintingTestSupport.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/Disk.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreID.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/persistence/WholeFile.h"
#include "datatier/persistence/XmlDom.h"
#include "printing/KVDMgr.h"

namespace printingtest {

namespace {

// The data tier's user interface of these tests: it records the messages.
class RecordingDataUserInterface : public UIBridgeMgmt::UserInterface {
public:
    struct Message {
        std::string text;
        unsigned char type;
        unsigned char buttons;
        std::string helpKey;
    };

    void displayMessage(const std::string& text, unsigned char messageType, unsigned char defaultButton,
                        unsigned char& answer, int, const std::string& helpKey) override {
        messages.push_back({text, messageType, defaultButton, helpKey});
        answer = 1;
    }
    bool editField(unsigned, DataMgmt::TaxDataStoreHandle&, DataMgmt::FormFieldHandle&, bool*, std::string&,
                   bool*, bool*, std::vector<UIBridgeMgmt::ItemizedListItem>*, std::string*, bool*) override {
        return false;
    }

    std::vector<Message> messages;
};

// One page record of a written file with the value records after it.
struct WrittenPage {
    std::string record;
    std::vector<std::string> values;
};

class KVDFileTest : public PrintingTest {
protected:
    KVDFileTest() {
        DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(&m_dataUi);
        IOMgmt::Disk::createDirectories(returnsFolder());
    }
    ~KVDFileTest() override { DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(nullptr); }

    static std::string returnsFolder() {
        return FileNameMgmt::FileNameDictionaryMgr::getInstance()
            .getFileNameDictionary()
            .getReturnFolder()
            ->getDisplayName(-1);
    }

    // Names the unsaved store as Save As would.
    void nameStore(const std::string& name) {
        auto* id = new DataMgmt::TaxDataStoreTemporaryID();
        id->setName(name);
        m_store.getBody()->getFile().id = Primitives::TaxDataStoreIDPtr(id);
    }

    bool write(const std::string& path) {
        return KVDMgmt::KVDMgr::getInstance()->writeFile(m_store, "{USER-1}", "{PWD-2}", path);
    }

    static std::string read(const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(PersistanceMgmt::WholeFile::read(path, bytes)) << path;
        return bytes;
    }

    // The page records of a file, each with its value records.
    static std::vector<WrittenPage> pagesOf(const std::string& text) {
        std::vector<WrittenPage> pages;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = text.substr(start, end - start);
            if (line.rfind("<page ", 0) == 0)
                pages.push_back({line, {}});
            else if (line.rfind("<v ", 0) == 0 && !pages.empty())
                pages.back().values.push_back(line);
        }
        return pages;
    }

    // The value of a record's attribute.
    static std::string attribute(const std::string& record, const std::string& name) {
        const std::size_t start = record.find(" " + name + "=\"");
        if (start == std::string::npos)
            return "(none)";
        const std::size_t from = start + name.size() + 3;
        return record.substr(from, record.find('"', from) - from);
    }

    RecordingDataUserInterface m_dataUi;
};

TEST_F(KVDFileTest, APageIsWrittenWithEveryFieldItsPositionIdsAndPrintedValue) {
    // Over $1,500 of interest: the return files Schedule B.
    setField(7, 39, "1750");
    const std::string path = returnsFolder() + "\\review.xml";

    ASSERT_TRUE(write(path));

    // One page of Schedule B with a record for each of its fields, numbered
    // in the order the page shows them; the payer's interest printed in its
    // box, right-aligned, the empty dividends box without a value.
    const std::string text = read(path);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "<KVD pages=\"1\" short=\"shortName\" long=\"longName\" user=\"{USER-1}\" pwd=\"{PWD-2}\">");
    EXPECT_EQ(text.substr(text.size() - 7), "</KVD>\n");
    const std::vector<WrittenPage> pages = pagesOf(text);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].record,
              "<page n=\"1\" file=\"C:\\Program Files\\Mavlet\\forms\\fschb.form\" name=\"p1\"/>");
    EXPECT_EQ(pages[0].values.size(), 69u);
    int interest = -1, dividends = -1;
    for (std::size_t i = 0; i < pages[0].values.size(); ++i) {
        const std::string& value = pages[0].values[i];
        EXPECT_EQ(attribute(value, "n"), std::to_string(i + 1));
        EXPECT_EQ(attribute(value, "i2"), "7");
        const int x = std::stoi(attribute(value, "x")), y = std::stoi(attribute(value, "y"));
        EXPECT_TRUE(x > 0 && x < 850 && y > 0 && y < 1100) << value;
        if (attribute(value, "i3") == "39")
            interest = static_cast<int>(i);
        if (attribute(value, "i3") == "57")
            dividends = static_cast<int>(i);
    }
    ASSERT_GE(interest, 0);
    ASSERT_GE(dividends, interest);
    EXPECT_NE(pages[0].values[interest].find(">1,750</v>"), std::string::npos) << pages[0].values[interest];
    EXPECT_EQ(std::stoi(attribute(pages[0].values[interest], "a")) & 3, 1) << "right-aligned";
    EXPECT_NE(pages[0].values[dividends].find("></v>"), std::string::npos) << pages[0].values[dividends];
    // The caller's path is taken as it stands and nothing is left beside it.
    EXPECT_FALSE(IOMgmt::Disk::isFile(path + ".tmp"));
    ASSERT_EQ(m_dataUi.messages.size(), 1u);
    EXPECT_EQ(m_dataUi.messages[0].text, "KVD file was written to: \n" + path);
    EXPECT_EQ(m_dataUi.messages[0].type, 0);
    EXPECT_EQ(m_dataUi.messages[0].buttons, 0);
    EXPECT_EQ(m_dataUi.messages[0].helpKey, "");
}

TEST_F(KVDFileTest, PagesRunOnAcrossFormsAndCopiesSkippingEmptyPagesAndCopies) {
    // Form 1040: a value on its first page only, so its second page is left out.
    setField(1, 1, "Pat");
    // W-2: copy 2 exists without data and contributes nothing.
    setField(52, 62, "Smith & <Sons> \"Ltd\"", 1);
    m_federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(52, false), 2);
    setField(52, 62, "Blue Cafe", 3);
    setField(7, 39, "1750");
    const std::string path = returnsFolder() + "\\review.xml";

    ASSERT_TRUE(write(path));

    const std::string text = read(path);
    EXPECT_EQ(text.rfind("<KVD pages=\"4\" ", 0), 0u) << text.substr(0, 80);
    const std::vector<WrittenPage> pages = pagesOf(text);
    const std::vector<std::string> expected = {
        R"(<page n="1" file="C:\Program Files\Mavlet\forms\f1040.form" name="p1"/>)",
        R"(<page n="2" file="C:\Program Files\Mavlet\forms\fw2.form" name="p1"/>)",
        R"(<page n="3" file="C:\Program Files\Mavlet\forms\fw2.form" name="p1"/>)",
        R"(<page n="4" file="C:\Program Files\Mavlet\forms\fschb.form" name="p1"/>)",
    };
    ASSERT_EQ(pages.size(), expected.size());
    const char* const formOfPage[] = {"1", "52", "52", "7"};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].record, expected[i]);
        ASSERT_FALSE(pages[i].values.empty());
        // Value records are numbered from 1 on every page and name the form.
        for (std::size_t v = 0; v < pages[i].values.size(); ++v) {
            EXPECT_EQ(attribute(pages[i].values[v], "n"), std::to_string(v + 1));
            EXPECT_EQ(attribute(pages[i].values[v], "i2"), formOfPage[i]);
        }
    }
    // The copies in copy order, each with its own values, escaped: the
    // employer's name (the W-2's field 62).
    const auto employer = [&pages](std::size_t page) -> std::size_t {
        for (std::size_t v = 0; v < pages[page].values.size(); ++v)
            if (attribute(pages[page].values[v], "i3") == "62")
                return v;
        return pages[page].values.size();
    };
    ASSERT_LT(employer(1), pages[1].values.size());
    ASSERT_LT(employer(2), pages[2].values.size());
    EXPECT_NE(pages[1].values[employer(1)].find(">Smith &amp; &lt;Sons&gt; &quot;Ltd&quot;</v>"),
              std::string::npos);
    EXPECT_NE(pages[2].values[employer(2)].find(">Blue Cafe</v>"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 7), "</KVD>\n");
    // The file is one document from which an XML reader gets the texts back.
    const XmlDom::XmlNodePtr document = XmlDom::parseDocument(text, path);
    EXPECT_EQ(document->getAttribute("pages"), "4");
    EXPECT_EQ(document->getChild("v", 1 + static_cast<int>(pages[0].values.size() + employer(1)))->getText(),
              "Smith & <Sons> \"Ltd\"");

    // A value on the 1040's second page brings that page in after its first.
    setField(1, 2450, "1200"); // line 45, on its second page
    ASSERT_TRUE(write(path));
    const std::vector<WrittenPage> again = pagesOf(read(path));
    ASSERT_EQ(again.size(), 5u);
    EXPECT_EQ(again[1].record, R"(<page n="2" file="C:\Program Files\Mavlet\forms\f1040.form" name="p2"/>)");
    EXPECT_EQ(again[4].record, R"(<page n="5" file="C:\Program Files\Mavlet\forms\fschb.form" name="p1"/>)");
}

TEST_F(KVDFileTest, WithoutAPathTheFileIsNamedAfterTheStoreInTheReturnsFolder) {
    const struct {
        const char* storeName;
        const char* fileName;
    } cases[] = {
        {"C:\\Returns\\Family 2006.tax", "Family 2006.kvd"},
        {"Family", "Family.kvd"},
        {"C:\\My.Returns\\Family", "Family.kvd"},
        {"C:\\Returns\\Family.2006.m06", "Family.2006.kvd"},
    };
    setField(7, 39, "1750");
    for (const auto& c : cases) {
        nameStore(c.storeName);
        m_dataUi.messages.clear();
        ASSERT_TRUE(write("")) << c.storeName;
        const std::string expected = returnsFolder() + "\\" + c.fileName;
        EXPECT_TRUE(IOMgmt::Disk::isFile(expected)) << c.storeName;
        ASSERT_EQ(m_dataUi.messages.size(), 1u);
        EXPECT_EQ(m_dataUi.messages[0].text, "KVD file was written to: \n" + expected);
        IOMgmt::Disk::deleteFile(expected);
    }
}

TEST_F(KVDFileTest, NothingToWriteOrAFileThatCannotBeMadeIsReportedAsFailure) {
    // A new return has no page for filing: no file and no message.
    const std::string path = returnsFolder() + "\\review.xml";
    EXPECT_FALSE(write(path));
    EXPECT_FALSE(IOMgmt::Disk::isFile(path));

    // A folder that does not exist.
    setField(7, 39, "1750");
    const std::string missing = "C:\\No Such Folder\\review.xml";
    EXPECT_FALSE(write(missing));
    EXPECT_FALSE(IOMgmt::Disk::isFile(missing));

    // A written file that cannot take its name (a folder has it): nothing
    // is left behind.
    const std::string taken = returnsFolder() + "\\Taken";
    IOMgmt::Disk::createDirectories(taken);
    EXPECT_FALSE(write(taken));
    EXPECT_TRUE(IOMgmt::Disk::isDirectory(taken));
    EXPECT_FALSE(IOMgmt::Disk::isFile(taken + ".tmp"));
    EXPECT_TRUE(m_dataUi.messages.empty());
}

TEST_F(KVDFileTest, ANewFileReplacesTheOldOneWhole) {
    const std::string path = returnsFolder() + "\\review.xml";
    ASSERT_TRUE(PersistanceMgmt::WholeFile::writeReplacing(path, std::string(5000, '#')));
    setField(7, 39, "1750");

    ASSERT_TRUE(write(path));

    const std::string text = read(path);
    EXPECT_EQ(text.find('#'), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 7), "</KVD>\n");
}

} // namespace

} // namespace printingtest
