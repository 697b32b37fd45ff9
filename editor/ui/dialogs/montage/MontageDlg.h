// CMontageDlg: the montage page of the face sheet. It owns the working face the preview shows and
// changes it: face type, part kind, part number, size, the pair switch, the extra choices and the
// part chooser.
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/dialogs/montage/MontageObj.h"
#include "editor/ui/dialogs/montage/PtDialogs.h"

#include "platform/ui/controls/MFCButton.h"

#include <functional>

class CPtObjProperty;
class CScrollBar;
class CMontageView;

// The montage page's scroll rule: the new position after the scroll code (line and page steps,
// thumb, ends), clamped to the bar's range; -1 when the position does not change. counter, when
// given, shows string 1385 with the position and the range's end.
int HandleScroll(CScrollBar* bar, UINT code, int thumb, CWnd* counter, int lineStep, int pageStep);

class CMontageDlg : public CPropertyPageHelp {
public:
    enum { IDD = 1301 };
    static constexpr UINT kFaceTypes = 1350, kKinds = 1351, kPartBar = 1347, kCounter = 1349, kSizeBar = 1393,
                          kSymmetric = 1391, kToggleSymmetric = 1375, kChoose = 1363;

    explicit CMontageDlg(IPartsHost* host);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void SelectKind(int kind);
    void OnChooseParts();
    // The chooser, modal; the tests may put their own run in its place.
    std::function<INT_PTR(CMontageView& chooser)> runChooser;

    CMontageObj m_obj;
    int m_kind = 0;
    CPtObjProperty* m_sheet = nullptr;
    // A greyed size bar says in its tip that the part keeps its size.
    CGreyedTips m_Greyed;
    static constexpr UINT kFixedSize = 9836;

    // The handlers, as the controls call them.
    void OnFaceTypeChanged();
    void OnKindChanged();
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnSizeButton(UINT id);
    void OnExtraChoice(UINT id);
    void OnSymmetricCheck();
    void OnToggleSymmetric();

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    BOOL& Symmetric();
    void ApplySizeRelation(int relation);
    void Redraw();

    CMFCButton m_chooseButton;
    BOOL m_bOwnSymmetric = TRUE;
};
