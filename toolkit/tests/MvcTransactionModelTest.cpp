/*
 * Checks how a transaction model runs commands, announces them to observers and files them for
 * undo, redo or the journal. Each LoggedCmd writes what is done to it to the fixture's log and
 * counts itself in live, so a test sees both what ran and what still exists. The undo kind that a
 * command sets while it executes decides its filing: here kind 0 is not filed, 1 can be undone, 2
 * empties undo and redo, and 3 goes to the journal. Two filed commands are the limit, and the next
 * execute empties the lists.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/mvc/MvcObserver.h"
#include "toolkit/mvc/MvcCmd.h"
#include "toolkit/mvc/MvcTransactionModel.h"

namespace {

using namespace MvcMgmt;

// A command that logs what is done to it and counts its live instances.
class LoggedCmd : public MvcCmd {
public:
    LoggedCmd(std::string name, int kind, std::vector<std::string>& log, int& live, bool silent = false)
        : m_name(std::move(name)), m_kind(kind), m_silent(silent), m_log(log), m_live(live) {
        ++m_live;
    }
    ~LoggedCmd() override { --m_live; }

    // The id, kind and silence are set here and not in the constructor, so the model can rely on
    // them only after the command has run. Id 42 is the one the fixture's listener is registered
    // for. The log entry comes before the throw, so a failing command still leaves its "do" line.
    void execute() override {
        setId(42);
        setName("LoggedCmd");
        setUndoKind(m_kind);
        if (m_silent)
            setSilent(true);
        m_log.push_back("do " + m_name);
        if (m_throws)
            throw std::runtime_error("refused");
    }
    void unexecute() override { m_log.push_back("undo " + m_name); }
    void reexecute() override { m_log.push_back("redo " + m_name); }

    // Returns the command itself so that the flag can be set inside the argument of model.execute.
    LoggedCmd* throwing() {
        m_throws = true;
        return this;
    }

private:
    std::string m_name;
    int m_kind;
    bool m_silent;
    bool m_throws = false;
    std::vector<std::string>& m_log;
    int& m_live;
};

// Counts what it hears. The message of an executed command is the command itself, so with keep set
// the pointers in kept hold commands alive after the model has let them go.
class Listener : public MvcObserver {
public:
    void update(MvcSubject*, const MvcMessagePtr& message) override {
        ++heard;
        if (keep)
            kept.push_back(message);
    }
    int heard = 0;
    bool keep = false;
    std::vector<MvcMessagePtr> kept;
};

class TransactionTest : public ::testing::Test {
protected:
    TransactionTest() {
        model.setNotifyDictionary(MvcNotifyDictionaryPtr(new MvcNotifyDictionary()));
        model.addObserver(&listener, MvcMessagePtr(new MvcMessage(42)));
    }
    ~TransactionTest() override { model.removeObserver(&listener, MvcMessagePtr(new MvcMessage(42))); }

    LoggedCmd* cmd(const std::string& name, int kind, bool silent = false) {
        return new LoggedCmd(name, kind, log, live, silent);
    }
    // Hands over the log and leaves it empty, so that a later check in the same test sees only
    // newer entries.
    std::vector<std::string> takeLog() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    std::vector<std::string> log;
    // Declared before listener and model, and so destroyed after them: commands they still hold
    // lower this counter in their destructors.
    int live = 0;
    Listener listener;
    MvcTransactionModel model;
};

TEST_F(TransactionTest, UndoAndRedoWalkTheStacks) {
    model.execute(cmd("A", 1));
    model.execute(cmd("B", 1));
    model.undo();
    model.undo();
    model.undo(); // nothing left to undo
    // A was undone last and so comes back first; the next redo brings B.
    model.redo();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"do A", "do B", "undo B", "undo A", "redo A"}));
    model.redo();
    model.redo(); // nothing left to redo
    model.undo();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"redo B", "undo B"}));
    EXPECT_EQ(listener.heard, 2); // undo and redo notify nobody
}

TEST_F(TransactionTest, HistoryHoldsAtMostTwoFiledCommands) {
    model.execute(cmd("A", 1));
    model.execute(cmd("B", 1));
    EXPECT_EQ(live, 2);
    // C meets two filed commands, so A and B are destroyed before it is filed. live goes from 2 to
    // 1, and the second undo below finds nothing.
    model.execute(cmd("C", 1)); // empties every list first
    EXPECT_EQ(live, 1);
    model.undo();
    model.undo();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"do A", "do B", "do C", "undo C"}));
}

TEST_F(TransactionTest, NewUndoableCommandDropsWhatWasUndone) {
    model.execute(cmd("A", 1));
    model.undo();
    model.execute(cmd("B", 1));
    model.redo(); // A must not be replayed over B
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"do A", "undo A", "do B"}));
    // Filing B destroyed the undone A, so only B is left.
    EXPECT_EQ(live, 1);
}

TEST_F(TransactionTest, UnfiledCommandsAreNotifiedThenReleased) {
    listener.keep = true;
    model.execute(cmd("kept by an observer", 0));
    model.execute(cmd("plain", 0));
    EXPECT_EQ(listener.heard, 2);
    // The model owns neither command any more. Both live on through the listener's pointers, and
    // dropping these one at a time takes live to 1 and then to 0.
    EXPECT_EQ(live, 2);
    listener.kept.pop_back();
    EXPECT_EQ(live, 1);
    listener.kept.clear();
    EXPECT_EQ(live, 0);
}

TEST_F(TransactionTest, SilentCommandIsFiledWithoutNotifying) {
    model.execute(cmd("quiet", 1, true));
    EXPECT_EQ(listener.heard, 0);
    model.undo();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"do quiet", "undo quiet"}));
}

TEST_F(TransactionTest, KindTwoEmptiesUndoAndRedoButKeepsTheCount) {
    model.execute(cmd("A", 1));
    // Takes A off the undo list and is not kept itself, hence live is 0 afterwards. The count of
    // filed commands stays at 1, so B makes it 2 and C already meets the limit.
    model.execute(cmd("save", 2));
    model.undo(); // nothing to undo
    EXPECT_EQ(live, 0);
    model.execute(cmd("B", 1)); // the second filed command
    model.execute(cmd("C", 1)); // so this one empties the lists first
    model.undo();
    model.undo();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"do A", "do save", "do B", "do C", "undo C"}));
}

TEST_F(TransactionTest, JournalKeepsCommandsUntilTheLimitOrClearJournal) {
    model.execute(cmd("J", 3));
    model.undo(); // journal entries are not undoable
    model.execute(cmd("K", 3));
    EXPECT_EQ(live, 2);
    // Journal entries count towards the limit like undoable commands, and the limit is applied
    // even when the new command, of kind 0, will not be filed itself.
    model.execute(cmd("M", 0)); // two filed: the lists are emptied first
    EXPECT_EQ(live, 0);
    model.execute(cmd("L", 3));
    EXPECT_EQ(live, 1);
    model.clearJournal();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"do J", "do K", "do M", "do L"}));
}

TEST_F(TransactionTest, CommandThatThrowsIsNeitherNotifiedNorFiledNorLeaked) {
    // The model owns the command as soon as execute is called: the exception passes through to the
    // caller, yet the command is destroyed and live is back at 0.
    EXPECT_THROW(model.execute(cmd("bad", 1)->throwing()), std::runtime_error);
    EXPECT_EQ(listener.heard, 0);
    EXPECT_EQ(live, 0);
    model.undo();
    EXPECT_EQ(takeLog(), std::vector<std::string>{"do bad"});
}

TEST_F(TransactionTest, DeferredCommandsRunInOrderUnannouncedAndStayTheirOwners) {
    // These commands live on the stack, so the model must not delete them. Though their kind is 1,
    // a deferred run does not file them, and the undo below finds nothing.
    LoggedCmd first("first", 1, log, live);
    LoggedCmd second("second", 1, log, live);
    model.deferCommand(&first);
    model.deferCommand(&second);
    model.runDeferred();
    model.runDeferred(); // already run
    model.undo();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"do first", "do second"}));
    EXPECT_EQ(listener.heard, 0);
    EXPECT_EQ(live, 2);
}

} // namespace
