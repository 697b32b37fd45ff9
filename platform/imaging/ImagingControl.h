// CImagingControl: one picture held in memory with its resolution, and the operations the editor's
// background image runs on it: files in and out, copies between holders, packed DIBs in and out,
// quarter turns, mirroring, resampling, fading, the colour count and the conversion to 24 bits.
// The results follow the editor's old imaging control: 0 is success, anything else an error code.
// It is no window: a holder is a plain object, and a temporary one lives on the caller's stack.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/core/strings/String.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>

class CDC;
class CScannerSource;

class CImagingControl {
public:
    // Error codes of the operations.
    enum Error : int {
        kOk = 0,
        kNoPicture = 1,  // the operation needs a picture and there is none
        kFileError = 2,  // the file cannot be opened, read or written
        kDamaged = 3,    // cut short, records that do not fit, or refused by the decoder
        kTooLarge = 4,   // more pixels or bytes than a holder takes
        kBadArgument = 5,
        kNoMemory = 6,
        kUnsupported = 7, // no such device or format here
        kNotAPicture = 8, // none of the kinds of pictures read
    };
    // Save's file formats.
    static constexpr int kFormatBmp = 6;
    static constexpr int kFormatJpeg = 10;
    // Resize's flag: resample smoothly (pictures of more than 256 colours); 0 picks the nearest
    // pixel, which keeps the colours of a drawing.
    static constexpr short kResizeSmooth = 2;
    // Paste's flag: only tell whether the clipboard holds a picture.
    static constexpr short kPasteQuery = 16384;
    // A holder never takes more pixels than this, nor a file larger than kMaxFileBytes.
    static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 26;
    static constexpr std::int64_t kMaxFileBytes = std::int64_t(1) << 30;
    static constexpr int kMaxSide = 32767;

    CImagingControl() = default;
    // The bitmap property: a nonzero handle while a picture is held. Assigning another holder's
    // bitmap gives this one its own copy (with the resolution).
    std::uintptr_t GetBitmap() const;
    void SetBitmapFrom(const CImagingControl& other);
    void ClearBitmap();

    float GetBitmapWidth() const { return float(m_picture.width()); }
    float GetBitmapHeight() const { return float(m_picture.height()); }
    // 24 after the conversion, 32 for a picture as read (0 without one); an indexed picture's
    // depth (1 to 8) as its file or block gave it.
    short GetBitmapBits() const;

    // Whether pictures of colour-table indexes stay indexed with their palette (files, packed
    // DIBs, SetPicture); off, every picture becomes one of colour words. Set before taking one.
    void SetKeepPalette(bool keep) { m_bKeepPalette = keep; }
    bool IsIndexed() const { return m_picture.format() == QImage::Format_Indexed8; }
    // One depth of each kind: 16 and 32 bits become 24 (no palette), 2 and 3 bits 4 bits of 16
    // colours, 5 to 7 bits 8 bits of 256; other depths stay. Whether the picture changed.
    bool MakeDepthUniform();
    short GetBitmapXRes() const { return m_xRes; }
    short GetBitmapYRes() const { return m_yRes; }
    void SetBitmapXRes(short dpi) { m_xRes = dpi; }
    void SetBitmapYRes(short dpi) { m_yRes = dpi; }

    // Reads a BMP, PNG or JPEG file; its resolution is what the header says (0 when it says
    // nothing). A picture of more pixels than a holder takes is read reduced to at most 4096 x
    // 4096 pixels' worth by a whole factor, its resolution divided by it (GetReduction). A failed
    // read leaves the held picture as it was.
    int Load(const CString& path);
    // The factor by which the last Load reduced the picture (1: read whole).
    int GetReduction() const { return m_nReducedBy; }
    // The picture's kind: the bits a pixel as the last file read states them (15 and 16 select the
    // smaller preview limits); 0 when the picture came from elsewhere.
    short GetFileBits() const { return m_nFileBits; }
    // Whether the file is one of the pictures read, its records whole (the file check: nothing is
    // decoded): kOk, or the fault Load would give for its records.
    int Check(const CString& path) const;
    // Writes the picture as BMP or JPEG; the old file stays until the new one is complete.
    // quality: 0 to 255, finer the lower (the old control's scale); bits are not looked at.
    int Save(const CString& path, int format, int bits, int quality);
    // Takes a packed DIB (header, colour table, rows) from a global block; the caller keeps it.
    int SetDIB(HGLOBAL dib);
    // The picture as a packed DIB in a new moveable global block, the caller's; null without a
    // picture or memory. 24 bits, or an indexed picture at its own depth (1, 4 or 8 bits; 2 and 3
    // as 4, 5 to 7 as 8) with a colour table of as many entries as the depth holds.
    HGLOBAL GetDIB() const;

    // Mirrors top to bottom.
    int Flip();
    // Turns clockwise as the rows run (x toward +y) by a quarter-turn angle in hundredths of a
    // degree (0, 9000, 18000, 27000); other angles are refused. flags and fill are not needed
    // for quarter turns.
    int Rotate(long hundredths, int flags, COLORREF fill);
    // Resamples to the given size in pixels (at least 1 each way): smoothly with kResizeSmooth,
    // else by the nearest pixel, which keeps the picture's own colours and its palette.
    int Size(float width, float height, short flags);
    // Lightens toward white by amount / 1000 (0 to 1000).
    int Fade(short amount);
    // To 24 bits per pixel; transparent parts are laid on white.
    int ColorRes(int bits, int palette, int dither, int colors);
    // The number of different colours, 0 without a picture.
    long GetColorCount() const;

    // The scanner, through the source set (none: kUnsupported). A scanned picture replaces the
    // held one only when the scan succeeds.
    void SetScannerSource(CScannerSource* source) { m_pScanner = source; }
    BOOL IsScannerAvailable() const;
    int SelectSource();
    int Acquire();

    // ---- Tone adjustments of the picture wizards (ImagingAdjust.cpp). Each channel value c goes
    // through the formula, rounded half away from zero and kept within 0 to 255; amount 0 leaves
    // every pixel as it is.
    // Brightness, -500 to 1000: c + (255 - c) * a / 1000 upward, c + c * a / 1000 downward.
    int Brightness(int amount);
    // Contrast, -1000 to 1000: 128 + (c - 128) * k, k = (1000 + a) / 1000 for a <= 0 and
    // 1000 / (1000 - a) above; 1000 is the threshold at 128.
    int Contrast(int amount);
    // Keeps only the part of the picture inside the rectangle (pixels; cut to the picture).
    int Trim(float left, float top, float width, float height);

    // ---- Drawing into a device context (ImagingRender.cpp): the destination rectangle (device
    // units of the context), the source rectangle (picture pixels), then Render, which draws the
    // source part stretched (nearest pixel) onto the destination part that the clip rectangle
    // given to it leaves.
    void SetDstRect(float left, float top, float width, float height);
    void SetSrcRect(float left, float top, float width, float height);
    int Render(CDC* dc, int left, int top, int width, int height) const;

    // The held picture itself (null image without one), for painting and copies.
    const QImage& Picture() const { return m_picture; }
    // Replaces the picture (tests and in-memory sources); resolution as given.
    int SetPicture(const QImage& picture, short xRes, short yRes);

private:
    void TakeDecoded(QImage picture, const QByteArray& bytes);

    QImage m_picture;
    short m_nIndexedBits = 8; // the depth of an indexed picture
    bool m_bKeepPalette = false;
    short m_xRes = 0;
    short m_yRes = 0;
    int m_nReducedBy = 1;
    short m_nFileBits = 0;
    CScannerSource* m_pScanner = nullptr; // not owned
    float m_fDst[4] = {0, 0, 0, 0};
    float m_fSrc[4] = {0, 0, 0, 0};
};
