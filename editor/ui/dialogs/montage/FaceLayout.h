// A montage face: its face type, the rectangle of each of the thirteen part kinds in the layout
// square (0, 0)-(400, 400), the chosen part numbers and the extra choices (the accessory third).
#pragma once

#include "editor/ui/dialogs/montage/FaceCatalogue.h"

#include "platform/core/base/Rect.h"

#include <array>

class CArchive;
class IPartsHost;

// The size relations a resizable part offers (the montage page's buttons).
constexpr int kSizeDefault = 1369;
constexpr int kSizeLarger = 1370;
constexpr int kSizeSmaller = 1371;
constexpr int kSizeWider = 1372;
constexpr int kSizeTaller = 1373;

struct FaceLayout {
    int m_reserved1 = 0;
    int m_faceType = 0;
    int m_reserved2 = 0;
    std::array<RECT, FaceCatalogue::kKinds> m_partRect{};
    std::array<int, FaceCatalogue::kKinds> m_partNo{};
    // The two choices of the montage page's radio groups, the accessory (0 none, 1..4), unused.
    std::array<int, 4> m_extra{};

    // From section "face": "PartNo" and "PartRgn0".."PartRgn12" over face type 0's rectangles.
    // A part number outside its kind's range is taken to the nearer end of it.
    void LoadProfile(IPartsHost& host);
    void SaveProfile(IPartsHost& host) const;
    // 246 bytes: a version word (0, ignored when read), the three words as 16 bits, the
    // rectangles, the part numbers as 16 bits, the extra choices as bytes. Short input raises
    // the archive exception; part numbers read are taken into their kinds' ranges.
    void Serialize(CArchive& ar);
    // The default rectangles of a face type (string 1307 + type): all with part < 0, one with
    // 0 <= part < 13. FALSE, nothing changed, when the type has no rectangles.
    BOOL LoadFaceTypeRects(int faceType, int part);
    static BOOL GetFaceTypeRect(int faceType, int part, RECT& rect);
    // 1369..1373: the part's size against its default of the current face type.
    int GetSizeRelation(int part) const;
    void SetSizeRelation(int part, int relation);
};

// The default part numbers of a language.
std::array<int, FaceCatalogue::kKinds> DefaultPartNumbers(int languageId);
