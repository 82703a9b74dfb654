/*
 * Finds the help files of a return type and reads the two key lists kept beside them. Paths start
 * at getHelpFolder, which refuses an abbreviation that is not a single folder name and puts it
 * below the installation's "help" folder. The link list is read whole into a map that copies of a
 * HelpLinkIter can share, while getHelpKeyForId scans its file at each call. A missing list file
 * means no entries, not an error.
 */
#include "datatier/help/HelpFiles.h"

#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/TextLines.h"
#include "datatier/io/WinPath.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"

namespace DataMgmt {

// Starts with an empty map, not a null pointer, so getHelpLink can search without a test.
HelpLinkIter::HelpLinkIter() : m_links(std::make_shared<const std::map<std::string, std::string>>()) {}

HelpLinkIter::HelpLinkIter(std::map<std::string, std::string> links)
    : m_links(std::make_shared<const std::map<std::string, std::string>>(std::move(links))) {}

std::string HelpLinkIter::getHelpLink(const std::string& key) const {
    const auto found = m_links->find(key);
    // An unknown key gives the empty string, the same as a key listed with nothing after its '='.
    return found == m_links->end() ? std::string() : found->second;
}

HelpLinkIter readHelpLinkMap(const TaxReturnDescHandle& returnType) {
    FileNameMgmt::FileNameDictionary& dictionary =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
    const IOMgmt::FileNamePtr folder = FileNameMgmt::getHelpFolder(dictionary, returnType.getAbbreviation());
    const IOMgmt::FileName file(IOMgmt::WinPath::join(folder->getDisplayName(-1), "helplinks.txt"));
    std::map<std::string, std::string> links;
    if (!file.fileExist())
        return HelpLinkIter(std::move(links));
    for (const IOMgmt::TextLine& line : IOMgmt::readTextLines(file)) {
        const std::string& text = line.text;
        const std::size_t equals = text.find('=');
        if (text.empty() || text[0] == ';' || equals == std::string::npos || equals == 0)
            continue;
        // The line splits at its first '=': "a=b=c" gives the key "a" and the link "b=c". Since
        // emplace does not replace, the first of two lines with the same key holds.
        links.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    return HelpLinkIter(std::move(links));
}

// The help keys of the dialogs' Help buttons: "helpids.txt" of the federal
// help folder, one "<id>=<key>" a line.
std::string TaxDataMgrHandle::getHelpKeyForId(int helpId) const {
    FileNameMgmt::FileNameDictionary& dictionary =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
    const IOMgmt::FileNamePtr folder = FileNameMgmt::getHelpFolder(dictionary, "us");
    const IOMgmt::FileName file(IOMgmt::WinPath::join(folder->getDisplayName(-1), "helpids.txt"));
    if (!file.fileExist())
        return "";
    // With the '=' in the searched text, id 1 looks for "1=" and does not match "12=Save". A line
    // must begin with it, and the first match wins.
    const std::string id = std::to_string(helpId) + "=";
    for (const IOMgmt::TextLine& line : IOMgmt::readTextLines(file))
        if (line.text.compare(0, id.size(), id) == 0)
            return line.text.substr(id.size());
    return "";
}

} // namespace DataMgmt

namespace FileNameMgmt {

IOMgmt::FileNamePtr getHelpFolder(const FileNameDictionary& dictionary, const std::string& abbreviation) {
    // The two dot names are tested by themselves because "." would mean the help folder itself and
    // ".." the folder above it.
    if (!IOMgmt::WinPath::isValidComponent(abbreviation) || abbreviation == "." || abbreviation == "..")
        throw Exceptions::MavletException("not a return type abbreviation: " + abbreviation,
                                          "FileNameDictionary", "getHelpFolder");
    const std::string installation = dictionary.getInstallationFolder()->getDisplayName(-1);
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(
        IOMgmt::WinPath::join(IOMgmt::WinPath::join(installation, "help"), abbreviation)));
}

namespace {

IOMgmt::FileNamePtr inHelpFolder(const FileNameDictionary& dictionary, const std::string& abbreviation,
                                 const char* name) {
    // The abbreviation is checked in getHelpFolder; the name needs no check, as the three
    // functions below pass fixed text.
    const std::string folder = getHelpFolder(dictionary, abbreviation)->getDisplayName(-1);
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(IOMgmt::WinPath::join(folder, name)));
}

} // namespace

IOMgmt::FileNamePtr getHelpStartPage(const FileNameDictionary& dictionary, const std::string& abbreviation) {
    return inHelpFolder(dictionary, abbreviation, "index.htm");
}

IOMgmt::FileNamePtr getHelpEnvironmentScript(const FileNameDictionary& dictionary,
                                             const std::string& abbreviation) {
    return inHelpFolder(dictionary, abbreviation, "MVENV.JS");
}

IOMgmt::FileNamePtr getHelpPathScript(const FileNameDictionary& dictionary, const std::string& abbreviation) {
    return inHelpFolder(dictionary, abbreviation, "mvpaths.js");
}

} // namespace FileNameMgmt
