// Feeds arbitrary bytes to the form layout reader as the layout of a small
// form. A layout it accepts must give a display list whose field items name
// the form's shown fields once each and whose page counts match its breaks.

#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "datatier/base/MavletException.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/FormLayout.h"

namespace {

// The catalog is read once and kept for the whole run, so the returned reference stays valid. The
// check below expects the field numbers 1, 31 and 35 but not 1007; a change to this text must be
// matched there.
const DataMgmt::TaxFormDesc& form() {
    static const DataMgmt::FormCatalogPtr catalog = [] {
        std::istringstream text("return|1|us|Federal|1\n"
                                "form|92|1|1|N|Info|Info\n"
                                "field|1|30|20|1||1|First name\n"
                                "field|31|13|1|2||11a|Older\n"
                                "field|35|F|8|3||12|Dependents\n"
                                "field|1007|30|1|0|EH||Imported marker\n");
        return DataMgmt::FormCatalog::read(text, "catalog");
    }();
    return *catalog->getFormDesc(92);
}

void check(const DataMgmt::FormLayout& layout) {
    const DataMgmt::DisplayListPtr list = layout.getDisplayList();
    std::map<std::uint32_t, int> fields;
    int hiddenBreaks = 0, shownBreaks = 0;
    for (int i = 0; i < list->getItemCount(); ++i) {
        const DataMgmt::DisplayItemPtr item = list->getItem(i);
        switch (item->getOpcode()) {
        case '=':
            ++fields[item->getDWord(4)];
            break;
        case ':':
            ++hiddenBreaks;
            break;
        case ';':
            ++shownBreaks;
            break;
        case '@':
        case '*':
        case '|':
        case '[':
            // The word is read as a signed 16-bit number, so 0xFFFF counts as -1 and stops the
            // run, while 0x7FFF passes.
            if (static_cast<std::int16_t>(item->getWord(4)) < 0)
                __builtin_trap();
            break;
        }
    }
    // The size must be tested first, because operator[] adds a missing number with a count of 0.
    // Size 3 with a count of 1 for these three numbers rules out missing, repeated and unknown
    // fields.
    if (fields.size() != 3 || fields[1] != 1 || fields[31] != 1 || fields[35] != 1)
        __builtin_trap();
    // Breaks stand between pages: two ':' items must go with three pages, and none with one.
    if (layout.getPageCount() != hiddenBreaks + 1 || layout.getPageCountMiniWks() != shownBreaks + 1)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        // A MavletException is a proper outcome for bad bytes; another type of exception is not
        // caught and ends the run as a failure.
        check(*DataMgmt::FormLayout::read(in, "fuzz.form", form()));
    } catch (const Exceptions::MavletException&) {
    }
    return 0;
}
