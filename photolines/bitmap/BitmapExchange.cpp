// CBitmapEx: exchange with BMP files in memory and on disk, global memory blocks, and painting
// onto a device context. Every reader of outside bytes checks the header against the bytes it is
// given before it allocates or copies anything.
#include "photolines/bitmap/BitmapEx.h"

#include "photolines/bitmap/internal/DibBytes.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Palette.h"

#include <algorithm>
#include <cstring>

using namespace toneplot;

// Moves BMP and DIB data between outside buffers, files, global memory and a device context, with
// the image's own block at m_pDIB as the shared state. The shape check here comes first for
// incoming data and works out the row and table sizes that the loaders rely on. Loading then
// allocates the block, copies into it and sets the dimensions, in that order, since each step
// needs the one before. Saving and painting read the same block, and saving an uncompressed
// picture also writes the image size back into its header.
bool toneplot::CheckDibShape(const BYTE* dib, size_t available, DibShape& shape) {
    if (!dib || available < 4)
        return false;
    const DWORD headerSize = ReadDword(dib);
    long long width = 0, height = 0;
    int bitCount = 0;
    DWORD used = 0;
    if (headerSize == kInfoHeaderSize) {
        if (available < kInfoHeaderSize)
            return false;
        // The cast to LONG keeps the sign, so a top-down picture with height -100 fails the range
        // test below instead of passing as a huge positive number.
        width = LONG(ReadDword(dib + kOffWidth));
        height = LONG(ReadDword(dib + kOffHeight));
        bitCount = ReadWord(dib + kOffBitCount);
        if (ReadDword(dib + kOffCompression) != BI_RGB)
            return false;
        used = ReadDword(dib + kOffClrUsed);
    } else if (headerSize == kCoreHeaderSize) {
        if (available < kCoreHeaderSize)
            return false;
        // The core header holds 16-bit unsigned sides and has no count of used colours, so used
        // stays 0 and an indexed picture is taken to have a full table.
        width = ReadWord(dib + 4);
        height = ReadWord(dib + 6);
        bitCount = ReadWord(dib + 10);
    } else {
        return false;
    }
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24)
        return false;
    // A 24-bit picture's optional table is held to the longest an indexed picture has.
    const DWORD most = bitCount == 24 ? 256 : (DWORD(1) << bitCount);
    if (used > most)
        return false;
    // A count of 0 means a full table for indexed depths. At 8 bits that is 256 entries: 1024
    // bytes after a 40-byte header, or 768 after a core header with its 3-byte entries.
    int colours = int(used);
    if (colours == 0)
        colours = bitCount == 24 ? 0 : int(most);
    shape.headerSize = headerSize;
    shape.width = int(width);
    shape.height = int(height);
    shape.bitCount = bitCount;
    shape.colours = colours;
    shape.tableBytes = size_t(colours) * (headerSize == kInfoHeaderSize ? 4 : 3);
    shape.stride = CBitmapEx::StrideOf(bitCount, int(width));
    // Summed in 64 bits so that large sides cannot wrap round and slip under the comparison with
    // the available bytes.
    const unsigned long long extent =
        headerSize + shape.tableBytes + static_cast<unsigned long long>(shape.stride) * unsigned(height);
    if (extent > available || extent > 0x7FFFFFFFull)
        return false;
    shape.extent = size_t(extent);
    return true;
}

bool CBitmapEx::TakeDIB(const BYTE* dib, size_t available) {
    DibShape shape;
    if (!CheckDibShape(dib, available, shape))
        return false;
    if (!NewBlock(available, false))
        return false;
    // The whole buffer is copied, not just shape.extent, so bytes after the last row stay in the
    // block and count towards its size.
    std::memcpy(m_pDIB, dib, available);
    SetDIBParams();
    return true;
}

void CBitmapEx::ReadDIBFile(const BYTE* file, size_t length) {
    // The old picture and palette go before the checks, so a rejected file leaves the image empty
    // rather than unchanged.
    FreeBMP();
    ReleasePalette();
    if (!file || length < kFileHeaderSize)
        return;
    const DWORD declared = ReadDword(file + 2);
    // The two letters "BM" read as a little-endian word give 0x4D42. The declared size may be
    // smaller than the buffer but not larger.
    if (ReadWord(file) != 0x4D42 || ReadWord(file + 6) != 0 || ReadWord(file + 8) != 0 ||
        declared < kFileHeaderSize || declared > length)
        return;
    DibShape shape;
    if (!CheckDibShape(file + kFileHeaderSize, length - kFileHeaderSize, shape))
        return;
    // The block has the size a 40-byte header, the table and the rows take, whatever the size
    // field says (a second reading when they differ); the colour table and rows are taken to
    // follow the header directly. Bytes of that size beyond the buffer (a core header's block is
    // 28 bytes longer than its data) are zero.
    const size_t expected = kFileHeaderSize + kInfoHeaderSize + shape.tableBytes +
                            size_t(shape.stride) * size_t(shape.height);
    const size_t blockSize = expected - kFileHeaderSize;
    if (!NewBlock(blockSize, true))
        return;
    // The smaller length guards both sides: trailing file bytes are dropped, and a core-header
    // file is not read past its end.
    std::memcpy(m_pDIB, file + kFileHeaderSize, std::min(blockSize, length - kFileHeaderSize));
    SetDIBParams();
    RebuildPalette();
}

BOOL CBitmapEx::SaveDIB(CFile& file) {
    if (!m_pDIB || ReadDword(m_pDIB) != kInfoHeaderSize)
        return FALSE;
    size_t length = kInfoHeaderSize + PaletteSize();
    const DWORD compression = ReadDword(m_pDIB + kOffCompression);
    if (compression == BI_RLE8 || compression == BI_RLE4) {
        length += ReadDword(m_pDIB + kOffSizeImage);
    } else {
        const long long bits = GetBitCount();
        const long long width = LONG(ReadDword(m_pDIB + kOffWidth));
        const long long height = LONG(ReadDword(m_pDIB + kOffHeight));
        // Rows are padded to 4 bytes. At 24 bits and width 5, (120 + 31) / 32 = 4 words, so 16
        // bytes a row and 48 for three rows. A negative height makes the result negative and is
        // refused.
        const long long image = ((bits * width + 31) / 32) * 4 * height;
        if (image < 0 || image > 0x7FFFFFFFll)
            return FALSE;
        WriteDword(m_pDIB + kOffSizeImage, DWORD(image));
        length += size_t(image);
    }
    // Never more than the block holds.
    if (length > GetBlockSize())
        return FALSE;
    BYTE header[kFileHeaderSize];
    WriteWord(header, 0x4D42);
    WriteDword(header + 2, DWORD(length + kFileHeaderSize));
    WriteWord(header + 6, 0);
    WriteWord(header + 8, 0);
    // Offset from the start of the file to the rows: both headers plus the colour table.
    WriteDword(header + 10, DWORD(kFileHeaderSize + kInfoHeaderSize + PaletteSize()));
    file.Write(header, UINT(kFileHeaderSize));
    file.Write(m_pDIB, UINT(length));
    return TRUE;
}

BOOL CBitmapEx::WriteBMP(const char* path, int* systemError) {
    if (systemError)
        *systemError = 0;
    // Tested before the file is opened, because modeCreate would already have emptied an existing
    // file of that name.
    if (!path || !m_pDIB || ReadDword(m_pDIB) != kInfoHeaderSize)
        return FALSE;
    const auto keep = [systemError](LONG osError) {
        if (systemError && osError > 0)
            *systemError = int(osError);
    };
    try {
        CFile file;
        CFileException error;
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error)) {
            keep(error.m_lOsError);
            return FALSE;
        }
        // A refusal by SaveDIB leaves *systemError at 0, which tells it apart from a failure that
        // carries a positive system code.
        if (!SaveDIB(file)) {
            file.Abort();
            return FALSE;
        }
        // Closed explicitly inside the try block, so that an error while flushing is caught and
        // reported as a failed write.
        file.Close();
    } catch (const CFileException& e) {
        keep(e.m_lOsError);
        return FALSE;
    } catch (const CException&) {
        return FALSE;
    }
    return TRUE;
}

HGLOBAL CBitmapEx::CopyHandle(HGLOBAL handle) {
    if (!handle)
        return nullptr;
    const SIZE_T size = GlobalSize(handle);
    // GHND gives movable, zero-filled memory. The caller owns the returned handle and has to free
    // it.
    HGLOBAL copy = GlobalAlloc(GHND, size);
    if (!copy)
        return nullptr;
    const void* from = GlobalLock(handle);
    void* to = GlobalLock(copy);
    if (from && to)
        std::memcpy(to, from, size);
    GlobalUnlock(copy);
    GlobalUnlock(handle);
    return copy;
}

HGLOBAL CBitmapEx::CopyDIB() {
    if (!m_pDIB)
        return nullptr;
    const size_t size = GetBlockSize();
    // The copy is a packed DIB (header, table and rows in one piece) and belongs to the caller;
    // the image keeps its own block.
    HGLOBAL copy = GlobalAlloc(GHND, size);
    if (!copy)
        return nullptr;
    if (void* to = GlobalLock(copy))
        std::memcpy(to, m_pDIB, size);
    GlobalUnlock(copy);
    return copy;
}

BOOL CBitmapEx::PasteDIB(HGLOBAL handle) {
    FreeBMP();
    ReleasePalette();
    const SIZE_T size = GlobalSize(handle);
    const BYTE* from = static_cast<const BYTE*>(GlobalLock(handle));
    // GlobalSize is the only bound on the source, so it is passed on as the available length. The
    // handle is only locked and unlocked here and stays with the caller.
    const bool taken = from && TakeDIB(from, size);
    if (from)
        GlobalUnlock(handle);
    if (!taken) {
        FreeBMP();
        return FALSE;
    }
    RebuildPalette();
    return TRUE;
}

BOOL CBitmapEx::SetHDIB(HDIB handle) {
    const SIZE_T size = GlobalSize(handle);
    const BYTE* from = static_cast<const BYTE*>(GlobalLock(handle));
    DibShape shape;
    bool taken = false;
    // Only a 40-byte header with 24-bit rows and no colour table is accepted, which lets the copy
    // length be header plus rows, leaving out trailing bytes.
    if (from && CheckDibShape(from, size, shape) && shape.headerSize == kInfoHeaderSize &&
        shape.bitCount == 24 && shape.colours == 0) {
        const size_t bytes = kInfoHeaderSize + size_t(shape.stride) * size_t(shape.height);
        ReleasePalette();
        if (NewBlock(bytes, false)) {
            std::memcpy(m_pDIB, from, bytes);
            m_nWidth = shape.width;
            m_nHeight = shape.height;
            m_nStride = shape.stride;
            taken = true;
        }
    }
    if (from)
        GlobalUnlock(handle);
    // This method takes over the handle: it is freed on success and on failure alike, so the
    // caller must not use it afterwards. The unlock has to come first.
    GlobalFree(handle);
    if (!taken) {
        m_block.reset();
        m_pDIB = nullptr;
        m_nWidth = m_nHeight = m_nStride = 0;
        return FALSE;
    }
    IncreaseColorTrue();
    return TRUE;
}

BOOL CBitmapEx::PaintDIB(HDC dc, RECT* dcRect, RECT* dibRect, DWORD rop, int stretchMode) {
    if (!m_pDIB || !dcRect || !dibRect)
        return 0;
    CDC* target = CDC::FromHandle(dc);
    if (!target)
        return 0;
    CPalette* previous = nullptr;
    // The palette must be selected and realized before drawing for the colours to map through it;
    // the previous one is put back at the end.
    if (m_pPalette) {
        previous = target->SelectPalette(m_pPalette, FALSE);
        target->RealizePalette();
    }
    target->SetStretchBltMode(stretchMode);
    const int dcWidth = dcRect->right - dcRect->left, dcHeight = dcRect->bottom - dcRect->top;
    const int dibWidth = dibRect->right - dibRect->left, dibHeight = dibRect->bottom - dibRect->top;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(m_pDIB);
    int result;
    if (dcWidth == dibWidth && dcHeight == dibHeight) {
        // SetDIBitsToDevice measures the source from the bottom row. For a height of 100 and a
        // rectangle from 10 to 30, the start is 100 - 30 = 70.
        result = SetDIBitsToDevice(dc, dcRect->left, dcRect->top, DWORD(dcWidth), DWORD(dcHeight),
                                   dibRect->left, int(DIBHeight()) - dibRect->bottom, 0, WORD(DIBHeight()),
                                   FindDIBBits(), info, DIB_RGB_COLORS);
    } else {
        result = StretchDIBits(dc, dcRect->left, dcRect->top, dcWidth, dcHeight, dibRect->left, dibRect->top,
                               dibWidth, dibHeight, FindDIBBits(), info, DIB_RGB_COLORS, rop);
    }
    if (previous)
        target->SelectPalette(previous, TRUE);
    // This is the count GDI reports, not a plain TRUE, so callers should test for zero only.
    return result;
}
