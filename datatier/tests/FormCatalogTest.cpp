#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DataTierTest.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/TaxDataMgrHandle.h"

namespace {

using DataMgmt::FormCatalog;

TEST(FormCatalog, ReadsReturnTypesFormsFieldsAndChoices) {
    const DataMgmt::FormCatalogPtr catalog = datatiertest::sampleCatalog();
    ASSERT_EQ(catalog->getReturnDescs().size(), 2u);
    EXPECT_EQ(catalog->getReturnDescs()[0]->abbreviation, "us");
    EXPECT_EQ(catalog->getReturnDesc(5)->displayName, "California");

    const DataMgmt::TaxFormDesc& taxpayer = *catalog->getFormDesc(92);
    EXPECT_TRUE(taxpayer.get().inNewReturn);
    EXPECT_EQ(taxpayer.get().title, "Taxpayer Information Worksheet");
    ASSERT_EQ(taxpayer.getFieldDescs().size(), 8u);
    const DataMgmt::FormFieldDesc::Definition& status = taxpayer.getFieldDesc(30)->get();
    EXPECT_TRUE(status.restrictedList);
    EXPECT_EQ(status.lineNumber, "10");
    ASSERT_EQ(status.choices.size(), 2u);
    EXPECT_EQ(status.choices[1], (std::pair<std::string, std::string>("Married filing jointly", "2")));
    EXPECT_EQ(taxpayer.getFieldDesc(35)->get().editCode, 'F');
    EXPECT_TRUE(taxpayer.getFieldDesc(100)->get().calculated);

    EXPECT_FALSE(taxpayer.getFieldDesc(1)->get().hidden);
    EXPECT_TRUE(taxpayer.getFieldDesc(1007)->get().hidden);
    EXPECT_EQ(catalog->getFormDesc(52)->get().menuName, "-W-2");
    EXPECT_EQ(catalog->getFormDesc(52)->getMaxCopies(), 3);
    EXPECT_EQ(catalog->getFormDescs(5).size(), 1u);
    EXPECT_THROW(catalog->getFormDesc(4), Exceptions::MavletException);
}

TEST(FormCatalog, AFormMayNameTheFileThatLaysOutItsPages) {
    std::istringstream in("return|1|us|Federal|1\nform|92|1|1|N|a|b|info.form\nform|52|1|3||c|d\n");
    const DataMgmt::FormCatalogPtr catalog = FormCatalog::read(in, "test");
    EXPECT_EQ(catalog->getFormDesc(92)->get().layoutFile, "info.form");
    EXPECT_EQ(catalog->getFormDesc(52)->get().layoutFile, "");
}

TEST(FormCatalog, NamesTheLineOfTheFirstError) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"return|1|us|Federal", "test, line 1: \"return\" needs 5 parts, not 4"},
        {"return|1|us|Federal|1\nform|92|2|1|N|a|b", "test, line 2: An key with id 2 does not exist."},
        {"return|1|us|Federal|1\nfield|1|30|1|1||1|x", "test, line 2: a field before the first form"},
        {"return|1|us|Federal|1\nform|92|1|1|Q|a|b", "test, line 2: unknown flag \"Q\""},
        {"return|1|us|Federal|1\nform|92|1|0|N|a|b", "test, line 2: \"0\" is not a number from 1 to 999"},
        {"return|1|us|Federal|1\n\n# c\nform|92|1|1|N|a|b\nfield|1|P|1|1||1|x",
         "test, line 5: \"P\" is not a number from 1 to 99"},
        {"return|1|us|Federal|1\nform|92|1|1|N|a|b\nfield|1|30|1|1||1|x\nfield|1|30|1|1||1|y",
         "test, line 4: An key with id 1 already exists."},
        {"return|1|us|Federal|1\nform|92|1|1|N|a|b\nchoice|1|x", "test, line 3: a choice without a field"},
        {"return|1|us|Federal|1\nsection|1", "test, line 2: unknown record \"section\""},
        {"return|1|us|Federal|1\nform|92|1|1|N|a", "test, line 2: \"form\" needs 7 or 8 parts, not 6"},
        {"return|1|us|Federal|1\nform|92|1|1|N|a|b| ", "test, line 2: an empty layout file name"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        try {
            FormCatalog::read(in, "test");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Exceptions::MavletException& e) {
            EXPECT_EQ(e.getErrorText(), c.error);
            EXPECT_EQ(e.getClassName(), "FormCatalog");
        }
    }
}

class InstalledCatalogTest : public datatiertest::InstalledTest {};

TEST_F(InstalledCatalogTest, TheInstallationsReturnTypesAndVersions) {
    DataMgmt::TaxDataMgrHandle& manager = DataMgmt::TaxDataMgrHandle::getInstance();
    DataMgmt::TaxReturnDescHandleIter types = manager.getInstalledTaxReturnTypes();
    std::string seen;
    for (; !types.atEOL(); types.next()) {
        const DataMgmt::TaxReturnDescHandle& type = types.getTaxReturnDescriptorHandle();
        seen += type.getAbbreviation() + "/" + type.getDisplayName() + "/" + manager.getVersion(type) + " ";
        EXPECT_FALSE(type.isQVX());
    }
    EXPECT_EQ(seen, "us/Federal/2006.1.0 ca/California/1.0 ");
    EXPECT_THROW(types.getTaxReturnDescriptorHandle(), Exceptions::MavletException);
}

} // namespace
