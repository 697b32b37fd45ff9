// What the name drop dialog asks of the program around it: the link program's folders and its
// start, a progress window for the output, the font check of a name, and the don't-show-again
// choice of the folder notice. Every answer has a safe default (no link machine, no progress
// window, every name sewable), which is what the tests and a program without those parts get.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/windows/UiTypes.h"

#include <memory>
#include <string>

class CEmbText;
class CWnd;

namespace namedrop {
// The texts of the reasons a design cannot go to the link program.
constexpr UINT kNoLinkMachine = 9600;
constexpr UINT kLinkRefusesCustomPage = 9601;
constexpr UINT kLinkRefusesHoop = 9602;
constexpr UINT kLinkRefusesCutwork = 9603;
} // namespace namedrop

// The progress of one output; the window goes when the object is deleted.
class INameDropProgress {
public:
    virtual ~INameDropProgress() = default;
    // Handles what waits; TRUE when the user cancelled.
    virtual BOOL PumpAndCheckCancel() = 0;
    virtual void SetProgress(float fraction) = 0;
};

class INameDropHost {
public:
    virtual ~INameDropHost() = default;

    // Why the design may not go to the link program, as the id of the text that says so; 0 when
    // it may: a machine takes designs through it, and the design is on neither a custom page nor a
    // hoop the machines refuse, and has no cutwork line.
    virtual UINT SendToLinkRefusal() { return namedrop::kNoLinkMachine; }
    // The folder of the machine the user chose for the send, empty when none (or cancelled).
    virtual CString TransferToLinkFolder() { return CString(); }
    // The link program's folder of the running edition, ending with a separator.
    virtual CString GetLinkFolder() { return CString(); }
    // Starts the link program, or tells the running one that designs wait.
    virtual void StartLinkProgram() {}
    // A progress window over parent; null: the output runs without one.
    virtual std::unique_ptr<INameDropProgress> MakeProgress(CWnd*) { return nullptr; }
    // The sewing-order window shows the document's order again.
    virtual void UpdateSewingOrderWindow() {}
    // Whether the name holds a character that the text's font cannot sew.
    virtual BOOL HasUnsewableChar(CEmbText&, const std::u16string&) { return FALSE; }
    // The notice shown before designs are written to a folder is shown again next time.
    virtual void ForgetFolderNotice() {}
};
