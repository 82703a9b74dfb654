#include "screens/help/HelpCentralPresentModel.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "core/mvc/MvcNotifyDictionary.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/help/HelpFiles.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/persistence/WholeFile.h"
#include "commands/RetailCmds.h"
#include "screens/help/HelpCentralNavViewport.h"
#include "toolkit/controls/WebBrowser.h"

namespace UIMgmt {

namespace {

const char* const kStartMarker = "MV_JS(Start)";
const char* const kEndMarker = "MV_JS(End)";
// The help edition code the installed pages ask the environment script for.
const char* const kHelpEditionCode = "mm";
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
    std::string out;
    for (const unsigned char c : text) {
        if (c == '\\' || c == '"' || c == '\'') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == '<' || c == '>' || c == 0x7f) {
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
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || comma == 0)
        return false;
    head = text.substr(0, comma);
    tail = text.substr(comma + 1);
    return true;
}

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string fieldKey(const std::string& form, const std::string& field) {
    return "#Form" + form + "#Form" + form + "_Field" + field;
}

} // namespace

HelpCentralPresentModel::HelpCentralPresentModel(const DataMgmt::TaxDataStoreHandle& dataStore)
    : m_dataStore(dataStore) {
    m_federalReturn = m_dataStore.getTaxReturn(1);
    m_currentReturn = m_federalReturn;
    setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary));
}

HelpCentralPresentModel::~HelpCentralPresentModel() = default;

void HelpCentralPresentModel::showContents() {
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
    execute(new UIRetailCmdMgmt::ShowURLCmd(address));
}

void HelpCentralPresentModel::openRapidFind(bool flag) {
    execute(new UIRetailCmdMgmt::OpenHelpRapidFindCmd(m_dataStore.getTaxReturn(1), flag));
}

void HelpCentralPresentModel::openPopup(const std::string& address) {
    execute(new UIRetailCmdMgmt::OpenPopupEBCmd(address));
}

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
        if (!splitAtComma(rest, first, second) || !splitAtComma(second, form, field))
            return "";
        return "State#" + upper(first) + fieldKey(form, field);
    }
    return "";
}

std::string HelpCentralPresentModel::lookupHelpLink(const std::string& key, bool trimOnMiss) const {
    const DataMgmt::HelpLinkIter links = DataMgmt::readHelpLinkMap(m_federalReturn.getTaxReturnDescriptor());
    std::string current = key;
    while (!current.empty()) {
        const std::string link = links.getHelpLink(current);
        if (!link.empty())
            return link;
        if (!trimOnMiss)
            return "";
        const std::size_t hash = current.rfind('#');
        current = hash == std::string::npos ? std::string() : current.substr(0, hash);
    }
    return links.getHelpLink("FED");
}

std::string HelpCentralPresentModel::buildHelpURL(const std::string& context) const {
    const std::string page = FileNameMgmt::getHelpStartPage(dictionary(), "us")->getURLName();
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
        if (type.getId() == 1)
            continue;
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

bool HelpCentralPresentModel::updateHelpScript(char delimiter) {
    const IOMgmt::FileNamePtr file = FileNameMgmt::getHelpPathScript(dictionary(), "us");
    std::string bytes;
    if (!PersistanceMgmt::WholeFile::read(file->getDisplayName(-1), bytes))
        return false;

    std::vector<std::string> lines;
    std::istringstream in(bytes);
    std::string text;
    bool inSection = false;
    bool sectionClosed = true;
    const std::string folder = scriptString(videoFolderURL());
    while (std::getline(in, text, delimiter)) {
        if (text.find(kStartMarker) != std::string::npos) {
            lines.push_back(text);
            inSection = true;
            sectionClosed = false;
        } else if (text.find(kEndMarker) != std::string::npos) {
            // The generated lines keep the file's own line ends.
            const std::string cr = !text.empty() && text.back() == '\r' ? "\r" : "";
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
    std::string written;
    for (const std::string& collected : lines)
        written += collected + delimiter;
    return PersistanceMgmt::WholeFile::writeReplacing(file->getDisplayName(-1), written);
}

} // namespace UIMgmt
