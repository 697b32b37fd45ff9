// CStampInfo: one tile pattern printed once inside a region: scaled into a box, optionally
// mirrored, turned about the box centre and placed at a centre point.
#pragma once

#include "stitch/patterns/TilePat.h"

#include "platform/core/base/Object.h"
#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"

class CAffineTrans;
class CDC;

// 1: the mirror flags are stored.
enum StampFormatVersion : int { StampVersionPlain = 0, StampVersionMirrors = 1 };

class CStampInfo : public CObject {
    DECLARE_SERIAL(CStampInfo)
public:
    CStampInfo() = default;
    CStampInfo(CTilePat* pattern, int cx, int cy, int width, int height, int angle);
    CStampInfo(const CStampInfo& other) = default;
    CStampInfo& operator=(const CStampInfo& other) = default;

    // The same pattern and all seven numbers equal.
    int operator==(const CStampInfo& other) const;
    int operator!=(const CStampInfo& other) const { return !(*this == other); }

    CTilePat GetTilePat() const { return m_TilePat; }
    void MovePos(int dx, int dy);

    // Every geometry call takes the caller's magnification in thousandths: while not 0 the box
    // counts twice as large and drawing scales by it; 0 is the plain stamp.

    // The pattern's lines in the box, with the context's current pen.
    void Draw(CDC* dc, int mag1000 = 0) const;
    // 1 when the point lies inside the turned box.
    int Contains(const CPoint& point, int mag1000 = 0) const;
    // The bounding rectangle of the turned box (mirroring changes nothing here).
    CRect GetBounds(int mag1000 = 0) const;
    // The turned box's corners: left top, left bottom, right bottom, right top.
    void GetCornerPoint(CPoint corners[4], int mag1000 = 0) const;
    // The corners, the middles of the left, bottom, right and top edges, and in entry 8 the
    // offset from a handle to the rotation handle.
    void GetHandlePoint(CPoint handles[9], int mag1000 = 0) const;

    // The pattern goes by its index in the archive's m_pTilePatArray, except in memory files,
    // which carry it.
    void Serialize(CArchive& ar) override;

    // How stamps are archived. Every archive carries its own, with these defaults until the host
    // sets it, and it ends with the archive.
    struct SerialForm {
        StampFormatVersion m_Version = StampVersionMirrors;
        CTilePatArray* m_pTilePatArray = nullptr; // the design's table the index refers to
    };
    static SerialForm& Serial(CArchive& ar);

    CTilePat m_TilePat; // in pattern units, 0 to 1024 across the box
    int m_nCenterX = 0;
    int m_nCenterY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nAngle = 0; // whole degrees
    int m_bHMirror = 0;
    int m_bVMirror = 0;

private:
    int BoxWidth(int mag1000) const;
    int BoxHeight(int mag1000) const;
    // Turns about the centre by 360 - angle degrees.
    CAffineTrans Turn() const;
    // Left, top, right and bottom of the box in floating point.
    void Box(int mag1000, float* l, float* t, float* r, float* b) const;
};

// Stamps in framework arrays are archived one after the other, each in its own form.
template <> void SerializeElements<CStampInfo>(CArchive& ar, CStampInfo* elements, INT_PTR count);
