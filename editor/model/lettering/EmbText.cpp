// The text object base: letters and their parts in the sewing order, the whole-text stitches,
// the replacement of the letters with the sewing order carried over, the letter frames after a
// layout, and the preparation that connects neighbouring letters before they are sewn.
#include "editor/model/lettering/EmbText.h"

#include "branching/FKColumnSet.h"
#include "geometry/EMath.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>

// Holds a text's letters and keeps three things in step with them: the design's sewing order, the
// shape and bound rectangles, and the stitches. Part numbers carry the letter and the kind at
// once, so part / 2 is the letter and part % 2 tells region (0) from line (1) throughout. Changes
// to letters, colours or connection types clear m_bValid and the letters' cached-stitch flags. The
// next GetSew then runs PrepareLetters, which walks the sewn parts in the document's order to
// connect neighbours, and lets the letters fill a new stitch list. Replacing letters with
// SetLetters goes through the sewing order first, then figures, layout and invalidation.
IMPLEMENT_SERIAL(CEmbText, CEmbObj, 0)

namespace {

// Clone keeps the class of each letter, which copying a CLetter by value would cut off. The copies
// are given the new owner here, so they do not refer to the text they came from. The list must
// hold no null entries, as each one is dereferenced.
CLetterList CopyLetterList(const CLetterList& letters, CEmbText* owner) {
    CLetterList copies;
    copies.reserve(letters.size());
    for (const auto& letter : letters) {
        auto copy = letter->Clone();
        copy->SetText(owner);
        copies.push_back(std::move(copy));
    }
    return copies;
}

} // namespace

CEmbText::CEmbText() = default;

CEmbText::CEmbText(const CDesignServices& services, CLetterList letters, const CLineStarts& lineStarts,
                   int textSpacing, int lineSpacing, int alignment, BOOL vertical, int lineConnectionPointType,
                   int regionConnectionPointType, BOOL frame, BOOL frameMode, int frameVPlacement, int frameHPlacement)
    : CEmbObj(services), m_Letters(std::move(letters)), m_LineStarts(lineStarts), m_TextSpacing(float(textSpacing)),
      m_LineSpacing(float(lineSpacing)), m_Alignment(alignment), m_bVertical(vertical),
      m_LineConnectionPointType(lineConnectionPointType), m_RegionConnectionPointType(regionConnectionPointType),
      m_bFrame(frame), m_bFrameMode(frameMode), m_FrameVPlacement(frameVPlacement),
      m_FrameHPlacement(frameHPlacement) {
    for (auto& letter : m_Letters)
        letter->SetText(this);
    // Adopted letters may bring cached stitches from elsewhere, so both the text's flag and the
    // letters' flags start cleared.
    m_bValid = FALSE;
    InvalidateLetters();
}

// m_pSew is not in the list and so starts null. GetSew tests for that as well as for m_bValid, and
// builds a list for the copy on first use.
CEmbText::CEmbText(const CEmbText& other)
    : CEmbObj(other), m_FrameCorners(other.m_FrameCorners), m_Letters(CopyLetterList(other.m_Letters, this)),
      m_LineStarts(other.m_LineStarts), m_TextSpacing(other.m_TextSpacing), m_LineSpacing(other.m_LineSpacing),
      m_Alignment(other.m_Alignment), m_bVertical(other.m_bVertical), m_Stamps(other.m_Stamps),
      m_LineConnectionPointType(other.m_LineConnectionPointType),
      m_RegionConnectionPointType(other.m_RegionConnectionPointType), m_bFrame(other.m_bFrame),
      m_Names(other.m_Names), m_NameCount(other.m_NameCount), m_NameIndex(other.m_NameIndex),
      m_FrameLetters(CopyLetterList(other.m_FrameLetters, this)), m_bFrameMode(other.m_bFrameMode),
      m_FrameTrans(other.m_FrameTrans), m_FrameVPlacement(other.m_FrameVPlacement),
      m_FrameHPlacement(other.m_FrameHPlacement), m_FrameRect(other.m_FrameRect) {}

CEmbText& CEmbText::operator=(const CEmbText& other) {
    if (this == &other)
        return *this;
    CEmbObj::operator=(other);
    m_Letters = CopyLetterList(other.m_Letters, this);
    m_LineStarts = other.m_LineStarts;
    m_TextSpacing = other.m_TextSpacing;
    m_LineSpacing = other.m_LineSpacing;
    m_Alignment = other.m_Alignment;
    m_bVertical = other.m_bVertical;
    m_Stamps = other.m_Stamps;
    m_LineConnectionPointType = other.m_LineConnectionPointType;
    m_RegionConnectionPointType = other.m_RegionConnectionPointType;
    m_bFrame = other.m_bFrame;
    m_NameIndex = other.m_NameIndex;
    m_NameCount = other.m_NameCount;
    m_FrameRect = other.m_FrameRect;
    m_bFrameMode = other.m_bFrameMode;
    m_FrameCorners = other.m_FrameCorners;
    m_FrameTrans = other.m_FrameTrans;
    m_FrameVPlacement = other.m_FrameVPlacement;
    m_FrameHPlacement = other.m_FrameHPlacement;
    // The list was built from the letters just replaced; without it the next GetSew builds a new
    // one even if the valid flag is set.
    m_pSew.reset();
    for (auto& letter : CopyLetterList(other.m_FrameLetters, this))
        m_FrameLetters.push_back(std::move(letter));
    m_Names.insert(m_Names.end(), other.m_Names.begin(), other.m_Names.end());
    return *this;
}

CEmbText::~CEmbText() = default;

CLetter* CEmbText::GetLetter(int index) const {
    if (index < 0 || index >= GetLetterCount())
        AfxThrowInvalidArgException();
    return m_Letters[size_t(index)].get();
}

CLetter* CEmbText::PartLetter(int part) const {
    // Integer division rounds toward zero, so part -1 would become letter 0 and slip past the
    // range check in GetLetter. Part 7 gives letter 3, its line part; a part of 2 *
    // GetLetterCount() or more is refused by GetLetter.
    if (part < 0)
        AfxThrowInvalidArgException();
    return GetLetter(part / 2);
}

// Touches the letters' flags only. Callers clear m_bValid as well, because PrepareLetters returns
// at once while it is set and the letters would not be connected again.
void CEmbText::InvalidateLetters() {
    for (auto& letter : m_Letters) {
        letter->m_bRegionSewValid = FALSE;
        letter->m_bLineSewValid = FALSE;
    }
}

void CEmbText::RebuildLetterFigures() {
    for (auto& letter : m_Letters)
        letter->BuildSewFig();
}

// Stores both types without comparing them to the old ones and lays nothing out; the stitches are
// made again on the next GetSew.
void CEmbText::SetConnectionPointTypes(int line, int region) {
    m_LineConnectionPointType = line;
    m_RegionConnectionPointType = region;
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::InvalidateStitches() {
    m_bValid = FALSE;
    InvalidateLetters();
}

CSew* CEmbText::GetSew() {
    // Must be read before PrepareLetters, which sets m_bValid and would hide that the stitches are
    // out of date.
    const bool rebuild = !m_bValid || !m_pSew;
    PrepareLetters();
    if (rebuild) {
        // The new list has to be in m_pSew before the loop, because the letters append to it
        // through WholeTextStitches while they make their stitches. Letter order here is the order
        // of m_Letters, not the document's sewing order.
        m_pSew = std::make_unique<CSew>();
        for (auto& letter : m_Letters)
            letter->MakeStitches();
    }
    return m_pSew.get();
}

// ---- Parts.

CRect CEmbText::GetPartRect(int part) {
    CLetter* letter = PartLetter(part);
    CSew* sew = part % 2 == 0 ? letter->GetRegionStitches() : letter->GetLineStitches();
    // A part without stitches, such as a kind of sewing that produced nothing, reports the zero
    // rectangle.
    if (!sew || sew->GetSize() == 0)
        return CRect(0, 0, 0, 0);
    CRect box;
    sew->GetMinRect(&box, 1);
    return box;
}

// The flag passed on is true for a line part: part 5 asks letter 2 for the entry of its outline,
// part 4 for that of its region.
CPoint CEmbText::GetStartPoint(int part) { return PartLetter(part)->GetEntryPoint(part % 2 == 1); }

CPoint CEmbText::GetEndPoint(int part) { return PartLetter(part)->GetExitPoint(part % 2 == 1); }

UINT CEmbText::GetPartColor(int part) {
    CLetter* letter = PartLetter(part);
    return part % 2 == 1 ? letter->m_LineColor : letter->m_RegionColor;
}

void CEmbText::SetPartColor(int part, UINT color) {
    CLetter* letter = PartLetter(part);
    if (part % 2 == 0)
        letter->SetRegionColor(color);
    else
        letter->m_LineColor = color;
    // The whole text is invalidated, not just this letter: DecideRegionConnections joins
    // neighbours only when their region colours are equal, so one new colour can change where the
    // letters beside it begin and end.
    m_bValid = FALSE;
    InvalidateLetters();
}

BOOL CEmbText::IsLetterRun() const { return m_bFrame && !IsMonogram(); }

BOOL CEmbText::IsPartOn(int part) {
    // Without letters PartLetter would throw for whatever part is asked; an empty text answers
    // FALSE instead. Once there are letters, a part outside them still throws.
    if (m_Letters.empty())
        return FALSE;
    CLetter* letter = PartLetter(part);
    return part % 2 == 0 ? letter->IsRegionPartSewn() : letter->IsLinePartSewn();
}

// Asks for the letter's region data or line outline, where IsPartOn asks the letter's own part
// tests. SewnOrder and CanConnectLetters go by this answer when they decide which parts count as
// neighbours.
BOOL CEmbText::IsPartSewn(int part) {
    if (m_Letters.empty())
        return FALSE;
    CLetter* letter = PartLetter(part);
    return part % 2 == 0 ? letter->HasRegionData() : letter->HasLineOutline();
}

// Refills the member list on each call, so a pointer from an earlier call sees the new contents.
// All regions come before all lines: two letters give parts 0, 2, 1, 3. This is the text's own
// order and does not read the document's.
CSewOrderList* CEmbText::GetSewOrderList() {
    m_SewOrder.RemoveAll();
    const int n = GetLetterCount();
    for (int p = 0; p < 2 * n; p += 2)
        m_SewOrder.AddTail(CSewOrderElement(this, p));
    for (int p = 1; p < 2 * n; p += 2)
        m_SewOrder.AddTail(CSewOrderElement(this, p));
    return &m_SewOrder;
}

// Unlike GetSewOrderList, keeps each letter's region and line together: two letters append 0, 1,
// 2, 3. What the list already holds stays.
void CEmbText::AppendSewOrderElements(CSewOrderList& list) {
    for (int p = 0; p < 2 * GetLetterCount(); ++p)
        list.AddTail(CSewOrderElement(this, p));
}

int CEmbText::SelectAllPoints(CDWordArray& indexes) {
    indexes.SetSize(GetLetterCount());
    for (int i = 0; i < GetLetterCount(); ++i)
        indexes[i] = DWORD(i);
    return GetLetterCount();
}

void CEmbText::GetFirstSelectedOfEachLine(const CDWordArray& selection, CDWordArray& out) {
    if (selection.GetSize() == 0)
        AfxThrowInvalidArgException();
    // The selection need not be sorted, so the lowest index is searched for: 5, 2, 7 adds 2. The
    // result is appended; out is not cleared first.
    DWORD least = selection[0];
    for (INT_PTR i = 1; i < selection.GetSize(); ++i)
        least = std::min(least, selection[i]);
    out.Add(least);
}

// ---- Replacing the letters.

void CEmbText::CarrySewOrderOver(const CLetterList& letters) {
    // Parallel arrays: oldParts[i] becomes newParts[i]. Old indexes 0, -1, 1 give oldParts 0, 1,
    // 2, 3 and newParts 0, 1, 4, 5, so the second old letter's parts 2 and 3 become 4 and 5. An
    // old index of -1 marks a letter with no predecessor, whose parts are inserted further down.
    std::vector<int> oldParts, newParts;
    for (size_t j = 0; j < letters.size(); ++j) {
        const int k = letters[j]->m_OldIndex;
        if (k == -1)
            continue;
        oldParts.push_back(2 * k);
        oldParts.push_back(2 * k + 1);
        newParts.push_back(2 * int(j));
        newParts.push_back(2 * int(j) + 1);
    }
    CSewOrderList& order = Document().GetSewOrderList();
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        // GetNext has already moved pos on when the element is examined, so removing the element
        // at the remembered position does not disturb the walk.
        const POSITION here = pos;
        CSewOrderElement& element = order.GetNext(pos);
        if (element.m_pObject != this)
            continue;
        const auto found = std::find(oldParts.begin(), oldParts.end(), element.m_nPart);
        // A part missing from oldParts belonged to a letter that is gone. The others are
        // renumbered in place and keep their position in the design. One pass visits each element
        // once, so a renumbered part is not mapped a second time.
        if (found == oldParts.end())
            order.RemoveAt(here);
        else
            element.m_nPart = newParts[size_t(found - oldParts.begin())];
    }
    // Finds the position of this text's lowest-numbered part that passes the test, or null. It
    // runs after the renumbering, so it compares new part numbers.
    auto findPart = [&order, this](auto accept) -> POSITION {
        POSITION best = nullptr;
        int bestPart = 0;
        for (POSITION pos = order.GetHeadPosition(); pos;) {
            const POSITION here = pos;
            const CSewOrderElement& element = order.GetNext(pos);
            if (element.m_pObject == this && accept(element.m_nPart) && (!best || element.m_nPart < bestPart)) {
                best = here;
                bestPart = element.m_nPart;
            }
        }
        return best;
    };
    const int partCount = 2 * int(letters.size());
    // Inserts the parts of new letters in ascending order, so that a run of new letters chains up:
    // part 4 can follow a part 2 inserted a moment earlier.
    for (int p = 0; p < partCount; ++p) {
        if (std::find(newParts.begin(), newParts.end(), p) != newParts.end())
            continue;
        const CSewOrderElement element(this, p);
        // The first letter has no predecessor to follow. Its region goes before the text's lowest
        // remaining region part and its line before the lowest line part, or to the end of the
        // design when there is none.
        if (p < 2) {
            const POSITION before = findPart([p](int part) { return part % 2 == p; });
            if (before)
                order.InsertBefore(before, element);
            else
                order.AddTail(element);
        } else {
            // p - 2 is the same kind of part of the letter before. With old indexes 0, -1, 1 the
            // new parts 2 and 3 land right behind parts 0 and 1.
            const POSITION after = findPart([p](int part) { return part == p - 2; });
            if (after)
                order.InsertAfter(after, element);
        }
    }
}

void CEmbText::SetLetters(CLetterList letters, const CLineStarts& lineStarts, BOOL keepSewOrder) {
    // Has to come before the letters are moved from, since it reads their old indexes and count.
    if (!keepSewOrder)
        CarrySewOrderOver(letters);
    m_Letters = std::move(letters);
    for (auto& letter : m_Letters)
        letter->SetText(this);
    m_LineStarts = lineStarts;
    // The figures are rebuilt before the layout, so the layout works with the new letters' shapes.
    // An empty text skips the layout and keeps its previous rectangles.
    RebuildLetterFigures();
    if (!m_Letters.empty())
        RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::CopyLetters(const CLetterList& letters, const CLineStarts& lineStarts) {
    // The copies are complete before the old letters are destroyed, so the list passed in may even
    // be this text's own.
    m_Letters = CopyLetterList(letters, this);
    m_LineStarts = lineStarts;
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

// Computes two unions after a layout: m_rcShape from the bare letter rectangles, m_rcBound from
// those widened by the line sewing. Without letters both rectangles stay as they were.
void CEmbText::UpdateLetterFrames() {
    bool first = true;
    for (auto& letter : m_Letters) {
        const CRect a = letter->GetBoundRect();
        CRect b = a;
        const int font = letter->m_FontID;
        // Fonts 24 and 28 lie inside the range 0 to 94, so they are excluded first. A letter that
        // fails this test adds its plain rectangle to both unions, even with line sewing on.
        const bool outlined = letter->m_LineSew && font != 24 && font != 28 &&
                              (font == -1 || letter->IsTrueType() || (font >= 0 && font <= 94) ||
                               (font >= 400 && font <= 599));
        if (outlined) {
            // Kind 0 takes the rectangle the letter works out itself and is not inflated further.
            // Kinds 2, 5 and 6 reach out by half their width, so a motif height of 30 adds 15 on
            // each side; kind 3 adds its full stroke. Other kinds add nothing.
            int grow = 0;
            switch (letter->m_LineKind) {
            case 0:
                b = letter->UpdateFrameRect();
                break;
            case 2:
                grow = CEMath::round(letter->m_LineMotifHeight / 2.0);
                break;
            case 3:
                grow = letter->m_LineEVStroke;
                break;
            case 5:
                grow = CEMath::round(letter->m_LineStemWidth / 2.0);
                break;
            case 6:
                grow = CEMath::round(letter->m_LineCandleSize / 2.0);
                break;
            default:
                break;
            }
            b.InflateRect(grow, grow);
        }
        // The first letter replaces the old rectangles. Starting with a union would keep the
        // extent of the previous layout, and the rectangles could never shrink.
        if (first) {
            m_rcShape = a;
            m_rcBound = b;
            first = false;
        } else {
            m_rcShape.UnionRect(m_rcShape, a);
            m_rcBound.UnionRect(m_rcBound, b);
        }
    }
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::UpdateFrameCorners() {
    // An all-zero frame rectangle counts as not set, and the corners then keep their values. They
    // are derived points: a change to m_FrameTrans or m_FrameRect shows in them only after this
    // runs.
    if (!m_bFrame || m_FrameLetters.empty() ||
        (m_FrameRect.left == 0 && m_FrameRect.top == 0 && m_FrameRect.right == 0 && m_FrameRect.bottom == 0))
        return;
    const CPoint corners[4] = {
        CPoint(m_FrameRect.left, m_FrameRect.top), CPoint(m_FrameRect.right, m_FrameRect.top),
        CPoint(m_FrameRect.left, m_FrameRect.bottom), CPoint(m_FrameRect.right, m_FrameRect.bottom)};
    for (size_t i = 0; i < 4; ++i)
        m_FrameTrans.Transform(corners[i].x, corners[i].y, &m_FrameCorners[i].x, &m_FrameCorners[i].y);
}

void CEmbText::SetNames(std::vector<std::u16string> names) {
    // The record counts names in 16 bits read signed.
    if (names.size() > 32767)
        AfxThrowInvalidArgException();
    m_Names = std::move(names);
    m_NameCount = int(m_Names.size());
}

void CEmbText::AppendLetterPlacement(const CLetter& letter, CAffineTrans& trans, BOOL withOwner) {
    // The turn comes before the shift, so the letter turns about its own origin. The other way
    // round it would swing around the origin of the text. The text's transform goes last because
    // the layout position is in the text's own space.
    trans.Rotate(letter.m_LayoutAngle);
    trans.Translate(letter.m_LayoutX, letter.m_LayoutY);
    if (withOwner)
        trans.PostMultiply(m_Trans);
}

// Appends the owner's scaling, shear and mirroring but neither its rotation nor its shift; the
// zeros passed for the offsets drop the shift. An owner that doubles and turns by 90 degrees
// contributes just the doubling.
void CEmbText::AppendUnrotatedOwner(CAffineTrans& trans, const CAffineTrans& owner) {
    float m11 = 0, m12 = 0, m21 = 0, m22 = 0, dx = 0, dy = 0;
    owner.Matrix(&m11, &m12, &m21, &m22, &dx, &dy);
    CAffineTrans linear(m11, m12, m21, m22, 0.0f, 0.0f);
    if (linear.Det() >= 0) {
        linear.Rotate(-linear.RotateAngle());
    } else {
        // For a mirrored owner the angle is measured and removed on an unmirrored copy. The second
        // flip puts the mirroring back, so it stays in the result.
        linear.Scale(-1.0f, 1.0f);
        linear.Rotate(-linear.RotateAngle());
        linear.Scale(-1.0f, 1.0f);
    }
    trans.PostMultiply(linear);
}

// ---- Geometry.

void CEmbText::Move(int dx, int dy) { m_FrameTrans.Translate(float(dx), float(dy)); }
// Changes the frame transform alone; m_FrameCorners keep their old points until UpdateFrameCorners
// is called.
void CEmbText::MoveShape(int dx, int dy) { m_FrameTrans.Translate(float(dx), float(dy)); }

void CEmbText::Scale(int cx, int cy, float sx, float sy) {
    // Scaling works about the origin, so the centre is moved there and back. With centre x 10 and
    // factor 2, x 30 becomes 20, then 40, then 50, while x 10 stays where it is.
    m_FrameTrans.Translate(float(-cx), float(-cy));
    m_FrameTrans.Scale(sx, sy);
    m_FrameTrans.Translate(float(cx), float(cy));
}

void CEmbText::Rotate(int cx, int cy, float angle) {
    // The same detour through the origin as in Scale keeps the point (cx, cy) fixed during the
    // turn.
    m_FrameTrans.Translate(float(-cx), float(-cy));
    m_FrameTrans.Rotate(angle);
    m_FrameTrans.Translate(float(cx), float(cy));
}

namespace {

// Length of the vector (ux, uy) after the transform. Both ends are mapped and subtracted, so the
// shift cancels out and only scale and shear count.
double TextAxis(const CAffineTrans& t, float ux, float uy) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    t.Transform(0.0f, 0.0f, &x0, &y0);
    t.Transform(ux, uy, &x1, &y1);
    return std::hypot(double(x1) - x0, double(y1) - y0);
}

} // namespace

float CEmbText::LocalToDesignLengthY(float length) {
    // A distance is never negative, so the sign of the input is put back: with a vertical scale of
    // 2, -5 measures 10 and returns -10. A mirroring transform does not change the sign.
    const double d = TextAxis(m_Trans, 0.0f, length);
    return float(length < 0 ? -d : d);
}
float CEmbText::LocalToDesignLengthX(float length) {
    const double d = TextAxis(m_Trans, length, 0.0f);
    return float(length < 0 ? -d : d);
}
float CEmbText::DesignToLocalLengthY(float length) {
    // The transform is linear along the axis, so dividing by the mapped length of one unit inverts
    // LocalToDesignLengthY: if one unit maps to 3, a design length of 12 gives 4. The sign passes
    // through the division.
    const double unit = TextAxis(m_Trans, 0.0f, 1.0f);
    return unit < 1e-9 ? length : float(length / unit);
}
float CEmbText::DesignToLocalLengthX(float length) {
    const double unit = TextAxis(m_Trans, 1.0f, 0.0f);
    return unit < 1e-9 ? length : float(length / unit);
}

void CEmbText::GetEdgeLineSewFlags(int* left, int* top, int* right, int* bottom) {
    *left = *top = *right = *bottom = 0;
    for (auto& letter : m_Letters) {
        if (!letter->m_LineSew)
            continue;
        // The exact comparison works because UpdateLetterFrames builds m_rcShape from these same
        // rectangles; the layout must be current for the edges to match. One letter can set
        // several flags, and a single letter with line sewing sets all four.
        const CRect r = letter->GetBoundRect();
        if (r.left == m_rcShape.left)
            *left = 1;
        if (r.top == m_rcShape.top)
            *top = 1;
        if (r.right == m_rcShape.right)
            *right = 1;
        if (r.bottom == m_rcShape.bottom)
            *bottom = 1;
    }
}

// ---- Preparation.

std::vector<CSewOrderElement> CEmbText::SewnOrder() {
    std::vector<CSewOrderElement> sewn;
    // Without a document there is no order to walk; the empty result means that no letters are
    // prepared or connected.
    if (!m_Services.pDocument)
        return sewn;
    CSewOrderList& order = m_Services.pDocument->GetSewOrderList();
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        // Parts of other objects are kept on purpose, because the callers need to see them to know
        // where a run of letters is interrupted. Unsewn parts are dropped, so they do not separate
        // two neighbours.
        if (element.m_pObject && element.m_pObject->IsPartSewn(element.m_nPart))
            sewn.push_back(element);
    }
    return sewn;
}

void CEmbText::PrepareLetters() {
    if (m_bValid)
        return;
    InvalidateLetters();
    DecideRegionConnections();
    DecideLineConnections();
    // Set last, so that an exception during the decisions leaves the text invalid and the next
    // call starts over.
    m_bValid = TRUE;
}

void CEmbText::DecideRegionConnections() {
    const CSewOrderElement* previous = nullptr;
    const std::vector<CSewOrderElement> sewn = SewnOrder();
    for (const CSewOrderElement& element : sewn) {
        // A sewn part of another object, or a line part of this text, ends the run: the letters on
        // either side of it are not joined.
        if (element.m_pObject != this || element.m_nPart % 2 != 0) {
            previous = nullptr;
            continue;
        }
        CLetter* letter = PartLetter(element.m_nPart);
        // The set is made or deleted before the pair is considered, so that both letters of a pair
        // are up to date; the earlier one was handled in the previous turn of the loop.
        if (letter->CanBranch(TRUE))
            letter->MakeColumnSet();
        else
            letter->DeleteColumnSet();
        if (previous) {
            CLetter* before = PartLetter(previous->m_nPart);
            if (before->m_RegionColor == letter->m_RegionColor && before->GetColumnSet() && letter->GetColumnSet())
                before->GetColumnSet()->DecideConnectPoint(*letter->GetColumnSet());
        }
        // Points into sewn, which does not change during the loop, so the pointer stays valid for
        // the next turn.
        previous = &element;
    }
}

void CEmbText::DecideLineConnections() {
    // Decided once for the whole text. Neighbouring outlines are passed to ConnectLineTo in either
    // case, and this flag tells it when the lines as a whole cannot be connected.
    const BOOL unconnected = CanConnectLetters(FALSE) ? FALSE : TRUE;
    const CSewOrderElement* previous = nullptr;
    const std::vector<CSewOrderElement> sewn = SewnOrder();
    for (const CSewOrderElement& element : sewn) {
        if (element.m_pObject != this || element.m_nPart % 2 != 1) {
            previous = nullptr;
            continue;
        }
        CLetter* letter = PartLetter(element.m_nPart);
        if (letter->CanBranch(FALSE))
            letter->PrepareLineOutline();
        else
            letter->ClearLineOutline();
        if (previous) {
            CLetter* before = PartLetter(previous->m_nPart);
            // A contour that mapped to nothing gives no end to connect.
            if (!before->GetDesignOutlineCache().empty() && !letter->GetDesignOutlineCache().empty())
                before->ConnectLineTo(letter, unconnected);
        }
        previous = &element;
    }
}

// Every call walks the design's whole sewing order, once per letter: asking whether a part is sewn
// only where the answer matters keeps that walk cheap.
BOOL CEmbText::CanConnectLetters(BOOL region) {
    if (!m_Services.pDocument)
        return FALSE;
    const int parity = region ? 0 : 1;
    const CSewOrderList& order = m_Services.pDocument->GetSewOrderList();
    auto ofKind = [this, parity](const CSewOrderElement& e) { return e.m_pObject == this && e.m_nPart % 2 == parity; };
    // Counts the sewn parts of the wanted kind first, so that the second walk knows when it has
    // met the last one and can ignore whatever is sewn after it.
    int n = 0;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        if (ofKind(element) && IsPartSewn(element.m_nPart))
            ++n;
    }
    int counter = n;
    const CLetter* previous = nullptr;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        if (ofKind(element)) {
            if (!IsPartSewn(element.m_nPart))
                continue;
            const CLetter* letter = PartLetter(element.m_nPart);
            // A single font that cannot branch, or a colour change between consecutive letters,
            // rules out the connection for the whole text.
            if (!CLetter::IsBranchableFont(letter->m_FontID, region))
                return FALSE;
            if (previous && (region ? previous->m_RegionColor != letter->m_RegionColor
                                    : previous->m_LineColor != letter->m_LineColor))
                return FALSE;
            previous = letter;
            // With n = 3 the counter runs 2, 1, 0 and the answer comes at the third letter. With n
            // = 0 this is never reached and the walk ends in FALSE.
            if (--counter == 0)
                return TRUE;
        } else if (counter < n && element.m_pObject && element.m_pObject->IsPartSewn(element.m_nPart)) {
            // counter < n means that the run has begun and not ended, so a sewn part here splits
            // it. This includes the text's own parts of the other kind: regions and lines sewn
            // alternately, as 0, 1, 2, 3, do not connect.
            return FALSE;
        }
    }
    return FALSE;
}

void CEmbText::InvalidateConnectedStitches() {
    // With both types 0, or with stitches that are already invalid, nothing is done, which spares
    // a needless rebuild.
    if ((m_LineConnectionPointType != 0 || m_RegionConnectionPointType != 0) && m_bValid)
        InvalidateStitches();
}
