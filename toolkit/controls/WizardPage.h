#pragma once

#include <string>

#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {

class Control;
class Wizard;

// One step of a Wizard: a viewport with a title, shown in the wizard's page
// area. Derived pages build their controls and answer four hooks: whether
// the page may be left forward, that it was shown, that it is being left,
// and how much room left of the button row its image keeps. buttonId is the
// button that caused the call (Back, Next or Accept), or -1 for the page
// shown when the wizard opens.
//
// Tab and Shift+Tab inside the page move through the page's controls and
// then on to the wizard's buttons.
class WizardPage : public Viewport, public MvcMgmt::MvcKeyListener {
public:
    explicit WizardPage(std::string title);
    ~WizardPage() override;

    // The background colour over the whole client area; the controls are
    // windows of their own.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override;
    // Pages track no hover.
    void buildContent() override;
    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;
    // A page handles no command.
    bool onCommand(unsigned id, int code, void* extra) override;
    // Remembers the wizard it is made in (null for any other parent).
    void createPeer(Viewport* parent, bool noPeer) override;

    void keyPressed(MvcMgmt::MvcKeyEvent& event) override;

    // True: the page may be left forward.
    virtual bool validatePage(short buttonId);
    virtual void onPageActivate(short buttonId);
    virtual void onPageDeactivate(short buttonId);
    // Leaves the size as it is (no image).
    virtual void getImageSize(GraphicsMgmt::Size& size);

    Wizard* getWizard() const { return m_wizard; }
    std::string getTitle() const { return m_title; }
    // The page holds the control under the key id from now on.
    void addControl(Control* control, short id);
    std::string getWizardValue(int key);
    void setWizardValue(int key, std::string value);

private:
    std::string m_title;
    Wizard* m_wizard = nullptr;
};

} // namespace ControlMgmt
