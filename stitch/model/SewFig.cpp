/*
 * Holds a figure's segments as an ordered list of heap objects, each owned by one pointer. Copying
 * clones the segments, whereas TakeAll and the pointer form of Add hand over the objects
 * themselves. Both AddNew forms build segments in a shared room that is created on first use.
 * Index access goes through Check, which throws before the list is touched, and loading rebuilds
 * the list from the count and records that storing wrote.
 */
#include "stitch/model/SewFig.h"

#include "stitch/model/internal/StoreForms.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <memory>
#include <utility>

IMPLEMENT_SERIAL(CSewFig, CObject, 0)

CSewFig::CSewFig(const CSewFig& other) : CObject(other) {
    m_Segs.reserve(other.m_Segs.size());
    for (const auto& seg : other.m_Segs)
        m_Segs.push_back(std::make_unique<CSewFigSeg>(*seg));
}

CSewFig& CSewFig::operator=(const CSewFig& other) {
    if (this != &other) {
        // The copy is finished before anything changes, so an exception while cloning leaves this
        // figure as it was. The old segments die with the temporary.
        CSewFig copy(other);
        m_Segs.swap(copy.m_Segs);
    }
    return *this;
}

size_t CSewFig::Check(int i) const {
    // Tested while still signed: a negative index cast to size_t would become a huge one. With 3
    // segments, 0 to 2 pass and 3 throws.
    if (i < 0 || i >= GetSize())
        AfxThrowInvalidArgException();
    return size_t(i);
}

CSewFigSeg& CSewFig::GetAt(int i) { return *m_Segs[Check(i)]; }

const CSewFigSeg& CSewFig::GetAt(int i) const { return *m_Segs[Check(i)]; }

int CSewFig::Add(const CSewFigSeg& seg) {
    m_Segs.push_back(std::make_unique<CSewFigSeg>(seg));
    return GetSize() - 1;
}

int CSewFig::Add(CSewFigSeg&& seg) {
    m_Segs.push_back(std::make_unique<CSewFigSeg>(std::move(seg)));
    return GetSize() - 1;
}

int CSewFig::Add(std::unique_ptr<CSewFigSeg> seg) {
    if (!seg)
        AfxThrowInvalidArgException();
    m_Segs.push_back(std::move(seg));
    return GetSize() - 1;
}

void CSewFig::TakeAll(CSewFig& other) {
    // Without this test the loop would append to the list it is walking, and the clear would then
    // drop everything.
    if (&other == this)
        return;
    m_Segs.reserve(m_Segs.size() + other.m_Segs.size());
    for (auto& seg : other.m_Segs)
        m_Segs.push_back(std::move(seg));
    other.m_Segs.clear();
}

int CSewFig::AddNew(SewFigSegType type, CAnchorPoints&& side1, UINT color) {
    if (!m_pRoom)
        m_pRoom = std::make_unique<CJointRoom>();
    m_Segs.push_back(CSewFigSeg::MakeIn(*m_pRoom, type, std::move(side1), color));
    return GetSize() - 1;
}

int CSewFig::AddNew(SewFigSegType type, const CPoint* points, int count, UINT color) {
    if (!m_pRoom)
        m_pRoom = std::make_unique<CJointRoom>();
    m_Segs.push_back(CSewFigSeg::MakeIn(*m_pRoom, type, points, count, color));
    return GetSize() - 1;
}

void CSewFig::InsertAt(int i, const CSewFigSeg& seg) {
    // Check is not used here because it refuses i equal to the size, which means append.
    if (i < 0 || i > GetSize())
        AfxThrowInvalidArgException();
    m_Segs.insert(m_Segs.begin() + i, std::make_unique<CSewFigSeg>(seg));
}

void CSewFig::RemoveAt(int i) { m_Segs.erase(m_Segs.begin() + std::ptrdiff_t(Check(i))); }

void CSewFig::Append(const CSewFig& other, int bRunJoin) {
    CSewFig source(other); // the other figure may be this one
    if (source.GetSize() == 0)
        return;
    if (GetSize() > 0) {
        const CPoint end = GetEndPoint(), start = source.GetStartPoint();
        if (end != start) {
            CPoints join;
            join.Add(end);
            join.Add(start);
            // The join takes the colour of the first segment appended. An end at (10, 0) and a
            // start at (30, 0) give one two-point segment; equal points give none.
            Add(CSewFigSeg(bRunJoin ? SewFigRun : SewFigFeed, join, source.GetAt(0).GetColor()));
        }
    }
    for (auto& seg : source.m_Segs)
        m_Segs.push_back(std::move(seg));
}

CPoint CSewFig::GetStartPoint() const {
    if (m_Segs.empty())
        AfxThrowInvalidArgException();
    return m_Segs.front()->GetStartPoint();
}

CPoint CSewFig::GetEndPoint() const {
    if (m_Segs.empty())
        AfxThrowInvalidArgException();
    return m_Segs.back()->GetEndPoint();
}

void CSewFig::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(m_Segs.size()));
        for (const auto& seg : m_Segs)
            ar.WriteObject(seg.get());
        return;
    }
    // Loading replaces the contents instead of adding to them.
    m_Segs.clear();
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i)
        m_Segs.push_back(StoreForms::ReadElement<CSewFigSeg>(ar));
}
