/*
 * Implements run-time class information: a locked registry from class name to class record,
 * base-chain tests and creation by name. Static CClassRegistration objects fill the registry, and
 * FromName reads it for the by-name CreateObject. Objects reach their own record through the
 * virtual GetRuntimeClass, on which the kind and schema tests rest.
 */
#include "platform/core/base/Object.h"

#include "platform/core/archive/Archive.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// Filled while shared libraries load their static objects, before anything looks a class up; the
// lock covers libraries loaded later on another thread.
struct Registry {
    std::mutex lock;
    std::map<std::string, const CRuntimeClass*> byName;
};

// A function-local static is built on first call, so registrations running during static
// initialisation find it ready whatever order the source files initialise in.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

const CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

CClassRegistration::CClassRegistration(const CRuntimeClass* cls) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    // emplace leaves an existing entry alone: the first class registered under a name wins.
    r.byName.emplace(cls->m_lpszClassName, cls);
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    // The walk starts at the class itself, so a class counts as derived from itself; a null base
    // gives FALSE.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return TRUE;
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className) {
    if (!className)
        return nullptr;
    // CObject's record is written out by hand above, without the macro that registers a class, so
    // its name is answered here.
    if (std::strcmp(className, "CObject") == 0)
        return &CObject::classCObject;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.byName.find(className);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const CRuntimeClass*> CRuntimeClass::Registered() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    std::vector<const CRuntimeClass*> classes;
    for (const auto& [name, cls] : r.byName)
        classes.push_back(cls);
    return classes;
}

CObject* CRuntimeClass::CreateObject(const char* className) {
    const CRuntimeClass* cls = FromName(className);
    return cls ? cls->CreateObject() : nullptr;
}

// The derived parts are already destroyed here, so the object serves only as an address to forget.
CObject::~CObject() { CArchive::ForgetObject(this); }

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

void CObject::Serialize(CArchive&) {}
