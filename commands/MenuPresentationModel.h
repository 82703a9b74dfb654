#pragma once

#include <map>
#include <memory>
#include <vector>

#include "commands/DynamicMenuItemState.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace UIMgmt {

// The model side of a window's menu: the states the frame applies once when
// it is created, the states it applies each time a menu drops down, and the
// enable flag of each command (a command never set counts as enabled).
class MenuPresentationModel : public MvcMgmt::MvcPresentationModel {
public:
    MenuPresentationModel() = default;
    // Deletes every state of both lists.
    ~MenuPresentationModel() override;

    // The caller owns the iterator; the states stay the model's.
    virtual std::unique_ptr<DynamicMenuItemStateIter> getMenuItemStates();
    virtual std::unique_ptr<DynamicMenuItemStateIter> getDynamicMenuItemStates();

    bool isCommandEnabled(short commandId) const;
    void setCommandEnabled(short commandId, bool enabled) { m_commandEnabled[commandId] = enabled; }

protected:
    // The model takes ownership of the state.
    void addMenuItemState(DynamicMenuItemState* state) { m_menuItemStates.push_back(state); }
    void addDynamicMenuItemState(DynamicMenuItemState* state) { m_dynamicMenuItemStates.push_back(state); }

private:
    std::vector<DynamicMenuItemState*> m_menuItemStates;
    std::vector<DynamicMenuItemState*> m_dynamicMenuItemStates;
    std::map<short, bool> m_commandEnabled;
};

} // namespace UIMgmt
