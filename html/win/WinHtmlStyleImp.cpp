/*
 * Forwards colour reads and writes to the browser's style object, carrying each number in a
 * VARIANT local to the call. The setters ignore the browser's result, while the getters turn a
 * failed read into 0.
 */
#include "html/win/WinHtmlStyleImp.h"

#include "html/win/ComValues.h"
#include "platform/browser/HtmlInterfaces.h"

namespace InternetExplorerIntegration {

namespace {

// A VT_I2 value widens with its sign. Any other type gives 0, so callers cannot tell it from
// black.
int numberOf(const VARIANT& value) {
    if (value.vt == VT_I4)
        return value.lVal;
    if (value.vt == VT_I2)
        return value.iVal;
    return 0;
}

} // namespace

WinHtmlStyleImp::~WinHtmlStyleImp() {
    if (m_style != nullptr)
        m_style->Release();
}

void WinHtmlStyleImp::setColor(int color) {
    OwnedVariant value;
    OwnedVariant::setInt(value.get(), color);
    m_style->put_color(value.get());
}

int WinHtmlStyleImp::getColor() {
    OwnedVariant value;
    if (FAILED(m_style->get_color(&value.get())))
        return 0;
    return numberOf(value.get());
}

void WinHtmlStyleImp::setBackgroundColor(int color) {
    OwnedVariant value;
    OwnedVariant::setInt(value.get(), color);
    m_style->put_backgroundColor(value.get());
}

int WinHtmlStyleImp::getBackgroundColor() {
    OwnedVariant value;
    if (FAILED(m_style->get_backgroundColor(&value.get())))
        return 0;
    return numberOf(value.get());
}

} // namespace InternetExplorerIntegration
