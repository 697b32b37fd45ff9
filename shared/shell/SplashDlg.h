// The splash window that a program's frame shows while it builds itself: the program's picture
// with the product version drawn over it, closing itself after three seconds. Each program names
// its own template, picture, picture control and the two texts around the version. Beside it the
// two drawing helpers that the programs' About boxes share.
#pragma once

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/dialogs/Dialog.h"

#include <chrono>
#include <memory>
#include <optional>

class CDC;

// The resource ids of one program's splash window; a picture control of 0 means none.
struct SplashResources {
    UINT templateId;
    UINT pictureId;
    UINT pictureControlId;
    UINT textBeforeId;
    UINT textAfterId;
};

class CSplashDlg : public CDialog {
public:
    static constexpr UINT TimerId = 6254;
    static constexpr UINT CloseAfterMs = 3000;

    CSplashDlg(const SplashResources& resources, CWnd* parent);
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;
    const SplashResources& Resources() const { return m_Resources; }

    // The frame's pause behind the splash, kept as the time it ends rather than waited at once:
    // the program builds the rest of itself while the splash is up and waits only what is left
    // before its main window shows. StartPause lets the splash paint first.
    void StartPause(int milliseconds);
    // Lets the splash paint for what is left of the pause; at once when none is left or none was
    // started. The pause is over after it. A hidden frame given is readied for its first showing
    // first (AfxPrepareFirstShow), when enough of the pause is left to hide that work.
    void FinishPause(CWnd* frame = nullptr);
    // From StartPause until the pause's time is over.
    bool Pausing() const { return m_StartedPauseEnd && std::chrono::steady_clock::now() < *m_StartedPauseEnd; }

    CString m_strProductVersion;
    CString m_strProgramVersion;
    int m_bStandardBrand = 1;
    int m_bJapanese = 0;
    UINT_PTR m_nTimerId = TimerId;

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

    SplashResources m_Resources;
    CBitmap m_Picture;
    std::optional<std::chrono::steady_clock::time_point> m_PauseEnd;
    // The end of the pause as started, kept after FinishPause.
    std::optional<std::chrono::steady_clock::time_point> m_StartedPauseEnd;
};

// The program's splash made with its texts and shown, its pause started; none when the window
// cannot be made (the program starts without it).
std::unique_ptr<CSplashDlg> ShowSplash(const SplashResources& resources, const CString& productVersion,
                                       const CString& programVersion, BOOL standardBrand, BOOL japanese,
                                       int pauseMs);

// Lets the splash paint for the given time while the frame goes on being built; the user's input
// waits meanwhile and nothing else changes order.
void PauseForSplash(int milliseconds);

// The font of the version texts: the Japanese face and character set, else Arial.
void MakeVersionFont(CFont& font, int height, BOOL japanese);
// Measures the text word-wrapped in the rectangle, then draws it into the measured height; the
// bottom of the drawn text.
int DrawWrappedText(CDC& dc, const CString& text, CRect rect);
// The bitmap's size, (0, 0) without one.
CSize BitmapSize(CBitmap& picture);
// Copies the bitmap to (0, 0) at its own size.
void DrawBitmapAtOrigin(CDC& dc, CBitmap& picture);
