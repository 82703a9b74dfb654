/*
 * Exercises the COM basics that the other code builds on: result codes and type numbers, GUIDs,
 * text conversion, memory streams and the error exception. Constants are compared with literal
 * numbers, and behaviour is checked through the public calls alone. The tests are independent, but
 * the GUID source is shared by the process, so the test that replaces it also has to withdraw it.
 */
#include "platform/com/ComError.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/Conversion.h"
#include "platform/com/PersistStreamInit.h"
#include "platform/com/Stream.h"
#include "platform/com/TaxImportListener.h"
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ComValuesTest, ResultsAndTypesHaveTheirWindowsValues) {
    // Both fields are wider than a result code. The casts to unsigned in the table keep failures
    // positive when they widen, so E_NOTIMPL compares as 0x80004001 and not as a negative number.
    struct Case {
        long long actual;
        long long expected;
    };
    const Case cases[] = {
        {S_OK, 0},
        {S_FALSE, 1},
        {static_cast<unsigned>(E_NOTIMPL), 0x80004001},
        {static_cast<unsigned>(E_NOINTERFACE), 0x80004002},
        {static_cast<unsigned>(E_POINTER), 0x80004003},
        {static_cast<unsigned>(E_ABORT), 0x80004004},
        {static_cast<unsigned>(E_FAIL), 0x80004005},
        {static_cast<unsigned>(E_UNEXPECTED), 0x8000FFFF},
        {static_cast<unsigned>(E_OUTOFMEMORY), 0x8007000E},
        {static_cast<unsigned>(E_INVALIDARG), 0x80070057},
        {static_cast<unsigned>(CLASS_E_NOAGGREGATION), 0x80040110},
        {static_cast<unsigned>(REGDB_E_CLASSNOTREG), 0x80040154},
        {static_cast<unsigned>(DISP_E_MEMBERNOTFOUND), 0x80020003},
        {static_cast<unsigned>(DISP_E_UNKNOWNNAME), 0x80020006},
        {static_cast<unsigned>(TAXPARTNER_E_WRONGPASSWORD), 0x800A1406},
        {static_cast<unsigned>(TAXPARTNER_E_NOTLOCALFILE), 0x800A140B},
        {DISPATCH_METHOD, 1},
        {DISPATCH_PROPERTYGET, 2},
        {DISPATCH_PROPERTYPUT, 4},
        {LOCALE_USER_DEFAULT, 0x400},
        {VT_EMPTY, 0},
        {VT_NULL, 1},
        {VT_I2, 2},
        {VT_I4, 3},
        {VT_BSTR, 8},
        {VT_DISPATCH, 9},
        {VT_BOOL, 11},
        {VT_VARIANT, 12},
        {VT_UNKNOWN, 13},
        {VT_ARRAY, 0x2000},
        {VT_BYREF, 0x4000},
        {VARIANT_TRUE, -1},
        {VARIANT_FALSE, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    EXPECT_TRUE(FAILED(E_FAIL));
    // S_FALSE is 1, and any result that is not negative counts as success, so callers that need
    // S_OK have to compare with it directly.
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    // wchar_t has four bytes on Linux, so OLECHAR must be a separate two-byte type to hold UTF-16.
    EXPECT_EQ(sizeof(OLECHAR), 2u);
    // Four 16-bit fields and an 8-byte union: 8 + 8 = 16.
    EXPECT_EQ(sizeof(VARIANT), 16u);
}

TEST(ComValuesTest, InterfaceIdsCompareByValue) {
    EXPECT_EQ(IID_IDispatch.Data1, 0x00020400u);
    EXPECT_EQ(IID_ITaxImportListener.Data1, 0xC2E04EBDu);
    EXPECT_EQ(IID_ITaxImportListener.Data4[7], 0xE0);
    EXPECT_TRUE(IID_IUnknown == IID_IUnknown);
    EXPECT_FALSE(IID_IUnknown == IID_IDispatch);
    GUID copy = IID_IStream;
    EXPECT_TRUE(IsEqualGUID(copy, IID_IStream));
    // Flips one bit in the last byte, so a comparison that stopped early would still call the two
    // equal.
    copy.Data4[7] ^= 1;
    EXPECT_FALSE(IsEqualGUID(copy, IID_IStream));
}

TEST(GuidTest, RandomGuidsAreVersionFourAndDiffer) {
    GUID a, b;
    ASSERT_EQ(CoCreateGuid(&a), S_OK);
    ASSERT_EQ(CoCreateGuid(&b), S_OK);
    EXPECT_FALSE(a == b);
    // The top four bits of Data3 hold the version, 4 for random GUIDs. The top two bits of
    // Data4[0] must be binary 10, so that byte lies between 0x80 and 0xBF.
    EXPECT_EQ(a.Data3 >> 12, 4);
    EXPECT_EQ(a.Data4[0] & 0xC0, 0x80);
}

TEST(GuidTest, ASourceGivesAKnownSequenceOrAFailure) {
    struct Sequence {
        DWORD next = 1;
        bool fail = false;
    } sequence;
    // The lambda captures nothing and reaches its counter through the context pointer, as a plain
    // function would.
    com::setGuidSource(
        [](GUID* guid, void* context) {
            auto* s = static_cast<Sequence*>(context);
            if (s->fail)
                return false;
            *guid = GUID{};
            guid->Data1 = s->next++;
            return true;
        },
        &sequence);
    GUID guid;
    EXPECT_EQ(CoCreateGuid(&guid), S_OK);
    EXPECT_EQ(guid.Data1, 1u);
    EXPECT_EQ(CoCreateGuid(&guid), S_OK);
    EXPECT_EQ(guid.Data1, 2u);
    sequence.fail = true;
    EXPECT_EQ(CoCreateGuid(&guid), E_FAIL);
    // The source still points at sequence, a local, so it must be withdrawn before the test
    // returns.
    com::setGuidSource(nullptr, nullptr);
}

TEST(ConversionTest, Windows1252AndUtf16RoundTrip) {
    USES_CONVERSION;
    // The euro sign and the curly quotes live in 0x80-0x9F in Windows-1252.
    const char ansi[] = "Tax \x80 \x93q\x94 caf\xE9";
    // Byte 0x80 becomes U+20AC, 0x93 and 0x94 become U+201C and U+201D, and 0xE9 keeps its value
    // as U+00E9. Only the first three need a table, as their code points differ from the bytes.
    OLECHAR* wide = A2W(ansi);
    EXPECT_EQ(std::u16string(wide), u"Tax \u20AC \u201Cq\u201D caf\u00E9");
    EXPECT_STREQ(W2A(wide), ansi);
    EXPECT_STREQ(OLE2A(T2OLE("plain")), "plain");
    // No Windows-1252 form.
    EXPECT_STREQ(W2A(u"a\u4E2Db"), "a?b");
    EXPECT_EQ(A2W(nullptr), nullptr);
    EXPECT_EQ(W2A(nullptr), nullptr);
    EXPECT_EQ(com::ansiToWide(""), u"");
}

TEST(StreamTest, ReadsBackWhatWasWritten) {
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ULONG count = 0;
    // Eight characters and the terminating zero make 9 bytes; the positions below count on that.
    EXPECT_EQ(stream->Write("<p>x</p>", 9, &count), S_OK);
    EXPECT_EQ(count, 9u);
    LARGE_INTEGER move;
    move.QuadPart = 3;
    ULARGE_INTEGER position;
    ASSERT_EQ(stream->Seek(move, STREAM_SEEK_SET, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 3u);
    // Zeroed, so the two bytes read next already form a terminated string.
    char buffer[16] = {};
    EXPECT_EQ(stream->Read(buffer, 2, &count), S_OK);
    EXPECT_STREQ(buffer, "x<");
    // Fewer bytes than asked: S_FALSE.
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &count), S_FALSE);
    // The seek to 3 and the read of 2 leave the position at 5, and 9 - 5 = 4 bytes remain, the
    // last of them the zero.
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(std::memcmp(buffer, "/p>", 4), 0);
    move.QuadPart = -1;
    EXPECT_EQ(stream->Seek(move, STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
    // Two back from the end of 9 bytes is position 7.
    move.QuadPart = -2;
    EXPECT_EQ(stream->Seek(move, STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 7u);
    stream->Release();
}

TEST(StreamTest, AnswersItsInterfaces) {
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    void* object = nullptr;
    EXPECT_EQ(stream->QueryInterface(IID_ISequentialStream, &object), S_OK);
    EXPECT_EQ(object, static_cast<void*>(stream));
    // A successful query added a reference, which has to be released apart from the stream's first
    // one.
    static_cast<IUnknown*>(object)->Release();
    EXPECT_EQ(stream->QueryInterface(IID_IDispatch, &object), E_NOINTERFACE);
    // object still held the stream's address from the first query, so null shows that a failed
    // query writes its result too.
    EXPECT_EQ(object, nullptr);
    stream->Release();
}

TEST(ComErrorTest, CarriesTheResultAndItsText) {
    try {
        throw _com_error(E_NOINTERFACE);
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), E_NOINTERFACE);
        EXPECT_STREQ(error.ErrorMessage(), "No such interface supported.");
    }
    // A code without a known text still gives a message, with the number in it.
    EXPECT_STREQ(_com_error(static_cast<HRESULT>(0x80041234)).ErrorMessage(), "Unknown error 0x80041234");
}

} // namespace
