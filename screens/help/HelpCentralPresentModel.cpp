/*
 * Turns help contexts and links into pages the browser can open, and writes the two scripts the
 * help pages read. A context becomes a key, the key is looked up in the help link map, and the
 * link becomes part of a start page address; resolveHelpAddress() then takes that address apart
 * again and looks for the page file itself. An empty string means "no page" throughout, and the
 * caller falls back to the full address. Navigation goes to the viewport's browser, while other
 * requests are sent out as commands.
 */
#include "screens/help/HelpCentralPresentModel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "commands/RetailCmds.h"
#include "core/mvc/MvcNotifyDictionary.h"
#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/help/HelpFiles.h"
#include "datatier/help/HelpLocator.h"
#include "datatier/io/WinPath.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/persistence/WholeFile.h"
#include "screens/help/HelpCentralNavViewport.h"
#include "toolkit/controls/WebBrowser.h"

namespace UIMgmt {

namespace {

// updateHelpScript() finds its section by these texts anywhere in a line, so they must match the
// markers in the script.
const char* const kStartMarker = "MV_JS(Start)";
const char* const kEndMarker = "MV_JS(End)";
// The help edition code the installed pages ask the environment script for.
const char* const kHelpEditionCode = "mm";
// Ends the lines of the generated environment script; updateHelpScript() keeps the line ends it
// finds instead.
const char* const kEndOfLine = "\n";

FileNameMgmt::FileNameDictionary& dictionary() {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
}

// The URL of the video folder, or "" when videos are not supported.
std::string videoFolderURL() {
    return dictionary().getMediaFile("")->getURLName();
}

// Text placed inside a double-quoted script string: installation names and
// paths cannot end the string or the script element.
std::string scriptString(const std::string& text) {
    // Backslash and quotes get a backslash in front; control characters and angle brackets become
    // hex escapes, so "<" is written as \x3C. The rest is copied byte by byte.
    std::string out;
    // Unsigned matters: as a signed char, a byte above 0x7F would be negative and pass the test
    // for control characters.
    for (const unsigned char c : text) {
        if (c == '\\' || c == '"' || c == '\'') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == '<' || c == '>' || c == 0x7f) {
            // Four characters and the closing zero are written, since the value never exceeds two
            // hex digits.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string quoted(const std::string& text) {
    return "\"" + scriptString(text) + "\"";
}

// Splits at the first comma; false when there is none or it comes first.
bool splitAtComma(const std::string& text, std::string& head, std::string& tail) {
    // Only the first comma splits: "ca,540,7" gives "ca" and "540,7", which can be split again.
    // The tail may be empty.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || comma == 0)
        return false;
    head = text.substr(0, comma);
    tail = text.substr(comma + 1);
    return true;
}

// The cast to unsigned char is required, because toupper is undefined for negative values other
// than EOF.
std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Form 12 and field 3 give "#Form12#Form12_Field3". The form stands on its own before the last
// "#", so lookupHelpLink() can drop the field and still find the form.
std::string fieldKey(const std::string& form, const std::string& field) {
    return "#Form" + form + "#Form" + form + "_Field" + field;
}

std::string lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Empty parts are dropped, so doubled, leading or trailing separators do not produce steps of
// their own.
std::vector<std::string> splitPath(const std::string& path, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t at; (at = path.find(separator, begin)) != std::string::npos; begin = at + 1)
        if (at > begin)
            parts.push_back(path.substr(begin, at - begin));
    if (begin < path.size())
        parts.push_back(path.substr(begin));
    return parts;
}

// The page a "helpfile=" link names, from the start page's folder, as the
// glyph engine writes it for the return: its own help folder, a state's
// under "State", or the federal folder for a target that begins "us/".
std::string helpFilePath(const DataMgmt::TaxReturnHandle& taxReturn, const std::string& lowerLink,
                         const std::string& target) {
    std::string path;
    // An empty return gives an empty descriptor, which is treated like type 1 below.
    const DataMgmt::TaxReturnDescHandle type =
        taxReturn.isEmpty() ? DataMgmt::TaxReturnDescHandle() : taxReturn.getTaxReturnDescriptor();
    // For target "a,b.htm", type 1 gives "../us/a/b.htm" and a state with abbreviation CA gives
    // "../State/CA/a/b.htm". A target that already begins with "us/" only needs the "..".
    if (type.isEmpty() || type.getId() == 1)
        path = "../us/" + target;
    else if (lowerLink.find("=us/") != std::string::npos)
        path = "../" + target;
    else
        path = "../State/" + type.getAbbreviation() + "/" + target;
    // Spaces and line breaks are removed and commas become slashes, so a comma in the link
    // separates folders.
    std::string cleaned;
    for (const char c : path)
        if (c != ' ' && c != '\n' && c != '\r')
            cleaned += c == ',' ? '/' : c;
    return cleaned;
}

} // namespace

// Both returns start as return 1. Link lookups keep using the federal return, while file links and
// written pages go by the current one.
HelpCentralPresentModel::HelpCentralPresentModel(const DataMgmt::TaxDataStoreHandle& dataStore)
    : m_dataStore(dataStore) {
    m_federalReturn = m_dataStore.getTaxReturn(1);
    m_currentReturn = m_federalReturn;
    setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary));
}

HelpCentralPresentModel::~HelpCentralPresentModel() = default;

void HelpCentralPresentModel::showContents() {
    // This context has the key "Mavlet", which lookupHelpLink() tries before falling back to
    // "FED".
    if (m_navViewport != nullptr)
        m_navViewport->showHelpContext("topic:Mavlet");
}

void HelpCentralPresentModel::goBack() {
    if (m_navViewport != nullptr && m_navViewport->getBrowser() != nullptr)
        m_navViewport->getBrowser()->goBack();
}

void HelpCentralPresentModel::goForward() {
    if (m_navViewport != nullptr && m_navViewport->getBrowser() != nullptr)
        m_navViewport->getBrowser()->goForward();
}

void HelpCentralPresentModel::printTopic() {
    // The browser prints the page's help content frame.
    if (m_navViewport != nullptr && m_navViewport->getBrowser() != nullptr)
        m_navViewport->getBrowser()->print();
}

void HelpCentralPresentModel::showURL(const std::string& address) {
    // The command is handed over to execute() and not deleted here.
    execute(new UIRetailCmdMgmt::ShowURLCmd(address));
}

void HelpCentralPresentModel::openRapidFind(bool flag) {
    // Takes return 1 from the store, not the current return.
    execute(new UIRetailCmdMgmt::OpenHelpRapidFindCmd(m_dataStore.getTaxReturn(1), flag));
}

void HelpCentralPresentModel::openPopup(const std::string& address) {
    execute(new UIRetailCmdMgmt::OpenPopupEBCmd(address));
}

// Turns "kind:arguments" into a key of the help link map, or "" if the colon, the kind or a needed
// comma is missing. "formfield:12,3" becomes "FED#Form12#Form12_Field3", and "stateform:ca,540"
// becomes "State#CA#Form540".
std::string HelpCentralPresentModel::contextToHelpKey(const std::string& context) {
    const std::size_t colon = context.find(':');
    if (colon == std::string::npos)
        return "";
    const std::string prefix = context.substr(0, colon);
    const std::string rest = context.substr(colon + 1);
    if (prefix == "topic" || prefix == "uicontext")
        return rest;
    if (prefix == "form")
        return "FED#Form" + rest;
    std::string first;
    std::string second;
    if (prefix == "formfield")
        return splitAtComma(rest, first, second) ? "FED" + fieldKey(first, second) : "";
    if (prefix == "stateform")
        return splitAtComma(rest, first, second) ? "State#" + upper(first) + "#Form" + second : "";
    if (prefix == "stateformfield") {
        std::string form;
        std::string field;
        // Two splits give three parts: "ca,540,7" yields state "ca", form "540" and field "7", so
        // the key is "State#CA#Form540#Form540_Field7".
        if (!splitAtComma(rest, first, second) || !splitAtComma(second, form, field))
            return "";
        return "State#" + upper(first) + fieldKey(form, field);
    }
    return "";
}

// Looks for the most specific link first. With trimming, "FED#Form12#Form12_Field3" is followed by
// "FED#Form12" and then "FED".
std::string HelpCentralPresentModel::lookupHelpLink(const std::string& key, bool trimOnMiss) const {
    const DataMgmt::HelpLinkIter links = DataMgmt::readHelpLinkMap(m_federalReturn.getTaxReturnDescriptor());
    std::string current = key;
    while (!current.empty()) {
        const std::string link = links.getHelpLink(current);
        if (!link.empty())
            return link;
        // Without trimming only the exact key counts, and the general "FED" link is not used.
        if (!trimOnMiss)
            return "";
        // Cutting at the last "#" shortens the key on each round, and a key without one becomes
        // empty, so the loop ends.
        const std::size_t hash = current.rfind('#');
        current = hash == std::string::npos ? std::string() : current.substr(0, hash);
    }
    // Reached by an empty key or when no shortened key had a link; this general link may itself be
    // empty.
    return links.getHelpLink("FED");
}

// The result is the start page, "#edition=" with the edition word, ",DEBUG" if configured, and
// then a comma and the tail. resolveHelpAddress() relies on this order.
std::string HelpCentralPresentModel::buildHelpURL(const std::string& context) const {
    const std::string page = FileNameMgmt::getHelpStartPage(dictionary(), "us")->getURLName();
    // The context itself remains the tail when it has no key or no link, so links that are not
    // contexts pass through unchanged.
    std::string tail = context;
    const std::string key = contextToHelpKey(context);
    if (!key.empty()) {
        const std::string link = lookupHelpLink(key, true);
        if (!link.empty())
            tail = "cshurl:" + link;
    }
    std::string address = page + "#edition=" + kEditionWord;
    if (DataMgmt::MavletConfiguration::getInstance().getBooleanProperty("ui_prop_help_debug_javascript",
                                                                        false))
        address += ",DEBUG";
    if (!tail.empty())
        address += "," + tail;
    return address;
}

// Undoes buildHelpURL(): skips past the first comma after "#" to reach the tail, and returns the
// address unchanged when there is no such comma or no page.
std::string HelpCentralPresentModel::resolveHelpAddress(const std::string& address) const {
    const std::size_t hash = address.find('#');
    const std::size_t edition = hash == std::string::npos ? hash : address.find(',', hash);
    if (edition == std::string::npos)
        return address;
    std::string tail = address.substr(edition + 1);
    static const std::string debug = "DEBUG";
    // Removes "DEBUG" only as a whole word. "DEBUG,cshurl:x" loses six characters, while a tail of
    // just "DEBUG" loses five, hence the minimum.
    if (tail.compare(0, debug.size(), debug) == 0 &&
        (tail.size() == debug.size() || tail[debug.size()] == ','))
        tail.erase(0, std::min(tail.size(), debug.size() + 1));
    const std::string page = pageOfTail(tail);
    return page.empty() ? address : page;
}

// The prefix of the tail decides how the rest is read; a tail with none of the known prefixes is
// tried as a link.
std::string HelpCentralPresentModel::pageOfTail(const std::string& tail) const {
    // An empty optional means the prefix is absent, which differs from a prefix followed by
    // nothing.
    const auto after = [&tail](const char* prefix) -> std::optional<std::string> {
        const std::size_t length = std::char_traits<char>::length(prefix);
        if (tail.compare(0, length, prefix) != 0)
            return std::nullopt;
        return tail.substr(length);
    };
    // This link ends at its first comma, whereas the "url:" path below is taken whole.
    if (const auto link = after("cshurl:"))
        return pageOfPath(link->substr(0, link->find(',')));
    if (const auto path = after("url:"))
        return pageOfPath(*path);
    if (const auto shortKey = after("faq:"))
        return writtenPage(*shortKey);
    if (const auto link = after("rapidfind:"))
        return pageOfLink(*link);
    return pageOfLink(tail);
}

// Accepts relative paths and "mv:" links; other text gives "". The lowered copy serves only for
// matching, so paths and keys keep their case.
std::string HelpCentralPresentModel::pageOfLink(const std::string& link) const {
    const std::string lower = lowered(link);
    if (lower.compare(0, 3, "../") == 0)
        return pageOfPath(link);
    if (lower.compare(0, 3, "mv:") != 0)
        return "";
    const std::size_t equals = link.find('=');
    const std::string target = equals == std::string::npos ? "" : link.substr(equals + 1);
    // Tested before "helpfile", so a link containing both words is read as an anchor. The text
    // after "=" is a key for the link map, not a path.
    if (lower.find("helpanchor") != std::string::npos && equals != std::string::npos)
        return pageOfPath(lookupHelpLink(target, true));
    if (lower.find("helpfile") != std::string::npos && equals != std::string::npos)
        return pageOfPath(helpFilePath(m_currentReturn, lower, target));
    // Other "mv:" links are left to the help locator for the current return.
    const IOMgmt::FileNamePtr page = DataMgmt::TaxDataMgrHandle::getInstance()
                                         .getHelpLocatorFactory()
                                         .getHelpLocator(m_currentReturn, link)
                                         ->getPageFile();
    return page.isNull() ? "" : page->getURLName();
}

// A path from the start page's folder, kept inside the installation's help
// folder; "" when it leads out of it or to no page.
std::string HelpCentralPresentModel::pageOfPath(const std::string& path) const {
    if (path.empty())
        return "";
    // Paths are relative to the folder of the start page, so that folder is split into parts and
    // the steps are applied to it.
    const std::string start = FileNameMgmt::getHelpStartPage(dictionary(), "us")->getDisplayName(-1);
    std::vector<std::string> folder =
        splitPath(start.substr(0, start.rfind(IOMgmt::WinPath::kSeparator)), '\\');
    const std::size_t helpDepth = folder.size() - 1; // the installation's help folder
    // "../mm/us/a.htm" is shortened to "../us/a.htm". Paths of two steps or fewer are left alone.
    std::vector<std::string> steps = splitPath(path, '/');
    // The help edition's own folder is the help folder itself here.
    if (steps.size() > 2 && steps[0] == ".." && steps[1] == kHelpEditionCode)
        steps.erase(steps.begin() + 1);
    for (const std::string& step : steps) {
        if (step == ".") {
            continue;
        } else if (step == "..") {
            if (folder.size() <= helpDepth)
                return "";
            folder.pop_back();
        } else if (!IOMgmt::WinPath::isValidComponent(step)) {
            return "";
        } else {
            folder.push_back(step);
        }
    }
    // A path that ends on the help folder itself names no page.
    if (folder.size() <= helpDepth)
        return "";
    std::string joined;
    for (const std::string& part : folder)
        joined = joined.empty() ? part : IOMgmt::WinPath::join(joined, part);
    const IOMgmt::FileName page(joined);
    // Only an existing file gives an address, so the caller can fall back when the page is not
    // installed.
    return page.fileExist() ? page.getURLName() : "";
}

// The page the main window wrote for a help link: in the help pages of the
// return Help Central is about, else of another installed return.
std::string HelpCentralPresentModel::writtenPage(const std::string& shortKey) const {
    // The order is the search order, with the current return first. It may appear again among the
    // installed types, which only repeats a lookup that failed.
    std::vector<std::string> abbreviations;
    if (!m_currentReturn.isEmpty())
        abbreviations.push_back(m_currentReturn.getTaxReturnDescriptor().getAbbreviation());
    for (DataMgmt::TaxReturnDescHandleIter types =
             DataMgmt::TaxDataMgrHandle::getInstance().getInstalledTaxReturnTypes();
         !types.atEOL(); types.next())
        abbreviations.push_back(types.getTaxReturnDescriptorHandle().getAbbreviation());
    for (const std::string& abbreviation : abbreviations) {
        // The same key is used for each return, so a key rejected once ends the search instead of
        // moving on to the next.
        try {
            const IOMgmt::FileNamePtr page = dictionary().getHelpLinkFile(abbreviation, shortKey);
            if (page->fileExist())
                return page->getURLName();
        } catch (const Exceptions::MavletException&) {
            // A key that is no plain file name names no page.
            return "";
        }
    }
    return "";
}

// Composes the whole script in memory and then replaces the file in one call, whose result is
// returned. Installation texts go through quoted(), which keeps them inside their script strings.
bool HelpCentralPresentModel::writeHelpEnvironment() {
    const std::string videoPath =
        DataMgmt::MavletConfiguration::getInstance().isVideoSupported() ? videoFolderURL() : std::string();
    std::ostringstream out;
    const auto line = [&out](const std::string& text) { out << text << kEndOfLine; };
    line("// MVENV.JS - Generated by Mavlet");
    line("");
    line("function MVENVgetFedHelpEdition()");
    line("{");
    line(std::string("\treturn ") + quoted(kHelpEditionCode) + ";");
    line("}");
    line("");
    line("function MVENVgetInstalledStates() ");
    line("{");
    line("\tvar states = new Array();");
    line("\tvar count = 0;");
    line("");
    for (DataMgmt::TaxReturnDescHandleIter types =
             DataMgmt::TaxDataMgrHandle::getInstance().getInstalledTaxReturnTypes();
         !types.atEOL(); types.next()) {
        const DataMgmt::TaxReturnDescHandle& type = types.getTaxReturnDescriptorHandle();
        // Type 1 is the federal return, so it is left out of the list of states.
        if (type.getId() == 1)
            continue;
        // The index is raised by the script when it runs, so skipped types leave no gaps in the
        // array.
        line("\tstates[count++] =  makeStateElement( " + quoted(upper(type.getAbbreviation())) + ", " +
             quoted(type.getDisplayName()) + " );");
    }
    line("");
    line("\treturn states;");
    line("}");
    line("");
    line("function MVENVgetVideoPath( )");
    line("{");
    line("\treturn " + quoted(videoPath) + ";");
    line("}");
    line("");
    line("var MVENV_js_included = true;");
    const IOMgmt::FileNamePtr file = FileNameMgmt::getHelpEnvironmentScript(dictionary(), "us");
    return PersistanceMgmt::WholeFile::writeReplacing(file->getDisplayName(-1), out.str());
}

// Replaces what stands between the two markers with fresh video and bitmap paths and keeps all
// other lines. Answers false, with the file untouched, if it cannot be read or its structure does
// not fit.
bool HelpCentralPresentModel::updateHelpScript(char delimiter) {
    const IOMgmt::FileNamePtr file = FileNameMgmt::getHelpPathScript(dictionary(), "us");
    std::string bytes;
    if (!PersistanceMgmt::WholeFile::read(file->getDisplayName(-1), bytes))
        return false;

    std::vector<std::string> lines;
    std::istringstream in(bytes);
    std::string text;
    bool inSection = false;
    // Starts as true so that a script without any markers is accepted and its lines are written
    // back.
    bool sectionClosed = true;
    const std::string folder = scriptString(videoFolderURL());
    // The delimiter is removed from each line, but a carriage return before it stays at the end of
    // the text.
    while (std::getline(in, text, delimiter)) {
        if (text.find(kStartMarker) != std::string::npos) {
            lines.push_back(text);
            inSection = true;
            // From here on, lines are dropped until the end marker, which is how the old paths
            // disappear.
            sectionClosed = false;
        } else if (text.find(kEndMarker) != std::string::npos) {
            // The generated lines keep the file's own line ends.
            const std::string cr = !text.empty() && text.back() == '\r' ? "\r" : "";
            // The new lines go in just before the end marker. The folder was already escaped
            // above, so only the quotes are added here.
            lines.push_back("sVideoPath = \"" + folder + "\";" + cr);
            lines.push_back("sBitmapPath = \"" + folder + "\";" + cr);
            lines.push_back(text);
            inSection = false;
            sectionClosed = true;
        } else if (!inSection) {
            lines.push_back(text);
        }
    }
    // A section left open would lose the script's lines after its start.
    if (lines.size() < 2 || !sectionClosed)
        return false;
    // Each line gets its delimiter back, including the last, even if the file did not end with
    // one.
    std::string written;
    for (const std::string& collected : lines)
        written += collected + delimiter;
    return PersistanceMgmt::WholeFile::writeReplacing(file->getDisplayName(-1), written);
}

} // namespace UIMgmt
