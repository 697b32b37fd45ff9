// CEmbImage: the picture that lies behind the work in the editor and the font maker (its template
// picture). It is no design object: no sewing attributes, no undo, no place in the sewing order.
// The editing view owns one for its whole life. Beside the picture it keeps the placement on the design page, the resolution, the
// display mode, the file the picture came from and a selection flag.
//
// Image coordinates are tenths of a millimetre from the picture's top-left corner, x right and
// y down: the picture spans (0, 0) to (W', H'), W' = width in pixels * 254 / x resolution and
// likewise H'. The placement maps them into design coordinates.
#pragma once

#include "geometry/AffineTrans.h"
#include "geometry/FPoint.h"
#include "platform/core/base/Rect.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/core/strings/String.h"

#include <memory>
#include <vector>

class CDC;
class CImagingControl;
class CScannerSource;

class CEmbImage {
public:
    // Display modes: the picture as it is, faded in three steps, or hidden.
    static constexpr int kShowPlain = 0;
    static constexpr int kHidden = 4;
    // The placed picture's sides stay within these, in design units (16.3 mm and 1 m).
    static constexpr float kMinSide = 163.0f;
    static constexpr float kMaxSide = 10000.0f;
    // The working size a loaded picture is brought to: the longer side at most this many pixels.
    static constexpr int kMaxPixels = 4096;
    // Save's file formats.
    static constexpr int kFormatBmp = 6;
    static constexpr int kFormatJpeg = 10;

    CEmbImage();
    virtual ~CEmbImage();
    CEmbImage(const CEmbImage&) = delete;
    CEmbImage& operator=(const CEmbImage&) = delete;

    void EnsureControl();
    void Clear();
    // The font maker's names of the same rules.
    void Reset() { Clear(); }
    int LoadFile(const CString& path) { return LoadFile(path, 0); }
    int Normalize() { return NormalizeLoadedPicture(0); }
    void FitScale(float cx, float cy, float sx, float sy) { ScaleAbout(cx, cy, sx, sy); }
    // The placement's flips and quarter turns (and its size) baked into the copy: 1, or 0.
    int BakeOrientation(CImagingControl* copy) { return ApplyPlacementToControl(copy, 1); }
    int IsEmpty() const;
    int IsSelected() const;
    // The selected test the view and the tools ask: the same as IsSelected.
    int IsShown() const { return IsSelected(); }
    void SetSelected(int selected) { m_bSelected = selected; }
    int GetDisplayMode() const { return m_nDisplayMode; }
    void SetDisplayMode(int mode) { m_nDisplayMode = mode; }
    CString GetPath() const { return m_strPath; }
    void SetPath(const CString& path) { m_strPath = path; }
    CAffineTrans GetTransform() const { return m_Trans; }
    void SetTransform(CAffineTrans trans) { m_Trans = trans; }
    int GetXResolution() const { return m_nXRes; }
    int GetYResolution() const { return m_nYRes; }

    void GetPlacedBounds(float& left, float& top, float& right, float& bottom) const;
    CRect GetPlacedRect() const;
    void GetPlacedRect(CRect* rect) const { *rect = GetPlacedRect(); }
    // Between design units and the pixels of a copy of the picture of the given size spread over
    // the placed rectangle (the edge snapper's copy); unchanged while either is empty.
    void DesignToPixels(CSize pixels, CPoint& point) const;
    void PixelsToDesign(CSize pixels, CPoint& point) const;
    void PixelsToDesign(CSize pixels, CArray<CFPoint, CFPoint>& points) const;

    // Paints the picture as the view shows it into the placed rectangle; 0 when hidden or failed.
    int Draw(CDC* dc);
    // The picture as the view shows it (placement applied, faded) as a DIB handle the caller
    // frees; 0 when hidden or a step fails. source is the whole bitmap.
    HGLOBAL MakeDisplayDIB(CRect& source);
    // 0 and the caller's DIB handle, or 2.
    int CopyToDIB(HGLOBAL* dib, int applyPlacement);
    int CopyToControl(CImagingControl* target, int applyPlacement);
    int TransferTo(CImagingControl* target, int flag);
    // The picture with the placement applied, in the edge snapper's layout
    // (makerlibs/snapline/SnaplinePicture.h): 0, or 2 when there is none or it is refused.
    int CopyToSnapperPicture(std::vector<unsigned char>& bits, CSize& size);

    int LoadFile(const CString& path, int normaliseMode);
    // The imaging control's result of the last LoadFile (why it failed: not a picture, damaged,
    // too large).
    int LastLoadFault() const { return m_nLastLoadFault; }
    int LoadFromDIB(HGLOBAL dib);
    // The scanner the control scans through (not owned; null: none, the platform's case).
    void SetScannerSource(CScannerSource* source);
    int IsScannerAvailable();
    int SelectScanSource();
    int AcquireFromScanner();
    int SaveFile(const CString& path, int format);

    void Translate(float dx, float dy);
    void RotateAbout(float cx, float cy, int direction);
    void ScaleAbout(float cx, float cy, float sx, float sy);

    int ApplyPlacementToControl(CImagingControl* target, int resize);
    int NormalizeLoadedPicture(int mode);

    // The control that holds the picture, null until first use (tests and the view's copies).
    CImagingControl* GetControl() const { return m_pControl.get(); }

private:
    // Identity placement and, when it came from no file, an empty path.
    int TakeNewPicture(const CString& path);

    std::unique_ptr<CImagingControl> m_pControl;
    int m_nLastLoadFault = 0;
    CAffineTrans m_Trans;
    int m_nXRes = 100;
    int m_nYRes = 100;
    int m_nDisplayMode = kHidden;
    CString m_strPath;
    int m_bSelected = 0;
    CScannerSource* m_pScanner = nullptr;
};

// Stretches the source rectangle of a packed DIB in global memory onto the destination
// rectangle of the context (colour on colour, copy). The painter's result: scan lines drawn, 0
// on failure.
int PaintDIB(CDC* dc, const CRect& dest, HGLOBAL dib, const CRect& source);
inline int DrawPackedDib(const CRect& source, const CRect& dest, CDC* dc, HGLOBAL dib) {
    return PaintDIB(dc, dest, dib, source);
}

class CImagingControl;
// The template dialogs' preview size: the longer side brought down to the limit (4096 here), a
// side below 64 pixels up to 64, the other side in proportion (truncated); resampled smoothly
// above 256 colours. 1 when done or nothing to do, 0 when the picture has no colours or the
// resize fails.
int FitPreviewPicture(CImagingControl& control, int limit);
