#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DataTierTest.h"
#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/topics/TopicTree.h"

namespace {

using TopicMgmt::Topic;
using TopicMgmt::TopicTree;

TopicMgmt::TopicTreePtr read(const std::string& text) {
    std::istringstream in(text);
    return TopicTree::read(in, "topics.txt", [](const std::string& page) { return page != "missing.htm"; });
}

std::string errorOf(const std::string& text) {
    try {
        read(text);
    } catch (const Exceptions::MavletException& error) {
        EXPECT_EQ(error.getClassName(), "TopicTree");
        return error.getErrorText();
    }
    return "no error";
}

TEST(TopicTree, ReadsTheOutlineWithItsAttributes) {
    const TopicMgmt::TopicTreePtr tree = read(R"(# a comment
topic|1|1|Federal|Federal|
  topic|2|10|Income|Income||step
    topic|3|11|W2List|Wages|w2list.htm|form=52|if=92.1085 or !92.1086 or entered
      topic|4|12|W2|W-2|w2.htm|form=52|each=copy|add=Add a W-2|label=52.62|required=52.10,52.11|preset=52.1:X
  topic|2|20|Spouse|Your Spouse|spouse.htm|if=92.30=2,3|if=!return:5|yes=next|no=topic:10|nonav|tall|required=92.2,92.10[92.30=2,3],1.4014/1.4017[1.4015>=01/01/1990;1.4016=]|if=filed:7
topic|1|2|State|State|
  topic|2|30|StIncome|California Income|st.htm|return=5|fullscreen|formonly|state=2|help=CA|command=1251|report=summary
)");
    const std::vector<Topic::Definition>& topics = tree->getDefinitions();
    ASSERT_EQ(topics.size(), 7u);
    EXPECT_EQ(tree->indexOf(12), 3);
    EXPECT_EQ(tree->indexOf(99), -1);

    // One test of three, any of which may hold.
    const Topic::Definition& w2List = topics[2];
    ASSERT_EQ(w2List.conditions.size(), 1u);
    EXPECT_EQ(w2List.conditions[0].kind, Topic::Condition::kFieldSet);
    EXPECT_EQ(w2List.conditions[0].field.field, 1085);
    ASSERT_EQ(w2List.conditions[0].alternatives.size(), 2u);
    EXPECT_TRUE(w2List.conditions[0].alternatives[0].negated);
    EXPECT_EQ(w2List.conditions[0].alternatives[0].field.field, 1086);
    EXPECT_EQ(w2List.conditions[0].alternatives[1].kind, Topic::Condition::kEntered);
    EXPECT_FALSE(w2List.conditions[0].alternatives[1].negated);

    const Topic::Definition& w2 = topics[3];
    EXPECT_EQ(w2.nestingLevel, 4);
    EXPECT_EQ(w2.instances, TopicMgmt::kInstances_Copies);
    EXPECT_EQ(w2.addTitle, "Add a W-2");
    EXPECT_EQ(w2.label.field, 62);
    ASSERT_EQ(w2.required.size(), 2u);
    ASSERT_EQ(w2.required[1].anyOf.size(), 1u);
    EXPECT_EQ(w2.required[1].anyOf[0].field, 11);
    EXPECT_TRUE(w2.required[1].when.empty());
    ASSERT_EQ(w2.presets.size(), 1u);
    EXPECT_EQ(w2.presets[0].second, "X");
    EXPECT_TRUE(topics[1].step);

    const Topic::Definition& spouse = topics[4];
    ASSERT_EQ(spouse.conditions.size(), 3u);
    EXPECT_EQ(spouse.conditions[0].kind, Topic::Condition::kFieldIn);
    EXPECT_EQ(spouse.conditions[0].values, (std::vector<std::string>{"2", "3"}));
    EXPECT_TRUE(spouse.conditions[1].negated);
    EXPECT_EQ(spouse.conditions[1].kind, Topic::Condition::kReturnExists);
    EXPECT_EQ(spouse.conditions[2].kind, Topic::Condition::kFiled);
    EXPECT_EQ(spouse.conditions[2].field.form, 7);
    // Answers: a field; one asked only while its test holds (a list of
    // values inside the brackets); one of two fields, with two tests.
    ASSERT_EQ(spouse.required.size(), 3u);
    EXPECT_TRUE(spouse.required[0].when.empty());
    EXPECT_EQ(spouse.required[1].anyOf[0].field, 10);
    ASSERT_EQ(spouse.required[1].when.size(), 1u);
    EXPECT_EQ(spouse.required[1].when[0].values, (std::vector<std::string>{"2", "3"}));
    const Topic::Answer& child = spouse.required[2];
    ASSERT_EQ(child.anyOf.size(), 2u);
    EXPECT_EQ(child.anyOf[1].field, 4017);
    ASSERT_EQ(child.when.size(), 2u);
    EXPECT_EQ(child.when[0].kind, Topic::Condition::kDateFrom);
    EXPECT_EQ(child.when[0].field.field, 4015);
    EXPECT_EQ(child.when[0].day, 19900101);
    EXPECT_EQ(child.when[1].kind, Topic::Condition::kFieldIn);
    EXPECT_EQ(child.when[1].values, std::vector<std::string>{""});
    EXPECT_EQ(spouse.yes.kind, Topic::Action::kNext);
    EXPECT_EQ(spouse.no.kind, Topic::Action::kShowTopic);
    EXPECT_EQ(spouse.no.value, 10);
    EXPECT_FALSE(spouse.navigation);
    EXPECT_TRUE(spouse.reportTall);
    EXPECT_EQ(spouse.returnType, 1);

    const Topic::Definition& state = topics[6];
    EXPECT_EQ(state.returnType, 5);
    EXPECT_TRUE(state.fullScreen && state.formOnly);
    EXPECT_EQ(state.stateType, 2);
    EXPECT_EQ(state.helpTag, "CA");
    EXPECT_EQ(state.command, 1251);
    EXPECT_EQ(state.report, "summary");

    // The topics made from it are linked into the outline.
    const std::vector<TopicMgmt::TopicPtr> made = tree->makeTopics();
    EXPECT_EQ(made[3]->getParent(), made[2].get());
    EXPECT_EQ(made[0]->getChildren().size(), 2u);
    EXPECT_EQ(made[5]->getParent(), nullptr);
}

// A bad topic file is refused with the file, the line and what is wrong.
TEST(TopicTree, ABadFileNamesItsLineAndFault) {
    const std::string root = "topic|1|1|Federal|Federal|\n";
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"topic|2|1|Federal|Federal|\n", "topics.txt, line 1: the first topic must be a root (level 1)"},
        {root + "topic|3|2|Deep|Deep|\n", "topics.txt, line 2: level 3 does not follow the topics above it"},
        {root + "topic|2|1|Again|Again|\n", "topics.txt, line 2: the topic id 1 is used twice"},
        {root + "topic|2|2|A|A|\ntopic|2|3|A|B|\n",
         "topics.txt, line 3: the name \"A\" is used twice under one topic"},
        {root + "topic|2|2|Bad/Name|B|\n", "topics.txt, line 2: the name \"Bad/Name\" may hold only letters"},
        {root + "topic|2|2|Page|Page|missing.htm\n",
         "topics.txt, line 2: the page \"missing.htm\" does not exist"},
        {root + "topic|2|2|Page|Page|..\\secret.htm\n",
         "is not the name of an HTML file of the interview folder"},
        {root + "topic|2|2|Page|Page|notes.txt\n", "is not the name of an HTML file"},
        {root + "topic|2|2|Odd|Odd|a.htm|colour=red\n", "topics.txt, line 2: unknown attribute \"colour\""},
        {root + "topic|2|2|Odd|Odd|a.htm|step=yes\n", "the attribute \"step\" takes no value"},
        {root + "topic|2|2|Odd|Odd|a.htm|form=\n", "the attribute \"form\" needs a value"},
        {root + "topic|2|2|Odd|Odd|a.htm|form=abc\n", "the form id \"abc\" is not a number from 1 to 99999"},
        {root + "topic|2|2|Odd|Odd|a.htm|if=92\n", "\"92\" is not a field (<form>.<field>)"},
        {root + "topic|2|2|Odd|Odd|a.htm|yes=jump\n", "unknown action \"jump\""},
        {root + "topic|2|2|Odd|Odd|a.htm|report=weather\n", "unknown report \"weather\""},
        {root + "topic|2|2|Odd|Odd|a.htm|report=chart:\n", "unknown report \"chart:\""},
        {root + "topic|2|2|Odd|Odd|a.htm|yes=topic:77\n", "topics.txt, line 2: no topic has the id 77"},
        {root + "topic|2|2|W2|W-2|w2.htm|each=copy\n",
         "a repeating topic needs the form that holds its instances"},
        {root + "topic|2|2|W2|W-2|w2.htm|each=all|form=52\n", "\"each\" is \"copy\" or \"rows:<n>\""},
        {root + "topic|2|2|W2|W-2||each=copy|form=52\n", "a repeating topic needs a page"},
        {"topic|1|2|W2|W-2|w2.htm|each=copy|form=52\n", "a repeating topic needs a topic above it"},
        {root + "topic|2|2|Step|Step|a.htm\ntopic|3|3|Deep|Deep|b.htm|step\n",
         "only a topic of level 2 can be a step"},
        {root + "topic|2|2|W2|W-2|w2.htm|each=copy|form=52\ntopic|2|3|K|K|k.htm|each=copy|form=7\n",
         "a topic can list the instances of one repeating topic only"},
        {root + "topic|2|2|Short|Short\n",
         "topics.txt, line 2: a topic needs a level, an id, a name, a title and a page"},
        {root + "form|2|2|X|X|\n", "topics.txt, line 2: unknown record \"form\""},
        {"# only a comment\n", "topics.txt: the interview has no topics."},
        {root + "topic|2|2|Untitled||a.htm\n", "a topic without a title"},
        {root + "topic|2|2|Odd|Odd|a.htm|required=92.10[92.30=2\n",
         "the tests of the answer \"92.10[92.30=2\" stand in brackets at its end"},
        {root + "topic|2|2|Odd|Odd|a.htm|required=92.10[]\n", "stand in brackets at its end"},
        {root + "topic|2|2|Odd|Odd|a.htm|required=92.10/92\n", "\"92\" is not a field (<form>.<field>)"},
        {root + "topic|2|2|Odd|Odd|a.htm|if=1.4015>=1990\n", "\"1990\" is no day as MM/DD/YYYY"},
        {root + "topic|2|2|Odd|Odd|a.htm|if=filed:B\n", "the form id \"B\" is not a number from 1 to 99999"},
        {root + "topic|2|2|Odd|Odd|a.htm|if=92.1086 or 92\n", "\"92\" is not a field (<form>.<field>)"},
        {root + "topic|2|2|Odd|Odd|a.htm|if=92.1086 or  or 92.1085\n",
         "\"\" is not a field (<form>.<field>)"},
        {root + "topic|2|2|Odd|Odd|a.htm|required=92.10[entered]\n",
         "\"entered\" tests a topic, not an answer"},
    };
    for (const Case& c : cases)
        EXPECT_NE(errorOf(c.text).find(c.error), std::string::npos) << "for\n"
                                                                    << c.text << "got: " << errorOf(c.text);
}

class InstalledTopicTreeTest : public datatiertest::InstalledTest {};

TEST_F(InstalledTopicTreeTest, ABrokenOrMissingInstalledTopicFileIsRefused) {
    const std::string file = std::string(kInstallation) + "\\interview\\topics.txt";
    writeFile(file, "topic|1|1|Welcome|Welcome|\ntopic|2|2|Home|Home|nowhere.htm\n");
    try {
        DataMgmt::TaxDataMgr::getInstance().getTopicTree();
        ADD_FAILURE() << "a page that does not exist was accepted";
    } catch (const Exceptions::MavletException& error) {
        EXPECT_NE(error.getErrorText().find("topics.txt, line 2: the page \"nowhere.htm\" does not exist"),
                  std::string::npos)
            << error.getErrorText();
    }
    DataMgmt::TaxDataMgr::freeInstance();
    IOMgmt::FileName(file).deleteFile();
    EXPECT_THROW(DataMgmt::TaxDataMgr::getInstance().getTopicTree(), Exceptions::MavletException);
}

// Every page of the installed interview is an interview page the binder
// can fill: a "content" div, fields of the installed forms only, and page
// buttons of events the interview knows.
TEST_F(InstalledTopicTreeTest, EveryInstalledPageBindsFieldsOfTheInstalledForms) {
    DataMgmt::TaxDataMgr& manager = DataMgmt::TaxDataMgr::getInstance();
    const TopicMgmt::TopicTreePtr& tree = manager.getTopicTree();
    const DataMgmt::FormCatalogPtr& catalog = manager.getCatalog();
    std::set<std::string> pages;
    for (const Topic::Definition& topic : tree->getDefinitions()) {
        if (topic.page.empty())
            continue;
        pages.insert(topic.page);
        const std::string html = readFile(std::string(kInstallation) + "\\interview\\" + topic.page);
        EXPECT_NE(html.find("<div id=\"content\">"), std::string::npos) << topic.page;
        EXPECT_NE(html.find("<title>" + topic.title), std::string::npos) << topic.page << ": its title";
        for (const Topic::FieldRef& field : tree->getPageFields(topic.page)) {
            const DataMgmt::TaxFormDescPtr* form = catalog->findFormDesc(field.form);
            ASSERT_NE(form, nullptr) << topic.page << " binds form " << field.form;
            EXPECT_NE((*form)->findFieldDesc(field.field), nullptr)
                << topic.page << " binds " << field.form << "." << field.field;
        }
        // The fields the outline names exist too.
        std::vector<Topic::FieldRef> named;
        for (const Topic::Answer& answer : topic.required) {
            named.insert(named.end(), answer.anyOf.begin(), answer.anyOf.end());
            for (const Topic::Condition& test : answer.when)
                named.push_back(test.field);
        }
        if (topic.label.form != 0)
            named.push_back(topic.label);
        for (const auto& preset : topic.presets)
            named.push_back(preset.first);
        for (const Topic::Condition& condition : topic.conditions)
            if (condition.kind == Topic::Condition::kFieldSet ||
                condition.kind == Topic::Condition::kFieldIn || condition.kind == Topic::Condition::kDateFrom)
                named.push_back(condition.field);
        if (topic.relatedForm != 0)
            EXPECT_NE(catalog->findFormDesc(topic.relatedForm), nullptr) << topic.name;
        for (const Topic::FieldRef& field : named) {
            const DataMgmt::TaxFormDescPtr* form = catalog->findFormDesc(field.form);
            ASSERT_NE(form, nullptr) << topic.name << " names form " << field.form;
            EXPECT_NE((*form)->findFieldDesc(field.field), nullptr)
                << topic.name << " names " << field.form << "." << field.field;
        }
        for (const Topic::Answer& answer : topic.required)
            for (const Topic::FieldRef& field : answer.anyOf) {
                bool onPage = false;
                for (const Topic::FieldRef& bound : tree->getPageFields(topic.page))
                    onPage = onPage || (bound.form == field.form && bound.field == field.field);
                EXPECT_TRUE(onPage) << topic.name << " requires " << field.field
                                    << ", which its page does not ask";
            }
    }
    EXPECT_GE(pages.size(), 40u);
    EXPECT_EQ(tree->getPageFields("name.htm").size(), 9u) << "name, SSN, birth date, occupation, boxes";
}

} // namespace
