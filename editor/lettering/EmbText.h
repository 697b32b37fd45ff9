// CEmbText: the base of every text object. It owns the letters (one CLetter per character), the
// line starts, spacing, alignment and writing direction, the stamps and connection-point types,
// the frame data of name-drop texts and the whole-text stitch list, and maps the design-object
// interface onto its letters: letter i is the sewing parts 2i (region) and 2i + 1 (line) and edit
// point i. The subclasses lay the letters out; this class lays nothing out.
//
// Before any letter is sewn the text prepares its letters as a whole (PrepareLetters): the region
// parts of neighbouring letters in the design's sewing order let the branching library choose
// where one ends and the next begins, the line parts get their outlines and matching ends.
#pragma once

#include "editor/lettering/Letter.h"
#include "editor/objects/base/EmbObj.h"
#include "editor/objects/base/StampList.h"

#include "geometry/AffineTrans.h"
#include "stitch/model/Sew.h"

#include "platform/core/collections/TypedArrays.h"

#include <memory>
#include <string>
#include <vector>

using CLetterList = std::vector<std::unique_ptr<CLetter>>;
using CLineStarts = std::vector<WORD>;

class CEmbText : public CEmbObj {
    DECLARE_SERIAL(CEmbText)
public:
    // No letters, no stitches, stitches not valid; the loader's text.
    CEmbText();
    // The text adopts the letters (and becomes their owner); the spacings become floats; the
    // name index is -1; stitches not valid.
    CEmbText(const CDesignServices& services, CLetterList letters, const CLineStarts& lineStarts, int textSpacing,
             int lineSpacing, int alignment, BOOL vertical, int lineConnectionPointType,
             int regionConnectionPointType, BOOL frame, BOOL frameMode, int frameVPlacement, int frameHPlacement);
    // A deep copy: letters and frame letters in their own classes, names; no whole-text stitches.
    CEmbText(const CEmbText& other);
    CEmbText& operator=(const CEmbText& other);
    ~CEmbText() override;

    // ---- Letters.
    int GetLetterCount() const { return int(m_Letters.size()); }
    // An index outside the letters raises the invalid-argument exception.
    CLetter* GetLetter(int index) const;
    const CLetterList& GetLetters() const { return m_Letters; }
    const CLineStarts& GetLineStarts() const { return m_LineStarts; }
    BOOL IsVertical() const { return m_bVertical; }
    // Replaces the letters (adopted); unless keepSewOrder the document's sewing order is carried
    // over to the letters by their old indexes.
    void SetLetters(CLetterList letters, const CLineStarts& lineStarts, BOOL keepSewOrder);
    // Replaces the letters by copies in their own classes; the sewing order is left alone.
    void CopyLetters(const CLetterList& letters, const CLineStarts& lineStarts);
    // Clears every letter's cached-stitch flags.
    void InvalidateLetters();
    // Every letter rebuilds its sewing figure from its font shape.
    void RebuildLetterFigures();
    // The letters' sewing figures and stitches are made: the whole-text stitch list.
    virtual CSew* GetSew();
    // The whole-text list the letters append to while GetSew builds it; null before.
    CSew* WholeTextStitches() { return m_pSew.get(); }
    void SetConnectionPointTypes(int line, int region);
    int GetLineConnectionPointType() const { return m_LineConnectionPointType; }
    int GetRegionConnectionPointType() const { return m_RegionConnectionPointType; }

    // ---- Parts and sewing order.
    CRect GetPartRect(int part) override;
    CPoint GetStartPoint(int part) override;
    CPoint GetEndPoint(int part) override;
    UINT GetPartColor(int part) override;
    void SetPartColor(int part, UINT color) override;
    BOOL IsPartOn(int part);
    BOOL IsPartSewn(int part) override;
    int GetPartCount(int) override { return 2 * GetLetterCount(); }
    CSewOrderList* GetSewOrderList() override;
    void AppendSewOrderElements(CSewOrderList& list) override;
    void InvalidateStitches() override;
    int SelectAllPoints(CDWordArray& indexes) override;
    int GetPointCount() override { return GetLetterCount(); }
    int GetStampCount() override { return int(m_Stamps.size()); }
    CStampInfo GetStamp(int index) override { return GetStampAt(m_Stamps, index); }
    CStampList& GetStamps() { return m_Stamps; }

    // ---- Preparation of the letters for sewing.
    void PrepareLetters();
    void DecideRegionConnections();
    void DecideLineConnections();
    BOOL CanConnectLetters(BOOL region);
    void InvalidateConnectedStitches();

    // ---- Geometry.
    // The frame transform follows the object.
    void Move(int dx, int dy) override;
    void MoveShape(int dx, int dy) override;
    void Scale(int cx, int cy, float sx, float sy) override;
    void Rotate(int cx, int cy, float angle) override;
    float LocalToDesignLengthX(float length);
    float LocalToDesignLengthY(float length);
    // Across a collapsed axis the length comes back unchanged.
    float DesignToLocalLengthX(float length);
    float DesignToLocalLengthY(float length);
    void GetEdgeLineSewFlags(int* left, int* top, int* right, int* bottom);

    // ---- The text's own operations.
    virtual int GetLetterAnchor() const { return CLetter::AnchorBottomCentre; }
    virtual int GetVerticalFaceAnchor() const { return CLetter::AnchorMiddleRight; }
    virtual void RecalcLayout() {}
    virtual void KeepAlignmentOnResize(float) {}
    virtual CPoint GetBasePoint() { return CPoint(0, 0); }
    virtual CFPoint GetBasePointF() { return CFPoint(0.0f, 0.0f); }
    // The lowest selected letter of each line; the base text has one line. An empty selection
    // raises the invalid-argument exception.
    virtual void GetFirstSelectedOfEachLine(const CDWordArray& selection, CDWordArray& out);
    virtual void UpdateLetterFrames();
    // The text's own step of a letter's placement chain, appended after the letter's own steps
    // (ordinary texts: the layout turn and position, then the text's transform when asked).
    virtual void AppendLetterPlacement(const CLetter& letter, CAffineTrans& trans, BOOL withOwner);
    // Deformed texts map letter points through their deformation between the letter's placement
    // without owner and the text's transform.
    virtual BOOL DeformsLetters() const { return FALSE; }
    virtual CFPoint DeformLetterPoint(const CFPoint& point) const { return point; }
    // Whose current patterns the letters take when read from a design file: 0 the letter
    // patterns, 1 the monogram patterns, -1 none (the letters keep theirs).
    virtual int GetLetterPatternSet() const { return 0; }
    // The smallest letter height allowed for small-text fonts 303, 304 and 311 is 30 in this text.
    virtual BOOL AllowsSmallTextHeights() const { return FALSE; }

    std::vector<CPoint> m_FrameCorners = std::vector<CPoint>(4);

protected:
    // The letter of a part, checked.
    CLetter* PartLetter(int part) const;
    // The document's sewing order carried over to the new letters by their old indexes.
    void CarrySewOrderOver(const CLetterList& letters);
    // The elements of the document's sewing order whose part is sewn, in order.
    std::vector<CSewOrderElement> SewnOrder();
    static void AppendUnrotatedOwner(CAffineTrans& trans, const CAffineTrans& owner);

    CLetterList m_Letters;
    CLineStarts m_LineStarts;
    float m_TextSpacing = 0.0f;
    float m_LineSpacing = 100.0f;
    int m_Alignment = 0;
    BOOL m_bVertical = FALSE;
    std::unique_ptr<CSew> m_pSew;
    CStampList m_Stamps;
    int m_LineConnectionPointType = 0;
    int m_RegionConnectionPointType = 0;
    BOOL m_bFrame = FALSE;
    std::vector<std::wstring> m_Names;
    int m_NameCount = 0;
    int m_NameIndex = -1;
    CLetterList m_FrameLetters;
    BOOL m_bFrameMode = FALSE;
    CAffineTrans m_FrameTrans;
    int m_FrameVPlacement = 1;
    int m_FrameHPlacement = 1;
    CRect m_FrameRect;
};
