/*
 * Turns names into paths below four root folders; nothing here opens a file or tests whether it
 * exists. A look-up picks a root and, where needed, a subfolder, passes a caller's name through
 * checkedComponent, and joins the parts into a new FileName. Names fixed in the code skip the
 * check. The roots are normalized once in the constructor, and FileNameDictionaryMgr holds the
 * dictionary that callers share.
 */
#include "datatier/filenames/FileNameDictionary.h"

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/io/WinPath.h"

namespace FileNameMgmt {

using IOMgmt::FileName;
using IOMgmt::FileNamePtr;
namespace WinPath = IOMgmt::WinPath;

namespace {

// Layout of the installation and of the user's data folder.
const char* const kBitmapFolder = "bitmaps";
const char* const kImageFolder = "images";
const char* const kStyleSheetFolder = "xsl";
const char* const kMediaFolder = "media";
const char* const kPageFolder = "pages";
const char* const kCertificateFolder = "certs";
const char* const kFormFolder = "forms";
const char* const kTableFolder = "tables";
const char* const kReturnFolder = "Returns";
const char* const kWorkFolder = "Work";
const char* const kUpdateFolder = "Updates";
const char* const kHelpPageFolder = "Help";

// Takes off one leading dot and lowers the case, so ".BMP", "BMP" and "bmp" name the same kind. An
// empty extension stays empty.
std::string lowerExtension(const std::string& ext) {
    std::string result = (!ext.empty() && ext[0] == '.') ? ext.substr(1) : ext;
    return Utils::MVStringUtils::toLowerCase(result);
}

// A name from elsewhere must stay inside the folder it is looked up in.
const std::string& checkedComponent(const std::string& name, const char* method) {
    if (!WinPath::isValidComponent(name))
        throw Exceptions::MavletException("The file name \"" + name + "\" is not allowed.",
                                          "FileNameDictionary", method);
    // The name comes back by reference, so a call can stand inside another. With a temporary
    // argument, as in getHelpLinkFile, the result must be used within the same statement.
    return name;
}

std::string fileNameOf(const std::string& base, const std::string& ext, const char* method) {
    const std::string extension = lowerExtension(ext);
    checkedComponent(base, method);
    // The whole name is checked again because the extension also comes from the caller and could
    // bring in a separator that the test of the base does not see. For example, "SurveyResponse"
    // and ".TXT" give "SurveyResponse.txt".
    return checkedComponent(extension.empty() ? base : base + "." + extension, method);
}

} // namespace

FileNameDictionary::FileNameDictionary(const FileNameRoots& roots) : m_roots(roots) {
    m_roots.installation = WinPath::normalize(m_roots.installation);
    m_roots.userData = WinPath::normalize(m_roots.userData);
    m_roots.temporary = WinPath::normalize(m_roots.temporary);
    m_roots.program = WinPath::normalize(m_roots.program);
}

FileNameDictionary::~FileNameDictionary() = default;

FileNamePtr FileNameDictionary::inInstallation(const std::string& folder, const std::string& name) const {
    return FileNamePtr(new FileName(WinPath::join(WinPath::join(m_roots.installation, folder), name)));
}

FileNamePtr FileNameDictionary::inUserData(const std::string& folder, const std::string& name) const {
    return FileNamePtr(new FileName(WinPath::join(WinPath::join(m_roots.userData, folder), name)));
}

FileNamePtr FileNameDictionary::getFileName(const std::string& base, const std::string& ext) const {
    const std::string name = fileNameOf(base, ext, "getFileName");
    const std::string kind = lowerExtension(ext);
    // The Auto Entry partners' logos are downloaded, not installed.
    if (kind == "bmp" && base.rfind("AtrLogo", 0) == 0)
        return inUserData(kWorkFolder, name);
    // Bitmaps whose base begins with "AtrLogo" have already left above, so the order matters:
    // swapped, partner logos would be looked up in the installation. The prefix is compared with
    // its case, the extension without.
    if (kind == "bmp")
        return inInstallation(kBitmapFolder, name);
    if (kind == "xsl")
        return inInstallation(kStyleSheetFolder, name);
    if (kind == "gif" || kind == "jpg")
        return inInstallation(kImageFolder, name);
    return inUserData(kWorkFolder, name);
}

FileNamePtr FileNameDictionary::getMediaFile(const std::string& key) const {
    // The empty key must be caught before ".avi" is added, or it would name a file called just
    // ".avi".
    if (key.empty())
        return FileNamePtr(new FileName(WinPath::join(m_roots.installation, kMediaFolder)));
    // A key with a dot counts as a full file name: "intro" becomes "intro.avi", while "intro.wmv"
    // stays as it is.
    const std::string name = key.find('.') == std::string::npos ? key + ".avi" : key;
    return inInstallation(kMediaFolder, checkedComponent(name, "getMediaFile"));
}

FileNamePtr FileNameDictionary::getPageFile(const std::string& name) const {
    return inInstallation(kPageFolder, fileNameOf(name, "html", "getPageFile"));
}

FileNamePtr FileNameDictionary::getWorkFile(const std::string& base, const std::string& ext) const {
    return inUserData(kWorkFolder, fileNameOf(base, ext, "getWorkFile"));
}

FileNamePtr FileNameDictionary::getHelpLinkFile(const std::string& abbreviation,
                                                const std::string& shortKey) const {
    // Abbreviation and key are checked separately, before joining, because the joined path holds
    // separators and could not pass as a single component.
    const std::string folder =
        WinPath::join(kHelpPageFolder, checkedComponent(abbreviation, "getHelpLinkFile"));
    return inUserData(folder, checkedComponent(shortKey + ".htm", "getHelpLinkFile"));
}

FileNamePtr FileNameDictionary::getReadMeFile() const {
    return inInstallation("", "README.txt");
}

FileNamePtr FileNameDictionary::getReturnFolder() const {
    return FileNamePtr(new FileName(WinPath::join(m_roots.userData, kReturnFolder)));
}

FileNamePtr FileNameDictionary::getUntitledReturnFile() const {
    return inUserData(kReturnFolder, "Untitled" + getReturnFileExtension());
}

FileNamePtr FileNameDictionary::getRecoveryFile() const {
    return inUserData(kReturnFolder, "Untitled.recovery");
}

FileNamePtr FileNameDictionary::getCompanionProgram() const {
    // Stands on the program root, not the installation root: the two are equal by default but may
    // differ after setRoots.
    return FileNamePtr(new FileName(WinPath::join(m_roots.program, "MavletUpdate.exe")));
}

FileNamePtr FileNameDictionary::getProgramFolder() const {
    return FileNamePtr(new FileName(m_roots.program));
}

FileNamePtr FileNameDictionary::getInstallationFolder() const {
    return FileNamePtr(new FileName(m_roots.installation));
}

FileNamePtr FileNameDictionary::getTemporaryFolder() const {
    return FileNamePtr(new FileName(m_roots.temporary));
}

FileNamePtr FileNameDictionary::getTrustedCAFile() const {
    return inInstallation(kCertificateFolder, "trusted-ca.pem");
}

FileNamePtr FileNameDictionary::getPartnerListFile() const {
    return inUserData(kWorkFolder, "ICEPartners.xml");
}

FileNamePtr FileNameDictionary::getPartnerLogoFile(const std::string& id) const {
    // The check covers the finished name, so an id with a separator is refused. getFileName builds
    // the same path from "AtrLogo" plus the id and "bmp"; prefix and folder must stay the same in
    // both methods.
    return inUserData(kWorkFolder, checkedComponent("AtrLogo" + id + ".bmp", "getPartnerLogoFile"));
}

FileNamePtr FileNameDictionary::getLocalUpdateFile(const std::string& abbreviation,
                                                   const std::string& version, char which) const {
    // "us", "1.2" and 'A' give "us-1.2-A.upd". The name is checked as a whole below, so none of
    // the three parts can bring in a separator.
    const std::string name = abbreviation + "-" + version + "-" + std::string(1, which) + ".upd";
    return inUserData(kUpdateFolder, checkedComponent(name, "getLocalUpdateFile"));
}

FileNamePtr FileNameDictionary::getConfigurationFile() const {
    return inUserData("", "Mavlet.cfg");
}

FileNamePtr FileNameDictionary::getInstallationSettingsFile() const {
    return inInstallation("", "settings.cfg");
}

FileNamePtr FileNameDictionary::getFormCatalogFile() const {
    return inInstallation(kFormFolder, "catalog.txt");
}

FileNamePtr FileNameDictionary::getAuditRulesFile() const {
    return inInstallation("audit", "rules.txt");
}

FileNamePtr FileNameDictionary::getFormLayoutFile(const std::string& name) const {
    return inInstallation(kFormFolder, checkedComponent(name, "getFormLayoutFile"));
}

FileNamePtr FileNameDictionary::getZipCodeTableFile() const {
    return inInstallation(kTableFolder, "zipcodes.txt");
}

FileNamePtr FileNameDictionary::getTxfTokenTableFile() const {
    return inInstallation(kTableFolder, "txftokens.txt");
}

FileNameDictionaryMgr& FileNameDictionaryMgr::getInstance() {
    // Made on the first call and shared from then on, so roots set through it hold for later
    // callers too.
    static FileNameDictionaryMgr instance;
    return instance;
}

} // namespace FileNameMgmt
