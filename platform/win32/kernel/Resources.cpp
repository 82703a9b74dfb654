/*
 * Keeps a process-wide table of resources and strings, filled by the register functions and read
 * by the Windows look-up calls. FindResourceA answers the address of a table entry as its handle;
 * LoadResource and SizeofResource accept that handle only while the entry is still in the table.
 * Entries are held by shared pointers, so a saved table shares their data instead of copying it. A
 * null module means the program itself both when entering and when looking up.
 */
#include "platform/win32/kernel/Resources.h"

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Program.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace win32 {
namespace {

// A type or name: an integer id, or a string kept in upper case so that
// look-ups ignore case.
struct ResourceKey {
    UINT_PTR id = 0;
    std::string name;

    // An integer id travels in the pointer's value itself, so such a pointer must never be read as
    // text.
    static ResourceKey of(LPCSTR text) {
        ResourceKey key;
        if (IS_INTRESOURCE(text)) {
            key.id = reinterpret_cast<UINT_PTR>(text);
        } else {
            key.name = text;
            std::transform(key.name.begin(), key.name.end(), key.name.begin(), [](char c) {
                return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            });
        }
        return key;
    }
    // An integer key has an empty name and a string key has id 0, so comparing both fields keeps
    // the string "5" apart from the id 5.
    bool operator<(const ResourceKey& other) const {
        return std::tie(id, name) < std::tie(other.id, other.name);
    }
};

struct Resource {
    std::vector<char> copy;     // the table's own copy; empty for data lent to it
    const char* data = nullptr; // never null, so that it is a valid HGLOBAL
    DWORD size = 0;
};

using ResourceMap = std::map<std::tuple<HMODULE, ResourceKey, ResourceKey>, std::shared_ptr<const Resource>>;
using StringMap = std::map<std::pair<HMODULE, UINT>, std::string>;

} // namespace

class ResourceTableState {
public:
    ResourceMap resources;
    StringMap strings;
};

namespace {

ResourceTableState& table() {
    static ResourceTableState current;
    return current;
}

// Applied on both sides, so an entry made with a null module is found through programInstance()
// and the other way round.
HMODULE moduleOrProgram(HMODULE module) {
    return module != nullptr ? module : programInstance();
}

// Compares addresses without reading through the handle, so one whose entry was replaced can be
// passed in. The search runs over the whole table.
const Resource* findLoaded(HRSRC handle) {
    const auto* wanted = reinterpret_cast<const Resource*>(handle);
    for (const auto& [key, resource] : table().resources) {
        if (resource.get() == wanted)
            return wanted;
    }
    return nullptr;
}

// An entry under the same key is replaced; unless a saved table still holds the old resource, its
// data is freed and pointers from LoadResource become invalid.
void enter(HMODULE module, LPCSTR type, LPCSTR name, std::shared_ptr<Resource> resource) {
    table().resources[{moduleOrProgram(module), ResourceKey::of(type), ResourceKey::of(name)}] =
        std::move(resource);
}

} // namespace

void registerResource(HMODULE module, LPCSTR type, LPCSTR name, const void* data, std::size_t size) {
    auto resource = std::make_shared<Resource>();
    const auto* bytes = static_cast<const char*>(data);
    // Room for the zero behind the bytes at once: a large resource is not
    // copied a second time to grow by one byte.
    resource->copy.reserve(size + 1);
    resource->copy.assign(bytes, bytes + size);
    resource->copy.push_back('\0');
    // Taken after the last push_back, as growing the vector could move the bytes. The size set
    // next leaves out the added zero.
    resource->data = resource->copy.data();
    resource->size = static_cast<DWORD>(size);
    enter(module, type, name, std::move(resource));
}

// The bytes are not copied, so they must outlive the entry and any saved table that holds it.
// Empty data takes the copying way, where the added zero provides an address that is not null.
void registerBuiltInResource(HMODULE module, LPCSTR type, LPCSTR name, const void* data, std::size_t size) {
    if (data == nullptr || size == 0) {
        registerResource(module, type, name, data, size);
        return;
    }
    auto resource = std::make_shared<Resource>();
    resource->data = static_cast<const char*>(data);
    resource->size = static_cast<DWORD>(size);
    enter(module, type, name, std::move(resource));
}

void registerString(HMODULE module, UINT id, std::string_view text) {
    table().strings[{moduleOrProgram(module), id}] = std::string(text);
}

// Copies the maps but shares the resources, so handles found before saving are valid again after a
// restore.
std::shared_ptr<const ResourceTableState> saveResourceTable() {
    return std::make_shared<const ResourceTableState>(table());
}

void restoreResourceTable(std::shared_ptr<const ResourceTableState> state) {
    if (state)
        table() = *state;
}

} // namespace win32

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    if (name == nullptr || type == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const auto& resources = win32::table().resources;
    // The key holds the type before the name, the reverse of this function's parameters.
    const auto found = resources.find(
        {win32::moduleOrProgram(module), win32::ResourceKey::of(type), win32::ResourceKey::of(name)});
    if (found == resources.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<win32::Resource*>(found->second.get()));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    const win32::Resource* found = win32::findLoaded(resource);
    if (found == nullptr) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // Resources are read-only data; the handle is their address, as on Windows.
    return const_cast<char*>(found->data);
}

// LoadResource already answers the data's address, so there is nothing left to convert.
LPVOID LockResource(HGLOBAL data) {
    return data;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    const win32::Resource* found = win32::findLoaded(resource);
    if (found == nullptr) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return 0;
    }
    return found->size;
}

// Releases nothing: the data belongs to the table and stays there.
BOOL FreeResource(HGLOBAL) {
    return FALSE;
}

// The size counts the closing zero: "Printer" into 5 bytes gives "Prin" and the answer 4. An
// unknown id leaves an empty string in the buffer.
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    const auto& strings = win32::table().strings;
    const auto found = strings.find({win32::moduleOrProgram(module), id});
    if (found == strings.end()) {
        buffer[0] = '\0';
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    const std::size_t length =
        std::min<std::size_t>(found->second.size(), static_cast<std::size_t>(size) - 1);
    found->second.copy(buffer, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}
