/*
 * Creates, copies and frees variants and the one-dimensional arrays that hold them. VariantClear
 * and SafeArrayDestroy call each other, as do VariantCopy and copyArray, so nested arrays are
 * freed and duplicated to their full depth. The element calls check the array and the index first,
 * then hand the work to VariantCopy. VariantCopy clears its destination before writing, so a
 * destination has to be initialised before it gets there.
 */
#include "platform/com/Variant.h"

#include "platform/com/Bstr.h"

#include <cstdlib>
#include <cstring>

namespace {

// Indexes count from the lower bound: with lower bound 5 and one element, index 5 gives offset 0,
// while 4 (offset -1) and 6 (offset 1) give null.
VARIANT* elementAt(SAFEARRAY* array, LONG index) {
    const LONG offset = index - array->rgsabound[0].lLbound;
    if (offset < 0 || static_cast<ULONG>(offset) >= array->rgsabound[0].cElements)
        return nullptr;
    return static_cast<VARIANT*>(array->pvData) + offset;
}

bool isVariantVector(const SAFEARRAY* array) {
    return array != nullptr && array->cDims == 1 && (array->fFeatures & FADF_VARIANT) != 0;
}

SAFEARRAY* copyArray(const SAFEARRAY* source) {
    if (!isVariantVector(source))
        return nullptr;
    SAFEARRAY* copy =
        SafeArrayCreateVector(VT_VARIANT, source->rgsabound[0].lLbound, source->rgsabound[0].cElements);
    if (copy == nullptr)
        return nullptr;
    const auto* from = static_cast<const VARIANT*>(source->pvData);
    auto* to = static_cast<VARIANT*>(copy->pvData);
    for (ULONG i = 0; i < source->rgsabound[0].cElements; ++i) {
        if (FAILED(VariantCopy(&to[i], &from[i]))) {
            // The elements not reached yet are still VT_EMPTY from creation, so a partly filled
            // copy can be destroyed like a full one.
            SafeArrayDestroy(copy);
            return nullptr;
        }
    }
    return copy;
}

} // namespace

void VariantInit(VARIANT* v) {
    v->vt = VT_EMPTY;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    v->llVal = 0;
}

HRESULT VariantClear(VARIANT* v) {
    if (v == nullptr)
        return E_INVALIDARG;
    // With VT_BYREF set the union holds an address that belongs to someone else, so nothing is
    // freed.
    if ((v->vt & VT_BYREF) == 0) {
        if ((v->vt & VT_ARRAY) != 0)
            SafeArrayDestroy(v->parray);
        else if (v->vt == VT_BSTR)
            SysFreeString(v->bstrVal);
        else if ((v->vt == VT_DISPATCH || v->vt == VT_UNKNOWN) && v->punkVal != nullptr)
            v->punkVal->Release();
    }
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
    if (dest == nullptr || src == nullptr)
        return E_INVALIDARG;
    // Clearing dest first would free the very contents about to be copied.
    if (dest == src)
        return S_OK;
    VariantClear(dest);
    // Work goes on in a local, so a failed duplication returns with dest left VT_EMPTY.
    VARIANT copy = *src;
    if ((src->vt & VT_BYREF) == 0) {
        if ((src->vt & VT_ARRAY) != 0) {
            // A null array stays null and is no failure. copyArray also gives null for an array
            // that is not a vector of variants, which is reported as E_OUTOFMEMORY too.
            if (src->parray != nullptr && (copy.parray = copyArray(src->parray)) == nullptr)
                return E_OUTOFMEMORY;
        } else if (src->vt == VT_BSTR) {
            // Copying by length keeps zeros inside the string.
            if (src->bstrVal != nullptr &&
                (copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal))) == nullptr)
                return E_OUTOFMEMORY;
        } else if ((src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) && src->punkVal != nullptr) {
            src->punkVal->AddRef();
        }
    }
    *dest = copy;
    return S_OK;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count) {
    if (type != VT_VARIANT || count > 0x00FFFFFF)
        return nullptr;
    auto* array = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
    if (array == nullptr)
        return nullptr;
    array->cDims = 1;
    array->fFeatures = FADF_HAVEVARTYPE | FADF_VARIANT;
    array->cbElements = sizeof(VARIANT);
    array->rgsabound[0].cElements = count;
    array->rgsabound[0].lLbound = lowerBound;
    // calloc may return null for a size of zero, so an empty vector still gets one slot and null
    // can only mean failure.
    array->pvData = std::calloc(count == 0 ? 1 : count, sizeof(VARIANT));
    if (array->pvData == nullptr) {
        std::free(array);
        return nullptr;
    }
    auto* elements = static_cast<VARIANT*>(array->pvData);
    for (ULONG i = 0; i < count; ++i)
        VariantInit(&elements[i]);
    return array;
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* index, void* value) {
    if (!isVariantVector(array) || index == nullptr || value == nullptr)
        return E_INVALIDARG;
    VARIANT* element = elementAt(array, *index);
    if (element == nullptr)
        return DISP_E_BADINDEX;
    return VariantCopy(element, static_cast<const VARIANT*>(value));
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* index, void* value) {
    if (!isVariantVector(array) || index == nullptr || value == nullptr)
        return E_INVALIDARG;
    const VARIANT* element = elementAt(array, *index);
    if (element == nullptr)
        return DISP_E_BADINDEX;
    auto* out = static_cast<VARIANT*>(value);
    // The caller's variant may be uninitialised, and VariantCopy would try to free whatever its
    // bytes seem to own.
    VariantInit(out);
    return VariantCopy(out, element);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    if (array == nullptr)
        return S_OK;
    if ((array->fFeatures & FADF_VARIANT) != 0) {
        auto* elements = static_cast<VARIANT*>(array->pvData);
        for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i)
            VariantClear(&elements[i]);
    }
    std::free(array->pvData);
    std::free(array);
    return S_OK;
}
