#pragma once

#include <vector>

#include "core/mvc/MvcObserver.h"
#include "core/smartpointers/CountedPtr.h"
#include "toolkit/mvc/MvcCmdTarget.h"

namespace MvcMgmt {

class MvcControllerPtr;

// Receives a window's commands. Controllers form a tree: a command goes
// depth-first, in the order children were added, to the first controller
// whose command map has an entry for it. A controller owns its children; the
// root belongs to the viewport subclass that made it.
class MvcController : public MvcObserver, public MvcCmdTarget {
public:
    MvcController();
    MvcController(const MvcController&) = delete;
    MvcController& operator=(const MvcController&) = delete;
    ~MvcController() override;

    // Adds the child unless it is a child already.
    virtual void addController(const MvcControllerPtr& child);

    bool onCmdMsg(unsigned id, int code, void* extra) override;

    MVC_DECLARE_COMMAND_MAP();

private:
    std::vector<MvcControllerPtr> m_children;
};

SMARTPOINTERS_DECLARE_PTR(MvcControllerPtr, MvcController);

} // namespace MvcMgmt
