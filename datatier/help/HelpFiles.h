#pragma once

#include <map>
#include <memory>
#include <string>

#include "datatier/io/FileName.h"

namespace FileNameMgmt {
class FileNameDictionary;
}

namespace DataMgmt {

class TaxReturnDescHandle;

// The help-link map of a return type: hierarchical keys ("FED",
// "FED#Form12", "FED#Form12#Form12_Field34") to the links of the installed
// help pages.
class HelpLinkIter {
public:
    HelpLinkIter();
    explicit HelpLinkIter(std::map<std::string, std::string> links);

    // The link of a key; "" when the map has none.
    std::string getHelpLink(const std::string& key) const;

private:
    std::shared_ptr<const std::map<std::string, std::string>> m_links;
};

// Reads the help-link map of a return type from the installation's help
// folder ("help\<abbreviation>\helplinks.txt", one "key=link" a line, lines
// starting with ";" are comments). A missing file gives an empty map.
HelpLinkIter readHelpLinkMap(const TaxReturnDescHandle& returnType);

} // namespace DataMgmt

namespace FileNameMgmt {

// The installed help of a return type lives in "help\<abbreviation>" of the
// installation. An abbreviation that is not a plain name (it could leave the
// help folder) throws Exceptions::MavletException.
IOMgmt::FileNamePtr getHelpFolder(const FileNameDictionary& dictionary, const std::string& abbreviation);
// The start page every help address is built on: "index.htm".
IOMgmt::FileNamePtr getHelpStartPage(const FileNameDictionary& dictionary, const std::string& abbreviation);
// The help environment script the program writes: "MVENV.JS".
IOMgmt::FileNamePtr getHelpEnvironmentScript(const FileNameDictionary& dictionary,
                                             const std::string& abbreviation);
// The installed help path script whose marked section the program rewrites:
// "mvpaths.js".
IOMgmt::FileNamePtr getHelpPathScript(const FileNameDictionary& dictionary, const std::string& abbreviation);

} // namespace FileNameMgmt
