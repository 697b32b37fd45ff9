// CDesignPropertyDlg (layout 1541): facts about the design in the editor (title, file date,
// file-format version, size, stitches, sewing time, colour blocks against the machine's limit,
// the threads in sewing order) for the whole design or the selected objects, and the five
// design-property texts that the native file stores, written to the document on OK.
// CDesignPropertyDlg2 (layout 1545) steps through the hoop positions of a divided page while the
// editing view marks the position shown.
#pragma once

#include "editor/ui/attributes/colours/ThreadListCtrl.h"
#include "shared/controls/GreyedTips.h"

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"
#include "platform/ui/dialogs/Dialog.h"

class CHoopdeskDoc;
class CSew;
struct MINMAXINFO;

// What the dialogs need of the editing view (the dialogs' library sits below the view's).
class IDesignPropertyView {
public:
    virtual ~IDesignPropertyView() = default;
    virtual int GetSelectedCount() const = 0;
    // 0 millimetres, 1 inches.
    virtual int GetUnit() const = 0;
    // The custom-page mark and/or the multi-position mark switched on or off.
    virtual void SetPositionMarks(BOOL customPage, BOOL multiPosition, BOOL show) = 0;
    virtual void MarkPictureStale() = 0;
    // Stale picture, invalidated and repainted at once.
    virtual void RepaintNow() = 0;

protected:
    IDesignPropertyView() = default;
    IDesignPropertyView(const IDesignPropertyView&) = default;
    IDesignPropertyView& operator=(const IDesignPropertyView&) = default;
};

class CDesignPropertyDlg : public CDialog {
public:
    enum { IDD = 1541 };
    static constexpr UINT PropertyFirstId = 340;
    static constexpr UINT TitleId = 345, VersionId = 346, DateId = 351;
    static constexpr UINT WidthId = 1623, HeightId = 1624, StitchCountId = 1628, SewingTimeId = 1629,
                          ColorCountId = 1630, ThreadListId = 1631, MergeCheckId = 1431, SelectionCheckId = 1620;

    CDesignPropertyDlg(CHoopdeskDoc* document, IDesignPropertyView* view, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // Recomputes and shows every figure; TRUE when figures were shown.
    virtual BOOL UpdateDesignValues();
    // Empties the five figure fields.
    virtual void ClearDesignValues();

    // How many colour blocks the machines of a hoop size class take.
    static int ColorLimitOfSizeClass(int sizeClass);
    // The stored window rectangle (written by RectText::Format) fitted into the work area; FALSE for
    // an empty text.
    static BOOL FitStoredRect(const CString& stored, const CRect& workArea, CRect* rect);

    CThreadListCtrl2 m_ThreadList;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    CString m_strProperty[5];
    int m_nMergeFlag = 0;
    int m_nSelectionFlag = 1;
    // Each greyed control's tip says why.
    CGreyedTips m_Greyed;

protected:
    CDesignPropertyDlg(UINT templateId, CHoopdeskDoc* document, IDesignPropertyView* view, CWnd* parent);

    void OnOK() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    afx_msg void OnMergeCheck();
    afx_msg void OnSelectionCheck();
    afx_msg void OnPropertyChange(UINT id);
    DECLARE_MESSAGE_MAP()

    int SelectedCount() const;
    BOOL IsCustomPage() const;
    void LayoutControls();
    void ShowTitle();
    void ShowFileDate();
    void EmptyThreadList();
    void AddThreadRow(int row, UINT colorId);
    CString LoadText(UINT id) const;

    CHoopdeskDoc* m_pDoc = nullptr;
    IDesignPropertyView* m_pView = nullptr;
};

class CDesignPropertyDlg2 : public CDesignPropertyDlg {
public:
    enum { IDD = 1545 };
    static constexpr UINT PreviousId = 1546, NextId = 1547, PositionLabelId = 1619;

    CDesignPropertyDlg2(CHoopdeskDoc* document, IDesignPropertyView* view, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL UpdateDesignValues() override;

    int m_nPositionCount = 1;
    int m_nCurrentPosition = 1; // 1-based
    BOOL m_bPageFlag = FALSE;   // custom page or hoop 19
    BOOL m_bMultiPositionFlag = FALSE;

protected:
    afx_msg void OnPrevious();
    afx_msg void OnNext();
    DECLARE_MESSAGE_MAP()
};
