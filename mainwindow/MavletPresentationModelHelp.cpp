#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>

#include "commands/RetailCmds.h"
#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/help/HelpLocator.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "glyphs/compilers/HelpGlyphCompiler.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/output/HtmlWriterGlyphVisitor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/NavigationViewport.h"

namespace UIMgmt {

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string uppered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool hasText(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::string abbreviationOf(const DataMgmt::TaxReturnHandle& taxReturn) {
    return taxReturn.getTaxReturnDescriptor().getAbbreviation();
}

// "formfield:form,field" for the federal return, else
// "stateformfield:abbreviation,form,field".
std::string fieldKey(const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::FormFieldHandle& field) {
    const std::string form = std::to_string(field.getTaxFormId().getImmutableID());
    const std::string line = std::to_string(field.getID().getImmutableID());
    if (taxReturn.getType() == DataMgmt::kFederalReturn)
        return "formfield:" + form + "," + line;
    return "stateformfield:" + abbreviationOf(taxReturn) + "," + form + "," + line;
}

// The path of a help file a "helpfile=" link names, relative to the help
// pages: blanks and line ends dropped, commas as folder separators.
std::string helpFilePath(const DataMgmt::TaxReturnHandle& taxReturn, const std::string& tail,
                         const std::string& target) {
    std::string path;
    if (taxReturn.getTaxReturnDescriptor().getId() == DataMgmt::kFederalReturn)
        path = "../mm/" + abbreviationOf(taxReturn) + "/" + target;
    else if (hasText(tail, "=us/"))
        path = "../" + target;
    else
        path = "../State/" + abbreviationOf(taxReturn) + "/" + target;
    std::string cleaned;
    for (char c : path) {
        if (c == ' ' || c == '\n' || c == '\r')
            continue;
        cleaned += c == ',' ? '/' : c;
    }
    return cleaned;
}

} // namespace

void MavletPresentationModel::openHelpCentral(const std::string& helpKey) {
    openHelpCentralFor(helpKey);
}

void MavletPresentationModel::openHelpCentralFor(const std::string& helpKey) {
    execute(new UIRetailCmdMgmt::OpenHelpCentralCmd(dataStore, m_currentReturn, helpKey));
}

void MavletPresentationModel::openHelpForKey(const std::string& helpKey) {
    openHelpCentralFor(DataMgmt::TaxDataMgrHandle::getInstance().getHelpAddressForKey(helpKey));
}

void MavletPresentationModel::openHelpForId(int helpId) {
    openHelpForKey(DataMgmt::TaxDataMgrHandle::getInstance().getHelpKeyForId(helpId));
}

void MavletPresentationModel::openAskATaxAdvisor() {
    openHelpCentralFor("uicontext:AskATaxAdvisor");
}

void MavletPresentationModel::openRapidFind(bool flag) {
    execute(
        new UIRetailCmdMgmt::OpenHelpRapidFindCmd(dataStore.getTaxReturn(DataMgmt::kFederalReturn), flag));
}

std::string MavletPresentationModel::getStateHelpPrefix(const DataMgmt::TaxReturnHandle& taxReturn) const {
    if (taxReturn.getType() == DataMgmt::kFederalReturn)
        return "";
    return "State#" + uppered(abbreviationOf(taxReturn)) + "#";
}

void MavletPresentationModel::openContextHelp() {
    std::string key;
    if (m_navigationViewport != nullptr) {
        const bool formPane = m_navigationViewport->isFormPaneShown();
        const DataMgmt::FormFieldHandle field =
            formPane ? m_navigationViewport->getCurrentField() : DataMgmt::FormFieldHandle();
        const bool hasField = formPane && !field.isEmpty();
        const std::string tag = m_navigationViewport->getCurrentHelpTopicTag();
        switch (m_navigationViewport->getCurrentTabId()) {
        case 5501:
        case 5502:
            key = hasField ? fieldKey(m_currentReturn, field)
                           : "topic:" + getStateHelpPrefix(m_currentReturn) + tag;
            break;
        case 5503: {
            const DataMgmt::TaxReturnHandle& stateReturn = dataStore.getTaxReturn(
                m_usTaxReturn.getMVInt16Property("ui_prop_last_state_tab_return_type"));
            key = hasField ? fieldKey(stateReturn, field)
                           : "topic:" + getStateHelpPrefix(stateReturn) + lowered(tag);
            break;
        }
        case 5504:
        case 5505:
            key = "topic:" + getStateHelpPrefix(m_currentReturn) + tag;
            break;
        default:
            break;
        }
    }
    if (key.empty())
        key = "emptyHelpId:0";
    openHelpCentralFor(key);
}

// The key names a page file written into the help folder and is sent back
// as "faq:" to open it: every character outside letters, digits and "_"
// becomes "_", so no link can lead the file out of that folder.
std::string MavletPresentationModel::makeHelpLinkKey(const std::string& abbreviation,
                                                     const std::string& link) const {
    const std::size_t mv = link.find("mv:");
    const std::string part = mv == std::string::npos ? link : link.substr(mv + 3);
    std::string key = abbreviation + "_" + part;
    for (char& c : key) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (!(std::isalnum(byte) && byte < 128) && c != '_')
            c = '_';
    }
    return key;
}

namespace {

constexpr char HelpPageStyleSheet[] = "../us/faq/Pellworth_Financial.css";

void writePage(const IOMgmt::FileNamePtr& page, const std::string& content) {
    std::unique_ptr<std::ostream> out(page->makeOutputStream());
    if (out)
        *out << content;
    if (out)
        out->flush();
    if (!out || !*out)
        throw Exceptions::MavletException("The help page " + page->getDisplayName(-1) + " cannot be written.",
                                          "MavletPresentationModel", "followHelpLink");
}

} // namespace

// The page of a help link, as the help locator finds it: a compiled display
// list, a topic screen as it is, or the page saying the link was not found.
void MavletPresentationModel::writeHelpLinkPage(const DataMgmt::TaxReturnHandle& taxReturn,
                                                const std::string& link, const std::string& abbreviation,
                                                const std::string& shortKey) {
    const IOMgmt::FileNamePtr page =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getHelpLinkFile(
            abbreviation, shortKey);
    page->createDirectory(); // the folder the page goes in
    HelpMgmt::HelpLocatorPtr locator =
        DataMgmt::TaxDataMgrHandle::getInstance().getHelpLocatorFactory().getHelpLocator(taxReturn, link);
    if (locator->hasDisplayList()) {
        DataMgmt::DisplayListPtr list = locator->getDisplayList();
        if (list.isNull()) {
            // The page's own markup stays markup; the link is shown as text.
            writePage(page, std::string("<HTML>\n<HEAD>\n<link rel='stylesheet' href='") +
                                HelpPageStyleSheet +
                                "'>\n</HEAD>\n<BODY>\n<H1>Visual Help Link Error.</H1><BR>The following link "
                                "was not found:<BR>" +
                                GlyphMgmt::htmlText(link) + "\n</BODY>\n</HTML>\n");
            return;
        }
        list->CleanupForMac();
        GlyphMgmt::HelpGlyphCompiler compiler(list.get(), taxReturn, false);
        std::unique_ptr<GlyphMgmt::HelpGlyph> glyph(compiler.compileHelp());
        glyph->writeHtml(page, HelpPageStyleSheet);
        return;
    }
    writePage(page, locator->getTopicScreen().getScreenContent());
}

void MavletPresentationModel::followHelpLink(DataMgmt::TaxReturnHandle taxReturn, const std::string& link) {
    if (!hasText(link, "mv:")) {
        if (hasText(link, "TIDENAVHELP"))
            openContextHelp();
        else if (hasText(link, "TIDENAVSEARCH"))
            openRapidFind(false);
        else if (link.compare(0, 3, "../") == 0)
            // A help-file link the glyph engine has already made a path
            // (a form's help links in a help-links pane): its page.
            openHelpCentralFor("url:" + link);
        return;
    }
    if (lowered(link.substr(0, 3)) == "mv:") {
        const std::string tail = lowered(link.substr(3));
        const std::size_t equals = link.find('=', 3);
        if (hasText(tail, "helpanchor") && equals != std::string::npos) {
            openHelpCentralFor("topic:" + link.substr(equals + 1));
            return;
        }
        if (!hasText(tail, "helpanchor") && hasText(tail, "helpfile")) {
            if (equals == std::string::npos)
                openHelpCentralFor("url:" + link);
            else
                openHelpCentralFor("url:" + helpFilePath(taxReturn, tail, link.substr(equals + 1)));
            return;
        }
    }
    // A link to a help page written for it: the page itself comes from the
    // data tier's help locator.
    const std::string abbreviation = abbreviationOf(taxReturn);
    const std::string key = makeHelpLinkKey(abbreviation, link);
    std::string shortKey;
    for (std::size_t i = 0; i < key.size() && i < 50; i += 2)
        shortKey += key[i];
    writeHelpLinkPage(taxReturn, link, abbreviation, shortKey);
    openHelpCentralFor("faq:" + shortKey);
}

} // namespace UIMgmt
