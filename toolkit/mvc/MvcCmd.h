#pragma once

#include <string>
#include <utility>

#include "core/mvc/MvcMessage.h"

namespace MvcMgmt {

// How a transaction model files a command once it has executed.
constexpr int UndoKindNotKept = 0;    // released at the end of execute
constexpr int UndoKindUndoable = 1;   // kept for undo; counts towards the history limit
constexpr int UndoKindClearsUndo = 2; // not kept; empties the undo and redo stacks
constexpr int UndoKindJournal = 3;    // kept in the journal; counts towards the history limit

// A user action as an object, and a message at the same time: observers of
// a transaction model hear the command itself. Every execute first sets the
// command's id, name and undo kind, then does the work; a command that
// cannot be undone gives unexecute and reexecute empty bodies. A command may
// set itself silent inside execute to keep the model from notifying.
class MvcCmd : public MvcMessage {
public:
    MvcCmd() = default;

    virtual void execute() = 0;
    virtual void unexecute() = 0;
    virtual void reexecute() = 0;
    virtual void setName(std::string name) { m_name = std::move(name); }
    virtual void setUndoKind(int undoKind) { m_undoKind = undoKind; }
    virtual void setSilent(bool silent) { m_silent = silent; }

    int getUndoKind() const { return m_undoKind; }
    bool isSilent() const { return m_silent; }

private:
    std::string m_name;
    int m_undoKind = UndoKindNotKept;
    bool m_silent = false;
};

} // namespace MvcMgmt
