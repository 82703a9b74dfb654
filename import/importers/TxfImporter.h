#pragma once

#include <string>

#include "import/importers/BaseImporter.h"

namespace ImportMgmt {

class ImportWriter;

// Imports a TXF file chosen in the file dialog. Every import type the
// factory does not name comes here.
class TxfImporter : public BaseImporter {
public:
    TxfImporter() = default;

    // Runs the import at once: the file dialog, then the file's records.
    bool startImport(MvcMgmt::MvcPresentationModel* context) override;
    // Asks for the file and reads it; false when the user cancelled or the
    // file is no TXF file.
    bool performImport() override;
    // The current folder.
    IOMgmt::FileNamePtr getDefaultDirectory() override;

    // Reads every record of the file and hands it to the mapper; false when
    // the file cannot be opened or is no TXF file.
    bool importTxfFile(const std::string& path);

protected:
    // Posts what the reading pass collected, in order, into the return.
    void postCollectedItems(ImportWriter& writer);
};

} // namespace ImportMgmt
