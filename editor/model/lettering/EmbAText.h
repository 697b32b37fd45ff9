// CEmbAText: a text fitted to the outline of a path object. Its letters sit one after the other
// along the outline, each turned to the outline's direction at its place or kept upright; the
// letter positions and angles are design values, and of the placement transform only the
// scaling (and a mirror) reaches the letters. The text and its path point to each other: the path
// holds the text as its fitted text and lays it out again whenever the path changes.
#pragma once

#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/FittedText.h"

#include <memory>

class CEmbPath;

class CEmbAText : public CEmbText, public CFittedText {
    DECLARE_SERIAL(CEmbAText)
public:
    // Horizontal alignments.
    enum { AlignStart = 0, AlignCentre = 1, AlignEnd = 2, AlignScaled = 3, AlignSpaced = 4 };

    // The loader's text: no path until the document links one.
    CEmbAText();
    // Fitted from an ordinary or small text (the latter remembered for the release and the
    // small-text letter heights); offset 0. Not yet laid out.
    CEmbAText(const CEmbText& source, int hAlign, int vAlign, int orientation, BOOL reverse, CEmbPath* path);
    // Path, settings, offset and small-text mark copied; not moved.
    CEmbAText(const CEmbAText& other);
    CEmbAText& operator=(const CEmbAText&) = delete;
    ~CEmbAText() override;

    // The text base's record, then the four settings (16 bits each), the offset and, from
    // design-file version 70, the small-text mark. The path is not part of it: the document
    // links it after loading and lays the text out then.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CEmbObj> Clone() const override;

    // ---- The fit.
    CEmbPath* GetPath() const { return m_pPath; }
    int GetHAlign() const { return m_HAlign; }
    int GetVAlign() const { return m_VAlign; }
    int GetOrientation() const { return m_Orientation; }
    BOOL IsReverse() const { return m_bReverse; }
    // For the letter handles: the letters stand in design space along the path, against it when
    // reversed.
    BOOL LaysOutInDesign() const override { return TRUE; }
    BOOL RunsBackward() const override { return m_bReverse; }
    float GetOffset() const { return m_Offset; }
    BOOL IsFromSmallText() const { return m_bFromSmallText; }
    BOOL IsMoved() const { return m_bMoved; }
    // The outline parameter of the anchor, extra (a fraction of the outline) added.
    float GetPathParam(float extra) const;
    // Lays the letters along the path with the anchor moved by extra; the select tool shows a
    // text dragged along its path this way. Without a path nothing is laid out.
    void LayoutOnPath(float extra);
    void SetFitAttributes(int hAlign, int vAlign, int orientation, BOOL reverse, float offset);
    // The placement and text spacing, which alignments 3 and 4 change: kept for undo.
    void GetPlacement(CAffineTrans& trans, float& spacing) const;
    void SetPlacement(const CAffineTrans& trans, float spacing);

    // ---- The fitted text's side of the link with the path.
    CEmbObj* GetTextObject() override { return this; }
    void RecalcLayout() override;
    void SetMovedMark(BOOL moved) override { m_bMoved = moved; }
    void MoveAlongPath(float change) override;
    void SetFittedPath(CEmbPath* path) override { m_pPath = path; }
    // An ordinary text (a small one when made from one) with its base point at the design point
    // (1000, 1000), laid out.
    std::unique_ptr<CEmbObj> MakeReleasedText() override;

    // ---- The text's own operations.
    int GetLetterAnchor() const override;
    int GetVerticalFaceAnchor() const override;
    void KeepAlignmentOnResize(float d) override;
    void AppendLetterPlacement(const CLetter& letter, CAffineTrans& trans, BOOL withOwner) override;
    BOOL AllowsSmallTextHeights() const override { return m_bFromSmallText; }

    // ---- Geometry: the path carries the text.
    // Moves the path, which lays the text out and carries its stamps; once per operation.
    void Move(int dx, int dy) override;
    void MoveShape(int dx, int dy) override;
    // Only a uniform scaling and the two mirrors apply, to the letters; the path stays.
    void Scale(int cx, int cy, float sx, float sy) override;
    // A text on a path does not turn.
    void Rotate(int, int, float) override {}

private:
    CEmbPath* m_pPath = nullptr; // not owned
    int m_HAlign = AlignCentre;
    int m_VAlign = 0;
    int m_Orientation = 0;
    BOOL m_bReverse = FALSE;
    float m_Offset = 0.0f;
    BOOL m_bMoved = FALSE;
    BOOL m_bFromSmallText = FALSE;
};
