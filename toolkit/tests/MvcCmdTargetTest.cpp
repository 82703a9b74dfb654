/*
 * Checks how a command id and code find their handler through the command maps of a class and its
 * bases. A lookup goes through the entries of the object's own class in order and then through
 * those of its base. The first matching entry settles the result, even when its handler declines.
 * Handlers record themselves in one global list, which has to be cleared before a lookup whose
 * trace is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/mvc/MvcCmdTarget.h"

namespace {

using MvcMgmt::MvcCmdTarget;

std::vector<std::string> calls;

class BaseTarget : public MvcCmdTarget {
    MVC_DECLARE_COMMAND_MAP();

private:
    void onOpen() { calls.push_back("base open"); }
    void onShared() { calls.push_back("base shared"); }
    void onOdd() { calls.push_back("base odd"); }
};

MVC_COMMAND_MAP(BaseTarget, MvcCmdTarget) = {
    MvcMgmt::onCommand<&BaseTarget::onOpen>(100),
    MvcMgmt::onCommand<&BaseTarget::onShared>(200),
    MvcMgmt::onCommand<&BaseTarget::onOdd>(400),
    MvcMgmt::endOfCommandMap(),
};

// An entry whose signature the map does not know.
constexpr MvcMgmt::MvcCmdMapEntry unknownSignature(MvcMgmt::MvcCmdMapEntry entry) {
    // The entry arrives by value and the function is constexpr, so the altered copy can be made
    // right inside a map's initialiser.
    entry.signature = 99;
    return entry;
}

class Target : public BaseTarget {
    MVC_DECLARE_COMMAND_MAP();

private:
    void onTab(unsigned id) { calls.push_back("tab " + std::to_string(id)); }
    void onShared() { calls.push_back("derived shared"); }
    // A handler that returns bool passes its answer on as the result of onCmdMsg. The void
    // handlers count as handled once they have run.
    bool onMaybe() {
        calls.push_back("maybe");
        return answer;
    }
    void onNotified() { calls.push_back("notified"); }
    void onOdd() { calls.push_back("derived odd"); }

public:
    bool answer = false;
};

// Order matters, because the first match decides. The range includes both ends, 1203 and 1210. In
// the entry for 100 the second argument is the code: 100 with code 0 passes it by and reaches
// BaseTarget's map, while 100 with code 2 matches in neither map.
MVC_COMMAND_MAP(Target, BaseTarget) = {
    MvcMgmt::onCommandRange<&Target::onTab>(1203, 1210),
    MvcMgmt::onCommand<&Target::onShared>(200),
    MvcMgmt::onCommand<&Target::onMaybe>(300),
    MvcMgmt::onCommand<&Target::onShared>(300), // never reached: the entry before decides
    MvcMgmt::onCommand<&Target::onNotified>(100, 1),
    unknownSignature(MvcMgmt::onCommand<&Target::onOdd>(400)),
    MvcMgmt::endOfCommandMap(),
};

struct Case {
    unsigned id;
    int code;
    bool handled;
    const char* call; // empty: no handler ran
};

TEST(MvcCmdTarget, FirstMatchingEntryOfTheClassThenOfItsBasesDecides) {
    const Case cases[] = {
        {1202, 0, false, ""},        {1203, 0, true, "tab 1203"},      {1210, 0, true, "tab 1210"},
        {1211, 0, false, ""},        {200, 0, true, "derived shared"}, // the subclass's entry wins
        {100, 0, true, "base open"},                                   // found in the base map
        {100, 1, true, "notified"},                                    // the code must match too
        {300, 0, false, "maybe"}, // answered false: not handled, no further search
        {400, 0, false, ""},      // unknown signature: not handled, base not asked
        {100, 2, false, ""},
    };
    Target target;
    for (const Case& c : cases) {
        calls.clear();
        EXPECT_EQ(target.onCmdMsg(c.id, c.code, nullptr), c.handled) << c.id << "/" << c.code;
        const std::vector<std::string> expected =
            *c.call == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.call};
        EXPECT_EQ(calls, expected) << c.id << "/" << c.code;
    }
    // The same entry is found as before; only the handler's answer differs, and the result follows
    // it.
    target.answer = true;
    EXPECT_TRUE(target.onCmdMsg(300, 0, nullptr));
}

TEST(MvcCmdTarget, BaseClassObjectUsesOnlyItsOwnMap) {
    BaseTarget base;
    calls.clear();
    // 1205 lies in the range of Target's map only. The refused lookup must leave no trace, so the
    // list compared below holds just the call made for 200.
    EXPECT_FALSE(base.onCmdMsg(1205, 0, nullptr));
    EXPECT_TRUE(base.onCmdMsg(200, 0, nullptr));
    EXPECT_EQ(calls, std::vector<std::string>{"base shared"});
    // At the root class the search ends without a match, and the answer is false.
    EXPECT_FALSE(MvcCmdTarget().onCmdMsg(200, 0, nullptr));
}

} // namespace
