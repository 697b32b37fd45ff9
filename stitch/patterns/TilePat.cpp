#include "stitch/patterns/TilePat.h"

#include "stitch/model/internal/StoreForms.h"

#include "platform/core/archive/Archive.h"

#include <algorithm>

IMPLEMENT_SERIAL(CTilePat, CObject, 0)

CTilePat::SerialForm& CTilePat::Serial(CArchive& ar) { return ar.Context<SerialForm>(); }

namespace {

// The least a piece takes in the archive: kind, set point and count, or a polyline count.
constexpr ULONGLONG minFullPieceBytes = 8;
constexpr ULONGLONG minOldPieceBytes = 2;

} // namespace

template <> void SerializeElements<CTilePat>(CArchive& ar, CTilePat* elements, INT_PTR count) {
    for (INT_PTR i = 0; i < count; ++i)
        elements[i].Serialize(ar);
}

CTilePat::CTilePat() { SetSize(0, 10); }

int CTilePat::operator==(const CTilePat& other) const {
    if (m_wSize != other.m_wSize)
        return 0;
    if (this == &other)
        return 1;
    return GetSize() == other.GetSize() && std::equal(begin(), end(), other.begin());
}

// Every version other than the old line form is written and read as the sized form, so that a
// pattern stored under any version reads back as it was written.
void CTilePat::Serialize(CArchive& ar) {
    const bool memory = StoreForms::IsMemoryArchive(ar);
    const TileFormatVersion version = Serial(ar).m_Version;
    const bool linesOnly = !memory && version == TileVersionLinesOnly;
    const bool sized = memory || (version != TileVersionLinesOnly && version != TileVersionFull);
    if (ar.IsStoring()) {
        if (linesOnly) {
            const auto lines = std::count_if(begin(), end(), [](const CPatData& p) { return p.GetType() == PolyTypeLine; });
            ar << StoreForms::Unsigned16(lines, "line piece count");
        } else {
            if (sized)
                ar << m_wSize;
            ar << StoreForms::Unsigned16(GetSize(), "piece count");
        }
        for (CPatData& piece : *this)
            piece.Serialize(ar);
        return;
    }
    if (sized)
        ar >> m_wSize;
    WORD count = 0;
    ar >> count;
    ar.EnsureAvailable(count * (linesOnly ? minOldPieceBytes : minFullPieceBytes));
    // Fresh pieces: the old form keeps the kind and set point a piece already has.
    RemoveAll();
    SetSize(count);
    for (CPatData& piece : *this)
        piece.Serialize(ar);
}

void CTilePatArray::GetTilePat(int index, CTilePat* pattern) const {
    if (index < 0)
        AfxThrowInvalidArgException();
    if (index < GetSize())
        *pattern = GetAt(index);
}

int CTilePatArray::GetTilePatID(const CTilePat& pattern) const {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == pattern)
            return int(i);
    }
    return int(GetSize());
}
