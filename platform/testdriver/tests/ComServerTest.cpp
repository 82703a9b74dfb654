// A local COM server on the platform: the run time's class objects, an ATL
// module with its object map, objects with interface maps and aggregation,
// the module lock, and registration from the program's registry scripts.

#include "platform/com/Atl.h"
#include "platform/com/Registrar.h"
#include "platform/com/TaxImportListener.h"
#include "platform/testdriver/Com.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using testdriver::registryTree;

// Exercises a COM server from creation to removal of its registry entries. The module reads
// ObjectMap to register a class object for CListener; a creation call goes from the class id
// through that object to a new CListener, whose interface map answers from then on. liveObjects
// balances constructors against destructors, so tests can see that a final Release really destroys
// the object. SetUp brings up the scripts, the run time and the module in that order, and TearDown
// revokes the class objects before it closes the other two. Two plain tests do without this
// fixture, one of them to see the run time before it is initialised.
const CLSID CLSID_Listener = {0x1A2B3C4D, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};
const IID IID_IListenerDispatch = {0x1A2B3C4D, 0x0003, 0x0004, {1, 2, 3, 4, 5, 6, 7, 8}};
// Written as text, the last eight bytes split into two and six, giving
// {1A2B3C4D-0005-0006-0102-030405060708}, the key expected under TypeLib after registration.
const GUID LIBID_ListenerLib = {0x1A2B3C4D, 0x0005, 0x0006, {1, 2, 3, 4, 5, 6, 7, 8}};

// Adds no members to IDispatch; it exists to have an interface id of its own in the map.
class IListenerDispatch : public IDispatch {};

// Shared by the whole program, so SetUp sets it back to 0 before a test of the fixture counts on
// it.
int liveObjects = 0;

// IDispatch and ITaxImportListener each bring their own IUnknown base. A pointer to IUnknown
// therefore has to be reached through one of them, and the interface map must answer IUnknown in
// the same way whichever one is asked.
class CListener : public CComObjectRootEx<CComSingleThreadModel>,
                  public CComCoClass<CListener, &CLSID_Listener>,
                  public IDispatchImpl<IListenerDispatch, &IID_IListenerDispatch, &LIBID_ListenerLib>,
                  public ITaxImportListener {
public:
    CListener() { ++liveObjects; }
    ~CListener() { --liveObjects; }

    // Names the script resource for this class. SetUp stores classScript under the same number,
    // and the two must agree for RegisterServer to find it.
    DECLARE_REGISTRY_RESOURCEID(211)

    BEGIN_COM_MAP(CListener)
    COM_INTERFACE_ENTRY(IListenerDispatch)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(ITaxImportListener)
    END_COM_MAP()

    HRESULT TaxLineTransaction(LONG, LONG, LONG, LONG, BSTR, LONG, BSTR, LONG, SHORT, LONG, LONG,
                               LONG) override {
        return S_OK;
    }
    HRESULT IntegerNotice(LONG, LONG, LONG, LONG, LONG) override { return S_OK; }
    // The result depends on the last argument, 1 giving S_OK and -1 giving E_NOTIMPL, so a caller
    // can tell that its arguments arrived.
    HRESULT Account(LONG, BSTR, SHORT flag) override { return flag == 1 ? S_OK : E_NOTIMPL; }
    HRESULT Notice() override { return E_NOTIMPL; }
    HRESULT TextNotice(LONG, BSTR, LONG, LONG, LONG) override { return S_OK; }
    HRESULT PlainNotice(LONG) override { return S_OK; }
};

BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_Listener, CListener)
END_OBJECT_MAP()

// The program's module counts its own locks, as its application lock does.
class CountingModule : public CComModule {
public:
    // Keeps the order of the calls, which the lock count alone cannot show: a count of 0 looks the
    // same before the first lock and after the last unlock.
    std::vector<std::string> calls;
    // Notes the call and then lets the base class do the counting. GetLockCount reads the base's
    // count, so leaving out that call would break it.
    LONG Lock() override {
        calls.push_back("lock");
        return CComModule::Lock();
    }
    LONG Unlock() override {
        calls.push_back("unlock");
        return CComModule::Unlock();
    }
};

// NoRemove keeps the AppID key when the script is undone, since other programs store entries
// there. The two keys inside it carry no such mark and are removed.
constexpr const char* appScript = R"(HKCR
{
    NoRemove AppID
    {
        {AAAAAAAA-0000-0000-0000-000000000001} = s 'Listener'
        'Listener.EXE'
        {
            val AppID = s {AAAAAAAA-0000-0000-0000-000000000001}
        }
    }
})";

// ForceRemove deletes an existing key with its contents before writing it anew. The word val makes
// a named value instead of a subkey, s and d choose text or a number, and %MODULE% becomes the
// path of the program.
constexpr const char* classScript = R"(HKCR
{
    Test.Listener.1 = s 'Listener Class'
    {
        CLSID = s '{1A2B3C4D-0001-0002-0102-030405060708}'
    }
    NoRemove CLSID
    {
        ForceRemove {1A2B3C4D-0001-0002-0102-030405060708} = s 'Listener Class'
        {
            ProgID = s 'Test.Listener.1'
            ForceRemove 'Programmable'
            LocalServer32 = s '%MODULE%'
            val AppID = s {AAAAAAAA-0000-0000-0000-000000000002}
            val Count = d 7
        }
    }
})";

class ComServerTest : public testdriver::SessionTest {
protected:
    void SetUp() override {
        liveObjects = 0;
        win32::registerResource(nullptr, "REGISTRY", MAKEINTRESOURCE(210), appScript, std::strlen(appScript));
        win32::registerResource(nullptr, "REGISTRY", MAKEINTRESOURCE(211), classScript,
                                std::strlen(classScript));
        // S_OK rather than S_FALSE also shows that no earlier test has left the run time
        // initialised.
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        module.Init(ObjectMap, nullptr, &LIBID_ListenerLib);
    }
    // Class objects are withdrawn while the module and the run time can still serve them. One test
    // has already revoked its own by now, so this also runs with nothing left to revoke.
    void TearDown() override {
        module.RevokeClassObjects();
        module.Term();
        CoUninitialize();
    }

    CountingModule module;
};

TEST_F(ComServerTest, RegisteredClassObjectsCreateObjectsUntilTheyAreRevoked) {
    // A repeated initialisation answers S_FALSE but still counts, so it needs its own
    // CoUninitialize; the one from SetUp stays in force.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CoUninitialize();
    ASSERT_EQ(module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE), S_OK);
    EXPECT_EQ(com::registeredClassObjectCount(), 1);

    ITaxImportListener* listener = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Listener, nullptr, 7, IID_ITaxImportListener,
                               reinterpret_cast<void**>(&listener)),
              S_OK);
    EXPECT_EQ(listener->Account(1, nullptr, 1), S_OK);
    EXPECT_EQ(listener->Account(1, nullptr, -1), E_NOTIMPL);

    // Its interfaces, in map order; IUnknown is the first one's.
    IDispatch* dispatch = nullptr;
    IUnknown* unknown = nullptr;
    IUnknown* fromDispatch = nullptr;
    ASSERT_EQ(listener->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    ASSERT_EQ(listener->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    ASSERT_EQ(dispatch->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromDispatch)), S_OK);
    // COM requires one IUnknown pointer per object whichever interface is asked, as that pointer
    // is the object's identity. The two bases would otherwise give different addresses.
    EXPECT_EQ(unknown, fromDispatch);
    // Starts non-null so the check can tell that a refused query clears the caller's pointer.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(listener->QueryInterface(IID_IStream, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);

    // The dispatch interface has no members of its own.
    UINT count = 9;
    // The count starts at 9, so reading 0 afterwards shows that the call wrote it.
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    LPOLESTR name = nullptr;
    DISPID id = 0;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(dispatch->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, nullptr, nullptr, nullptr,
                               nullptr),
              DISP_E_MEMBERNOTFOUND);

    // Four references are open: one from the creation and three from the queries. The casts give
    // the list a single element type, and the fourth Release destroys the object.
    for (IUnknown* reference :
         {static_cast<IUnknown*>(listener), static_cast<IUnknown*>(dispatch), unknown, fromDispatch})
        reference->Release();
    EXPECT_EQ(liveObjects, 0);

    // After this both ways in must fail, the program's own creation call and the one that
    // testdriver makes through the registered class objects.
    module.RevokeClassObjects();
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_Listener, nullptr, 7, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(testdriver::createRegisteredObject(CLSID_Listener, IID_IUnknown), nullptr);
}

// Another program reaches the object through the class object the program
// registered; while the object lives the module is locked.
TEST_F(ComServerTest, AnObjectLocksTheModuleWhileItLives) {
    module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE);
    EXPECT_EQ(module.GetLockCount(), 0); // the class object does not keep the server running
    HRESULT hr = E_FAIL;
    IUnknown* object = testdriver::createRegisteredObject(CLSID_Listener, IID_ITaxImportListener, &hr);
    ASSERT_NE(object, nullptr) << std::hex << hr;
    EXPECT_EQ(module.GetLockCount(), 1);
    // An extra reference and its release must leave the calls unchanged: the module is locked once
    // per object, not once per reference.
    object->AddRef();
    object->Release();
    EXPECT_EQ(module.calls, std::vector<std::string>{"lock"});
    object->Release();
    EXPECT_EQ(module.GetLockCount(), 0);
    EXPECT_EQ(module.calls, (std::vector<std::string>{"lock", "unlock"}));
}

// An outer object holds the listener inside itself: its own unknown answers
// for the aggregate, the inner interfaces count on the outer object.
class Outer final : public IUnknown {
public:
    // Starts at 1 for the test's own reference. The object lives on the stack, so Release just
    // counts and deletes nothing.
    ULONG references = 1;
    IUnknown* inner = nullptr;
    // Answers IUnknown itself, so the aggregate has one identity, and passes other requests to the
    // inner object. inner must be set before such a request is made.
    HRESULT QueryInterface(REFIID iid, void** result) override {
        if (IsEqualGUID(iid, IID_IUnknown)) {
            *result = this;
            AddRef();
            return S_OK;
        }
        return inner->QueryInterface(iid, result);
    }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }
};

TEST_F(ComServerTest, AnAggregatedObjectAnswersThroughItsOuterObject) {
    module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE);
    Outer outer;
    void* object = nullptr;
    // An aggregated object may be created through IUnknown alone, because the outer object needs
    // the inner's own unknown to control it. The count of 1 checked further down shows that this
    // refused attempt left no object behind.
    EXPECT_EQ(CoCreateInstance(CLSID_Listener, &outer, 7, IID_ITaxImportListener, &object),
              CLASS_E_NOAGGREGATION);
    ASSERT_EQ(
        CoCreateInstance(CLSID_Listener, &outer, 7, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)),
        S_OK);
    EXPECT_EQ(liveObjects, 1);
    ITaxImportListener* listener = nullptr;
    ASSERT_EQ(outer.QueryInterface(IID_ITaxImportListener, reinterpret_cast<void**>(&listener)), S_OK);
    // The query went through the inner object, yet its reference was counted on the outer one,
    // taking it from 1 to 2.
    EXPECT_EQ(outer.references, 2u);
    IUnknown* back = nullptr;
    ASSERT_EQ(listener->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&back)), S_OK);
    // The inner interface sends the query for IUnknown outwards. That reference makes 3, and the
    // two releases that follow bring the count back to 1.
    EXPECT_EQ(back, &outer);
    back->Release();
    listener->Release();
    EXPECT_EQ(outer.references, 1u);
    // The inner unknown is the one pointer that keeps the inner object's own count, so this
    // release destroys the listener. It has to come after the interfaces handed out through it are
    // released.
    outer.inner->Release();
    EXPECT_EQ(liveObjects, 0);
}

TEST_F(ComServerTest, ASingleUseClassObjectServesOnce) {
    module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE);
    IUnknown* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Listener, nullptr, 7, IID_IUnknown, reinterpret_cast<void**>(&first)),
              S_OK);
    // The first creation used up the class object, so the second finds the class unregistered
    // although the first object is still alive.
    EXPECT_EQ(CoCreateInstance(CLSID_Listener, nullptr, 7, IID_IUnknown, &second), REGDB_E_CLASSNOTREG);
    first->Release();
}

TEST_F(ComServerTest, InitialisationAndRegistrationFailWhenTheRunTimeIsMadeTo) {
    // Arms a failure for the next registration alone: the first attempt below fails and the second
    // succeeds.
    testdriver::failClassObjectRegistration(1);
    EXPECT_EQ(module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE), E_FAIL);
    EXPECT_EQ(module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE), S_OK);
    // The failure is set for the second call from here. The first still answers S_FALSE, as SetUp
    // has already initialised the run time.
    testdriver::failCoInitialize(2, E_OUTOFMEMORY);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(CoInitialize(nullptr), E_OUTOFMEMORY);
    // Pairs with the call that returned S_FALSE. The failed one took no hold on the run time and
    // must not be balanced.
    CoUninitialize();
}

// A plain TEST, so no SetUp has called CoInitialize before it.
TEST(ComRuntimeTest, NothingIsRegisteredOrCreatedBeforeInitialisation) {
    IUnknown* object = nullptr;
    DWORD cookie = 5;
    Outer classObject;
    EXPECT_EQ(
        CoRegisterClassObject(CLSID_Listener, &classObject, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
        CO_E_NOTINITIALIZED);
    // The cookie began as 5, so 0 shows that the failed registration cleared it.
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(CoCreateInstance(CLSID_Listener, nullptr, 7, IID_IUnknown, reinterpret_cast<void**>(&object)),
              CO_E_NOTINITIALIZED);
    // Revoking an unknown cookie reports the missing registration, not the missing initialisation.
    EXPECT_EQ(CoRevokeClassObject(77), CO_E_OBJNOTREG);
}

TEST_F(ComServerTest, RegistrationWritesTheScriptsAndTheTypeLibraryAndUnregistrationRemovesThem) {
    // What another program keeps under the same roots stays.
    HKEY foreign = nullptr;
    RegCreateKeyExA(HKEY_CLASSES_ROOT, "CLSID\\{99999999-0000-0000-0000-000000000000}", 0, nullptr, 0,
                    KEY_ALL_ACCESS, nullptr, &foreign, nullptr);
    RegCloseKey(foreign);
    // Left by an earlier registration: replaced, as the class key is forced.
    RegCreateKeyExA(HKEY_CLASSES_ROOT, "CLSID\\{1A2B3C4D-0001-0002-0102-030405060708}\\InprocServer32", 0,
                    nullptr, 0, KEY_ALL_ACCESS, nullptr, &foreign, nullptr);
    RegCloseKey(foreign);

    // Two steps share the work: this one runs the program's own script, and RegisterServer runs
    // the script of the mapped class and, because of TRUE, enters the type library.
    ASSERT_EQ(module.UpdateRegistryFromResource(210, TRUE), S_OK);
    ASSERT_EQ(module.RegisterServer(TRUE), S_OK);
    const std::string clsidKey = "HKEY_CLASSES_ROOT\\CLSID\\{1A2B3C4D-0001-0002-0102-030405060708}";
    // The whole tree is compared, so the InprocServer32 key planted above would appear as an extra
    // line if the forced class key had been merged instead of replaced. The mark @ stands for a
    // key's default value.
    EXPECT_EQ(registryTree(clsidKey),
              (std::vector<std::string>{
                  clsidKey,
                  clsidKey + ": @=Listener Class",
                  clsidKey + ": AppID={AAAAAAAA-0000-0000-0000-000000000002}",
                  clsidKey + ": Count=dword:7",
                  clsidKey + "\\LocalServer32",
                  clsidKey + "\\LocalServer32: @=C:\\Program Files\\Mavlet\\Mavlet.exe",
                  clsidKey + "\\ProgID",
                  clsidKey + "\\ProgID: @=Test.Listener.1",
                  clsidKey + "\\Programmable",
              }));
    EXPECT_EQ(registryTree("HKEY_CLASSES_ROOT\\AppID\\Listener.EXE"),
              (std::vector<std::string>{"HKEY_CLASSES_ROOT\\AppID\\Listener.EXE",
                                        "HKEY_CLASSES_ROOT\\AppID\\Listener.EXE: "
                                        "AppID={AAAAAAAA-0000-0000-0000-000000000001}"}));
    const std::string typeLib = "HKEY_CLASSES_ROOT\\TypeLib\\{1A2B3C4D-0005-0006-0102-030405060708}";
    // Below the library's id come its version, its language, where 0 is neutral, and the platform.
    EXPECT_EQ(
        registryTree(typeLib + "\\1.0\\0\\win32"),
        (std::vector<std::string>{typeLib + "\\1.0\\0\\win32",
                                  typeLib + "\\1.0\\0\\win32: @=C:\\Program Files\\Mavlet\\Mavlet.exe"}));

    // The same scripts are run with FALSE, which takes back what they wrote; the checks that
    // follow separate removed keys from kept ones.
    ASSERT_EQ(module.UpdateRegistryFromResource(210, FALSE), S_OK);
    ASSERT_EQ(module.UnregisterServer(TRUE), S_OK);
    EXPECT_TRUE(registryTree(clsidKey).empty());
    EXPECT_TRUE(registryTree("HKEY_CLASSES_ROOT\\Test.Listener.1").empty());
    EXPECT_TRUE(registryTree("HKEY_CLASSES_ROOT\\AppID\\Listener.EXE").empty());
    EXPECT_TRUE(registryTree("HKEY_CLASSES_ROOT\\AppID\\{AAAAAAAA-0000-0000-0000-000000000001}").empty());
    EXPECT_TRUE(registryTree(typeLib).empty());
    EXPECT_FALSE(registryTree("HKEY_CLASSES_ROOT\\AppID").empty()); // never removed
    EXPECT_FALSE(registryTree("HKEY_CLASSES_ROOT\\TypeLib").empty());
    EXPECT_FALSE(registryTree("HKEY_CLASSES_ROOT\\CLSID\\{99999999-0000-0000-0000-000000000000}").empty());
}

TEST(RegistrarTest, AScriptThatCannotBeReadChangesNothing) {
    testdriver::Session session;
    // The scripts break in different ways: an unclosed quote, an HKCU root, an unknown value type,
    // a named value directly under the root, and blocks left open.
    for (const char* script : {"HKCR { Key = s 'open", "HKCU { Key }", "HKCR { Key = x 'v' }",
                               "HKCR { val X = s 'v' }", "HKCR { Key { "}) {
        EXPECT_EQ(com::runRegistryScript(script, {}, true), E_FAIL) << script;
    }
    // Several of the scripts name Key before the point where they break, so its absence shows that
    // nothing is written until a script has been read to its end.
    EXPECT_TRUE(registryTree("HKEY_CLASSES_ROOT\\Key").empty());
    // Inside quotes a doubled quote stands for one, in key names and in values, and %WHO% is taken
    // from the replacements passed in. The key becomes It's and its value Sam said 'hi'.
    EXPECT_EQ(com::runRegistryScript("HKCR { 'It''s' = s '%WHO% said ''hi''' }", {{"WHO", "Sam"}}, true),
              S_OK);
    EXPECT_EQ(
        registryTree("HKEY_CLASSES_ROOT\\It's"),
        (std::vector<std::string>{"HKEY_CLASSES_ROOT\\It's", "HKEY_CLASSES_ROOT\\It's: @=Sam said 'hi'"}));
    EXPECT_EQ(com::guidText(IID_IDispatch), "{00020400-0000-0000-C000-000000000046}");
}

} // namespace
