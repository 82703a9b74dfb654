#include "datatier/utils/Installation.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"

namespace Utils {

namespace {

std::string twoDigits(int year) {
    const int lastTwo = year % 100;
    return std::string(1, static_cast<char>('0' + lastTwo / 10)) + static_cast<char>('0' + lastTwo % 10);
}

} // namespace

std::uint16_t Installation::getTaxYear() const {
    return 2006;
}

bool Installation::hasGleanary() const {
    return !DataMgmt::MavletConfiguration::getGleanaryInstallDirectory(getTaxYearStr()).isNull() ||
           !DataMgmt::MavletConfiguration::getGleanaryInstallDirectory(getLastTaxYearStr() + "-" +
                                                                       get2DigitTaxYear())
                .isNull();
}

std::string Installation::getTaxYearStr() const {
    return std::to_string(getTaxYear());
}

std::string Installation::getLastTaxYearStr() const {
    return std::to_string(getTaxYear() - 1);
}

std::string Installation::get2DigitTaxYear() const {
    return twoDigits(getTaxYear());
}

std::string Installation::getLastYear2DigitTaxYear() const {
    return twoDigits(getTaxYear() - 1);
}

IOMgmt::FileNamePtr Installation::getInstallationDirectory() const {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getInstallationFolder();
}

IOMgmt::FileNamePtr Installation::getGleanaryDataDirectory() const {
    return DataMgmt::MavletConfiguration::getGleanaryDataDirectory();
}

} // namespace Utils
