// CBitmapEx: the picture type of the photo-line library. One object holds one packed
// device-independent bitmap (header, colour table and pixel rows in one block) with its width,
// height, row length and a palette built from its colour table.
//
// Pixel (x, y) is pixel x of stored row y; row 0 is the first stored row, the bottom of the
// picture, and nothing here flips rows. Colours are RGBQUADs; passed as a 32-bit integer, red is
// bits 16 to 23, green 8 to 15 and blue 0 to 7.
//
// Copies (copy construction, assignment, SetMembers) share the pixel block and the palette: a
// write through one shows in the other. The block is counted, so each copy releases only its own
// hold and the last holder frees it; only CopyHandle makes a deep copy.
//
// Results are return values (1 success, 0 failure, -1 nothing found); nothing throws. An all-zero
// rectangle argument stands for the whole picture. The implementation is split by topic:
// BitmapEx.cpp (storage, pixels), BitmapExchange.cpp (files, blocks, painting), BitmapColour.cpp,
// BitmapDiffusion.cpp, BitmapReduction.cpp, BitmapResample.cpp, BitmapFilters.cpp, BitmapDraw.cpp.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <cstddef>
#include <memory>

class CFile;
class CPalette;

// A packed DIB in a global memory block.
using HDIB = HGLOBAL;

// One entry of the seed fill's work stack: the run xl..xr of row y, to be continued on row y + dy.
struct Segment {
    int y;
    int xl;
    int xr;
    int dy;
};

// The window a seed fill may touch, all four bounds inclusive, in pixel coordinates.
struct WinRange {
    int left;
    int top;
    int right;
    int bottom;
};

class CBitmapEx {
public:
    CBitmapEx();
    CBitmapEx(const CBitmapEx& other);
    CBitmapEx& operator=(const CBitmapEx& other);
    virtual ~CBitmapEx();

    // --- Storage -------------------------------------------------------------------------------

    // Empties this image: its hold on the block and the palette is released. Nothing happens to an
    // image without a block.
    void FreeBMP();
    // An uninitialised block of size bytes; no other member changes (empty when it cannot be had).
    void AllocBMP(DWORD size);
    // A 1-bit image, every pixel index 1; colour 0 black and colour 1 white when not given. The
    // allocating members return the block size, or 0 when it could not be allocated (width, height
    // and stride are set even then). They expect an empty image.
    DWORD AllocBinBMP(int width, int height, RGBQUAD* colour0, RGBQUAD* colour1);
    // An 8-bit image with count table entries, every pixel fill.
    DWORD AllocBMP8(int width, int height, RGBQUAD* table, int count, BYTE fill);
    // A 24-bit image whose every byte after the header (padding included) is the low byte of fill.
    DWORD AllocTrueBMP(int width, int height, int fill);
    // A 24-bit image of one colour.
    DWORD AllocTrueBMP(int width, int height, RGBQUAD colour);

    // This image shares other's block and palette (its own previous hold is released).
    void SetMembers(CBitmapEx& other);
    // This image becomes a deep copy of other (empty when other is).
    void CopyHandle(CBitmapEx& other);
    // A new moveable zeroed global block holding a copy of handle's bytes; null for a null handle
    // or when no block can be had.
    static HGLOBAL CopyHandle(HGLOBAL handle);
    // The packed DIB in a new moveable zeroed global block of the block's size; null for an empty
    // image or when no block can be had.
    HGLOBAL CopyDIB();

    // --- Header --------------------------------------------------------------------------------
    // Each answers 0 for an empty image.

    DWORD DIBWidth();
    DWORD DIBHeight();
    WORD GetBitCount();
    // The first stored pixel row.
    BYTE* FindBitmapBits();
    // Width and height from the header, the stride by the row rule of the depth.
    void SetDIBParams();
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    // Our own accessors: the block (null when empty), its size, the row length, the palette.
    BYTE* GetDIB() const { return m_pDIB; }
    DWORD GetBlockSize() const;
    int GetStride() const { return m_nStride; }
    CPalette* GetPalette() const { return m_pPalette; }

    // Row bytes of a depth and width by the DIB rule (a multiple of 4); 0 for other depths.
    static int StrideOf(int bitCount, int width);

    // How many threads the row-independent filters may use: 0 all processors (the default), 1
    // forces one thread. Results never depend on it. Copies take it over.
    void SetThreadCount(int threads) { m_nThreads = threads < 0 ? 0 : threads; }
    int GetThreadCount() const { return m_nThreads; }

    // --- Colour table and palette --------------------------------------------------------------

    // Builds the palette from the colour table into m_pPalette (which must exist); FALSE without a
    // block or table.
    BOOL CreateDIBPalette();
    // Entry index of the colour table; white without a block or for an index beyond the table.
    RGBQUAD GetPaletteEntry(int index);

    // --- Exchange ------------------------------------------------------------------------------

    // Reads a whole BMP file held in memory, length bytes. A buffer that is not a BMP file the
    // class can hold (wrong signature, headers or sizes beyond the buffer, sizes out of range,
    // depths other than 1, 4, 8 and 24, compression) leaves the image empty.
    void ReadDIBFile(const BYTE* file, size_t length);
    // Writes the image as a BMP file; FALSE for an empty image or a core header. A failing write
    // raises the file's exception.
    BOOL SaveDIB(CFile& file);
    // Writes the image as a BMP file at path through a new file put in place only when complete,
    // so a failed write keeps the previous file; FALSE when nothing was written. systemError, when
    // given, gets the system's error number of a failed write (0 when the image was the cause).
    BOOL WriteBMP(const char* path, int* systemError = nullptr);
    // Takes a copy of a packed DIB from a global block (the caller keeps it); FALSE, and the image
    // empty, when the block is not a DIB the class can hold or no memory can be had.
    BOOL PasteDIB(HGLOBAL handle);
    // Takes over a 24-bit packed DIB with a 40-byte header and no colour table, and frees the
    // handle; anything else frees the handle too and answers FALSE.
    BOOL SetHDIB(HDIB handle);
    // Draws dibRect of the image into dcRect: 1:1 when the sizes are equal, else stretched with
    // rop and the stretch mode. 0 for an empty image.
    BOOL PaintDIB(HDC dc, RECT* dcRect, RECT* dibRect, DWORD rop, int stretchMode);

    // --- Pixels --------------------------------------------------------------------------------
    // The GetDot readers do not check the position.

    int GetDot1(int x, int y);
    int GetDot4(int x, int y);
    int GetDot8(int x, int y);
    // Black when the image is not 24-bit.
    RGBQUAD GetDot24(int x, int y);
    // 1-bit images: sets the bit when value is non-zero; ignored outside the image.
    void SetDot(int x, int y, int value);
    // 8-bit images: stores the low byte of index; ignored outside the image.
    void SetDot8(int x, int y, int index);
    // The pixel's colour through the table for indexed depths; black outside the image.
    RGBQUAD GetColorDot(int x, int y);
    // 24-bit images only; ignored outside the image.
    void SetColorDot(int x, int y, RGBQUAD colour);
    // Converts an indexed image to 24 bits; the new block size, or 0 when the image is already
    // 24-bit (or empty) or no memory can be had.
    DWORD IncreaseColorTrue();

    // --- Colour spaces and distances -------------------------------------------------------------
    // Selector: 0 RGB, 1 HSI, 2 L*u*v*, 3 L*a*b*.

    RGBQUAD SetRGB(BYTE red, BYTE green, BYTE blue);
    int CompRGB(RGBQUAD a, RGBQUAD b);
    int GetLuminosity(RGBQUAD colour);
    int DisColorRGB(int r1, int g1, int b1, int r2, int g2, int b2);
    // The squared RGB distance on the unit scale (0 to 3).
    double ColorDistance2(RGBQUAD a, RGBQUAD b);
    double ColorDistance(RGBQUAD a, RGBQUAD b, int space);
    void RGB2HSI(int red, int green, int blue, double* first, double* second, double* third);
    void RGB2HSI(RGBQUAD colour, double* first, double* second, double* third);
    // X, Y, Z through the pointers; L* as the result.
    double RGB2XYZ(int red, int green, int blue, double* X, double* Y, double* Z);
    void RGB2LUV(int red, int green, int blue, double* L, double* u, double* v);
    void RGB2LUV(RGBQUAD colour, double* L, double* u, double* v);
    void RGB2LAB(int red, int green, int blue, double* L, double* a, double* b);
    void RGB2LAB(RGBQUAD colour, double* L, double* a, double* b);
    // Index of the table entry nearest to the colour (the first of equally near ones), considering
    // only entries with a non-zero usable flag when flags are given; -1 when none is considered.
    int CompColor(int red, int green, int blue, int space, int count, int* usable, RGBQUAD* table);
    int CompColor(int red, int green, int blue, int space, int count, RGBQUAD* table);
    int CompColor(double first, double second, double third, int space, int count, int* usable,
                  RGBQUAD* table);
    int CompColor(double first, double second, double third, int space, int count, RGBQUAD* table);

    // --- Error diffusion to a palette -----------------------------------------------------------
    // The rectangle is cut to the picture; count 0 answers 0; orderCount is limited to count.

    int ErrorDiffusion(CRect rect, RGBQUAD* table, int count, int* order, int orderCount);
    int ErrorDiffusion24(CBitmapEx& target, CRect rect, RGBQUAD* table, int count, int* usage);
    // At most 255 entries.
    int MinimizedAverageError8(CBitmapEx& target, CRect rect, RGBQUAD* table, int count, int* order,
                               int orderCount);
    int MinimizedAverageError24(CBitmapEx& target, CRect rect, RGBQUAD* table, int count, CBitmapEx& mask,
                                int useMask, int* usage);

    // --- Colour reduction -------------------------------------------------------------------------

    // Writes up to n indices of the candidates that best cover the picture to out. colours,
    // levels, index1 and index2 are not read.
    void GetOptimizeColor(int n, int* out, RGBQUAD* colours, CBitmapEx& mask, int useMask, CRect rect,
                          int levels, int count, RGBQUAD* candidates, int index1, int index2);
    int CalcHistogram(int* hist, CBitmapEx& mask, int useMask, CRect rect, int levels);
    void GetOutRect(int& r0, int& r1, int& g0, int& g1, int& b0, int& b1, int* hist, int levels);
    int CountColor(int r0, int r1, int g0, int g1, int b0, int b1, int* hist, int levels);
    int SeparateRect(int& r0, int& r1, int& g0, int& g1, int& b0, int& b1, int* hist, int total, int axis,
                     int levels);
    RGBQUAD CalcAveColInRect(int r0, int r1, int g0, int g1, int b0, int b1, int* hist, int levels);
    int GetNearestColor(RGBQUAD colour, int r0, int r1, int g0, int g1, int b0, int b1, int levels, int count,
                        RGBQUAD* table, int* taken, int inBoxOnly);
    int IsUseColorInRect(int r0, int r1, int g0, int g1, int b0, int b1, int levels, int count,
                         RGBQUAD* table);
    void CalcHistValue(int hist[], int count, RGBQUAD* colours);

    // --- Resampling and filters -------------------------------------------------------------------

    // This image becomes a newWidth x newHeight 24-bit image of sourceRect of source, averaged by
    // area; with a mask only pixels whose mask is on get the average, the others the background
    // (white, or *background when both are given).
    void ResamplingImage(CBitmapEx& source, int newWidth, int newHeight, CRect sourceRect, CBitmapEx* mask,
                         RGBQUAD* background);
    void ResamplingImage24(CBitmapEx& source, int newWidth, int newHeight, CRect sourceRect,
                           CBitmapEx* mask, RGBQUAD* background);
    int LCM(int a, int b);
    void ConvToGray(int stretch, int sepia);
    void ConvGrayToSepia();
    void ConvSepiaToGray();
    void ConvToWhite(int threshold);
    void ConvToWhiteLap(CBitmapEx& edges, int threshold);
    void ConvToLaplace();
    void ConvToUnSharp(int amount);
    void GetColorFactor(int channel, int shift);
    void AddRGB(CBitmapEx& reds, CBitmapEx& greens, CBitmapEx& blues);

    // --- Line drawing and seed fill -------------------------------------------------------------

    void DrawLine(float x1, float y1, float x2, float y2, int width, int height, RGBQUAD colour, int value);
    // Fills the 4-connected region of a 1-bit image holding the seed's value, inside window, with
    // value (0 clears, 0xFFFFFF sets).
    void SeedFill(int x, int y, WinRange* window, DWORD value);

protected:
    WORD DIBNumColors();
    WORD PaletteSize();
    // The L*a*b* companding of value / white.
    double CubeRoot(double value, double white);
    BYTE* FindDIBBits();

    DWORD readpoint(BYTE* bits, int stride, int x, int y);
    void writepoint(BYTE* bits, int stride, int x, int y, DWORD value);
    void PushStack(int y, int xl, int xr, int dy, int& count, Segment*& stack, int& capacity,
                   WinRange* window);
    void PopStack(int& y, int& xl, int& xr, int& dy, int& count, Segment* stack);

    BYTE* m_pDIB = nullptr;
    int m_nStride = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CPalette* m_pPalette = nullptr;

private:
    struct Block;

    // Installs a new block of size bytes (zeroed when asked); false when it cannot be had.
    bool NewBlock(size_t size, bool zeroed);
    // Replaces the palette from the colour table (none for 24-bit images).
    void RebuildPalette();
    // Reads a packed DIB that starts at dib and may use up to available bytes; the checks of the
    // readers of outside input.
    bool TakeDIB(const BYTE* dib, size_t available);
    void ReleasePalette();
    void ResampleInto(CBitmapEx& source, int newWidth, int newHeight, CRect sourceRect, CBitmapEx* mask,
                      RGBQUAD* background, bool direct24);

    std::shared_ptr<Block> m_block;
    std::shared_ptr<CPalette> m_palette;
    int m_nThreads = 0;
};
