#pragma once

// Decides from an element's tag, type, class and name which kind of
// form-field wrapper it gets, or that it gets none.

#include "html/elements/MVFormFieldElement.h"

namespace HTMLMgmt {

class FormFieldElementFactory {
public:
    // Made on first use; lives as long as the program.
    static FormFieldElementFactory& getInstance();
    virtual ~FormFieldElementFactory();

    // A new wrapper of the element, or empty when it is no bindable field
    // (the file and instance lists included).
    MVFormFieldElementPtr createFormFieldElement(const HtmlElementPtr& element);

private:
    FormFieldElementFactory() = default;
};

} // namespace HTMLMgmt
