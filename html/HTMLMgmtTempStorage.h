#pragma once

// The holder through which the page-access layer answers a constant
// reference to an element pointer that belongs to nothing (the parent
// element, the form-field element a page binding names). At most one exists; the main window makes it and
// keeps it. A reference handed out stays valid until the next store.

#include "datatier/base/TempStorage.h"
#include "html/HtmlHandles.h"
#include "html/elements/MVFormFieldElement.h"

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
    // The same for the form-field element a page binding answers.
    const MVFormFieldElementPtr& storeFormFieldElement(const MVFormFieldElementPtr& element);

private:
    HtmlElementPtr m_element;
    MVFormFieldElementPtr m_formFieldElement;
};

} // namespace HTMLMgmt
