// What the photo stitch dialogs need of the program around them, handed in by the editing view:
// the main window they are placed against, the frame's progress, its thread palette, the cloth
// colour and outline shape of the preview's outline, and the message boxes. Every member may be
// empty; the dialogs then do without.
#pragma once

#include "photolines/lines/ProgressSink.h"
#include "platform/core/base/Types.h"

#include <functional>

class CWnd;
class CPalette;
class CFPoints;

namespace PhotoStitch {

// The main frame's progress messages.
constexpr UINT kProgressBegin = 5121;
constexpr UINT kProgressRange = 5122;
constexpr UINT kProgressSetPos = WM_PROGRESS_SETPOS;
constexpr UINT kProgressEnd = 5124;
// Progress kinds: the feature image, preview lines, joining lines.
constexpr int kKindFeature = 4, kKindPreview = 5, kKindJoin = 6;

struct Host {
    CWnd* mainWindow = nullptr;
    std::function<void(int)> setProgressKind;
    std::function<void(UINT, int, int)> sendProgress;
    std::function<void(UINT)> showMessage;
    CPalette* palette = nullptr;
    // The design's cloth colour, for the outline drawn over previews.
    COLORREF clothColour = RGB(255, 255, 255);
    // The area's outline in thousandths, or null for its rectangle.
    const CFPoints* outlineShape = nullptr;
    int languageId = 0;

    void Kind(int kind) const {
        if (setProgressKind)
            setProgressKind(kind);
    }
    void Send(UINT message, int wParam, int lParam) const {
        if (sendProgress)
            sendProgress(message, wParam, lParam);
    }
    void Begin(int kind, int range) const {
        Kind(kind);
        Send(kProgressBegin, 0, 0);
        Send(kProgressRange, 0, range);
        Send(kProgressSetPos, 0, 0);
    }
    void End() const { Send(kProgressEnd, 0, 0); }
    // The program's message box, or the framework's when the program gave none.
    void Message(UINT id) const;
};

// The generator's progress, passed on to the frame.
class CFrameProgressSink : public CProgressSink {
public:
    explicit CFrameProgressSink(const Host* host) : m_pHost(host) {}
    void SetPos(int position, int kind) override {
        if (m_pHost)
            m_pHost->Send(kProgressSetPos, position, kind);
    }

private:
    const Host* m_pHost;
};

// A message through the host, or the framework's box without one.
void TellUser(const Host* host, UINT id);

} // namespace PhotoStitch
