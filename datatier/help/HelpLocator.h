#pragma once

// Finds the help page a help link names. The installation's help-page table
// ("helppages\pages.txt", one "<name>|<page file>" a line, "#" comments)
// maps the name a link carries after its "=" ("mv:TOPICHELP=SharedText,
// FilingStatus" names "SharedText,FilingStatus") to a page of the same
// folder:
// - an HTML page (".htm") is the link's topic screen, shown as it is;
// - a glyph page (".vhl") is a display list the program draws: each line of
//   the file is a paragraph of text, the first its title (in the heading
//   font), and a line "link|<target>|<text>" is a link. Lines starting with
//   "#" are comments.
// A link the table does not name has a display list, and that list is null:
// the caller shows that the link was not found.

#include <memory>
#include <string>
#include <vector>

#include "datatier/io/FileName.h"
#include "datatier/model/DisplayList.h"

namespace DataMgmt {
class TaxReturnHandle;
}

namespace HelpMgmt {

// An HTML page shown for a help link.
class TopicScreen {
public:
    explicit TopicScreen(std::string content) : m_content(std::move(content)) {}
    const std::string& getScreenContent() const { return m_content; }

private:
    std::string m_content;
};

class HelpLocator {
public:
    // Looks the link up in the table; a damaged table line or glyph page
    // throws MavletException naming the file and the line.
    explicit HelpLocator(const std::string& link);

    bool hasDisplayList() const { return !m_screen; }
    DataMgmt::DisplayListPtr getDisplayList() const { return m_list; }
    TopicScreen& getTopicScreen();
    // The installed HTML page of a topic screen, for a window that opens it
    // where it stands; null for a glyph page or a link the table lacks.
    IOMgmt::FileNamePtr getPageFile() const { return m_pageFile; }

private:
    std::unique_ptr<TopicScreen> m_screen;
    DataMgmt::DisplayListPtr m_list;
    IOMgmt::FileNamePtr m_pageFile;
};

using HelpLocatorPtr = std::shared_ptr<HelpLocator>;

class HelpLocatorFactory {
public:
    HelpLocatorPtr getHelpLocator(const DataMgmt::TaxReturnHandle& taxReturn, const std::string& link) const;
};

// The names the help-page table gives pages, in the table's order (for
// checking the installation).
std::vector<std::string> getHelpPageNames();

} // namespace HelpMgmt
