#include "formpane/CopyComboBox.h"

#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcEvents.h"

namespace UIMgmt {

CopyComboBox::CopyComboBox(unsigned short id, ControlMgmt::Viewport* owner)
    : ControlMgmt::ComboBox(id, owner), m_owner(owner) {
    setItemListener(this);
}

CopyComboBox::~CopyComboBox() = default;

void CopyComboBox::itemSelected(MvcMgmt::MvcItemEvent& event) {
    if (auto* owner = dynamic_cast<CopySelectorOwner*>(m_owner))
        owner->selectCopy(event.getItem());
}

} // namespace UIMgmt
