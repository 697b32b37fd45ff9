// A stitch segment made in one piece of a joint block with its representation and point list, as
// generators make them by the thousand: inline where a list being built makes them. Internal to
// Seamcore.
#pragma once

#include "stitch/model/SewSeg.h"

#include "platform/core/base/Exceptions.h"

#include <cstddef>
#include <memory>
#include <new>

// A segment, its representation and its point list side by side.
struct SewSegJoint {
    alignas(CSewSeg) std::byte seg[sizeof(CSewSeg)];
    alignas(CSewSegRep) std::byte rep[sizeof(CSewSegRep)];
    alignas(CPointsRep) std::byte points[sizeof(CPointsRep)];
};

inline CSewSeg* CSewSeg::NewJoint(CJointRoom* room, SewSegType type, UINT color, int count, int cut, DWORD** words) {
    if (count < 0)
        AfxThrowInvalidArgException();
    static_assert(alignof(SewSegJoint) <= CJointBlock::partAlign);
    CJointBlock* block = nullptr;
    void* at = nullptr;
    if (room) {
        at = room->Take(sizeof(SewSegJoint), 3, &block);
    } else {
        // A block of its own, which the three parts hold once the maker lets go.
        block = CJointBlock::Create(sizeof(SewSegJoint));
        at = block->Take(sizeof(SewSegJoint), 3);
        block->Release();
    }
    auto* joint = static_cast<SewSegJoint*>(at);
    // The parts cannot fail to be made; from then on each goes back to the block on its own.
    // Default-initialised, not value-initialised: the list's unused inline words are not zeroed
    // first for every segment.
    auto* points = ::new (joint->points) CPointsRep;
    points->m_Joint.Set(block);
    auto* rep = ::new (joint->rep) CSewSegRep(type, color, cut, std::unique_ptr<CPointsRep>(points));
    rep->m_Joint.Set(block);
    auto* seg = ::new (joint->seg) CSewSeg(std::unique_ptr<CSewSegRep>(rep));
    seg->m_Joint.Set(block);
    // Words beyond the list's own room come from the heap, which may fail: the segment is let go
    // of then.
    std::unique_ptr<CSewSeg> held(seg);
    points->m_points.resize_for_overwrite(size_t(count));
    *words = points->m_points.data();
    return held.release();
}

inline DWORD* CSewSeg::Remake(SewSegType type, UINT color, int count) {
    CSewSegRep* rep = m_rep.Sole();
    DWORD* words = rep ? rep->m_Points.SoleWordsFor(count) : nullptr;
    if (!words)
        return nullptr;
    rep->m_Type = type;
    rep->m_nColor = color;
    rep->m_bCut = 1;
    return words;
}
