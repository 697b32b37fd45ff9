/*
 * Answers what the parts selected in the strip have in common, and maintains the selection itself.
 * The queries read object and part through each record's element, and most skip records whose part
 * is absent. SelectEntries and DeselectEntries identify entries by their element, not by the
 * record's address, so a selection can be matched against other records of the same elements. The
 * selection holds plain pointers and does not keep its records alive.
 */
#include "editor/model/print/sewingorder/SelectedParts.h"

#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "stitch/model/Sew.h"

#include "charts/ColData.h"

#include "platform/core/collections/TypedArrays.h"

#include <algorithm>
#include <cstring>

namespace {

CEmbObj* ObjectOf(const SewOrderData& record) { return record.element ? record.element->m_pObject : nullptr; }
int PartOf(const SewOrderData& record) { return record.element ? record.element->m_nPart : 0; }
bool IsPresent(const SewOrderData& record) { return record.element && record.element->IsPresent(); }

// One bit per sort of part, which ColourOperationForMask later reads. The special text classes are
// tested before CEmbText, because they would pass that cast too and get its bits. A null object
// fails every cast and gives 0.
int PartBit(CEmbObj* object, int part) {
    if (dynamic_cast<CEmbSText*>(object))
        return 16;
    if (dynamic_cast<CEmbMText*>(object))
        return part % 2 ? 4 : 8;
    if (dynamic_cast<CEmbText*>(object))
        return part % 2 ? 1 : 2;
    if (dynamic_cast<CEmbPath*>(object))
        return part == 0 ? 128 : part == 1 ? 64 : part == 2 ? 256 : 0;
    if (dynamic_cast<CEmbPunch*>(object))
        return 32;
    if (dynamic_cast<CEmbOne*>(object))
        return 512;
    return 0;
}

// The record's kind of the wanted sort and its class; false when the record has none of it.
bool KindOf(CEmbObj* object, int part, bool line, int& kind, int& kindClass) {
    if (auto* text = dynamic_cast<CEmbText*>(object)) {
        // Odd parts are lines and even parts regions, so a part of the wrong sort has no kind to
        // offer. Part 5 answers only when `line` is set, and then for letter 2.
        if ((part % 2 == 1) != line)
            return false;
        // The part may name a letter that the text does not have, so the count is checked before
        // the letter is fetched.
        const CLetter* letter = text->GetLetterCount() > part / 2 ? text->GetLetter(part / 2) : nullptr;
        if (!letter)
            return false;
        const bool monogram = dynamic_cast<CEmbMText*>(object) != nullptr;
        kind = line ? letter->m_LineKind : letter->m_RegionKind;
        // The class keeps equal kind numbers of different objects apart. The values are those of
        // PartBit, except that CEmbSText counts as an ordinary text here.
        kindClass = line ? (monogram ? 4 : 1) : (monogram ? 8 : 2);
        return true;
    }
    if (auto* path = dynamic_cast<CEmbPath*>(object)) {
        if (line ? part != 1 : part != 0 && part != 2)
            return false;
        kind = line ? int(path->GetLineKind()) : int(path->GetRegionKind());
        // The region and its second colour are one class.
        kindClass = line ? 64 : 128;
        return true;
    }
    if (auto* punch = dynamic_cast<CEmbPunch*>(object)) {
        if (line)
            return false;
        kind = punch->GetBlockKind();
        kindClass = 32;
        return true;
    }
    return false;
}

// On Windows a leading @ in a face name selects the font's vertical variant, so both variants
// count as the same face. The result points into `face` and must not outlive it.
const char* FaceWithoutVerticalMark(const LOGFONT& face) {
    return face.lfFaceName[0] == '@' ? face.lfFaceName + 1 : face.lfFaceName;
}

} // namespace

int GetSelectedPartMask(const SewOrderSelection& selection, BOOL includeAbsent) {
    int mask = 0;
    for (const SewOrderData* record : selection)
        if (includeAbsent || IsPresent(*record))
            mask |= PartBit(ObjectOf(*record), PartOf(*record));
    return mask;
}

// `colour` is written only on success, so the caller's value survives both an empty and a mixed
// selection.
BOOL GetCommonColor(const SewOrderSelection& selection, int& colour) {
    bool found = false;
    int candidate = 0;
    for (const SewOrderData* record : selection) {
        if (!IsPresent(*record))
            continue;
        const int partColour = int(ObjectOf(*record)->GetPartColor(PartOf(*record)));
        if (!found) {
            candidate = partColour;
            found = true;
        } else if (partColour != candidate) {
            return FALSE;
        }
    }
    if (!found)
        return FALSE;
    colour = candidate;
    return TRUE;
}

BOOL GetCommonSewKind(const SewOrderSelection& selection, int& kind, BOOL line) {
    if (selection.empty())
        return FALSE;
    int commonClass = 0;
    int common = -1;
    for (const SewOrderData* record : selection) {
        if (!IsPresent(*record))
            continue;
        int recordKind = 0;
        int recordClass = 0;
        if (!KindOf(ObjectOf(*record), PartOf(*record), line != FALSE, recordKind, recordClass))
            continue;
        // Classes are never 0, so 0 can mean that no record has counted yet. A letter's line of
        // kind 2 (class 1) and an outline's line of kind 2 (class 64) are not common.
        if (commonClass == 0) {
            commonClass = recordClass;
            common = recordKind;
        } else if (recordClass != commonClass || recordKind != common) {
            return FALSE;
        }
    }
    // When the selection is not empty but no record has a kind of this sort, the result is TRUE
    // with kind -1; callers must check for it.
    kind = common;
    return TRUE;
}

// Absent parts count here too, and one record that is not a text makes the answer FALSE. The first
// text writes straight to `fontId` and `face`, so they may have changed even when FALSE is
// returned.
BOOL GetCommonTextFont(const SewOrderSelection& selection, int& fontId, LOGFONT& face) {
    if (selection.empty())
        return FALSE;
    bool first = true;
    for (const SewOrderData* record : selection) {
        auto* text = dynamic_cast<CEmbText*>(ObjectOf(*record));
        if (!text)
            return FALSE;
        CDWordArray letter;
        letter.Add(DWORD(PartOf(*record) / 2));
        if (first) {
            text->GetSelFont(letter, &fontId, &face);
            first = false;
            continue;
        }
        int otherId = 0;
        LOGFONT other{};
        text->GetSelFont(letter, &otherId, &other);
        if (otherId != fontId)
            return FALSE;
        // Fonts with id -1 are not told apart by the id, so their face names decide; for other ids
        // an equal id is enough.
        if (otherId == -1 && std::strcmp(FaceWithoutVerticalMark(other), FaceWithoutVerticalMark(face)) != 0)
            return FALSE;
    }
    return TRUE;
}

// Asks for more than a line part: the object must also report a cut line. Only part 1 counts, so
// the line of a text's later letter (part 3, 5 and so on) does not.
BOOL HasSelectedLinePart(const SewOrderSelection& selection) {
    for (const SewOrderData* record : selection)
        if (IsPresent(*record) && PartOf(*record) == 1 && ObjectOf(*record)->IsCutLine())
            return TRUE;
    return FALSE;
}

CRect GetSelectedObjectsRect(const SewOrderSelection& selection) {
    CRect rect(0, 0, 0, 0);
    bool first = true;
    for (const SewOrderData* record : selection) {
        const CRect bound = *ObjectOf(*record)->GetBoundRect();
        // The first rectangle replaces the zero one; merging with it would stretch the result to
        // the origin. Every record needs an object here, whether its part is present or not.
        if (first) {
            rect = bound;
            first = false;
            continue;
        }
        rect.left = std::min(rect.left, bound.left);
        rect.top = std::min(rect.top, bound.top);
        rect.right = std::max(rect.right, bound.right);
        rect.bottom = std::max(rect.bottom, bound.bottom);
    }
    return rect;
}

BOOL ChartHoldsColor(UINT colour, const CColData& charts, int chart) {
    const int threads = charts.GetThreadNum(chart);
    for (int t = 0; t < threads; ++t)
        if (charts.GetID(chart, t) == colour)
            return TRUE;
    return FALSE;
}

// Stitches without colour blocks fit each chart, so the answer is then TRUE.
BOOL ChartHoldsAllColors(const CColData& charts, const CSew& stitches, int chart) {
    const int blocks = stitches.GetColorCount();
    for (int b = 0; b < blocks; ++b) {
        int first = 0;
        if (!ChartHoldsColor(stitches.GetColor(b, &first), charts, chart))
            return FALSE;
    }
    return TRUE;
}

int FindChartForSelection(const SewOrderSelection& selection, const CColData& charts) {
    CSew all;
    for (const SewOrderData* record : selection)
        if (record->stitches)
            all.Append(*record->stitches);
    const int current = charts.GetCurrentChart();
    // The current chart is preferred, so a selection it can show does not switch charts. Its index
    // is checked first because it may lie outside the charts.
    if (current >= 0 && current < charts.GetChartNum() && ChartHoldsAllColors(charts, all, current))
        return current;
    // User charts are numbered after the system charts but searched before them: with 10 system
    // and 3 user charts the order is 10 to 12, then 0 to 9.
    const int system = charts.GetSysChartNum();
    for (int chart = system; chart < system + charts.GetUserChartNum(); ++chart)
        if (ChartHoldsAllColors(charts, all, chart))
            return chart;
    for (int chart = 0; chart < system; ++chart)
        if (ChartHoldsAllColors(charts, all, chart))
            return chart;
    return -1;
}

const SewOrderData* FindSelectedEntry(const SewOrderSelection& selection, const SewOrderData& entry) {
    for (const SewOrderData* record : selection)
        if (record->element == entry.element)
            return record;
    return nullptr;
}

void SelectEntries(SewOrderSelection& selection, const std::vector<const SewOrderData*>& frame) {
    for (const SewOrderData* record : frame) {
        // Keeps the selection at one record per element when a frame is selected again. New
        // records go to the end, and that order is the one in which the commands are later built.
        if (FindSelectedEntry(selection, *record))
            continue;
        CEmbObj* object = ObjectOf(*record);
        const int part = PartOf(*record);
        const bool lineRecord = (dynamic_cast<CEmbPath*>(object) && part == 1) ||
                                (dynamic_cast<CEmbText*>(object) && part % 2 == 1);
        // A part without stitches can be selected only as a line of an outline or text that is
        // marked noSewnPart; other empty entries of the frame are left out.
        if (EntryHasStitches(*record) || (record->noSewnPart && lineRecord))
            selection.push_back(record);
    }
}

void DeselectEntries(SewOrderSelection& selection, const std::vector<const SewOrderData*>& frame) {
    for (const SewOrderData* record : frame)
        std::erase_if(selection, [&](const SewOrderData* selected) { return selected->element == record->element; });
}

// Gives the stitches of sewn parts, and for unsewn lines the outline or the letter itself. Other
// unsewn parts add nothing, so positions in the list need not match the selection. The pointers
// are borrowed and last only as long as the records and objects.
std::vector<const CObject*> SelectionHighlightList(const SewOrderSelection& selection) {
    std::vector<const CObject*> list;
    for (const SewOrderData* record : selection) {
        CEmbObj* object = ObjectOf(*record);
        const int part = PartOf(*record);
        if (!record->noSewnPart) {
            list.push_back(record->stitches.get());
        } else if (dynamic_cast<CEmbPath*>(object) && part == 1) {
            list.push_back(object);
        } else if (auto* text = dynamic_cast<CEmbText*>(object); text && part % 2 == 1) {
            if (part / 2 < text->GetLetterCount())
                list.push_back(text->GetLetter(part / 2));
        }
    }
    return list;
}
