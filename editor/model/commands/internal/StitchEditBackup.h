// What a command that rebuilds a stitch object's colour parts saves at every run: the parts
// exactly (feeds inside a part and unjoined runs included, which a flat stitch list would not
// keep), the colour list, extent, placement and rectangles, and for the list-level commands the
// design's sewing order (a part that loses all its stitches leaves it).
#pragma once

#include "editor/model/commands/internal/SewOrderRecords.h"

#include "editor/model/objects/stitchdata/ColorParts.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/SewOrderElement.h"

#include "geometry/AffineTrans.h"
#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"

#include "platform/core/base/Rect.h"
#include "platform/core/collections/TypedLists.h"

#include <vector>

namespace commands_internal {

class CStitchEditBackup {
public:
    void SaveStitches(CEmbOne& object) {
        object.CopyPartSews(m_Parts);
        m_Colors = object.GetColorList();
        m_Mask = object.GetMask();
        m_Shape = *object.GetShapeRect();
        m_Bound = *object.GetBoundRect();
        m_Placement = *object.GetTransform();
    }
    void RestoreStitches(CEmbOne& object) const {
        object.RestoreParts(m_Parts, m_Colors, m_Mask);
        object.SetTransform(m_Placement);
        object.SetShapeRect(m_Shape);
        object.SetBoundRect(m_Bound);
    }
    void Save(CEmbOne& object, const CObList& objects, const CSewOrderList& order) {
        m_Order = SaveSewOrder(objects, order);
        SaveStitches(object);
    }
    void Restore(CEmbOne& object, const CObList& objects, CSewOrderList& order) const {
        RestoreStitches(object);
        RestoreSewOrder(objects, m_Order, order);
    }

private:
    std::vector<CSew> m_Parts;
    CColorList m_Colors;
    CMask m_Mask;
    CRect m_Shape;
    CRect m_Bound;
    CAffineTrans m_Placement;
    std::vector<CSewOrderElement> m_Order;
};

} // namespace commands_internal
