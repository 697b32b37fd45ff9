#include "charts/MExeEmb.h"

#include "charts/StitchCodes.h"
#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

IMPLEMENT_SERIAL(CMExeEmb, CObject, 0)

namespace {

constexpr int kLabelBytes = 16;  // bytes 3-18 of the control part
constexpr int kLabelLength = 8;
constexpr int kColorAreaStart = 48;
constexpr int kSewHeaderSize = 7; // the stored form: two zeros, 24-bit length, "1", flag

BYTE FlagByte(BOOL set, BYTE clear) { return set ? 0xFF : clear; }

// A record that contradicts itself (as opposed to one that ends early).
[[noreturn]] void Bad() { AfxThrowArchiveException(CArchiveException::genericException); }

template <class T>
int CountOf(const std::vector<T>& values) {
    return int(values.size());
}
template <class T, class A>
int CountOf(const CArray<T, A>& values) {
    return int(values.GetSize());
}
// Cut to count entries or filled up with zeros.
template <class T>
void Resize(std::vector<T>& values, int count) {
    values.resize(size_t(count));
}
template <class T, class A>
void Resize(CArray<T, A>& values, int count) {
    values.SetSize(count);
}
template <class T>
void ResizeWithZeros(T& values, int count) {
    Resize(values, 0);
    Resize(values, count);
}

} // namespace

CMExeEmb::CMExeEmb(const CMExeEmb& source) : CMExeEmb(Copied(source, CopyMode::Lenient)) {}

CMExeEmb& CMExeEmb::operator=(const CMExeEmb& source) {
    if (this != &source)
        *this = Copied(source, CopyMode::Strict);
    return *this;
}

int CMExeEmb::CopyMExeEmb(const CMExeEmb& source) {
    try {
        *this = Copied(source, CopyMode::Lenient);
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const CMemoryException&) {
        return 0;
    }
    return 1;
}

// The copy is built apart and only then taken over, so the target loses nothing when the copy
// fails. The per-colour entries are then made to match the colour count.
CMExeEmb CMExeEmb::Copied(const CMExeEmb& source, CopyMode mode) {
    CMExeEmb c;
    static_cast<MExeEmbValues&>(c) = source;

    const bool strict = mode == CopyMode::Strict;
    const int colors = source.GetColorCount();
    const size_t thumbnails = size_t(colors) + 1;
    if (c.m_Thumbnails.size() != thumbnails) {
        if (strict && c.m_Thumbnails.size() < thumbnails)
            AfxThrowInvalidArgException();
        if (strict)
            c.m_Thumbnails.resize(thumbnails);
        else
            c.m_Thumbnails.assign(thumbnails, std::vector<BYTE>(size_t(source.ThumbnailSize()), 0));
    }

    // The source's entries where its flag says they exist, zeros otherwise. A lenient copy fills
    // what the source lacks with zeros instead of reading past its end.
    auto perColour = [&](BOOL present, auto& values) {
        if (strict && present && CountOf(values) < colors)
            AfxThrowInvalidArgException();
        if (present)
            Resize(values, colors);
        else
            ResizeWithZeros(values, colors);
    };
    perColour(source.m_bDisplayData, c.m_ThreadLCDData);
    perColour(source.m_bDisplayData, c.m_RGBValues);
    perColour(source.m_bThreadCode, c.m_ThreadCodeBytes);
    perColour(source.m_bThreadCode, c.m_ThreadCodeWords);

    if (strict)
        c.m_StitchCount = -1;
    return c;
}

void CMExeEmb::SetLabelName(const char* path) {
    // The separators as the code page finds them: a double-byte character may end in 0x5C.
    const CString full(path ? path : "");
    const int folder = std::max({full.ReverseFind('\\'), full.ReverseFind('/'), full.ReverseFind(':')});
    CString name = full.Mid(folder + 1);
    const int dot = name.ReverseFind('.');
    if (dot >= 0)
        name = name.Left(dot);
    m_LabelName = name.Left(kLabelLength);
}

void CMExeEmb::SetSew1Data(const unsigned char* codes, int n) {
    if (codes)
        SetSewData(0, std::vector<BYTE>(codes, codes + std::max(n, 0)));
}

void CMExeEmb::SetColor1Data(const unsigned char* colours, int n) {
    if (colours)
        SetColorData(0, std::vector<BYTE>(colours, colours + std::max(n, 0)));
}

void CMExeEmb::AddFonts(const unsigned char* image, int n) {
    if (image)
        m_Thumbnails.emplace_back(image, image + std::max(n, 0));
}

const CMExeEmb::SewBlock& CMExeEmb::GetSewBlock(int index) const {
    if (index < 0 || index >= kSewBlocks)
        AfxThrowInvalidArgException();
    return m_Sew[size_t(index)];
}

void CMExeEmb::SetSewData(int index, std::vector<BYTE> codes) {
    GetSewBlock(index);
    m_Sew[size_t(index)].codes = std::move(codes);
    // A count of other codes would be wrong now.
    if (index == 0)
        m_StitchCount = -1;
}

void CMExeEmb::SetSewFlag(int index, int flag) {
    GetSewBlock(index);
    m_Sew[size_t(index)].flag = flag;
}

void CMExeEmb::SetColorData(int index, std::vector<BYTE> colours) {
    GetSewBlock(index);
    m_Sew[size_t(index)].colors = std::move(colours);
}

int CMExeEmb::ThumbnailSize() const { return int(BYTE(m_ThumbnailWidth)) * int(BYTE(m_ThumbnailHeight)); }

// A colour list area holds at most 127 colours; a longer list cannot be stored.
int CMExeEmb::CheckedColorCount() const {
    const int count = GetColorCount();
    if (count > kMaxColors)
        AfxThrowInvalidArgException();
    return count;
}

// ---- Control part ----

void CMExeEmb::SerializeControl(CArchive& ar) {
    std::array<BYTE, kControlSize> c;
    if (ar.IsStoring()) {
        c.fill(' ');
        std::memcpy(c.data(), "LA:", 3);
        std::memcpy(c.data() + 3, m_LabelName.GetString(), size_t(std::min(m_LabelName.GetLength(), kLabelBytes)));
        c[19] = 0x0D;
        c[31] = FlagByte(m_bDisplayData, 0x20);
        c[32] = FlagByte(m_Flag32, 0x00);
        c[33] = BYTE(m_ExtraBlocks);
        c[34] = BYTE(m_ThumbnailWidth);
        c[35] = BYTE(m_ThumbnailHeight);
        c[36] = BYTE(m_Header36);
        c[37] = BYTE(m_Header37);
        c[38] = BYTE(m_Header38);
        c[39] = BYTE(m_Header39);
        c[40] = BYTE(BYTE(m_Header37) == 0xFE ? m_AltHeader40 : m_Header40);
        c[41] = BYTE(m_HeaderWord41);
        c[42] = BYTE(m_HeaderWord41 >> 8);
        c[43] = BYTE(m_HeaderWord43);
        c[44] = BYTE(m_HeaderWord43 >> 8);
        c[45] = FlagByte(m_bThreadCode, 0x20);
        for (int k = 0; k < kSewBlocks; ++k) {
            if (!HasSewBlock(k))
                continue;
            const std::vector<BYTE>& colors = m_Sew[size_t(k)].colors;
            if (colors.size() > size_t(kMaxColors))
                AfxThrowInvalidArgException();
            BYTE* area = c.data() + kColorAreaStart + k * kColorAreaSize;
            area[0] = BYTE(int(colors.size()) - 1);
            std::copy(colors.begin(), colors.end(), area + 1);
        }
        ar.Write(c.data(), kControlSize);
        return;
    }

    ar.ReadExactly(c.data(), kControlSize);
    const char* label = reinterpret_cast<const char*>(c.data() + 3);
    int length = 0;
    while (length < kLabelLength && label[length] != ' ' && label[length] != '\0')
        ++length;
    m_LabelName = CString(label, length);
    m_bDisplayData = c[31] == 0xFF;
    m_Flag32 = c[32] == 0xFF;
    m_ExtraBlocks = c[33];
    m_ThumbnailWidth = c[34];
    m_ThumbnailHeight = c[35];
    m_Header36 = c[36];
    m_Header37 = c[37];
    m_Header38 = c[38];
    m_Header39 = c[39];
    m_Header40 = c[40];
    if (m_Header37 == 0xFE)
        m_AltHeader40 = c[40];
    m_HeaderWord41 = c[41] | (c[42] << 8);
    m_HeaderWord43 = c[43] | (c[44] << 8);
    m_bThreadCode = c[45] == 0xFF;
    for (int k = 0; k < kSewBlocks; ++k) {
        std::vector<BYTE>& colors = m_Sew[size_t(k)].colors;
        colors.clear();
        if (!HasSewBlock(k))
            continue;
        const BYTE* area = c.data() + kColorAreaStart + k * kColorAreaSize;
        if (area[0] == 0xFF)
            continue;
        // A count that runs past its own area would read the next area as colours.
        const int count = area[0] + 1;
        if (count > kMaxColors)
            Bad();
        colors.assign(area + 1, area + 1 + count);
    }
}

// ---- Sew blocks ----

void CMExeEmb::SerializeSewBlock(CArchive& ar, SewBlock& block) {
    if (ar.IsStoring()) {
        const size_t total = block.codes.size() + kSewHeaderSize;
        if (total > 0xFFFFFF)
            AfxThrowInvalidArgException();
        const BYTE head[kSewHeaderSize] = {0, 0, BYTE(total), BYTE(total >> 8), BYTE(total >> 16), '1',
                                           FlagByte(block.flag, 0x00)};
        ar.Write(head, kSewHeaderSize);
        ar.Write(block.codes.data(), UINT(block.codes.size()));
        return;
    }

    // Two forms: a 24-bit length after two zero bytes, or an older non-zero 16-bit length. Then a
    // digit d telling how many header bytes follow: the flag and d - 1 bytes nobody reads.
    BYTE head[3] = {};
    ar.ReadExactly(head, 2);
    int total = head[0] | (head[1] << 8);
    int fixed = 3;
    if (total == 0) {
        ar.ReadExactly(head, 3);
        total = head[0] | (head[1] << 8) | (head[2] << 16);
        fixed = 6;
    }
    BYTE digit = 0;
    ar >> digit;
    if (digit < '1' || digit > '9')
        Bad();
    const int d = digit - '0';
    BYTE flag = 0;
    ar >> flag;
    BYTE skipped[8];
    ar.ReadExactly(skipped, size_t(d - 1));
    const int codeLength = total - (fixed + d);
    if (codeLength < 0)
        Bad();
    ar.EnsureAvailable(ULONGLONG(codeLength));
    std::vector<BYTE> codes(static_cast<size_t>(codeLength));
    ar.ReadExactly(codes.data(), codes.size());
    block.codes = std::move(codes);
    block.flag = flag == 0xFF;
}

// ---- Thumbnails ----

// Each thumbnail goes out at exactly the size the control part announces: a short one is padded
// with zeros, never read past its end.
void CMExeEmb::StoreThumbnails(CArchive& ar) const {
    const size_t size = size_t(ThumbnailSize());
    std::vector<BYTE> out(size);
    for (const std::vector<BYTE>& image : m_Thumbnails) {
        std::fill(out.begin(), out.end(), BYTE(0));
        std::copy_n(image.begin(), std::min(size, image.size()), out.begin());
        ar.Write(out.data(), UINT(size));
    }
}

void CMExeEmb::LoadThumbnails(CArchive& ar, int count) {
    const size_t size = size_t(ThumbnailSize());
    ar.EnsureAvailable(ULONGLONG(size) * ULONGLONG(count));
    std::vector<std::vector<BYTE>> images(static_cast<size_t>(count), std::vector<BYTE>(size));
    for (std::vector<BYTE>& image : images)
        ar.ReadExactly(image.data(), size);
    m_Thumbnails = std::move(images);
}

// ---- The two block forms ----

// Loading builds the block apart and takes it over at the end, so a block that ends early leaves
// this one as it was. The extra blocks and host values are not part of these forms and stay.
void CMExeEmb::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        SerializeControl(ar);
        SerializeSewBlock(ar, m_Sew[0]);
        StoreThumbnails(ar);
        return;
    }
    CMExeEmb loaded;
    loaded.SerializeControl(ar);
    loaded.SerializeSewBlock(ar, loaded.m_Sew[0]);
    loaded.LoadThumbnails(ar, loaded.GetColorCount() + 1);
    TakeLoadedBlock(std::move(loaded));
}

void CMExeEmb::SerializePEC(CArchive& ar) {
    if (ar.IsStoring()) {
        SerializeControl(ar);
        for (int k = 0; k < kSewBlocks; ++k) {
            if (HasSewBlock(k))
                SerializeSewBlock(ar, m_Sew[size_t(k)]);
        }
        StoreThumbnails(ar);
        return;
    }
    CMExeEmb loaded;
    loaded.SerializeControl(ar);
    for (int k = 0; k < kSewBlocks; ++k) {
        if (loaded.HasSewBlock(k))
            loaded.SerializeSewBlock(ar, loaded.m_Sew[size_t(k)]);
    }
    loaded.LoadThumbnails(ar, 1);
    TakeLoadedBlock(std::move(loaded));
}

void CMExeEmb::TakeLoadedBlock(CMExeEmb&& loaded) {
    loaded.m_HostValues = m_HostValues;
    loaded.m_ThreadLCDData = std::move(m_ThreadLCDData);
    loaded.m_RGBValues = std::move(m_RGBValues);
    loaded.m_ThreadCodeBytes = std::move(m_ThreadCodeBytes);
    loaded.m_ThreadCodeWords = std::move(m_ThreadCodeWords);
    *this = std::move(loaded);
}

// ---- Extra blocks ----

void CMExeEmb::SerializeAdditionalColorCodes(CArchive& ar) {
    const int count = CheckedColorCount();
    std::array<BYTE, kColorAreaSize> area;
    std::vector<BYTE>& colors = m_Sew[0].colors;
    if (ar.IsStoring()) {
        area.fill(' ');
        area[0] = BYTE(count - 1);
        std::copy(colors.begin(), colors.end(), area.begin() + 1);
        ar.Write(area.data(), kColorAreaSize);
        return;
    }
    ar.ReadExactly(area.data(), kColorAreaSize);
    // Indices the machines do not define read as colour 65.
    for (int i = 0; i < count; ++i) {
        const BYTE index = area[size_t(i) + 1];
        colors[size_t(i)] = (index == 0 || index > 94) ? 65 : index;
    }
}

void CMExeEmb::SerializeThreadLCDData(CArchive& ar) {
    const int count = CheckedColorCount();
    if (ar.IsStoring()) {
        static constexpr LCDImage kBlank{};
        for (int i = 0; i < count; ++i) {
            const LCDImage& image = size_t(i) < m_ThreadLCDData.size() ? m_ThreadLCDData[size_t(i)] : kBlank;
            ar.Write(image.data(), kLCDImageSize);
        }
        return;
    }
    ar.EnsureAvailable(ULONGLONG(count) * kLCDImageSize);
    std::vector<LCDImage> images(static_cast<size_t>(count));
    for (LCDImage& image : images)
        ar.ReadExactly(image.data(), kLCDImageSize);
    m_ThreadLCDData = std::move(images);
}

void CMExeEmb::SerializeRGBData(CArchive& ar) {
    const int count = CheckedColorCount();
    if (ar.IsStoring()) {
        for (int i = 0; i < count; ++i) {
            const COLORREF c = i < m_RGBValues.GetSize() ? m_RGBValues[i] : 0;
            const BYTE rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
            ar.Write(rgb, 3);
        }
        return;
    }
    ar.EnsureAvailable(ULONGLONG(count) * 3);
    CDWordArray values;
    values.SetSize(count);
    for (int i = 0; i < count; ++i) {
        BYTE rgb[3];
        ar.ReadExactly(rgb, 3);
        values[i] = RGB(rgb[0], rgb[1], rgb[2]);
    }
    m_RGBValues.Copy(values);
}

// Storing writes the codes whatever the flag says; loading reads them only when it is set.
void CMExeEmb::SerializeThreadCode(CArchive& ar) {
    const int count = CheckedColorCount();
    if (ar.IsStoring()) {
        for (int i = 0; i < count; ++i) {
            ar << BYTE(i < m_ThreadCodeBytes.GetSize() ? m_ThreadCodeBytes[i] : 0);
            ar << WORD(i < m_ThreadCodeWords.GetSize() ? m_ThreadCodeWords[i] : 0);
        }
        return;
    }
    if (!m_bThreadCode)
        return;
    ar.EnsureAvailable(ULONGLONG(count) * 3);
    CByteArray bytes;
    CWordArray words;
    bytes.SetSize(count);
    words.SetSize(count);
    for (int i = 0; i < count; ++i)
        ar >> bytes[i] >> words[i];
    m_ThreadCodeBytes.Copy(bytes);
    m_ThreadCodeWords.Copy(words);
}

// ---- Questions about the stitch codes ----

int CMExeEmb::GetEmbInfo(int& width, int& height) const {
    const CStitchCodeView view(m_Sew[0].codes);
    int pos = 0;
    StitchHeader header;
    if (!ReadStitchHeader(view, pos, header)) {
        width = height = 0;
        return 1;
    }
    width = header.TotalWidth();
    height = header.TotalHeight();
    // The block takes the two-byte header's height as the whole byte, where the code reader
    // masks off its top bit.
    if (view.ByteAt(0) < 0x80)
        height = view.ByteAt(1);
    return 0;
}

// The walk ends at the end code, at a byte that starts no code, or where the data ends.
int CMExeEmb::GetStitchCount() const {
    if (m_StitchCount != -1)
        return m_StitchCount;
    const CStitchCodeView view(m_Sew[0].codes);
    int pos = 0;
    StitchHeader header;
    if (!ReadStitchHeader(view, pos, header))
        return 0;
    StitchCodeBlock block;
    DecodeStitchCodes(view, pos, block);
    return int(block.stitches.size());
}
