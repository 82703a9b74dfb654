#include "import/importers/WinImporterFactory.h"

#include "import/importers/ATRImporter.h"
#include "import/importers/GleanaryImporter.h"
#include "import/importers/LastYearTaxReturnImporter.h"
#include "import/importers/Quicken200xImporter.h"
#include "import/importers/TurboTaxConverter.h"
#include "import/money/Money2002Importer.h"

namespace ImportMgmt {

ImporterPtr WinImporterFactory::createImporter(ImportType type) {
    switch (type) {
    case 208:
    case 209:
    case 210:
    case 211:
        return ImporterPtr(new Money2002Importer(type));
    case 309:
    case 310:
    case 311:
        return ImporterPtr(new Quicken200xImporter(type));
    case 600:
    case 601:
    case 602:
    case 603:
        return ImporterPtr(new ATRImporter(type));
    case 700:
        return ImporterPtr(new GleanaryImporter(700));
    case 800:
        return ImporterPtr(new LastYearTaxReturnImporter());
    default:
        return ImporterPtr(new TxfImporter());
    }
}

FileConverterPtr WinImporterFactory::createConverter(FileConversionType) {
    return FileConverterPtr(new TurboTaxConverter());
}

} // namespace ImportMgmt
