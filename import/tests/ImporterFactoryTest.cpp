#include <gtest/gtest.h>

#include <typeinfo>

#include "datatier/import/ImportMgr.h"
#include "import/importers/ATRImporter.h"
#include "import/importers/GleanaryImporter.h"
#include "import/importers/LastYearTaxReturnImporter.h"
#include "import/importers/Quicken200xImporter.h"
#include "import/importers/TurboTaxConverter.h"
#include "import/importers/WinImporterFactory.h"
#include "import/money/Money2002Importer.h"

namespace {

using namespace ImportMgmt;

// The import type each importer keeps (-1 for the kinds that keep none).
int keptType(Importer* importer) {
    if (auto* money = dynamic_cast<Money2002Importer*>(importer))
        return money->getImportType();
    if (auto* quicken = dynamic_cast<Quicken200xImporter*>(importer))
        return quicken->getImportType();
    if (auto* atr = dynamic_cast<ATRImporter*>(importer))
        return atr->getImportType();
    if (auto* gleanary = dynamic_cast<GleanaryImporter*>(importer))
        return gleanary->getImportType();
    return -1;
}

struct FactoryCase {
    int type;
    const std::type_info& importer;
    int keptType;
};

TEST(WinImporterFactoryTest, EachImportTypeGivesItsImporter) {
    const FactoryCase cases[] = {
        {208, typeid(Money2002Importer), 208},
        {211, typeid(Money2002Importer), 211},
        {309, typeid(Quicken200xImporter), 309},
        {311, typeid(Quicken200xImporter), 311},
        {600, typeid(ATRImporter), 600},
        {603, typeid(ATRImporter), 603},
        {700, typeid(GleanaryImporter), 700},
        {800, typeid(LastYearTaxReturnImporter), -1},
        // Codes without an importer of their own read a TXF file: "Other TXF",
        // the Money export, Quicken 312, Money without a known version,
        // neighbours of the ranges and nonsense.
        {100, typeid(TxfImporter), -1},
        {205, typeid(TxfImporter), -1},
        {312, typeid(TxfImporter), -1},
        {200, typeid(TxfImporter), -1},
        {207, typeid(TxfImporter), -1},
        {212, typeid(TxfImporter), -1},
        {308, typeid(TxfImporter), -1},
        {599, typeid(TxfImporter), -1},
        {604, typeid(TxfImporter), -1},
        {701, typeid(TxfImporter), -1},
        {0, typeid(TxfImporter), -1},
        {-800, typeid(TxfImporter), -1},
    };
    WinImporterFactory factory;
    for (const FactoryCase& c : cases) {
        ImporterPtr importer = factory.createImporter(c.type);
        ASSERT_FALSE(importer.isNull()) << c.type;
        EXPECT_EQ(typeid(*importer), c.importer) << c.type;
        EXPECT_EQ(keptType(importer.get()), c.keptType) << c.type;
    }
}

TEST(WinImporterFactoryTest, EveryCallMakesANewObjectThatItsPointerOwns) {
    WinImporterFactory factory;
    ImporterPtr first = factory.createImporter(100);
    ImporterPtr second = factory.createImporter(100);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first.useCount(), 1);

    FileConverterPtr converter = factory.createConverter(200);
    ASSERT_NE(dynamic_cast<TurboTaxConverter*>(converter.get()), nullptr);
    EXPECT_EQ(converter->getReturnCode(), 0);
    // The conversion type is not looked at.
    EXPECT_NE(dynamic_cast<TurboTaxConverter*>(factory.createConverter(0).get()), nullptr);
    EXPECT_NE(factory.createConverter(200).get(), converter.get());
}

TEST(ImportMgrTest, MakesImportersAndConvertersThroughTheInstalledFactory) {
    ImportMgr manager;
    EXPECT_TRUE(manager.createImporter(100).isNull());
    EXPECT_TRUE(manager.getConverter(200).isNull());

    manager.setImporterFactory(ImporterFactoryPtr(new WinImporterFactory()));
    EXPECT_NE(dynamic_cast<LastYearTaxReturnImporter*>(manager.createImporter(800).get()), nullptr);
    EXPECT_NE(dynamic_cast<TurboTaxConverter*>(manager.getConverter(200).get()), nullptr);
}

} // namespace
