/*
 * Turns the HTML of a help page into its title and a list of distinct words. libxml2 parses the
 * page into a tree, collectText flattens the tree into one text, and a scan cuts that text into
 * words, dropping short, common and repeated ones. The text is converted from libxml2's UTF-8 back
 * to the ANSI code page first, because the scan judges single bytes.
 */
#include "datatier/search/HelpPageWords.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <set>

#include <libxml/HTMLparser.h>

#include "datatier/base/StringUtils.h"
#include "platform/win32/kernel/CharConv.h"

namespace DataMgmt {

namespace {

constexpr std::size_t ShortestWord = 3;

// Words too common to tell one page from another.
const std::set<std::string>& commonWords() {
    static const std::set<std::string> words{
        "about", "after", "all",   "also", "and",  "any",   "are",  "before", "but",   "can",
        "did",   "does",  "each",  "for",  "from", "had",   "has",  "have",   "her",   "here",
        "his",   "how",   "into",  "its",  "it's", "may",   "more", "not",    "one",   "only",
        "other", "our",   "out",   "she",  "such", "than",  "that", "the",    "their", "them",
        "then",  "there", "these", "they", "this", "those", "was",  "were",   "what",  "when",
        "where", "which", "who",   "will", "with", "would", "you",  "your",   "yours",
    };
    return words;
}

// Letters of Windows-1252 and digits; the rest of the code page is
// punctuation, blanks and signs.
bool isWordCharacter(unsigned char c) {
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented
    // letters. The codes listed singly are letters that Windows-1252 places below 0xC0.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7) || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A ||
           c == 0x9C || c == 0x9E || c == 0x9F;
}

bool isJoiner(char c) {
    return c == '-' || c == '\'';
}

std::string folded(const std::string& text) {
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0') {
            // A blank is only remembered here and written before the next other character, so runs
            // become one space and none is left at either end: "  Form \n W-2 " gives "Form W-2".
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string ansiContent(const xmlNode* node) {
    return node->content == nullptr ? std::string()
                                    : win32::utf8ToAnsi(reinterpret_cast<const char*>(node->content));
}

bool named(const xmlNode* node, const char* name) {
    return node->name != nullptr && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The text of the elements below `node`, each text a line of its own.
void collectText(const xmlNode* node, std::string& title, std::string& text) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            text += ansiContent(node);
            // The line break keeps texts of neighbouring elements apart: cells holding "Form" and
            // "1040" give two words, not "Form1040".
            text += '\n';
        } else if (node->type == XML_ELEMENT_NODE) {
            if (named(node, "script") || named(node, "style"))
                continue;
            // The first title that is not blank wins. Its children are walked again below, so the
            // words of the title are in the text too.
            if (named(node, "title") && title.empty()) {
                std::string own, unused;
                collectText(node->children, unused, own);
                title = folded(own);
            }
            collectText(node->children, title, text);
        }
    }
}

} // namespace

HelpPageWords readHelpPageWords(const std::string& html) {
    HelpPageWords page;
    // htmlReadMemory takes the length as an int, so a longer page would not fit the cast.
    if (html.empty() || html.size() > static_cast<std::size_t>(INT_MAX))
        return page;
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> document(
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "windows-1252",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
        xmlFreeDoc);
    if (!document)
        return page;
    std::string text;
    collectText(xmlDocGetRootElement(document.get()), page.title, text);

    std::set<std::string> seen;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!isWordCharacter(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        // A joiner belongs to the word only when a word character follows it: "W-2" stays whole,
        // "year-" ends before the hyphen, and "tax--free" gives two words.
        while (end < text.size() && (isWordCharacter(static_cast<unsigned char>(text[end])) ||
                                     (isJoiner(text[end]) && end + 1 < text.size() &&
                                      isWordCharacter(static_cast<unsigned char>(text[end + 1])))))
            ++end;
        const std::string word = text.substr(at, end - at);
        at = end;
        std::string key = word;
        Utils::MVStringUtils::toLowerCase(key);
        // The tests run from left to right, so a key enters the set only after passing the first
        // two. As the word itself is stored, not the key, "Form" followed by "form" leaves "Form".
        if (word.size() < ShortestWord || commonWords().count(key) != 0 || !seen.insert(key).second)
            continue;
        page.words.push_back(word);
    }
    return page;
}

} // namespace DataMgmt
