#include "commands/RetailCmd.h"

namespace UIRetailCmdMgmt {

void RetailCmd::execute() {
    setId(m_commandId);
    setName(m_className);
    setUndoKind(m_classUndoKind);
    act();
    if (m_classSilent)
        setSilent(true);
}

void RetailCmd::setName(std::string name) {
    m_name = name;
    MvcCmd::setName(std::move(name));
}

} // namespace UIRetailCmdMgmt
