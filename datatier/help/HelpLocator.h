#pragma once

// Finds the help page a help link names. The installation's help-page table
// ("helppages\pages.txt", one "<name>|<page file>" a line, "#" comments)
// maps the name a link carries after its "=" ("mv:TOPICHELP=SharedText,
// FilingStatus" names "SharedText,FilingStatus") to an HTML page of the same
// folder: that page is the link's topic screen. A link the table does not
// name has a display list, and that list is null: the caller shows that the
// link was not found.

#include <memory>
#include <string>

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
    // Looks the link up in the table; a damaged table line throws
    // MavletException naming the file and the line.
    explicit HelpLocator(const std::string& link);

    bool hasDisplayList() const { return !m_screen; }
    DataMgmt::DisplayListPtr getDisplayList() const { return DataMgmt::DisplayListPtr(); }
    TopicScreen& getTopicScreen();

private:
    std::unique_ptr<TopicScreen> m_screen;
};

using HelpLocatorPtr = std::shared_ptr<HelpLocator>;

class HelpLocatorFactory {
public:
    HelpLocatorPtr getHelpLocator(const DataMgmt::TaxReturnHandle& taxReturn, const std::string& link) const;
};

} // namespace HelpMgmt
