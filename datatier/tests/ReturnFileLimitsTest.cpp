// Files that would cost the reader unbounded time or memory are refused
// before they do: what is not a regular file, what is larger than the
// setting allows, and markup beyond the reader's bounds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "StoreTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/persistence/ReturnFileSettings.h"
#include "datatier/persistence/Settings.h"
#include "datatier/persistence/StoreFiles.h"
#include "datatier/persistence/XmlTextReader.h"
#include "platform/testdriver/FileSystem.h"

namespace {

using namespace DataMgmt;
using datatiertest::fileId;

const char* const kPath = "C:\\Users\\Pat\\Returns\\Huge.m06";

// The bytes this process has read from files so far.
long long bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

class ReturnFileLimitsTest : public datatiertest::StoreTest {
protected:
    // The error opening the file gives ("" when it opens), and how many
    // bytes were read on the way.
    std::string refusal(long long& read) {
        const long long before = bytesRead();
        std::string error;
        try {
            PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog());
        } catch (const Exceptions::MavletException& failure) {
            error = failure.getErrorText();
        }
        read = bytesRead() - before;
        return error;
    }

    static std::string native() { return testdriver::posixPath(kPath); }

    static std::string returnWith(const std::string& inside) {
        return "<?xml version=\"1.0\"?>\n<mavlet-return format=\"1\" tax-year=\"2006\">\n" + inside +
               "\n</mavlet-return>\n";
    }
};

TEST_F(ReturnFileLimitsTest, WhatIsNotARegularFileOrIsTooLargeIsRefusedBeforeItIsRead) {
    const std::string notRegular =
        "The return file " + std::string(kPath) + " is not a regular file and was not opened.";
    const std::string tooLarge =
        "The return file " + std::string(kPath) + " is larger than 64 MB and was not opened.";
    testdriver::makeFolder("C:\\Users\\Pat\\Returns");
    long long read = 0;

    // 200 MB (a sparse file: nothing is on the disk).
    { std::ofstream(native()).put('<'); }
    std::filesystem::resize_file(native(), 200u << 20);
    EXPECT_EQ(refusal(read), tooLarge);
    EXPECT_LT(read, 1 << 20);

    // A link to a device that never ends.
    std::filesystem::remove(native());
    std::filesystem::create_symlink("/dev/zero", native());
    EXPECT_EQ(refusal(read), notRegular);
    EXPECT_LT(read, 1 << 20);

    // A FIFO with no writer: refused at once, not waited on.
    std::filesystem::remove(native());
    ASSERT_EQ(::mkfifo(native().c_str(), 0600), 0);
    EXPECT_EQ(refusal(read), notRegular);

    std::filesystem::remove(native());
    std::filesystem::create_directory(native());
    EXPECT_EQ(refusal(read), notRegular);

    // The limit is a setting.
    std::filesystem::remove(native());
    std::string properties = "<return type=\"1\">";
    for (int i = 0; i < 60000; ++i)
        properties += "\n<property key=\"ui_prop_" + std::to_string(i) + "\" number=\"1\"/>";
    writeFile(kPath, returnWith(properties + "\n</return>"));
    ASSERT_GT(readFile(kPath).size(), 2u << 20);
    EXPECT_EQ(refusal(read), "");
    MavletConfiguration::getInstance().setIntegerProperty(PersistanceMgmt::ReturnFileSettings::kSizeLimitKey,
                                                          1);
    EXPECT_EQ(refusal(read),
              "The return file " + std::string(kPath) + " is larger than 1 MB and was not opened.");
}

// What the program saves it opens again: a return that would make a file
// larger than the program opens is not written, the person is told why,
// and the file keeps what was saved before.
TEST_F(ReturnFileLimitsTest, AReturnThatWouldMakeAFileTooLargeToOpenIsNotSavedAndTheOldFileStays) {
    testdriver::makeFolder("C:\\Users\\Pat\\Returns");
    TaxDataStoreHandle store(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
    datatiertest::fillSampleReturn(store);
    PersistanceMgmt::StoreFiles::save(*store.getBody(), IOMgmt::FileName(kPath));
    const std::string saved = readFile(kPath);
    // An import record of well over 1 MB, with the limit set to 1 MB.
    TaxDataStore& body = *store.getBody();
    for (int line = 0; line < 10000; ++line)
        body.getEntryList(kEntryListImport)
            .addItem(body.getStringPool().addString(std::string(100, 'x')),
                     Primitives::MVImmutableFormIdentifier(0, false), 0, Primitives::MVImmutableIdentifier(0),
                     0, kEntryItemNote);
    MavletConfiguration::getInstance().setIntegerProperty(PersistanceMgmt::ReturnFileSettings::kSizeLimitKey,
                                                          1);
    try {
        PersistanceMgmt::StoreFiles::save(body, IOMgmt::FileName(kPath));
        ADD_FAILURE() << "saved";
    } catch (const PersistanceMgmt::StoreFiles::SaveFailure& failure) {
        const std::string says = failure.getErrorText();
        EXPECT_EQ(says.rfind("Your return could not be saved in " + std::string(kPath) +
                                 ": it would make a file of 1.",
                             0),
                  0u)
            << says;
        EXPECT_NE(says.find(" MB, larger than the 1 MB the program opens, and a return saved so could not be "
                            "opened again.\n\nThe return is still open with your changes, and the file was "
                            "left as it was."),
                  std::string::npos)
            << says;
    }
    EXPECT_EQ(readFile(kPath), saved);
    EXPECT_EQ(datatiertest::filesBeside(kPath), std::vector<std::string>{"Huge.m06"});
    // Within the limit it is saved, and opens.
    MavletConfiguration::getInstance().setIntegerProperty(PersistanceMgmt::ReturnFileSettings::kSizeLimitKey,
                                                          4);
    PersistanceMgmt::StoreFiles::save(body, IOMgmt::FileName(kPath));
    long long read = 0;
    EXPECT_EQ(refusal(read), "");
}

TEST_F(ReturnFileLimitsTest, MarkupBeyondTheReadersBoundsIsRefusedWithItsLine) {
    std::string attributes = "<return type=\"1\"";
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + std::to_string(i) + "=\"1\"";
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<return>";
    const struct {
        std::string bytes;
        std::string says;
    } cases[] = {
        {returnWith(attributes + "/>"), "at line 3: an element has more than 32 attributes."},
        {returnWith(deep), "at line 3: elements are nested more than 16 deep."},
        {returnWith("<return type=\"1\" abbreviation=\"" + std::string(2 << 20, 'u') + "\"/>"),
         "at line 3: an attribute value is longer than 1048576 bytes."},
        {returnWith(std::string(2 << 20, 'x')), "at line 3: a text is longer than 1048576 bytes."},
    };
    for (const auto& c : cases) {
        writeFile(kPath, c.bytes);
        long long read = 0;
        const std::string error = refusal(read);
        EXPECT_NE(error.find("The return file " + std::string(kPath) + " is damaged " + c.says),
                  std::string::npos)
            << error;
        EXPECT_LT(read, static_cast<long long>(c.bytes.size()) + (1 << 20)) << "read once";
    }

    // The program's other XML files are bounded too, more generously.
    attributes = "<request";
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + std::to_string(i) + "=\"1\"";
    writeFile("C:\\Users\\Pat\\reply.xml", "<?xml version=\"1.0\"?>\n" + attributes + "/>");
    PersistanceMgmt::XmlTextReader reader;
    try {
        reader.loadXml(IOMgmt::FileNamePtr(new IOMgmt::FileName("C:\\Users\\Pat\\reply.xml")));
        ADD_FAILURE() << "accepted";
    } catch (const XmlDom::XmlDomException& refused) {
        EXPECT_NE(
            std::string(refused.what()).find("refused at line 2: an element has more than 256 attributes."),
            std::string::npos)
            << refused.what();
    }
}

TEST_F(ReturnFileLimitsTest, ASettingsFileThatIsNotARegularFileIsRefused) {
    const IOMgmt::FileName settings("C:\\Users\\Pat\\settings.cfg");
    testdriver::makeFolder("C:\\Users\\Pat");
    std::filesystem::create_symlink("/dev/zero", testdriver::posixPath(settings.getDisplayName(-1)));
    EXPECT_THROW(PersistanceMgmt::readSettingsFile(settings), Exceptions::MavletException);
}

} // namespace
