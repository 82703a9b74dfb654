#pragma once

// The one-slot holder through which the page-access layer answers a
// constant reference to an element pointer that belongs to nothing (the
// parent element). At most one exists; the main window makes it and keeps
// it. A reference handed out stays valid until the next store.

#include "datatier/base/TempStorage.h"
#include "html/HtmlHandles.h"

namespace HTMLMgmt {

class HTMLMgmtTempStorage : public SmartPointers::TempStorage {
public:
    HTMLMgmtTempStorage();
    ~HTMLMgmtTempStorage() override;

    // The holder now alive, nullptr when none.
    static HTMLMgmtTempStorage* getInstance();

    // Called before each store; nothing to do.
    void clear() override {}

    // Replaces the held element and answers the held pointer.
    const HtmlElementPtr& storeElement(const HtmlElementPtr& element);

private:
    HtmlElementPtr m_element;
};

} // namespace HTMLMgmt
