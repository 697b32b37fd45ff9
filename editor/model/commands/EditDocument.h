// The design document as the undo store and the edit commands see it: the four lists that the
// commands change, the services of the design (the active view, the application, the fonts),
// what an edit tells the document, and the design page with the profile that the page command
// writes. The document implements it; the commands' tests give a fake.
#pragma once

#include "editor/model/services/DesignServices.h"
#include "editor/model/services/SewOrderElement.h"
#include "editor/model/services/UserHoopInfo.h"

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedLists.h"
#include "platform/core/strings/String.h"

class IEditDocument {
public:
    virtual ~IEditDocument() = default;

    // ---- The four lists. The document owns the objects of the object list (drawing order) and
    // the groups of the group list; the sewing order and the name-drop list (the texts in name
    // drop, in the order in which they joined) point into them.
    virtual CObList& GetObjList() = 0;
    virtual CObList& GetGroupList() = 0;
    virtual CSewOrderList& GetSewOrderList() = 0;
    virtual CObList& GetNameDropList() = 0;
    virtual const CDesignServices& GetDesignServices() const = 0;

    // ---- What an edit, an undo and a redo tell the document.
    virtual void SetModifiedFlag(BOOL modified) = 0;
    // The cached stitch data of the design, its hoop parts and the selection are stale.
    virtual void InvalidateStitchData() = 0;
    // The status text of the design or the selection, composed (rebuilding the whole-design
    // stitch data on the way); the store does not show it.
    virtual CString UpdateStatusText() = 0;
    // Each listed group's outermost group is selected in the active view.
    virtual void ReselectGroups(const CObList& groups) = 0;

    // ---- The design page and the profile section of the editor.
    virtual void GetSheet(int* custom, int* sheetId, UserHoopInfo* userHoop, int* rotate, CSize* customSize,
                          int* partialHoopId, float* overlap, int* bkColor, int* pgColor) const = 0;
    // Checks the settings against the hoop families as the page does.
    virtual void SetSheet(int custom, int sheetId, UserHoopInfo userHoop, int rotate, int customWidth,
                          int customHeight, int partialHoopId, float overlap, int bkColor, int pgColor) = 0;
    virtual void WriteProfileInt(LPCTSTR section, LPCTSTR key, int value) = 0;
    virtual void WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value) = 0;

protected:
    IEditDocument() = default;
    IEditDocument(const IEditDocument&) = default;
    IEditDocument& operator=(const IEditDocument&) = default;
};
