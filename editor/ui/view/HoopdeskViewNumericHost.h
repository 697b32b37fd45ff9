// The numeric rotate, size and offset dialogs over the editing view: their preview edits go to
// the view without an undo step and are taken back before the dialog closes; the answers go to
// the document's commands in the shape of the document's services.
#pragma once

#include "editor/ui/dialogs/NumericDialogHost.h"

#include "editor/model/document/DocumentServices.h"

#include "platform/core/collections/TypedLists.h"

class CHoopdeskView;
class CEmbObj;

class CViewNumericDialogHost : public INumericDialogHost {
public:
    CViewNumericDialogHost(CHoopdeskView& view, CPoint mainWindowOrigin);
    // A preview still kept is taken back.
    ~CViewNumericDialogHost() override;
    CViewNumericDialogHost(const CViewNumericDialogHost&) = delete;
    CViewNumericDialogHost& operator=(const CViewNumericDialogHost&) = delete;

    CPoint GetMainWindowOrigin() override { return m_ptOrigin; }
    int GetUnit() override;
    CRect GetSelectionOutlineRect() override;
    CRect GetSelectionFrameRect() override;
    CRect GetSelectionDeviceRect() override;
    int GetSelectionMaxLineWidth() override;
    BOOL SelectionHasStitchObjects() override;
    void InvalidateViewRect(const CRect& deviceRect) override;
    void MarkPictureStale() override;
    void RotateSelectionNoUndo(int cx, int cy, float angle) override;
    BOOL PreviewSelectionSize(float sx, float sy, BOOL keepPattern) override;
    void TakeBackSizePreview() override;
    BOOL PreviewOffsetOutlines(float distanceMm, int count, int option) override;
    void TakeBackOffsetPreview() override;

    // The dialogs run modally over parent; TRUE on OK with the answer filled.
    BOOL RunNumericSizeDialog(CWnd* parent, CNumericSizeAnswer& answer);
    BOOL RunNumericRotateDialog(CWnd* parent, int& angle);
    BOOL RunOffsetDialog(CWnd* parent, COffsetDialogValues& values);

private:
    CHoopdeskView& m_View;
    CPoint m_ptOrigin;
    // The commands of the size preview, and of the offset preview with its new outlines and the
    // outline that was selected when it was made.
    CObList m_SizeCommands;
    CObList m_OffsetCommands;
    CObList m_OffsetObjects;
    CEmbObj* m_pOffsetSource = nullptr;
};
