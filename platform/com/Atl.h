#pragma once

// The ATL subset a local COM server needs: the module with its object map
// (class objects, registration from the program's registry scripts, the type
// library's keys, the lock count), reference-counted objects with interface
// maps, aggregation, standard class factories, and a dispatch interface that
// has no members of its own.
//
//   class CMyObject : public CComObjectRootEx<CComSingleThreadModel>,
//                     public CComCoClass<CMyObject, &CLSID_MyObject>,
//                     public IDispatchImpl<IMyObject, &IID_IMyObject, &LIBID_MyLib> {
//   public:
//       DECLARE_REGISTRY_RESOURCEID(111)
//       BEGIN_COM_MAP(CMyObject)
//           COM_INTERFACE_ENTRY(IMyObject)
//           COM_INTERFACE_ENTRY(IDispatch)
//       END_COM_MAP()
//   };
//
//   BEGIN_OBJECT_MAP(ObjectMap)
//       OBJECT_ENTRY(CLSID_MyObject, CMyObject)
//   END_OBJECT_MAP()
//
// COM_INTERFACE_ENTRY(I) needs IID_I. The first entry also answers
// IID_IUnknown. Creating and destroying an object locks and unlocks the
// module (the program's module overrides Lock and Unlock).

#include "platform/com/ClassFactory.h"
#include "platform/com/ComRuntime.h"

class ITypeInfo;

using _ATL_CREATORFUNC = HRESULT (*)(void* outer, REFIID iid, void** object);
using _ATL_CLASSFACTORYFUNC = HRESULT (*)(_ATL_CREATORFUNC creator, REFIID iid, void** object);
using _ATL_UPDATEREGISTRYFUNC = HRESULT (*)(BOOL bRegister);

struct _ATL_OBJMAP_ENTRY {
    const CLSID* pclsid;
    _ATL_UPDATEREGISTRYFUNC pfnUpdateRegistry;
    _ATL_CLASSFACTORYFUNC pfnGetClassObject;
    _ATL_CREATORFUNC pfnCreateInstance;
    IUnknown* pCF;
    DWORD dwRegister;
};

class CComModule {
public:
    // The module of the process from here on (what objects lock).
    CComModule();
    virtual ~CComModule();
    CComModule(const CComModule&) = delete;
    CComModule& operator=(const CComModule&) = delete;

    HRESULT Init(_ATL_OBJMAP_ENTRY* p, HINSTANCE h, const GUID* plibid = nullptr);
    // Releases the class objects still held.
    void Term();

    // Registers the class object of every class of the map.
    HRESULT RegisterClassObjects(DWORD dwClsContext, DWORD dwFlags);
    HRESULT RevokeClassObjects();

    // Each class's registration script and, when asked, the keys of the type
    // library (TypeLib\{LIBID}\1.0 naming the module).
    HRESULT RegisterServer(BOOL bRegTypeLib = FALSE);
    HRESULT UnregisterServer(BOOL bUnRegTypeLib = FALSE);
    // The "REGISTRY" resource nResID of the module, with %MODULE% the
    // module's path (Registrar.h).
    HRESULT UpdateRegistryFromResource(UINT nResID, BOOL bRegister);

    virtual LONG Lock();
    virtual LONG Unlock();
    LONG GetLockCount() const { return m_nLockCnt; }

    _ATL_OBJMAP_ENTRY* m_pObjMap = nullptr;
    HINSTANCE m_hInst = nullptr;
    const GUID* m_plibid = nullptr;
    DWORD dwThreadID = 0;
    LONG m_nLockCnt = 0;
};

namespace com {

// The module objects lock; NULL when none exists.
CComModule* atlModule();

struct InterfaceEntry {
    const IID* iid;
    IUnknown* (*cast)(void* object);
};

HRESULT queryInterface(void* object, const InterfaceEntry* entries, REFIID iid, void** result);

} // namespace com

class CComSingleThreadModel {};

template <class ThreadModel> class CComObjectRootEx {
public:
    CComObjectRootEx() = default;
    CComObjectRootEx(const CComObjectRootEx&) = delete;
    CComObjectRootEx& operator=(const CComObjectRootEx&) = delete;

    ULONG InternalAddRef() { return static_cast<ULONG>(++m_dwRef); }
    ULONG InternalRelease() { return static_cast<ULONG>(--m_dwRef); }
    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

    static HRESULT InternalQueryInterface(void* object, const com::InterfaceEntry* entries, REFIID iid,
                                          void** result) {
        return com::queryInterface(object, entries, iid, result);
    }

    LONG m_dwRef = 0;
    // The controlling unknown of an aggregated object.
    IUnknown* m_pOuterUnknown = nullptr;
};
using CComObjectRoot = CComObjectRootEx<CComSingleThreadModel>;

// Interface maps.
#define BEGIN_COM_MAP(x)                                                                                     \
public:                                                                                                      \
    using _ComMapClass = x;                                                                                  \
    HRESULT _InternalQueryInterface(REFIID iid, void** result) {                                             \
        return InternalQueryInterface(this, _GetEntries(), iid, result);                                     \
    }                                                                                                        \
    IUnknown* GetUnknown() {                                                                                 \
        return _GetEntries()->cast(this);                                                                    \
    }                                                                                                        \
    static const ::com::InterfaceEntry* _GetEntries() {                                                      \
        static const ::com::InterfaceEntry entries[] = {
#define COM_INTERFACE_ENTRY(i)                                                                               \
    {&IID_##i, [](void* object) -> IUnknown* { return static_cast<i*>(static_cast<_ComMapClass*>(object)); }},
#define END_COM_MAP()                                                                                        \
    { nullptr, nullptr }                                                                                     \
    }                                                                                                        \
    ;                                                                                                        \
    return entries;                                                                                          \
    }                                                                                                        \
    HRESULT QueryInterface(REFIID iid, void** result) override = 0;                                          \
    ULONG AddRef() override = 0;                                                                             \
    ULONG Release() override = 0;

// A counted object of class Base, created on the heap; it locks the module
// while it lives.
template <class Base> class CComObject final : public Base {
public:
    CComObject() {
        if (CComModule* module = com::atlModule())
            module->Lock();
    }
    ~CComObject() {
        this->FinalRelease();
        if (CComModule* module = com::atlModule())
            module->Unlock();
    }
    HRESULT QueryInterface(REFIID iid, void** result) override {
        return this->_InternalQueryInterface(iid, result);
    }
    ULONG AddRef() override { return this->InternalAddRef(); }
    ULONG Release() override {
        const ULONG count = this->InternalRelease();
        if (count == 0)
            delete this;
        return count;
    }
};

// The same without the module lock (class factories: they do not keep the
// server running by existing).
template <class Base> class CComObjectNoLock final : public Base {
public:
    ~CComObjectNoLock() { this->FinalRelease(); }
    HRESULT QueryInterface(REFIID iid, void** result) override {
        return this->_InternalQueryInterface(iid, result);
    }
    ULONG AddRef() override { return this->InternalAddRef(); }
    ULONG Release() override {
        const ULONG count = this->InternalRelease();
        if (count == 0)
            delete this;
        return count;
    }
};

// The inner object of an aggregate: its interfaces' IUnknown is the outer one.
template <class Base> class CComContainedObject : public Base {
public:
    explicit CComContainedObject(IUnknown* outer) { this->m_pOuterUnknown = outer; }
    HRESULT QueryInterface(REFIID iid, void** result) override {
        return this->m_pOuterUnknown->QueryInterface(iid, result);
    }
    ULONG AddRef() override { return this->m_pOuterUnknown->AddRef(); }
    ULONG Release() override { return this->m_pOuterUnknown->Release(); }
};

// An object of class Base aggregated in an outer object: it answers the
// outer object's queries for Base's interfaces through its own unknown.
template <class Base> class CComAggObject : public IUnknown, public CComObjectRootEx<CComSingleThreadModel> {
public:
    explicit CComAggObject(IUnknown* outer) : m_contained(outer) {
        if (CComModule* module = com::atlModule())
            module->Lock();
    }
    virtual ~CComAggObject() {
        m_contained.FinalRelease();
        if (CComModule* module = com::atlModule())
            module->Unlock();
    }
    HRESULT FinalConstruct() { return m_contained.FinalConstruct(); }
    HRESULT QueryInterface(REFIID iid, void** result) override {
        if (!result)
            return E_POINTER;
        if (IsEqualGUID(iid, IID_IUnknown)) {
            *result = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return m_contained._InternalQueryInterface(iid, result);
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override {
        const ULONG count = InternalRelease();
        if (count == 0)
            delete this;
        return count;
    }

    CComContainedObject<Base> m_contained;
};

namespace com {

// Creates a T with the arguments and hands out the interface asked for; an
// object nobody took is deleted again.
template <class T> HRESULT createAndQuery(T* object, REFIID iid, void** result) {
    HRESULT hr = object->FinalConstruct();
    object->AddRef();
    if (SUCCEEDED(hr))
        hr = object->QueryInterface(iid, result);
    object->Release();
    return hr;
}

template <class T> struct Creator {
    static HRESULT CreateInstance(void* outer, REFIID iid, void** result) {
        if (!result)
            return E_POINTER;
        *result = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return createAndQuery(new CComObject<T>(), iid, result);
    }
};

template <class T> struct AggregateCreator {
    static HRESULT CreateInstance(void* outer, REFIID iid, void** result) {
        if (!result)
            return E_POINTER;
        *result = nullptr;
        if (!outer || !IsEqualGUID(iid, IID_IUnknown))
            return CLASS_E_NOAGGREGATION;
        return createAndQuery(new CComAggObject<T>(static_cast<IUnknown*>(outer)), iid, result);
    }
};

// The plain creator without an outer object, the aggregate one with.
template <class Plain, class Aggregate> struct EitherCreator {
    static HRESULT CreateInstance(void* outer, REFIID iid, void** result) {
        return outer ? Aggregate::CreateInstance(outer, iid, result)
                     : Plain::CreateInstance(outer, iid, result);
    }
};

} // namespace com

// The standard class factory: it creates objects with the object map's
// creator, and LockServer locks the module.
class CComClassFactory : public IClassFactory, public CComObjectRootEx<CComSingleThreadModel> {
public:
    BEGIN_COM_MAP(CComClassFactory)
    COM_INTERFACE_ENTRY(IClassFactory)
    END_COM_MAP()

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** result) override;
    HRESULT LockServer(BOOL lock) override;

    _ATL_CREATORFUNC m_pfnCreateInstance = nullptr;

    // What OBJECT_ENTRY calls to make a class's factory.
    static HRESULT CreateFactory(_ATL_CREATORFUNC creator, REFIID iid, void** result);
};

#define DECLARE_AGGREGATABLE(x)                                                                              \
public:                                                                                                      \
    using _CreatorClass = ::com::EitherCreator<::com::Creator<x>, ::com::AggregateCreator<x>>;

#define DECLARE_REGISTRY_RESOURCEID(id)                                                                      \
    static HRESULT UpdateRegistry(BOOL bRegister) {                                                          \
        CComModule* module = ::com::atlModule();                                                             \
        return module ? module->UpdateRegistryFromResource(id, bRegister) : E_UNEXPECTED;                    \
    }

template <class T, const CLSID* pclsid> class CComCoClass {
public:
    DECLARE_AGGREGATABLE(T)
    static const CLSID& GetObjectCLSID() { return *pclsid; }
};

// IDispatch for an interface whose type information is not stored: it
// names no members and runs none.
template <class T, const IID* piid, const GUID* plibid = nullptr, WORD wMajor = 1, WORD wMinor = 0>
class IDispatchImpl : public T {
public:
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info)
            *info = nullptr;
        return DISP_E_BADINDEX;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) override {
        for (UINT i = 0; ids && i < count; ++i)
            ids[i] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }
};

#define BEGIN_OBJECT_MAP(x) static _ATL_OBJMAP_ENTRY x[] = {
#define OBJECT_ENTRY(clsid, class)                                                                           \
    {&clsid,                                                                                                 \
     &class ::UpdateRegistry,                                                                                \
     &CComClassFactory::CreateFactory,                                                                       \
     &class ::_CreatorClass::CreateInstance,                                                                 \
     nullptr,                                                                                                \
     0},
#define END_OBJECT_MAP()                                                                                     \
    { nullptr, nullptr, nullptr, nullptr, nullptr, 0 }                                                       \
    }                                                                                                        \
    ;
