#pragma once

#include "datatier/base/Primitives.h"
#include "datatier/reports/EntryList.h"

namespace GlyphReportMgmt {

// The form copy and field the entry reports are at while they walk their
// entries. An entry of another form or copy starts a new form group.
struct EntryGroup {
    Primitives::MVImmutableFormIdentifier form;
    int copy = 0;
    Primitives::MVImmutableIdentifier field;

    bool startsGroup(const DataMgmt::EntryItem& entry) const {
        return entry.getFormId() != form || entry.getCopyNumber() != copy;
    }
    void follow(const DataMgmt::EntryItem& entry) {
        form = entry.getFormId();
        copy = entry.getCopyNumber();
        field = entry.getFieldId();
    }
};

} // namespace GlyphReportMgmt
