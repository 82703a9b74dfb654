/*
 * Runs a COM server's object map: it makes and registers class objects, runs each class's registry
 * script and answers interface queries from static tables. The latest module constructed is kept
 * in one pointer, which objects and LockServer read through atlModule to count locks. Init must
 * supply the map first; RegisterClassObjects then fills each entry's factory and cookie,
 * RevokeClassObjects spends the cookies, and Term releases the factories and forgets the map. An
 * entry with a null pclsid ends the map.
 */
#include "platform/com/Atl.h"

#include "platform/com/Registrar.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/kernel/Resources.h"

#include <string>

namespace {

CComModule* g_module = nullptr;

// Keeps the low 16 bits of the Win32 error under the Win32 facility, so error 2 becomes
// 0x80070002. A last error of 0 says nothing, so it gives E_FAIL.
HRESULT fromLastError() {
    const DWORD error = GetLastError();
    return error == 0 ? E_FAIL : static_cast<HRESULT>(0x80070000u | (error & 0xFFFF));
}

com::Replacements moduleReplacements() {
    const std::string module = win32::modulePath();
    // For C:\App\server.exe MODULEDIR becomes C:\App, without the trailing backslash; a path with
    // no backslash gives an empty one.
    const std::size_t slash = module.find_last_of('\\');
    return {{"MODULE", module}, {"MODULEDIR", slash == std::string::npos ? "" : module.substr(0, slash)}};
}

// The type library's keys: its version naming the module, and where help is.
HRESULT updateTypeLibrary(const GUID& libid, bool doRegister) {
    const std::string script =
        "HKCR { NoRemove TypeLib { ForceRemove " + com::guidText(libid) +
        " { 1.0 { 0 { win32 = s '%MODULE%' } FLAGS = s '0' HELPDIR = s '%MODULEDIR%' } } } }";
    return com::runRegistryScript(script, moduleReplacements(), doRegister);
}

} // namespace

namespace com {

CComModule* atlModule() {
    return g_module;
}

HRESULT queryInterface(void* object, const InterfaceEntry* entries, REFIID iid, void** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    // The first entry also answers IID_IUnknown, so each such query on an object yields the same
    // pointer, which COM uses to compare identity.
    for (const InterfaceEntry* entry = entries; entry->iid; ++entry) {
        if (IsEqualGUID(*entry->iid, iid) || (entry == entries && IsEqualGUID(iid, IID_IUnknown))) {
            IUnknown* found = entry->cast(object);
            // Counted through the interface found, so an aggregated object's reference lands on
            // its outer object.
            found->AddRef();
            *result = found;
            return S_OK;
        }
    }
    return E_NOINTERFACE;
}

} // namespace com

CComModule::CComModule() {
    g_module = this;
}

CComModule::~CComModule() {
    Term();
    // A module constructed later may have taken the pointer over; it then stays in place.
    if (g_module == this)
        g_module = nullptr;
}

HRESULT CComModule::Init(_ATL_OBJMAP_ENTRY* p, HINSTANCE h, const GUID* plibid) {
    m_pObjMap = p;
    m_hInst = h;
    m_plibid = plibid;
    return S_OK;
}

void CComModule::Term() {
    if (!m_pObjMap)
        return;
    for (_ATL_OBJMAP_ENTRY* entry = m_pObjMap; entry->pclsid; ++entry) {
        if (entry->pCF)
            entry->pCF->Release();
        // Cleared because the map outlives the module's use of it: a later Init with the same map
        // must make new factories, not reuse released ones.
        entry->pCF = nullptr;
    }
    m_pObjMap = nullptr;
}

HRESULT CComModule::RegisterClassObjects(DWORD dwClsContext, DWORD dwFlags) {
    if (!m_pObjMap)
        return E_UNEXPECTED;
    for (_ATL_OBJMAP_ENTRY* entry = m_pObjMap; entry->pclsid; ++entry) {
        HRESULT hr = S_OK;
        // A factory from an earlier call is reused. The map keeps its own reference until Term,
        // apart from the one the runtime takes.
        if (!entry->pCF)
            hr = entry->pfnGetClassObject(entry->pfnCreateInstance, IID_IUnknown,
                                          reinterpret_cast<void**>(&entry->pCF));
        if (SUCCEEDED(hr))
            hr = CoRegisterClassObject(*entry->pclsid, entry->pCF, dwClsContext, dwFlags, &entry->dwRegister);
        // Classes registered before the failure stay registered, with their cookies in the map for
        // RevokeClassObjects.
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT CComModule::RevokeClassObjects() {
    // After Term the map is gone and nothing is revoked here, so this call has to come before
    // Term.
    if (!m_pObjMap)
        return S_OK;
    for (_ATL_OBJMAP_ENTRY* entry = m_pObjMap; entry->pclsid; ++entry) {
        // Cookie 0 marks an entry that is not registered; the runtime counts cookies from 1.
        if (entry->dwRegister)
            CoRevokeClassObject(entry->dwRegister);
        entry->dwRegister = 0;
    }
    return S_OK;
}

HRESULT CComModule::RegisterServer(BOOL bRegTypeLib) {
    if (!m_pObjMap)
        return E_UNEXPECTED;
    for (_ATL_OBJMAP_ENTRY* entry = m_pObjMap; entry->pclsid; ++entry)
        if (HRESULT hr = entry->pfnUpdateRegistry(TRUE); FAILED(hr))
            return hr;
    // The library's keys are written after all class scripts succeed, and just when Init was given
    // a LIBID.
    return bRegTypeLib && m_plibid ? updateTypeLibrary(*m_plibid, true) : S_OK;
}

HRESULT CComModule::UnregisterServer(BOOL bUnRegTypeLib) {
    if (!m_pObjMap)
        return E_UNEXPECTED;
    for (_ATL_OBJMAP_ENTRY* entry = m_pObjMap; entry->pclsid; ++entry)
        if (HRESULT hr = entry->pfnUpdateRegistry(FALSE); FAILED(hr))
            return hr;
    return bUnRegTypeLib && m_plibid ? updateTypeLibrary(*m_plibid, false) : S_OK;
}

HRESULT CComModule::UpdateRegistryFromResource(UINT nResID, BOOL bRegister) {
    HRSRC found = FindResourceA(m_hInst, MAKEINTRESOURCE(nResID), "REGISTRY");
    const void* data = found ? LockResource(LoadResource(m_hInst, found)) : nullptr;
    if (!data)
        return fromLastError();
    const std::string_view script(static_cast<const char*>(data), SizeofResource(m_hInst, found));
    // The script ends at the first zero byte, if there is one; otherwise find gives npos and the
    // whole resource is used.
    return com::runRegistryScript(script.substr(0, script.find('\0')), moduleReplacements(),
                                  bRegister != FALSE);
}

LONG CComModule::Lock() {
    return ++m_nLockCnt;
}

LONG CComModule::Unlock() {
    return --m_nLockCnt;
}

HRESULT CComClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (!m_pfnCreateInstance)
        return E_UNEXPECTED;
    // An outer object must receive the inner object's own IUnknown, since the other interfaces
    // delegate their counting to the outer one.
    if (outer && !IsEqualGUID(iid, IID_IUnknown))
        return CLASS_E_NOAGGREGATION;
    return m_pfnCreateInstance(outer, iid, result);
}

HRESULT CComClassFactory::LockServer(BOOL lock) {
    if (CComModule* module = com::atlModule())
        lock ? module->Lock() : module->Unlock();
    return S_OK;
}

HRESULT CComClassFactory::CreateFactory(_ATL_CREATORFUNC creator, REFIID iid, void** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    auto* factory = new CComObjectNoLock<CComClassFactory>();
    factory->m_pfnCreateInstance = creator;
    // A failed query deletes the factory here; after success the caller's reference is the one
    // left.
    return com::createAndQuery(factory, iid, result);
}
