// The installation's search files. keywords.txt holds keyword groups:
//   keyword|<name>
//   form|<form id>|<field id>|<title>       a line of a form
//   topic|<topic id>|<title>                an interview topic
//   help|<address>|<title>                  a help page
// each topic line belonging to the keyword above it. shoebox.txt holds the
// shoebox tree in outline order:
//   item|<level from 1>|<name>[|<form id>[|<field id>]]
// Blank lines and lines beginning with "#" are skipped. The help pages'
// words (HelpPageWords.h) join the keywords after the file's.

#include <algorithm>
#include <cctype>
#include <istream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/help/HelpFiles.h"
#include "datatier/io/FileName.h"
#include "datatier/io/WinPath.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/search/HelpPageWords.h"
#include "datatier/search/SearchTopics.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Handles.h"

namespace DataMgmt {

namespace {

std::string lowered(std::string text) {
    // std::tolower is defined only for unsigned char values and EOF, so bytes from 0x80 up must
    // not reach it as negative chars.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Splits at each bar and keeps empty fields. An empty line would give no fields at all; callers
// may read fields[0] because forEachLine skips such lines.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '|'))
        fields.push_back(field);
    // getline reports no empty field after a final bar, so it is added here: "form|1|2|" gives
    // four fields, the last one empty, and not three.
    if (!line.empty() && line.back() == '|')
        fields.emplace_back();
    return fields;
}

[[noreturn]] void badLine(const std::string& file, int number, const std::string& line) {
    throw Exceptions::MavletException(file + ", line " + std::to_string(number) + ": \"" + line +
                                          "\" cannot be read.",
                                      "SearchIndex", "read");
}

int number(const std::string& text, const std::string& file, int line, const std::string& whole) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        // std::stoi stops at the first character it cannot use. For "12x" it returns 12 with used
        // at 2, and the comparison with the length 3 rejects the text.
        if (used != text.size())
            badLine(file, line, whole);
        return value;
    } catch (const std::logic_error&) {
        // std::stoi throws invalid_argument when there is no number and out_of_range when it does
        // not fit an int; both are logic_errors.
        badLine(file, line, whole);
    }
}

// Calls `each` with the number and text of every line that is not blank or a comment.
template <class Each> void forEachLine(const std::string& file, Each each) {
    const IOMgmt::FileName name(file);
    if (!name.fileExist())
        return;
    std::unique_ptr<std::istream> in(name.makeInputStream());
    if (!in)
        return;
    std::string line;
    int count = 0;
    while (std::getline(*in, line)) {
        // Skipped lines are counted too, so that the number in an error message is the line's
        // place in the file.
        ++count;
        // Without this, the carriage return of a Windows line end would stay in the last field,
        // and a blank line would not look empty.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        each(count, line);
    }
}

std::string wholeFile(const IOMgmt::FileName& name) {
    std::unique_ptr<std::istream> in(name.makeInputStream());
    if (!in)
        return "";
    std::ostringstream bytes;
    // An empty file sets the fail bit of the output stream, but str() still gives "", the same as
    // for a file that cannot be opened.
    bytes << in->rdbuf();
    return bytes.str();
}

// The names of the HTML pages of a folder, in the order of their names (case ignored).
std::vector<std::string> pagesOf(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(IOMgmt::WinPath::join(folder, "*.htm").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        // A folder whose name matches the pattern is no page.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // FindNextFileA promises no order. Sorting fixes the order in which pages add their keywords,
    // and so the order in which those keywords are listed.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lowered(a) < lowered(b); });
    return names;
}

} // namespace

SearchIndex::SearchIndex(const std::string& keywordFile, const std::string& shoeboxFile,
                         const std::string& helpFolder, const std::string& helpStartPage)
    : m_shoebox(new ShoeboxItem("", 0, 0)) {
    // The keyword file must be read before the help pages: a page's word then joins the file's
    // keyword of that name, and new keywords are placed after those of the file.
    readKeywords(keywordFile);
    readShoebox(shoeboxFile);
    if (!helpFolder.empty())
        readHelpPages(helpFolder, helpStartPage);
}

SearchIndex::Keyword& SearchIndex::keyword(const std::string& name) {
    const std::string key = lowered(name);
    // The size is the position the new entry will get, so emplace must come before push_back. For
    // a name already known, emplace changes nothing and gives the old position.
    const auto [at, added] = m_byName.emplace(key, m_keywords.size());
    if (added)
        m_keywords.push_back({SearchTopicKeyPtr(new SearchTopicKey(name)), key, {}});
    // The reference holds only until the next keyword is added, since push_back may move the
    // entries.
    return m_keywords[at->second];
}

void SearchIndex::readKeywords(const std::string& file) {
    forEachLine(file, [&](int line, const std::string& text) {
        const std::vector<std::string> fields = fieldsOf(text);
        const std::string& kind = fields[0];
        if (kind == "keyword" && fields.size() == 2 && !fields[1].empty()) {
            // A repeated name gets a new entry in the list, but emplace leaves the name pointing
            // to the first one.
            m_byName.emplace(lowered(fields[1]), m_keywords.size());
            m_keywords.push_back({SearchTopicKeyPtr(new SearchTopicKey(fields[1])), lowered(fields[1]), {}});
            return;
        }
        // Topic lines need a keyword to belong to. A malformed keyword line also gets this far; it
        // is refused here, or by the last branch below when keywords exist.
        if (m_keywords.empty())
            badLine(file, line, text);
        SearchTopicPtr topic;
        // The field counts must match exactly, so a title cannot contain a bar: "form|1|2|a|b" has
        // five fields and is refused.
        if (kind == "form" && fields.size() == 4) {
            topic = new SearchTopic(SearchTopic::FormField, fields[3]);
            topic->setFormField(number(fields[1], file, line, text), number(fields[2], file, line, text));
        } else if (kind == "topic" && fields.size() == 3) {
            topic = new SearchTopic(SearchTopic::InterviewTopic, fields[2]);
            topic->setTopic(number(fields[1], file, line, text));
        } else if (kind == "help" && fields.size() == 3) {
            topic = new SearchTopic(SearchTopic::Help, fields[2]);
            topic->setURL(fields[1]);
        } else {
            badLine(file, line, text);
        }
        m_keywords.back().topics.push_back(topic);
    });
}

void SearchIndex::readHelpPages(const std::string& folder, const std::string& startPage) {
    for (const std::string& page : pagesOf(folder)) {
        // The start page is left out, whatever the case in which the folder spells its name.
        if (lowered(page) == lowered(startPage))
            continue;
        const HelpPageWords words =
            readHelpPageWords(wholeFile(IOMgmt::FileName(IOMgmt::WinPath::join(folder, page))));
        const std::string address = "mv:helpfile=" + page;
        // One topic object is made for the page and listed under all its words. A page without a
        // title shows its file name.
        SearchTopicPtr topic(new SearchTopic(SearchTopic::Help, words.title.empty() ? page : words.title));
        topic->setURL(address);
        for (const std::string& word : words.words) {
            // A keyword may lead to the page already, under a title of the file's.
            std::string name = word;
            // A word that becomes a keyword of its own is shown with a capital, "mortgage" as
            // "Mortgage"; a keyword that exists keeps its spelling. The index is valid because
            // readHelpPageWords drops words under three characters.
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
            std::vector<SearchTopicPtr>& topics = keyword(name).topics;
            // Topics are compared by address and not by title, so a page the keyword file lists
            // under another title is not added twice.
            const bool listed = std::any_of(topics.begin(), topics.end(), [&](const SearchTopicPtr& other) {
                return other->isHelp() && lowered(other->getURL()) == lowered(address);
            });
            if (!listed)
                topics.push_back(topic);
        }
    }
}

void SearchIndex::readShoebox(const std::string& file) {
    // The open item of each level; the root is level 0.
    std::vector<ShoeboxItemPtr> open{m_shoebox};
    forEachLine(file, [&](int line, const std::string& text) {
        const std::vector<std::string> fields = fieldsOf(text);
        if (fields[0] != "item" || fields.size() < 3 || fields.size() > 5 || fields[2].empty())
            badLine(file, line, text);
        const int level = number(fields[1], file, line, text);
        if (level < 1 || level > static_cast<int>(open.size()))
            badLine(file, line, text);
        const int form = fields.size() > 3 ? number(fields[3], file, line, text) : 0;
        const int field = fields.size() > 4 ? number(fields[4], file, line, text) : 0;
        ShoeboxItemPtr item(new ShoeboxItem(fields[2], form, field));
        // Cutting the list to the item's level closes its earlier siblings and all below them, and
        // leaves the parent last. With root, A (level 1) and B (level 2) open, a new level 2 item
        // cuts the list to root and A, becomes A's child and takes B's place. Level 4 would have
        // been refused, as 4 is more than the 3 open.
        open.resize(static_cast<std::size_t>(level));
        open.back()->addChild(item);
        open.push_back(item);
    });
}

std::vector<SearchTopicKeyPtr> SearchIndex::keysStartingWith(const std::string& text) const {
    const std::string prefix = lowered(text);
    std::vector<SearchTopicKeyPtr> keys;
    // compare cuts its range to the keyword's length, so a keyword shorter than the prefix does
    // not match. An empty text matches every keyword.
    for (const Keyword& keyword : m_keywords)
        if (keyword.lowered.compare(0, prefix.size(), prefix) == 0)
            keys.push_back(keyword.key);
    return keys;
}

std::vector<SearchTopicPtr> SearchIndex::topicsOf(const std::string& keyword) const {
    const auto found = m_byName.find(lowered(keyword));
    return found == m_byName.end() ? std::vector<SearchTopicPtr>() : m_keywords[found->second].topics;
}

const SearchIndex& SearchIndex::get() {
    // The lock covers both the map and the building, so a second thread waits for the index
    // instead of reading the files again. Entries are never removed, which keeps the returned
    // reference valid after the lock is gone.
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<SearchIndex>> indexes;
    const FileNameMgmt::FileNameDictionary& names =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
    const std::string folder = IOMgmt::WinPath::join(names.getRoots().installation, "search");
    const std::string keywords = IOMgmt::WinPath::join(folder, "keywords.txt");
    const std::string shoebox = IOMgmt::WinPath::join(folder, "shoebox.txt");
    const std::lock_guard<std::mutex> lock(guard);
    // The path of the keyword file stands for the installation. When the constructor throws, the
    // slot stays empty and the next call tries again.
    std::unique_ptr<SearchIndex>& index = indexes[keywords];
    if (!index)
        index = std::make_unique<SearchIndex>(keywords, shoebox,
                                              FileNameMgmt::getHelpFolder(names, "us")->getDisplayName(-1),
                                              FileNameMgmt::getHelpStartPage(names, "us")->getShortName());
    return *index;
}

SearchTopicKeyIter TaxDataMgrHandle::getSearchTopicKeys(const TaxReturnHandle&,
                                                        const std::string& text) const {
    // The return plays no part in the result: keywords belong to the installation.
    return SearchTopicKeyIter(SearchIndex::get().keysStartingWith(text));
}

SearchTopicIter TaxDataMgrHandle::getSearchTopics(const TaxReturnHandle&, const std::string& keyword) const {
    return SearchTopicIter(SearchIndex::get().topicsOf(keyword));
}

ShoeboxItemPtr TaxDataMgrHandle::getShoeboxItems() const {
    return SearchIndex::get().shoeboxRoot();
}

} // namespace DataMgmt
