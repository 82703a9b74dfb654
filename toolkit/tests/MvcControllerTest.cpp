/*
 * Checks how a command travels through a tree of controllers and who keeps that tree alive. The
 * controllers here override onCmdMsg to log their name and then pass the call to MvcController,
 * which consults the command map and the children until one of them handles the command. The
 * shared log therefore shows who was asked, and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/mvc/MvcController.h"

namespace {

using MvcMgmt::MvcController;
using MvcMgmt::MvcControllerPtr;

// Logs every controller asked, and handles one id of its own.
class Node : public MvcController {
    MVC_DECLARE_COMMAND_MAP();

public:
    // The log is kept by reference, so it has to be declared before the controllers that write to
    // it and outlive them.
    Node(std::string name, unsigned handles, std::vector<std::string>& log)
        : m_name(std::move(name)), m_handles(handles), m_log(log) {}

    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}
    bool onCmdMsg(unsigned id, int code, void* extra) override {
        m_log.push_back(m_name);
        return MvcController::onCmdMsg(id, code, extra);
    }

private:
    // A void handler counts as handled whenever its entry matches. An id from 1 to 99 therefore
    // stops at the first Node it reaches, even if that is not the node's own id; the comparison
    // decides only whether the extra line is logged.
    void onCommand(unsigned id) {
        if (id == m_handles)
            m_log.push_back(m_name + " handles " + std::to_string(id));
    }

    std::string m_name;
    unsigned m_handles;
    std::vector<std::string>& m_log;
};

// Every node's map catches 1 to 99; the handler tells by id whether it is
// the node's own.
MVC_COMMAND_MAP(Node, MvcController) = {
    MvcMgmt::onCommandRange<&Node::onCommand>(1, 99),
    MvcMgmt::endOfCommandMap(),
};

// Handles nothing itself.
class Relay : public MvcController {
public:
    Relay(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}
    bool onCmdMsg(unsigned id, int code, void* extra) override {
        m_log.push_back(m_name);
        return MvcController::onCmdMsg(id, code, extra);
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(MvcController, CommandGoesDepthFirstToTheFirstControllerThatHandlesIt) {
    std::vector<std::string> log;
    Relay root("root", log);
    MvcControllerPtr first(new Relay("first", log));
    MvcControllerPtr grandchild(new Node("grandchild", 5, log));
    MvcControllerPtr second(new Node("second", 7, log));
    first->addController(grandchild);
    root.addController(first);
    root.addController(second);
    // This must have no effect, or the log of the unhandled command below would show "first" and
    // "grandchild" twice.
    root.addController(first); // already a child

    EXPECT_TRUE(root.onCmdMsg(5, 0, nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"root", "first", "grandchild", "grandchild handles 5"}));

    log.clear();
    // 500 lies outside the 1 to 99 range, so no map matches and the whole tree is walked, with the
    // children of "first" asked before its sibling "second".
    EXPECT_FALSE(root.onCmdMsg(500, 0, nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"root", "first", "grandchild", "second"}));
}

TEST(MvcController, ControllerOwnsItsChildren) {
    std::vector<std::string> log;
    MvcControllerPtr child(new Relay("child", log));
    {
        Relay parent("parent", log);
        parent.addController(child);
        // One count belongs to the local pointer and one to the parent. Destroying the parent
        // gives up its share, and the child lives on.
        EXPECT_EQ(child.useCount(), 2);
    }
    EXPECT_EQ(child.useCount(), 1);
}

} // namespace
