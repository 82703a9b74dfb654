#pragma once

// COM as another program reaches the program under test, and the registry a
// COM server writes. Including this header gives each test a fresh COM run
// time (no class objects, not initialised, no failures asked for).

#include "platform/com/ComRuntime.h"

#include <string>
#include <vector>

namespace testdriver {

// What another process gets from COM for the class: an object of the class
// object the program registered, asked for `iid`. NULL (and the result in
// `hr`) when none is registered or the class object refuses.
IUnknown* createRegisteredObject(REFCLSID clsid, REFIID iid, HRESULT* hr = nullptr);

// Makes the nth call from now to CoInitialize or CoRegisterClassObject fail.
void failCoInitialize(int nth = 1, HRESULT result = E_FAIL);
void failClassObjectRegistration(int nth = 1, HRESULT result = E_FAIL);

// The registry below a key ("HKEY_CLASSES_ROOT\\CLSID\\{...}"), one line a
// key ("path") and one a value ("path: name=value"; "@" the default value,
// "dword:n" a number), in path order. Empty when the key does not exist.
std::vector<std::string> registryTree(const std::string& path);

bool installComDriver();
inline const bool comDriverInstalled = installComDriver();

} // namespace testdriver
