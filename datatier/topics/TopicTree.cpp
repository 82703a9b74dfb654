// The interview's topic file, install/interview/topics.txt. One topic a line,
// in outline order: every topic comes before its sub-topics, and the
// sub-topics of a topic come in interview order. Blank lines and lines whose
// first non-blank character is "#" are comments.
//
//   topic|<level>|<id>|<name>|<title>|<page>[|<attribute>]...
//
//   level   1 for a root topic (a tab of the main window); otherwise one more
//           than the level of the topic's parent, which is the nearest topic
//           above it with a level one less.
//   id      a whole number from 1 to 32767, used once in the file.
//   name    the topic's name in topic paths ("/Welcome;1/Home;1#"): letters,
//           digits and "_", used once among the topics of one parent.
//   title   what the interview shows for the topic, at most 255 characters.
//   page    the topic's HTML page in the folder of the topic file, or empty
//           for a topic that only groups the topics below it.
//
// Attributes, each one part of the record, "<key>" or "<key>=<value>":
//   step                 the topic is one of its tab's step buttons (level 2)
//   return=<type>        the return whose answers the topic holds; by default
//                        the parent's, and the federal return (1) for a root
//   form=<id>            the form the page belongs with (shown below it)
//   each=copy            the topic repeats once per copy of its form; its
//                        parent is the page that lists the instances
//   each=rows:<n>        the topic repeats once per row of its form's rows
//                        (the form catalog's "rows" record), n rows a copy
//   add=<text>           the list's entry that adds an instance
//   label=<form>.<field> the field whose value names an instance
//   if=<test>            the topic applies only when the test holds; with
//                        several, all must hold. Tests:
//                          <form>.<field>              the field has a value
//                          <form>.<field>=<v>[,<v>...] the field holds one of the values
//                          <form>.<field>>=<MM/DD/YYYY>
//                                                      the field holds a date on or
//                                                      after that day
//                          filed:<form>                the return files that form
//                                                      with the IRS
//                          return:<type>               the store holds a return of that type
//                          updated                     the program was updated since it last ran
//                          entered                     the page holds an entry, or the
//                                                      list an instance
//                        A "!" before a test negates it. Tests joined by
//                        " or " make one test that holds when any of them
//                        does.
//   required=<answer>[,<answer>...]
//                        the answers without which the topic is not complete.
//                        An answer is a field, <form>.<field>, or several
//                        fields joined by "/", one of which must hold a value
//                        (the Yes and No boxes of a question). Tests in
//                        brackets after it, separated by ";", ask for the
//                        answer only while all of them hold; the fields of
//                        the answer and of its tests are read in the
//                        instance's copy and row: 92.10[92.30=2] is the
//                        spouse's date of birth on a joint return.
//   fullscreen           the page takes the whole interview area
//   formonly             the page is the form itself
//   nonav                the tabs and step buttons are hidden with the page
//   tall                 the page's report pane is tall
//   state=<n>            the page's layout: 0 plain, 1 with a form, 2 a report
//                        (by default 1 for a topic with a form, else 0)
//   help=<tag>           the help topic of the page (by default the name)
//   command=<id>         the data command (1251 filing options, 1260 e-file
//                        status, 1281 filing a rejected return again) that shows the topic
//   report=summary       the page prints a report of its own: the federal
//                        return's main lines
//   report=checklist     the page prints the federal return's filing checklist
//                        (for filing on paper)
//   report=chart:<name>  the page shows a chart of the return in its report
//                        pane ("chtwhereitwent", "chttaxprojection",
//                        "chtbusinessexpenses")
//   preset=<form>.<field>:<value>
//                        an answer a new instance starts with
//   yes=<action>, no=<action>
//                        what the page's Yes (101) and No (102) buttons do:
//                        next, back, return:<type> (prepares a return of that
//                        type and shows its first topic), topic:<id>

#include "datatier/topics/TopicTree.h"

#include <cstdlib>
#include <istream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/io/FileName.h"
#include "datatier/io/WinPath.h"
#include "datatier/model/Formatter.h"
#include "datatier/topics/PageFields.h"

namespace TopicMgmt {

namespace {

constexpr int kMaxTopicId = 32767;

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t at; (at = text.find(separator, begin)) != std::string::npos; begin = at + 1)
        parts.push_back(text.substr(begin, at - begin));
    parts.push_back(text.substr(begin));
    return parts;
}

// The parts of a text between the separator words.
std::vector<std::string> splitAt(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t at; (at = text.find(separator, begin)) != std::string::npos;
         begin = at + separator.size())
        parts.push_back(text.substr(begin, at - begin));
    parts.push_back(text.substr(begin));
    return parts;
}

// The parts of a text between separators that stand outside brackets.
std::vector<std::string> splitOutsideBrackets(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (char c : text) {
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        if (c == separator && depth == 0)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

class TopicFileReader {
public:
    TopicFileReader(const std::string& source, const TopicTree::PageCheck& pageExists,
                    std::vector<Topic::Definition>& definitions, std::vector<int>& parents)
        : m_source(source), m_pageExists(pageExists), m_definitions(definitions), m_parents(parents) {}

    void readLine(int lineNumber, const std::string& line) {
        m_line = lineNumber;
        std::vector<std::string> parts = split(line, '|');
        for (std::string& part : parts)
            Utils::MVStringUtils::trimString(part, true, true);
        if (parts[0] != "topic")
            fail("unknown record \"" + parts[0] + "\"");
        if (parts.size() < 6)
            fail("a topic needs a level, an id, a name, a title and a page");

        Topic::Definition topic;
        topic.nestingLevel = number(parts[1], 1, 20, "level");
        const int parent = parentFor(topic.nestingLevel);
        topic.id = number(parts[2], 1, kMaxTopicId, "id");
        if (!m_ids.insert(topic.id).second)
            fail("the topic id " + parts[2] + " is used twice");
        topic.name = name(parts[3], parent);
        topic.title = parts[4];
        if (topic.title.empty())
            fail("a topic without a title");
        if (topic.title.size() > Topic::kMaxTitleLength)
            fail("a title longer than 255 characters");
        topic.page = page(parts[5]);
        topic.returnType = parent < 0 ? 1 : m_definitions[parent].returnType;
        for (std::size_t i = 6; i < parts.size(); ++i)
            attribute(parts[i], topic);
        check(topic, parent);

        m_definitions.push_back(topic);
        m_parents.push_back(parent);
        m_lines.push_back(lineNumber);
    }

    void finish() {
        if (m_definitions.empty())
            throw Exceptions::MavletException(m_source + ": the interview has no topics.", "TopicTree",
                                              "read");
        for (std::size_t i = 0; i < m_definitions.size(); ++i) {
            m_line = m_lines[i];
            for (const Topic::Action* action : {&m_definitions[i].yes, &m_definitions[i].no})
                if (action->kind == Topic::Action::kShowTopic && m_ids.count(action->value) == 0)
                    fail("no topic has the id " + std::to_string(action->value));
        }
    }

private:
    int parentFor(int level) {
        if (m_definitions.empty() && level != 1)
            fail("the first topic must be a root (level 1)");
        int parent = m_definitions.empty() ? -1 : static_cast<int>(m_definitions.size()) - 1;
        while (parent >= 0 && m_definitions[parent].nestingLevel >= level)
            parent = m_parents[parent];
        const int parentLevel = parent < 0 ? 0 : m_definitions[parent].nestingLevel;
        if (level != parentLevel + 1)
            fail("level " + std::to_string(level) + " does not follow the topics above it");
        return parent;
    }

    std::string name(const std::string& text, int parent) {
        if (text.empty())
            fail("a topic without a name");
        for (char c : text)
            if (!isNameCharacter(c))
                fail("the name \"" + text + "\" may hold only letters, digits and \"_\"");
        for (std::size_t i = 0; i < m_definitions.size(); ++i)
            if (m_parents[i] == parent && m_definitions[i].name == text)
                fail("the name \"" + text + "\" is used twice under one topic");
        return text;
    }

    std::string page(const std::string& text) {
        if (text.empty())
            return text;
        std::string lower = text;
        Utils::MVStringUtils::toLowerCase(lower);
        const bool html =
            lower.size() > 4 && (lower.compare(lower.size() - 4, 4, ".htm") == 0 ||
                                 (lower.size() > 5 && lower.compare(lower.size() - 5, 5, ".html") == 0));
        if (!IOMgmt::WinPath::isValidComponent(text) || !html)
            fail("the page \"" + text + "\" is not the name of an HTML file of the interview folder");
        if (m_pageExists && !m_pageExists(text))
            fail("the page \"" + text + "\" does not exist");
        return text;
    }

    void attribute(const std::string& text, Topic::Definition& topic) {
        const std::size_t equals = text.find('=');
        const std::string key = text.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : text.substr(equals + 1);
        const bool hasValue = equals != std::string::npos;
        auto needValue = [&] {
            if (!hasValue || value.empty())
                fail("the attribute \"" + key + "\" needs a value");
        };
        auto noValue = [&] {
            if (hasValue)
                fail("the attribute \"" + key + "\" takes no value");
        };
        if (key == "step") {
            noValue();
            topic.step = true;
        } else if (key == "return") {
            needValue();
            topic.returnType = number(value, 1, 99, "return type");
        } else if (key == "form") {
            needValue();
            topic.relatedForm = number(value, 1, 99999, "form id");
        } else if (key == "each") {
            needValue();
            if (value == "copy") {
                topic.instances = kInstances_Copies;
            } else if (value.rfind("rows:", 0) == 0) {
                topic.instances = kInstances_Rows;
                topic.rowsPerFormCopy = number(value.substr(5), 1, 999, "row count");
            } else {
                fail("\"each\" is \"copy\" or \"rows:<n>\", not \"" + value + "\"");
            }
        } else if (key == "add") {
            needValue();
            topic.addTitle = value;
        } else if (key == "label") {
            needValue();
            topic.label = field(value);
        } else if (key == "if") {
            needValue();
            std::vector<Topic::Condition> anyOf;
            for (const std::string& test : splitAt(value, " or "))
                anyOf.push_back(condition(test));
            Topic::Condition test = anyOf.front();
            test.alternatives.assign(anyOf.begin() + 1, anyOf.end());
            topic.conditions.push_back(test);
        } else if (key == "required") {
            needValue();
            for (const std::string& text : splitOutsideBrackets(value, ','))
                topic.required.push_back(answer(text));
        } else if (key == "fullscreen") {
            noValue();
            topic.fullScreen = true;
        } else if (key == "formonly") {
            noValue();
            topic.formOnly = true;
        } else if (key == "nonav") {
            noValue();
            topic.navigation = false;
        } else if (key == "tall") {
            noValue();
            topic.reportTall = true;
        } else if (key == "state") {
            needValue();
            topic.stateType = number(value, 0, 2, "layout state");
        } else if (key == "help") {
            needValue();
            topic.helpTag = value;
        } else if (key == "command") {
            needValue();
            topic.command = number(value, 1, 32767, "command id");
        } else if (key == "report") {
            needValue();
            if (value != "summary" && value != "checklist" &&
                (value.rfind("chart:", 0) != 0 || value.size() == 6))
                fail("unknown report \"" + value + "\"");
            topic.report = value;
        } else if (key == "preset") {
            needValue();
            const std::size_t colon = value.find(':');
            if (colon == std::string::npos)
                fail("\"preset\" is <form>.<field>:<value>");
            topic.presets.emplace_back(field(value.substr(0, colon)), value.substr(colon + 1));
        } else if (key == "yes" || key == "no") {
            needValue();
            (key == "yes" ? topic.yes : topic.no) = action(value);
        } else {
            fail("unknown attribute \"" + key + "\"");
        }
    }

    Topic::FieldRef field(const std::string& text) {
        const std::size_t point = text.find('.');
        if (point == std::string::npos)
            fail("\"" + text + "\" is not a field (<form>.<field>)");
        Topic::FieldRef ref;
        ref.form = number(text.substr(0, point), 1, 99999, "form id");
        ref.field = number(text.substr(point + 1), 1, 999999, "field id");
        return ref;
    }

    // "<field>[/<field>...]" with the tests in brackets that ask for it.
    Topic::Answer answer(const std::string& text) {
        Topic::Answer result;
        std::string fields = text;
        const std::size_t open = text.find('[');
        if (open != std::string::npos) {
            if (text.back() != ']' || text.size() - open < 3)
                fail("the tests of the answer \"" + text + "\" stand in brackets at its end");
            fields = text.substr(0, open);
            for (const std::string& test : split(text.substr(open + 1, text.size() - open - 2), ';')) {
                result.when.push_back(condition(test));
                if (result.when.back().kind == Topic::Condition::kEntered)
                    fail("\"entered\" tests a topic, not an answer");
            }
        }
        for (const std::string& ref : split(fields, '/'))
            result.anyOf.push_back(field(ref));
        return result;
    }

    Topic::Condition condition(const std::string& text) {
        Topic::Condition test;
        std::string body = text;
        if (!body.empty() && body[0] == '!') {
            test.negated = true;
            body.erase(0, 1);
        }
        if (body == "updated") {
            test.kind = Topic::Condition::kUpdated;
        } else if (body == "entered") {
            test.kind = Topic::Condition::kEntered;
        } else if (body.rfind("return:", 0) == 0) {
            test.kind = Topic::Condition::kReturnExists;
            test.field.form = number(body.substr(7), 1, 99, "return type");
        } else if (body.rfind("filed:", 0) == 0) {
            test.kind = Topic::Condition::kFiled;
            test.field.form = number(body.substr(6), 1, 99999, "form id");
        } else if (const std::size_t from = body.find(">="); from != std::string::npos) {
            test.kind = Topic::Condition::kDateFrom;
            test.field = field(body.substr(0, from));
            test.day = DataMgmt::Formatter::dayNumber(body.substr(from + 2));
            if (test.day == 0)
                fail("\"" + body.substr(from + 2) + "\" is no day as MM/DD/YYYY");
        } else {
            const std::size_t equals = body.find('=');
            test.field = field(body.substr(0, equals));
            if (equals == std::string::npos) {
                test.kind = Topic::Condition::kFieldSet;
            } else {
                test.kind = Topic::Condition::kFieldIn;
                test.values = split(body.substr(equals + 1), ',');
            }
        }
        return test;
    }

    Topic::Action action(const std::string& text) {
        Topic::Action result;
        if (text == "next") {
            result.kind = Topic::Action::kNext;
        } else if (text == "back") {
            result.kind = Topic::Action::kBack;
        } else if (text.rfind("return:", 0) == 0) {
            result.kind = Topic::Action::kAddReturn;
            result.value = number(text.substr(7), 2, 99, "return type");
        } else if (text.rfind("topic:", 0) == 0) {
            result.kind = Topic::Action::kShowTopic;
            result.value = number(text.substr(6), 1, kMaxTopicId, "topic id");
        } else {
            fail("unknown action \"" + text + "\"");
        }
        return result;
    }

    void check(const Topic::Definition& topic, int parent) {
        if (topic.step && topic.nestingLevel != 2)
            fail("only a topic of level 2 can be a step");
        if (topic.instances == kInstances_None)
            return;
        if (parent < 0)
            fail("a repeating topic needs a topic above it that lists its instances");
        if (topic.relatedForm == 0)
            fail("a repeating topic needs the form that holds its instances (form=)");
        if (topic.page.empty())
            fail("a repeating topic needs a page");
        if (m_definitions[parent].instances != kInstances_None)
            fail("a repeating topic cannot lie under another");
        if (topic.label.form != 0 && topic.label.form != topic.relatedForm)
            fail("the label of an instance must be a field of its form");
        for (std::size_t i = 0; i < m_definitions.size(); ++i)
            if (m_parents[i] == parent && m_definitions[i].instances != kInstances_None)
                fail("a topic can list the instances of one repeating topic only");
    }

    int number(const std::string& text, long min, long max, const char* what) {
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || value < min || value > max)
            fail(std::string("the ") + what + " \"" + text + "\" is not a number from " +
                 std::to_string(min) + " to " + std::to_string(max));
        return static_cast<int>(value);
    }

    [[noreturn]] void fail(const std::string& why) {
        throw Exceptions::MavletException(m_source + ", line " + std::to_string(m_line) + ": " + why,
                                          "TopicTree", "read");
    }

    const std::string& m_source;
    const TopicTree::PageCheck& m_pageExists;
    std::vector<Topic::Definition>& m_definitions;
    std::vector<int>& m_parents;
    std::vector<int> m_lines;
    std::set<int> m_ids;
    int m_line = 0;
};

// The fields the page binds; nothing when the page cannot be read.
std::optional<std::vector<Topic::FieldRef>> readPageFields(const IOMgmt::FileName& file) {
    std::unique_ptr<std::istream> in(file.makeInputStream());
    if (!in)
        return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(*in)), std::istreambuf_iterator<char>());
    return pageFields(bytes);
}

} // namespace

SmartPointers::CountedPtr<TopicTree> TopicTree::read(std::istream& in, const std::string& sourceName,
                                                     const PageCheck& pageExists) {
    TopicTreePtr tree(new TopicTree());
    TopicFileReader reader(sourceName, pageExists, tree->m_definitions, tree->m_parents);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        reader.readLine(number, line.substr(first));
    }
    reader.finish();
    for (std::size_t i = 0; i < tree->m_definitions.size(); ++i)
        tree->m_index[tree->m_definitions[i].id] = static_cast<int>(i);
    return tree;
}

SmartPointers::CountedPtr<TopicTree> TopicTree::load(const IOMgmt::FileName& file) {
    std::unique_ptr<std::istream> in(file.makeInputStream());
    if (!in)
        throw Exceptions::MavletException("The interview's topic file " + file.getDisplayName(-1) +
                                              " cannot be read.",
                                          "TopicTree", "load");
    const std::string folder = file.getDisplayPath(false);
    // Each page is read as it is checked, since the interview needs every
    // page's fields from the start: one opening of the file does for both.
    std::map<std::string, std::vector<Topic::FieldRef>> pages;
    TopicTreePtr tree = read(*in, file.getDisplayName(-1), [&folder, &pages](const std::string& page) {
        if (pages.count(page) != 0)
            return true;
        const IOMgmt::FileName pageFile(IOMgmt::WinPath::join(folder, page));
        if (std::optional<std::vector<Topic::FieldRef>> fields = readPageFields(pageFile)) {
            pages.emplace(page, std::move(*fields));
            return true;
        }
        return pageFile.fileExist();
    });
    tree->m_folder = folder;
    tree->m_pageFields = std::move(pages);
    return tree;
}

const std::vector<Topic::FieldRef>& TopicTree::getPageFields(const std::string& page) const {
    const auto found = m_pageFields.find(page);
    if (found != m_pageFields.end())
        return found->second;
    std::optional<std::vector<Topic::FieldRef>> fields;
    if (!m_folder.empty() && !page.empty())
        fields = readPageFields(IOMgmt::FileName(IOMgmt::WinPath::join(m_folder, page)));
    return m_pageFields.emplace(page, std::move(fields).value_or(std::vector<Topic::FieldRef>{}))
        .first->second;
}

int TopicTree::indexOf(int topicId) const {
    const auto found = m_index.find(topicId);
    return found == m_index.end() ? -1 : found->second;
}

std::vector<TopicPtr> TopicTree::makeTopics() const {
    std::vector<TopicPtr> topics;
    topics.reserve(m_definitions.size());
    for (std::size_t i = 0; i < m_definitions.size(); ++i) {
        topics.emplace_back(new Topic(m_definitions[i]));
        if (m_parents[i] >= 0)
            topics[m_parents[i]]->addChild(topics.back().get());
    }
    return topics;
}

} // namespace TopicMgmt
