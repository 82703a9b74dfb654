#pragma once

// The COM run time of the process: initialisation, the table of class
// objects the program registers, and the creation of objects from it. There
// is no activation of other processes: a class not in the table is not
// registered.

#include "platform/com/Unknown.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

constexpr DWORD REGCLS_SINGLEUSE = 0;
constexpr DWORD REGCLS_MULTIPLEUSE = 1;

constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0);
constexpr HRESULT CO_E_OBJNOTREG = static_cast<HRESULT>(0x800401FB);

// S_OK the first time, S_FALSE when already initialised.
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();

// The table keeps a reference to the class object until it is revoked. A
// single-use class object serves one creation.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD flags,
                              LPDWORD cookie);
HRESULT CoRevokeClassObject(DWORD cookie);

// From the class object registered for the class in one of the contexts;
// REGDB_E_CLASSNOTREG when there is none.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, LPVOID* object);

namespace com {

// Makes the nth call from now to CoInitialize or CoRegisterClassObject fail
// with `result` (1: the next one), as a test driver asks.
enum class RuntimeCall { Initialize, RegisterClassObject };
void failCall(RuntimeCall call, int nth, HRESULT result = E_FAIL);

// The class object registered for a class, with a reference for the caller;
// what another process reaches through COM. NULL when none is registered.
IUnknown* registeredClassObject(REFCLSID clsid);
int registeredClassObjectCount();

// Forgets the table (without releasing what it holds), the initialisation
// and the failures: a fresh run time for the next test.
void resetRuntime();

} // namespace com
