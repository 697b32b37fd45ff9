// CPoints: the point list of stitch coordinates and outlines. A value type with copy-on-write
// sharing: copies share one representation until one of them changes. Each point is packed into
// one 32-bit word (x in the low half, y in the high half, both 16-bit two's complement), so a
// coordinate outside -32768..32767 reads back wrapped.
#pragma once

#include "geometry/internal/JointBlock.h"
#include "geometry/internal/PointWords.h"

#include "platform/core/collections/CopyOnWrite.h"
#include "platform/core/base/Object.h"
#include "platform/core/base/Point.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

// The storage that lists share, with the box of its points once asked for: a design drawn again
// and again passes over its lists out of sight without reading their points. Changes go through
// CPoints::Writable, which forgets the box; readers sharing the list may fill it in at the same
// time, all with the same value.
struct CPointsRep : CSharedCount {
    CPointsRep() = default;
    CPointsRep(const CPointsRep& other) : CSharedCount(other), m_points(other.m_points) {}
    CPointsRep& operator=(const CPointsRep&) = delete;

    // A list may be made in one block with the stitch segment holding it (see CJointBlock).
    void operator delete(CPointsRep* rep, std::destroying_delete_t) noexcept {
        CJointBlockLink::Free(rep, rep->m_Joint);
    }

    // left, top, right, bottom as 16-bit fields from the low end; left above right: not known.
    static constexpr std::uint64_t unknownBox = 0x7FFFu;

    ~CPointsRep() { delete[] m_runBoxes.load(std::memory_order_relaxed); }

    CPointWords m_points;
    mutable std::atomic<std::uint64_t> m_box{unknownBox};
    // The boxes of the points' runs once asked for (CPoints::GetRunBoxes), null before; dropped
    // with every change.
    mutable std::atomic<std::uint64_t*> m_runBoxes{nullptr};
    CJointBlockLink m_Joint;
};

class CPoints : public CObject {
    DECLARE_SERIAL(CPoints)
public:
    CPoints() = default;
    CPoints(const CPoints& other) = default;
    // Holds the representation given (one made in a joint block, say).
    explicit CPoints(std::unique_ptr<CPointsRep> rep) : m_rep(std::move(rep)) {}
    const CPoints& operator=(const CPoints& other);
    ~CPoints() override = default;

    int GetSize() const { return int(m_rep->m_points.size()); }
    // A bad index raises the invalid-argument exception.
    void GetAt(int i, CPoint* pt) const { Unpack(m_rep->m_points[Check(i)], &pt->x, &pt->y); }
    void GetAt(int i, int* x, int* y) const {
        LONG px = 0, py = 0;
        Unpack(m_rep->m_points[Check(i)], &px, &py);
        *x = px;
        *y = py;
    }
    // The packed points (Unpack reads them), for readers that walk long lists; valid until the
    // list changes.
    const DWORD* GetPacked() const { return m_rep->m_points.data(); }
    // The least and greatest x and y of the points (false, and nothing set, for an empty list).
    // Kept with the points until they change.
    bool GetBounds(LONG* left, LONG* top, LONG* right, LONG* bottom) const;
    // The boxes of the points in runs, for passing over the parts of a long list out of sight (a
    // zoomed view of a fill): run k holds points k * kRunPoints to (k + 1) * kRunPoints, the last
    // one what is left, so that the line into each point after a run's first lies in that run's
    // box. Each box is packed as left, top, right, bottom, 16-bit fields from the low end (the
    // coordinates as the list holds them); RunBox unpacks one. Null for a list of fewer than two
    // runs' points. Made at the first ask and kept with the points until they change; readers
    // sharing the list may ask at the same time.
    static constexpr int kRunPoints = 32;
    const std::uint64_t* GetRunBoxes() const;
    // Hints for a reader that comes to many lists in turn, each in another part of memory (a
    // zoomed view drawing the lists in sight): the representation asked for first, then its
    // words and run boxes, so that their loads overlap the reading of the lists before.
    // Nothing is read but the representation, and nothing made.
    void PrefetchRep() const { __builtin_prefetch(m_rep.Get()); }
    void PrefetchPoints() const {
        const CPointsRep* rep = m_rep.Get();
        __builtin_prefetch(rep->m_points.data());
        if (const std::uint64_t* runs = rep->m_runBoxes.load(std::memory_order_relaxed)) {
            // The first lines of the boxes; the processor follows on from there.
            __builtin_prefetch(runs);
            __builtin_prefetch(runs + 8);
            __builtin_prefetch(runs + 16);
        }
    }
    // The number of runs of a list of n points.
    static int RunCount(int n) { return n > 1 ? (n - 2) / kRunPoints + 1 : 0; }
    static void RunBox(std::uint64_t box, LONG* left, LONG* top, LONG* right, LONG* bottom) {
        *left = SHORT(WORD(box));
        *top = SHORT(WORD(box >> 16));
        *right = SHORT(WORD(box >> 32));
        *bottom = SHORT(WORD(box >> 48));
    }
    // Equal when sharing one representation or holding the same stored 16-bit values.
    int operator==(const CPoints& other) const;
    int operator!=(const CPoints& other) const { return !(*this == other); }

    void Add(const CPoint& pt) { Add(pt.x, pt.y); }
    void Add(int x, int y);
    void SetAt(int i, const CPoint& pt) { SetAt(i, pt.x, pt.y); }
    void SetAt(int i, int x, int y);
    // The count points from index i on; a range outside the list raises the invalid-argument
    // exception. One call for a whole run of points, as a stitch generator hands them over.
    void SetRange(int i, const CPoint* points, int count);
    // Before index i; an index at the end appends, one past it first grows the list with (0, 0).
    void InsertAt(int i, const CPoint& pt) { InsertAt(i, pt.x, pt.y); }
    void InsertAt(int i, int x, int y);
    void RemoveAt(int i);
    // Points added by growth are (0, 0).
    void SetSize(int n);
    // The list becomes the count points given, packed as Add packs them. A negative count, or no
    // points for a positive one, raises the invalid-argument exception and leaves the list as it
    // was; copies that shared the old points keep them.
    void SetPoints(const CPoint* points, int count);
    void RemoveAll();
    // This list's points followed by the other's.
    CPoints operator+(const CPoints& other) const;

    // For a holder made in one block with its list (a stitch segment): the representation when
    // this list alone holds it, taken out and the list left empty; null otherwise.
    CPointsRep* TakeSoleRep() noexcept { return m_rep.TakeSole(); }
    // For a holder that uses its list again in place (a stitch segment made anew): when this
    // list alone holds its representation, the list made count points long with its words left
    // to the caller to write, every one of them (the boxes forgotten); null, the list as it was,
    // otherwise.
    DWORD* SoleWordsFor(int count) {
        CPointsRep* rep = count >= 0 ? m_rep.Sole() : nullptr;
        if (!rep)
            return nullptr;
        rep->m_points.resize_for_overwrite(size_t(count));
        rep->m_box.store(CPointsRep::unknownBox, std::memory_order_relaxed);
        if (rep->m_runBoxes.load(std::memory_order_relaxed))
            delete[] rep->m_runBoxes.exchange(nullptr, std::memory_order_relaxed);
        return rep->m_points.data();
    }

    // A 16-bit count, then x and y as signed 16-bit values per point. Storing more than 65,535
    // points raises the archive exception rather than writing a cut list.
    void Serialize(CArchive& ar) override;

    static DWORD Pack(int x, int y) { return (DWORD(y) << 16) | (DWORD(x) & 0xFFFFu); }
    static void Unpack(DWORD word, LONG* x, LONG* y) {
        *x = SHORT(word & 0xFFFFu);
        *y = LONG(word) >> 16;
    }

private:
    // Inline: every read of a point passes here.
    size_t Check(int i) const {
        if (unsigned(i) >= unsigned(GetSize()))
            BadIndex();
        return size_t(i);
    }
    [[noreturn]] static void BadIndex();
    // The points to change, after copy on write.
    CPointWords& Writable() {
        CPointsRep* rep = m_rep.Write();
        rep->m_box.store(CPointsRep::unknownBox, std::memory_order_relaxed);
        if (rep->m_runBoxes.load(std::memory_order_relaxed))
            delete[] rep->m_runBoxes.exchange(nullptr, std::memory_order_relaxed);
        return rep->m_points;
    }

    // Shared with the copies; an empty list made and never filled allocates nothing.
    CCopyOnWrite<CPointsRep> m_rep{deferRep};
};

// Point lists in framework arrays are archived one after the other, each in its own form.
template <class TYPE> void SerializeElements(CArchive& ar, TYPE* elements, INT_PTR count);
template <> void SerializeElements<CPoints>(CArchive& ar, CPoints* elements, INT_PTR count);
