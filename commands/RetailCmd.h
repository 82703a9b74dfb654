#pragma once

#include <string>

#include "toolkit/mvc/MvcCmd.h"

namespace UIRetailCmdMgmt {

// The protocol every command of the main window follows: execute first sets
// the command's id, name and undo kind, then acts; a silent command marks
// itself silent after acting, so its observers never hear it. None of them
// can be undone: unexecute and reexecute do nothing.
class RetailCmd : public MvcMgmt::MvcCmd {
public:
    void execute() final;
    void unexecute() override {}
    void reexecute() override {}
    void setName(std::string name) override;

    const std::string& getName() const { return m_name; }

protected:
    RetailCmd(short commandId, const char* name, int undoKind, bool silent = false)
        : m_commandId(commandId), m_className(name), m_classUndoKind(undoKind), m_classSilent(silent) {}

    virtual void act() = 0;

private:
    short m_commandId;
    const char* m_className;
    int m_classUndoKind;
    bool m_classSilent;
    std::string m_name;
};

} // namespace UIRetailCmdMgmt
