// CSsizdlg: the design page dialog of the tracing program (dialog 106): a page of the
// single-hoop or the multi-position list, turned or not, or a custom size; in the
// sewing-attribute stage the view's background and page colours. It edits only the members the
// caller filled; the caller checks them again and stores them.
#pragma once

#include "editor/ui/attributes/colours/ColorComboBox.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/messages/MessageMap.h"

class CDC;

class CSsizdlg : public CDialog {
public:
    enum { IDD = 106 };
    // The control ids the callers and tests reach.
    enum : int {
        PageList = 202, SingleList = 225, MultiList = 226, Standard = 1025, Custom = 1026, Turn = 1016,
        WidthEdit = 1027, WidthSpin = 1028, WidthUnit = 1029, HeightEdit = 1030, HeightSpin = 1031,
        HeightUnit = 1032, PageColour = 1020, BackColour = 1021, Preview = 1024, Defaults = 171,
    };
    static constexpr int kSewAttrStage = 6;

    // stage: the program's DesignStage; inch: the unit is inches (custom sizes in inches).
    CSsizdlg(int stage, bool inch, CWnd* parent = nullptr);

    CColorComboBox pageColourBox;
    CColorComboBox backColourBox;
    int custom = 0;
    float customWidth = 0.0f;
    float customHeight = 0.0f;
    int width = 0;
    int height = 0;
    int backColour = 0;
    int pageColour = 0;
    int turned = 0;
    int multi = 0;
    CButton singleButton;
    CButton multiButton;
    int widthSpinActive = 0;
    int heightSpinActive = 0;
    int escapePressed = 0;

    // The page rectangle the preview shows, in the preview's client pixels.
    CRect PreviewPageRect() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;

    afx_msg void OnSingleList();
    afx_msg void OnMultiList();
    afx_msg void OnStandard();
    afx_msg void OnCustom();
    afx_msg void OnPageList();
    afx_msg void OnTurn();
    afx_msg void OnBackColour();
    afx_msg void OnPageColour();
    afx_msg void OnDefaults();
    afx_msg void OnWidthSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnHeightSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnSizeKillFocus();
    afx_msg void OnSizeChange();
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    bool SewAttrStage() const { return m_stage == kSewAttrStage; }
    bool Rotatable() const;
    void FillPageList();
    void SelectPageRow();
    void EnableTurn();
    void EnableCustomControls(bool enable);
    void Changed();
    void SpinChange(int editId, int spinId, int& activeFlag, const NMHDR* header);
    void DrawPreview(CDC* dc, const CRect& client);

    int m_stage;
    bool m_inch;
    // Set once Cancel or Escape ends the dialog: the focus leaving an edit then judges nothing.
    bool m_cancelling = false;
    CBitmap m_singleBitmap;
    CBitmap m_multiBitmap;
};
