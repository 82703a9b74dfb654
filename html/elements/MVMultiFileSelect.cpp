/*
 * Fills a select element with the files a folder search finds, the latest change date first, and
 * turns the selected option back into a file name. buildOptions has to run first, because it
 * stores the folder and the setting key that getSelectedFile and saveSelectedFile depend on. The
 * option labels carry the file names: whatever stands before the modified mark is the name, so
 * building and parsing a label share the same constants. The setting is read to choose the first
 * search path and the preselected file, and written when the folder changes or a file is saved.
 */
#include "html/elements/MVMultiFileSelect.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "html/elements/ElementAttributes.h"
#include "html/elements/ElementHelpers.h"

#include <algorithm>
#include <cstdio>

namespace HTMLMgmt {

using Utils::MVStringUtils;

namespace {

const std::string kModified = " (Modified: ";
const std::string kModifiedEnd = ")";
const std::string kDateSeparator = ":";

std::string separator() {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getSeparator();
}

// The file name a label begins with.
std::string fileNameOf(const std::string& label) {
    const std::string::size_type at = label.find(kModified);
    return at == std::string::npos ? label : label.substr(0, at);
}

// The folder part of a remembered file or folder ("" for none), with or
// without its closing separator.
std::string folderPart(const std::string& remembered, bool withSeparator) {
    if (remembered.empty())
        return "";
    return IOMgmt::FileName(remembered).getDisplayPath(withSeparator);
}

} // namespace

MVMultiFileSelect::MVMultiFileSelect(const HtmlElementPtr& select) : m_select(select) {}

MVMultiFileSelect::~MVMultiFileSelect() {}

std::vector<std::string> MVMultiFileSelect::makeLabels(const std::vector<std::string>& names,
                                                       const std::string& folder) const {
    std::vector<std::string> entries;
    auto entry = [](int year, int month, int day, const std::string& name) {
        // The extra 64 characters leave room for both dates and the fixed marks. snprintf returns
        // the length without the closing zero, so the resize cuts off the unused rest. For 5 March
        // 2024 and "a.tax" the result is "2024/03/05:a.tax (Modified: 03/05/2024)".
        std::string text(name.size() + 64, '\0');
        const int n = std::snprintf(text.data(), text.size(), "%04d/%02d/%02d%s%s%s%02d/%02d/%04d%s", year,
                                    month, day, kDateSeparator.c_str(), name.c_str(), kModified.c_str(),
                                    month, day, year, kModifiedEnd.c_str());
        text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return text;
    };
    for (const std::string& name : names) {
        int year = 0, month = 0, day = 0;
        IOMgmt::FileName(folder + separator() + name).getFileTimestamp(year, month, day);
        entries.push_back(entry(year, month, day, name));
    }
    // The oldest group always holds this entry, so a file whose date cannot
    // be read (all zeros) is never listed.
    entries.push_back(entry(0, 0, 0, ""));
    // The zero-padded date leads each entry, so text order is date order, and names within one
    // date sort without regard to case.
    std::sort(entries.begin(), entries.end(),
              [](const std::string& a, const std::string& b) { return lowerCased(a) < lowerCased(b); });

    std::vector<std::string> labels;
    std::vector<std::string> group;
    std::string groupKey;
    // Walking backward gives the newest date first but the names of a date in reverse. Each date
    // is therefore collected in a group and written out in reverse again when the key changes: b,
    // a becomes a, b.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // The date holds slashes but no colon, so the first colon ends the key even if the name
        // contains one.
        const std::string::size_type colon = it->find(kDateSeparator);
        const std::string key = it->substr(0, colon);
        if (key != groupKey) {
            labels.insert(labels.end(), group.rbegin(), group.rend());
            group.clear();
            groupKey = key;
        }
        group.push_back(it->substr(colon + 1));
    }
    return labels;
}

void MVMultiFileSelect::buildOptions(const std::vector<std::string>& folders,
                                     const std::vector<std::string>& emptyTexts, const std::string& pattern,
                                     const std::string& propertyKey, bool selectFirst) {
    removeAllChildren(m_select);
    m_propertyKey = propertyKey;
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    const std::string remembered = configuration.getStringProperty(propertyKey, "");
    // The pattern begins with its own separator.
    const std::string rememberedFolder = folderPart(remembered, true);

    std::vector<std::string> searchPaths;
    // The remembered folder goes in front of the caller's folders, which gives it precedence in
    // the search.
    if (!remembered.empty())
        searchPaths.push_back(folderPart(remembered, false) + pattern);
    for (const std::string& folder : folders)
        searchPaths.push_back(folder + pattern);
    std::string foundFolder;
    std::vector<std::string> names;
    m_select->addFileOptions(searchPaths, foundFolder, names);
    m_folder = foundFolder;

    HtmlDocumentPtr document = m_select->getDocument();
    if (document.isNull())
        return;
    auto addOption = [&](const std::string& text, bool selected) {
        HtmlElementPtr option = document->createElement(attributes::kOption);
        if (option.isNull())
            return;
        if (selected)
            option->setBoolAttribute(true, attributes::kSelected);
        option->setInnerText(text);
        m_select->appendChild(option);
    };

    // Nothing was found, so the setting keeps its value. The text shown here has no modified mark,
    // and getSelectedFile therefore yields no file for it.
    if (foundFolder.empty()) {
        if (!emptyTexts.empty())
            addOption(emptyTexts.front(), false);
        return;
    }
    const std::string prefix = foundFolder + separator();
    const std::size_t n = prefix.size();
    const bool sameFolder =
        MVStringUtils::strnicmp(rememberedFolder, prefix, n) == 0 && rememberedFolder.size() >= n;
    // Writing the bare folder over an unchanged one would erase the file name remembered behind
    // it.
    if (!sameFolder)
        configuration.setStringProperty(propertyKey, prefix);
    std::string lastFile;
    // A value longer than the folder prefix also names a file. With the prefix "C:\Tax\" (n = 7),
    // "C:\Tax\a.tax" gives "a.tax", while the folder alone leaves lastFile empty.
    if (remembered.size() > n && MVStringUtils::strnicmp(remembered, prefix, n) == 0)
        lastFile = remembered.substr(n);

    if (names.empty())
        return;
    const std::vector<std::string> labels = makeLabels(names, foundFolder);
    if (names.size() == 1)
        selectFirst = true;
    bool first = true;
    for (const std::string& label : labels) {
        const bool selected = (selectFirst && first) || (!lastFile.empty() && lastFile == fileNameOf(label));
        addOption(label, selected);
        first = false;
    }
}

IOMgmt::FileNamePtr MVMultiFileSelect::getSelectedFile() {
    for (HtmlElementIterPtr it = m_select->getChildren(); !it->atEOL(); it->next()) {
        HtmlElementPtr option = it->getHtmlElement();
        if (lowerCased(option->getAttribute(attributes::kSelected)) != "true")
            continue;
        const std::string label = option->getInnerText();
        const std::string::size_type at = label.find(kModified);
        // Unlike fileNameOf, a label without the mark counts as no file here.
        const std::string name = at == std::string::npos ? "" : label.substr(0, at);
        if (name.empty())
            return IOMgmt::FileNamePtr();
        return IOMgmt::FileNamePtr(new IOMgmt::FileName(m_folder + separator() + name));
    }
    return IOMgmt::FileNamePtr();
}

void MVMultiFileSelect::saveSelectedFile() {
    if (m_propertyKey.empty())
        return;
    IOMgmt::FileNamePtr file = getSelectedFile();
    // Without a selected file the setting keeps what it held before.
    if (file.isNull())
        return;
    DataMgmt::MavletConfiguration::getInstance().setStringProperty(m_propertyKey, file->getDisplayName(-1));
}

} // namespace HTMLMgmt
