#include "core/mvc/MvcNotifyDictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/mvc/MvcObserver.h"

namespace {

using MvcMgmt::MvcMessage;
using MvcMgmt::MvcMessagePtr;
using MvcMgmt::MvcNotifyDictionary;
using MvcMgmt::MvcObserver;
using MvcMgmt::MvcSubject;

// Appends its name and the message id to a shared log on every update.
class LoggingObserver : public MvcObserver {
public:
    LoggingObserver(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void update(MvcSubject*, const MvcMessagePtr& message) override {
        m_log.push_back(m_name + ":" + std::to_string(message->getId()));
        if (onUpdate)
            onUpdate();
    }
    std::function<void()> onUpdate;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

MvcMessagePtr message(short id) {
    return MvcMessagePtr(new MvcMessage(id));
}

TEST(MvcNotifyDictionary, NotifiesObserversOfTheIdInRegistrationOrderOnce) {
    std::vector<std::string> log;
    LoggingObserver a("A", log), b("B", log), c("C", log);
    MvcNotifyDictionary dictionary;
    dictionary.addObserver(&b, message(1169));
    dictionary.addObserver(&a, message(1169));
    dictionary.addObserver(&b, message(1169)); // already there
    dictionary.addObserver(&c, message(1191));

    dictionary.notify(nullptr, message(1169));
    EXPECT_EQ(log, (std::vector<std::string>{"B:1169", "A:1169"}));
    log.clear();
    dictionary.notify(nullptr, message(42));
    EXPECT_TRUE(log.empty());
}

TEST(MvcNotifyDictionary, RemovingTheLastObserverErasesTheId) {
    std::vector<std::string> log;
    LoggingObserver a("A", log), stranger("S", log);
    MvcNotifyDictionary dictionary;
    dictionary.addObserver(&a, message(1169));
    dictionary.addObserver(&a, message(1169));

    EXPECT_EQ(dictionary.removeObserver(&stranger, message(1169)), nullptr);
    EXPECT_EQ(dictionary.removeObserver(&a, message(1191)), nullptr);
    EXPECT_TRUE(dictionary.hasObserver(&a, message(1169)));
    EXPECT_EQ(dictionary.removeObserver(&a, message(1169)), &a);
    EXPECT_FALSE(dictionary.hasObserver(&a, message(1169)));
    EXPECT_FALSE(dictionary.hasObserversFor(1169));
}

TEST(MvcNotifyDictionary, ObserverDetachedDuringNotificationIsNotCalledAfterwards) {
    std::vector<std::string> log;
    LoggingObserver a("A", log), b("B", log), late("L", log);
    MvcNotifyDictionary dictionary;
    dictionary.addObserver(&a, message(7));
    dictionary.addObserver(&b, message(7));
    a.onUpdate = [&] {
        dictionary.removeObserver(&b, message(7));
        dictionary.addObserver(&late, message(7));
    };
    dictionary.notify(nullptr, message(7));
    EXPECT_EQ(log, std::vector<std::string>{"A:7"});
}

TEST(MvcNotifyDictionary, ChangesDuringNotificationAffectOnlyObserversNotYetCalled) {
    std::vector<std::string> log;
    LoggingObserver a("A", log), b("B", log), c("C", log);
    MvcNotifyDictionary dictionary;
    for (LoggingObserver* observer : {&a, &b, &c})
        dictionary.addObserver(observer, message(7));
    a.onUpdate = [&] {
        dictionary.removeObserver(&a, message(7)); // itself: the others still hear it
        dictionary.removeObserver(&b, message(7));
        dictionary.addObserver(&b, message(7)); // back again before its turn
    };
    dictionary.notify(nullptr, message(7));
    EXPECT_EQ(log, (std::vector<std::string>{"A:7", "B:7", "C:7"}));
}

} // namespace
