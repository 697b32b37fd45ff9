// The implicit sharing behind the suite's value types (point lists, stitch segments, stitch
// lists): copies of a handle share one representation until one of them changes, and the change
// first gives the changing handle a representation of its own.
#pragma once

#include <atomic>
#include <memory>
#include <utility>

// The reference count a shared representation carries. A copy of a representation starts
// unshared, whatever the count of the one it was copied from.
class CSharedCount {
public:
    CSharedCount() = default;
    CSharedCount(const CSharedCount&) {}
    CSharedCount& operator=(const CSharedCount&) { return *this; }

    // Number of handles sharing the representation. Atomic, so that copies handed to other
    // threads may be released there; one handle is still used from one thread at a time.
    std::atomic<int> m_nRefs{1};
};

// Asks a handle to make its representation only when first written (see CCopyOnWrite).
struct CDeferRep {
    explicit CDeferRep() = default;
};
inline constexpr CDeferRep deferRep{};

// A handle onto a Rep derived from CSharedCount. Copy on write makes the new representation with
// Rep's copy constructor, which decides how deep the copy goes.
// A handle made with deferRep holds no representation until its first write, so that the many
// values created empty and never filled cost no allocation; until then reads see one default
// representation that nothing ever changes.
template <class Rep> class CCopyOnWrite {
public:
    CCopyOnWrite() : m_pRep(new Rep) {}
    explicit CCopyOnWrite(CDeferRep) noexcept : m_pRep(nullptr) {}
    explicit CCopyOnWrite(std::unique_ptr<Rep> rep) : m_pRep(rep.release()) {}
    CCopyOnWrite(const CCopyOnWrite& other) noexcept : m_pRep(other.m_pRep) { AddRef(m_pRep); }
    CCopyOnWrite& operator=(const CCopyOnWrite& other) noexcept {
        if (m_pRep != other.m_pRep) {
            AddRef(other.m_pRep);
            Release(std::exchange(m_pRep, other.m_pRep));
        }
        return *this;
    }
    ~CCopyOnWrite() { Release(m_pRep); }

    // For reading; never null.
    const Rep* Get() const { return m_pRep ? m_pRep : &Unwritten(); }
    const Rep* operator->() const { return Get(); }
    bool IsShared() const { return m_pRep && m_pRep->m_nRefs.load(std::memory_order_acquire) > 1; }
    // True while a deferred handle has not been written.
    bool IsDeferred() const { return !m_pRep; }

    // For changing: a representation no other handle sees. A failed copy leaves the handle as
    // it was.
    Rep* Write() {
        if (!m_pRep)
            m_pRep = new Rep;
        else if (IsShared())
            Reset(std::make_unique<Rep>(*m_pRep));
        return m_pRep;
    }
    // Takes the given representation in place of the current one.
    void Reset(std::unique_ptr<Rep> rep) { Release(std::exchange(m_pRep, rep.release())); }
    // For changing in place: the representation when this handle alone holds it; null otherwise.
    Rep* Sole() noexcept { return m_pRep && m_pRep->m_nRefs.load(std::memory_order_acquire) == 1 ? m_pRep : nullptr; }
    // For an owner that destroys the representation in place: the representation when this handle
    // alone holds it, taken out (the handle then holds none, as an unwritten deferred one); null
    // otherwise, the handle left as it was.
    Rep* TakeSole() noexcept {
        if (!m_pRep || m_pRep->m_nRefs.load(std::memory_order_acquire) != 1)
            return nullptr;
        return std::exchange(m_pRep, nullptr);
    }

private:
    // What an unwritten deferred handle reads: a constant, never counted nor changed.
    static const Rep& Unwritten() {
        static const Rep unwritten{};
        return unwritten;
    }
    static void AddRef(Rep* rep) {
        if (rep)
            rep->m_nRefs.fetch_add(1, std::memory_order_relaxed);
    }
    // A handle alone on its representation lets go of it without an atomic write: no other
    // handle is left that could add a reference meanwhile.
    static void Release(Rep* rep) {
        if (rep && (rep->m_nRefs.load(std::memory_order_acquire) == 1 ||
                    rep->m_nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1))
            delete rep;
    }

    Rep* m_pRep;
};
