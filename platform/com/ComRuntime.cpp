/*
 * Stands in for the COM runtime within one process: servers put class objects in a table, and
 * CoCreateInstance finds them there and creates through their IClassFactory. All state sits in one
 * Runtime object, and registering or creating needs a CoInitialize first. Tests can ask through
 * failCall for a chosen call to fail.
 */
#include "platform/com/ComRuntime.h"

#include "platform/com/ClassFactory.h"

#include <algorithm>
#include <vector>

namespace {

struct Registration {
    DWORD cookie;
    CLSID clsid;
    IUnknown* classObject;
    DWORD context;
    DWORD flags;
    bool used = false;
};

struct Failure {
    com::RuntimeCall call;
    int remaining;
    HRESULT result;
};

struct Runtime {
    int initialised = 0;
    std::vector<Registration> table;
    std::vector<Failure> failures;
    DWORD nextCookie = 1;
};

Runtime& runtime() {
    static Runtime r;
    return r;
}

// The failure this call is to give, if one was asked for.
bool failing(com::RuntimeCall call, HRESULT& result) {
    auto& failures = runtime().failures;
    for (auto it = failures.begin(); it != failures.end(); ++it) {
        // Just calls of the matching kind count down: with nth 3, remaining goes 2, 1, 0 and the
        // third call fails. The entry is then erased, so it fires once.
        if (it->call != call || --it->remaining > 0)
            continue;
        result = it->result;
        failures.erase(it);
        return true;
    }
    return false;
}

Registration* findRegistration(REFCLSID clsid, DWORD context) {
    // One shared context bit is enough to match. A spent single-use registration is passed over
    // but keeps its row until revoked.
    for (Registration& r : runtime().table)
        if (IsEqualGUID(r.clsid, clsid) && (r.context & context) && !r.used)
            return &r;
    return nullptr;
}

} // namespace

HRESULT CoInitialize(LPVOID) {
    HRESULT failure = S_OK;
    if (failing(com::RuntimeCall::Initialize, failure))
        return failure;
    // Nested calls succeed with S_FALSE and still count, so each needs its own CoUninitialize.
    return runtime().initialised++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    if (runtime().initialised > 0)
        --runtime().initialised;
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD flags,
                              LPDWORD cookie) {
    if (!classObject || !cookie)
        return E_INVALIDARG;
    *cookie = 0;
    if (runtime().initialised == 0)
        return CO_E_NOTINITIALIZED;
    HRESULT failure = S_OK;
    if (failing(com::RuntimeCall::RegisterClassObject, failure))
        return failure;
    // The table owns this reference until CoRevokeClassObject; the failure checks come earlier so
    // that they leave nothing to undo.
    classObject->AddRef();
    *cookie = runtime().nextCookie++;
    runtime().table.push_back({*cookie, clsid, classObject, context, flags});
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
    auto& table = runtime().table;
    auto it = std::find_if(table.begin(), table.end(),
                           [cookie](const Registration& r) { return r.cookie == cookie; });
    if (it == table.end())
        return CO_E_OBJNOTREG;
    // Copied out because erase invalidates the iterator. The row goes before Release, which may
    // run a destructor that calls back into the table.
    IUnknown* classObject = it->classObject;
    table.erase(it);
    classObject->Release();
    return S_OK;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, LPVOID* object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (runtime().initialised == 0)
        return CO_E_NOTINITIALIZED;
    Registration* registration = findRegistration(clsid, context);
    if (!registration)
        return REGDB_E_CLASSNOTREG;
    IClassFactory* factory = nullptr;
    HRESULT hr =
        registration->classObject->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    // Compared whole because REGCLS_SINGLEUSE is 0 and has no bit to test. Marking comes before
    // CreateInstance, which may create or register classes itself and so move the table's rows;
    // the registration is not touched afterwards.
    if (registration->flags == REGCLS_SINGLEUSE)
        registration->used = true;
    hr = factory->CreateInstance(outer, iid, object);
    factory->Release();
    return hr;
}

namespace com {

void failCall(RuntimeCall call, int nth, HRESULT result) {
    // An nth below 1 means the next call.
    runtime().failures.push_back({call, nth < 1 ? 1 : nth, result});
}

IUnknown* registeredClassObject(REFCLSID clsid) {
    Registration* registration = findRegistration(clsid, CLSCTX_ALL);
    if (!registration)
        return nullptr;
    // The caller gets its own reference and must release it.
    registration->classObject->AddRef();
    return registration->classObject;
}

int registeredClassObjectCount() {
    return static_cast<int>(runtime().table.size());
}

void resetRuntime() {
    // Cookies start from 1 again, so one kept from before may name a new registration.
    runtime() = Runtime{};
}

} // namespace com
