#pragma once

#include <memory>
#include <string>

#include "import/importers/BaseFileConverter.h"
#include "import/importers/ConversionFolder.h"

namespace ImportMgmt {

class TT2MV32DLL;

// Converts another vendor's prior-year return file into a return file of
// this program with that vendor's conversion library. The converted file
// lies in a folder of its own inside the user's temporary folder; it is
// removed when the next conversion starts and when the converter goes, so a
// converted return (names, identity numbers) never stays behind.
class TurboTaxConverter : public BaseFileConverter {
public:
    TurboTaxConverter();
    ~TurboTaxConverter() override;
    TurboTaxConverter(const TurboTaxConverter&) = delete;
    TurboTaxConverter& operator=(const TurboTaxConverter&) = delete;

    // On success result names the converted file; on failure it is left as
    // it was and getReturnCode answers the library's code.
    bool convert(Primitives::TaxDataStoreIDPtr source, const char* password,
                 Primitives::TaxDataStoreIDPtr& result) override;
    // Converts the file of the source identity.
    virtual bool convertFile(const char* password);

    // Converts the file at sourcePath (a Windows path). The output is named
    // after the source without its extension, with "T" and last year's two
    // digits as extension: C:\Returns\Smith.tax2005 gives Smith.T05.
    bool convertTurboTaxFile(const std::string& sourcePath, const char* password);

    // The fourth text the library is always given.
    static constexpr const char* kFixedText = "ttmv32.dll";

private:
    TT2MV32DLL* m_library;
    Primitives::TaxDataStoreIDPtr m_sourceId;
    Primitives::TaxDataStoreIDPtr m_resultId;
    std::unique_ptr<ConversionFolder> m_output;
};

} // namespace ImportMgmt
