#pragma once

// The wrapper that ties one element of an interview or help page to one
// field of the return's forms. Which form and field the element stands for
// is read from its identifying attribute ("<form>.<field>") on every call,
// so rewriting that attribute rebinds the wrapper at once. The kinds differ
// in how a field's text is written into the element and read back.

#include "datatier/base/Primitives.h"
#include "html/HtmlHandles.h"

#include <string>

namespace DataMgmt {
class FormFieldHandle;
}

namespace HTMLMgmt {

class MVFormFieldElement {
public:
    explicit MVFormFieldElement(const HtmlElementPtr& element);
    virtual ~MVFormFieldElement();

    // Prepares the element from its field; most kinds need nothing.
    virtual void initialize(const DataMgmt::FormFieldHandle& field);
    virtual int getFormId();
    virtual int getFieldId();
    // Rewrites the identifying attribute with the current form and this field.
    virtual void setFormFieldId(int fieldId);
    // The kind codes of FormFieldElementKind.
    virtual int getElementType() = 0;
    virtual void setValue(const Primitives::StringPtr& value) = 0;
    virtual Primitives::StringPtr getValue() = 0;
    virtual bool isCheckable() = 0;
    virtual int getMaxLength();
    virtual bool canCopy();
    virtual bool canPaste();
    virtual bool canCut();
    virtual bool isTextEdit();
    virtual void cut();
    virtual void copy();
    virtual void paste();
    virtual const std::string& getReadOnlyAttributeName();
    virtual const std::string& getValueAttributeName() = 0;
    virtual const std::string& getIdAttributeName() = 0;
    virtual std::string getIdAttribute();

    // Whether both wrappers name the same form and field, whatever their kinds.
    bool isSameField(MVFormFieldElement& other);

    const HtmlElementPtr& getElement() const { return m_element; }

protected:
    HtmlElementPtr m_element;
};

SMARTPOINTERS_DECLARE_PTR(MVFormFieldElementPtr, MVFormFieldElement);

// The kind codes getElementType answers.
enum FormFieldElementKind {
    kCheckBoxElement = 0,
    kRadioElement = 1,
    kTextElement = 2,
    kSelectElement = 3,
    kFormSyncElement = 4,
    kSpanElement = 5,
    kTextAreaElement = 6
};

} // namespace HTMLMgmt
