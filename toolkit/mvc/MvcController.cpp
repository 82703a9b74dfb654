#include "toolkit/mvc/MvcController.h"

#include <algorithm>

namespace MvcMgmt {

// No entries: a controller's commands are in its subclass's map.
MVC_COMMAND_MAP(MvcController, MvcCmdTarget) = {
    endOfCommandMap(),
};

MvcController::MvcController() = default;

MvcController::~MvcController() = default;

void MvcController::addController(const MvcControllerPtr& child) {
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        m_children.push_back(child);
}

bool MvcController::onCmdMsg(unsigned id, int code, void* extra) {
    if (MvcCmdTarget::onCmdMsg(id, code, extra))
        return true;
    // By position: a handler may add controllers while the walk goes on.
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        const MvcControllerPtr child = m_children[i];
        if (child->onCmdMsg(id, code, extra))
            return true;
    }
    return false;
}

} // namespace MvcMgmt
