// CEmbRect: the rectangle with square or rounded corners. It keeps the rectangle and the corner
// radius as the tool gave them, in object coordinates, and builds the outline from them; moving,
// scaling and turning change only the placement. The square outline has 5 anchor segments (0 and
// 4 the halves of the bottom edge), the rounded one 9 (even the straight pieces, odd the quarter
// arcs); a change of radius carries the entry and exit positions from one numbering to the other.
#pragma once

#include "editor/model/objects/path/EmbPath.h"

class CEmbRect : public CEmbPath {
    DECLARE_SERIAL(CEmbRect)
public:
    // The radius is kept within what the record's 16 bits hold.
    static constexpr int kMaxRadius = 32767;

    // The loader's object: square, empty rectangle.
    CEmbRect();
    // The design's current corner radius when rounded, else square corners; entries at the start
    // of the outline, exits at its end.
    CEmbRect(const CDesignServices& services, const CRect& rect, BOOL rounded);
    CEmbRect(const CEmbRect& other);
    CEmbRect& operator=(const CEmbRect&) = delete;
    ~CEmbRect() override;

    // CEmbPath's record, then the radius and the rectangle (16 bits each). Files before version
    // 41 store no positions: they are reset after loading. A rectangle beyond 16 bits raises the
    // archive exception before anything is stored.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CEmbObj> Clone() const override;

    int GetRadius() const { return m_nRadius; }
    const CRect& GetRect() const { return m_rcRect; }
    // Stores the radius, held to 0 .. kMaxRadius; between square and rounded corners the four
    // positions move to the other numbering (a position on an arc goes to the corner).
    void SetRadius(int radius);
    // Whether the radius keeps the doughnut the rectangle belongs to consistent; always outside
    // one. The rectangle is left as it was.
    BOOL CanSetRadius(int radius);
    // The handle length of a cubic quarter circle of the radius, rounded.
    static int GetHandleLength(int radius);

    // The running line along a rectangle prefers its corners.
    int GetRunType() override { return 4; }
    void MakeOutlinePolyline(CPolylineBufI& polyline, CWordArray& anchorEnds) override;

private:
    void BuildSquareOutline(CPolylineBufI& polyline, CWordArray& anchorEnds) const;
    BOOL BuildRoundedOutline(CPolylineBufI& polyline, CWordArray& anchorEnds) const;

    int m_nRadius = 0; // 0 square corners
    CRect m_rcRect;    // object coordinates
};
