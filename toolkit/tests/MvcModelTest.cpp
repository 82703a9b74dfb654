/*
 * Checks how a model hands messages to its observers, at once through notify and later through
 * postNotify and the dispatcher's idle calls. Observers are registered by message id in a notify
 * dictionary, either the model's own or one attached to it. Named observers write their name and
 * the id to a shared log, from which the tests read who heard what and in which order. Posted
 * messages wait until onIdle delivers them one by one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mvc/MvcObserver.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcMessageQueue.h"
#include "toolkit/mvc/MvcModel.h"

namespace {

using namespace MvcMgmt;

// Builds a new message object on each call, so the tests that register with one object and notify
// with another rely on the id and not on the pointer.
MvcMessagePtr message(short id) {
    return MvcMessagePtr(new MvcMessage(id));
}

// Logs its name and the id of every message it hears.
class Named : public MvcObserver {
public:
    Named(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void update(MvcSubject* subject, const MvcMessagePtr& message) override {
        lastSubject = subject;
        m_log.push_back(m_name + std::to_string(message->getId()));
    }
    MvcSubject* lastSubject = nullptr;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class ModelTest : public ::testing::Test {
protected:
    // Gives the model its own dictionary, the one that addObserver on the model registers in.
    ModelTest() { model.setNotifyDictionary(MvcNotifyDictionaryPtr(new MvcNotifyDictionary())); }
    // Runs before model and log are destroyed, and keeps a later test from working with this
    // test's dispatcher.
    ~ModelTest() override { MvcDispatcher::freeInstance(); }

    std::vector<std::string> log;
    MvcModel model;
};

TEST_F(ModelTest, OwnDictionaryFirstThenAttachedOnesInOrder) {
    Named a("A", log), b("B", log), c("C", log);
    model.addObserver(&a, message(1169));
    model.addObserver(&b, message(1169));
    MvcNotifyDictionaryPtr attached(new MvcNotifyDictionary());
    attached->addObserver(&c, message(1169));
    model.addDictionary(attached);
    model.addDictionary(attached); // already attached

    model.notify(message(1169));
    model.notify(message(1191));
    EXPECT_EQ(log, (std::vector<std::string>{"A1169", "B1169", "C1169"}));
    EXPECT_EQ(a.lastSubject, &model);

    // Removal hands back the removed dictionary, and a null pointer once it is no longer attached.
    // That the second call finds nothing shows that attaching it twice left one entry.
    EXPECT_TRUE(model.removeDictionary(attached) == attached);
    EXPECT_TRUE(model.removeDictionary(attached).isNull());
    log.clear();
    model.notify(message(1169));
    EXPECT_EQ(log, (std::vector<std::string>{"A1169", "B1169"}));
}

TEST_F(ModelTest, OwnDictionaryAttachedAsWellIsNotifiedTwice) {
    Named a("A", log);
    MvcNotifyDictionaryPtr own(new MvcNotifyDictionary());
    model.setNotifyDictionary(own);
    model.addObserver(&a, message(5));
    // The own dictionary is not compared with the attached ones, so a is reached once through each
    // and logs A5 twice.
    model.addDictionary(own);
    model.notify(message(5));
    EXPECT_EQ(log, (std::vector<std::string>{"A5", "A5"}));
}

TEST_F(ModelTest, RegistrationIsPerIdAndOnce) {
    Named a("A", log), never("N", log);
    model.addObserver(&a, message(1169));
    // The repeat adds no second entry, which is why the one removeObserver below is enough to
    // silence a.
    model.addObserver(&a, message(1169));
    EXPECT_TRUE(model.hasObserver(&a, message(1169)));
    EXPECT_FALSE(model.hasObserver(&a, message(1191)));
    model.removeObserver(&never, message(1169)); // never registered: nothing changes
    model.removeObserver(&a, message(1169));
    EXPECT_FALSE(model.hasObserver(&a, message(1169)));
    model.notify(message(1169));
    EXPECT_TRUE(log.empty());
}

TEST_F(ModelTest, ModelWithoutOwnDictionaryStillNotifiesAttachedOnes) {
    MvcModel bare;
    Named a("A", log);
    MvcNotifyDictionaryPtr attached(new MvcNotifyDictionary());
    attached->addObserver(&a, message(9));
    bare.addDictionary(attached);
    bare.notify(message(9));
    EXPECT_EQ(log, std::vector<std::string>{"A9"});
}

TEST_F(ModelTest, PostedMessagesArriveOnePerIdleCallInPostingOrder) {
    Named a("A", log);
    for (short id : {1, 2, 3})
        model.addObserver(&a, message(id));
    model.postNotify(message(1));
    model.postNotify(message(2));
    model.postNotify(message(3));
    EXPECT_TRUE(log.empty()); // nothing before idle time

    MvcDispatcher* dispatcher = MvcDispatcher::getInstance();
    // The result tells whether a message was delivered: three queued messages give true three
    // times, and the fourth call gives false.
    EXPECT_TRUE(dispatcher->onIdle());
    EXPECT_EQ(log, std::vector<std::string>{"A1"});
    EXPECT_TRUE(dispatcher->onIdle());
    EXPECT_TRUE(dispatcher->onIdle());
    EXPECT_FALSE(dispatcher->onIdle());
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "A2", "A3"}));
}

TEST_F(ModelTest, MessagePostedDuringDeliveryWaitsForALaterIdleCall) {
    class Reposter : public MvcObserver {
    public:
        void update(MvcSubject* subject, const MvcMessagePtr& message) override {
            ++heard;
            // Reposting on the first hearing only lets the queue run dry. If onIdle went on until
            // the queue was empty, heard would already be 2 after the first call.
            if (heard == 1)
                subject->postNotify(message);
        }
        int heard = 0;
    } reposter;
    model.addObserver(&reposter, message(4));
    model.postNotify(message(4));
    EXPECT_TRUE(MvcDispatcher::getInstance()->onIdle());
    EXPECT_EQ(reposter.heard, 1);
    EXPECT_TRUE(MvcDispatcher::getInstance()->onIdle());
    EXPECT_EQ(reposter.heard, 2);
    EXPECT_FALSE(MvcDispatcher::getInstance()->onIdle());
}

TEST_F(ModelTest, DyingSubjectTakesItsQueuedMessagesWithIt) {
    Named a("A", log);
    model.addObserver(&a, message(1));
    {
        // doomed posts before and after the model's own message, so its entries have to be taken
        // out from both sides of one that must stay.
        MvcModel doomed;
        doomed.setNotifyDictionary(MvcNotifyDictionaryPtr(new MvcNotifyDictionary()));
        doomed.postNotify(message(1));
        model.postNotify(message(1));
        doomed.postNotify(message(1));
    }
    // Nobody observes doomed, so the log alone could not show a leftover entry. One true followed
    // by false proves that just one of the three messages was still queued.
    EXPECT_TRUE(MvcDispatcher::getInstance()->onIdle());
    EXPECT_FALSE(MvcDispatcher::getInstance()->onIdle());
    EXPECT_EQ(log, std::vector<std::string>{"A1"});
}

TEST(MvcMessageQueue, PopOnAnEmptyQueueGivesAnEmptyEntry) {
    MvcMessageQueue queue;
    // An empty queue still gives an entry object, with a null subject and a null message, so the
    // caller can read its fields without checking the entry first.
    const MvcMessageQueue::SubjectMessagePtr entry = queue.pop();
    EXPECT_EQ(entry->subject, nullptr);
    EXPECT_TRUE(entry->message.isNull());
    EXPECT_FALSE(queue.deliverOne());

    const MvcMessagePtr shared = message(8);
    queue.post(shared, nullptr);
    EXPECT_FALSE(queue.isEmpty());
    EXPECT_EQ(shared.useCount(), 2); // queued, not copied
    EXPECT_TRUE(queue.pop()->message == shared);
    EXPECT_TRUE(queue.isEmpty());
}

} // namespace
