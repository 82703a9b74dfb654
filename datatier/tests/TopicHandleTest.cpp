#include <gtest/gtest.h>

#include <string>

#include "datatier/base/MavletException.h"
#include "datatier/topics/TopicHandle.h"

namespace {

using TopicMgmt::Topic;
using TopicMgmt::TopicHandle;
using TopicMgmt::TopicPtr;

TopicPtr topic(int id, const std::string& name, int level, int rows = 0) {
    Topic::Definition definition;
    definition.id = id;
    definition.name = name;
    definition.title = name + " topic";
    definition.nestingLevel = level;
    definition.rowsPerFormCopy = rows;
    return TopicPtr(new Topic(definition));
}

TEST(TopicHandle, NamesATopicOrOneOfItsInstances) {
    const TopicPtr federal = topic(2, "Federal", 1);
    const TopicPtr w2 = topic(40, "W2", 3);
    const TopicHandle root(federal, 1);
    const TopicHandle first(w2, 1), second(w2, 2), alsoFirst(w2, 1);

    EXPECT_TRUE(root.isRoot());
    EXPECT_EQ(root.getNestingLevel(), 1);
    EXPECT_EQ(root.getName(), "Federal");
    EXPECT_EQ(root.getTitle(), "Federal topic");
    EXPECT_FALSE(first.isRoot());
    EXPECT_EQ(first.getNestingLevel(), 3);
    EXPECT_EQ(second.getInstanceNumber(), 2);
    EXPECT_EQ(TopicHandle(federal, -1).getInstanceNumber(), -1);
    EXPECT_EQ(first.getTopicId().getImmutableID(), 40);
    EXPECT_EQ(first.getStatus(), TopicMgmt::kTopicStatus_NotStarted);
    w2->setStatus(TopicMgmt::kTopicStatus_Reviewed);
    EXPECT_EQ(second.getStatus(), 4); // the status is the topic's, seen by every handle

    EXPECT_TRUE(first.isSameTopicInstance(alsoFirst));
    EXPECT_FALSE(first.isSameTopicInstance(second));
    EXPECT_TRUE(first.isInstanceOfSameTopic(second));
    EXPECT_FALSE(first.isInstanceOfSameTopic(root));

    EXPECT_EQ(TopicHandle(topic(1, std::string(300, 'x'), 1), 1).getTitle().size(), 255u);
}

TEST(TopicHandle, MapsInstancesToFormCopiesAndRows) {
    const TopicHandle copies(topic(40, "W2", 3), 1);
    const TopicHandle rows(topic(41, "Donations", 3, 30), 1);
    struct Case {
        const TopicHandle& topic;
        int instance, copy, line;
    } cases[] = {
        {copies, 1, 1, 0}, {copies, 7, 7, 0}, {rows, 1, 1, 1},
        {rows, 30, 1, 30}, {rows, 31, 2, 1},  {rows, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int copy = -9, line = -9;
        c.topic.mapInstanceToFormCopyAndLine(c.instance, copy, line);
        EXPECT_EQ(copy, c.copy) << c.instance;
        EXPECT_EQ(line, c.line) << c.instance;
    }
}

TEST(TopicHandle, AnEmptyHandleThrows) {
    const TopicHandle empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_THROW(empty.getTitle(), Exceptions::MavletException);
    EXPECT_THROW(empty.isInstanceOfSameTopic(TopicHandle(topic(1, "Welcome", 1), 1)),
                 Exceptions::MavletException);
    int copy = 0, line = 0;
    EXPECT_THROW(empty.mapInstanceToFormCopyAndLine(1, copy, line), Exceptions::MavletException);
}

} // namespace
