#include "shell/BatchPrinting.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxDataStoreID.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/kernel/Settings.h"
#include "platform/win32/spool/Printers.h"
#include "printing/PrintMgr.h"
#include "printing/PrintRequest.h"
#include "printing/win/WinPrintMgrImp.h"
#include "shell/MavletRetail.h"

namespace BatchPrinting {

namespace {

// The printer of the PDF printer driver.
constexpr char PdfPrinterName[] = "PDF995";

// The selection flags in the order they are added.
struct FlagOption {
    const char* name;
    std::int32_t flag;
};
constexpr FlagOption FlagOptions[] = {
    {"cover", PrintMgmt::PrintCoverPage},     {"irs", PrintMgmt::PrintFormsToFile},
    {"extra", PrintMgmt::PrintExtraCopy},     {"support", PrintMgmt::PrintSupportingForms},
    {"mini", PrintMgmt::PrintMiniWorksheets}, {"itemized", PrintMgmt::PrintItemizedLists},
};

void tell(const std::string& text) {
    std::fprintf(stderr, "mavlet: %s\n", win32::ansiToUtf8(text).c_str());
}

// What the switches choose to print: the pages themselves (the others only
// shape how forms print).
constexpr std::int32_t ContentFlags = PrintMgmt::PrintCoverPage | PrintMgmt::PrintFormsToFile |
                                      PrintMgmt::PrintExtraCopy | PrintMgmt::PrintSupportingForms;

constexpr char NothingToPrintText[] =
    "nothing to print: name what to print with -cover (the filing instructions), -irs (the forms to "
    "file), -extra (an extra copy for your records) or -support (the supporting forms); -mini and "
    "-itemized add mini-worksheets and itemized lists to the forms.";

// A printer that prints to a file asks for the file's name, and nobody can
// answer from the command line.
std::optional<std::string> fileNameProblem(const std::string& printerName, bool pdfDriver, bool outputNamed) {
    if (pdfDriver)
        return outputNamed
                   ? std::nullopt
                   : std::optional<std::string>("-printer:" + printerName +
                                                " writes a PDF file: name it with -output:<file.pdf>.");
    const win32::spool::PrinterSettings* printer =
        printerName.empty() ? win32::spool::defaultPrinter() : win32::spool::findPrinter(printerName);
    if (printer == nullptr || Utils::MVStringUtils::stricmp(printer->port, "FILE:") != 0)
        return std::nullopt;
    return "the printer \"" + printer->name +
           "\" prints to a file whose name it asks for: print with -printer:PDF995 -output:<file.pdf>.";
}

bool startsWithNoCase(const std::string& text, const std::string& start) {
    return text.size() >= start.size() &&
           Utils::MVStringUtils::stricmp(text.substr(0, start.size()), start) == 0;
}

// The option's value; "" when it has none (a missing value is an empty name).
std::string optionValue(const Utils::Commandline& commandLine, const char* name) {
    const Primitives::StringPtr value = commandLine.getOptionValue(name);
    return value.isNull() ? std::string() : *value;
}

bool samePath(const std::string& a, const std::string& b) {
    const auto fullA = win32::fullWindowsPath(a);
    const auto fullB = win32::fullWindowsPath(b);
    return fullA && fullB && Utils::MVStringUtils::stricmp(*fullA, *fullB) == 0;
}

bool isDirectory(const std::string& posix) {
    struct stat info {};
    return stat(posix.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const std::string& posix) {
    struct stat info {};
    return stat(posix.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The path with ".pdf" in place of its extension.
std::string asPdfName(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t folder = path.rfind('\\');
    const bool hasExtension = dot != std::string::npos && (folder == std::string::npos || dot > folder);
    return path.substr(0, hasExtension ? dot : path.size()) + ".pdf";
}

// Why the PDF cannot be written there; nothing when it can. A print never
// replaces the return it prints, nor any other return file, and goes only
// into a file: a folder, a pipe or a device is refused before anything is
// printed.
std::optional<std::string> outputProblem(const std::string& output, const std::string& returnFile) {
    if (output.empty())
        return "no output file is named after -output:.";
    const auto full = win32::fullWindowsPath(output);
    if (!full)
        return "\"" + output + "\" is not a file name.";
    if (!returnFile.empty() && samePath(*full, returnFile))
        return "-output: names the return being printed; name a PDF file of its own, such as " +
               asPdfName(*full) + ".";
    if (const auto refused = win32::spool::refusedOutputFile(*full))
        return *refused;
    const std::string folder = full->substr(0, full->rfind('\\'));
    const auto posixFolder = win32::mapPath(folder.size() == 2 ? folder + "\\" : folder);
    if (!posixFolder || !isDirectory(*posixFolder))
        return "the folder " + folder + " of the output file does not exist.";
    if (access(posixFolder->c_str(), W_OK) != 0)
        return "the folder " + folder + " of the output file cannot be written.";
    return std::nullopt;
}

// The program's own path: the help file's path with its first ".HLP" made
// ".exe" (as written: the case counts, only the first changes).
std::string programPath(MavletRetail& application) {
    std::string path = application.getHelpFilePath() == nullptr ? "" : application.getHelpFilePath();
    const std::size_t at = path.find(".HLP");
    if (at != std::string::npos)
        path.replace(at, 4, ".exe");
    return path;
}

// The return the start-up opened must be the one the command line names:
// a file that could not be opened leaves a new return, which is not printed
// in its place.
bool namedReturnOpened(MavletRetail& application, const Utils::Commandline& commandLine) {
    const Primitives::StringPtr file = commandLine.getOptionValue("file");
    if (file.isNull())
        return true;
    const DataMgmt::TaxDataStoreHandle store = application.getPresentationModel()->getTaxDataStore();
    const Primitives::TaxDataStoreIDPtr id = store.getID();
    if (!id.isNull() && !id->isTemporary() && samePath(id->getFileName()->getDisplayName(-1), *file))
        return true;
    const std::string& why = application.getPresentationModel()->getOpenFailure();
    tell("the return " + *file + " cannot be opened" + (why.empty() ? "." : ": " + why));
    return false;
}

// The PDF printer driver is made ready and pointed at the output file
// before its printer is chosen: its printer may have to be installed first.
bool preparePdfDriver(PrintMgmt::WinPrintMgrImp& backEnd, const std::string& output) {
    try {
        backEnd.intializePDFPrinter(true);
        backEnd.selectPDFPrinter();
        backEnd.setPDFOutputFile(output);
        backEnd.setPDFCombineDocuments(false);
    } catch (const Exceptions::MavletException& error) {
        tell(error.getErrorText());
        backEnd.finishPDFOutput(false);
        return false;
    }
    return true;
}

// A file outside every folder the program reaches: where files may be,
// and how a person makes another folder one of them.
std::string outsideTheDrives(const std::string& path) {
    std::string text = path + " lies outside the folders this program works in. Files it opens or writes "
                              "must be in one of them:";
    for (const win32::DriveMapping& drive : win32::driveMap())
        text += "\n  " + drive.windowsFolder + " is the folder " + drive.posixFolder;
    // The first drive letter no folder stands for yet.
    char letter = 'D';
    for (const win32::DriveMapping& drive : win32::driveMap())
        if (drive.windowsFolder.size() == 2 && drive.windowsFolder[0] >= letter &&
            drive.windowsFolder[0] < 'Z')
            letter = static_cast<char>(drive.windowsFolder[0] + 1);
    const std::size_t slash = path.rfind('/');
    return text +
           "\nMove the file into one of these folders, or make its folder one of them: add the line\n  " +
           letter + "=" + path.substr(0, std::max<std::size_t>(1, slash)) + "\nunder [Drives] in " +
           win32::settings::path("platform.ini") +
           " (make the file if you have none), and name the file as " + letter + ":\\" +
           path.substr(slash + 1) + ".";
}

} // namespace

std::optional<std::string> prepareArguments(std::vector<std::string>& arguments) {
    bool printing = false;
    for (const std::string& argument : arguments)
        if (argument.size() > 1 && (argument[0] == '-' || argument[0] == '/') &&
            Utils::MVStringUtils::stricmp(argument.substr(1), "print") == 0)
            printing = true;
    for (std::string& argument : arguments) {
        for (const std::string option : {"-file:", "-output:", "/file:", "/output:"}) {
            if (!startsWithNoCase(argument, option))
                continue;
            const std::size_t at = option.size();
            std::string path = argument.substr(at);
            if (!path.empty() && path[0] == '/') {
                const auto windows = win32::unmapPath(path);
                if (!windows)
                    return outsideTheDrives(path);
                path = *windows;
                argument = argument.substr(0, at) + path;
            }
            const bool returnFile = option.substr(1) == "file:";
            if (printing && returnFile && !path.empty()) {
                const auto posix = win32::mapPath(path);
                if (!posix || !isFile(*posix))
                    return "the return file " + path + " does not exist.";
            }
        }
    }
    return std::nullopt;
}

bool requested() {
    for (const std::string& argument : win32::programArguments())
        if (argument.size() > 1 && (argument[0] == '-' || argument[0] == '/') &&
            Utils::MVStringUtils::stricmp(argument.substr(1), "print") == 0)
            return true;
    return false;
}

int printFromCommandLine(MavletRetail& application) {
    const Utils::Commandline& commandLine = Utils::UtilitiesMgr::getInstance().getCommandline();
    std::int32_t flags = 0;
    for (const FlagOption& option : FlagOptions)
        if (commandLine.isOptionPresent(option.name))
            flags |= option.flag;
    if ((flags & ContentFlags) == 0) {
        tell(NothingToPrintText);
        return 2;
    }
    if (!namedReturnOpened(application, commandLine))
        return 1;
    // What opening the return changed (its figures figured again, entries
    // cut to their fields) is said before it is printed that way.
    const std::string notice = application.getPresentationModel()->getTaxDataStore().getOpeningNotice();
    if (!notice.empty())
        tell(notice);
    // Nobody is there to answer a question.
    win32::spool::setOutputFilePrompts(false);

    PrintMgmt::PrintMgr& printManager = *PrintMgmt::PrintMgr::getInstance();
    auto* backEnd = dynamic_cast<PrintMgmt::WinPrintMgrImp*>(printManager.getImp());
    const std::string printer = optionValue(commandLine, "printer");
    const bool pdfDriver = commandLine.isOptionPresent("printer") && backEnd != nullptr &&
                           Utils::MVStringUtils::stricmp(printer, PdfPrinterName) == 0;
    const bool outputNamed = commandLine.isOptionPresent("printer") && commandLine.isOptionPresent("output");
    if (const auto problem = fileNameProblem(printer, pdfDriver, outputNamed)) {
        tell(*problem);
        return 2;
    }
    if (commandLine.isOptionPresent("printer")) {
        std::string output;
        if (commandLine.isOptionPresent("output")) {
            output = optionValue(commandLine, "output");
            if (const auto problem = outputProblem(output, optionValue(commandLine, "file"))) {
                tell("cannot print to " + output + ": " + *problem);
                return 1;
            }
            DataMgmt::MavletConfiguration::getInstance().storePDFOutputFileName(programPath(application),
                                                                                output);
        }
        if (pdfDriver && !preparePdfDriver(*backEnd, output))
            return 1;
        if (!printManager.selectPrinter(printer)) {
            if (pdfDriver)
                backEnd->finishPDFOutput(false);
            tell("there is no printer named \"" + printer + "\".");
            return 1;
        }
    }

    const std::size_t jobsBefore = win32::spool::printedJobs().size();
    application.getPresentationModel()->printForms(flags, true);

    bool printed = printManager.getImp()->lastJobSucceeded();
    if (pdfDriver)
        printed = backEnd->finishPDFOutput(printed) && printed;
    if (!printed) {
        tell("the return was not printed.");
        return 1;
    }
    // A printer that keeps its prints in a folder of its own names the file
    // itself: the person is told which it is.
    if (!outputNamed && win32::spool::printedJobs().size() > jobsBefore)
        std::printf("%s\n", win32::spool::printedJobs().back().pdfPath.c_str());
    return 0;
}

} // namespace BatchPrinting
