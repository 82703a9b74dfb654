#include "online/review/ReviewBoxes.h"

#include <algorithm>

#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/MaskedEditBox.h"
#include "toolkit/controls/WizardPage.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"

namespace WizardMgmt::reviewboxes {

namespace {

// The boxes take the font their place holders are measured with, so that
// what is typed fits the box.
void usePlaceHolderFont(ControlMgmt::EditBox& box) {
    box.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_ValueFont));
}

} // namespace

// The years are grouped by the decade they fall in, as "202[6-9]", so that
// the box can tell after three digits whether a year can still come.
std::string expiryPattern(int currentYear) {
    const int first = currentYear - 1;
    const int last = currentYear + ExpiryYearsAhead;
    std::string years;
    for (int decade = first / 10; decade <= last / 10; ++decade) {
        const int from = std::max(first, decade * 10) % 10;
        const int to = std::min(last, decade * 10 + 9) % 10;
        years +=
            (years.empty() ? "" : "|") + std::to_string(decade) +
            (from == to ? std::to_string(from) : "[" + std::to_string(from) + "-" + std::to_string(to) + "]");
    }
    return "^(0?[1-9]|1[012]?)/(" + years + ")$";
}

ControlMgmt::EditBox* plainBox(ControlMgmt::WizardPage& page, short id, int limit) {
    auto* box = new ControlMgmt::EditBox(static_cast<unsigned short>(id), &page);
    box->getImp()->setLimitText(limit);
    usePlaceHolderFont(*box);
    page.addControl(box, id);
    return box;
}

ControlMgmt::MaskedEditBox* maskedBox(ControlMgmt::WizardPage& page, short id, const std::string& pattern,
                                      int limit) {
    auto* box = new ControlMgmt::MaskedEditBox(static_cast<unsigned short>(id), &page, false);
    box->setMask(pattern);
    box->setOptionFlag(true);
    box->setBeepOnReject(true);
    box->getImp()->setLimitText(limit);
    usePlaceHolderFont(*box);
    page.addControl(box, id);
    return box;
}

void showStoredState(ControlMgmt::MaskedEditBox& box, const std::string& state) {
    box.setMask(LettersPattern);
    box.setText(state);
    box.setMask(StatePattern);
}

} // namespace WizardMgmt::reviewboxes
