// CSelectTtfDlg: the face and type style of the TrueType template, picked from the installed
// faces; CFontBmpComboBox: its picker, each face by name with a sample in the face itself and the
// TrueType mark in front.
#pragma once

#include "shared/controls/BmpComboBox.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/dialogs/Dialog.h"

#include <vector>

class CTTFontList;

class CFontBmpComboBox : public CBmpComboBox {
public:
    CFontBmpComboBox();
    ~CFontBmpComboBox() override;

    void SetFaceList(CTTFontList* faces) { m_pFaces = faces; }
    std::vector<CString>& FaceNames() { return m_FaceNames; }
    void FillFaces();
    // The item of exactly that name (case counts), else item 0.
    void SelectFace(const CString& face);
    CString GetSelectedFace() const;
    // The sample a face shows: Japanese for a Shift-JIS face.
    static CStringW SampleOf(BYTE charset);

    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    CTTFontList* m_pFaces = nullptr;
    CBitmap m_Mark;
    int m_nMarkWidth = 0;
    int m_nMarkHeight = 0;
    std::vector<CString> m_FaceNames;
};

class CSelectTtfDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 340;
    static constexpr int kFacePicker = 341;
    static constexpr int kStyleBox = 342;

    // templateSet: a TrueType face is the template already (OK waits for a change).
    CSelectTtfDlg(CTTFontList& faces, BOOL templateSet, CWnd* parent);

    BOOL OnInitDialog() override;

    CFontBmpComboBox m_FontPicker;
    CComboBox m_StyleBox;
    CString m_strFace;
    int m_nStyle = 0;

protected:
    afx_msg void OnFaceChanged();
    afx_msg void OnStyleChanged();
    DECLARE_MESSAGE_MAP()

private:
    CTTFontList& m_Faces;
    BOOL m_bTemplateSet;
};
