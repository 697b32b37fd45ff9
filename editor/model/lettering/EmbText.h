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

#include "editor/model/lettering/Letter.h"
#include "editor/model/lettering/LetterAttributes.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/StampList.h"

#include "geometry/AffineTrans.h"
#include "stitch/model/Sew.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/collections/TypedArrays.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using CLetterList = std::vector<std::unique_ptr<CLetter>>;
using CLineStarts = std::vector<WORD>;

// What the text attribute command and the point tool change with SetTextAttrs: the letters'
// shifts and angles (one value per selection entry) and the text's spacings, writing direction
// and alignment, each applied when its flag is set.
struct CTextAttrChange {
    CLetterAttrPair<float> m_ShiftX;
    CLetterAttrPair<float> m_ShiftY;
    CLetterAttrPair<float> m_Angle;
    BOOL m_bTextSpacing = FALSE;
    float m_TextSpacing = 0.0f;
    BOOL m_bLineSpacing = FALSE;
    float m_LineSpacing = 0.0f;
    BOOL m_bVertical = FALSE;
    BOOL m_Vertical = FALSE;
    BOOL m_bAlignment = FALSE;
    int m_Alignment = 0;
};

// The rules of the accessors of letter shifts, angles and heights, which measure a float: the
// field (or the height, size x scale), taken as it is or as a design length whose report is
// rounded, and letters the same when within 0.0001 or when their difference rounds to 0.
// X(name, scope, field, measure, same); scope All, Sel or Each.
#define EMB_LETTER_MEASURES(X)                                                                     \
    X(GetEachLetterShiftX, Each, ShiftX, Field, Within)                                            \
    X(GetAllLetterShiftX, All, ShiftX, OffsetToDesign, Rounds)                                     \
    X(GetSelLetterShiftX, Sel, ShiftX, OffsetToDesign, Rounds)                                     \
    X(GetSelLetterShiftYRaw, Sel, ShiftY, Field, Within)                                           \
    X(GetEachLetterShiftY, Each, ShiftY, Field, Within)                                            \
    X(GetAllLetterShiftY, All, ShiftY, ShiftToDesign, Rounds)                                      \
    X(GetSelLetterShiftY, Sel, ShiftY, ShiftToDesign, Rounds)                                      \
    X(GetSelLetterAngleRaw, Sel, Angle, Field, Within)                                             \
    X(GetEachLetterAngle, Each, Angle, Field, Within)                                              \
    X(GetAllLetterAngle, All, Angle, Field, Rounds)                                                \
    X(GetSelLetterAngle, Sel, Angle, Field, Rounds)                                                \
    X(GetSelLetterHeight, Sel, Size, Height, Within)                                               \
    X(GetSelLetterHeights, Each, Size, Height, Within)

// The type of a letter field.
template <auto Field> using LetterField = std::remove_cvref_t<decltype(std::declval<CLetter&>().*Field)>;

enum class LetterMeasure { Field, Height, OffsetToDesign, ShiftToDesign, HeightToDesign };
enum class LetterSameness { Within, Rounds };
struct LetterMeasureRule {
    float CLetter::*field;
    LetterMeasure measure;
    LetterSameness same;
};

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

    // The text base's record: the letters and line starts, spacing, alignment and direction,
    // the stamps, the connection-point types and the frame data of name fields with the frame
    // letters and the names. Reading takes every design-file version (memory archives count as
    // the newest) and brings the letters up to date: owners, the document's patterns, lost user
    // fonts, the glyphs of vertical writing. A truncated or damaged record raises the archive
    // exception and leaves the text as it was.
    void Serialize(CArchive& ar) override;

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

    // ---- Letter attributes across the letters (one family per stem of the attribute table).
    // GetAll: FALSE for no letters; the letters are visited from the last to the first, the
    // value reported is the last letter's, and the answer FALSE at the first that differs.
    // GetSel: the same over the selection's entries. GetEach: every entry's value (values
    // resized to the selection), TRUE when all equal the last. A selection entry that is not a
    // letter index raises the invalid-argument exception when it is reached.
#define EMB_TEXT_ACCESSORS(pair, stem, kind, key, all, sel, each)                                  \
    EMB_LETTER_IF(all, BOOL GetAll##stem(LetterField<&CLetter::m_##stem>* value) const {                 \
        return GetAllOf<&CLetter::m_##stem>(value);                                                \
    })                                                                                             \
    EMB_LETTER_IF(sel, BOOL GetSel##stem(const CDWordArray& selection, LetterField<&CLetter::m_##stem>* value) const { \
        return GetSelOf<&CLetter::m_##stem>(selection, value);                                     \
    })                                                                                             \
    EMB_LETTER_IF(each, BOOL GetEach##stem(const CDWordArray& selection,                           \
                                           std::vector<LetterField<&CLetter::m_##stem>>& values) const { \
        return GetEachOf<&CLetter::m_##stem>(selection, values);                                   \
    })
    EMB_LETTER_ATTRIBUTES(EMB_TEXT_ACCESSORS)
#undef EMB_TEXT_ACCESSORS

    // Shifts, angles and heights by the rules of their table.
#define EMB_TEXT_MEASURE_All(name, rule) BOOL name(float* value) const { return MeasureAll(rule, value); }
#define EMB_TEXT_MEASURE_Sel(name, rule)                                                           \
    BOOL name(const CDWordArray& selection, float* value) const { return MeasureSel(rule, selection, value); }
#define EMB_TEXT_MEASURE_Each(name, rule)                                                          \
    BOOL name(const CDWordArray& selection, std::vector<float>& values) const {                    \
        return MeasureEach(rule, selection, values);                                               \
    }
#define EMB_TEXT_MEASURES(name, scope, field, measure, same)                                       \
    EMB_TEXT_MEASURE_##scope(name, (LetterMeasureRule{&CLetter::m_##field, LetterMeasure::measure, LetterSameness::same}))
    EMB_LETTER_MEASURES(EMB_TEXT_MEASURES)
#undef EMB_TEXT_MEASURES
#undef EMB_TEXT_MEASURE_All
#undef EMB_TEXT_MEASURE_Sel
#undef EMB_TEXT_MEASURE_Each
    // Heights are size x scale; the same when within 0.0001 of the last letter's.
    virtual BOOL GetAllLetterHeight(float* value) const;
    // Design heights, reported rounded; the same while the difference to the last letter's
    // rounds to 0.
    virtual BOOL GetAllLetterHeightInDesign(int* value) const;
    BOOL GetSelLetterHeightInDesign(const CDWordArray& selection, int* value) const;
    // The largest design height and width of a letter; 0 without letters.
    float GetMaxLetterHeightInDesign() const;
    float GetMaxLetterWidthInDesign() const;

    // ---- Setting letter attributes. Every setter ends with the stitches invalid; the value
    // arrays run parallel to the selection (an array shorter than it raises the
    // invalid-argument exception, as does an entry that is not a letter index).
    // The pairs whose flag is set, in table order; then the text is laid out again.
    void SetSelLetterSewAttrs(const CDWordArray& selection, const CLetterSewAttrChange& change);
    void SetTextAttrs(const CDWordArray& selection, const CTextAttrChange& change);
    // The region colour also recolours the letter's own segments; neither colour lays out.
    void SetSelRegionColor(const CDWordArray& selection, const std::vector<UINT>& colors);
    void SetSelLineColor(const CDWordArray& selection, const std::vector<UINT>& colors);
    // Line sewing changes the bound rectangle: laid out again.
    void SetSelLineSew(const CDWordArray& selection, const std::vector<BOOL>& flags);
    void SetSelRegionSew(const CDWordArray& selection, const std::vector<BOOL>& flags);
    void SetSelLineKind(const CDWordArray& selection, const std::vector<int>& kinds);
    void SetSelRegionKind(const CDWordArray& selection, const std::vector<int>& kinds);
    // An equal type changes nothing; another is stored and the text laid out again.
    void SetLineConnectionPointType(int type);
    void SetRegionConnectionPointType(int type);
    // Letter heights (size x scale values): each turned into a design height, held to the
    // letter's minimum when keepMinimum is set, and back into the letter's scale; the letters
    // rebuild their sewing figures and the text is laid out again.
    void SetSelLetterHeight(const CDWordArray& selection, const std::vector<float>& heights, BOOL keepMinimum);

    // ---- Spacing, direction and TrueType faces.
    float GetTextSpacing() const { return m_TextSpacing; }
    // Along the writing direction, rounded.
    int GetTextSpacingInDesign();
    float GetLineSpacing() const { return m_LineSpacing; }
    int GetLineSpacingRounded() const;
    int GetAlignment() const { return m_Alignment; }
    // Every letter a TrueType letter of one face, the vertical mark aside; face gets the first
    // letter's name, mark included. FALSE (face untouched) otherwise.
    BOOL GetAllTTFFaceName(CString& face) const;
    // Every selected letter a TrueType letter of exactly the first selected letter's face.
    BOOL IsSelSameTTFFace(const CDWordArray& selection) const;

    // ---- Fonts.
    // Gives each selected letter the font of its entry (TrueType entries take the face of
    // theirs, turned to its vertical face in vertical writing, in the caller's array), then lays
    // the text out. A TrueType glyph that cannot be made is reported once (message 8851), the
    // view's TrueType conversion is marked failed and the letters after it keep their fonts;
    // the letter itself stays as it was.
    virtual void SetFont(const CDWordArray& selection, const std::vector<int>& fontIds, std::vector<LOGFONTA>& faces);
    // Gives one letter a code and a font with the data made for it: the letter's class follows
    // the font (the new letter a copy of the old), a TrueType letter takes the glyph's stitch
    // data, face and contours, another the shape. No layout.
    void SetLetterFont(int index, WORD code, int fontId, const CMorvSew& glyph, const CPolylineBufArray& regionContours,
                       const CPolylineBufArray& lineContours, const LOGFONTA* face, const COneLetter* shape);
    // Font ids and, for TrueType letters, faces (a vertical face matching its horizontal one).
    BOOL GetAllFont(int* fontId, LOGFONTA* face) const;
    BOOL GetSelFont(const CDWordArray& selection, int* fontId, LOGFONTA* face) const;
    // Each entry's font id and, for TrueType entries, face (faces resized to the selection);
    // TRUE when the ids are equal and the faces too, the vertical mark counting.
    BOOL GetEachFont(const CDWordArray& selection, std::vector<int>& fontIds, std::vector<LOGFONTA>& faces) const;
    // The shape a built-in letter of the code shows in the text: in vertical writing the
    // prolonged sound mark and the full-width vertical line trade shapes.
    WORD ShapeCode(WORD code, int fontId) const;
    // Gives every letter of the list its shape (a TrueType letter its glyph), in order; the first
    // glyph that cannot be made is reported (message 8851) and leaves it and the letters after
    // it as they were. The layout is the caller's.
    void MakeLettersForString(CLetterList& letters);
    // The font command on a name field: each frame letter named gets the font of its entry (and
    // for TrueType its face, turned vertical in the caller's array in vertical writing); a glyph
    // that cannot be made stops as SetFont does. Then the text is laid out again.
    void SetSelFont(const CDWordArray& indexes, const std::vector<int>& fontIds, std::vector<LOGFONTA>& faces);
    // Gives frame letter index a code, a font and the data made for it, its class following the
    // font; no layout.
    void ConvertLettersForFont(int index, WORD code, int fontId, const CMorvSew& glyph,
                               const CPolylineBufArray& regionContours, const CPolylineBufArray& lineContours,
                               const LOGFONTA* face, const COneLetter* shape);

    // ---- Name drop.
    // Shows name index of the list (-1 the first; an index past the list grows it with empty
    // names, up to 32767): the letters become copies of the first letter with the name's codes,
    // an empty name one space; for a name field that is no monogram the design's sewing order
    // gets the new letters' parts where the field's first region and line parts stood. Nothing
    // for an empty list; a text without letters raises the invalid-argument exception. The fit
    // into the frame is the caller's.
    void SetNameDropText(CEmbText* text, int index);
    // The other's name index and count, frame rectangle and corners, and a copy of its names.
    void CopyNameDropData(const CEmbText& other);
    // 0 .. n - 1 for the n frame letters.
    void GetAllNameDropLetterIndexes(CDWordArray& out) const;
    // Every letter takes the first letter's font, height, colours, sewing flags and kinds (a
    // letter of size 0 keeps its scale).
    void MatchLettersToFirst();
    // The frame letters take the first letter's sewing flags and kinds, its region or its line
    // colour.
    void CopySewFlagsToFrameLetters();
    void CopyRegionColorToFrameLetters();
    void CopyLineColorToFrameLetters();
    // A monogram's letters keep their places in the sewing order whatever name it shows.
    virtual BOOL IsMonogram() const { return FALSE; }
    // A deformed text: name drop fits its frame on an undeformed plain copy of it.
    virtual BOOL IsDeformedText() const { return FALSE; }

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
    // Stamps need a letter that sews a region: one not TrueType, or TrueType with region sewing.
    BOOL CanHaveStamps() override;
    // The index rules of the object stamp lists; a change clears the stitches and letter caches.
    CStampInfo HitTestStamp(const CPoint& point, int* index) override;
    void InsertStamp(CStampInfo stamp, int index) override;
    void DeleteStamp(int index) override;
    void SetStamp(CStampInfo stamp, int index) override;

    // ---- Letter handles (the point tool). A letter index outside the letters raises the
    // invalid-argument exception.
    // The handle code under the design point of the first selected letter hit (*index its
    // letter, -1 when none); 0 at once for a name field, *index untouched.
    int HitTestSelectedLetters(IDesignView& view, const CDWordArray& selection, int x, int y, int* index);
    void DragLetterShift(int dx, int dy, int index, float* result);
    void DragLetterAngle(int dx, int dy, int index, float* result);
    void DragLetterHeight(int dx, int dy, int index, float* result);
    void DragLetterOffset(int x0, int y0, int x1, int y1, int index, float* result);
    // The run along the writing direction in design lengths: a the shifts and the spacings
    // between letters, b and e the shifts, c the advances, d the shifts and a spacing per letter.
    void MeasureLetterRun(float* a, float* b, float* c, float* d, float* e);
    void MeasureFrameLetterRun(float* a, float* b, float* c, float* d, float* e);
    // Some letter has line or region sewing on.
    BOOL HasSewnLetter() const;

    // ---- Drawing, hit tests and edit points (edit point i is letter i's centre).
    // The letter of the part draws its region's stitches (even part) or its outline preview
    // (odd); unless plain, a region part shows the stamps while a stamp tool is current: clipped
    // to the letter's region, or whole when the text is the first selected object.
    void Draw(CDC* dc, int part, BOOL plain) override;
    virtual void DrawOutline(CDC* dc);
    // Nothing for a part beyond the letters.
    virtual void DrawPartOutline(CDC* dc, int part);
    // The selected letters' shapes in the not-XOR mix on the view, for drag feedback.
    void DrawSelectedLetters(const CDWordArray& selection);
    void DrawLetterShapes(CDC* dc);
    void AddOutlinePolygon(CPolylineBufArray& polygons) override;
    // Part -1: any letter, or the frame of a name field showing an empty name.
    BOOL HitTestStitches(const CPoint& point, int part) override;
    // The first letter holding the point; a TrueType letter with region sewing off is passed by.
    BOOL PtInRegion(const CPoint& point) override;
    void GetPointPos(int index, CPoint& point) override;
    void SelectPointsInRect(CRect deviceRect, CDWordArray& indexes) override;
    // The first letter whose marker (x - 5 .. x + 6 around its centre in device pixels) holds the
    // device point; -1 when none.
    int HitTestLetter(CPoint devicePoint);
    // As HitTestLetter, then the first letter holding the point in design coordinates.
    int HitTestPoint(CPoint devicePoint) override;
    // The letters' diamond markers (selected ones filled black) and the selected letters'
    // handles; nothing for a name field.
    void DrawPoints(CDC* dc, CDC* drawDC, const CDWordArray& selected) override;
    // Whether the point lies in the quadrilateral of the four corners (top-left, top-right,
    // bottom-left, bottom-right), its edges included.
    static BOOL PointInQuad(const CPoint& point, const std::vector<CPoint>& corners);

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

    // ---- Frame of a name field.
    // The four corners (top-left, top-right, bottom-left, bottom-right) of the frame rectangle
    // through the frame transform; nothing for a text without frame, frame letters or frame
    // rectangle.
    void UpdateFrameCorners();
    const CRect& GetFrameRect() const { return m_FrameRect; }
    const CAffineTrans& GetFrameTrans() const { return m_FrameTrans; }
    BOOL IsFrame() const { return m_bFrame; }
    const CLetterList& GetFrameLetters() const { return m_FrameLetters; }
    const std::vector<std::u16string>& GetNames() const { return m_Names; }
    int GetNameIndex() const { return m_NameIndex; }
    int GetNameCount() const { return m_NameCount; }
    // The name-drop commands and dialog: the frame flag, the list of names (the count follows
    // it; at most 32767 names, more raise the invalid-argument exception) and the name shown.
    void SetFrame(BOOL frame) { m_bFrame = frame; }
    // The letters are sewn as one run per part kind: a name field (not a monogram) whose shown
    // name rebuilds its sewing order with all regions where its first region stood and all lines
    // where its first line stood; the sewing-order strip keeps each run in one frame.
    BOOL IsLetterRun() const;
    void SetFrameRect(const CRect& rect) { m_FrameRect = rect; }
    void SetFrameTrans(const CAffineTrans& trans) { m_FrameTrans = trans; }
    BOOL GetFrameMode() const { return m_bFrameMode; }
    // Frame mode 0 stretches the letters onto the frame, another keeps their proportions and
    // places them: vertically 0 top, 1 centre, 2 bottom; horizontally 0 left, 1 centre, 2 right.
    void SetFrameMode(BOOL mode, int verticalPlacement, int horizontalPlacement) {
        m_bFrameMode = mode;
        m_FrameVPlacement = verticalPlacement;
        m_FrameHPlacement = horizontalPlacement;
    }
    int GetFrameVPlacement() const { return m_FrameVPlacement; }
    int GetFrameHPlacement() const { return m_FrameHPlacement; }
    // Fits the letters into the frame by a new object transform (other: the deformed text that
    // keeps the fit, or null). A fit that would divide by a letter extent or a frame edge of 0
    // leaves the transform as it was. Horizontal writing measures its height on the first frame
    // letter: without frame letters it raises the invalid-argument exception.
    void UpdateFrame(CEmbText* other);
    // The stretch of the frame letters onto the frame rectangle; the identity for frame letters
    // without extent.
    CAffineTrans GetFrameLettersFit() const;
    // Re-expresses the frame in the frame letters' own space (after a font change) and fits the
    // letters again; the frame keeps its place in the design.
    virtual void RebaseFrame();
    // The same, its closing frame update given the target that keeps the fit (or null).
    void RebaseFrameFor(CEmbText* target);
    // A deformed text keeps the fit of its undeformed letters into the frame that UpdateFrame
    // computes for it; other texts keep none.
    virtual void StoreFramePlacement(const CAffineTrans&) {}
    // After loading: a name field whose TrueType face is not installed, or one of whose letters'
    // fonts was replaced, is re-based. A text without letters raises the invalid-argument
    // exception.
    void RefitFrameAfterLoad();
    // The frame letters laid out (the ordinary text's layout); nothing here.
    virtual void LayoutFrameLetters() {}
    void SetNames(std::vector<std::u16string> names);
    void SetNameIndex(int index) { m_NameIndex = index; }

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
    // The frame letters of a name field made afresh from the letters, laid out, and the frame
    // rectangle measured from them; nothing here (the ordinary text lays them out).
    virtual void MakeFrameLetters() {}
    virtual void CalcFrameRect() {}
    // The text's own step of a letter's placement chain, appended after the letter's own steps
    // (ordinary texts: the layout turn and position, then the text's transform when asked).
    virtual void AppendLetterPlacement(const CLetter& letter, CAffineTrans& trans, BOOL withOwner);
    // Deformed texts map letter points through their deformation between the letter's placement
    // without owner and the text's transform.
    virtual BOOL DeformsLetters() const { return FALSE; }
    virtual CFPoint DeformLetterPoint(const CFPoint& point) const { return point; }
    // The inverse of DeformLetterPoint, by which handle drags measure in the text's space.
    virtual CFPoint UndeformLetterPoint(const CFPoint& point) const { return point; }
    // Texts that lay their letters out in design space (along a path or a circle): a letter's
    // position and baseline angle are design values, the text's transform only scales them.
    virtual BOOL LaysOutInDesign() const { return FALSE; }
    // Such a text whose letters run against its path or circle.
    virtual BOOL RunsBackward() const { return FALSE; }
    // Whose current patterns the letters take when read from a design file: 0 the letter
    // patterns, 1 the monogram patterns, -1 none (the letters keep theirs).
    virtual int GetLetterPatternSet() const { return 0; }
    // The smallest letter height allowed for small-text fonts 303, 304 and 311 is 30 in this text.
    virtual BOOL AllowsSmallTextHeights() const { return FALSE; }

    std::vector<CPoint> m_FrameCorners = std::vector<CPoint>(4);

protected:
    // The text base's record as read, before anything of the text changes.
    struct TextRecord {
        Record base;
        bool memory = false;
        int version = 0; // the design-file version being read
        CLetterList letters;
        CLineStarts lineStarts;
        float textSpacing = 0.0f;
        float lineSpacing = 0.0f;
        int alignment = 0;
        BOOL vertical = FALSE;
        CStampList stamps;
        bool frameData = false; // the record holds the fields from the connection types on
        int lineConnectionPointType = 0;
        int regionConnectionPointType = 0;
        BOOL frame = FALSE;
        int nameIndex = -1;
        int nameCount = 0;
        CRect frameRect;
        BOOL frameMode = FALSE;
        int frameVPlacement = 1;
        int frameHPlacement = 1;
        std::vector<CPoint> frameCorners = std::vector<CPoint>(4);
        CAffineTrans frameTrans;
        CLetterList frameLetters;
        std::vector<std::u16string> names;
    };
    void StoreTextRecord(CArchive& ar);
    TextRecord LoadTextRecord(CArchive& ar);
    // Takes the record over and brings its letters up to date.
    void ApplyTextRecord(TextRecord record);
    // A user-font letter whose font was lost, or a plain letter with a user font's or TrueType's
    // id, becomes a letter of font 5; the other user-font letters rebuild their sewing figures.
    void FixUpUserFontLetters(CLetterList& letters);
    // Font letters of vertical writing: the shapes of the prolonged sound mark and the full-width
    // vertical line exchanged (oldForm: as files before version 60 stored them).
    void FixUpVerticalGlyphs(CLetterList& letters, bool oldForm);
    // A name field showing an empty name answers hit tests by its frame (a deformed text by its
    // own); a name index outside the names raises the invalid-argument exception.
    virtual bool ShowsEmptyNameFrame() const;
    virtual BOOL HitsFrame(const CPoint& point);
    // Whether the record's version test is met: memory archives meet every one.
    static bool Holds(const TextRecord& record, int version) { return record.memory || record.version >= version; }

    // The letter of a selection entry, checked.
    CLetter* SelLetter(DWORD entry) const { return GetLetter(int(entry)); }
    // A value array as long as the selection at least.
    template <class T> static void CheckValues(const CDWordArray& selection, const std::vector<T>& values) {
        if (values.size() < size_t(selection.GetSize()))
            AfxThrowInvalidArgException();
    }
    template <auto Field> static bool SameField(const CLetter& a, const LetterField<Field>& value) {
        return (a.*Field == value) != 0;
    }
    template <auto Field> BOOL GetAllOf(LetterField<Field>* value) const {
        const int n = GetLetterCount();
        if (n < 1)
            return FALSE;
        const LetterField<Field>& common = m_Letters[size_t(n - 1)].get()->*Field;
        *value = common;
        for (int i = n - 2; i >= 0; --i)
            if (!SameField<Field>(*m_Letters[size_t(i)], common))
                return FALSE;
        return TRUE;
    }
    template <auto Field> BOOL GetSelOf(const CDWordArray& selection, LetterField<Field>* value) const {
        const INT_PTR n = selection.GetSize();
        if (n < 1)
            return FALSE;
        const LetterField<Field>& common = SelLetter(selection[n - 1])->*Field;
        *value = common;
        for (INT_PTR k = n - 2; k >= 0; --k)
            if (!SameField<Field>(*SelLetter(selection[k]), common))
                return FALSE;
        return TRUE;
    }
    template <auto Field>
    BOOL GetEachOf(const CDWordArray& selection, std::vector<LetterField<Field>>& values) const {
        const INT_PTR n = selection.GetSize();
        if (n < 1)
            return FALSE;
        values.resize(size_t(n));
        BOOL same = TRUE;
        const CLetter* last = SelLetter(selection[n - 1]);
        for (INT_PTR k = n - 1; k >= 0; --k) {
            const CLetter* letter = SelLetter(selection[k]);
            values[size_t(k)] = letter->*Field;
            if (!SameField<Field>(*letter, last->*Field))
                same = FALSE;
        }
        return same;
    }
    float Measure(const LetterMeasureRule& rule, const CLetter& letter) const;
    static float Report(const LetterMeasureRule& rule, float value);
    static bool Same(const LetterMeasureRule& rule, float common, float value);
    BOOL MeasureAll(const LetterMeasureRule& rule, float* value) const;
    BOOL MeasureSel(const LetterMeasureRule& rule, const CDWordArray& selection, float* value) const;
    BOOL MeasureEach(const LetterMeasureRule& rule, const CDWordArray& selection, std::vector<float>& values) const;
    // Replaces letter index by a letter of the class its font needs, when it is not one.
    CLetter* LetterOfFontClass(CLetterList& letters, size_t index, int fontId);
    // Gives a letter of the list a code, a font and its data (SetLetterFont, ConvertLettersForFont).
    void ApplyLetterFont(CLetterList& letters, int index, WORD code, int fontId, const CMorvSew& glyph,
                         const CPolylineBufArray& regionContours, const CPolylineBufArray& lineContours,
                         const LOGFONTA* face, const COneLetter* shape);
    // A letter of a list, checked.
    static CLetter* ListLetter(const CLetterList& letters, int index);
    // The extent of letters without the placement: x from the outer boxes, y from the inner ones.
    struct LetterExtent {
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool any = false;
    };
    static LetterExtent ExtentOf(const CLetterList& letters, bool firstOnly = false);
    // Each named letter of the list the font of its entry (SetFont, SetSelFont): a TrueType
    // letter is changed only once its glyph is made whole; the first failure is reported and
    // ends the walk.
    void GiveFonts(CLetterList& letters, const CDWordArray& indexes, const std::vector<int>& fontIds,
                   std::vector<LOGFONTA>& faces);
    // The name field's parts in the design's sewing order for a name of n letters.
    void RebuildNameFieldSewOrder(CEmbText* text, int n);
    // Message 8851, and the view's TrueType conversion marked failed.
    void ReportGlyphFailure();
    // The faces of TrueType letters matched to the writing direction before a layout: the count
    // of letters whose face mismatches and whose other face is installed, and the switch of one
    // such letter. A switch that fails is reported once per layout (message 8851, while
    // m_bFaceFailureReported is clear) and the letter keeps its face; the layout goes on and no
    // save is ever started from here.
    int CountMismatchedFaces(const CLetterList& letters) const;
    void MatchFaceToDirection(CLetter& letter);
    bool MismatchesDirection(const CLetter& letter) const;
    // The glyph's stitch data and both contour arrays, the face first turned to its vertical
    // face in vertical writing; FALSE when either cannot be made.
    BOOL MakeGlyph(LOGFONTA& face, WORD code, UINT color, CMorvSew& glyph, CPolylineBufArray& regionContours,
                   CPolylineBufArray& lineContours);
    // The letter of a part, checked.
    CLetter* PartLetter(int part) const;
    // The document's sewing order carried over to the new letters by their old indexes.
    void CarrySewOrderOver(const CLetterList& letters);
    // The elements of the document's sewing order whose part is sewn, in order.
    std::vector<CSewOrderElement> SewnOrder();
    static void AppendUnrotatedOwner(CAffineTrans& trans, const CAffineTrans& owner);
    void MeasureRunOf(const CLetterList& letters, float* a, float* b, float* c, float* d, float* e);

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
    std::vector<std::u16string> m_Names; // UTF-16, one code unit per letter
    int m_NameCount = 0;
    int m_NameIndex = -1;
    CLetterList m_FrameLetters;
    BOOL m_bFrameMode = FALSE;
    CAffineTrans m_FrameTrans;
    int m_FrameVPlacement = 1;
    int m_FrameHPlacement = 1;
    CRect m_FrameRect;
    bool m_bFaceFailureReported = false;
};
