// What the undo store and the edit commands ask of the document.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/objects/group/GroupObject.h"

void CHoopdeskDoc::SetModifiedFlag(BOOL modified) { CDocument::SetModifiedFlag(modified); }

void CHoopdeskDoc::ReselectGroups(const CObList& groups) {
    // The groups are selected in the view the design is shown in; without one there is nothing
    // to select in.
    if (!m_DesignServices.ViewIfAny())
        return;
    for (POSITION pos = groups.GetHeadPosition(); pos;)
        static_cast<CGroupObject*>(groups.GetNext(pos))->GetRootGroup()->Select(m_DesignServices, TRUE);
}

void CHoopdeskDoc::GetSheet(int* custom, int* sheetId, UserHoopInfo* userHoop, int* rotate, CSize* customSize,
                            int* partialHoopId, float* overlap, int* bkColor, int* pgColor) const {
    m_WrkSheet.GetSheet(custom, sheetId, userHoop, rotate, customSize, partialHoopId, overlap, bkColor, pgColor);
}

void CHoopdeskDoc::SetSheet(int custom, int sheetId, UserHoopInfo userHoop, int rotate, int customWidth,
                            int customHeight, int partialHoopId, float overlap, int bkColor, int pgColor) {
    m_WrkSheet.SetSheet(custom, sheetId, std::move(userHoop), rotate, customWidth, customHeight, partialHoopId,
                        overlap, bkColor, pgColor);
}

void CHoopdeskDoc::WriteProfileInt(LPCTSTR section, LPCTSTR key, int value) {
    m_pServices->WriteProfileInt(section, key, value);
}

void CHoopdeskDoc::WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value) {
    m_pServices->WriteProfileString(section, key, value);
}
