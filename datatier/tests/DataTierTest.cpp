#include "DataTierTest.h"

#include <filesystem>
#include <sstream>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "platform/testdriver/FileSystem.h"

namespace datatiertest {

const char* const InstalledTest::kInstallation = "C:\\Program Files\\Mavlet";

namespace {

void freeSingletons() {
    DataMgmt::TaxDataMgr::freeInstance();
    DataMgmt::MavletConfiguration::freeInstance();
    Utils::UtilitiesMgr::freeInstance();
    PersistanceMgmt::PersistanceMgr::freeInstance();
    FileNameMgmt::FileNameDictionaryMgr::getInstance().useDefaultRoots();
}

} // namespace

void InstalledTest::SetUp() {
    freeSingletons();
    testdriver::installProgramFiles(std::string(MAVLET_SOURCE_DIR) + "/install");
}

void InstalledTest::TearDown() {
    freeSingletons();
}

void InstalledTest::writeFile(const std::string& windowsPath, const std::string& bytes) {
    testdriver::writeFile(windowsPath, bytes);
}

std::string InstalledTest::readFile(const std::string& windowsPath) {
    return testdriver::readFile(windowsPath);
}

DataMgmt::FormCatalogPtr sampleCatalog() {
    std::istringstream text(R"(# returns
return|1|us|Federal|2006.1.0
return|5|ca|California|1.0
form|92|1|1|N|Taxpayer Information|Taxpayer Information Worksheet
field|1|30|20|1||1|Your first name
field|7|11|11|2||2|Your social security number
field|31|13|1|3||11a|You were 65 or older
field|30|30|1|4|R|10|Filing status
choice|1|Single
choice|2|Married filing jointly
field|35|F|8|5||12|Number of dependents
field|541|F|8|6|I||Last year's refund
field|100|F|10|0|C|22|Total income
field|1007|30|1|0|EH||Imported marker
form|52|1|3||-W-2|Wage and Tax Statement
field|10|F|10|1|I|1|Wages
form|10297|5|1|N|Form 540|California Resident Income Tax Return
field|1|F|10|1|C|17|Federal adjusted gross income
)");
    return DataMgmt::FormCatalog::read(text, "sample");
}

void ModelTest::TearDown() {
    freeSingletons();
}

} // namespace datatiertest
