/*
 * Checks who owns what as strings, variants and arrays are created, copied and cleared. Strings
 * are compared by address and content to tell a duplicate from a shared pointer, and interface
 * references are read from a counter in a local object. Several tests clear the source first and
 * then read the copy, which works only if the copy stands on its own.
 */
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An interface object that counts its references, to see who holds one.
class CountingObject final : public IDispatch {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++refs; }
    // Never deletes, so the object can live on the stack and its count can be read after the last
    // variant lets go.
    ULONG Release() override { return --refs; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
    // Starts with the test's own reference: 1 means that no variant holds the object, 2 that one
    // does.
    ULONG refs = 1;
};

// The caller owns the string and has to pass the result to VariantClear.
VARIANT stringVariant(const char16_t* text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
}

TEST(BstrTest, KeepsLengthEmbeddedZerosAndTerminator) {
    const char16_t text[] = {u'a', 0, u'b'};
    BSTR s = SysAllocStringLen(text, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 3u);
    // Both sides are built with an explicit length, since a zero-terminated comparison would stop
    // after the first letter.
    EXPECT_EQ(std::u16string(s, 3), std::u16string(text, 3));
    EXPECT_EQ(s[3], 0);
    SysFreeString(s);

    BSTR plain = SysAllocString(u"Hello");
    EXPECT_EQ(SysStringLen(plain), 5u);
    EXPECT_EQ(std::u16string(plain), u"Hello");
    SysFreeString(plain);

    BSTR blank = SysAllocStringLen(nullptr, 2);
    EXPECT_EQ(SysStringLen(blank), 2u);
    EXPECT_EQ(blank[0], 0);
    SysFreeString(blank);
}

TEST(BstrTest, NullIsTheEmptyString) {
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(VariantTest, ClearGivesBackWhatTheVariantOwns) {
    VARIANT s = stringVariant(u"text"); // a leak here would fail under the leak checker
    EXPECT_EQ(VariantClear(&s), S_OK);
    EXPECT_EQ(s.vt, VT_EMPTY);

    CountingObject object;
    VARIANT d;
    VariantInit(&d);
    d.vt = VT_DISPATCH;
    d.pdispVal = &object;
    // The pointer was stored by hand, so this adds the reference that VariantClear will release:
    // the count goes from 1 to 2 and back.
    object.AddRef();
    VariantClear(&d);
    EXPECT_EQ(object.refs, 1u);

    // By reference: the variant owns nothing.
    BSTR held = SysAllocString(u"kept");
    VARIANT r;
    VariantInit(&r);
    // The variant holds the address of held, not the string, so held must still be readable after
    // the clear.
    r.vt = VT_BSTR | VT_BYREF;
    r.byref = &held;
    VariantClear(&r);
    EXPECT_EQ(std::u16string(held), u"kept");
    SysFreeString(held);
}

TEST(VariantTest, CopyDuplicatesStringsAndCountsInterfaces) {
    VARIANT source = stringVariant(u"abc");
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
    EXPECT_EQ(copy.vt, VT_BSTR);
    EXPECT_NE(copy.bstrVal, source.bstrVal);
    EXPECT_EQ(std::u16string(copy.bstrVal), u"abc");

    // Copying over a variant frees what it held before.
    CountingObject object;
    VARIANT d;
    VariantInit(&d);
    d.vt = VT_DISPATCH;
    // No reference is added here and d is never cleared. The count of 2 after the copy is
    // therefore the test's reference plus the one VariantCopy took.
    d.pdispVal = &object;
    ASSERT_EQ(VariantCopy(&copy, &d), S_OK);
    EXPECT_EQ(object.refs, 2u);
    VariantClear(&copy);
    EXPECT_EQ(object.refs, 1u);
    VariantClear(&source);
}

TEST(SafeArrayTest, VectorOfVariantsHoldsCopies) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->cDims, 1);
    EXPECT_EQ(array->rgsabound[0].cElements, 2u);

    VARIANT header = stringVariant(u" ");
    LONG index = 0;
    EXPECT_EQ(SafeArrayPutElement(array, &index, &header), S_OK);
    VariantClear(&header); // the array holds its own copy

    // Left uninitialised on purpose of the call's contract: SafeArrayGetElement initialises it
    // before copying.
    VARIANT read;
    EXPECT_EQ(SafeArrayGetElement(array, &index, &read), S_OK);
    EXPECT_EQ(read.vt, VT_BSTR);
    EXPECT_EQ(std::u16string(read.bstrVal), u" ");
    VariantClear(&read);

    index = 1;
    EXPECT_EQ(SafeArrayGetElement(array, &index, &read), S_OK);
    EXPECT_EQ(read.vt, VT_EMPTY);
    // Two elements from lower bound 0 make 0 and 1 the valid indexes, so 2 and -1 are the nearest
    // ones outside.
    index = 2;
    EXPECT_EQ(SafeArrayGetElement(array, &index, &read), DISP_E_BADINDEX);
    index = -1;
    EXPECT_EQ(SafeArrayPutElement(array, &index, &read), DISP_E_BADINDEX);

    // A variant that owns an array copies it deeply and destroys it on clear.
    VARIANT holder;
    VariantInit(&holder);
    holder.vt = VT_ARRAY | VT_VARIANT;
    // From here holder owns the array, so clearing holder destroys it and the test makes no
    // SafeArrayDestroy call.
    holder.parray = array;
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &holder), S_OK);
    EXPECT_NE(copy.parray, array);
    VariantClear(&holder);
    index = 0;
    // The original array is gone by now, so the text can only come from the copy's own element.
    EXPECT_EQ(SafeArrayGetElement(copy.parray, &index, &read), S_OK);
    EXPECT_EQ(std::u16string(read.bstrVal), u" ");
    VariantClear(&read);
    VariantClear(&copy);
}

TEST(SafeArrayTest, LowerBoundAndDestroyReleaseInterfaces) {
    CountingObject object;
    // With lower bound 5 and one element, 5 is the only valid index.
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 5, 1);
    VARIANT d;
    VariantInit(&d);
    d.vt = VT_DISPATCH;
    d.pdispVal = &object;
    LONG index = 5;
    ASSERT_EQ(SafeArrayPutElement(array, &index, &d), S_OK);
    EXPECT_EQ(object.refs, 2u);
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
    EXPECT_EQ(object.refs, 1u);

    EXPECT_EQ(SafeArrayCreateVector(VT_BSTR, 0, 1), nullptr);
}

} // namespace
