#pragma once

#include "import/importers/BaseImporter.h"

namespace ImportMgmt {

// Loads last year's return (this program's or another vendor's, converted)
// as a new data store (import type 800).
class LastYearTaxReturnImporter : public BaseImporter {
public:
    LastYearTaxReturnImporter() = default;
};

} // namespace ImportMgmt
