// The spin button of the angle fields (the attribute panels' direction and offset angles), which
// steps past either end of its range to the other end.
#pragma once

#include "platform/ui/controls/SpinButtonCtrl.h"

class CRotateSpinButtonCtrl : public CSpinButtonCtrl {
public:
    CRotateSpinButtonCtrl() = default;
    ~CRotateSpinButtonCtrl() override = default;

    // The step of an up-down notification with the buddy's number: clamped into the range, moved
    // by delta, and wrapped by one whole turn (upper + 1) past either end. The value written.
    static int StepValue(int value, int delta, int lower, int upper);

protected:
    afx_msg void OnDeltaPos(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
