#include "screens/formscentral/CopySelectorItems.h"

#include "toolkit/controls/ComboBox.h"

namespace UIMgmt {

void releaseCopyHandles(ControlMgmt::ComboBox& selector) {
    const int count = selector.getCount();
    for (int i = 0; i < count; ++i) {
        delete static_cast<DataMgmt::TaxFormHandle*>(selector.getItemObject(static_cast<unsigned short>(i)));
        selector.setItemObject(static_cast<unsigned short>(i), nullptr);
    }
}

void clearCopySelector(ControlMgmt::ComboBox& selector) {
    releaseCopyHandles(selector);
    selector.resetContent();
}

int addCopyItem(ControlMgmt::ComboBox& selector, const std::string& text, const DataMgmt::TaxFormHandle& form) {
    const int index = selector.addString(text);
    selector.setItemObject(static_cast<unsigned short>(index), new DataMgmt::TaxFormHandle(form));
    return index;
}

DataMgmt::TaxFormHandle* copyAt(ControlMgmt::ComboBox& selector, int index) {
    if (index < 0 || index >= selector.getCount())
        return nullptr;
    return static_cast<DataMgmt::TaxFormHandle*>(selector.getItemObject(static_cast<unsigned short>(index)));
}

DataMgmt::TaxFormHandle* selectedCopy(ControlMgmt::ComboBox& selector) {
    return copyAt(selector, selector.getCurSel());
}

std::string copyLabel(int number) {
    return "Copy " + std::to_string(number);
}

std::string formTitle(const std::string& menuName) {
    return !menuName.empty() && menuName[0] == '-' ? menuName.substr(1) : menuName;
}

} // namespace UIMgmt
