// CRealSimuOptDialog (layout 495): line width, contrast and brightness of the realistic stitch
// picture. Modeless beside the realistic view (OK applies and stays open, Cancel closes), or
// modal for the print variant (OK and Cancel close; the print dialog keeps the values). The
// tracing program shows it with its modal flag and its own section.
#pragma once

#include "shared/controls/GreyedTips.h"

#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/messages/Ids.h"

#include <functional>

class CRealSimuOptDialog : public CDialog {
public:
    enum { IDD = 495 };
    static constexpr UINT LineWidthId = 496, ContrastId = 497, BrightnessId = 498;

    explicit CRealSimuOptDialog(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    int m_nLineWidth = 5;
    int m_nContrast = 5;
    int m_nBrightness = 5;
    int m_bPrint = 0;
    int m_bModal = 0;
    // The tracing program's form: its section and the OK and Cancel captions of its own.
    bool m_bTracing = false;

    // What OK and Cancel reach (set by the opener): the value written to the profile, the
    // values handed to the program, the realistic picture repainted, the modeless dialog closed
    // by its owner.
    std::function<void(const char* section, const char* key, int value)> writeProfile;
    std::function<void(int lineWidth, int contrast, int brightness)> applyValues;
    std::function<void()> repaint;
    std::function<void()> closeModeless;

    // The tip over the greyed OK, 0 when none.
    UINT OkTip() const { return m_Greyed.Why(GetDlgItem(IDOK)); }

protected:
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnOkButton();
    afx_msg void OnCancelButton();
    void OnOK() override { OnOkButton(); }
    void OnCancel() override { OnCancelButton(); }
    DECLARE_MESSAGE_MAP()

private:
    // OK greyed while the sliders show the settings in use; the editor's form says so in its tip
    // (the tracing program's texts have none of it).
    void EnableOk(BOOL enable);

    CSliderCtrl m_Sliders[3];
    CGreyedTips m_Greyed;
};
