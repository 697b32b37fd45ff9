// The text's stamps, the handles of its selected letters for the point tool, the measurement of
// its run of letters and whether any letter is sewn.
#include "editor/model/lettering/EmbText.h"

#include "editor/model/objects/base/StampList.h"

#include "platform/core/base/Exceptions.h"

// ---- Stamps.

BOOL CEmbText::CanHaveStamps() {
    // A letter that is not TrueType is enough by itself; a TrueType one counts only while its
    // region is sewn.
    for (const auto& letter : m_Letters)
        if (!letter->IsTrueType() || letter->m_RegionSew)
            return TRUE;
    return FALSE;
}

CStampInfo CEmbText::HitTestStamp(const CPoint& point, int* index) {
    return HitTestStampList(m_Stamps, point, index);
}

// The stitches are invalidated only if the list reports a change, here and in the two methods
// below, so a refused edit costs no new stitches.
void CEmbText::InsertStamp(CStampInfo stamp, int index) {
    if (InsertStampAt(m_Stamps, stamp, index))
        InvalidateStitches();
}

void CEmbText::DeleteStamp(int index) {
    if (DeleteStampAt(m_Stamps, index))
        InvalidateStitches();
}

void CEmbText::SetStamp(CStampInfo stamp, int index) {
    if (SetStampAt(m_Stamps, stamp, index))
        InvalidateStitches();
}

// ---- Letter handles.

int CEmbText::HitTestSelectedLetters(IDesignView& view, const CDWordArray& selection, int x, int y,
                                     int* index) {
    // The letters of a name field have no handles.
    if (m_bFrame)
        return 0;
    // The selection is searched in its own order and the first letter hit wins. What goes back
    // through index is the letter's number in the text, not its place in the selection.
    for (INT_PTR k = 0; k < selection.GetSize(); ++k) {
        CLetter* letter = SelLetter(selection[k]);
        if (const int code = letter->HitTestHandles(view, x, y)) {
            *index = int(selection[k]);
            return code;
        }
    }
    *index = -1;
    return 0;
}

// Like the three drags below, this hands the movement and the result pointer to the letter and
// does no layout or invalidation here.
void CEmbText::DragLetterShift(int dx, int dy, int index, float* result) {
    GetLetter(index)->DragShift(dx, dy, result);
}

void CEmbText::DragLetterAngle(int dx, int dy, int index, float* result) {
    GetLetter(index)->DragAngle(dx, dy, result);
}

void CEmbText::DragLetterHeight(int dx, int dy, int index, float* result) {
    GetLetter(index)->DragHeight(dx, dy, result);
}

void CEmbText::DragLetterOffset(int x0, int y0, int x1, int y1, int index, float* result) {
    GetLetter(index)->DragOffset(x0, y0, x1, y1, result);
}

// ---- Run measurement.

void CEmbText::MeasureRunOf(const CLetterList& letters, float* a, float* b, float* c, float* d, float* e) {
    const float s = m_TextSpacing;
    // With spacing 10 and shifts 1, 2 and 3, b and e are 6, a is 1 + 12 + 13 = 26 and d is 11 + 12
    // + 13 = 36: a counts the spacing between letters only, d once for each letter. c sums the
    // letters' extents along the run. An empty list leaves all five sums at 0.
    float ra = 0.0f, rb = 0.0f, rc = 0.0f, rd = 0.0f, re = 0.0f;
    bool first = true;
    for (const auto& letter : letters) {
        const float dx = letter->m_ShiftX;
        re += dx;
        rd += s + dx;
        rb += dx;
        ra += first ? dx : s + dx;
        first = false;
        // In a vertical text a letter advances by its height, size times scale, unless its
        // TrueType face is itself a vertical one, for which the width is taken.
        if (m_bVertical)
            rc += letter->IsTrueType() && letter->IsVerticalFace() ? letter->GetWidth()
                                                                   : letter->m_Size * letter->m_Scale;
        else
            rc += letter->GetWidth();
    }
    // The sums are made in the text's own units and converted once at the end, along the axis the
    // text runs on.
    auto toDesign = [this](float v) {
        return m_bVertical ? LocalToDesignLengthY(v) : LocalToDesignLengthX(v);
    };
    *a = toDesign(ra);
    *b = toDesign(rb);
    *c = toDesign(rc);
    *d = toDesign(rd);
    *e = toDesign(re);
}

void CEmbText::MeasureLetterRun(float* a, float* b, float* c, float* d, float* e) {
    MeasureRunOf(m_Letters, a, b, c, d, e);
}

void CEmbText::MeasureFrameLetterRun(float* a, float* b, float* c, float* d, float* e) {
    MeasureRunOf(m_FrameLetters, a, b, c, d, e);
}

BOOL CEmbText::HasSewnLetter() const {
    // Either kind of sewing is enough, and a text without letters gives FALSE.
    for (auto it = m_Letters.rbegin(); it != m_Letters.rend(); ++it)
        if ((*it)->m_LineSew || (*it)->m_RegionSew)
            return TRUE;
    return FALSE;
}
