#pragma once

#include <optional>
#include <string>

#include "import/importers/BaseImporter.h"

namespace ImportMgmt {

class ImportProgress;
class TxfFileImport;

// Imports a TXF file chosen in the file dialog. Every import type the
// factory does not name comes here.
class TxfImporter : public BaseImporter {
public:
    TxfImporter() = default;

    // Runs the import at once: the file dialog, then the file's records.
    bool startImport(MvcMgmt::MvcPresentationModel* context) override;
    // Asks for the file and reads it. A file that cannot be imported
    // changes nothing: the import error page says why, and from there the
    // user chooses another file or cancels. False when the user cancelled.
    bool performImport() override;
    // Where the file dialog starts: the current folder, which a file dialog
    // leaves at the folder of the file chosen; the person's documents while
    // it is still the program's own folder.
    IOMgmt::FileNamePtr getDefaultDirectory() override;

    // Reads the file and hands its records to the mapper, when the file
    // holds something to import; false when it cannot be imported (it
    // cannot be read, is no TXF file, holds more than the program takes, or
    // the user stopped its reading): nothing was handed on, and
    // notImportedReason says why.
    bool importTxfFile(const std::string& path);
    const std::string& notImportedReason() const { return m_notImportedReason; }

private:
    std::string m_notImportedReason;

    // Whether the surveyed file may be imported: when importing it again
    // would bring back what the person deleted since its last import, the
    // person is asked first.
    bool mayImportAgain(TxfFileImport& file, std::optional<ImportProgress>& progress,
                        const std::string& path);

    // Shows why the file cannot be imported; true when the user goes Back
    // to choose another.
    bool showImportError(int kind, const std::string& detail);
};

} // namespace ImportMgmt
