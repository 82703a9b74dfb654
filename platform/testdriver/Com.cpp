/*
 * Plays the outside process to a COM server: it creates objects through the class object the
 * program registered, makes chosen runtime calls fail, and lists registry keys as text. The
 * registry listing is read from the store file, not through registry calls. A gtest listener
 * resets the COM runtime around each test, which also drops failures requested earlier.
 */
#include "platform/testdriver/Com.h"

#include "platform/com/ClassFactory.h"
#include "platform/win32/advapi/RegistryFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace testdriver {

namespace {

class FreshComRuntime final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { com::resetRuntime(); }
    void OnTestEnd(const ::testing::TestInfo&) override { com::resetRuntime(); }
};

std::string valueText(const win32::registry::StoredValue& value) {
    // A DWORD value that is not exactly four bytes long falls through and is shown as text.
    if (value.type == win32::registry::kTypeDword && value.data.size() == 4) {
        DWORD number = 0;
        std::memcpy(&number, value.data.data(), 4);
        return "dword:" + std::to_string(number);
    }
    // Cuts at the first NUL. Without one, find() gives npos and the whole data is kept.
    return value.data.substr(0, value.data.find('\0'));
}

} // namespace

IUnknown* createRegisteredObject(REFCLSID clsid, REFIID iid, HRESULT* hr) {
    // This result stands when no class object is registered.
    HRESULT result = REGDB_E_CLASSNOTREG;
    IUnknown* object = nullptr;
    if (IUnknown* classObject = com::registeredClassObject(clsid)) {
        IClassFactory* factory = nullptr;
        result = classObject->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&factory));
        if (SUCCEEDED(result)) {
            result = factory->CreateInstance(nullptr, iid, reinterpret_cast<void**>(&object));
            factory->Release();
        }
        // Gives up the reference from the lookup whether or not the factory could be had. The
        // caller owns only the created object.
        classObject->Release();
    }
    if (hr)
        *hr = result;
    return SUCCEEDED(result) ? object : nullptr;
}

void failCoInitialize(int nth, HRESULT result) {
    com::failCall(com::RuntimeCall::Initialize, nth, result);
}

void failClassObjectRegistration(int nth, HRESULT result) {
    com::failCall(com::RuntimeCall::RegisterClassObject, nth, result);
}

std::vector<std::string> registryTree(const std::string& path) {
    std::ifstream in(win32::registry::defaultStoreFile(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const win32::registry::Hive hive = win32::registry::parseStore(content.str());
    const std::string wanted = win32::registry::upperCase(win32::registry::normalizePath(path));
    std::vector<std::string> lines;
    for (const auto* key : hive.keys()) {
        const std::string upper = win32::registry::upperCase(key->path);
        // The added backslash keeps siblings out: for A\B the key A\B\C matches but A\BC does not.
        // Both sides are in upper case, so the case of the path does not matter.
        if (upper != wanted && upper.rfind(wanted + "\\", 0) != 0)
            continue;
        lines.push_back(key->path);
        for (const auto& value : key->values)
            lines.push_back(key->path + ": " + (value.name.empty() ? "@" : value.name) + "=" +
                            valueText(value));
    }
    return lines;
}

bool installComDriver() {
    static const bool installed = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new FreshComRuntime);
        return true;
    }();
    return installed;
}

} // namespace testdriver
