// The program started from the command line to print a return, as a
// person or a script starts it: no window, the PDF read back with
// pdftotext, the outcome in the exit status and on standard error.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProgramRunSupport.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/persistence/ReturnFile.h"
#include "datatier/tests/ManyW2sReturn.h"
#include "platform/testdriver/Printing.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class BatchPrintingProgramTest : public ::testing::Test {
protected:
    programtest::ProgramInstallation m_program;
};

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The pages of a kind joined, in order.
std::string joined(const std::vector<std::string>& pages, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < pages.size(); ++i)
        text += pages[i];
    return text;
}

TEST_F(BatchPrintingProgramTest, PrintsTheSampleReturnToThePdfFileNamed) {
    const auto result =
        m_program.run({"-print", "-file:" + m_program.sampleReturn().string(), "-printer:PDF995",
                       "-output:C:\\Returns\\Sample.pdf", "-cover", "-irs", "-extra", "-mini", "-support"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.err, IsEmpty());

    const std::vector<std::string> pages =
        testdriver::pdfPageTexts(m_program.driveC() / "Returns" / "Sample.pdf");
    ASSERT_GE(pages.size(), 8u);
    EXPECT_THAT(pages[0], HasSubstr("Filing Checklist"));

    // Every page of a form shows its number and the tax year: the forms for
    // filing, and the extra copy and supporting form, which print as the
    // form pane shows them (with the mini-worksheets).
    struct Form {
        const char* number;
        const char* title;
    };
    const Form forms[] = {{"1040", "U.S. Individual Income Tax Return"},
                          {"W-2", "Wage and Tax Statement"},
                          {"Taxpayer Information", "Taxpayer Information Worksheet"}};
    std::vector<std::size_t> banners;
    for (std::size_t i = 1; i < pages.size(); ++i) {
        if (contains(pages[i], "EXTRA COPY") || contains(pages[i], "SUPPORTING FORMS")) {
            banners.push_back(i);
            continue;
        }
        const bool named = std::any_of(std::begin(forms), std::end(forms), [&](const Form& form) {
            return contains(pages[i], form.number) && contains(pages[i], "2006");
        });
        EXPECT_TRUE(named) << "page " << i + 1 << ":\n" << pages[i];
    }
    ASSERT_EQ(banners.size(), 2u);
    // The return's figures, for filing and in the extra copy alike.
    const std::string filed = joined(pages, 1, banners[0]);
    const std::string copy = joined(pages, banners[0] + 1, banners[1]);
    for (const char* figure :
         {"John", "60,450", "52,000", "9,564", "10,000", "436", "Springfield Widget Works"}) {
        EXPECT_TRUE(contains(filed, figure)) << figure;
        EXPECT_TRUE(contains(copy, figure)) << figure;
    }
    EXPECT_THAT(pages[banners[1] + 1], HasSubstr("Engineer"));
}

struct Refusal {
    const char* what;
    std::vector<std::string> arguments;
    const char* message;
    // Whether the print names something to print (-irs).
    bool namesWhatToPrint = true;
};

class BatchPrintingRefusalTest : public BatchPrintingProgramTest,
                                 public ::testing::WithParamInterface<Refusal> {};

// Each refusal is told on standard error, ends with a status other than 0
// and leaves no PDF behind, whole or partial.
TEST_P(BatchPrintingRefusalTest, SaysWhyOnStandardErrorAndWritesNoPdf) {
    std::vector<std::string> arguments{"-print"};
    if (GetParam().namesWhatToPrint)
        arguments.push_back("-irs");
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument);
    const auto result = m_program.run(arguments);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_FALSE(result.timedOut);
    EXPECT_THAT(result.err, HasSubstr(GetParam().message));
    std::vector<fs::path> pdfs;
    for (const auto& entry : fs::recursive_directory_iterator(m_program.driveC()))
        if (entry.path().extension() == ".pdf")
            pdfs.push_back(entry.path());
    EXPECT_THAT(pdfs, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, BatchPrintingRefusalTest,
    ::testing::Values(
        Refusal{"missing return",
                {"-file:C:\\Returns\\Missing.m06", "-printer:PDF995", "-output:C:\\Returns\\Out.pdf"},
                "the return file C:\\Returns\\Missing.m06 does not exist"},
        Refusal{"not a return",
                {"-file:C:\\Program Files\\Mavlet\\README.txt", "-printer:PDF995",
                 "-output:C:\\Returns\\Out.pdf"},
                "the return C:\\Program Files\\Mavlet\\README.txt cannot be opened"},
        Refusal{"unknown printer",
                {"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06", "-printer:No Such Printer",
                 "-output:C:\\Returns\\Out.pdf"},
                "there is no printer named \"No Such Printer\""},
        Refusal{"missing output folder",
                {"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06", "-printer:PDF995",
                 "-output:C:\\No Such Folder\\Out.pdf"},
                "the folder C:\\No Such Folder of the output file does not exist"},
        Refusal{"output folder that is a file",
                {"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06", "-printer:PDF995",
                 "-output:C:\\Program Files\\Mavlet\\README.txt\\Out.pdf"},
                "of the output file does not exist"},
        Refusal{"output outside the drives",
                {"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06", "-printer:PDF995",
                 "-output:/no-such-root-folder/Out.pdf"},
                "/no-such-root-folder/Out.pdf lies outside the folders this program works in"},
        Refusal{"output over the return printed",
                {"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06", "-printer:PDF995",
                 "-output:C:\\Program Files\\Mavlet\\Samples\\SAMPLE.m06"},
                "-output: names the return being printed; name a PDF file of its own, such as "
                "C:\\Program Files\\Mavlet\\Samples\\SAMPLE.pdf."},
        Refusal{"output over another return file",
                {"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06", "-printer:PDF995",
                 "-output:C:\\Returns\\Other.m06"},
                "C:\\Returns\\Other.m06 is a tax return file. A print never replaces a return"},
        Refusal{"nothing named to print",
                {"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06", "-printer:PDF995",
                 "-output:C:\\Returns\\Out.pdf"},
                "nothing to print: name what to print with -cover (the filing instructions), -irs",
                false},
        Refusal{"PDF printer without its file",
                {"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06", "-printer:PDF995"},
                "-printer:PDF995 writes a PDF file: name it with -output:<file.pdf>."},
        // The program's own printer, on FILE:, would ask for its file.
        Refusal{"printer that asks for its file",
                {"-file:C:\\Program Files\\Mavlet\\samples\\sample.m06", "-printer:Mavlet Printer",
                 "-output:C:\\Returns\\Out.pdf"},
                "the printer \"Mavlet Printer\" prints to a file whose name it asks for"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += (name.empty() || c[-1] == ' ') ? static_cast<char>(std::toupper(*c)) : *c;
        return name;
    });

// Whatever it is named, a file that holds a return is never replaced by a
// print, and the return printed stays as it was, byte for byte.
TEST_F(BatchPrintingProgramTest, APrintNeverReplacesAReturnFile) {
    const fs::path returns = m_program.driveC() / "Returns";
    fs::create_directories(returns);
    fs::copy_file(m_program.sampleReturn(), returns / "Mine.m06");
    fs::copy_file(m_program.sampleReturn(), returns / "Saved as.pdf");
    const std::string bytes = bytesOf(returns / "Mine.m06");
    for (const char* output : {"-output:C:\\Returns\\Mine.m06", "-output:C:\\Returns\\Saved as.pdf"}) {
        SCOPED_TRACE(output);
        const auto result =
            m_program.run({"-print", "-file:C:\\Returns\\Mine.m06", "-printer:PDF995", output, "-irs"});
        EXPECT_NE(result.exitCode, 0);
        EXPECT_THAT(result.err, HasSubstr("C:\\Returns\\"));
        EXPECT_EQ(bytesOf(returns / "Mine.m06"), bytes);
        EXPECT_EQ(bytesOf(returns / "Saved as.pdf"), bytes);
    }
}

// A print goes into a file of its own. A pipe, a link to one, a device or a
// folder is refused at once, before anything is printed, and so is a return
// file whatever its name, even one whose root comes after a long comment:
// the program ends with a failure and says why, and the return stays as it
// was. (A print that waited on the pipe would be stopped at the bound.)
TEST_F(BatchPrintingProgramTest, AnOutputThatIsNoFileOrIsAReturnIsRefusedAtOnce) {
    const fs::path returns = m_program.driveC() / "Returns";
    fs::create_directories(returns);
    fs::copy_file(m_program.sampleReturn(), returns / "Mine.m06");
    const std::string bytes = bytesOf(returns / "Mine.m06");
    // The same return as it may be written: a long comment before its root.
    const std::string declaration = bytes.substr(0, bytes.find('\n') + 1);
    const std::string content = bytes.substr(0, bytes.rfind("<?mavlet-digest"));
    std::ofstream(returns / "Mine.bak", std::ios::binary) << PersistanceMgmt::ReturnFile::withDigest(
        declaration + "<!-- " + std::string(700, '-').replace(0, 20, "kept before a change") + " -->\n" +
        content.substr(declaration.size()));
    const std::string kept = bytesOf(returns / "Mine.bak");
    ASSERT_EQ(::mkfifo((returns / "Pipe.pdf").c_str(), 0600), 0);
    fs::create_symlink(returns / "Pipe.pdf", returns / "Link.pdf");
    fs::create_symlink("/dev/null", returns / "Device.pdf");
    fs::create_directories(returns / "Folder.pdf");

    struct Case {
        const char* output;
        const char* told;
    } const cases[] = {
        {"Pipe.pdf", "is not a file but a pipe or a device, which a print cannot be written to"},
        {"Link.pdf", "is not a file but a pipe or a device, which a print cannot be written to"},
        {"Device.pdf", "is not a file but a pipe or a device, which a print cannot be written to"},
        {"Folder.pdf", "is a folder. A print is written to a file"},
        {"Mine.bak", "is a tax return file. A print never replaces a return"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const std::string output = std::string("C:\\Returns\\") + c.output;
        const auto result = m_program.run(
            {"-print", "-file:C:\\Returns\\Mine.m06", "-printer:PDF995", "-output:" + output, "-irs"}, 60000);
        EXPECT_FALSE(result.timedOut) << "the print waited on the output";
        EXPECT_NE(result.exitCode, 0);
        EXPECT_THAT(result.err, HasSubstr("cannot print to " + output + ": " + output + " " + c.told));
    }
    EXPECT_EQ(bytesOf(returns / "Mine.m06"), bytes);
    EXPECT_EQ(bytesOf(returns / "Mine.bak"), kept);
    EXPECT_TRUE(fs::is_fifo(returns / "Pipe.pdf"));
    EXPECT_TRUE(fs::is_directory(returns / "Folder.pdf"));
    EXPECT_FALSE(fs::exists(returns / "Mine.pdf"));
}

// A fresh installation (no platform settings yet) and a return outside the
// folders the program works in: the message names the line to add and the
// file to add it to, and a person who does just that prints the return,
// named as the message says.
TEST_F(BatchPrintingProgramTest, ThePrintSucceedsOnceTheAdviceForAFileOutsideTheDrivesIsFollowed) {
    fs::remove(m_program.root() / "config" / "mavlet" / "platform.ini");
    const fs::path outside = m_program.root() / "outside";
    fs::create_directories(outside);
    fs::copy_file(m_program.sampleReturn(), outside / "Mine.m06");
    const auto refused =
        m_program.run({"-print", "-file:" + (outside / "Mine.m06").string(), "-printer:PDF995",
                       "-output:" + (outside / "Mine.pdf").string(), "-irs"});
    EXPECT_NE(refused.exitCode, 0);
    std::smatch advice;
    ASSERT_TRUE(
        std::regex_search(refused.err, advice,
                          std::regex("add the line\n  (.*)\nunder \\[Drives\\] in (.*) \\(make the file if "
                                     "you have none\\), and name the file as (.*)\\.\n")))
        << refused.err;
    EXPECT_EQ(advice[1].str(), "D=" + outside.string());
    EXPECT_EQ(advice[2].str(), (m_program.root() / "config" / "mavlet" / "platform.ini").string());
    EXPECT_EQ(advice[3].str(), "D:\\Mine.m06");
    std::ofstream(advice[2].str()) << "[Drives]\n" << advice[1].str() << "\n";

    const auto printed = m_program.run(
        {"-print", "-file:" + advice[3].str(), "-printer:PDF995", "-output:D:\\Mine.pdf", "-irs"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    EXPECT_THAT(printed.err, IsEmpty());
    const std::vector<std::string> pages = testdriver::pdfPageTexts((outside / "Mine.pdf").string());
    ASSERT_FALSE(pages.empty());
    EXPECT_THAT(joined(pages, 0, pages.size()), HasSubstr("60,450"));
}

// A printed return holds social security numbers and amounts: the PDF is
// made with the person's own permissions, as the umask gives them.
TEST_F(BatchPrintingProgramTest, ThePdfTakesThePermissionsTheUmaskGives) {
    struct Case {
        mode_t umask;
        fs::perms perms;
    } cases[] = {
        {077, fs::perms::owner_read | fs::perms::owner_write},
        {022,
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read},
    };
    for (const Case& c : cases) {
        const mode_t before = ::umask(c.umask);
        const auto result = m_program.run({"-print", "-file:" + m_program.sampleReturn().string(),
                                           "-printer:PDF995", "-output:C:\\Returns\\Umask.pdf", "-irs"});
        ::umask(before);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const fs::path pdf = m_program.driveC() / "Returns" / "Umask.pdf";
        EXPECT_EQ(fs::status(pdf).permissions() & fs::perms::all, c.perms) << std::oct << c.umask;
        fs::remove(pdf);
    }
}

// A folder the user may not write to (permissions do not bind the
// superuser, for whom no folder is read-only).
TEST_F(BatchPrintingProgramTest, AReadOnlyOutputFolderIsRefused) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    fs::create_directories(m_program.driveC() / "Locked");
    fs::permissions(m_program.driveC() / "Locked", fs::perms::owner_read | fs::perms::owner_exec);
    const auto result = m_program.run({"-print", "-file:C:\\Program Files\\Mavlet\\samples\\sample.m06",
                                       "-printer:PDF995", "-output:C:\\Locked\\Out.pdf", "-irs"});
    fs::permissions(m_program.driveC() / "Locked", fs::perms::owner_all);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_THAT(result.err, HasSubstr("the folder C:\\Locked of the output file cannot be written"));
    EXPECT_FALSE(fs::exists(m_program.driveC() / "Locked" / "Out.pdf"));
}

// The return the persistence bench measures, every box of each W-2 filled,
// is one a person could have: of as many W-2s as the installation allows,
// written as the program writes a return, it opens and prints with no value
// refused.
TEST_F(BatchPrintingProgramTest, TheBenchsEveryBoxReturnOpensAndPrints) {
    std::ifstream catalogFile(std::string(MAVLET_SOURCE_DIR) + "/install/forms/catalog.txt");
    const DataMgmt::FormCatalogPtr catalog = DataMgmt::FormCatalog::read(catalogFile, "catalog");
    const int mostW2s = (*catalog->findFormDesc(52))->getMaxCopies();
    ASSERT_GT(mostW2s, 1);
    const DataMgmt::TaxDataStoreHandle store = manyw2s::returnOfManyW2s(catalog, mostW2s);
    const fs::path returns = m_program.driveC() / "Returns";
    fs::create_directories(returns);
    std::ofstream(returns / "Every box.m06", std::ios::binary)
        << PersistanceMgmt::ReturnFile::writeDocument(*store.getBody(), 2006);

    const auto result = m_program.run({"-print", "-file:C:\\Returns\\Every box.m06", "-printer:PDF995",
                                       "-output:C:\\Returns\\Every box.pdf", "-cover"},
                                      120000);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.err, Not(HasSubstr("does not take"))) << "a value its field refuses";
    EXPECT_TRUE(fs::is_regular_file(returns / "Every box.pdf"));
}

} // namespace
