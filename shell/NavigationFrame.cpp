#include "shell/NavigationFrame.h"

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/WinFileNameImpl.h"
#include "datatier/model/TaxDataStoreID.h"
#include "mainwindow/MavletPresentationModel.h"
#include "shell/autosave/AutoSave.h"
#include "uibridge/RetailSessionManager.h"

NavigationFrame::NavigationFrame(MavletRetail* application, UIMgmt::MavletPresentationModel* model)
    : m_application(application), m_presentationModel(model) {}

void NavigationFrame::updateTitle() {
    std::string name = "Untitled";
    const DataMgmt::TaxDataStoreHandle store = m_presentationModel->getTaxDataStore();
    if (!store.isEmpty()) {
        const Primitives::TaxDataStoreIDPtr id = store.getID();
        if (!id.isNull() && !id->isTemporary() && !id->getFileName().isNull()) {
            if (auto* file = dynamic_cast<IOMgmt::WinFileNameImpl*>(id->getFileName()->getImplementation()))
                name = file->getFileName(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                             .getFileNameDictionary()
                                             .getReturnFileExtension());
        }
    }
    UpdateFrameTitleForDocument(name.c_str());
}

BOOL NavigationFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = UIBridgeMgmt::RetailSessionManager::getInstance()->getMainWindowClassName().c_str();
    return CFrameWnd::PreCreateWindow(cs);
}

int NavigationFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    updateTitle();
    // AutoSave counts from the moment the main window exists.
    AutoSave::getInstance();
    return 0;
}

void NavigationFrame::OnDestroy() {
    AutoSave::freeInstance();
    CFrameWnd::OnDestroy();
}
