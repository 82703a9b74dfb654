#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

namespace SmartPointers {

// The owning smart pointer of the whole program. The count lives in its own
// allocation, made even for a null pointee, and is shared by every copy; the
// last copy to go frees the count first and then deletes the object. Counting
// is plain arithmetic: everything runs on the user-interface thread.
//
// Each shared type gets a named subclass ending in Ptr that adds nothing but
// its constructors and a virtual destructor (see SMARTPOINTERS_DECLARE_PTR).
template <class T> class CountedPtr {
    template <class U> friend class CountedPtr;

public:
    CountedPtr(T* object = nullptr) : m_object(object), m_count(new (std::nothrow) std::int32_t(1)) {}

    CountedPtr(const CountedPtr& other) : m_object(other.m_object), m_count(other.m_count) {
        if (m_count != nullptr)
            ++*m_count;
    }

    // A pointer to a base class of other's pointee, sharing other's count. The
    // base must have a virtual destructor: this share may be the last.
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) CountedPtr(const CountedPtr<U>& other)
        : m_object(other.m_object), m_count(other.m_count) {
        static_assert(std::has_virtual_destructor_v<T>, "the last share deletes through T");
        if (m_count != nullptr)
            ++*m_count;
    }

    // other's pointee when it is a T, sharing other's count; otherwise null.
    template <class U> static CountedPtr dynamicCast(const CountedPtr<U>& other) {
        T* object = dynamic_cast<T*>(other.m_object);
        if (object == nullptr || other.m_count == nullptr)
            return CountedPtr();
        return CountedPtr(object, other.m_count);
    }

    virtual ~CountedPtr() { release(); }

    CountedPtr& operator=(const CountedPtr& other) {
        if (this == &other)
            return *this;
        release();
        m_object = other.m_object;
        m_count = other.m_count;
        if (m_count != nullptr)
            ++*m_count;
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    bool isNull() const { return m_object == nullptr; }

    // Same object address; the counts are not compared, so two separately made
    // null pointers are equal.
    template <class U> bool operator==(const CountedPtr<U>& other) const { return m_object == other.get(); }

    // The number of live pointers sharing the count (0 when there is none).
    std::int32_t useCount() const { return m_count == nullptr ? 0 : *m_count; }

    // Gives up this pointer's share. The last share frees the count first and
    // then deletes the object. Either way this pointer is left holding nothing,
    // so a later release (its destructor) cannot count the same share twice.
    void release() {
        if (m_count == nullptr)
            return;
        std::int32_t* count = m_count;
        T* object = m_object;
        m_count = nullptr;
        m_object = nullptr;
        if (--*count != 0)
            return;
        delete count;
        delete object;
    }

private:
    // Another share of an existing count.
    CountedPtr(T* object, std::int32_t* count) : m_object(object), m_count(count) { ++*m_count; }

    T* m_object;
    std::int32_t* m_count;
};

} // namespace SmartPointers

// Declares `Name` as the named counted pointer to `Pointee`: a CountedPtr with
// the three constructors and its own virtual destructor, and no data.
#define SMARTPOINTERS_DECLARE_PTR(Name, Pointee)                                                             \
    class Name : public ::SmartPointers::CountedPtr<Pointee> {                                               \
    public:                                                                                                  \
        Name(Pointee* object = nullptr) : ::SmartPointers::CountedPtr<Pointee>(object) {}                    \
        Name(const ::SmartPointers::CountedPtr<Pointee>& other)                                              \
            : ::SmartPointers::CountedPtr<Pointee>(other) {}                                                 \
        Name(const Name& other) = default;                                                                   \
        Name& operator=(const Name& other) = default;                                                        \
        ~Name() override {}                                                                                  \
    }
