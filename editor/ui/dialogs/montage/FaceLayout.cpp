/*
 * Keeps a face's part numbers and rectangles and moves them between the profile, an archive and
 * the default tables held in string resources. Loading from the profile starts from defaults and
 * lays the stored values over them. Part numbers and coordinates that come from outside are forced
 * into range, because other code indexes tables with the numbers and does sums with the
 * coordinates. The size relation is not stored but worked out by comparing a part's rectangle with
 * its default for m_faceType, so changing that field alone changes the answer.
 */
#include "editor/ui/dialogs/montage/FaceLayout.h"

#include "editor/ui/dialogs/montage/PartsHost.h"
#include "editor/ui/dialogs/montage/PtProfile.h"

#include "platform/core/archive/Archive.h"

#include <algorithm>
#include <string_view>

namespace {

// Part rectangles live in the 400-unit layout square; coordinates from the profile or an archive
// are kept within 24 bits, so that no sum or difference the layout works out overflows.
constexpr int kCoordinateLimit = 1 << 24;

int ClampCoordinate(long v) {
    return int(std::clamp<long>(v, -kCoordinateLimit, kCoordinateLimit));
}

RECT ClampedRect(long left, long top, long right, long bottom) {
    return RECT{ClampCoordinate(left), ClampCoordinate(top), ClampCoordinate(right), ClampCoordinate(bottom)};
}

constexpr UINT kFaceTypeRects = 1307;
constexpr int kFaceTypes = 6;
constexpr int kJapanese = 1041;

// Reads a type's string of 52 comma-separated integers, four for each of the 13 kinds. For a type
// outside 0..5, or a missing or empty string, numbers stays untouched.
BOOL LoadTypeNumbers(int faceType, std::array<int, 52>& numbers) {
    if (faceType < 0 || faceType >= kFaceTypes)
        return FALSE;
    CString text;
    if (!text.LoadString(kFaceTypeRects + UINT(faceType)) || text.IsEmpty())
        return FALSE;
    ParseCommaInts(std::string_view(text.GetString(), size_t(text.GetLength())), numbers.data(), 0, 52);
    return TRUE;
}

// Four numbers for a part, in the order left, top, right, bottom: part 8 takes entries 32 to 35.
// The caller has to make sure that part is within 0..12.
RECT RectAt(const std::array<int, 52>& numbers, int part) {
    const size_t i = size_t(part) * 4;
    return RECT{numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3]};
}

} // namespace

// The entries stand in kind order. The last three kinds start at 0, which the drawing skips as no
// part.
std::array<int, FaceCatalogue::kKinds> DefaultPartNumbers(int languageId) {
    if (languageId == kJapanese)
        return {50, 109, 54, 47, 27, 85, 1, 1, 41, 26, 0, 0, 0};
    return {54, 114, 81, 47, 49, 49, 1, 1, 21, 49, 0, 0, 0};
}

void FaceLayout::LoadProfile(IPartsHost& host) {
    m_faceType = 0;
    m_reserved2 = 0;
    m_partNo = DefaultPartNumbers(host.LanguageId());
    const CString text = host.ReadProfileText("face", "PartNo");
    if (!text.IsEmpty())
        ParseCommaInts(std::string_view(text.GetString(), size_t(text.GetLength())), m_partNo.data(), 0,
                       FaceCatalogue::kKinds);
    // A number beyond its kind's parts would index the layer tables outside.
    for (int k = 0; k < FaceCatalogue::kKinds; ++k)
        m_partNo[size_t(k)] = FaceCatalogue::ClampPart(k, m_partNo[size_t(k)]);
    // The profile holds no face type, so type 0 supplies the base. This has to come before the
    // loop, or it would wipe out the rectangles read from the PartRgn keys.
    LoadFaceTypeRects(0, -1);
    for (int k = 0; k < FaceCatalogue::kKinds; ++k) {
        CString key;
        key.Format("PartRgn%d", k);
        RECT& r = m_partRect[size_t(k)];
        if (ReadProfileRect(host, "face", key, r))
            r = ClampedRect(r.left, r.top, r.right, r.bottom);
    }
    m_extra = {0, 0, 0, 0};
}

// The face type and the extra choices are not written, and LoadProfile sets them to 0. The PartNo
// text ends with a comma after its last number.
void FaceLayout::SaveProfile(IPartsHost& host) const {
    CString numbers;
    for (int n : m_partNo) {
        CString one;
        one.Format("%d,", n);
        numbers += one;
    }
    host.WriteProfileText("face", "PartNo", numbers);
    for (int k = 0; k < FaceCatalogue::kKinds; ++k) {
        CString key;
        key.Format("PartRgn%d", k);
        WriteProfileRect(host, "face", key, m_partRect[size_t(k)]);
    }
}

// Both branches must keep the same order and widths: 8 bytes of leading words, 13 * 16 of
// rectangles, 26 of part numbers and 4 of extra choices.
void FaceLayout::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << WORD(0) << WORD(m_reserved1) << WORD(m_faceType) << WORD(m_reserved2);
        for (const RECT& r : m_partRect)
            ar << int(r.left) << int(r.top) << int(r.right) << int(r.bottom);
        for (int n : m_partNo)
            ar << WORD(n);
        for (int e : m_extra)
            ar << BYTE(e);
        return;
    }
    WORD version = 0, reserved1 = 0, faceType = 0, reserved2 = 0;
    ar >> version >> reserved1 >> faceType >> reserved2;
    FaceLayout read;
    read.m_reserved1 = reserved1;
    read.m_faceType = faceType;
    read.m_reserved2 = reserved2;
    for (RECT& r : read.m_partRect) {
        int left = 0, top = 0, right = 0, bottom = 0;
        ar >> left >> top >> right >> bottom;
        r = ClampedRect(left, top, right, bottom);
    }
    for (int k = 0; k < FaceCatalogue::kKinds; ++k) {
        WORD n = 0;
        ar >> n;
        // As from the profile: a number beyond its kind's parts would index the layer tables outside.
        read.m_partNo[size_t(k)] = FaceCatalogue::ClampPart(k, n);
    }
    for (int& e : read.m_extra) {
        BYTE b = 0;
        ar >> b;
        e = b;
    }
    // Only a whole record replaces the layout.
    *this = read;
}

// Leaves m_faceType as it is; a caller that switches the type has to set it as well.
BOOL FaceLayout::LoadFaceTypeRects(int faceType, int part) {
    std::array<int, 52> numbers{};
    if (!LoadTypeNumbers(faceType, numbers))
        return FALSE;
    if (part < 0) {
        for (int k = 0; k < FaceCatalogue::kKinds; ++k)
            m_partRect[size_t(k)] = RectAt(numbers, k);
    } else if (part < FaceCatalogue::kKinds) {
        m_partRect[size_t(part)] = RectAt(numbers, part);
    }
    return TRUE;
}

BOOL FaceLayout::GetFaceTypeRect(int faceType, int part, RECT& rect) {
    std::array<int, 52> numbers{};
    if (!LoadTypeNumbers(faceType, numbers) || part < 0 || part >= FaceCatalogue::kKinds)
        return FALSE;
    rect = RectAt(numbers, part);
    return TRUE;
}

// Compares sizes only, not positions. Against a default of 160 by 80, a part of 180 by 76 is wider
// and one of 150 by 90 is taller. One side equal and the other smaller passes none of the tests
// and counts as default.
int FaceLayout::GetSizeRelation(int part) const {
    if (part < 0 || part >= FaceCatalogue::kKinds)
        return kSizeDefault;
    RECT d{};
    GetFaceTypeRect(m_faceType, part, d);
    const RECT& r = m_partRect[size_t(part)];
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int dw = d.right - d.left, dh = d.bottom - d.top;
    if (w == dw && h == dh)
        return kSizeDefault;
    if (w > dw && h > dh)
        return kSizeLarger;
    if (w < dw && h < dh)
        return kSizeSmaller;
    // Equality has to count here: with a default 16 to 31 units wide, SetSizeRelation narrows a
    // taller part by 0.
    if (w <= dw && h > dh)
        return kSizeTaller;
    if (w > dw && h <= dh)
        return kSizeWider;
    return kSizeDefault;
}

// Builds the new size from the default, not from the present size, so choosing a relation twice
// does not enlarge the part twice. Only the present centre is carried over.
void FaceLayout::SetSizeRelation(int part, int relation) {
    RECT d{};
    if (part < 0 || part >= FaceCatalogue::kKinds || !GetFaceTypeRect(m_faceType, part, d))
        return;
    const RECT& r = m_partRect[size_t(part)];
    const int dx = (r.left + r.right) / 2 - (d.left + d.right) / 2;
    const int dy = (r.top + r.bottom) / 2 - (d.top + d.bottom) / 2;
    d.left += dx;
    d.right += dx;
    d.top += dy;
    d.bottom += dy;
    const int bottom = d.bottom;
    // A step is a sixteenth of the side and is applied at both edges. A default of 160 by 80 has
    // steps 10 and 5: larger gives 180 by 90, smaller 140 by 70, wider 180 by 76, taller 150 by
    // 90. A side under 16 has step 0.
    const int sx = (d.right - d.left) >> 4;
    const int sy = (d.bottom - d.top) >> 4;
    int gx = 0, gy = 0;
    switch (relation) {
    case kSizeDefault:
        break;
    case kSizeLarger:
        gx = sx;
        gy = sy;
        break;
    case kSizeSmaller:
        gx = -sx;
        gy = -sy;
        break;
    case kSizeWider:
        gx = sx;
        gy = -(sy / 2);
        break;
    case kSizeTaller:
        gx = -(sx / 2);
        gy = sy;
        break;
    default:
        return;
    }
    d.left -= gx;
    d.right += gx;
    d.top -= gy;
    d.bottom += gy;
    // Kind 8 takes its whole change in height at the top. With a step of 5, larger raises the top
    // by 10 and leaves the bottom where the centred default had it.
    if (part == 8) {
        const int up = d.bottom - bottom;
        d.top -= up;
        d.bottom -= up;
    }
    m_partRect[size_t(part)] = d;
}
