// The design's sewing order saved by a command that rebuilds an object's colour parts, and put
// back by its undo. The records hold the objects themselves (alive while the step can be undone)
// with their parts and trim flags; putting them back keeps every record whose object is in the
// object list, in order, so that nothing is dropped when the list changed shape in between.
#pragma once

#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/services/SewOrderElement.h"

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedLists.h"

#include <unordered_set>
#include <vector>

namespace commands_internal {

inline std::unordered_set<const CObject*> ObjectsInDesign(const CObList& objects) {
    std::unordered_set<const CObject*> inDesign;
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        inDesign.insert(objects.GetNext(pos));
    return inDesign;
}

// The entries of objects in the object list; the trim flags cut to 16 bits as the records keep
// them.
inline std::vector<CSewOrderElement> SaveSewOrder(const CObList& objects, const CSewOrderList& order) {
    const std::unordered_set<const CObject*> inDesign = ObjectsInDesign(objects);
    std::vector<CSewOrderElement> saved;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        CSewOrderElement element = order.GetNext(pos);
        if (!inDesign.count(element.m_pObject))
            continue;
        element.m_bThreadCut = WORD(element.m_bThreadCut);
        saved.push_back(element);
    }
    return saved;
}

inline void RestoreSewOrder(const CObList& objects, const std::vector<CSewOrderElement>& saved,
                            CSewOrderList& order) {
    const std::unordered_set<const CObject*> inDesign = ObjectsInDesign(objects);
    order.RemoveAll();
    for (const CSewOrderElement& element : saved)
        if (inDesign.count(element.m_pObject))
            order.AddTail(element);
}

} // namespace commands_internal
