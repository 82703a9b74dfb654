#pragma once

#include <deque>
#include <vector>

#include "toolkit/mvc/MvcModel.h"

namespace MvcMgmt {

class MvcCmd;

// A model that runs commands: it executes one, announces it to its
// observers (the command is the message) unless it is silent, and files it
// by its undo kind. At most two commands are filed at a time: the execution
// after the second filed command first empties every list.
class MvcTransactionModel : public MvcModel {
public:
    MvcTransactionModel() = default;
    ~MvcTransactionModel() override;

    virtual void onCommandExecuted(MvcCmd* command) {}
    // Executes the deferred commands in order: no notification, no filing,
    // and they stay their owner's.
    virtual void runDeferred();
    // Takes ownership of the command, also when its execute throws.
    virtual void execute(MvcCmd* command);
    virtual void undo();
    virtual void redo();
    virtual void clearUndo();
    virtual void clearRedo();
    virtual void clearJournal();
    virtual void onCommandFiled(bool filed, MvcCmd* command) {}
    virtual void deferCommand(MvcCmd* command) { m_deferred.push_back(command); }

private:
    std::vector<MvcMessagePtr> m_undoStack;
    std::vector<MvcMessagePtr> m_redoStack;
    std::vector<MvcMessagePtr> m_journal;
    short m_historyLimit = 2;
    short m_filedCount = 0;
    std::deque<MvcCmd*> m_deferred;
};

} // namespace MvcMgmt
