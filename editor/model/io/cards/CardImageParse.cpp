// Reading back a card this system wrote: the reverse of the build, following the card's pointers.
// Nothing here trusts the card: every read goes through the bounded reader, and the first thing
// that leads outside the image, or that the build would never have written, ends the parse.
#include "editor/model/io/cards/CardImage.h"

#include "editor/model/io/cards/internal/CardBytes.h"

#include <algorithm>

namespace {

using CardImageBytes::CBadCard;
using CardImageBytes::Reader;

// The directory's pointer slot j.
int CardSlot(const Reader& r, int j) { return r.Pointer(4096 + 3 * j); }

// The length of a design's stitch data by walking its codes to the end code.
int CardWalkedLength(const Reader& r, int data) {
    const int length = CardImageBytes::WalkedStitchLength(r.image.data() + data, int(r.image.size()) - data);
    if (length < 0)
        throw CBadCard{};
    return length;
}

// Whether the data is a marker design's: the builder's fixed form for the colour count.
bool CardLooksLikeMarker(const Reader& r, int data, int colours) {
    const std::vector<BYTE> marker = CardMarkerStitchData(colours);
    const long long length = (long long)marker.size();
    if ((long long)data + length > (long long)r.image.size() || r.Byte(data) != 0xF0)
        return false;
    const std::span<const BYTE> bytes = r.Bytes(data, length);
    return std::equal(marker.begin() + 5, marker.end(), bytes.begin() + 5);
}

struct CardSections {
    int previewsB = 0; // joined list of tables B and C
    int tableA = 0;
    int tableD = 0;
    int previewIndex = 0;
    int designRow0 = 0;
    int designRow2 = 0;
    int groupRow4 = 0;
    int groupRow10 = 0;
    int singleWords = -1;
    int multiWords = -1;
    int codeList = 0;
    int displayHead = -1;
    int markerFlags = -1;
    int markerPairs = -1;
    int colourCodes = -1;
};

CardSections CardFindSections(const Reader& r) {
    CardSections s;
    // The class area is told by where its first pointer leads.
    const bool k0 = r.Pointer(16384) == 17028;
    const int pointerSlots = k0 ? 17040 : 16995;
    s.previewsB = r.Pointer(r.Pointer(pointerSlots));
    s.tableA = r.Pointer(r.Pointer(pointerSlots + 9));
    s.tableD = CardSlot(r, 0);
    s.previewIndex = r.Pointer(r.Pointer(16408) + 9);
    s.designRow0 = CardSlot(r, 1);
    s.designRow2 = CardSlot(r, 23);
    s.groupRow4 = CardSlot(r, 9);
    s.groupRow10 = CardSlot(r, 24);
    const int block3 = r.Pointer(357);
    if (r.Byte(block3) != 0xFF || r.Byte(block3 + 1) != 0xFF || r.Byte(block3 + 2) != 0xFF)
        s.singleWords = r.Pointer(block3);
    if (r.Byte(block3 + 3) != 0xFF || r.Byte(block3 + 4) != 0xFF || r.Byte(block3 + 5) != 0xFF)
        s.multiWords = r.Pointer(block3 + 3);
    s.codeList = r.Pointer(block3 + 6);
    if (r.Byte(401) == 0x00)
        s.displayHead = r.Pointer(402);
    if (r.Byte(669) == 0x00) {
        s.markerFlags = r.Pointer(670);
        s.markerPairs = r.Pointer(674);
    }
    if (r.Byte(405) == 0x00)
        s.colourCodes = r.Pointer(406);
    return s;
}

// The last byte below 0xFF of the image, -1 for none.
int CardLastWrittenByte(std::span<const BYTE> image) {
    for (size_t i = image.size(); i-- > 0;)
        if (image[i] != 0xFF)
            return int(i);
    return -1;
}

// marker tells whether the design's stitch data has the form of a marker design.
std::unique_ptr<CMExeEmb> CardParseDesign(const Reader& r, const CardSections& s, int n, int i, int sizeType,
                                          bool& marker) {
    auto design = std::make_unique<CMExeEmb>();
    const int group = r.Byte(s.designRow0 + i);
    const int blocks = r.Byte(s.groupRow4 + group) & 0x30;
    if (blocks == 0x30)
        throw CBadCard{};
    design->m_ExtraBlocks = blocks >> 4;
    const bool single = (r.Byte(s.groupRow10 + group) & 0x03) == 0;
    const int colours = single ? 1 : r.Byte(s.designRow2 + i) + 1;

    design->m_ThumbnailWidth = CCardImage::PreviewRowBytes;
    design->m_ThumbnailHeight = CCardImage::PreviewRows;
    const std::span<const BYTE> whole = r.Bytes(r.Pointer(s.tableA + 3 * i), CCardImage::PreviewSize);
    design->AddFonts(whole.data(), int(whole.size()));

    // Colour codes through block 3.
    int codeIndex = 0;
    if (single) {
        if (s.singleWords < 0)
            throw CBadCard{};
        codeIndex = r.Word(s.singleWords + 2 * i);
    } else {
        if (s.multiWords < 0)
            throw CBadCard{};
        codeIndex = r.Word(s.multiWords + 2 * i);
    }
    const std::span<const BYTE> codes = r.Bytes((long long)s.codeList + codeIndex, colours);
    if (std::any_of(codes.begin(), codes.end(), [](BYTE c) { return c < 1 || c > 65; }))
        throw CBadCard{};
    design->SetColor1Data(codes.data(), colours);

    // Colour previews: a single-colour design's through its slot of table B, a multi-colour
    // design's from the index the preview table gives into the joined tables B and C.
    const int firstPreview = single ? i : r.Word(s.previewIndex + 2 * i);
    for (int c = 0; c < colours; ++c) {
        const std::span<const BYTE> preview =
            r.Bytes(r.Pointer((long long)s.previewsB + 3LL * (firstPreview + c)), CCardImage::PreviewSize);
        design->AddFonts(preview.data(), int(preview.size()));
    }

    // Stitch data.
    const int data = r.Pointer(s.tableD + 3 * i) + 4;
    r.Need(data, 1);
    int length = 0;
    marker = s.markerFlags >= 0 && CardLooksLikeMarker(r, data, colours);
    if (marker) {
        if (i + 1 < n) {
            length = r.Pointer(s.tableD + 3 * (i + 1)) + 4 - data - 4;
        } else if (s.displayHead > data) {
            length = s.displayHead - data;
        } else {
            const int last = CardLastWrittenByte(r.image);
            if (sizeType == 0 || last < data)
                throw CBadCard{};
            length = last - data + 1;
        }
        if (length <= 0)
            throw CBadCard{};
        r.Need(data, length);
    } else {
        length = CardWalkedLength(r, data);
    }
    design->SetSew1Data(r.image.data() + data, length);
    design->SetSewFlag(0, (r.Byte(data - 2) & 0x01) ? 0 : 1);

    if (s.displayHead >= 0) {
        const int width = r.Word(s.displayHead + 12);
        const int height = r.Word(s.displayHead + 14);
        if (width / 8 * height != CCardImage::ThreadImageSize)
            throw CBadCard{};
        const int images = r.Pointer(r.Pointer(s.displayHead) + 3 * i);
        const int rgb = r.Pointer(r.Pointer(s.displayHead + 6) + 3 * i);
        const std::span<const BYTE> imageBytes = r.Bytes(images, (long long)CCardImage::ThreadImageSize * colours);
        const std::span<const BYTE> rgbBytes = r.Bytes(rgb, 3LL * colours);
        design->m_bDisplayData = TRUE;
        for (int c = 0; c < colours; ++c) {
            MExeEmbValues::LCDImage image{};
            std::copy_n(imageBytes.begin() + CCardImage::ThreadImageSize * c, CCardImage::ThreadImageSize, image.begin());
            design->m_ThreadLCDData.push_back(image);
            design->m_RGBValues.Add(DWORD(rgbBytes[3 * c] | (rgbBytes[3 * c + 1] << 8) | (rgbBytes[3 * c + 2] << 16)));
        }
    }
    if (s.colourCodes >= 0) {
        const int entries = r.Pointer(s.colourCodes + 3 * i);
        const std::span<const BYTE> bytes = r.Bytes(entries, 3LL * colours);
        // A design without codes has FF FF FF for each.
        if (!std::all_of(bytes.begin(), bytes.end(), [](BYTE b) { return b == 0xFF; })) {
            design->m_bThreadCode = TRUE;
            for (int c = 0; c < colours; ++c) {
                design->m_ThreadCodeBytes.Add(bytes[3 * c]);
                design->m_ThreadCodeWords.Add(WORD(bytes[3 * c + 1] | (bytes[3 * c + 2] << 8)));
            }
        }
    }
    design->m_Flag32 = r.Byte(360) == 1 ? 1 : 0;
    if (s.markerFlags >= 0) {
        const int flags = r.Byte(s.markerFlags + i);
        design->m_Flag32 = (flags & 0x10) ? 0 : 1;
        design->m_HostValues[0] = flags & 0x01;
        design->m_HostValues[1] = r.Byte(s.markerPairs + 2 * i);
        design->m_HostValues[2] = r.Byte(s.markerPairs + 2 * i + 1);
    }
    return design;
}

} // namespace

BOOL CCardImage::ParseImage(std::span<const BYTE> image, int sizeType, std::vector<std::unique_ptr<CMExeEmb>>& designs) {
    const Reader r{image};
    std::vector<std::unique_ptr<CMExeEmb>> parsed;
    try {
        const int n = r.Word(r.Pointer(395));
        const CardSections s = CardFindSections(r);
        // Every design needs at least its preview: a count the image cannot hold is refused
        // before anything is made for it.
        if ((long long)n * PreviewSize > (long long)image.size())
            return FALSE;
        parsed.reserve(size_t(n));
        bool anyMarker = false;
        for (int i = 0; i < n; ++i) {
            bool marker = false;
            parsed.push_back(CardParseDesign(r, s, n, i, sizeType, marker));
            anyMarker = anyMarker || marker;
        }
        // The build writes the marker section only for marker designs; the per-design values of
        // one without them are no card's of ours.
        if (s.markerFlags >= 0 && !anyMarker)
            return FALSE;
    } catch (const CBadCard&) {
        return FALSE;
    }
    for (auto& design : parsed)
        designs.push_back(std::move(design));
    return TRUE;
}
