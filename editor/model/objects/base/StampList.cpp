/*
 * Applies list edits, hit tests and placement changes to a plain vector of stamps, and moves that
 * vector to and from an archive and into the stitch generator. The edit functions share two index
 * helpers: one checks the index, the other turns -1 into the last position, and the check has to
 * come first. Mirroring and turning both build one transform about the given centre and map each
 * stamp centre through it, while flags and angles are changed separately.
 */
#include "editor/model/objects/base/StampList.h"

#include "editor/model/services/DesignServices.h"
#include "stitch/expander/Expander2.h"

#include "geometry/AffineTrans.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/MemFile.h"

namespace {

// The smallest stamp record: five words, and a pattern index or a pattern's two counts.
constexpr ULONGLONG kMinStampRecordBytes = 12;

[[noreturn]] void StampRecordsDamaged(const char* what) {
    throw CArchiveException(CArchiveException::genericException, CString(what));
}

// The count test comes first because -1 would otherwise pass for an empty list, where there is no
// last stamp.
bool StampIndexInList(int index, int count) { return count > 0 && index >= -1 && index < count; }

// Expects an index that StampIndexInList has accepted: with 3 stamps, -1 gives 2 and 1 stays 1.
size_t ResolveStampIndex(int index, int count) { return size_t(index == -1 ? count - 1 : index); }

void MapStampCentreThrough(const CAffineTrans& t, CStampInfo& stamp) {
    t.Transform(&stamp.m_nCenterX, &stamp.m_nCenterY);
}

} // namespace

bool InsertStampAt(CStampList& stamps, const CStampInfo& stamp, int index) {
    const int count = int(stamps.size());
    // The count itself is allowed here, unlike in the other operations, since inserting before the
    // end appends. An empty list therefore takes both -1 and 0.
    if (index < -1 || index > count)
        return false;
    stamps.insert(index == -1 ? stamps.end() : stamps.begin() + index, stamp);
    return true;
}

bool DeleteStampAt(CStampList& stamps, int index) {
    const int count = int(stamps.size());
    if (!StampIndexInList(index, count))
        return false;
    stamps.erase(stamps.begin() + std::ptrdiff_t(ResolveStampIndex(index, count)));
    return true;
}

bool SetStampAt(CStampList& stamps, const CStampInfo& stamp, int index) {
    if (index < 0 || index >= int(stamps.size()))
        return false;
    stamps[size_t(index)] = stamp;
    return true;
}

CStampInfo GetStampAt(const CStampList& stamps, int index) {
    const int count = int(stamps.size());
    if (!StampIndexInList(index, count))
        return CStampInfo();
    return stamps[ResolveStampIndex(index, count)];
}

// The index pointer may be null when the caller wants just the stamp. A hit returns a copy, so
// changing it does not change the list.
CStampInfo HitTestStampList(const CStampList& stamps, const CPoint& point, int* index) {
    // The stamp drawn last lies on top.
    for (int i = int(stamps.size()) - 1; i >= 0; --i) {
        if (stamps[size_t(i)].Contains(point)) {
            if (index)
                *index = i;
            return stamps[size_t(i)];
        }
    }
    if (index)
        *index = -1;
    return CStampInfo();
}

bool MirrorStamps(CStampList& stamps, int cx, int cy, float sx, float sy) {
    // The factors are compared exactly, so (-1, -1) counts as neither mirroring and leaves the
    // stamps alone.
    const bool flipV = sx == 1.0f && sy == -1.0f;
    const bool flipH = sx == -1.0f && sy == 1.0f;
    if (!flipV && !flipH)
        return false;
    CAffineTrans t;
    // Shift to the origin, scale, shift back: with cx = 100 and sx = -1, a centre at x = 130 goes
    // to 30, then -30, then 70.
    t.Translate(float(-cx), float(-cy));
    t.Scale(sx, sy);
    t.Translate(float(cx), float(cy));
    for (CStampInfo& stamp : stamps) {
        if (flipV)
            stamp.m_bVMirror = !stamp.m_bVMirror;
        else
            stamp.m_bHMirror = !stamp.m_bHMirror;
        MapStampCentreThrough(t, stamp);
        // Not reduced: a stamp at 0 degrees comes out at 360.
        stamp.m_nAngle = 360 - stamp.m_nAngle;
    }
    return true;
}

void TurnStamps(CStampList& stamps, int cx, int cy, float angle) {
    CAffineTrans t;
    t.Translate(float(-cx), float(-cy));
    // The turn is subtracted as 360 - angle, which keeps the sum below positive for turns up to
    // 360. A full turn gives 0 and needs no rotation.
    const double back = 360.0 - double(angle);
    if (back != 0.0)
        t.Rotate(angle);
    t.Translate(float(cx), float(cy));
    // A stamp's angle counts the other way round from the placement's turn.
    for (CStampInfo& stamp : stamps) {
        // Adding 0.5 before the cast rounds to the nearest degree: a stamp at 30 turned by 90
        // gives 30 + 270 + 0.5 = 300.5, so 300.
        stamp.m_nAngle = int(double(stamp.m_nAngle) + back + 0.5) % 360;
        MapStampCentreThrough(t, stamp);
    }
}

void StoreStampRecords(CArchive& ar, CStampList& stamps, IDesignDocument* document) {
    if (stamps.size() > 0x7FFF)
        StampRecordsDamaged("too many stamps for the record");
    // Written unsigned but read back as SHORT, which is why the limit above is 0x7FFF.
    ar << WORD(stamps.size());
    const CFile* file = ar.GetFile();
    const bool memory = file && file->IsKindOf(RUNTIME_CLASS(CMemFile));
    for (CStampInfo& stamp : stamps) {
        // The returned id is dropped; the call matters for what it does to the document, and it
        // has to come before the stamp is written.
        if (!memory && document)
            document->GetTilePatID(stamp.m_TilePat);
        stamp.Serialize(ar);
    }
}

CStampList LoadStampRecords(CArchive& ar) {
    SHORT count = 0;
    ar >> count;
    if (count < 0)
        StampRecordsDamaged("the stamp count is negative");
    // This is a lower bound: 100 stamps need at least 1200 bytes left. It keeps a damaged count
    // from driving the reserve below.
    ar.EnsureAvailable(ULONGLONG(count) * kMinStampRecordBytes);
    CStampList stamps;
    stamps.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        CStampInfo stamp;
        stamp.Serialize(ar);
        stamps.push_back(stamp);
    }
    return stamps;
}

void GiveStampsToExpander(CExpander2& expander, const CStampList& stamps) {
    expander.SetUseStamp(stamps.empty() ? 0 : 1);
    CArray<CStampInfo, CStampInfo&> array;
    for (const CStampInfo& stamp : stamps) {
        // The array's Add takes a non-const reference, so the const stamp is copied first.
        CStampInfo copy(stamp);
        array.Add(copy);
    }
    expander.SetStampInfoArray(&array, 1);
}
