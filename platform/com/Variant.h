#pragma once

// VARIANT and one-dimensional SAFEARRAYs of VARIANT, with the ownership rules
// of OLE Automation: a VARIANT owns its string, one reference to its
// interface and its array (unless VT_BYREF is set); VariantClear gives them
// back and VariantCopy duplicates them.

#include "platform/com/Unknown.h"

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
};

struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};

struct SAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    PVOID pvData;
    SAFEARRAYBOUND rgsabound[1];
};
using LPSAFEARRAY = SAFEARRAY*;

constexpr USHORT FADF_HAVEVARTYPE = 0x0080;
constexpr USHORT FADF_VARIANT = 0x0800;

struct tagVARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        LONG lVal;
        SHORT iVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        PVOID byref;
    };
};

void VariantInit(VARIANT* v);
// Frees what the variant owns and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* v);
// Clears dest, then makes it a copy of src: strings and arrays are
// duplicated, interfaces get a reference; by-reference variants are copied
// as they stand.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);

// Only VT_VARIANT arrays are made; every element starts VT_EMPTY.
SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count);
// Copies *value (a VARIANT) into the element at *index.
HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* index, void* value);
// Copies the element at *index into *value (a VARIANT the caller then owns;
// whatever it held is overwritten, not freed).
HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* index, void* value);
HRESULT SafeArrayDestroy(SAFEARRAY* array);
