#include <gtest/gtest.h>

#include "datatier/import/GleanaryFileMapper.h"

#include <vector>

#include "ImportTestSupport.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "import/importers/BaseFileConverter.h"
#include "import/importers/BaseImporter.h"

namespace {

using namespace ImportMgmt;

class SilentUserInterface : public UIBridgeMgmt::UserInterface {
public:
    void displayMessage(const std::string&, unsigned char, unsigned char, unsigned char&, int,
                        const std::string&) override {}
    bool editField(unsigned, DataMgmt::TaxDataStoreHandle&, DataMgmt::FormFieldHandle&, bool*, std::string&,
                   bool*, bool*, std::vector<UIBridgeMgmt::ItemizedListItem>*, std::string*, bool*) override {
        return false;
    }
};

class StubATRMapper : public ATRMapper {
public:
    bool mapResponse(const std::string&) override { return true; }
};

class BaseImporterTest : public ::testing::Test {
protected:
    void TearDown() override { DataMgmt::TaxDataMgr::freeInstance(); }

    // The presentation model is only kept by the importer, never used.
    MvcMgmt::MvcPresentationModel* someContext() {
        return reinterpret_cast<MvcMgmt::MvcPresentationModel*>(&m_contextStandIn);
    }

private:
    int m_contextStandIn = 0;
};

TEST_F(BaseImporterTest, AFreshImporterHasNothingAndItsImportSucceedsDoingNothing) {
    BaseImporter importer;
    EXPECT_EQ(importer.getErrorText(), "");
    EXPECT_EQ(importer.getContext(), nullptr);
    EXPECT_TRUE(importer.getImportMapper().isNull());
    EXPECT_TRUE(importer.getGleanaryMapper().isNull());
    EXPECT_TRUE(importer.getTaxDataStore().isEmpty());
    EXPECT_TRUE(importer.getDefaultDirectory().isNull());

    EXPECT_TRUE(importer.startImport(someContext()));
    EXPECT_EQ(importer.getContext(), someContext());
    EXPECT_TRUE(importer.performImport());
}

TEST_F(BaseImporterTest, AnImportRunsWithTheCollaboratorsTheDataTierGaveIt) {
    auto* listener = new importtest::RecordingListener();
    auto* mapper = new importtest::RecordingMapper();
    ImportListenerPtr listenerPtr(listener);
    ImportMapperPtr mapperPtr(mapper);
    GleanaryMapperPtr gleanaryPtr(new GleanaryFileMapper(DataMgmt::TaxDataStoreHandle()));
    ATRMapperPtr atrPtr(new StubATRMapper());
    DataMgmt::TaxDataStoreHandle store(DataMgmt::TaxDataStorePtr(new DataMgmt::TaxDataStore(nullptr)));
    {
        ImporterPtr importer(new BaseImporter());
        importer->setFileName(IOMgmt::FileNamePtr(new IOMgmt::FileName("C:\\Data\\in.txf")));
        importer->setImportListener(listenerPtr);
        importer->setImportMapper(mapperPtr);
        importer->setATRMapper(atrPtr);
        importer->setGleanaryMapper(gleanaryPtr);
        importer->setTaxDataStore(store);

        EXPECT_EQ(importer->getImportMapper().get(), mapper);
        EXPECT_EQ(importer->getGleanaryMapper().get(), gleanaryPtr.get());
        EXPECT_TRUE(importer->getTaxDataStore() == store);
        EXPECT_EQ(mapperPtr.useCount(), 2);

        // Setting the pointer the field already holds changes nothing.
        importer->setImportMapper(importer->getImportMapper());
        importer->setImportMapper(mapperPtr);
        EXPECT_EQ(mapperPtr.useCount(), 2);

        EXPECT_TRUE(importer->startImport(someContext()));
        EXPECT_TRUE(importer->performImport());
        EXPECT_TRUE(listener->calls.empty());
        EXPECT_TRUE(mapper->records.empty());
    }
    // The last release of the importer lets go of every collaborator.
    EXPECT_EQ(listenerPtr.useCount(), 1);
    EXPECT_EQ(mapperPtr.useCount(), 1);
    EXPECT_EQ(atrPtr.useCount(), 1);
    EXPECT_EQ(gleanaryPtr.useCount(), 1);
}

TEST_F(BaseImporterTest, TheUserInterfaceIsAskedOfTheDataTierOnceAndThenKept) {
    SilentUserInterface first;
    SilentUserInterface second;
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();

    BaseImporter importer;
    BaseFileConverter converter;
    EXPECT_EQ(importer.getUserInterface(), nullptr); // none installed yet: asked again later
    dataTier.setUserInterface(&first);
    EXPECT_EQ(importer.getUserInterface(), &first);
    EXPECT_EQ(converter.getUserInterface(), &first);
    dataTier.setUserInterface(&second);
    EXPECT_EQ(importer.getUserInterface(), &first);
    EXPECT_EQ(converter.getUserInterface(), &first);
    EXPECT_EQ(BaseImporter().getUserInterface(), &second);
}

TEST_F(BaseImporterTest, TheBaseConverterConvertsNothingAndSucceeds) {
    BaseFileConverter converter;
    Primitives::TaxDataStoreIDPtr source(new DataMgmt::TaxDataStoreTemporaryID());
    Primitives::TaxDataStoreIDPtr result;
    EXPECT_TRUE(converter.convert(source, "secret", result));
    EXPECT_TRUE(result.isNull());
    EXPECT_EQ(source.useCount(), 1); // the converter's copy was let go
    EXPECT_EQ(converter.getStatus(), 0);
    EXPECT_TRUE(converter.prepare());
    EXPECT_EQ(converter.getReturnCode(), 0);
    EXPECT_TRUE(converter.getDefaultDirectory().isNull());
}

} // namespace
