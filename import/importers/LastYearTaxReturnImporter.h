#pragma once

#include <string>

#include "datatier/callbacks/FileConverter.h"
#include "import/importers/BaseImporter.h"

namespace ImportMgmt {

// Loads last year's return (import type 800) as a new data store that this
// year's return starts from: this program's return file directly, another
// vendor's prior-year file after its conversion; a protected file after
// the user typed its password.
class LastYearTaxReturnImporter : public BaseImporter {
public:
    LastYearTaxReturnImporter() = default;

    // The whole load; true when a new data store was loaded (getTaxDataStore).
    bool startImport(MvcMgmt::MvcPresentationModel* context) override;

    bool convertPriorYearFile(const std::string& folder, const std::string& shortName,
                              const std::string& password, std::string& resultName,
                              const FileConverterPtr& converter);
};

} // namespace ImportMgmt
