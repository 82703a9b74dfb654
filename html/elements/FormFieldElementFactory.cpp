/*
 * Picks a wrapper class for a page element by a fixed order of tests: null, the span tag, the type
 * attribute, then the select and textarea tags. The first match decides, and each call makes a
 * fresh wrapper around the same element. An empty pointer tells the caller that the element binds
 * to no field.
 */
#include "html/elements/FormFieldElementFactory.h"

#include "html/elements/ElementHelpers.h"
#include "html/elements/FormFieldElementKinds.h"

namespace HTMLMgmt {

FormFieldElementFactory& FormFieldElementFactory::getInstance() {
    // The object is never deleted, so the reference stays valid even while other static objects
    // are destroyed at exit.
    static FormFieldElementFactory* factory = new FormFieldElementFactory();
    return *factory;
}

FormFieldElementFactory::~FormFieldElementFactory() {}

MVFormFieldElementPtr FormFieldElementFactory::createFormFieldElement(const HtmlElementPtr& element) {
    if (element.isNull())
        return MVFormFieldElementPtr();
    const std::string tag = lowerCased(element->getTagName());
    if (tag == "span")
        return MVFormFieldElementPtr(new MVSpanElement(element));

    const std::string type = lowerCased(element->getAttribute("type"));
    if (type == "text")
        return MVFormFieldElementPtr(new MVTextElement(element));
    if (type == "checkbox")
        return MVFormFieldElementPtr(new MVCheckBoxElement(element));
    if (type == "radio")
        return MVFormFieldElementPtr(new MVRadioElement(element));
    if (type == "hidden") {
        // The class is compared as written, unlike tag, type and name: "formsync" matches but
        // "FormSync" does not. A hidden input without it ends here with no wrapper.
        if (element->getAttribute("class") == "formsync")
            return MVFormFieldElementPtr(new MVFormSyncElement(element));
        return MVFormFieldElementPtr();
    }

    if (tag == "select") {
        const std::string name = lowerCased(element->getAttribute("name"));
        if (name == "filelist" || name == "instancelist")
            return MVFormFieldElementPtr();
        return MVFormFieldElementPtr(new MVSelectElement(element));
    }
    if (tag == "textarea")
        return MVFormFieldElementPtr(new MVTextAreaElement(element));
    return MVFormFieldElementPtr();
}

} // namespace HTMLMgmt
