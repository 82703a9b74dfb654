#pragma once

#include "toolkit/mvc/MvcContainer.h"

namespace UIMgmt {

// What the panes do with the components of their containers.

// The child with the key.
inline MvcMgmt::MvcComponent* child(MvcMgmt::MvcContainer* container, int key) {
    return container->getWithKey(key).get();
}

// Shows or enables a component; nothing when there is none.
inline void show(MvcMgmt::MvcComponent* component, bool shown) {
    if (component != nullptr)
        component->setVisible(shown);
}
inline void enable(MvcMgmt::MvcComponent* component, bool enabled) {
    if (component != nullptr)
        component->setEnabled(enabled);
}

inline bool visible(const MvcMgmt::MvcComponent* component) {
    return component != nullptr && component->isVisible();
}

// Gives a component one size that layout managers keep.
inline void sizeFixed(MvcMgmt::MvcComponent& component, int width, int height) {
    component.setSize(width, height);
    component.setPreferredSize(width, height);
    component.setMinimumSize(width, height);
    component.setMaximumSize(width, height);
}

} // namespace UIMgmt
