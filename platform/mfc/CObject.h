#pragma once

// The root of the class library's objects and their run-time classes: a
// class declared dynamic knows its name and its base class, so that an
// object can be asked what it is (IsKindOf); a class declared for dynamic
// creation can also be made from its run-time class.
//
//   class CMainFrame : public CFrameWnd {
//       DECLARE_DYNAMIC(CMainFrame)
//   };
//   IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)       // in one source file
//
// A class of the library that is not declared dynamic shares its nearest
// dynamic base's run-time class.

#include "platform/win32/base/WinTypes.h"

class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    CObject* (*m_pfnCreateObject)(); // NULL without dynamic creation
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class, or NULL when it cannot be made dynamically.
    CObject* CreateObject() const;
    // True for this class and every class it derives from.
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject {
public:
    virtual ~CObject() = default;

    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static const CRuntimeClass class##class_name;                                                            \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, create)                                         \
    const CRuntimeClass class_name::class##class_name {                                                      \
#class_name, static_cast < int>(sizeof(class_name)), create, RUNTIME_CLASS(base_class_name)          \
    };                                                                                                       \
    const CRuntimeClass* class_name::GetRuntimeClass() const {                                               \
        return RUNTIME_CLASS(class_name);                                                                    \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, class_name::CreateObject)
