#include "import/importers/Quicken200xImporter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "datatier/import/ImportListener.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/import/ImportSources.h"
#include "datatier/import/ImportWriterIfc.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "import/importers/ConversionFolder.h"
#include "import/importers/ImportFiles.h"
#include "import/importers/ImportQuestions.h"
#include "import/standins/QifConverter.h"
#include "import/wizards/QuickenImportWizard.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Profile.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace ImportMgmt {

namespace {

// The converter's codes for output it could not create or write.
constexpr int CannotCreateOutput = 10;
constexpr int CannotWriteOutput = 11;

} // namespace

Quicken200xImporter::Quicken200xImporter(int importType)
    : m_library(std::make_unique<QW2MVDLL>()), m_importType(importType) {}

Quicken200xImporter::~Quicken200xImporter() = default;

std::string Quicken200xImporter::readQuickenRecentFile() {
    char recent[260] = "";
    GetPrivateProfileStringA("RecentFiles", "1", "", recent, sizeof recent, "QUICKEN.INI");
    return recent;
}

bool Quicken200xImporter::startImport(MvcMgmt::MvcPresentationModel* context) {
    m_context = context;
    auto* parent =
        dynamic_cast<ControlMgmt::Viewport*>(context == nullptr ? nullptr : context->getViewport());
    const std::string recent = readQuickenRecentFile();
    IOMgmt::FileNamePtr initial;
    if (!recent.empty()) {
        const std::size_t slash = recent.rfind('\\');
        if (slash == std::string::npos) {
            initial = IOMgmt::FileNamePtr(new IOMgmt::FileName(recent));
        } else if (slash != 0) {
            SetCurrentDirectoryA(recent.substr(0, slash).c_str());
            initial = IOMgmt::FileNamePtr(new IOMgmt::FileName(recent.substr(slash + 1)));
        }
    }
    WizardMgmt::Quicken200xImportWizard wizard(0, parent, this);
    wizard.setPresentationModel(context);
    m_wizard = &wizard;
    wizard.setFileName(initial);
    wizard.setWizardValue(3, m_importType >= 309 ? std::to_string(m_importType + 1695) : std::string());
    const int ended = wizard.doModal();
    m_wizard = nullptr;
    return ended != wizard.getCancelButtonId();
}

bool Quicken200xImporter::performImport() {
    m_declined = false;
    if (m_wizard == nullptr)
        return false;
    const std::string file = m_wizard->getWizardValue(4);
    const std::string password = m_wizard->getWizardValue(5);
    // The converted files hold the user's financial data in the clear: they
    // are written to a folder of the import's own, which goes with them
    // however the import ends.
    ConversionFolder folder;
    if (folder.path().empty()) {
        m_errorText = "No folder for the converted data of " + file +
                      " could be made in the temporary folder " + folder.parent() + ".";
        return false;
    }
    m_transactionFile = folder.path() + "QW2MV.TXF";
    m_capitalGainsFile = folder.path() + "QW2MVCG.TXF";
    // What the person chose, by its full path in what they are told.
    const std::string named = ImportSources::fullPathOf(file);
    if (isEmptyFile(file)) {
        m_errorText = emptyFileText(named);
        return false;
    }
    if (!convertQuickenFile(file, password)) {
        if (m_conversionCode == CannotCreateOutput || m_conversionCode == CannotWriteOutput)
            m_errorText = outputFailure(file, folder);
        else if (m_conversionCode == qif::LineTooLong)
            m_errorText = named + " is not imported: a line of it is longer than " +
                          std::to_string(qif::kMaxLine) +
                          " characters, longer than any a finance program writes. The file may be damaged; "
                          "export it from your finance program again.";
        else if (m_conversionCode == qif::FileTooLarge)
            m_errorText = named + " is not imported: it is larger than " +
                          std::to_string(qif::kMaxFile / (1024 * 1024)) +
                          " MB, more than a finance program's export of a household's accounts holds. "
                          "Export the accounts of the tax year alone.";
        return false;
    }
    if (!m_listener.isNull()) {
        m_listener->setImportDescription("Quicken Financial Data");
        m_listener->setImportSource(file);
    }
    // The transactions are the import: a file the converter said it wrote
    // but that cannot be imported fails it, and so do capital gains that
    // cannot be (they may be absent). A failed import hands nothing on: the
    // items of the file read before it are dropped.
    bool imported = importTxfFile(m_transactionFile);
    if (imported && GetFileAttributesA(m_capitalGainsFile.c_str()) != INVALID_FILE_ATTRIBUTES)
        imported = importTxfFile(m_capitalGainsFile);
    if (!imported) {
        m_errorText = "The converted Quicken data could not be imported. " + notImportedReason();
        if (ImportWriterIfc* writer = m_mapper.isNull() ? nullptr : m_mapper->getImportWriter())
            writer->clearItems();
        return false;
    }
    postConverterNotes();
    // What the person may not want (the file imported again would bring
    // back what they deleted or replace what they changed since, or it
    // holds what the return has already): asked now, before the preview; a
    // No leaves nothing to import.
    auto* writer = dynamic_cast<ImportWriter*>(m_mapper.isNull() ? nullptr : m_mapper->getImportWriter());
    DataMgmt::TaxDataStoreHandle store = getTaxDataStore();
    if (writer != nullptr && !store.isEmpty() && !m_listener.isNull() &&
        !mayImport(getUserInterface(), *store.getBody(), m_listener->getImportSource(), writer->getItems())) {
        writer->clearItems();
        m_errorText = "Nothing was imported from " + file + ": you chose to leave your return as it is.";
        m_declined = true;
        return false;
    }
    return true;
}

std::vector<Quicken200xImporter::ConverterNote> Quicken200xImporter::readConverterNotes(std::istream& txf) {
    static const std::string kWhat = "!Not imported: ";
    static const std::string kWhy = "!Because: ";
    std::vector<ConverterNote> notes;
    std::string line;
    bool open = false;
    while (std::getline(txf, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        // The header ends at the first record's start.
        if (line.starts_with("^"))
            break;
        if (line.starts_with(kWhat)) {
            notes.push_back({line.substr(kWhat.size()), std::string()});
            open = true;
        } else if (open && line.starts_with(kWhy)) {
            notes.back().why = line.substr(kWhy.size());
            open = false;
        }
    }
    // A note says why, or it is none.
    std::erase_if(notes, [](const ConverterNote& note) { return note.why.empty(); });
    return notes;
}

void Quicken200xImporter::postConverterNotes() {
    ImportWriterIfc* writer = m_mapper.isNull() ? nullptr : m_mapper->getImportWriter();
    const std::optional<std::string> file = win32::mapPath(m_transactionFile);
    if (writer == nullptr || !file)
        return;
    std::ifstream in(*file, std::ios::binary);
    for (const ConverterNote& note : readConverterNotes(in))
        writer->postNotImported(m_taxDataStore.getBody(), note.what, note.why, 0);
}

bool Quicken200xImporter::convertQuickenFile(const std::string& file, const std::string& password) {
    m_errorText.clear();
    int code = 0;
    const int handle = m_library->open(file.c_str(), code, password.c_str());
    if (code == 0) {
        const auto year =
            static_cast<std::uint16_t>(Utils::UtilitiesMgr::getInstance().getInstallation().getTaxYear());
        QuickenDate first{1, 1, year};
        QuickenDate last{31, 12, year};
        const int transactions = m_library->convert(handle, m_transactionFile.c_str(), &first, &last);
        const int capitalGains =
            m_library->convertCapitalGains(handle, m_capitalGainsFile.c_str(), &first, &last);
        m_library->close(handle);
        code = transactions != 0 ? transactions : capitalGains;
    }
    m_conversionCode = code;
    if (code == 0)
        return true;
    m_errorText = QW2MVDLL::getErrorMessage(code);
    return false;
}

// The converter's own words for these codes guess at the disk; what the
// folder and the disk really are is found out instead, so the message
// names the cause, or names the converter when neither the folder nor the
// disk is to blame.
std::string Quicken200xImporter::outputFailure(const std::string& file,
                                               const ConversionFolder& folder) const {
    const std::string temporary = "the temporary folder " + folder.parent();
    const std::optional<std::string> posixFolder = win32::mapPath(folder.path());
    const std::string probe = folder.path() + "QW2MV.TMP";
    const HANDLE written =
        CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (written == INVALID_HANDLE_VALUE)
        return "The converted data of " + file + " could not be written: " + temporary +
               " cannot be written.";
    CloseHandle(written);
    DeleteFileA(probe.c_str());
    std::error_code spaceError;
    const std::uintmax_t room = posixFolder ? std::filesystem::space(*posixFolder, spaceError).available : 0;
    // Totals of the year never take more room than the file they sum up.
    std::error_code sizeError;
    const std::optional<std::string> source = win32::mapPath(file);
    const std::uintmax_t size = source ? std::filesystem::file_size(*source, sizeError) : 0;
    const std::uintmax_t needed = std::max<std::uintmax_t>(sizeError ? 0 : size, 1);
    if (posixFolder && !spaceError && room < needed)
        return "The converted data of " + file + " could not be written: the disk of " + temporary +
               " is full.";
    const char* what = m_conversionCode == CannotCreateOutput ? "create the file for" : "write";
    return "The Quicken converter could not " + std::string(what) + " the converted data of " + file +
           " (its answer " + std::to_string(m_conversionCode) + "), although " + temporary +
           " can be written and its disk has room: the converter itself failed.";
}

} // namespace ImportMgmt
