// Small list operations the list-level commands share.
#pragma once

#include "editor/model/services/SewOrderElement.h"

#include "platform/core/collections/TypedLists.h"

class CEmbObj;

namespace commands_internal {

// Takes every entry of the object out of the sewing order.
inline void RemoveEntriesOf(CSewOrderList& order, const CEmbObj* object) {
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        if (order.GetNext(pos).m_pObject == object)
            order.RemoveAt(at);
    }
}

// Takes the pointer out of the list when it is there; TRUE when it was.
inline BOOL RemoveFromList(CObList& list, const CObject* item) {
    const POSITION pos = list.Find(const_cast<CObject*>(item));
    if (!pos)
        return FALSE;
    list.RemoveAt(pos);
    return TRUE;
}

} // namespace commands_internal
