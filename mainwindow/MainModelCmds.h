#pragma once

#include "commands/RetailCmds.h"

namespace UIMgmt {
class MavletPresentationModel;
}

namespace UIRetailCmdMgmt {

// Saves the main model's store when AutoSave says a save is due, or at once
// when forced; the main window's "save" image (6043) shows meanwhile.
class AutoSaveCmd : public RetailCmd {
public:
    AutoSaveCmd(UIMgmt::MavletPresentationModel* model, int forced)
        : RetailCmd(1165, "AutoSaveCmd", 0), m_model(model), m_forced(forced) {}

protected:
    void act() override;

private:
    UIMgmt::MavletPresentationModel* m_model;
    int m_forced;
};

// A task button of a multi-instance interview page was pressed; the main
// window's viewport acts on its id.
class TaskBtnRackCmd : public ButtonCmd {
public:
    TaskBtnRackCmd(int buttonId, UIMgmt::MavletPresentationModel* model)
        : ButtonCmd(1178, "TaskBtnRackCmd", buttonId), m_model(model) {}

private:
    UIMgmt::MavletPresentationModel* m_model;
};

// A button of the main button rack was pressed: the data tier saves when its
// AutoSave wants to; the main window's viewport acts on the button's id.
class BtnRackCmd : public ButtonCmd {
public:
    BtnRackCmd(int buttonId, UIMgmt::MavletPresentationModel* model)
        : ButtonCmd(1219, "BtnRackCmd", buttonId), m_model(model) {}

protected:
    void act() override;

private:
    UIMgmt::MavletPresentationModel* m_model;
};

} // namespace UIRetailCmdMgmt
