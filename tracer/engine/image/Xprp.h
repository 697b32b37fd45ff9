// The engine's picture holder: the user's picture (CImgfio), the ring of six line images made from
// it (CI2bin) with undo and redo, the colours picked for the current line image and the ink planes
// prepared from it. A line image is a 1-bit DIB whose clear bits are ink; the byte image made from
// it for tracing has one byte a pixel, 1 for ink, rows a multiple of 4 bytes wide.
#pragma once

#include "photolines/bitmap/BitmapEx.h"
#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "tracer/engine/image/InkPlanes.h"

#include <cstdint>
#include <memory>

class CTraceProgress;
class CPalette;

// The picture: a packed DIB of 1, 4, 8 or 24 bits with a palette built from its colour table.
class CImgfio : public CBitmapEx {
public:
    CImgfio() = default;
    ~CImgfio() override;
    CImgfio(const CImgfio&) = delete;
    CImgfio& operator=(const CImgfio&) = delete;

    // 0 without a picture or colour table; else builds the palette (state 2 when it was made), 1.
    int CreateDIBPalette();
    void FreeImage();
    CPalette* GetImagePalette() const { return m_pImagePalette.get(); }

    std::unique_ptr<CPalette> m_pImagePalette;
    // 0 no picture, 1 picture loaded, 2 loaded and palette built.
    int m_nImageState = 0;
    // The pasted DIB's bytes, while a pasted picture is held.
    BYTE* m_pPastedDIB = nullptr;
};

// One slot of the line image ring; its own DIB is the line image.
class CI2bin : public CImgfio {
public:
    CI2bin() = default;
    ~CI2bin() override;

    bool HasLineImage() const { return GetDIB() != nullptr; }
    void FreeLineImage();

    // The picture the line image was made from, null when none.
    CImgfio* m_pPicture = nullptr;
    // The byte image of the line image, rebuilt on demand.
    CBitmapEx m_work;
    // 1 once a rectangle was inked or erased; 0 for every new line image.
    int m_nEdited = 0;
};

class CXprpImage {
public:
    static constexpr int kRingSlots = 6;
    static constexpr int kMaxPicked = 5;
    static constexpr int kBlankSide = 720;
    enum : uint32_t { kHasPicture = 1u << 0, kHasLineImage = 1u << 1, kHasInkPlanes = 1u << 2 };
    // Display modes of the view for the line image: as it is, and three tints of the ink.
    enum : int { kShowLineImage = 32841, kTintDark = 32842, kTintMedium = 32843, kTintLight = 32844 };
    enum class Stage { Image, LineImage };

    explicit CXprpImage(CTraceProgress& progress);
    virtual ~CXprpImage();
    CXprpImage(const CXprpImage&) = delete;
    CXprpImage& operator=(const CXprpImage&) = delete;

    // --- Picture ---------------------------------------------------------------------------------
    // 0 taken; 1 not a packed DIB of 1, 4, 8 or 24 bits without compression lying within the
    // block; 3 with checkSize when a side is outside 64..1024 (the picture is not kept).
    int PasteDIB(HGLOBAL dib, int checkSize);
    void ClearImage();
    int GetImageSize(CPoint& out) const;
    int GetImageBitCount();
    BYTE* GetImageBits();
    // The line image stage writes the ".VTL" file (the byte image as a BMP); the image stage only
    // answers whether the caller may write the picture. systemError as CBitmapEx::WriteBMP's.
    int SaveImage(Stage stage, const char* path, int* systemError = nullptr);

    // --- Line images -----------------------------------------------------------------------------
    int MakeLineImageFromColors(int count, const uint32_t* picked, int edgeMode);
    int LineImageFromPicture();
    int NewBlankLineImage();
    void ClearLineImage();
    void FreeLineImages();
    BYTE* GetLineImageBits(CPoint& out);
    void ResetLineImageRing(int freeImages);
    int DropOtherLineImages();
    int PushLineImage();
    int UndoLineImage();
    int RedoLineImage();
    // What undo and redo would step to: the current image is not the oldest or newest end.
    bool CanUndoLineImage() const { return m_nCurrent != m_nOldest; }
    bool CanRedoLineImage() const { return m_nCurrent != m_nNewest; }
    // Paints the current line image into the float rectangle scaled by view scale / 1000. With a
    // clip rectangle (logical units of the device context) only the part of the image that maps
    // into it is painted, with the pixels a whole paint gives there; nothing outside it.
    int PaintLineImage(int displayMode, const float rect[4], HDC dc, const RECT* clip, int viewScale);

    // --- Ink planes ------------------------------------------------------------------------------
    // The window (picture coordinates) of the current line image split by thickness: 1 done, 0 no
    // line image, a window beyond 16 million pixels, or failure.
    int PrepareInkPlanes(const RECT& window, int thickness);
    // Frees the planes and clears bit 2; reached from a message pumped during a pass, only bit 2 is
    // cleared and the planes go when the pass returns.
    void FreeInkPlanes();
    // The stop of a tracing run, from a message pumped during it (the progress window's Cancel):
    // bit 2 cleared and the buffers left to the run, which takes the cleared bit as a
    // cancellation and frees them as it ends.
    void StopTrace() {
        m_bStopRequested = true;
        m_nImageFlags &= ~kHasInkPlanes;
        // While the planes are made, the making ends at its next sweep.
        if (m_ardi.InPass())
            m_ardi.FreeSlots();
    }
    bool StopRequested() const { return m_bStopRequested; }

    CI2bin& CurrentSlot() { return m_slots[m_nCurrent]; }
    CI2bin& Slot(int index) { return m_slots[index]; }

    CImgfio m_image;
    CI2bin m_slots[kRingSlots];
    int m_nCurrent = 0, m_nNewest = 0, m_nOldest = 0;
    uint32_t m_nImageFlags = 0;

protected:
    // Set by StopTrace, cleared as a run starts.
    bool m_bStopRequested = false;

public:
    COLORREF m_pickedColors[kMaxPicked] = {};
    int m_nPicked = 0;
    CArdi m_ardi;

private:
    // The part of the destination (logical units) inside the clip, sampled from the slot's image
    // with the ink in the given colour.
    int PaintLineImagePart(CI2bin& slot, const RECT& dest, const RECT& clip, RGBQUAD ink, HDC dc);

    CTraceProgress& m_progress;
};

// Inks (ink non-zero) or erases the pixels of the rectangle, y from the top of the picture, after
// clipping it in place to the image; marks the slot edited.
void FillRectInLineImage(CI2bin& slot, RECT& rect, int ink);
// Width and height; the first pixel row, null for an empty image.
BYTE* GetDIBBitsAndSize(CPoint& out, CBitmapEx& image);
// Rebuilds the slot's byte image; its first row, with its stride and height.
BYTE* GetLineImageBytes(int& stride, int& height, CI2bin& slot);
// Fills the slot's work bitmap with the byte image of its line image: 1 done, 0 no memory.
int LineImageToByteImage(CI2bin& slot);
// The slot receives a line image of the size, inked where the 8-bit picture is not 0.
int MakeLineImageFromIndexImage(CI2bin& slot, CImgfio* picture, int width, int height);
int PaintBitmapEx(const RECT* rect, HDC dc, CBitmapEx& image);
// A 24-bit picture's colour code BBGGGRRR as the middle of its bands; else the palette entry.
COLORREF ColorCodeToRGB(int code, CImgfio& picture);
// Copies the rectangle (DIB rows, clipped to the picture) one byte a pixel into out, rows packed;
// 0 for run-length compressed pictures.
int CopyImageRectToBytes(BYTE* out, CImgfio& picture, RECT rect);
