#include "datatier/utils/Installation.h"

#include <mutex>
#include <optional>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileStamp.h"
#include "datatier/persistence/Settings.h"

namespace Utils {

namespace {

// The installation's setting that names the tax year its forms are for.
const char* const kTaxYearKey = "tax_year";

std::string twoDigits(int year) {
    const int lastTwo = year % 100;
    return std::string(1, static_cast<char>('0' + lastTwo / 10)) + static_cast<char>('0' + lastTwo % 10);
}

// The tax year last read from the settings file, with the stamp the file
// had before it was read. Every page that names the year asks for it, so
// the file is read again only when its stamp changed (an update or a test
// put another in place, or the drive map points elsewhere).
struct ReadTaxYear {
    IOMgmt::FileStamp stamp;
    std::uint16_t year;
};

std::mutex& readTaxYearLock() {
    static std::mutex lock;
    return lock;
}

std::optional<ReadTaxYear>& readTaxYear() {
    static std::optional<ReadTaxYear> read;
    return read;
}

} // namespace

std::uint16_t Installation::getTaxYear() const {
    const IOMgmt::FileNamePtr file = FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                         .getFileNameDictionary()
                                         .getInstallationSettingsFile();
    const std::optional<IOMgmt::FileStamp> stamp = IOMgmt::FileStamp::of(file->getDisplayName(-1));
    {
        const std::lock_guard<std::mutex> guard(readTaxYearLock());
        if (stamp && readTaxYear() && readTaxYear()->stamp == *stamp)
            return readTaxYear()->year;
    }
    const PersistanceMgmt::Settings settings = PersistanceMgmt::readSettingsFile(*file);
    const auto found = settings.find(kTaxYearKey);
    bool ok = false;
    const long year = found == settings.end() || found->second.type != PersistanceMgmt::Setting::String
                          ? 0
                          : Utils::strToNum(found->second.value, ok);
    if (!ok || year < 1900 || year > 9999)
        throw Exceptions::MavletException("The installation's settings " + file->getDisplayName(-1) +
                                              " name no tax year (\"" + kTaxYearKey + "\").",
                                          "Installation", "getTaxYear");
    // A file changed this very moment may change again unseen by its stamp:
    // it is read again until it has settled.
    if (stamp && stamp->isSettled()) {
        const std::lock_guard<std::mutex> guard(readTaxYearLock());
        readTaxYear() = ReadTaxYear{*stamp, static_cast<std::uint16_t>(year)};
    }
    return static_cast<std::uint16_t>(year);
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
