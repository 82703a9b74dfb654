#pragma once

// An owning interface pointer for the browser's own code: one reference,
// released when it goes.

#include "platform/com/Unknown.h"

#include <utility>

namespace browser {

template <class T> class ComRef {
public:
    ComRef() = default;
    // Takes a new reference on object.
    explicit ComRef(T* object) : m_object(object) {
        if (m_object != nullptr)
            m_object->AddRef();
    }
    ComRef(const ComRef& other) : ComRef(other.m_object) {}
    ComRef(ComRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ComRef& operator=(ComRef other) {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~ComRef() { reset(); }

    // Takes over a reference someone else made.
    static ComRef adopt(T* object) {
        ComRef ref;
        ref.m_object = object;
        return ref;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // Hands the reference to the caller.
    T* detach() { return std::exchange(m_object, nullptr); }
    void reset() {
        if (T* object = std::exchange(m_object, nullptr))
            object->Release();
    }
    // For out-parameters: drops the current object first.
    T** put() {
        reset();
        return &m_object;
    }

private:
    T* m_object = nullptr;
};

} // namespace browser
