#pragma once

// The program's COM class. The personal-finance program creates it and
// calls its tax-import listener once per piece of data it exports; every
// call goes on to the import code's current call-back. The same program
// registers the class and removes its registration when started with
// /RegServer or /UnregServer.

#include "platform/com/Atl.h"
#include "platform/com/TaxImportListener.h"

extern const CLSID CLSID_MavletCOM;
extern const IID IID_IMavletCOM;
extern const GUID LIBID_MavletLib;

// Registry scripts of the program's resources: the application id, and the
// class with its program ids.
constexpr UINT IDR_MAVLET = 110;
constexpr UINT IDR_MAVLETCOM = 111;

// A dispatch interface with no members of its own.
class IMavletCOM : public IDispatch {
protected:
    ~IMavletCOM() = default;
};

class CMavletCOM : public CComObjectRootEx<CComSingleThreadModel>,
                   public CComCoClass<CMavletCOM, &CLSID_MavletCOM>,
                   public IDispatchImpl<IMavletCOM, &IID_IMavletCOM, &LIBID_MavletLib>,
                   public ITaxImportListener {
public:
    DECLARE_REGISTRY_RESOURCEID(IDR_MAVLETCOM)

    BEGIN_COM_MAP(CMavletCOM)
    COM_INTERFACE_ENTRY(IMavletCOM)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(ITaxImportListener)
    END_COM_MAP()

    // Each answers S_OK when the current call-back handled the call, and
    // E_NOTIMPL when it refused it or no import runs. A flag is true only
    // when it is 1.
    HRESULT TaxLineTransaction(LONG a1, LONG a2, LONG a3, LONG a4, BSTR s5, LONG a6, BSTR s7, LONG a8, SHORT f9,
                               LONG a10, LONG a11, LONG a12) override;
    HRESULT IntegerNotice(LONG a1, LONG a2, LONG a3, LONG a4, LONG a5) override;
    HRESULT Account(LONG a1, BSTR s2, SHORT f3) override;
    HRESULT Notice() override;
    HRESULT TextNotice(LONG a1, BSTR s2, LONG a3, LONG a4, LONG a5) override;
    HRESULT PlainNotice(LONG a1) override;
};

// The process's COM module: its object map holds CMavletCOM, and a live
// object holds the application, so that a program COM started ends once
// the last object is released.
class MavletComModule : public CComModule {
public:
    LONG Lock() override;
    LONG Unlock() override;
};

// The one module, with the object map.
MavletComModule& mavletComModule();
_ATL_OBJMAP_ENTRY* mavletObjectMap();
