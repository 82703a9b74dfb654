#pragma once

// The kinds of form-field element: check box, radio button, text input,
// select list, hidden form-sync input, read-only span and text area. Each
// settles how a field's text is shown in its element and read back.

#include "html/elements/MVFormFieldElement.h"

namespace HTMLMgmt {

// A checked box or button stands for the text "X"; anything else unchecks it.
class MVCheckableElement : public MVFormFieldElement {
public:
    using MVFormFieldElement::MVFormFieldElement;

    void setValue(const Primitives::StringPtr& value) override;
    Primitives::StringPtr getValue() override;
    bool isCheckable() override { return true; }
    const std::string& getValueAttributeName() override;
};

class MVCheckBoxElement : public MVCheckableElement {
public:
    using MVCheckableElement::MVCheckableElement;

    int getElementType() override { return kCheckBoxElement; }
    const std::string& getIdAttributeName() override;
};

// Each button of a group names its own field in "value" (the group shares
// "name"); it is made read-only by "disabled".
class MVRadioElement : public MVCheckableElement {
public:
    using MVCheckableElement::MVCheckableElement;

    int getElementType() override { return kRadioElement; }
    const std::string& getReadOnlyAttributeName() override;
    const std::string& getIdAttributeName() override;
};

class MVTextElement : public MVFormFieldElement {
public:
    using MVFormFieldElement::MVFormFieldElement;

    int getElementType() override { return kTextElement; }
    void setValue(const Primitives::StringPtr& value) override;
    Primitives::StringPtr getValue() override;
    bool isCheckable() override { return false; }
    // The page's "maxlength"; 0 when it has none.
    int getMaxLength() override;
    const std::string& getValueAttributeName() override;
    const std::string& getIdAttributeName() override;
};

// A list field: its options are the field's choices, its value the value
// text of the selected option.
class MVSelectElement : public MVFormFieldElement {
public:
    using MVFormFieldElement::MVFormFieldElement;

    // Rebuilds the options unless they already show the field's choices in order.
    void initialize(const DataMgmt::FormFieldHandle& field) override;
    int getElementType() override { return kSelectElement; }
    // Selects the first option with this value; none leaves the selection.
    void setValue(const Primitives::StringPtr& value) override;
    Primitives::StringPtr getValue() override;
    bool isCheckable() override { return false; }
    const std::string& getValueAttributeName() override;
    const std::string& getIdAttributeName() override;
};

// The hidden input that names the field the form pane shows for a page; it
// holds no value.
class MVFormSyncElement : public MVFormFieldElement {
public:
    using MVFormFieldElement::MVFormFieldElement;

    int getElementType() override { return kFormSyncElement; }
    // Both throw MavletException: the element holds no value.
    void setValue(const Primitives::StringPtr& value) override;
    Primitives::StringPtr getValue() override;
    bool isCheckable() override { return false; }
    const std::string& getValueAttributeName() override;
    const std::string& getIdAttributeName() override;
};

// The read-only display of a field; it names its field in "tmptitle".
class MVSpanElement : public MVFormFieldElement {
public:
    using MVFormFieldElement::MVFormFieldElement;

    int getElementType() override { return kSpanElement; }
    // The span shows the text; an empty field empties it.
    void setValue(const Primitives::StringPtr& value) override;
    Primitives::StringPtr getValue() override;
    bool isCheckable() override { return false; }
    const std::string& getValueAttributeName() override;
    const std::string& getIdAttributeName() override;
};

class MVTextAreaElement : public MVFormFieldElement {
public:
    using MVFormFieldElement::MVFormFieldElement;

    // Sets "maxlength" to the field's display length.
    void initialize(const DataMgmt::FormFieldHandle& field) override;
    int getElementType() override { return kTextAreaElement; }
    void setValue(const Primitives::StringPtr& value) override;
    Primitives::StringPtr getValue() override;
    bool isCheckable() override { return false; }
    int getMaxLength() override;
    const std::string& getValueAttributeName() override;
    const std::string& getIdAttributeName() override;
};

} // namespace HTMLMgmt
