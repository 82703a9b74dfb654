#pragma once

// The page objects that browser events carry. The toolkit only stores them
// and hands them out; the page-access layer derives its element and document
// handles from these and turns them back into its own handles.

#include <type_traits>

#include "core/smartpointers/CountedPtr.h"

namespace MvcMgmt {

class MvcPageElement {
public:
    virtual ~MvcPageElement() = default;
};

class MvcPageDocument {
public:
    virtual ~MvcPageDocument() = default;
};

// Each takes a counted pointer to any class derived from its pointee and
// shares its count.
class MvcPageElementPtr : public SmartPointers::CountedPtr<MvcPageElement> {
public:
    MvcPageElementPtr(MvcPageElement* element = nullptr) : CountedPtr(element) {}
    template <class U>
    requires std::is_convertible_v<U*, MvcPageElement*>
    MvcPageElementPtr(const SmartPointers::CountedPtr<U>& other) : CountedPtr<MvcPageElement>(other) {}
    MvcPageElementPtr(const MvcPageElementPtr&) = default;
    MvcPageElementPtr& operator=(const MvcPageElementPtr&) = default;
    ~MvcPageElementPtr() override {}
};

class MvcPageDocumentPtr : public SmartPointers::CountedPtr<MvcPageDocument> {
public:
    MvcPageDocumentPtr(MvcPageDocument* document = nullptr) : CountedPtr(document) {}
    template <class U>
    requires std::is_convertible_v<U*, MvcPageDocument*>
    MvcPageDocumentPtr(const SmartPointers::CountedPtr<U>& other) : CountedPtr<MvcPageDocument>(other) {}
    MvcPageDocumentPtr(const MvcPageDocumentPtr&) = default;
    MvcPageDocumentPtr& operator=(const MvcPageDocumentPtr&) = default;
    ~MvcPageDocumentPtr() override {}
};

} // namespace MvcMgmt
