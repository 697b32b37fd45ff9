/*
 * Keeps the attribute values of a punched object in three stores, for numbers, for tile and motif
 * patterns and for feather patterns, and guards access to them by attribute. Compile-time checks
 * hold the attribute table to the numbering and record layout that the indexing relies on. The
 * accessors check an attribute's kind before they touch a store, and copying a single attribute
 * goes through them as well, while comparison reads the stores directly.
 */
#include "editor/model/objects/punch/PunchAttributes.h"

#include "platform/core/base/Exceptions.h"

namespace {

// The table is the single source: its numbers, entries and pattern slots must stay honest.
constexpr bool PunchRowsNumberedInOrder() {
    // PunchAttrInfoOf takes the row at number - 1, so a row out of place would give another
    // attribute's kind and default.
    for (int i = 0; i < kPunchAttrCount; ++i)
        if (int(kPunchAttrTable[i].attr) != i + 1)
            return false;
    return true;
}
static_assert(PunchRowsNumberedInOrder(), "attribute rows must follow their numbers");

// Every entry of the record but the block kind, the colour and the stamp count is one attribute.
constexpr bool PunchEntriesCovered() {
    for (int entry = 1; entry <= kPunchRecordEntries; ++entry) {
        // Counting the holders catches both a gap and an entry used twice; 53 entries less the
        // three others leave 50 attributes.
        int holders = 0;
        for (const PunchAttrInfo& info : kPunchAttrTable)
            holders += info.entry == entry;
        const bool other = entry == kPunchEntryBlockKind || entry == kPunchEntryColor || entry == kPunchEntryStampCount;
        if (holders != (other ? 0 : 1))
            return false;
    }
    return true;
}
static_assert(PunchEntriesCovered(), "each record entry holds one attribute");
// TilePat, Motif1Pat and Motif2Pat take slots 0, 1 and 2, which fills the array of three exactly.
static_assert(PunchPatternSlot(PunchAttr::Motif2Pat) == kPunchTilePatternCount - 1);
static_assert(PunchPatternSlot(PunchAttr::FeatherBotPat) == kPunchFeatherPatternCount - 1);

void CheckPunchKind(PunchAttr a, PunchAttrKind kind) {
    // Has to come first, because PunchAttrKindOf indexes the table without a range test.
    if (int(a) < 1 || int(a) > kPunchAttrCount)
        AfxThrowInvalidArgException();
    const PunchAttrKind actual = PunchAttrKindOf(a);
    const bool tile = actual == PunchAttrKind::TilePattern || actual == PunchAttrKind::MotifPattern;
    // Motif patterns are stored as tile patterns, so a request for TilePattern accepts both kinds;
    // other requests need an exact match.
    if (kind == PunchAttrKind::TilePattern ? !tile : actual != kind)
        AfxThrowInvalidArgException();
}

} // namespace

CPunchAttributes::CPunchAttributes() {
    // Pattern attributes are passed over, so their places in m_Values stay 0.
    for (const PunchAttrInfo& info : kPunchAttrTable)
        if (info.kind == PunchAttrKind::Int)
            m_Values[size_t(int(info.attr) - 1)] = info.defaultValue;
}

int CPunchAttributes::GetInt(PunchAttr a) const {
    CheckPunchKind(a, PunchAttrKind::Int);
    return m_Values[size_t(int(a) - 1)];
}

void CPunchAttributes::SetInt(PunchAttr a, int value) {
    CheckPunchKind(a, PunchAttrKind::Int);
    m_Values[size_t(int(a) - 1)] = value;
}

const CTilePat& CPunchAttributes::GetTilePattern(PunchAttr a) const {
    CheckPunchKind(a, PunchAttrKind::TilePattern);
    return m_Tiles[size_t(PunchPatternSlot(a))];
}

CTilePat& CPunchAttributes::GetTilePattern(PunchAttr a) {
    CheckPunchKind(a, PunchAttrKind::TilePattern);
    return m_Tiles[size_t(PunchPatternSlot(a))];
}

const CFeatherPat& CPunchAttributes::GetFeatherPattern(PunchAttr a) const {
    CheckPunchKind(a, PunchAttrKind::FeatherPattern);
    return m_Feathers[size_t(PunchPatternSlot(a))];
}

CFeatherPat& CPunchAttributes::GetFeatherPattern(PunchAttr a) {
    CheckPunchKind(a, PunchAttrKind::FeatherPattern);
    return m_Feathers[size_t(PunchPatternSlot(a))];
}

void CPunchAttributes::CopyFrom(const CPunchAttributes& other, PunchAttr a) {
    switch (PunchAttrKindOf(a)) {
    case PunchAttrKind::Int:
        SetInt(a, other.GetInt(a));
        break;
    case PunchAttrKind::FeatherPattern:
        GetFeatherPattern(a) = other.GetFeatherPattern(a);
        break;
    default:
        GetTilePattern(a) = other.GetTilePattern(a);
        break;
    }
}

bool CPunchAttributes::operator==(const CPunchAttributes& other) const {
    // The unused places are 0 in both records, since SetInt refuses pattern attributes, so whole
    // arrays can be compared.
    if (m_Values != other.m_Values)
        return false;
    for (size_t i = 0; i < m_Tiles.size(); ++i)
        if (!(m_Tiles[i] == other.m_Tiles[i]))
            return false;
    for (size_t i = 0; i < m_Feathers.size(); ++i)
        if (!(m_Feathers[i] == other.m_Feathers[i]))
            return false;
    return true;
}
