// The 50 block sewing attributes of a punched object: one table (apply-order number, name, value
// kind, entry of the archive record, how the stored word reads back, the first design-file
// version whose records hold it, and the value a record that lacks it gives) from which the
// attribute identifiers, the value record, the punched object's getters and setter, its copy,
// its archive record and the values older files meant all come.
#pragma once

#include "editor/model/objects/base/SewKinds.h"

#include "stitch/patterns/FeatherPat.h"
#include "stitch/patterns/TilePat.h"

#include "platform/core/base/Types.h"

#include <array>
#include <bitset>
#include <type_traits>
#include <utility>

// What an attribute's value is: a number, or a pattern of the document's tile, motif or feather
// pattern table (which the design file refers to by index).
enum class PunchAttrKind { Int, TilePattern, MotifPattern, FeatherPattern };
// How the stored 16-bit word reads back: sign-extended or zero-extended.
enum class PunchWordForm { S16, U16 };

// X(number, name, kind, record entry, word form, first version, default). The number is the
// attribute's place in the apply order of SetPunchAttributes; the entry its place in the archive
// record (entries 2, 4 and 53 are the block kind, the colour and the stamp count). The default
// is what a record of an older file that lacks the entry gives, the defaults of a version-10
// record; for the six entries every version holds it is only a starting value. A pattern's
// default is an empty pattern (for feathers, the pattern of preset 0).
#define EMB_PUNCH_ATTRIBUTES(X) \
    X(1, UseUnderSew, Int, 9, S16, 70, 0) \
    X(2, UnderSewType, Int, 10, S16, 70, 0) \
    X(3, UnderSewDensity, Int, 11, S16, 80, 1) \
    X(4, RunPitch, Int, 1, S16, 10, 20) \
    X(5, ThreadDensity, Int, 3, S16, 10, 45) \
    X(6, TatamiPitch, Int, 5, S16, 10, 40) \
    X(7, TatamiDeviation, Int, 6, S16, 10, 30) \
    X(8, UseTurningPattern, Int, 7, S16, 60, 0) \
    X(9, UseHalfStitch, Int, 8, S16, 60, 0) \
    X(10, TilePat, TilePattern, 12, S16, 20, 0) \
    X(11, TileWidth, Int, 13, S16, 20, 75) \
    X(12, TileHeight, Int, 14, S16, 20, 75) \
    X(13, TileOffsetDir, Int, 15, S16, 20, 0) \
    X(14, TileRowOffset, Int, 16, S16, 20, 0) \
    X(15, TileColumnOffset, Int, 17, S16, 20, 0) \
    X(16, TileDirection, Int, 18, S16, 20, 0) \
    X(17, UseTileTatami, Int, 19, S16, 60, 0) \
    X(18, PullCompLength, Int, 20, S16, 40, 0) \
    X(19, UseMotif1, Int, 31, S16, 70, 1) \
    X(20, Motif1Pat, MotifPattern, 32, S16, 70, 0) \
    X(21, Motif1Width, Int, 33, S16, 70, 50) \
    X(22, Motif1Height, Int, 34, S16, 70, 50) \
    X(23, Motif1HArrange, Int, 35, U16, 70, 0) \
    X(24, Motif1VArrange, Int, 36, U16, 70, 0) \
    X(25, Motif1HOffset, Int, 37, S16, 90, 0) \
    X(26, Motif1VOffset, Int, 38, S16, 90, 0) \
    X(27, Motif1HInterval, Int, 39, S16, 70, 0) \
    X(28, Motif1VInterval, Int, 40, S16, 70, 0) \
    X(29, UseMotif2, Int, 41, S16, 70, 0) \
    X(30, Motif2Pat, MotifPattern, 42, S16, 70, 0) \
    X(31, Motif2Width, Int, 43, S16, 70, 50) \
    X(32, Motif2Height, Int, 44, S16, 70, 50) \
    X(33, Motif2HArrange, Int, 45, U16, 70, 0) \
    X(34, Motif2VArrange, Int, 46, U16, 70, 0) \
    X(35, Motif2HOffset, Int, 47, S16, 90, 0) \
    X(36, Motif2VOffset, Int, 48, S16, 90, 0) \
    X(37, Motif2HInterval, Int, 49, S16, 70, 0) \
    X(38, Motif2VInterval, Int, 50, S16, 70, 0) \
    X(39, MotifRowOffset, Int, 51, S16, 70, 0) \
    X(40, MotifRunPitch, Int, 52, S16, 70, 100) \
    X(41, UseFeatherTop, Int, 21, S16, 40, 0) \
    X(42, UseFeatherBot, Int, 22, S16, 40, 0) \
    X(43, FeatherTopPat, FeatherPattern, 23, S16, 40, 0) \
    X(44, FeatherBotPat, FeatherPattern, 24, S16, 40, 0) \
    X(45, FeatherTopMaxLen, Int, 25, S16, 40, 30) \
    X(46, FeatherBotMaxLen, Int, 26, S16, 40, 30) \
    X(47, PipingDensity, Int, 27, S16, 60, 10) \
    X(48, PipingPitch, Int, 28, S16, 60, 40) \
    X(49, PipingDeviation, Int, 29, S16, 60, 30) \
    X(50, UsePipingMotif, Int, 30, S16, 70, 0)

enum class PunchAttr : int {
#define EMB_PUNCH_ATTR_ENUM(n, name, kind, entry, form, from, def) name = n,
    EMB_PUNCH_ATTRIBUTES(EMB_PUNCH_ATTR_ENUM)
#undef EMB_PUNCH_ATTR_ENUM
};

inline constexpr int kPunchAttrCount = 50;
inline constexpr int kPunchTilePatternCount = 3;    // the tile pattern and the two motif patterns
inline constexpr int kPunchFeatherPatternCount = 2; // the upper and the lower feather
// The entries of the archive record after the figure: the attributes, the block kind, the
// colour and the stamp count (the stamp records follow it).
inline constexpr int kPunchRecordEntries = 53;
inline constexpr int kPunchEntryBlockKind = 2;
inline constexpr int kPunchEntryColor = 4;
inline constexpr int kPunchEntryStampCount = 53;

struct PunchAttrInfo {
    PunchAttr attr;
    const char* name;
    PunchAttrKind kind;
    int entry;
    PunchWordForm form;
    int from;
    int defaultValue;
};

inline constexpr PunchAttrInfo kPunchAttrTable[kPunchAttrCount] = {
#define EMB_PUNCH_ATTR_ROW(n, name, kind, entry, form, from, def)                                          \
    {PunchAttr::name, #name, PunchAttrKind::kind, entry, PunchWordForm::form, from, def},
    EMB_PUNCH_ATTRIBUTES(EMB_PUNCH_ATTR_ROW)
#undef EMB_PUNCH_ATTR_ROW
};

constexpr const PunchAttrInfo& PunchAttrInfoOf(PunchAttr a) { return kPunchAttrTable[int(a) - 1]; }
constexpr PunchAttrKind PunchAttrKindOf(PunchAttr a) { return PunchAttrInfoOf(a).kind; }
constexpr bool IsPunchIntAttr(PunchAttr a) { return PunchAttrKindOf(a) == PunchAttrKind::Int; }
constexpr bool IsPunchFeatherAttr(PunchAttr a) { return PunchAttrKindOf(a) == PunchAttrKind::FeatherPattern; }
constexpr bool IsPunchTileAttr(PunchAttr a) { return !IsPunchIntAttr(a) && !IsPunchFeatherAttr(a); }
// The slot of a pattern attribute among the patterns of its type, in table order.
constexpr int PunchPatternSlot(PunchAttr a) {
    int slot = 0;
    for (int i = 0; i < int(a) - 1; ++i)
        slot += IsPunchFeatherAttr(kPunchAttrTable[i].attr) == IsPunchFeatherAttr(a) &&
                !IsPunchIntAttr(kPunchAttrTable[i].attr);
    return slot;
}
// The attribute stored at an entry of the archive record; null for the block kind, the colour
// and the stamp count.
constexpr const PunchAttrInfo* PunchAttrAtEntry(int entry) {
    for (const PunchAttrInfo& info : kPunchAttrTable)
        if (info.entry == entry)
            return &info;
    return nullptr;
}

template <PunchAttr A>
using PunchAttrValue = std::conditional_t<IsPunchIntAttr(A), int,
                                          std::conditional_t<IsPunchFeatherAttr(A), CFeatherPat, CTilePat>>;

// The values of all 50 attributes.
class CPunchAttributes {
public:
    // Every attribute at its table default.
    CPunchAttributes();

    // An attribute of the wrong kind raises the invalid-argument exception.
    int GetInt(PunchAttr a) const;
    void SetInt(PunchAttr a, int value);
    const CTilePat& GetTilePattern(PunchAttr a) const;
    CTilePat& GetTilePattern(PunchAttr a);
    const CFeatherPat& GetFeatherPattern(PunchAttr a) const;
    CFeatherPat& GetFeatherPattern(PunchAttr a);

    // Copies one attribute's value from another record.
    void CopyFrom(const CPunchAttributes& other, PunchAttr a);
    // Every attribute equal.
    bool operator==(const CPunchAttributes& other) const;

    template <PunchAttr A> const PunchAttrValue<A>& Get() const {
        if constexpr (IsPunchIntAttr(A))
            return m_Values[size_t(int(A) - 1)];
        else if constexpr (IsPunchFeatherAttr(A))
            return m_Feathers[size_t(PunchPatternSlot(A))];
        else
            return m_Tiles[size_t(PunchPatternSlot(A))];
    }
    template <PunchAttr A> PunchAttrValue<A>& Get() {
        return const_cast<PunchAttrValue<A>&>(std::as_const(*this).Get<A>());
    }

private:
    std::array<int, kPunchAttrCount> m_Values{}; // by attribute number - 1; unused for patterns
    std::array<CTilePat, kPunchTilePatternCount> m_Tiles;
    std::array<CFeatherPat, kPunchFeatherPatternCount> m_Feathers;
};

// The apply flags of SetPunchAttributes, one per attribute.
class CPunchAttrSet {
public:
    CPunchAttrSet() = default;
    static CPunchAttrSet All() {
        CPunchAttrSet s;
        s.m_Bits.set();
        return s;
    }
    CPunchAttrSet& Set(PunchAttr a, bool on = true) {
        m_Bits.set(size_t(int(a) - 1), on);
        return *this;
    }
    bool Test(PunchAttr a) const { return m_Bits.test(size_t(int(a) - 1)); }

private:
    std::bitset<kPunchAttrCount> m_Bits;
};

// How a punched figure is sewn: the block kind, the one thread colour and the attributes. New
// punched objects take the document's record; copies and the archive carry it whole.
struct CPunchSewing {
    int m_BlockKind = REGION_SATIN; // REGION_SATIN, _FILL, _PROG, _MOTIF or _PIPE
    UINT m_nColor = 103;
    CPunchAttributes m_Attr;
};
