#pragma once

#include <string>

#include "platform/mfc/CAnimateCtrl.h"
#include "platform/mfc/CDialog.h"

namespace UIBridgeMgmt {

// The modeless wait window: a message sized to its lines, a playing
// animation and, when cancellable, a Cancel button. Made with new; the
// object deletes itself once its window is destroyed (closeDisplay or
// Cancel) and then clears the holder's pointer given to create.
class ModelessDisplayDialog : public CDialog {
public:
    ModelessDisplayDialog(const char* message, const char* caption, bool cancellable, bool withCaption);

    // The window, on the template with or without caption, owned by owner.
    // holder (may be null) is cleared when the object deletes itself.
    BOOL create(CWnd* owner, ModelessDisplayDialog** holder);
    void playAnimation();
    // Paints the window and its controls at once: the caller goes on to
    // wait without pumping messages, and the window must show meanwhile.
    void paintNow();
    void closeDisplay();

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    void PostNcDestroy() override;

private:
    void sizeToMessage();

    std::string m_message;
    std::string m_caption;
    bool m_withCaption;
    bool m_cancellable;
    CAnimateCtrl m_animation;
    ModelessDisplayDialog** m_holder = nullptr;
};

} // namespace UIBridgeMgmt
