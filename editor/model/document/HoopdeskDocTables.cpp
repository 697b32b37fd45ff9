// The design file's pattern tables: each distinct pattern once, in order of first use, so that
// the object records name patterns by index.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/DesignSerialContext.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"

#include "stitch/patterns/StampInfo.h"

namespace {

// GetTilePatID answers the table's size for a pattern the table lacks, so that result is the test
// for a new one. With three patterns held, an answer of 3 means not found, and the added copy then
// takes index 3. A pattern of size zero is never listed.
void TakeInTilePat(CTilePatArray& table, const CTilePat& pattern) {
    if (pattern.GetSize() > 0 && table.GetTilePatID(pattern) == table.GetSize()) {
        CTilePat copy(pattern);
        table.Add(copy);
    }
}

// The same test as for tile patterns, on the feather table's own lookup.
void TakeInFeatherPat(CFeatherPatArray& table, const CFeatherPat& pattern) {
    if (pattern.GetSize() > 0 && table.GetFeatherPatID(pattern) == table.GetSize()) {
        CFeatherPat copy(pattern);
        table.Add(copy);
    }
}

// The count takes 16 bits in the file, the width of the short that the readers take it into.
void WriteTableCount(CArchive& ar, INT_PTR count) { ar << WORD(count); }

// A tile table's records read aside, each starting from the table's standard size, which older
// files do not store.
void ReadTileTable(CArchive& ar, CTilePatArray& table, WORD standardSize) {
    table.RemoveAll();
    short count = 0;
    ar >> count;
    for (int i = 0; i < count; ++i) {
        CTilePat pattern;
        // This has to come before Serialize: set afterwards, it would overwrite a size that the
        // record does store.
        pattern.m_wSize = standardSize;
        pattern.Serialize(ar);
        // Records are added without a duplicate check, because an index in the file counts
        // positions in the table. Dropping a repeated record would shift every index after it.
        table.Add(pattern);
    }
}

} // namespace

// The table is rebuilt from the objects alone, so patterns that no object uses any more drop out
// and the indexes may change. Objects using A, B and A again give A index 0 and B index 1.
void CHoopdeskDoc::CollectTilePats() {
    m_TilePatArray.RemoveAll();
    for (POSITION pos = m_ObjList.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(m_ObjList.GetNext(pos));
        if (auto* text = dynamic_cast<CEmbText*>(object)) {
            for (int i = 0; i < text->GetLetterCount(); ++i) {
                const CLetter* letter = text->GetLetter(i);
                // A letter may carry a tile pattern while its region is of another kind; only a
                // pattern that the kind puts to use is listed.
                if (letter->m_RegionKind == REGION_PROG)
                    TakeInTilePat(m_TilePatArray, letter->m_RegionTilePat);
            }
        } else if (auto* path = dynamic_cast<CEmbPath*>(object)) {
            if (path->GetSewing().m_RegionKind == REGION_PROG)
                TakeInTilePat(m_TilePatArray, path->GetSewing().m_Attr.Get<PathAttr::RegionTilePat>());
        } else if (auto* punch = dynamic_cast<CEmbPunch*>(object)) {
            if (punch->GetSewing().m_BlockKind == REGION_PROG)
                TakeInTilePat(m_TilePatArray, punch->GetSewing().m_Attr.Get<PunchAttr::TilePat>());
        }
        // Stamps are looked at for every object, whatever its type, and after its own patterns,
        // which therefore get the lower indexes when both are new.
        for (int i = 0; i < object->GetStampCount(); ++i)
            TakeInTilePat(m_TilePatArray, object->GetStamp(i).GetTilePat());
    }
}

void CHoopdeskDoc::CollectMotifPats() {
    m_MotifPatArray.RemoveAll();
    for (POSITION pos = m_ObjList.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(m_ObjList.GetNext(pos));
        if (auto* text = dynamic_cast<CEmbText*>(object)) {
            for (int i = 0; i < text->GetLetterCount(); ++i) {
                const CLetter* letter = text->GetLetter(i);
                if (letter->m_LineKind == LINE_MOTIF)
                    TakeInTilePat(m_MotifPatArray, letter->m_LineMotifPat);
            }
        } else if (auto* path = dynamic_cast<CEmbPath*>(object)) {
            const CPathSewing& sewing = path->GetSewing();
            const CPathAttributes& attr = sewing.m_Attr;
            // Line and region are tested separately, since a path can use motifs for both. Such a
            // path offers up to three patterns: one for the line and two for the region.
            if (sewing.m_LineKind == LINE_MOTIF)
                TakeInTilePat(m_MotifPatArray, attr.Get<PathAttr::LineMotifPat>());
            // Piping counts as a motif user only with its flag set, and then offers both region
            // patterns, as a motif region does.
            if (sewing.m_RegionKind == REGION_MOTIF ||
                (sewing.m_RegionKind == REGION_PIPE && attr.Get<PathAttr::RegionPipingUseMotif>())) {
                TakeInTilePat(m_MotifPatArray, attr.Get<PathAttr::RegionMotif1Pat>());
                TakeInTilePat(m_MotifPatArray, attr.Get<PathAttr::RegionMotif2Pat>());
            } else if (sewing.m_RegionKind == REGION_STIPP && attr.Get<PathAttr::RegionStipplingMotifUse>()) {
                TakeInTilePat(m_MotifPatArray, attr.Get<PathAttr::RegionStipplingMotifPat>());
            }
        } else if (auto* punch = dynamic_cast<CEmbPunch*>(object)) {
            const CPunchSewing& sewing = punch->GetSewing();
            if (sewing.m_BlockKind == REGION_MOTIF ||
                (sewing.m_BlockKind == REGION_PIPE && sewing.m_Attr.Get<PunchAttr::UsePipingMotif>())) {
                TakeInTilePat(m_MotifPatArray, sewing.m_Attr.Get<PunchAttr::Motif1Pat>());
                TakeInTilePat(m_MotifPatArray, sewing.m_Attr.Get<PunchAttr::Motif2Pat>());
            }
        }
    }
}

// Only punch objects are asked for feather patterns. The top edge comes before the bottom one, and
// a pattern used on both is listed once.
void CHoopdeskDoc::CollectFeatherPats() {
    m_FeatherPatArray.RemoveAll();
    for (POSITION pos = m_ObjList.GetHeadPosition(); pos;) {
        auto* punch = dynamic_cast<CEmbPunch*>(static_cast<CEmbObj*>(m_ObjList.GetNext(pos)));
        if (!punch)
            continue;
        const CPunchAttributes& attr = punch->GetSewing().m_Attr;
        if (attr.Get<PunchAttr::UseFeatherTop>())
            TakeInFeatherPat(m_FeatherPatArray, attr.Get<PunchAttr::FeatherTopPat>());
        if (attr.Get<PunchAttr::UseFeatherBot>())
            TakeInFeatherPat(m_FeatherPatArray, attr.Get<PunchAttr::FeatherBotPat>());
    }
}

// Collecting comes first so that the count and the records describe the objects as they are now. A
// pattern that GetTilePatID appends after this call is in the table but not in the written block.
void CHoopdeskDoc::WriteTilePatTable(CArchive& ar) {
    CollectTilePats();
    WriteTableCount(ar, m_TilePatArray.GetSize());
    for (INT_PTR i = 0; i < m_TilePatArray.GetSize(); ++i)
        m_TilePatArray[i].Serialize(ar);
}

void CHoopdeskDoc::WriteMotifPatTable(CArchive& ar) {
    CollectMotifPats();
    WriteTableCount(ar, m_MotifPatArray.GetSize());
    for (INT_PTR i = 0; i < m_MotifPatArray.GetSize(); ++i)
        m_MotifPatArray[i].Serialize(ar);
}

void CHoopdeskDoc::WriteFeatherPatTable(CArchive& ar) {
    CollectFeatherPats();
    WriteTableCount(ar, m_FeatherPatArray.GetSize());
    for (INT_PTR i = 0; i < m_FeatherPatArray.GetSize(); ++i)
        m_FeatherPatArray[i].Serialize(ar);
}

void CHoopdeskDoc::ReadTilePatTable(CArchive& ar) { ReadTileTable(ar, m_TilePatArray, 750); }

// Both tile tables share one reader and differ in their standard size: a record that stores none
// comes out at 500 here and at 750 in the tile table.
void CHoopdeskDoc::ReadMotifPatTable(CArchive& ar) { ReadTileTable(ar, m_MotifPatArray, 500); }

void CHoopdeskDoc::ReadFeatherPatTable(CArchive& ar) {
    m_FeatherPatArray.RemoveAll();
    short count = 0;
    ar >> count;
    // A count of zero or less reads no records and leaves the table empty.
    for (int i = 0; i < count; ++i) {
        CFeatherPat pattern;
        pattern.Serialize(ar);
        m_FeatherPatArray.Add(pattern);
    }
}

// Afterwards GetTilePat, GetMotifPat and GetFeatherPat return FALSE for every index until the
// tables are filled again.
void CHoopdeskDoc::ClearPatternTables() {
    m_TilePatArray.RemoveAll();
    m_MotifPatArray.RemoveAll();
    m_FeatherPatArray.RemoveAll();
}
