// CEmbDText: the deformed text: an ordinary text whose laid-out letters are bent afterwards.
// Kinds 0 to 23 bend them into an envelope of two curves (the letters map each point through it,
// EnvelopeGeometry.h); kinds 24 and 25 set them one after another along a circle that the text
// owns (the letters then stand in design space, like the letters of a text on a path). Only the
// kind, the rate and the four arc numbers are stored; everything else is rebuilt by each layout.
// Any other kind (a damaged record) lays the letters out as ordinary text.
#pragma once

#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EnvelopeGeometry.h"

#include "geometry/AffineTrans.h"
#include "geometry/FPoint.h"

#include "platform/core/base/Rect.h"

#include <memory>

class CDC;
class CEmbCirc;
class IDesignView;

class CEmbDText : public CEmbNText {
    DECLARE_SERIAL(CEmbDText)
public:
    // Kind 0, rate 30, radius 1000, centre (0, 0), rotation 0, nothing built.
    CEmbDText();
    // The text part a copy of the text; an arc kind derives radius, centre and rotation from the
    // rate.
    CEmbDText(const CEmbNText& text, int kind, float rate);
    // All five numbers taken as they are (name drop and templates).
    CEmbDText(const CEmbNText& text, int kind, float rate, float radius, float centreX, float centreY,
              float rotation);
    CEmbDText(const CEmbDText& other);
    CEmbDText& operator=(const CEmbDText&) = delete;
    ~CEmbDText() override;

    // The text's record, the base point, the kind (16 bits) and the five floats; design files
    // before version 90 hold the rate alone as whole percent (memory archives always the full
    // form). A number that is not finite raises the archive exception.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CEmbObj> Clone() const override;
    BOOL IsDeformedText() const override { return TRUE; }

    // ---- Kinds and rates.
    static constexpr int kArcUp = 24;
    static constexpr int kArcDown = 25;
    static int GetDeformKindGroup(int kind);
    static float GetDefaultDeformRate(int kind);
    static bool IsArcKind(int kind) { return kind == kArcUp || kind == kArcDown; }
    static bool IsEnvelopeKind(int kind) { return kind >= 0 && kind <= 23; }
    int GetDeformKind() const { return m_DeformKind; }
    float GetDeformRate() const { return m_DeformRate; }
    float GetArcRadius() const { return m_ArcRadius; }
    float GetArcCenterX() const { return m_ArcCenterX; }
    float GetArcCenterY() const { return m_ArcCenterY; }
    float GetArcRotation() const { return m_ArcRotation; }
    const CAffineTrans& GetFramePlacement() const { return m_FramePlacement; }
    const CDeformEnvelope& GetEnvelope() const { return m_Envelope; }
    // The circle of the arc kinds (null before the first arc layout), or the arc that
    // BuildArcForPathText made.
    CEmbCirc* GetArcCircle() const { return m_pArcCircle.get(); }

    // Nothing for the same kind. From the other arc kind the circle flips; from an envelope kind
    // the rate becomes the arc's default and the arc is derived from it. Laid out again.
    void SetDeformKind(int kind);
    // Envelope kinds store the rate as it is; the arc kinds keep the arc length and the anchor.
    void SetDeformRate(float rate);
    // Turns an arc by the angle (a difference) with its stamps; nothing for the envelope kinds.
    void SetArcRotation(float angle);

    // ---- Envelope (kinds 0 to 23), object units.
    void CalcEnvelopeExtents();
    void MapPointLinear(CFPoint& point) const { m_Envelope.MapPointLinear(m_DeformKind, m_DeformRate, point); }
    // Both curves and the rate handle of the current kind (the arc kinds: the circle polylines).
    void BuildEnvelope();
    void DeformPoint(float* x, float* y) const;
    // Leaves the point when no strip answers.
    void UndeformPoint(float* x, float* y) const;
    void GetEnvelopeStrip(float s0, float s1, CFPoint q[4], CFPoint r[4]) const { m_Envelope.GetStrip(s0, s1, q, r); }
    // The design rectangle of six envelope samples; an empty rectangle for the arc kinds.
    void GetDeformedBoundRect(CRect* rect) const;

    // ---- Arc (kinds 24 and 25), design units.
    // which 0 the letters, 1 the frame letters; with spacing the shifts and the spacings too.
    float GetRunLength(int which, BOOL withSpacing);
    void InitArcFromRate();
    void BuildArcCircle();
    void LayoutLettersOnArc();
    // Replaces the circle by the arc the text covers, for the conversion of version-80 files
    // into a text on a path; the arc numbers stay.
    void BuildArcForPathText();
    // The outer circle's bounding rectangle; all 0 for the envelope kinds.
    void GetArcOuterRect(CRect* rect);

    // ---- Frame of a name field.
    void LayoutFrameAndCorners();
    // The fit into the frame re-derived from an undeformed copy after the frame changed.
    void RefitFramePlacement();
    // The letters replaced by copies, the fit into the frame re-derived.
    void AssignLetters(const CLetterList& letters, const CLineStarts& lineStarts);
    void StoreFramePlacement(const CAffineTrans& fit) override { m_FramePlacement = fit; }
    // Measured on the envelope: the curve ends closer than 5 mm, or letters under 5 mm in the
    // frame; a collapsed frame scale or a letter height of 0 answers TRUE.
    BOOL IsFrameTextTooSmall() override;
    void MakeFrameLetters() override;
    void RebaseFrame() override;

    // ---- Handles and envelope display (DeformHandles.cpp).
    void DrawCurveArray(CDC* dc, CCurveSectArray& curve, CPoint* start, CPoint* end, IDesignView& view,
                        BOOL inDesignUnits);
    void DrawDeformHandles(IDesignView& view, BOOL skipWhenFramed);
    void DrawDeformFrame(IDesignView& view, CDC* dc, BOOL inDesignUnits, BOOL xorMode);
    void DrawAllLetterShapesXor(IDesignView& view);
    void DrawDeformHandleMarks(IDesignView& view, BOOL xorMode);
    BOOL HitTestRateHandle(IDesignView& view, const CPoint& point, int* vertical);
    BOOL HitTestArcRotationHandle(IDesignView& view, const CPoint& point);
    BOOL HitTestArcHeightHandle(IDesignView& view, const CPoint& point);
    void GetRateFromPoint(float x, float y, float* rate);
    void GetArcRotationFromPoint(float x, float y, float* angle);
    void GetArcLetterHeightFromPoint(float x, float y, float* height);
    void GetCurveEnds(CCurveSectArray& curve, CPoint* start, CPoint* end) const;
    // The rate handle's device pixel offset off the envelope, and its drag axis.
    void OffsetRateHandleMark(CPoint& mark) const;
    BOOL IsRateHandleVertical() const;
    // The handle centres in device pixels (rate with its offset).
    CPoint RateHandleCentre(IDesignView& view) const;
    CPoint ArcRotationHandleCentre(IDesignView& view) const;
    CPoint ArcHeightHandleCentre(IDesignView& view) const;

    // ---- The text's operations.
    void Move(int dx, int dy) override;
    void MoveShape(int dx, int dy) override;
    void Scale(int cx, int cy, float sx, float sy) override;
    void Rotate(int cx, int cy, float angle) override;
    int GetLetterAnchor() const override;
    int GetVerticalFaceAnchor() const override;
    void RecalcLayout() override;
    // The text's own frame update; the envelope kinds then take in the deformed rectangle.
    void UpdateLetterFrames() override;
    // The arc kinds place letters in design space; the envelope kinds bend their points.
    void AppendLetterPlacement(const CLetter& letter, CAffineTrans& trans, BOOL withOwner) override;
    BOOL DeformsLetters() const override { return IsEnvelopeKind(m_DeformKind) ? TRUE : FALSE; }
    CFPoint DeformLetterPoint(const CFPoint& point) const override { return m_Envelope.Deform(point); }
    // For the letter handles: the inverse of the envelope, and the arc kinds' letters standing in
    // design space, kind 25's running against its circle. (They take the text base's hooks of
    // the same names where it has them.)
    CFPoint UndeformLetterPoint(const CFPoint& point) const override {
        CFPoint p = point;
        m_Envelope.Undeform(m_DeformKind, p);
        return p;
    }
    BOOL LaysOutInDesign() const override { return IsArcKind(m_DeformKind) ? TRUE : FALSE; }
    BOOL RunsBackward() const override { return m_DeformKind == kArcDown ? TRUE : FALSE; }

private:
    // An ordinary text with this text part, laid out (the frame operations work on it).
    std::unique_ptr<CEmbNText> UndeformedCopy() const;
    // The copy's frame update stores its fit here, and its placement becomes this text's.
    void TakePlacementFromUndeformedCopy();
    // The anchor on the circle, c + R (cos(rot + 270), sin(rot + 270)).
    CFPoint ArcAnchor() const;
    float LetterExtentAcross() const;
    // A circle of the arc's centre and radius r, mirrored with a mirroring placement and turned
    // by the arc's rotation, so that the middle of its outline lies on the anchor.
    std::unique_ptr<CEmbCirc> MakeArcCircle(float r) const;
    void BuildArcEnvelope();

    int m_DeformKind = 0;
    float m_DeformRate = 30.0f;
    float m_ArcRadius = 1000.0f;
    float m_ArcCenterX = 0.0f;
    float m_ArcCenterY = 0.0f;
    float m_ArcRotation = 0.0f;
    // The extents, both curves and the rate handle.
    CDeformEnvelope m_Envelope;
    std::unique_ptr<CEmbCirc> m_pArcCircle;
    CAffineTrans m_FramePlacement;
};
