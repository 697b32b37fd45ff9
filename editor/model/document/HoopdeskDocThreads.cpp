// The design's thread list: thread ids to list indexes and back for every writer and reader, and
// the list's block in design files and clipboard blocks.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/attrrules/colours/ChartNames.h"

#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "charts/BasicColors.h"
#include "charts/ColData.h"

#include <cstdlib>
#include <vector>

namespace {

// The thread ids an object writes, in the order its records name them.
void CollectObjectThreadIds(CEmbObj* object, std::vector<UINT>& ids) {
    if (auto* text = dynamic_cast<CEmbText*>(object)) {
        for (int part = 0; part < 2 * text->GetLetterCount(); ++part)
            ids.push_back(text->GetPartColor(part));
    } else if (auto* path = dynamic_cast<CEmbPath*>(object)) {
        ids.push_back(path->GetPartColor(0));
        ids.push_back(path->GetPartColor(2));
        ids.push_back(path->GetLineColor(TRUE));
    } else if (auto* one = dynamic_cast<CEmbOne*>(object)) {
        for (int part = 0; part < int(one->GetColorList().size()); ++part)
            ids.push_back(one->GetPartColor(part));
    } else if (auto* punch = dynamic_cast<CEmbPunch*>(object)) {
        ids.push_back(punch->GetColor());
    }
}

// Whether the database has a thread of the id to list again: a fixed colour, a chart thread or a
// retired one (these all number from the first chart id up).
bool ThreadListHoldsKnownId(const CColData& colData, UINT id) {
    return BasicColors::FindFixed(id) ||
           (id >= BasicColors::FirstChartID && colData.GetEmbThreadCol(id).GetID() == id);
}

} // namespace

UINT CHoopdeskDoc::GetThreadID(int index) const {
    if (index < 0)
        AfxThrowInvalidArgException();
    if (index >= m_EmbThreadColArray.GetSize())
        return kFallbackThreadID;
    return m_EmbThreadColArray.GetAt(index).GetID();
}

int CHoopdeskDoc::GetThreadIndex(UINT id) const {
    const int size = int(m_EmbThreadColArray.GetSize());
    for (int i = 0; i < size; ++i)
        if (m_EmbThreadColArray.GetAt(i).GetID() == id)
            return i;
    return size;
}

void CHoopdeskDoc::BuildThreadList(int fromSelection) {
    CObList& objects = fromSelection ? m_DesignServices.View().GetSelection() : m_ObjList;
    CColData& colData = *m_DesignServices.Application().GetColData();
    std::vector<UINT> ids;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        ids.clear();
        CollectObjectThreadIds(static_cast<CEmbObj*>(objects.GetNext(pos)), ids);
        for (UINT id : ids) {
            if (GetThreadIndex(id) < m_EmbThreadColArray.GetSize())
                continue;
            CEmbThreadCol thread = colData.GetEmbThreadCol(id);
            m_EmbThreadColArray.Add(thread);
        }
    }
}

void CHoopdeskDoc::WriteThreadList(CArchive& ar, int fromSelection) {
    BuildThreadList(fromSelection);
    ar << WORD(m_EmbThreadColArray.GetSize());
    for (INT_PTR i = 0; i < m_EmbThreadColArray.GetSize(); ++i)
        m_EmbThreadColArray[i].Serialize(ar);
}

void CHoopdeskDoc::ReadThreadList(CArchive& ar) {
    short count = 0;
    ar >> count;
    if (count <= 0)
        return;
    // Read aside, one record at a time: the records bound the count, and a truncated block leaves
    // the list as it was.
    CEmbThreadColArray read;
    for (int i = 0; i < count; ++i) {
        CEmbThreadCol thread;
        thread.Serialize(ar);
        read.Add(thread);
    }
    CColData& colData = *m_DesignServices.Application().GetColData();
    int changes = 0;
    const bool japanese = m_DesignServices.Application().GetLanguageID() == IDesignApplication::LanguageJapanese;
    for (INT_PTR i = 0; i < read.GetSize(); ++i) {
        if (japanese)
            ConvertCountryThread(read[i], &colData);
        changes |= colData.FindAndRegisterID(read[i], FALSE) != 0;
        // A fixed-colour record takes its id from its code alone. A code that names no colour
        // of the database would give the design a colour that no save can list; it sews as "not
        // defined", as an index past the list does.
        if (!ThreadListHoldsKnownId(colData, read[i].GetID()))
            read[i] = colData.GetEmbThreadCol(BasicColors::NotDefinedID);
    }
    m_EmbThreadColArray.RemoveAll();
    m_EmbThreadColArray.Append(read);
    if (changes)
        m_pServices->BuildThreadPalette();
}

BOOL CHoopdeskDoc::GetTilePat(int index, CTilePat* pattern) const {
    if (index < 0 || index >= m_TilePatArray.GetSize())
        return FALSE;
    m_TilePatArray.GetTilePat(index, pattern);
    return TRUE;
}

BOOL CHoopdeskDoc::GetMotifPat(int index, CTilePat* pattern) const {
    if (index < 0 || index >= m_MotifPatArray.GetSize())
        return FALSE;
    m_MotifPatArray.GetTilePat(index, pattern);
    return TRUE;
}

int CHoopdeskDoc::GetTilePatID(const CTilePat& pattern) {
    const int index = m_TilePatArray.GetTilePatID(pattern);
    if (index == m_TilePatArray.GetSize()) {
        CTilePat copy(pattern);
        m_TilePatArray.Add(copy);
    }
    return index;
}

int CHoopdeskDoc::GetMotifPatID(const CTilePat& pattern) {
    const int index = m_MotifPatArray.GetTilePatID(pattern);
    if (index == m_MotifPatArray.GetSize()) {
        CTilePat copy(pattern);
        m_MotifPatArray.Add(copy);
    }
    return index;
}

BOOL CHoopdeskDoc::GetFeatherPat(int index, CFeatherPat* pattern) const {
    if (index < 0 || index >= m_FeatherPatArray.GetSize())
        return FALSE;
    m_FeatherPatArray.GetFeatherPat(index, pattern);
    return TRUE;
}

int CHoopdeskDoc::GetFeatherPatID(const CFeatherPat& pattern) {
    const int index = m_FeatherPatArray.GetFeatherPatID(pattern);
    if (index == m_FeatherPatArray.GetSize()) {
        CFeatherPat copy(pattern);
        m_FeatherPatArray.Add(copy);
    }
    return index;
}

void CHoopdeskDoc::GetLetterPatterns(BOOL monogram, CTilePat* fill, CTilePat* motif) const {
    const CPathAttributes& letters = monogram ? m_MonogramSewing.m_Attr : m_TextSewing.m_Attr;
    *fill = letters.GetPattern(PathAttr::RegionTilePat);
    *motif = letters.GetPattern(PathAttr::LineMotifPat);
}
