#include "editor/model/print/sewingorder/SewOrderData.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "geometry/EMath.h"
#include "stitch/model/Sew.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>

SewOrderData::SewOrderData() = default;
SewOrderData::~SewOrderData() = default;

namespace {

bool IsText(const CEmbObj* object) { return dynamic_cast<const CEmbText*>(object) != nullptr; }
bool IsOutline(const CEmbObj* object) { return dynamic_cast<const CEmbPath*>(object) != nullptr; }

// The part's stitches; none when the object cannot make them.
CSew* StitchesOf(const CSewOrderElement& element) {
    try {
        return element.GetSew();
    } catch (const CException&) {
        return nullptr;
    }
}

} // namespace

BOOL HasNoSewnPartOfObjects(const CSewOrderList& order, const std::vector<const CEmbObj*>& objects) {
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        if (std::find(objects.begin(), objects.end(), element.m_pObject) != objects.end() && element.IsPresent())
            return FALSE;
    }
    return TRUE;
}

BOOL HasNoSewnPart(const CSewOrderList& order, const CSewOrderElement& element) {
    if (!IsText(element.m_pObject))
        return HasNoSewnPartOfObjects(order, {element.m_pObject});
    const int partner = element.m_nPart % 2 ? element.m_nPart - 1 : element.m_nPart + 1;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& other = order.GetNext(pos);
        if (other.m_pObject != element.m_pObject || !other.IsPresent())
            continue;
        if (other.m_nPart == element.m_nPart || other.m_nPart == partner)
            return FALSE;
    }
    return TRUE;
}

BOOL EntryHasStitches(const SewOrderData& entry) {
    if (entry.stitches && entry.stitches->GetSize() > 0)
        return TRUE;
    const CSewOrderElement* element = entry.element;
    return element && IsText(element->m_pObject) && element->m_nPart % 2 == 1 && element->IsPresent();
}

SewOrderEntries BuildSewOrderEntries(CHoopdeskDoc& document) {
    SewOrderEntries entries;
    document.UpdateObjectsOfKinds();
    CSewOrderList& order = document.GetSewOrderList();
    bool haveExtent = false;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        CSewOrderElement& element = order.GetNext(pos);
        CEmbObj* object = element.m_pObject;
        CRect rect;
        bool found = false;
        auto record = std::make_unique<SewOrderData>();
        record->element = &element;
        record->stitches = std::make_unique<CSew>();
        if (auto* text = dynamic_cast<CEmbText*>(object)) {
            if (text->GetLetterCount() == 0)
                continue;
            const CSew* sew = StitchesOf(element);
            if (sew && element.IsPresent()) {
                *record->stitches = *sew;
                record->stitches->GetMinRect(&rect, TRUE);
                found = true;
                if (rect.IsRectEmpty())
                    rect = *object->GetShapeRect();
            }
        } else {
            const CSew* sew = StitchesOf(element);
            if (sew && sew->GetSize() > 0) {
                *record->stitches = *sew;
                record->stitches->GetMinRect(&rect, TRUE);
                found = true;
            }
        }
        record->threadColour = int(object->GetPartColor(element.m_nPart));
        record->colourCopy = record->threadColour;
        if ((IsOutline(object) || IsText(object)) && HasNoSewnPart(order, element)) {
            record->noSewnPart = TRUE;
            rect = *object->GetShapeRect();
            found = true;
        }
        entries.records.push_back(std::move(record));
        if (found) {
            entries.extent = haveExtent ? CEMath::UnionRectComplete(entries.extent, rect) : rect;
            haveExtent = true;
        }
    }
    return entries;
}

FilmGroupingEntry GroupingEntryOf(const SewOrderData& entry) {
    FilmGroupingEntry grouping;
    const CEmbObj* object = entry.element ? entry.element->m_pObject : nullptr;
    grouping.object = object;
    grouping.text = IsText(object);
    if (const auto* text = dynamic_cast<const CEmbText*>(object))
        grouping.letterRun = text->IsLetterRun() != FALSE;
    grouping.part = entry.element ? entry.element->m_nPart : 0;
    grouping.sewn = EntryHasStitches(entry) != FALSE;
    grouping.outline = entry.noSewnPart && ((IsOutline(object) && grouping.part == 1) ||
                                            (grouping.text && grouping.part % 2 == 1));
    grouping.colour = grouping.sewn ? entry.threadColour : -1;
    grouping.groupOpen = entry.groupOpen != FALSE;
    return grouping;
}
