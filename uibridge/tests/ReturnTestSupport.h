#pragma once

// A program with the sample installation, its settings and the data tier's
// call-backs answered by this program's bridge, for tests that reach the
// dialogs through return files.

#include <string>

#include "datatier/model/TaxDataStoreHandle.h"
#include "platform/testdriver/SessionTest.h"
#include "uibridge/DataUIRetailBridgeImp.h"
#include "uibridge/UIGenericBridgeImp.h"
#include "uibridge/UserInterfaceHandle.h"

namespace dialogtest {

class ReturnTest : public testdriver::SessionTest {
protected:
    ReturnTest();
    ~ReturnTest() override;

    // A new return written to its file (a Windows path).
    static DataMgmt::TaxDataStoreHandle savedReturn(const std::string& path);
    // The return the data tier has open.
    static DataMgmt::TaxDataStoreHandle openReturn();

    UIBridgeMgmt::UIGenericBridgeImp m_generic;
    UIBridgeMgmt::DataUIRetailBridgeImp m_dataBridge{&m_generic};
    UIBridgeMgmt::UserInterfaceHandle m_userInterface;
};

} // namespace dialogtest
