#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "datatier/topics/Topic.h"

namespace IOMgmt {
class FileName;
}

namespace TopicMgmt {

// The interview's outline as the installation defines it: every topic's
// definition, in outline order (each topic before its sub-topics, the
// sub-topics in interview order). Read once; each data store's interview
// makes its own topics from it.
class TopicTree {
public:
    // Whether a page of the interview folder exists.
    using PageCheck = std::function<bool(const std::string& page)>;

    // Reads the topic file's text (the format is described where it is
    // read); throws MavletException naming the source and line of the first
    // error. Pages are checked with pageExists.
    static SmartPointers::CountedPtr<TopicTree> read(std::istream& in, const std::string& sourceName,
                                                     const PageCheck& pageExists);
    // The file, with its pages looked for in the file's own folder.
    static SmartPointers::CountedPtr<TopicTree> load(const IOMgmt::FileName& file);

    const std::vector<Topic::Definition>& getDefinitions() const { return m_definitions; }
    // The position of a topic's definition; -1 for an unknown id.
    int indexOf(int topicId) const;

    // New topics for every definition, linked into the outline, in outline order.
    std::vector<TopicPtr> makeTopics() const;

    // The fields a page binds, in page order: its inputs, select lists and
    // text areas named "<form>.<field>" (a radio button by its value). Read
    // from the interview folder with the topic file (a page no topic names,
    // on first use); none for a tree read from a stream or a page that cannot
    // be read.
    const std::vector<Topic::FieldRef>& getPageFields(const std::string& page) const;

private:
    std::vector<Topic::Definition> m_definitions;
    std::vector<int> m_parents; // the parent's position, -1 for a root
    std::map<int, int> m_index;
    std::string m_folder; // the interview folder, empty when read from a stream
    mutable std::map<std::string, std::vector<Topic::FieldRef>> m_pageFields;
};

SMARTPOINTERS_DECLARE_PTR(TopicTreePtr, TopicTree);

} // namespace TopicMgmt
