/*
 * Settles the page settings into a consistent set and answers size and hoop questions from it.
 * SetSheet checks the raw values, swaps unfit ones for defaults and stores them; the page
 * rectangle, card flag and message to the host are then worked out from the stored members, so
 * storing has to come first. The hoop tests, size queries and octagon helpers read those members
 * or the hoop table and change nothing.
 */
#include "editor/model/document/WrkSheet.h"

#include "shared/HoopTable.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A page and its partial hoop must come from the same group; B holds the multi-needle machines'
// hoops.
enum class Family { A, B };

// Design coordinates are 16-bit: a page centred at 1000 reaches 5 units out per millimetre.
constexpr int kMaxCustomSide = 6000;

// The tile side of a partial hoop, in design units: the hoop less 5 mm at every side.
int TileSide(int mm) {
    // A 130 mm side is 1300 units and gives a tile side of 1200.
    return 10 * mm - 100;
}

} // namespace

// Until SetSheet is called, the page keeps the defaults of the member initializers and the host is
// told nothing.
CWrkSheet::CWrkSheet(const char* installFolder, IWrkSheetHost* host) : m_pHost(host) {
    if (installFolder && *installFolder) {
        std::string path(installFolder);
        if (path.back() != '\\' && path.back() != '/')
            path += '\\';
        m_UserHoops = ReadUserHoops((path + kUserHoopFile).c_str());
    }
}

// The user hoop comes by value because validation may reset it; the caller's record stays as it
// was.
void CWrkSheet::SetSheet(int custom, int sheetId, UserHoopInfo userHoop, int rotate, int customWidth,
                         int customHeight, int partialHoopId, float overlap, int bkColor, int pgColor) {
    using namespace HoopTable;
    // Checked for table hoops and custom pages too, since the record is stored whichever page is
    // chosen.
    const bool valid = ValidateUserHoop(&userHoop) != FALSE;
    Family family = Family::A;
    if (!custom) {
        bool accepted = false;
        if (sheetId == kUserHoopA || sheetId == kUserHoopB) {
            family = sheetId == kUserHoopA ? Family::A : Family::B;
            accepted = valid;
        } else if (Contains(FamilyA, sheetId)) {
            accepted = true;
        } else if (Contains(FamilyB, sheetId)) {
            family = Family::B;
            accepted = true;
        }
        // A rejected page falls back to family A, even if it was the family B user hoop, so the
        // family is reset before the partial hoop is matched against it.
        if (!accepted) {
            sheetId = kDefaultHoopA;
            rotate = 0;
            family = Family::A;
        }
        const bool partialFits = family == Family::A ? Contains(FamilyAPartial, partialHoopId)
                                                     : Contains(FamilyBPartial, partialHoopId);
        if (!partialFits)
            partialHoopId = family == Family::A ? kDefaultPartialA : kDefaultPartialB;
    } else {
        // On a custom page the dependency runs the other way: the partial hoop decides the family
        // and the sheet id has to follow it.
        if (Contains(FamilyAPartial, partialHoopId)) {
            family = Family::A;
        } else if (Contains(FamilyBPartial, partialHoopId)) {
            family = Family::B;
        } else {
            partialHoopId = kDefaultPartialA;
            family = Family::A;
        }
        const bool accepted = (sheetId == kUserHoopA && family == Family::A && valid) ||
                              (sheetId == kUserHoopB && family == Family::B && valid) ||
                              (family == Family::A ? Contains(FamilyA, sheetId) : Contains(FamilyB, sheetId));
        if (!accepted) {
            sheetId = family == Family::A ? kDefaultHoopA : kDefaultHoopB;
            rotate = 0;
        }
    }

    m_nCustom = custom;
    m_nSheetID = sheetId;
    m_UserHoop = userHoop;
    m_nRotate = CanRotate(sheetId) ? rotate : 0;
    // A custom page stays within what design coordinates can hold.
    m_nCustomWidth = std::clamp(customWidth, 0, kMaxCustomSide);
    m_nCustomHeight = std::clamp(customHeight, 0, kMaxCustomSide);
    m_nPartialHoopID = partialHoopId;
    // The tiles of a custom page step by their side less the overlap; an overlap that leaves less
    // than 10 mm of step would make endless or absurdly many tiles, so it is cut back to that,
    // and one below zero (or none at all) to zero.
    const HoopRecord& partial = Hoops[size_t(partialHoopId)];
    // The result is in millimetres. A 130 x 180 partial hoop has tile sides of 1200 and 1700; the
    // smaller less 100 is 1100, so the overlap may reach 110 mm.
    const float maxOverlap = float(std::min(TileSide(partial.width), TileSide(partial.height)) - 100) / 10.0f;
    // NaN needs its own test: comparisons with it are false, so std::min would hand it through.
    m_fOverlap = std::isnan(overlap) || overlap < 0 ? 0.0f : std::min(overlap, maxOverlap);
    m_nBkColor = bkColor;
    m_nPgColor = pgColor;

    CSize size(m_nCustomWidth, m_nCustomHeight);
    if (!custom) {
        if (IsAnyUserHoop()) {
            size = CSize(m_UserHoop.nWidthMM, m_UserHoop.nHeightMM);
        } else {
            const HoopRecord& hoop = Hoops[size_t(sheetId)];
            size = m_nRotate ? CSize(hoop.height, hoop.width) : CSize(hoop.width, hoop.height);
        }
    }
    // Five units per millimetre on both sides of 1000: 100 mm spans 500 to 1500, and the 6000 mm
    // limit spans -29000 to 31000, inside the 16-bit range.
    m_SheetRect = CRect(1000 - 5 * size.cx, 1000 - 5 * size.cy, 1000 + 5 * size.cx, 1000 + 5 * size.cy);

    // Both orientations are tried, so a 210 x 290 user hoop gets flag 0 because it fits neither
    // 300 x 200 nor 200 x 300, while 250 x 200 keeps 1.
    auto fits = [&](int w, int h) { return m_UserHoop.nWidthMM <= w && m_UserHoop.nHeightMM <= h; };
    m_nCardFlag = 1;
    if (IsHoop19())
        m_nCardFlag = 0;
    else if (IsMultiNeedleUserHoop() && !fits(360, 200) && !fits(200, 360))
        m_nCardFlag = 0;
    else if (IsUserHoop() && !fits(300, 200) && !fits(200, 300))
        m_nCardFlag = 0;

    // Sent last, so a host that reads the page back sees the new settings.
    if (m_pHost)
        m_pHost->SetSingleNeedlePage(!IsMultiNeedleHoop());
}

// Gives the settled values, which may differ from those passed to SetSheet. Every pointer is
// written through, so none may be null.
void CWrkSheet::GetSheet(int* custom, int* sheetId, UserHoopInfo* userHoop, int* rotate, CSize* customSize,
                         int* partialHoopId, float* overlap, int* bkColor, int* pgColor) const {
    *custom = m_nCustom;
    *sheetId = m_nSheetID;
    *userHoop = m_UserHoop;
    *rotate = m_nRotate;
    *customSize = CSize(m_nCustomWidth, m_nCustomHeight);
    *partialHoopId = m_nPartialHoopID;
    *overlap = m_fOverlap;
    *bkColor = m_nBkColor;
    *pgColor = m_nPgColor;
}

CSize CWrkSheet::GetSheetSize() const {
    if (m_nSheetID == HoopTable::kUserHoopA || m_nSheetID == HoopTable::kUserHoopB)
        return CSize(m_UserHoop.nWidthMM, m_UserHoop.nHeightMM);
    if (m_nCustom)
        return GetPartialHoopSize();
    const HoopRecord& hoop = HoopTable::Hoops[size_t(m_nSheetID)];
    return m_nRotate ? CSize(hoop.height, hoop.width) : CSize(hoop.width, hoop.height);
}

// Hoop 19 is tiled without being a custom page, so its tile size is fixed here and the stored
// partial hoop is ignored.
CSize CWrkSheet::GetPartialHoopSize() const {
    if (IsHoop19())
        return CSize(350, 190);
    const HoopRecord& hoop = HoopTable::Hoops[size_t(m_nPartialHoopID)];
    return CSize(hoop.width, hoop.height);
}

BOOL CWrkSheet::IsHoop7To10() const {
    return IsHoop7() || IsHoop8() || IsHoop9() || IsHoop10();
}

// On a custom page this can be true just through partial hoop 17 or 18, as the tests for 19 to 24
// are false there.
BOOL CWrkSheet::IsHoop17To24() const {
    return IsHoop17() || IsHoop18() || IsHoop19() || IsHoop20() || IsHoop21() || IsHoop22() || IsHoop23() ||
           IsHoop24();
}

BOOL CWrkSheet::IsHoop14To24Or27() const {
    return IsHoop14() || IsHoop15() || IsHoop16() || IsHoop17() || IsHoop18() || IsHoop19() || IsHoop20() ||
           IsHoop21() || IsHoop22() || IsHoop23() || IsHoop24() || IsHoop27();
}

BOOL CWrkSheet::CanRotate90() const {
    return !m_nCustom && HoopTable::CanRotate(m_nSheetID);
}

int CWrkSheet::GetHoopSizeClass() const {
    if (IsUserHoop()) {
        const int w = m_UserHoop.nWidthMM, h = m_UserHoop.nHeightMM;
        // The smallest class whose field holds the hoop, either way round from class 2 on.
        struct Field {
            int width, height, sizeClass;
        };
        // The order matters, as the first match wins. A 120 x 170 hoop is class 1, but 170 x 120
        // is class 2, because class 1 is not tried turned. A 200 x 200 hoop fits no field and gets
        // 5.
        static constexpr Field kFields[] = {{100, 100, 0}, {130, 180, 1}, {160, 260, 2}, {180, 300, 4}};
        for (const Field& f : kFields) {
            const bool turned = f.sizeClass >= 2 && w <= f.height && h <= f.width;
            if ((w <= f.width && h <= f.height) || turned)
                return f.sizeClass;
        }
        return 5;
    }
    // A multi-needle user hoop ends here with 5 whatever its sides; the field table above serves
    // the other user hoop.
    if (IsMultiNeedleHoop() || IsHoop5Or6Or25())
        return 5;
    if (IsHoop4() || IsHoop26())
        return 4;
    if (IsHoop2())
        return 3;
    if (IsHoop3())
        return 2;
    if (IsHoop1() || IsHoop13() || IsHoop11())
        return 1;
    return 0;
}

int CWrkSheet::FindHoopBySize(int width, int height, int flag) {
    return HoopTable::FindBySize(width, height, flag);
}

int CWrkSheet::FindHoopIndex(int id) {
    return HoopTable::FindIndex(id);
}

const CPoint* CWrkSheet::GetOctagonOutline(int sheetId) {
    // Built once on the first call and kept for the program's life, so callers may hold the
    // returned pointer and must not free it.
    static const std::array<std::array<CPoint, 8>, 3> outlines = [] {
        std::array<std::array<CPoint, 8>, 3> all;
        for (size_t k = 0; k < 3; ++k)
            for (size_t i = 0; i < 8; ++i)
                all[k][i] = CPoint(HoopTable::Octagons[k][i].x, HoopTable::Octagons[k][i].y);
        return all;
    }();
    const HoopTable::Octagon& wanted = HoopTable::OctagonOf(sheetId);
    // The index comes from the element's address, so OctagonOf has to return a reference into
    // Octagons, not to a copy.
    return outlines[size_t(&wanted - HoopTable::Octagons.data())].data();
}

void CWrkSheet::GetOctagonCornerPolygons(CPoint topRight[5], CPoint topLeft[5], CPoint bottomLeft[5],
                                         CPoint bottomRight[5]) const {
    // The points start at the left end of the top edge and run down the left side, along the
    // bottom and up the right side; the indices below depend on that order.
    const CPoint* o = GetHoopOutline();
    // The octagon's square widened by 100 at every side.
    const int left = o[1].x - 100, top = o[0].y - 100, right = o[5].x + 100, bottom = o[3].y + 100;
    // Each polygon joins three points on the widened square to the two ends of one slanted octagon
    // edge. The margin beside the straight edges belongs to none of them.
    const CPoint tr[5] = {{right, top}, {o[7].x, top}, o[7], o[6], {right, o[6].y}};
    const CPoint tl[5] = {{o[0].x, top}, {left, top}, {left, o[1].y}, o[1], o[0]};
    const CPoint bl[5] = {o[2], {left, o[2].y}, {left, bottom}, {o[3].x, bottom}, o[3]};
    const CPoint br[5] = {{right, o[5].y}, o[5], o[4], {o[4].x, bottom}, {right, bottom}};
    std::copy(tr, tr + 5, topRight);
    std::copy(tl, tl + 5, topLeft);
    std::copy(bl, bl + 5, bottomLeft);
    std::copy(br, br + 5, bottomRight);
}
