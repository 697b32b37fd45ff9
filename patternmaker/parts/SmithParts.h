// What the pattern maker's windows ask of the two objects above them. IFillsmithProgram: the
// application's values (the settings and pictures every maker program gives, and the switch to a
// new pattern of the other mode); the application implements it and hands it to its frame and
// view, which hand it on to their dialogs. IFillsmithFrame: what the view asks of the main frame
// (the status bar, the ribbon's template sliders); the frame implements it.
#pragma once

#include "shared/makerframe/MakerProgram.h"

#include "platform/core/strings/String.h"

class IFillsmithProgram : public virtual IMakerProgram {
public:
    // Commands 2601 and 2602: a new pattern of the mode.
    virtual void SwitchToMode(int mode) = 0;
};

class IFillsmithFrame {
public:
    virtual ~IFillsmithFrame() = default;

    virtual void SetStatusInfo(const CString& text) = 0;
    // Every template slider of the ribbon at the position (4 - level).
    virtual void SetTemplateSlider(int position) = 0;

protected:
    IFillsmithFrame() = default;
    IFillsmithFrame(const IFillsmithFrame&) = default;
    IFillsmithFrame& operator=(const IFillsmithFrame&) = default;
};
