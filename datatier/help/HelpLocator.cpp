#include "datatier/help/HelpLocator.h"

#include <sstream>

#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/io/TextLines.h"
#include "datatier/io/WinPath.h"
#include "datatier/model/TaxDataMgrHandle.h"

namespace HelpMgmt {

namespace {

constexpr char PageFolder[] = "helppages";
constexpr char PageTable[] = "pages.txt";

std::string pageFolder() {
    const std::string installation = FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                         .getFileNameDictionary()
                                         .getInstallationFolder()
                                         ->getDisplayName(-1);
    return IOMgmt::WinPath::join(installation, PageFolder);
}

// The page file the table names for the link's name; "" when none.
std::string pageOf(const std::string& name) {
    const IOMgmt::FileName table(IOMgmt::WinPath::join(pageFolder(), PageTable));
    if (name.empty() || !table.fileExist())
        return "";
    for (const IOMgmt::TextLine& line : IOMgmt::readTextLines(table)) {
        if (line.text.empty() || line.text[0] == '#')
            continue;
        const std::size_t bar = line.text.find('|');
        const std::string page = bar == std::string::npos ? "" : line.text.substr(bar + 1);
        if (bar == 0 || !IOMgmt::WinPath::isValidComponent(page))
            throw Exceptions::MavletException(table.getDisplayName(-1) + ", line " +
                                                  std::to_string(line.number) + ": not a help page entry",
                                              "HelpLocator", "HelpLocator");
        if (line.text.compare(0, bar, name) == 0 && bar == name.size())
            return page;
    }
    return "";
}

} // namespace

HelpLocator::HelpLocator(const std::string& link) {
    const std::size_t equals = link.find('=');
    const std::string page = pageOf(equals == std::string::npos ? "" : link.substr(equals + 1));
    if (page.empty())
        return;
    const IOMgmt::FileName file(IOMgmt::WinPath::join(pageFolder(), page));
    std::unique_ptr<std::istream> in(file.makeInputStream());
    if (!in)
        return;
    std::ostringstream content;
    content << in->rdbuf();
    m_screen = std::make_unique<TopicScreen>(content.str());
}

TopicScreen& HelpLocator::getTopicScreen() {
    if (!m_screen)
        throw Exceptions::MavletException("The help link names no topic screen.", "HelpLocator",
                                          "getTopicScreen");
    return *m_screen;
}

HelpLocatorPtr HelpLocatorFactory::getHelpLocator(const DataMgmt::TaxReturnHandle&,
                                                  const std::string& link) const {
    return std::make_shared<HelpLocator>(link);
}

} // namespace HelpMgmt

namespace DataMgmt {

HelpMgmt::HelpLocatorFactory& TaxDataMgrHandle::getHelpLocatorFactory() const {
    static HelpMgmt::HelpLocatorFactory factory;
    return factory;
}

} // namespace DataMgmt
