#pragma once

// What the dialog tests read from a dialog that is open: the texts and
// states of its controls, by control id.

#include <optional>
#include <string>

#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Windows.h"

namespace dialogtest {

inline HWND control(HWND dialog, int id) {
    return testdriver::findControl(dialog, id);
}

inline std::string textOf(HWND dialog, int id) {
    return testdriver::inspect(control(dialog, id)).text;
}

inline bool isVisible(HWND dialog, int id) {
    return testdriver::inspect(control(dialog, id)).visible;
}

inline bool isEnabled(HWND dialog, int id) {
    return testdriver::inspect(control(dialog, id)).enabled;
}

inline void clickControl(HWND dialog, int id) {
    testdriver::click(control(dialog, id));
}

// Which message box a scripted answer is for.
inline testdriver::MessageBoxMatcher box(std::string textContains, std::string caption = "",
                                         std::optional<UINT> type = std::nullopt) {
    return {std::move(textContains), std::move(caption), type};
}

} // namespace dialogtest
