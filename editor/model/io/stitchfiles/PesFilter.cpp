/*
 * Reads a design in steps that build on each other: ReadFields fills a Header in its version's
 * layout, ReadParts jumps to the machine section and loads the CMExeEmb parts, PlaceParts decodes
 * them at their places, and ImportPes then undoes a turned hoop. Between the first two steps older
 * versions get their hoop entries from the sizes. One PartDecoder serves all parts, because it
 * carries the point total and the status ImportPes reports. An unknown version goes through
 * ImportMachineSection instead, as a single part.
 */
#include "editor/model/io/stitchfiles/PesFilter.h"

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/internal/Extents.h"
#include "editor/model/io/stitchfiles/internal/Needle.h"

#include "charts/ColData.h"
#include "charts/MExeEmb.h"
#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "shared/HoopTable.h"
#include "shared/NativeFileVersions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// The preview block of the machine section: the colour images with their colours, the whole
// design's image and size, and the large image.
constexpr long long kPreviewPerImage = 762;
constexpr long long kPreviewFixed = 14443;

// A part's control values that place it.
constexpr int kWholeDesign = 32;
constexpr int kHalfOfTwoPositionHoop = 254;

struct Header {
    int version = 0;
    DWORD sectionOffset = 0;
    int parts = 1;
    int width = 100, height = 100;
    int partialWidth = 100, partialHeight = 100;
    int custom = 0;
    int rotated = 0;
    int sheet = 0;
    int partial = 0;
    int overlap = 0;
    bool twoPart = false;
};

SHORT ReadShort(CArchive& ar) {
    SHORT v = 0;
    ar >> v;
    return v;
}

void Skip(CArchive& ar, int bytes) {
    // Room for 16 bytes at most; the callers here ask for no more than 8.
    BYTE skipped[16];
    ar.ReadExactly(skipped, size_t(bytes));
}

void SkipStrings(CArchive& ar, int count) {
    for (int i = 0; i < count; ++i) {
        CString s;
        ar >> s;
    }
}

// FALSE for a header this reader refuses; short fields after the class marker raise the archive
// exception.
bool ReadFields(CArchive& ar, Header& h, BOOL strict) {
    // Fields come in file order and each version leaves at its own return, so a read added or
    // dropped shifts everything behind it.
    DWORD offset = 0;
    ar >> offset;
    h.sectionOffset = offset;
    const int v = h.version;
    if (v == 10) {
        const bool large = ReadShort(ar) != 0;
        h.width = large ? 130 : 100;
        h.height = large ? 180 : 100;
        return true;
    }
    if (v == 20) {
        h.width = ReadShort(ar);
        h.height = ReadShort(ar);
        return true;
    }
    h.parts = ReadShort(ar);
    if (v == 25 || v == 30) {
        Skip(ar, 2);
        h.width = ReadShort(ar);
        h.height = ReadShort(ar);
        return true;
    }
    // Read reports a short count where >> would raise, so a file ending here is refused without an
    // exception. The marker is looked at only from version 90 on.
    char marker[2];
    if (ar.Read(marker, 2) < 2)
        return false;
    SkipStrings(ar, 5);
    Skip(ar, 2);
    if (v < 60) {
        h.width = ReadShort(ar);
        h.height = ReadShort(ar);
        return true;
    }
    h.custom = ReadShort(ar);
    if (v < 90) {
        h.width = ReadShort(ar);
        h.height = ReadShort(ar);
        if (v == 80)
            h.rotated = ReadShort(ar);
        Skip(ar, 6);
        h.partialWidth = ReadShort(ar);
        h.partialHeight = ReadShort(ar);
        h.overlap = ReadShort(ar);
        return true;
    }
    h.twoPart = std::memcmp(marker, "20", 2) == 0;
    h.sheet = ReadShort(ar);
    Skip(ar, 8);
    SkipStrings(ar, 1);
    h.rotated = ReadShort(ar);
    Skip(ar, 4);
    h.partial = ReadShort(ar);
    h.overlap = ReadShort(ar);
    SHORT words[10];
    for (SHORT& w : words)
        w = ReadShort(ar);
    // The editor's own files start their image block with 0; strict reading wants other programs'.
    return !strict || words[9] != 0;
}

// The machine section: every part, and the per-colour records whose loss only costs colours.
void ReadParts(CArchive& ar, const Header& h, std::vector<CMExeEmb>& parts) {
    // The archive may have buffered beyond the header, so it is flushed before the file beneath it
    // is moved.
    ar.Flush();
    ar.GetFile()->Seek(LONGLONG(h.sectionOffset), CFile::begin);
    // Every part needs its control part at least: no more parts than the bytes can hold.
    ar.EnsureAvailable(ULONGLONG(h.parts) * CMExeEmb::kControlSize);
    parts.resize(size_t(h.parts));
    for (CMExeEmb& part : parts)
        part.Serialize(ar);
    if (h.version >= 40) {
        // Other programs' files may end without the colour-code area: their parts keep the
        // colours of their machine section.
        try {
            // Each area holds all parts in turn before the next area begins, hence a separate loop
            // for each kind of data.
            for (CMExeEmb& part : parts)
                part.SerializeAdditionalColorCodes(ar);
        } catch (const CArchiveException&) {
            // After a failed read the position of the next area is unknown, so the later areas are
            // left unread too.
            return;
        }
    }
    if (h.version >= 50) {
        try {
            for (CMExeEmb& part : parts)
                part.SerializeThreadLCDData(ar);
            for (CMExeEmb& part : parts)
                part.SerializeRGBData(ar);
        } catch (const CException&) {
            for (CMExeEmb& part : parts)
                part.m_bDisplayData = part.m_bThreadCode = FALSE;
        }
    }
    if (h.version >= 60) {
        try {
            WORD previews = 0;
            ar >> previews;
            if (SHORT(previews) > 0) {
                ar.Flush();
                // With 3 previews this steps over 3 * 762 + 14443 = 16729 bytes.
                ar.GetFile()->Seek(SHORT(previews) * kPreviewPerImage + kPreviewFixed, CFile::current);
            }
            for (CMExeEmb& part : parts)
                part.SerializeThreadCode(ar);
        } catch (const CException&) {
            for (CMExeEmb& part : parts)
                part.m_bThreadCode = FALSE;
        }
    }
}

// Decodes single parts and adds up their points across calls. A target must hold nothing but the
// part being decoded, because Count takes the whole target; further parts therefore get a fresh
// CMorvSew each.
class PartDecoder {
public:
    explicit PartDecoder(const CColData* colData) : m_colData(colData) {}

    // The part's codes into the target from its start point, each colour block taking the
    // thread the part's thread code names, or else its machine colour. Every part decoded counts
    // towards the largest design the editor holds.
    bool Decode(const CMExeEmb& part, CMorvSew& target) {
        const CMExeEmb::SewBlock& block = part.GetSewBlock(0);
        std::vector<int> ids(block.colors.begin(), block.colors.end());
        if (part.m_bThreadCode && m_colData) {
            for (size_t i = 0; i < ids.size(); ++i) {
                // Code lists shorter than the colour list end the lookup, and the remaining blocks
                // keep their machine colours.
                if (INT_PTR(i) >= part.m_ThreadCodeBytes.GetSize() ||
                    INT_PTR(i) >= part.m_ThreadCodeWords.GetSize())
                    break;
                const UINT id =
                    m_colData->GetID(part.m_ThreadCodeBytes[INT_PTR(i)], part.m_ThreadCodeWords[INT_PTR(i)]);
                if (id != 0)
                    ids[i] = int(id);
            }
        }
        if (!target.DecodePecCodes(block.codes.data(), int(block.codes.size()), block.flag, ids.data(),
                                   int(ids.size()), 0, &m_status))
            return false;
        return Count(target);
    }
    // The oldest versions: the part's own colour list, no thread codes.
    bool DecodeBytes(const CMExeEmb& part, CMorvSew& target) {
        const CMExeEmb::SewBlock& block = part.GetSewBlock(0);
        if (!target.DecodePecBytes(block.codes.data(), int(block.codes.size()), block.flag, block.colors.data(),
                                   int(block.colors.size()), &m_status))
            return false;
        return Count(target);
    }

    // Still Ok when the layout and not the decoding was refused, which is how ImportPes tells the
    // two apart.
    CodingStatus Status() const { return m_status; }

private:
    bool Count(const CMorvSew& decoded) {
        m_points += DesignPoints(decoded.m_Sew);
        if (m_points <= CMorvSew::kMaxDesignPoints)
            return true;
        m_status = CodingStatus::TooLarge;
        return false;
    }

    const CColData* m_colData;
    CodingStatus m_status = CodingStatus::Ok;
    long long m_points = 0;
};

// Index 1 gives the rectangle of index 0 turned half round about (1000, 1000). For x 800, y 900, w
// 1000 and h 500, index 0 yields (50, 150, 1050, 650) and index 1 yields (950, 1350, 1950, 1850).
CRect PartRect(const CMExeEmb& part, int index) {
    int w = 0, h = 0;
    part.GetEmbInfo(w, h);
    const int x = part.m_HeaderWord41, y = part.m_HeaderWord43;
    return index == 0 ? CRect(x - 750, y - 750, x + w - 750, y + h - 750)
                      : CRect(2750 - x - w, 2750 - y - h, 2750 - x, 2750 - y);
}

// Whether a quarter or half turn (Rotate90's mode) keeps the stitches within the coordinates.
bool TurnFits(const CMorvSew& design, int mode) {
    CRect box;
    design.m_Sew.GetMinRect(&box, 1);
    const CMask& m = design.m_Mask;
    // The centre is the mask's, not the stitches', and stays a double so that an odd extent keeps
    // its half unit.
    const double cx = (double(m.Left()) + m.Right()) / 2, cy = (double(m.Top()) + m.Bottom()) / 2;
    // Two opposite corners are enough, since these turns keep the box parallel to the axes. About
    // (0, 0) the point (10, 4) goes to (-4, 10) in mode 1, to (-10, -4) in mode 2 and to (4, -10)
    // in mode 3.
    for (const CPoint& p : {box.TopLeft(), box.BottomRight()}) {
        const double x = mode == 2 ? 2 * cx - p.x : mode == 1 ? cx - (p.y - cy) : cx + (p.y - cy);
        const double y = mode == 2 ? 2 * cy - p.y : mode == 1 ? cy + (p.x - cx) : cy - (p.x - cx);
        if (!InCoordinateRange((long long)x, (long long)y))
            return false;
    }
    return true;
}

// Decodes every part where its hooping, tile or half of the page puts it. FALSE for parts that do
// not fit the layout or do not decode.
bool PlaceParts(const Header& h, const std::vector<CMExeEmb>& parts, PartDecoder& decoder, CMorvSew* sew) {
    if (h.version <= 20) {
        if (parts[0].m_Header36 != kWholeDesign)
            return false;
        sew->SetStartPoint(0, 0);
        if (!decoder.DecodeBytes(parts[0], *sew))
            return false;
    } else if (h.twoPart) {
        if (parts.size() != 2 || parts[0].m_Header37 != kHalfOfTwoPositionHoop ||
            parts[1].m_Header37 != kHalfOfTwoPositionHoop)
            return false;
        CRect whole;
        for (int i = 0; i < 2; ++i) {
            const CRect r = PartRect(parts[size_t(i)], i);
            CMorvSew half;
            half.m_Mask = extents::OfRect(r.left, r.top, r.right, r.bottom);
            if (!decoder.Decode(parts[size_t(i)], half))
                return false;
            if (i == 1) {
                if (!TurnFits(half, 2))
                    return false;
                half.Rotate90(2);
            }
            sew->m_Sew.Append(half.m_Sew);
            // The first rectangle is taken as it is; a union with the empty default would always
            // stretch to the origin.
            whole = i == 0 ? r
                           : CRect(std::min(whole.left, r.left), std::min(whole.top, r.top),
                                   std::max(whole.right, r.right), std::max(whole.bottom, r.bottom));
        }
        sew->m_Mask = extents::OfRect(whole.left, whole.top, whole.right, whole.bottom);
    } else if (h.custom) {
        if (!parts.empty()) {
            const HoopRecord* hoop = HoopTable::Find(h.partial);
            if (!hoop)
                return false;
            const int tileWidth = hoop->width * 10 - 100, tileHeight = hoop->height * 10 - 100;
            const int ov = h.overlap;
            int lastColumn = 0;
            for (const CMExeEmb& part : parts)
                lastColumn = std::max(lastColumn, part.m_Header38);
            // The last part stands for the bottom row, so the parts must come in row order, while
            // the last column is searched for among all of them.
            const int lastRow = parts.back().m_Header39;
            // Neighbouring tiles share the overlap, so it is subtracted once per seam. Tiles of
            // 900 by 900 with overlap 100, in 2 columns and 3 rows, give a width of 1800 - 100 =
            // 1700 and a height of 2700 - 200 = 2500.
            sew->m_Mask = extents::OfRect(0, -((lastRow + 1) * tileHeight - ov * lastRow),
                                          (lastColumn + 1) * tileWidth - ov * lastColumn, 0);
            const int startY = sew->GetStartPoint().y;
            for (const CMExeEmb& part : parts) {
                // The bottom row starts at startY and the rows above it at smaller y. In that
                // example, with startY 0, column 1 of row 0 starts at (800, -1600).
                CMorvSew tile((tileWidth - ov) * part.m_Header38,
                              startY - (tileHeight - ov) * (lastRow - part.m_Header39));
                if (!decoder.Decode(part, tile))
                    return false;
                sew->m_Sew.Append(tile.m_Sew);
            }
        }
    } else if (h.sheet == 12 || h.sheet == 13) {
        const int positionHeight = h.sheet == 12 ? 1000 : 1800;
        const int totalWidth = h.sheet == 12 ? 1000 : 1300, totalHeight = h.sheet == 12 ? 1720 : 3000;
        sew->m_Mask = extents::OfRect(0, -totalHeight, totalWidth, 0);
        const CPoint start = sew->GetStartPoint();
        for (const CMExeEmb& part : parts) {
            // The three positions are evenly spaced, with position 2 at the start point. For a
            // start y of 0, sheet 12 gives -1720 + 1000 = -720, then -860 + 500 = -360, then 0;
            // sheet 13 gives -1200, -600 and 0.
            int y = 0;
            switch (part.m_Header36) {
            case 0:
                y = start.y - totalHeight + positionHeight;
                break;
            case 1:
                y = start.y - totalHeight / 2 + positionHeight / 2;
                break;
            case 2:
                y = start.y;
                break;
            default:
                return false;
            }
            CMorvSew hooping(start.x, y);
            if (!decoder.Decode(part, hooping))
                return false;
            sew->m_Sew.Append(hooping.m_Sew);
        }
    } else if (parts.size() == 1) {
        if (parts[0].m_Header36 != kWholeDesign)
            return false;
        sew->SetStartPoint(0, 0);
        if (!decoder.Decode(parts[0], *sew))
            return false;
    } else if (parts.size() > 1) {
        return false;
    }

    // A header that counts no parts gets here too and leaves the design empty.
    return true;
}

} // namespace

BOOL CPesFilter::ImportPes(CArchive& ar, CMorvSew* sew, int* error, BOOL strict) {
    *error = 0;
    m_Status = CodingStatus::Invalid;
    sew->m_Sew.RemoveAll();
    char signature[4], version[4];
    if (ar.Read(signature, 4) < 4 || ar.Read(version, 4) < 4)
        return FALSE;
    if (std::memcmp(signature, "#PES", 4) != 0)
        return FALSE;
    if (strict && std::memcmp(version, "0090", 4) != 0)
        return FALSE;

    Header h;
    h.version = NativeFile::VersionNumber(version);
    if (h.version == 0) {
        *error = 1;
        return ImportMachineSection(ar, sew);
    }
    // A negative count has to stop here, as ReadParts converts it to size_t for the size of its
    // vector.
    if (!ReadFields(ar, h, strict) || h.parts < 0)
        return FALSE;
    // Up to version 71 the rotation is derived from the size alone, and a turned size is swapped
    // back so that FindBySize below gets the upright one. Later versions bring their own
    // h.rotated, which must not be overwritten.
    if (h.version <= 71) {
        const bool turned = NativeFile::IsTurnedHoopSize(h.width, h.height);
        h.rotated = turned ? 1 : 0;
        if (turned)
            std::swap(h.width, h.height);
    }
    if (h.version <= 80) {
        h.sheet = HoopTable::FindBySize(h.width, h.height, 0);
        h.partial = HoopTable::FindBySize(h.partialWidth, h.partialHeight, 0);
    }

    std::vector<CMExeEmb> parts;
    ReadParts(ar, h, parts);

    PartDecoder decoder(m_pColData);
    if (!PlaceParts(h, parts, decoder, sew)) {
        m_Status = decoder.Status() != CodingStatus::Ok ? decoder.Status() : CodingStatus::Invalid;
        return FALSE;
    }
    if (!h.custom && h.rotated && HoopTable::CanRotate(h.sheet)) {
        // Modes 1 and 3 are quarter turns in opposite directions; the hoop's family decides which
        // of them brings the design back.
        const int mode = HoopTable::Contains(HoopTable::FamilyB, h.sheet) ? 1 : 3;
        if (!TurnFits(*sew, mode)) {
            m_Status = CodingStatus::OutOfRange;
            return FALSE;
        }
        sew->Rotate90(mode);
    }
    m_Status = CodingStatus::Ok;
    return TRUE;
}

BOOL CPesFilter::ImportMachineSection(CArchive& ar, CMorvSew* sew) {
    // Unlike on the normal path, archive exceptions end in FALSE here, and m_Status keeps the
    // Invalid that ImportPes set.
    try {
        DWORD offset = 0;
        ar >> offset;
        // Signature, version and this offset take 4 + 4 + 4 = 12 bytes, so a section cannot begin
        // earlier.
        if (offset < 12)
            return FALSE;
        ar.Flush();
        ar.GetFile()->Seek(LONGLONG(offset), CFile::begin);
        CMExeEmb part;
        part.Serialize(ar);
        sew->SetStartPoint(0, 0);
        PartDecoder decoder(m_pColData);
        if (!decoder.Decode(part, *sew)) {
            m_Status = decoder.Status();
            return FALSE;
        }
    } catch (const CException&) {
        return FALSE;
    }
    m_Status = CodingStatus::Ok;
    return TRUE;
}
