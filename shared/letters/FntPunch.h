// CFntPunch: one satin-column figure of an embroidery-font letter: a sewing figure of runs, feeds
// and blocks whose sides are Bezier anchor paths, placed in the letter's units by its transform.
// The letter code reads its figure and transform; the font maker edits it point by point, with
// the edit points the punched object uses (FigurePoints.h), and sews it with fixed settings.
//
// Its record holds the segments' colours through a thread list of one thread (colour 120): a
// segment of colour 120 is written as 0, any other as 1, and any value but 0 reads back as 103.
#pragma once

#include "shared/letters/FntObj.h"
#include "shared/letters/FigurePoints.h"

#include "stitch/expander/Expander2Enums.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"

#include <memory>

class CFntPunch : public CFntObj {
    DECLARE_SERIAL(CFntPunch)
public:
    // The one colour a font figure's record keeps apart from the others.
    static constexpr UINT kFontFigureColor = 120;

    // Empty figure, no stitches, no edit points.
    CFntPunch() = default;
    // The base copy and the figure; no stitches, edit points to be built.
    CFntPunch(const CFntPunch& other);
    ~CFntPunch() override;

    // The CFntObj record, a 16-bit segment count, then each segment's record at format version 2.
    // Reading appends the segments to the figure; a damaged or truncated record raises the
    // archive exception and leaves the figure as it was.
    void Serialize(CArchive& ar) override;

    const CSewFig& GetSewFig() const { return m_SewFig; }
    // Replaces the figure; the stitches and edit points are made again.
    void SetSewFig(const CSewFig& figure);
    // Shape and bound rectangle: the box of the figure's points through the transform.
    void UpdateShapeRect();

    // The box of the stitches, feeds included.
    CRect GetPartRect(int part) override;
    // Each also moves or recomputes the rectangles.
    void Move(int dx, int dy) override;
    void Scale(int cx, int cy, float sx, float sy) override;
    void Rotate(int cx, int cy, float degrees) override;
    void ObjectToDesign(CPoint& point) override;
    void DesignToObject(CPoint& point) override;

    // ---- Edit points (indexes into the list as last built; rebuilt first when the figure's
    // counts changed). An index outside the list raises the invalid-argument exception.
    void BuildEditPoints();
    void GetAnchorPoint(int i, CAnchorPoint& anchor) override;
    int HitTestPoint(const CPoint& devicePoint) override;
    void SelectPointsInRect(const CRect& deviceRect, CDWordArray& selection) override;
    void SelectAllPoints(CDWordArray& selection) override;
    void DrawPoints(CDC* dc, CDC* drawDC, const CDWordArray& selection) override;
    void GetPointPos(int i, CPoint& point) override;
    // 0 for an empty figure, else the anchors of all rails less the shared joints.
    int GetPointCount() override;
    virtual void SetAnchorPoint(int i, const CAnchorPoint& anchor);
    // Whether the letter point lies on an active control handle of edit point i (and, at a
    // joint, of the following segment's first anchor): the square of 4 device pixels about the
    // placed handle, at least 3 letter units wide and high. which is 1 for the incoming handle,
    // 0 for the outgoing one; position the handle's letter position.
    BOOL HitTestControlHandle(int i, const CPoint& point, int& which, CPoint& position);

    std::unique_ptr<CFntObj> Clone() const override;
    // As the application draws letters: filled black (runs as polylines along side 1, blocks as
    // closed Bezier outlines); or in the figure colours, blocks in 120 and the rest in 121 from
    // the colour data, filled when the view shows figures solid, and a thumbnail all in 121,
    // filled.
    void Draw(CDC* dc, int thumbnail) override;
    // Draws a figure as it is, without any transform.
    static void DrawFigure(CDC* dc, const CSewFig& figure);
    // p in the figure's placed coordinates; tolerance 5, 2 while the view is zoomed far out.
    // Blocks are hit on their satin bands while the view shows figures solid, else on their
    // rungs and rails.
    BOOL HitTest(const CPoint& p) override;

    // ---- Stitches with the font's fixed settings (satin density 15 in the Japanese edition,
    // else 17), made on demand and owned by the figure.
    virtual void MakeStitches(STOP_PATTERN stop);
    virtual CSew* GetStitches(STOP_PATTERN stop);

private:
    CSewFig m_SewFig;
    std::unique_ptr<CSew> m_pSew;
    CFigureEditPoints m_EditPoints;
};
