/*
 * Owns the menu states and lends them out through iterators, which copy the pointer list: states
 * added later don't show up in an existing iterator, and none may be used after the model is gone.
 */
#include "commands/MenuPresentationModel.h"

namespace UIMgmt {

// A state added twice would be deleted twice.
MenuPresentationModel::~MenuPresentationModel() {
    for (DynamicMenuItemState* state : m_menuItemStates)
        delete state;
    for (DynamicMenuItemState* state : m_dynamicMenuItemStates)
        delete state;
}

std::unique_ptr<DynamicMenuItemStateIter> MenuPresentationModel::getMenuItemStates() {
    return std::make_unique<DynamicMenuItemStateIter>(m_menuItemStates);
}

std::unique_ptr<DynamicMenuItemStateIter> MenuPresentationModel::getDynamicMenuItemStates() {
    return std::make_unique<DynamicMenuItemStateIter>(m_dynamicMenuItemStates);
}

bool MenuPresentationModel::isCommandEnabled(short commandId) const {
    const auto found = m_commandEnabled.find(commandId);
    return found == m_commandEnabled.end() || found->second;
}

} // namespace UIMgmt
