/*
 * Defines the interface identifiers, compares GUIDs and creates new ones. CoCreateGuid asks the
 * source set through setGuidSource, or takes OpenSSL random bytes while none is set. The source
 * and its context are one setting for the whole process.
 */
#include "platform/com/ComTypes.h"
#include "platform/com/TaxImportListener.h"
#include "platform/openssl/OpenSsl.h"

#include <cstring>

const IID IID_NULL = {0x00000000, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ISequentialStream = {
    0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IPersistStreamInit = {
    0x7FD52380, 0x4E07, 0x101B, {0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
const IID IID_IConnectionPointContainer = {
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID IID_IConnectionPoint = {
    0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ITaxImportListener = {
    0xC2E04EBD, 0xBBD0, 0x11D2, {0xA4, 0x4F, 0x00, 0xC0, 0x4F, 0x99, 0x1E, 0xE0}};

bool IsEqualGUID(REFGUID a, REFGUID b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

namespace {

// Null selects randomGuid, so setting a null source brings the random GUIDs back.
GuidSource guidSource = nullptr;
void* guidSourceContext = nullptr;

bool randomGuid(GUID* guid) {
    unsigned char bytes[16];
    if (openssl::RAND_bytes(bytes, sizeof bytes) != 1)
        return false;
    // The high four bits become 4 and the low four stay random: 0xAB becomes 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    // The top two bits become binary 10 and the other six stay random: 0xFF becomes 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    // The fields are built most significant byte first, whatever the byte order of the machine.
    // That puts the version digit at the front of Data3: bytes 0x4B and 0x12 give 0x4B12.
    guid->Data1 = static_cast<DWORD>(bytes[0]) << 24 | static_cast<DWORD>(bytes[1]) << 16 |
                  static_cast<DWORD>(bytes[2]) << 8 | bytes[3];
    guid->Data2 = static_cast<WORD>(bytes[4] << 8 | bytes[5]);
    guid->Data3 = static_cast<WORD>(bytes[6] << 8 | bytes[7]);
    std::memcpy(guid->Data4, bytes + 8, 8);
    return true;
}

} // namespace

namespace com {

void setGuidSource(GuidSource source, void* context) {
    guidSource = source;
    guidSourceContext = context;
}

} // namespace com

HRESULT CoCreateGuid(GUID* guid) {
    if (guid == nullptr)
        return E_INVALIDARG;
    const bool made = guidSource != nullptr ? guidSource(guid, guidSourceContext) : randomGuid(guid);
    return made ? S_OK : E_FAIL;
}
