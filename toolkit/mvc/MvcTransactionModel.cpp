#include "toolkit/mvc/MvcTransactionModel.h"

#include "toolkit/mvc/MvcCmd.h"

namespace MvcMgmt {

namespace {

MvcCmd* asCommand(const MvcMessagePtr& message) {
    return static_cast<MvcCmd*>(message.get());
}

// Releases the entries from the back, one at a time.
void emptyFromBack(std::vector<MvcMessagePtr>& list) {
    while (!list.empty())
        list.pop_back();
}

} // namespace

MvcTransactionModel::~MvcTransactionModel() {
    // The deferred commands are not ours; the lists release theirs.
    m_deferred.clear();
}

void MvcTransactionModel::runDeferred() {
    while (!m_deferred.empty()) {
        MvcCmd* command = m_deferred.front();
        m_deferred.pop_front();
        command->execute();
    }
}

void MvcTransactionModel::execute(MvcCmd* command) {
    if (m_filedCount == m_historyLimit) {
        clearUndo();
        clearRedo();
        clearJournal();
        m_filedCount = 0;
    }
    // Owned from here, so a command whose execute throws is not leaked.
    const MvcMessagePtr owned(command);
    command->execute();
    if (!command->isSilent())
        notify(owned);
    switch (command->getUndoKind()) {
    case UndoKindUndoable:
        // A new undoable change makes whatever was undone unreachable:
        // redoing it would replay it over a state it was not made for.
        clearRedo();
        m_undoStack.push_back(owned);
        ++m_filedCount;
        break;
    case UndoKindClearsUndo:
        clearUndo();
        clearRedo();
        break;
    case UndoKindJournal:
        m_journal.push_back(owned);
        ++m_filedCount;
        break;
    default:
        break;
    }
}

void MvcTransactionModel::undo() {
    if (m_undoStack.empty())
        return;
    const MvcMessagePtr command = m_undoStack.back();
    asCommand(command)->unexecute();
    m_undoStack.pop_back();
    m_redoStack.push_back(command);
}

void MvcTransactionModel::redo() {
    if (m_redoStack.empty())
        return;
    const MvcMessagePtr command = m_redoStack.back();
    asCommand(command)->reexecute();
    m_redoStack.pop_back();
    m_undoStack.push_back(command);
}

void MvcTransactionModel::clearUndo() {
    emptyFromBack(m_undoStack);
}

void MvcTransactionModel::clearRedo() {
    emptyFromBack(m_redoStack);
}

void MvcTransactionModel::clearJournal() {
    emptyFromBack(m_journal);
}

} // namespace MvcMgmt
