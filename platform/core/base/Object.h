// CObject with run-time class information: class name, schema, base class, kind tests and
// creation by class name. A class says what it is with one DECLARE_ line in its body and is
// registered with one IMPLEMENT_ line in its source, also from a shared library.
#pragma once

#include "platform/core/base/Types.h"

#include <vector>

class CObject;
class CArchive;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF for classes that cannot be serialised
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // A new object of this class, or nullptr when the class cannot be created dynamically.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;

    // The registered class of that name, or nullptr.
    static const CRuntimeClass* FromName(const char* className);
    // Every registered class, by name.
    static std::vector<const CRuntimeClass*> Registered();
    static CObject* CreateObject(const char* className);
};

// Adds a class to the registry by name; the IMPLEMENT_ macros make one of these per class.
struct CClassRegistration {
    explicit CClassRegistration(const CRuntimeClass* cls);
};

class CObject {
public:
    // The archives open on this thread forget the object (see CArchive::ForgetObject).
    virtual ~CObject();

    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* cls) const;
    BOOL IsSerializable() const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                        \
public:                                                                                                    \
    static const CRuntimeClass class##class_name;                                                          \
    static const CRuntimeClass* GetThisClass() { return &class##class_name; }                              \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                      \
    DECLARE_DYNAMIC(class_name)                                                                            \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define SUITE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, creator)                          \
    const CRuntimeClass class_name::class##class_name = {#class_name, int(sizeof(class_name)), schema,     \
                                                         creator, RUNTIME_CLASS(base_class_name)};         \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }         \
    static const CClassRegistration suiteRegistration_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                     \
    SUITE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                   \
    CObject* class_name::CreateObject() { return new class_name; }                                         \
    SUITE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                              \
    CObject* class_name::CreateObject() { return new class_name; }                                         \
    SUITE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject)
