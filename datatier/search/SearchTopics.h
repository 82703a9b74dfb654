#pragma once

// What the search and the shoebox find: keywords with their topics (a form
// field, an interview topic or a help page), and the shoebox's tree of tax
// documents, each leading to the form and field where it is entered. Both
// come from the installation's search folder.

#include <map>
#include <string>
#include <vector>

#include "core/smartpointers/CountedPtr.h"
#include "datatier/base/Primitives.h"

namespace DataMgmt {

class SearchTopic {
public:
    enum Kind { FormField, InterviewTopic, Help };

    SearchTopic(Kind kind, std::string title) : m_kind(kind), m_title(std::move(title)) {}

    Primitives::StringPtr getTitle() const { return Primitives::StringPtr(new std::string(m_title)); }
    bool isFormField() const { return m_kind == FormField; }
    bool isInterviewTopic() const { return m_kind == InterviewTopic; }
    bool isHelp() const { return m_kind == Help; }
    Primitives::MVImmutableFormIdentifier getFormId() const { return m_form; }
    Primitives::MVImmutableIdentifier getFieldId() const { return m_field; }
    Primitives::MVImmutableTopicIdentifier getTopicId() const { return m_topic; }
    std::string getURL() const { return m_url; }

    const std::string& title() const { return m_title; }
    void setFormField(int form, int field) {
        m_form = Primitives::MVImmutableFormIdentifier(form, false);
        m_field = Primitives::MVImmutableIdentifier(field);
    }
    void setTopic(int topic) { m_topic = Primitives::MVImmutableTopicIdentifier(topic); }
    void setURL(std::string url) { m_url = std::move(url); }

private:
    Kind m_kind;
    std::string m_title;
    Primitives::MVImmutableFormIdentifier m_form;
    Primitives::MVImmutableIdentifier m_field;
    Primitives::MVImmutableTopicIdentifier m_topic;
    std::string m_url;
};
SMARTPOINTERS_DECLARE_PTR(SearchTopicPtr, SearchTopic);

class SearchTopicKey {
public:
    explicit SearchTopicKey(std::string name) : m_name(std::move(name)) {}
    Primitives::StringPtr getName() const { return Primitives::StringPtr(new std::string(m_name)); }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};
SMARTPOINTERS_DECLARE_PTR(SearchTopicKeyPtr, SearchTopicKey);

// A walk over a list the data tier gave out; the list is a copy.
template <class Pointer> class SearchListIter {
public:
    SearchListIter() = default;
    explicit SearchListIter(std::vector<Pointer> items) : m_items(std::move(items)) {}

    int size() const { return static_cast<int>(m_items.size()); }
    bool atEOL() const { return m_position >= m_items.size(); }
    void next() {
        if (!atEOL())
            ++m_position;
    }

protected:
    Pointer current() const { return atEOL() ? Pointer() : m_items[m_position]; }
    Pointer at(int position) const {
        return position >= 0 && position < size() ? m_items[static_cast<std::size_t>(position)] : Pointer();
    }

private:
    std::vector<Pointer> m_items;
    std::size_t m_position = 0;
};

class SearchTopicKeyIter : public SearchListIter<SearchTopicKeyPtr> {
public:
    using SearchListIter::SearchListIter;
    SearchTopicKeyPtr getSearchTopicKey() const { return current(); }
};

class SearchTopicIter : public SearchListIter<SearchTopicPtr> {
public:
    using SearchListIter::SearchListIter;
    SearchTopicPtr getSearchTopic() const { return current(); }
    // The topic at a position counted from 0, whatever the walk's position.
    SearchTopicPtr getSearchTopic(int position) const { return at(position); }
};

class ShoeboxItem;
SMARTPOINTERS_DECLARE_PTR(ShoeboxItemPtr, ShoeboxItem);

class ShoeboxItemIter : public SearchListIter<ShoeboxItemPtr> {
public:
    using SearchListIter::SearchListIter;
    ShoeboxItemPtr getShoeboxItem() const { return current(); }
    ShoeboxItemPtr getShoeboxItem(int index) const { return at(index); }
};

class ShoeboxItem {
public:
    ShoeboxItem(std::string name, int form, int field)
        : m_name(std::move(name)), m_form(form, false), m_field(field) {}

    std::string getName() const { return m_name; }
    ShoeboxItemIter getChildren() const { return ShoeboxItemIter(m_children); }
    // Identifiers with id 0 when the item names no form or field.
    Primitives::MVImmutableFormIdentifier getForm() const { return m_form; }
    Primitives::MVImmutableIdentifier getField() const { return m_field; }

    void addChild(const ShoeboxItemPtr& child) { m_children.push_back(child); }

private:
    std::string m_name;
    Primitives::MVImmutableFormIdentifier m_form;
    Primitives::MVImmutableIdentifier m_field;
    std::vector<ShoeboxItemPtr> m_children;
};

// The installation's search keywords (search/keywords.txt) and shoebox
// (search/shoebox.txt), read once per installation folder. A file that is
// missing gives no keywords or an empty shoebox; a line that cannot be read
// throws MavletException naming the file and line.
//
// Every page of the federal help (help/us, its contents page aside) is a
// help topic of each word of its title and text: of the keyword of that
// word when the file has one (case ignored), else of a keyword of its own,
// so that a page is found by what it says.
class SearchIndex {
public:
    static const SearchIndex& get();

    // Keywords that begin with the text, case ignored, in the file's order.
    std::vector<SearchTopicKeyPtr> keysStartingWith(const std::string& text) const;
    // The topics of the keyword (case ignored); none for an unknown one.
    std::vector<SearchTopicPtr> topicsOf(const std::string& keyword) const;
    ShoeboxItemPtr shoeboxRoot() const { return m_shoebox; }

    // Reads the two files given and the pages of the help folder, but for
    // its start page (for tests and the benchmark; no folder, no pages).
    SearchIndex(const std::string& keywordFile, const std::string& shoeboxFile,
                const std::string& helpFolder = "", const std::string& helpStartPage = "");

private:
    struct Keyword {
        SearchTopicKeyPtr key;
        std::string lowered;
        std::vector<SearchTopicPtr> topics;
    };
    void readKeywords(const std::string& file);
    void readShoebox(const std::string& file);
    void readHelpPages(const std::string& folder, const std::string& startPage);
    // The keyword of that name (case ignored), added when there is none.
    Keyword& keyword(const std::string& name);

    std::vector<Keyword> m_keywords;
    // Positions in m_keywords by lowered name; the first of equal names.
    std::map<std::string, std::size_t> m_byName;
    ShoeboxItemPtr m_shoebox;
};

} // namespace DataMgmt
