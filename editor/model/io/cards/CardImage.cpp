#include "editor/model/io/cards/CardImage.h"

#include "charts/BasicColors.h"
#include "editor/model/io/cards/internal/CardBytes.h"

#include <algorithm>
#include <new>

namespace {

// The design's size from its stitch-data header; bytes the data lacks count as 0.
int CardHeaderWord(const CMExeEmb& design, int offset) {
    const int length = design.GetSewLength();
    const BYTE* data = design.GetSewData();
    const int low = offset < length ? data[offset] : 0;
    const int high = offset + 1 < length ? data[offset + 1] : 0;
    return low | (high << 8);
}

// Whether the stitch data begins with a marker design's form for its colour count; the header's
// size words are the design's own, the rest is fixed.
bool CardBeginsAsMarker(const CMExeEmb& design) {
    const std::vector<BYTE> marker = CardMarkerStitchData(design.GetColorCount());
    const int length = design.GetSewLength();
    if (length < int(marker.size()))
        return false;
    const BYTE* data = design.GetSewData();
    return data[0] == 0xF0 && std::equal(marker.begin() + 5, marker.end(), data + 5);
}

bool CardIsMarker(const CMExeEmb& design) {
    return CardBeginsAsMarker(design) &&
           design.GetSewLength() == int(CardMarkerStitchData(design.GetColorCount()).size());
}

// The RGB value a design without display data shows for a colour code: the basic colour table's
// first 65 entries, code - 1 indexing them.
COLORREF CardFallbackRGB(int code) {
    const int index = code - 1;
    return BasicColors::Table[size_t(index >= 0 && index <= 64 ? index : 64)];
}

std::span<const BYTE> CardThumbnail(const CMExeEmb& design, size_t index) {
    if (index < design.m_Thumbnails.size())
        return design.m_Thumbnails[index];
    return {};
}

} // namespace

std::vector<BYTE> CardMarkerStitchData(int colours) {
    std::vector<BYTE> data = {0xF0, 0, 0, 0, 0, 0xE0, 0x01};
    for (int c = 0; c < colours; ++c) {
        const bool even = c % 2 == 0;
        data.insert(data.end(), {0xB0, BYTE(even ? 0x01 : 0x02), BYTE(even ? 0x14 : 0x6C), 0x00});
    }
    data.push_back(0xFF);
    return data;
}

int CCardImage::DesignMachineClass(const CMExeEmb& design) {
    int width = 0;
    int height = 0;
    if (design.GetSewLength() > 0 && design.GetSewData()[0] == 0xF1) {
        width = CardHeaderWord(design, 1) + CardHeaderWord(design, 5) + CardHeaderWord(design, 9);
        height = CardHeaderWord(design, 3) + CardHeaderWord(design, 7) + CardHeaderWord(design, 11);
    } else {
        width = CardHeaderWord(design, 1);
        height = CardHeaderWord(design, 3);
    }
    const bool fitsKx6 = (width <= 1800 && height <= 3000) || (width <= 3000 && height <= 1800);
    int reason = 0;
    if (fitsKx6 && design.ChkKx6ColorsLimit() && (design.ChkKx6SewSizeLimit(&reason) || reason != 1)) {
        if (width > 1600 || height > 2600 || !design.ChkKx5SewSizeLimit() || !design.ChkKx5ColorsLimit())
            return 3;
        if (width > 1300 || height > 1800 || !design.ChkKx4SewSizeLimit() || !design.ChkKx3_Kx4ColorsLimit())
            return 2;
        if (width > 1000 || height > 1000 || !design.ChkKx3SewSizeLimit())
            return 1;
        return 0;
    }
    if (width <= 2000 && height <= 3000)
        return 4;
    if (width > 3000 || height > 2000)
        return 5;
    return 4;
}

void CCardImage::ScanDesigns(const CardDesigns& designs) {
    m_n = int(designs.size());
    m_bHasSingle = FALSE;
    m_bHasMulti = FALSE;
    m_singleSpan = 0;
    m_multiColours = 0;
    m_allControl = 1;
    for (int i = 0; i < m_n; ++i) {
        const CMExeEmb& design = *designs[size_t(i)];
        if (IsSingle(design)) {
            m_bHasSingle = TRUE;
            m_singleSpan = i + 1;
        } else {
            m_bHasMulti = TRUE;
            m_multiColours += design.GetColorCount();
        }
        if (design.m_Flag32 == 0)
            m_allControl = 0;
    }
}

int CCardImage::AssignMachineClasses(const CardDesigns& designs) {
    ScanDesigns(designs);
    int largest = 0;
    for (const CMExeEmb* design : designs)
        largest = std::max(largest, DesignMachineClass(*design));
    return largest;
}

int CCardImage::FirstDesignNotHeld(const CardDesigns& designs) {
    const bool display =
        std::all_of(designs.begin(), designs.end(), [](const CMExeEmb* d) { return d->m_bDisplayData; });
    for (size_t i = 0; i < designs.size(); ++i) {
        const CMExeEmb& design = *designs[i];
        if (design.GetColorCount() < 1 || design.GetColorCount() > 256 || design.m_ExtraBlocks != 0)
            return int(i);
        // A marker design's length is told by what follows its data, and data in its form is
        // read as one; other designs' length by their codes, which must reach their end code
        // (bytes after it are no part of the design, as the machines read it).
        if (CardBeginsAsMarker(design)) {
            if (!CardIsMarker(design) || (i + 1 == designs.size() && !display))
                return int(i);
        } else if (CardImageBytes::WalkedStitchLength(design.GetSewData(), design.GetSewLength()) < 0) {
            return int(i);
        }
    }
    return -1;
}

BOOL CCardImage::AllocImage(int size) {
    try {
        m_image.assign(size_t(std::max(size, 0)), 0xFF);
    } catch (const std::bad_alloc&) {
        m_image.clear();
        return FALSE;
    }
    return TRUE;
}

void CCardImage::FreeImage() { std::vector<BYTE>().swap(m_image); }

BOOL CCardImage::BuildImage(const CardDesigns& designs, int imageSize, int& usedSize, int machineClass) {
    usedSize = 0;
    if (imageSize < 0 || size_t(imageSize) > m_image.size() || machineClass < 0 || machineClass > MaxClass ||
        designs.size() > size_t(MaxDesigns) || FirstDesignNotHeld(designs) >= 0)
        return FALSE;
    ScanDesigns(designs);
    m_class = machineClass;
    Writer w{std::span<BYTE>(m_image.data(), size_t(imageSize))};
    WriteHeader(w);
    WriteDirectory(w, designs);
    if (m_class == 0)
        WriteAreaK0(w, designs);
    else
        WriteAreaK1(w, designs);
    if (w.overflow || !WriteDesignData(w, designs) || w.overflow)
        return FALSE;
    usedSize = m_cursor;
    return TRUE;
}

void CCardImage::WriteHeader(Writer& w) const {
    const std::string product = m_identity.product.substr(0, 16);
    int at = 0;
    for (const char* part : {NoticeBefore, product.c_str(), NoticeAfter})
        for (const char* c = part; *c; ++c)
            w.Byte(at++, BYTE(*c));
    w.Byte(160, 0x00);
    if (m_class >= 1)
        w.Byte(182, 0x00);
    w.Byte(183, 0xF1);
    if (m_class == 2 || m_class == 4) {
        w.Byte(188, 0x00);
        w.Address(189, 0x404000);
    }
    const std::string* texts[] = {&m_identity.program, &m_identity.version, &m_identity.date};
    for (int t = 0; t < 3; ++t) {
        const std::string text = texts[t]->substr(0, 16);
        w.Bytes(208 + 16 * t, std::span(reinterpret_cast<const BYTE*>(text.data()), text.size()));
    }
    w.Byte(272, 0x5E);
    w.Word(278, 0xFFFB);
    w.Address(288, 0x410000);
    w.Address(296, 0x410004);
    w.Address(304, 0x410008);
    w.Fill(336, 6, 0x00);
    w.Byte(342, 10);
    w.Byte(354, m_class == 1 ? 0x00 : 0xFF);
    w.Byte(356, 0x00);
    w.Byte(360, m_allControl);
    if (m_class == 1)
        w.Address(364, 0x404000);
    w.Byte(390, 0x00);
    w.Byte(394, 0x00);
    if (m_class == 3) {
        w.Byte(657, 0x00);
        w.Address(658, 0x404000);
    }
    if (m_class == 5) {
        w.Byte(748, 0x00);
        w.Address(749, 0x404000);
    }
}

void CCardImage::WriteDirectory(Writer& w, const CardDesigns& designs) const {
    constexpr int kGroupTable = 4201;
    const int g = m_bHasSingle && m_bHasMulti ? 2 : 1;
    static constexpr std::array<int, 12> kGroupRows = {8, 0, 0xA0, 0x67, 0, 1, 0xFF, 0xFF, 0, 0, -1, 0};
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < g; ++c)
            w.Byte(kGroupTable + r * g + c, r == 10 ? (c == 0 && m_bHasSingle ? 4 : 6) : kGroupRows[size_t(r)]);
    const int designTable = kGroupTable + 12 * g;
    for (int i = 0; i < m_n; ++i) {
        const CMExeEmb& design = *designs[size_t(i)];
        const int group = g == 2 && !IsSingle(design) ? 1 : 0;
        const int rows[6] = {group, 0x32, design.GetColorCount() - 1, 0x40, 6, 0};
        for (int r = 0; r < 6; ++r)
            w.Byte(designTable + r * m_n + i, rows[r]);
    }
    auto slot = [&](int j, int target) { w.Pointer(4096 + 3 * j, target); };
    auto groupRow = [&](int r) { return kGroupTable + r * g; };
    auto designRow = [&](int r) { return designTable + r * m_n; };
    for (int j = 5; j <= 12; ++j)
        slot(j, groupRow(j - 5));
    slot(17, groupRow(8));
    slot(18, groupRow(9));
    slot(24, groupRow(10));
    slot(29, groupRow(11));
    slot(1, designRow(0));
    slot(22, designRow(1));
    slot(23, designRow(2));
    slot(27, designRow(3));
    slot(28, designRow(4));
    slot(30, designRow(5));
}

void CCardImage::WriteSignature(Writer& w) const {
    // Classes 3 and 5 carry no text; every class's first byte waits for the end of the write.
    const int offset = SignatureOffsets[size_t(m_class)];
    if (m_class == 3 || m_class == 5)
        return;
    w.Bytes(offset + 1, std::span(reinterpret_cast<const BYTE*>(SignatureText) + 1, SignatureLength - 1));
}

BOOL CCardImage::WriteDesignData(Writer& w, const CardDesigns& designs) {
    long long total = 0;
    long long multiColours = 0;
    for (const CMExeEmb* design : designs) {
        total += design->GetColorCount();
        if (!IsSingle(*design))
            multiColours += design->GetColorCount();
    }
    const long long size = (long long)w.image.size();
    const long long tableA = m_cursor;
    const long long tableB = tableA + 3LL * m_n;
    const long long tableC = tableB + (m_bHasSingle ? 3LL * m_singleSpan : 0);
    const long long tableD = tableC + 3 * multiColours;
    const long long previews = tableD + 3LL * m_n;
    const long long colourPreviews = previews + (long long)PreviewSize * m_n;
    const long long stitchStart = colourPreviews + PreviewSize * total;
    if (stitchStart > size)
        return FALSE;
    long long end = stitchStart;
    for (const CMExeEmb* design : designs) {
        end += 4 + design->GetSewLength();
        if (end > size)
            return FALSE;
    }

    long long preview = colourPreviews;
    long long cSlot = tableC;
    long long data = stitchStart;
    for (int i = 0; i < m_n; ++i) {
        const CMExeEmb& design = *designs[size_t(i)];
        w.Pointer(int(tableA + 3 * i), int(previews + (long long)PreviewSize * i));
        w.Padded(int(previews + (long long)PreviewSize * i), CardThumbnail(design, 0), PreviewSize);
        for (int c = 0; c < design.GetColorCount(); ++c) {
            if (IsSingle(design)) {
                w.Pointer(int(tableB + 3 * i), int(preview));
            } else {
                w.Pointer(int(cSlot), int(preview));
                cSlot += 3;
            }
            w.Padded(int(preview), CardThumbnail(design, size_t(c) + 1), PreviewSize);
            preview += PreviewSize;
        }
        w.Pointer(int(tableD + 3 * i), int(data));
        w.Fill(int(data), 4, 0x00);
        // The zero word carries the units flag where the parse reads it: bit 0 of its third byte
        // set for a design whose flag is clear (read from a card that said so).
        if (design.GetSewBlock(0).flag == 0)
            w.Byte(int(data) + 2, 0x01);
        w.Bytes(int(data) + 4, std::span(design.GetSewData(), size_t(design.GetSewLength())));
        data += 4 + design.GetSewLength();
    }
    w.Pointer(4096, int(tableD));
    w.Pointer(m_tableBSlot, int(tableB));
    w.Pointer(m_reservedSlot, int(tableA));
    m_cursor = int(data);

    const bool display = m_n > 0 && std::all_of(designs.begin(), designs.end(), [](const CMExeEmb* d) { return d->m_bDisplayData; });
    if (display) {
        const long long head = m_cursor;
        const long long tableE = head + 18;
        const long long images = tableE + 3LL * m_n;
        const long long tableF = images + (long long)ThreadImageSize * total;
        const long long rgb = tableF + 3LL * m_n;
        if (rgb + 3 * total > size)
            return FALSE;
        w.Byte(401, 0x00);
        w.Pointer(402, int(head));
        w.Pointer(int(head), int(tableE));
        w.Pointer(int(head) + 3, int(images));
        w.Pointer(int(head) + 6, int(tableF));
        w.Pointer(int(head) + 9, int(rgb));
        w.Word(int(head) + 12, 48);
        w.Word(int(head) + 14, 24);
        w.Word(int(head) + 16, 0);
        long long image = images;
        long long colour = rgb;
        for (int i = 0; i < m_n; ++i) {
            const CMExeEmb& design = *designs[size_t(i)];
            w.Pointer(int(tableE + 3 * i), int(image));
            w.Pointer(int(tableF + 3 * i), int(colour));
            for (int c = 0; c < design.GetColorCount(); ++c) {
                std::span<const BYTE> bytes;
                if (size_t(c) < design.m_ThreadLCDData.size())
                    bytes = design.m_ThreadLCDData[size_t(c)];
                w.Padded(int(image), bytes, ThreadImageSize);
                image += ThreadImageSize;
                const COLORREF value = c < design.m_RGBValues.GetSize() ? COLORREF(design.m_RGBValues[c])
                                                                        : CardFallbackRGB(design.GetColorData()[c]);
                w.Byte(int(colour), int(value & 0xFF));
                w.Byte(int(colour) + 1, int((value >> 8) & 0xFF));
                w.Byte(int(colour) + 2, int((value >> 16) & 0xFF));
                colour += 3;
            }
        }
        m_cursor = int(colour);
    }

    if (std::any_of(designs.begin(), designs.end(), [](const CMExeEmb* d) { return CardIsMarker(*d); })) {
        const long long flags = m_cursor;
        const long long pairs = flags + m_n;
        if (pairs + 2LL * m_n > size)
            return FALSE;
        w.Byte(669, 0x00);
        w.Pointer(670, int(flags));
        w.Byte(673, 0x00);
        w.Pointer(674, int(pairs));
        for (int i = 0; i < m_n; ++i) {
            const CMExeEmb& design = *designs[size_t(i)];
            w.Byte(int(flags) + i, (design.m_Flag32 == 0 ? 0x10 : 0x00) | (design.m_HostValues[0] ? 0x01 : 0x00));
            w.Byte(int(pairs) + 2 * i, design.m_HostValues[1]);
            w.Byte(int(pairs) + 2 * i + 1, design.m_HostValues[2]);
        }
        m_cursor = int(pairs + 2LL * m_n);
    }

    if (std::any_of(designs.begin(), designs.end(), [](const CMExeEmb* d) { return d->m_bThreadCode; })) {
        const long long table = m_cursor;
        long long entry = table + 3LL * m_n;
        if (entry + 3 * total > size)
            return FALSE;
        w.Byte(405, 0x00);
        w.Pointer(406, int(table));
        for (int i = 0; i < m_n; ++i) {
            const CMExeEmb& design = *designs[size_t(i)];
            w.Pointer(int(table + 3 * i), int(entry));
            for (int c = 0; c < design.GetColorCount(); ++c) {
                if (design.m_bThreadCode) {
                    const int code = c < design.m_ThreadCodeBytes.GetSize() ? design.m_ThreadCodeBytes[c] : 0;
                    const int word = c < design.m_ThreadCodeWords.GetSize() ? design.m_ThreadCodeWords[c] : 0;
                    w.Byte(int(entry), code);
                    w.Word(int(entry) + 1, word);
                } else {
                    w.Fill(int(entry), 3, 0xFF);
                }
                entry += 3;
            }
        }
        m_cursor = int(entry);
    }
    return TRUE;
}
