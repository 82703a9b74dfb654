#include "datatier/help/HelpLocator.h"

#include <sstream>

#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/io/TextLines.h"
#include "datatier/io/WinPath.h"
#include "datatier/model/DisplayListBuilder.h"
#include "datatier/model/TaxDataMgrHandle.h"

namespace HelpMgmt {

namespace {

constexpr char PageFolder[] = "helppages";
constexpr char PageTable[] = "pages.txt";
constexpr char GlyphPageExtension[] = ".vhl";
constexpr char LinkLine[] = "link|";
// A text item holds at most this much of a paragraph; a longer paragraph
// goes on in the next item, which the page joins to it.
constexpr std::size_t TextPiece = 240;
// The fonts of a drawn page: its title a heading, the rest plain text.
constexpr int TitleFont = 13, TextFont = 1;

std::string pageFolder() {
    const std::string installation = FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                         .getFileNameDictionary()
                                         .getInstallationFolder()
                                         ->getDisplayName(-1);
    return IOMgmt::WinPath::join(installation, PageFolder);
}

struct PageEntry {
    std::string name;
    std::string page;
};

std::vector<PageEntry> readTable() {
    const IOMgmt::FileName table(IOMgmt::WinPath::join(pageFolder(), PageTable));
    std::vector<PageEntry> entries;
    if (!table.fileExist())
        return entries;
    for (const IOMgmt::TextLine& line : IOMgmt::readTextLines(table)) {
        const std::size_t bar = line.text.find('|');
        const std::string page = bar == std::string::npos ? "" : line.text.substr(bar + 1);
        if (bar == 0 || !IOMgmt::WinPath::isValidComponent(page))
            throw Exceptions::MavletException(table.getDisplayName(-1) + ", line " +
                                                  std::to_string(line.number) + ": not a help page entry",
                                              "HelpLocator", "HelpLocator");
        entries.push_back({line.text.substr(0, bar), page});
    }
    return entries;
}

// The page file the table names for the link's name; "" when none.
std::string pageOf(const std::string& name) {
    if (name.empty())
        return "";
    for (const PageEntry& entry : readTable())
        if (entry.name == name)
            return entry.page;
    return "";
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A paragraph as text items of at most TextPiece characters, cut after a
// blank where there is one, so that the words join again on the page.
void addParagraph(DataMgmt::DisplayListBuilder& list, const std::string& text, int font = TextFont) {
    std::size_t at = 0;
    while (text.size() - at > TextPiece) {
        std::size_t cut = text.rfind(' ', at + TextPiece - 1);
        cut = cut == std::string::npos || cut < at ? at + TextPiece : cut + 1;
        list.text(font, text.substr(at, cut - at));
        at = cut;
    }
    list.text(font, text.substr(at));
    list.mark(']');
}

DataMgmt::DisplayListPtr readGlyphPage(const IOMgmt::FileName& file) {
    DataMgmt::DisplayListBuilder list;
    int linkId = 1;
    bool title = true;
    for (const IOMgmt::TextLine& line : IOMgmt::readTextLines(file)) {
        if (line.text.compare(0, std::size(LinkLine) - 1, LinkLine) != 0) {
            addParagraph(list, line.text, title ? TitleFont : TextFont);
            title = false;
            continue;
        }
        const std::string rest = line.text.substr(std::size(LinkLine) - 1);
        const std::size_t bar = rest.find('|');
        if (bar == 0 || bar == std::string::npos || bar + 1 == rest.size() || bar > TextPiece)
            throw Exceptions::MavletException(file.getDisplayName(-1) + ", line " +
                                                  std::to_string(line.number) +
                                                  ": a link needs a target and a text",
                                              "HelpLocator", "HelpLocator");
        list.link(linkId++, rest.substr(0, bar));
        addParagraph(list, rest.substr(bar + 1));
    }
    return list.build();
}

} // namespace

HelpLocator::HelpLocator(const std::string& link) {
    const std::size_t equals = link.find('=');
    const std::string page = pageOf(equals == std::string::npos ? "" : link.substr(equals + 1));
    if (page.empty())
        return;
    const IOMgmt::FileNamePtr file(new IOMgmt::FileName(IOMgmt::WinPath::join(pageFolder(), page)));
    if (!file->fileExist())
        return;
    if (endsWith(page, GlyphPageExtension)) {
        m_list = readGlyphPage(*file);
        return;
    }
    std::unique_ptr<std::istream> in(file->makeInputStream());
    if (!in)
        return;
    std::ostringstream content;
    content << in->rdbuf();
    m_screen = std::make_unique<TopicScreen>(content.str());
    m_pageFile = file;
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

std::vector<std::string> getHelpPageNames() {
    std::vector<std::string> names;
    for (const PageEntry& entry : readTable())
        names.push_back(entry.name);
    return names;
}

} // namespace HelpMgmt

namespace DataMgmt {

HelpMgmt::HelpLocatorFactory& TaxDataMgrHandle::getHelpLocatorFactory() const {
    static HelpMgmt::HelpLocatorFactory factory;
    return factory;
}

} // namespace DataMgmt
