/*
 * Builds the names, paths and texts that an update run needs from a return type's handle. Server
 * folders and local files both depend on the abbreviation and the installed version, which comes
 * from the program configuration for the federal return and from the data tier for the others.
 * That choice rests on isFederal, which also shapes the version file's name. Folder and message
 * building sit in free functions that take plain values, so they need no handle or configuration.
 * The item, value and text tables are separate state, filled through the add and set methods.
 */
#include "online/updater/Updater.h"

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"

#include <utility>

namespace UIBridgeMgmt {

using DataMgmt::TaxReturnDescHandle;

Updater::Updater(DataMgmt::TaxReturnHandle taxReturn) : m_taxReturn(std::move(taxReturn)) {}

Updater::~Updater() = default;

// A handle with an empty abbreviation does not count as federal here, even when its id matches.
bool Updater::isFederal(const TaxReturnDescHandle& returnType) {
    return !returnType.getAbbreviation().empty() && returnType.getId() == DataMgmt::kFederalReturn;
}

std::string Updater::getUpdateServerURL(const std::string& scheme) {
    return *DataMgmt::MavletConfiguration::getInstance().getUpdateServerURL(scheme);
}

// Appends the bare file name, without the edition letter that getVersionFileName adds. On Windows
// a state "ca" with no installed version gives "/updates/2006/win/ca/ver.txt".
std::string Updater::getVersionFileURL(const TaxReturnDescHandle& returnType) {
    return getUpdateFolderURL(returnType) + kVersionFileName;
}

std::string Updater::getVersionFileName(const TaxReturnDescHandle& returnType) {
    if (!isFederal(returnType))
        return kVersionFileName;
    // An edition code beginning with "P" gives "Pver.txt"; an empty code leaves "ver.txt", because
    // substr(0, 1) accepts an empty string.
    return DataMgmt::MavletConfiguration::getInstance().getEditionCode().substr(0, 1) + kVersionFileName;
}

std::string Updater::getUpdateFolderURL(const TaxReturnDescHandle& returnType) {
    return updateFolderPath(kTaxYear, DataMgmt::MavletConfiguration::getInstance().getPlatform() == 0,
                            returnType.getAbbreviation(), getInstalledVersion(returnType));
}

std::string updateFolderPath(const std::string& year, bool windows, const std::string& abbreviation,
                             const std::string& installedVersion) {
    std::string folder = "/updates/" + year;
    folder += windows ? "/win/" : "/mac/";
    folder += abbreviation + "/";
    // An empty version adds no folder level, which avoids a double slash. With "ca" and "3" the
    // Windows folder ends in "/win/ca/3/", without a version in "/win/ca/".
    if (!installedVersion.empty())
        folder += installedVersion + "/";
    return folder;
}

IOMgmt::FileNamePtr Updater::localUpdateFile(const TaxReturnDescHandle& returnType, char which) {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getLocalUpdateFile(
        returnType.getAbbreviation(), getInstalledVersion(returnType), which);
}

IOMgmt::FileNamePtr Updater::getLocalUpdateFileA(const TaxReturnDescHandle& returnType) {
    return localUpdateFile(returnType, 'A');
}

IOMgmt::FileNamePtr Updater::getLocalUpdateFileB(const TaxReturnDescHandle& returnType) {
    return localUpdateFile(returnType, 'B');
}

IOMgmt::FileNamePtr Updater::getLocalUpdateFileC(const TaxReturnDescHandle& returnType) {
    return localUpdateFile(returnType, 'C');
}

std::string Updater::getInstalledVersion(const TaxReturnDescHandle& returnType) {
    if (isFederal(returnType))
        return DataMgmt::MavletConfiguration::getInstance().getVersion();
    // Only a MavletException means "no version"; other exceptions reach the caller.
    try {
        return DataMgmt::TaxDataMgrHandle::getInstance().getVersion(returnType);
    } catch (const Exceptions::MavletException&) {
        // A return type without an installed version is updated from scratch.
        return "";
    }
}

void Updater::addUpdateItem(const std::string& name, int number) {
    // The number is narrowed to 16 signed bits, so 40000 is stored as -25536.
    m_items.emplace(name, static_cast<std::int16_t>(number));
    // Runs even when emplace refused a duplicate name, so the list can be longer than the table.
    m_itemList.push_back(name);
}

void Updater::setItemValue(const std::string& name, int number) {
    m_values.emplace(name, static_cast<std::int16_t>(number));
}

void Updater::setItemText(const std::string& name, const std::string& text) {
    m_texts.emplace(name, text);
}

std::string Updater::getErrorText(int kind, const TaxReturnDescHandle& returnType) {
    std::string name = returnType.getAbbreviation();
    // Only the id is compared here, so the federal return gets its name even when its abbreviation
    // is empty.
    if (returnType.getId() == DataMgmt::kFederalReturn)
        name = "Federal";
    else
        Utils::MVStringUtils::toUpperCase(name);
    return updateErrorText(kind, name);
}

std::string updateErrorText(int kind, const std::string& name) {
    // Only the low eight bits select the text: 257 gives the same message as 1.
    switch (static_cast<std::int8_t>(kind)) {
    case 1:
        return "We were unable to establish an Internet connection.  "
               "Please check your Internet connection and try again. "
               "If you are using a dialup connection, establish the connection and then try again.";
    case 2:
        return name + " must be updated from within the " + name + " program.";
    case 3:
        return "We encountered an error while trying to determine the latest available version of " + name +
               " update. Please try again.";
    case 4:
        return "We encountered an error while trying to determine if you need an update for " + name +
               ". Please try to update again later.";
    case 5:
        return "We encountered a problem while trying to save the update to your disk. "
               "Please make sure you have disk space available and you have permission to save to your "
               "disk.";
    case 6:
        return "We encountered an error while trying to access the latest available "
               "Federal update. Please try again.";
    case 7:
        return "We encountered a problem while trying to access the latest available update for " + name +
               ". Download and install the federal update. Please try to update this state again later.";
    case 8:
        return "We encountered an error while trying to access the latest available " + name +
               " update. Please try again.";
    default:
        return "";
    }
}

} // namespace UIBridgeMgmt
