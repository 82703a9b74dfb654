#include "import/importers/TxfImporter.h"

#include <optional>
#include <set>

#include <unistd.h>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/import/ImportListener.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/import/ImportWriterIfc.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "import/importers/BroughtBackForms.h"
#include "import/importers/ImportFiles.h"
#include "import/importers/ImportProgress.h"
#include "import/importers/ImportQuestions.h"
#include "import/importers/TxfFileImport.h"
#include "import/wizards/TxfImportErrorWizard.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/shell/Shell.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcPresentationModel.h"
#include "uibridge/GenericOperations.h"

namespace ImportMgmt {

namespace {

// The kinds of the import error page.
constexpr int kInputFileError = 1;
constexpr int kFileFormatError = 2;
constexpr int kNoValidInformation = 6;

// The file dialog's list: the format's own files first, then every file.
constexpr const char* kTxfFiles = "TXF files (*.TXF)|*.TXF|All files (*.*)|*.*||";

// Why a file that holds more than the program takes is not imported.
constexpr const char* kTooLargeText =
    "The file holds more than 20,000 entries for your return, more than Mavlet imports from one file (the "
    "transactions of one payer on one line count as one entry).";
static_assert(TxfFileImport::kMaxEntries == 20000, "the message names the limit");

// Reads the file while its progress shows.
TxfFileImport::Outcome readShowingProgress(TxfFileImport& file, const std::string& path,
                                           ImportProgress& progress) {
    return file.survey(path,
                       [&](std::uint64_t read, std::uint64_t size) { return progress.reading(read, size); });
}

// Hands on what the file holds while its progress shows.
void postShowingProgress(TxfFileImport& file, ImportProgress& progress) {
    file.post([&](std::size_t written, std::size_t count) { progress.writing(written, count); });
}

// Whether a folder is the program's rather than the person's: the folder
// the program was started in, which stays current until a file dialog or an
// import makes another one current, or the installation's own.
bool isProgramsFolder(const std::string& folder) {
    const auto same = [&](const std::optional<std::string>& other) {
        const std::optional<std::string> full = win32::fullWindowsPath(folder);
        return other && full && Utils::MVStringUtils::stricmp(*other, *full) == 0;
    };
    char started[4096] = "";
    const std::optional<std::string> startFolder =
        ::getcwd(started, sizeof started) != nullptr ? win32::unmapPath(started) : std::nullopt;
    if (same(startFolder ? win32::fullWindowsPath(*startFolder) : win32::fullWindowsPath("C:\\")))
        return true;
    try {
        const IOMgmt::FileNamePtr installation =
            Utils::UtilitiesMgr::getInstance().getInstallation().getInstallationDirectory();
        return !installation.isNull() && same(win32::fullWindowsPath(installation->getDisplayName(-1)));
    } catch (const Exceptions::MavletException&) {
        return false;
    }
}

// Why a file that holds only records of reference numbers the program does
// not know imports nothing: the numbers (at most ten of them), not the year.
std::string unknownRefnumsText(const TxfFileImport& file, const std::string& path) {
    const std::set<int>& unknown = file.getUnknownRefnums();
    std::string numbers;
    int listed = 0;
    for (int refnum : unknown) {
        if (++listed > 10)
            break;
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(refnum);
    }
    if (unknown.size() > 10)
        numbers += " and " + std::to_string(unknown.size() - 10) + " more";
    return "The records of " + path + " are of TXF reference numbers that Mavlet does not know (" + numbers +
           "), so it holds nothing Mavlet can import. A TXF reference number names a line of a tax form: "
           "export the file again with your finance program's tax categories assigned to tax lines.";
}

} // namespace

bool TxfImporter::importTxfFile(const std::string& path) {
    m_notImportedReason.clear();
    TxfFileImport file(m_mapper.get());
    ImportProgress progress(path);
    const TxfFileImport::Outcome outcome = readShowingProgress(file, path, progress);
    switch (outcome) {
    case TxfFileImport::Outcome::Unreadable:
        m_notImportedReason = "The file " + path + " could not be read.";
        return false;
    case TxfFileImport::Outcome::NotTxf:
        m_notImportedReason = isEmptyFile(path) ? emptyFileText(path) : "The file format was not valid.";
        return false;
    case TxfFileImport::Outcome::TooLarge:
        m_notImportedReason = kTooLargeText;
        return false;
    case TxfFileImport::Outcome::Stopped:
        m_notImportedReason = "Its reading was stopped before the end.";
        return false;
    case TxfFileImport::Outcome::Importable:
    case TxfFileImport::Outcome::NothingImportable:
        break;
    }
    if (outcome == TxfFileImport::Outcome::Importable)
        postShowingProgress(file, progress);
    return true;
}

bool TxfImporter::mayImportAgain(TxfFileImport& file, std::optional<ImportProgress>& progress,
                                 const std::string& path) {
    const std::string source = m_listener.isNull() ? std::string() : m_listener->getImportSource();
    auto* writer = dynamic_cast<ImportWriter*>(m_mapper.isNull() ? nullptr : m_mapper->getImportWriter());
    DataMgmt::TaxDataStoreHandle store = getTaxDataStore();
    if (writer == nullptr || store.isEmpty())
        return true;
    // What the import would write, collected and let go before anything is.
    writer->setPosting(false);
    file.preview();
    const std::vector<ImportItem> items = writer->getItems();
    writer->clearItems();
    const DataMgmt::TaxDataStore& body = *store.getBody();
    if (formsBroughtBack(body, source, items).empty() && amountsChangedSince(body, source, items).empty() &&
        formsAlreadyHeld(body, source, items).empty())
        return true;
    // The question stands alone; the progress shows again for the writing.
    progress.reset();
    if (!mayImport(getUserInterface(), body, source, items))
        return false;
    progress.emplace(path);
    return true;
}

bool TxfImporter::startImport(MvcMgmt::MvcPresentationModel* context) {
    BaseImporter::startImport(context);
    return performImport();
}

bool TxfImporter::performImport() {
    auto* files = dynamic_cast<UIBridgeMgmt::GenericOperations*>(getUserInterface());
    if (files == nullptr)
        return false;
    for (;;) {
        IOMgmt::FileNamePtr file = getDefaultDirectory();
        if (!files->getFileName("Import Financial Data from...", "TXF files", kTxfFiles, file, nullptr, 1) ||
            file.isNull())
            return false;
        const std::string path = file->getDisplayName(-1);
        // The file is read through before anything is written: one that
        // cannot be imported, or whose reading the user stops, leaves the
        // return and its import report as they were.
        TxfFileImport txf(m_mapper.get());
        std::optional<ImportProgress> progress(std::in_place, path);
        const TxfFileImport::Outcome outcome = readShowingProgress(txf, path, *progress);
        if (outcome != TxfFileImport::Outcome::Importable)
            progress.reset();
        switch (outcome) {
        case TxfFileImport::Outcome::Unreadable:
            if (showImportError(kInputFileError, "The file " + path + " could not be read."))
                continue;
            return false;
        case TxfFileImport::Outcome::NotTxf:
            if (isEmptyFile(path) ? showImportError(kInputFileError, emptyFileText(path))
                                  : showImportError(kFileFormatError, ""))
                continue;
            return false;
        case TxfFileImport::Outcome::NothingImportable:
            // Records the return has no line for are named: the year is not
            // what is wrong with them.
            if (!txf.getUnknownRefnums().empty()
                    ? showImportError(kInputFileError, unknownRefnumsText(txf, path))
                    : showImportError(kNoValidInformation, ""))
                continue;
            return false;
        case TxfFileImport::Outcome::TooLarge:
            if (showImportError(kInputFileError, kTooLargeText))
                continue;
            return false;
        case TxfFileImport::Outcome::Stopped:
            return false;
        case TxfFileImport::Outcome::Importable:
            break;
        }
        if (!m_listener.isNull()) {
            m_listener->setImportDescription("TXF Financial Data");
            m_listener->setImportSource(path);
            m_listener->setImportStatus(0);
        }
        ImportWriterIfc* writer = m_mapper.isNull() ? nullptr : m_mapper->getImportWriter();
        // A file imported again that would bring back what the person
        // deleted since says so first; a No changes nothing.
        if (!mayImportAgain(txf, progress, path))
            return false;
        // What the file holds is written at once, in a number of entries
        // the program takes: the writing cannot be stopped, so none is left
        // half-posted.
        if (writer != nullptr)
            writer->setPosting(true);
        postShowingProgress(txf, *progress);
        if (writer != nullptr)
            writer->setPosting(false);
        progress.reset();
        if (!m_listener.isNull()) {
            m_listener->endImport();
            m_listener->setImportStatus(4);
        }
        return true;
    }
}

bool TxfImporter::showImportError(int kind, const std::string& detail) {
    auto* parent =
        dynamic_cast<ControlMgmt::Viewport*>(m_context == nullptr ? nullptr : m_context->getViewport());
    WizardMgmt::TxfImportErrorWizard wizard(0, parent, this, kind, detail);
    wizard.setPresentationModel(m_context);
    return wizard.doModal() == wizard.getBackButtonId();
}

IOMgmt::FileNamePtr TxfImporter::getDefaultDirectory() {
    char folder[260] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    if (isProgramsFolder(folder)) {
        char documents[260] = "";
        if (SHGetSpecialFolderPathA(nullptr, documents, CSIDL_PERSONAL, TRUE))
            return IOMgmt::FileNamePtr(new IOMgmt::FileName(documents));
    }
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(folder));
}

} // namespace ImportMgmt
