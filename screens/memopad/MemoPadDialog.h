#pragma once

#include <string>

#include "datatier/model/TaxDataStoreHandle.h"
#include "toolkit/controls/ModalDialogBox.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/mvc/MvcLayoutMgr.h"

namespace ControlMgmt {
class MultiLineEditBox;
}
namespace MvcMgmt {
class MvcPresentationModel;
}

namespace UIMgmt {

class MemoPadDialog;

// The text above a strip with Close, Print and Help, right-aligned.
class MemoPadLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;
};

// The memo pad's content: the edit box of the notes and the button strip.
class MemoPadViewport : public ControlMgmt::Viewport {
public:
    explicit MemoPadViewport(MemoPadDialog* dialog);
    ~MemoPadViewport() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override {}
    void buildContent() override;
    bool onCommand(unsigned id, int code, void* extra) override;
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

    void setMemoText(const std::string& text);
    std::string getMemoText();
    ControlMgmt::MultiLineEditBox* getEditBox() const { return m_editBox; }

private:
    void addButton(int id, const char* bitmap, int width, int height);

    ControlMgmt::MultiLineEditBox* m_editBox = nullptr;
    MemoPadLayoutMgr* m_layout = nullptr;
    MemoPadDialog* m_dialog;
    GraphicsMgmt::DIBitmap m_strip;
};

// The memo pad: a modeless window of free notes kept with the open return
// (its "ui_memo" property), saved when the window closes and only when the
// text changed. There is one for the program.
class MemoPadDialog : public ControlMgmt::ModalDialogBox {
public:
    static MemoPadDialog* getInstance();
    static void freeInstance();
    static MemoPadDialog* findInstance();

    ~MemoPadDialog() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void validate() override;
    const GraphicsMgmt::Size& getPreferredSize() override;
    const GraphicsMgmt::Size& getMaximumSize() override;
    void setBounds(int x, int y, int width, int height) override;
    bool onCommand(unsigned id, int code, void* extra) override;
    void dialogCreated(MvcMgmt::MvcDialogEvent&) override {}
    void dialogInitialized(MvcMgmt::MvcDialogEvent& event) override;
    void dialogDestroyed(MvcMgmt::MvcDialogEvent& event) override;
    void dialogCancelled(MvcMgmt::MvcDialogEvent& event) override;

    // Shows the memo of the store's federal return under the owner; a memo
    // pad already showing keeps what is typed in it.
    void openMemo(const DataMgmt::TaxDataStoreHandle& store, ControlMgmt::Viewport* owner,
                  MvcMgmt::MvcPresentationModel* model);
    void closeMemo();
    void saveMemo();
    std::string loadMemo();
    void setDataStore(const DataMgmt::TaxDataStoreHandle& store) { m_store = store; }

    MemoPadViewport* getMemoViewport() const { return m_viewport; }

private:
    MemoPadDialog();

    DataMgmt::TaxDataStoreHandle m_store;
    bool m_open = false;
    MvcMgmt::MvcPresentationModel* m_model = nullptr;
    MemoPadViewport* m_viewport = nullptr;
};

} // namespace UIMgmt
