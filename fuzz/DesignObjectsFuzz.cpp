// The records of the design objects (the outline object, the free-form line, the circle, the
// rectangle, the special shape, the stitch-data object, the group, the punched object, the
// ordinary and the small text, the monogram and a text's letter) in every design-file version and language,
// and their in-memory form of the clipboard, read from archives that carry the services of a
// design; and the letter shape of the user font files with its font figures, also sewn as the
// letters of an ordinary text. An outline read gives its entry and exit points on its outline, a
// stitch-data object its parts and points, a group its frame, a punched object or a font figure
// its edit points and hit tests, a text its letters' attributes, frame and (when small) stitches,
// a text on a path its layout along a square outline, a monogram its reference height, letter
// handles and a refused ornament split; what was read stores in the newest layout and reads back
// to store the same bytes again.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzDesign.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Records.h"

#include "fuzz/layouts/DesignObjectsLayout.h"

#include "editor/model/lettering/DesignLetterServices.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/objects/shapes/EmbSpecialShape.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace DesignObjectsLayout;

constexpr int kJapanese = 1041;

// A square of four anchor segments, three outline segments each, open or closed as the record
// says: positions read from the file are taken along it.
class CFuzzShape : public CEmbPath {
public:
    void MakeOutlinePolyline(CPolylineBufI& polyline, CWordArray& anchorEnds) override {
        const CPoint corners[] = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
        polyline.AddPoint(corners[0]);
        const int segments = m_bOpen ? 3 : 4;
        for (int k = 0; k < segments; ++k) {
            const CPoint a = corners[k], b = corners[(k + 1) % 4];
            for (int s = 1; s <= 3; ++s)
                polyline.AddPoint(CPoint(a.x + (b.x - a.x) * s / 3, a.y + (b.y - a.y) * s / 3));
            anchorEnds.Add(WORD(polyline.m_nCount - 1));
        }
    }
};

template <class Ask> void Asking(Ask ask) {
    try {
        ask();
    } catch (const CInvalidArgException&) {
        // A position past the shape's anchor segments.
    }
}

void UsePositions(CEmbPath& path) {
    Asking([&] { path.GetLineEntryPoint(); });
    Asking([&] { path.GetLineExitPoint(); });
    Asking([&] { path.GetRegionEntryPoint(); });
    Asking([&] { path.GetRegionExitPoint(); });
    for (int which = 0; which < 4; ++which)
        Asking([&] { path.GetMarkPoint(which); });
    path.GetOutlineLength();
    path.GetOutlinePoint(0.5f);
}

void UseParts(CEmbOne& stitches) {
    stitches.GetSew();
    const int parts = stitches.GetPartCount(93);
    for (int part = 0; part < parts; ++part) {
        stitches.GetPartSew(part);
        Asking([&] { stitches.GetStartPoint(part); });
        Asking([&] { stitches.GetEndPoint(part); });
    }
    CPoint point;
    for (int index = 0; index < stitches.GetPointCount(); ++index)
        stitches.GetPointPos(index, point);
}

// The colours of an old file are basic colours: their threads join the design's thread list
// before the object is saved in a newer version, as the document does.
void TakeInThreads(CFuzzDesign& host, const CEmbOne& stitches) {
    for (const auto& part : stitches.GetColorList())
        host.AddThread(part.m_nColor);
    CSew all;
    stitches.GetAllStitches(all);
    for (int i = 0; i < all.GetSize(); ++i)
        host.AddThread(all.GetAt(i).GetColor());
}

// Every edit point of a figure, the points' hit tests and the figure's stitch hit test.
template <class Figure> void UseEditPoints(Figure& figure, int count) {
    CPoint point;
    for (int index = 0; index < count; ++index)
        figure.GetPointPos(index, point);
    figure.HitTestPoint(point);
    CDWordArray selection;
    figure.SelectPointsInRect(CRect(-100, -100, 100, 100), selection);
}

void UsePunch(CEmbPunch& punch) {
    const int count = punch.GetPointCount();
    UseEditPoints(punch, count);
    for (int index = 0; index < count; ++index) {
        punch.GetAnchorPoint(index);
        int partner = 0;
        punch.GetPairedBlockPoint(index, &partner);
        punch.FindSegmentOfPoint(index, nullptr, nullptr);
    }
    punch.HitTestStitches(punch.GetStartPoint(0), 0);
    CPolylineBufArray polygons;
    punch.AddOutlinePolygon(polygons);
}

void UseLetter(COneLetter& letter) {
    for (const auto& figure : letter.GetFigures()) {
        auto& font = static_cast<CFntPunch&>(*figure);
        UseEditPoints(font, font.GetPointCount());
        font.HitTest(CPoint(450, 450));
    }
}

// The object read, or null when the reader refused the record. The outline object's own form is
// read into the square shape.
std::unique_ptr<CObject> Read(ObjectKind kind, Medium medium, RecordForm form, std::span<const BYTE> bytes) {
    switch (kind) {
    case ObjectKind::Outline:
        if (form == RecordForm::Object)
            return ReadRecord<CEmbPath>(medium, form, bytes);
        if (auto shape = std::make_unique<CFuzzShape>();
            LoadFrom(medium, bytes, [&](CArchive& ar) { shape->Serialize(ar); }))
            return shape;
        return nullptr;
    case ObjectKind::Line:
        return ReadRecord<CEmbLine>(medium, form, bytes);
    case ObjectKind::Circle:
        return ReadRecord<CEmbCirc>(medium, form, bytes);
    case ObjectKind::StitchData:
        return ReadRecord<CEmbOne>(medium, form, bytes);
    case ObjectKind::Rectangle:
        return ReadRecord<CEmbRect>(medium, form, bytes);
    case ObjectKind::SpecialShape:
        return ReadRecord<CEmbSpecialShape>(medium, form, bytes);
    case ObjectKind::Group:
        return ReadRecord<CGroupObject>(medium, form, bytes);
    case ObjectKind::Punch:
        return ReadRecord<CEmbPunch>(medium, form, bytes);
    case ObjectKind::Text:
        return ReadRecord<CEmbNText>(medium, form, bytes);
    case ObjectKind::SmallText:
        return ReadRecord<CEmbSText>(medium, form, bytes);
    case ObjectKind::TextLetter:
        return ReadRecord<CLetter>(medium, form, bytes);
    case ObjectKind::DeformedText:
        return ReadRecord<CEmbDText>(medium, form, bytes);
    case ObjectKind::PathText:
        return ReadRecord<CEmbAText>(medium, form, bytes);
    case ObjectKind::Monogram:
        return ReadRecord<CEmbMText>(medium, form, bytes);
    case ObjectKind::FontLetter:
    case ObjectKind::SewnLetter:
        break;
    }
    return nullptr;
}

// A text small enough to sew within the time an input may take: a few letters on a page, a few
// stamps no larger than a letter (the region generator's stamp pass grows with their area).
constexpr int kMaxSewnTextLetters = 8;
constexpr int kMaxSewnTextExtent = 3000; // design units, 30 cm
constexpr size_t kMaxSewnTextStamps = 4;
constexpr int kMaxSewnStampExtent = 500;
constexpr double kMaxSewnTilePoints = 100000;

bool SmallEnoughToSew(CEmbText& text) {
    const CRect bound = *text.GetBoundRect();
    for (const double v : {double(bound.left), double(bound.top), double(bound.right), double(bound.bottom)})
        if (std::abs(v) > kMaxSewnTextExtent)
            return false;
    if (text.GetLetterCount() > kMaxSewnTextLetters || text.GetStamps().size() > kMaxSewnTextStamps)
        return false;
    for (const CStampInfo& stamp : text.GetStamps())
        if (std::abs(stamp.m_nWidth) > kMaxSewnStampExtent ||
            std::abs(stamp.m_nHeight) > kMaxSewnStampExtent ||
            std::abs(stamp.m_nCenterX) > kMaxSewnTextExtent ||
            std::abs(stamp.m_nCenterY) > kMaxSewnTextExtent)
            return false;
    // A programmable fill repeats the stamps in every tile, as many as the tiles are small.
    for (const auto& letter : text.GetLetters())
        if (letter->m_RegionKind == 2 && !text.GetStamps().empty())
            return false;
    // Every letter on the page too (a letter's own box can lie far from the text's), and a
    // programmable fill's tiles over the letter's box (turned any way) times its pattern's points
    // within a budget.
    for (const auto& letter : text.GetLetters()) {
        const CRect box = letter->GetBoundRect();
        for (const double v : {double(box.left), double(box.top), double(box.right), double(box.bottom)})
            if (std::abs(v) > kMaxSewnTextExtent)
                return false;
        if (letter->m_RegionKind != 2)
            continue;
        const double across = std::hypot(double(box.right) - box.left, double(box.bottom) - box.top);
        const double tiles = (across / std::max(1, std::abs(letter->m_RegionTileWidth)) + 2) *
                             (across / std::max(1, std::abs(letter->m_RegionTileHeight)) + 2);
        double points = 1;
        for (const CPatData& piece : letter->m_RegionTilePat)
            for (int j = 0; j < piece.GetPolyNum(); ++j)
                points += double(piece.GetPolyAt(j).GetSize());
        if (tiles * points > kMaxSewnTilePoints)
            return false;
    }
    return true;
}

void UseText(CEmbNText& text) {
    int number = 0;
    float measure = 0.0f;
    CTilePat pattern;
    text.GetAllLineZigzagWidth(&number);
    text.GetAllRegionTilePat(&pattern);
    text.GetAllLetterAngle(&measure);
    text.GetAllLetterHeightInDesign(&number);
    text.GetTextSpacingInDesign();
    CDWordArray all;
    text.SelectAllPoints(all);
    std::vector<float> shifts;
    text.GetEachLetterShiftY(all, shifts);
    int font = 0;
    LOGFONTA face{};
    text.GetAllFont(&font, &face);
    text.UpdateFrameCorners();
    // A name field shows one of its names (an index far past the list would only grow it), is
    // fitted into its frame, checked and re-based.
    if (!text.GetNames().empty() && text.GetLetterCount() > 0 && text.GetNameIndex() < 64)
        text.SetNameDropText(&text, std::max(text.GetNameIndex(), -1));
    if (text.IsFrame()) {
        Asking([&] { text.UpdateFrame(nullptr); });
        text.IsFrameTextTooSmall();
        text.GetFrameBoundRect();
        Asking([&] { text.RebaseFrame(); });
    }
    if (!SmallEnoughToSew(text))
        return;
    FUZZ_CHECK(text.GetSew() != nullptr);
    for (int part = 0; part < text.GetPartCount(0); ++part)
        text.GetPartRect(part);
    // The hit tests and outlines of the letters the view asks for.
    const CRect bound = *text.GetBoundRect();
    const CPoint middle(bound.left / 2 + bound.right / 2, bound.top / 2 + bound.bottom / 2);
    Asking([&] { text.HitTestStitches(middle, -1); });
    text.PtInRegion(middle);
    text.HitTestPoint(middle);
    CPolylineBufArray polygons;
    text.AddOutlinePolygon(polygons);
}

// A text on a path fitted to the square, open or closed as its alignment's lowest bit says: laid
// out as the document does once it links the two, dragged along, resized, and sewn when small.
// The link is undone before the text is stored or destroyed.
void UsePathText(CFuzzDesign& host, CEmbAText& text) {
    CFuzzShape square;
    square.SetServices(host.Services());
    square.SetOpen(text.GetHAlign() & 1);
    square.SetFittedText(&text);
    text.SetFittedPath(&square);
    text.RecalcLayout();
    text.GetPathParam(0.25f);
    text.LayoutOnPath(-0.5f);
    text.MoveAlongPath(0.125f);
    text.KeepAlignmentOnResize(10.0f);
    text.MoveAlongPath(-0.125f);
    text.GetLetterAnchor();
    for (const auto& letter : text.GetLetters())
        letter->GetMinimumHeight();
    if (SmallEnoughToSew(text)) {
        FUZZ_CHECK(text.GetSew() != nullptr);
        for (int part = 0; part < text.GetPartCount(0); ++part)
            text.GetPartRect(part);
    }
    const auto released = text.MakeReleasedText();
    FUZZ_CHECK(released != nullptr);
    square.SetFittedText(nullptr);
    text.SetFittedPath(nullptr);
}

// A monogram's own operations: its reference height, the codes of the positional fonts, the
// letter handles under its middle, the split of an ornament that the design (without an object
// list) refuses, and its stitches when small.
void UseMonogram(CEmbMText& monogram) {
    float height = 0.0f;
    int designHeight = 0;
    monogram.GetAllLetterHeight(&height);
    monogram.GetAllLetterHeightInDesign(&designHeight);
    monogram.GetBasePoint();
    CDWordArray all;
    monogram.SelectAllPoints(all);
    monogram.ConvertCodesForFonts(all, std::vector<int>(size_t(all.GetSize()), 5));
    const bool pending = monogram.IsOrnamentPending();
    const int letters = monogram.GetLetterCount();
    FUZZ_CHECK(!monogram.SplitOrnament() || !pending);
    FUZZ_CHECK(monogram.GetLetterCount() == letters);
    if (!SmallEnoughToSew(monogram))
        return;
    const CRect bound = *monogram.GetBoundRect();
    const CPoint middle(bound.left / 2 + bound.right / 2, bound.top / 2 + bound.bottom / 2);
    int index = 0;
    const int code = monogram.HitTestSelectedLetters(monogram.GetServices().View(), all, middle.x, middle.y, &index);
    FUZZ_CHECK(code >= 0 && code <= 4 && code != 3);
    if (code != 0) {
        float value = 0.0f;
        monogram.DragLetterShift(5, -5, index, &value);
        monogram.DragLetterAngle(5, -5, index, &value);
        monogram.DragLetterHeight(5, -5, index, &value);
        monogram.DragLetterOffset(0, 0, 5, -5, index, &value);
    }
    float a = 0, b = 0, c = 0, d = 0, e = 0;
    monogram.MeasureLetterRun(&a, &b, &c, &d, &e);
    FUZZ_CHECK(monogram.GetSew() != nullptr);
}

// The letters' colours join the design's thread list before the text is saved, as the document
// does with the colours of what it reads.
void TakeInLetterThreads(CFuzzDesign& host, const CLetter& letter) {
    host.AddThread(letter.m_RegionColor);
    host.AddThread(letter.m_LineColor);
}

void TakeInTextThreads(CFuzzDesign& host, const CEmbText& text) {
    for (const CLetterList* letters : {&text.GetLetters(), &text.GetFrameLetters()})
        for (const auto& letter : *letters)
            TakeInLetterThreads(host, *letter);
}

// The deformed text's own reads: its envelope both ways, its handles' drags, its rectangles.
void UseDeformedText(CEmbDText& text) {
    float x = 1000.0f, y = 1000.0f;
    text.DeformPoint(&x, &y);
    text.UndeformPoint(&x, &y);
    float rate = text.GetDeformRate();
    text.GetRateFromPoint(1000.0f, 900.0f, &rate);
    CRect rect;
    text.GetDeformedBoundRect(&rect);
    text.GetArcOuterRect(&rect);
    if (text.GetLetterCount() > 0)
        text.IsFrameTextTooSmall();
}

void Use(CFuzzDesign& host, ObjectKind kind, RecordForm form, CObject& object) {
    if (kind == ObjectKind::DeformedText)
        UseDeformedText(static_cast<CEmbDText&>(object));
    if (kind == ObjectKind::PathText)
        UsePathText(host, static_cast<CEmbAText&>(object));
    else if (kind == ObjectKind::StitchData)
        UseParts(static_cast<CEmbOne&>(object));
    else if (kind == ObjectKind::Group)
        FUZZ_CHECK(static_cast<CGroupObject&>(object).GetGroupRect() == CRect(0, 0, 0, 0));
    else if (kind == ObjectKind::Punch)
        UsePunch(static_cast<CEmbPunch&>(object));
    else if (kind == ObjectKind::Text || kind == ObjectKind::SmallText || kind == ObjectKind::DeformedText)
        UseText(static_cast<CEmbNText&>(object));
    else if (kind == ObjectKind::Monogram)
        UseMonogram(static_cast<CEmbMText&>(object));
    else if (kind == ObjectKind::TextLetter)
        return;
    else if (kind != ObjectKind::Outline || form == RecordForm::Own)
        UsePositions(static_cast<CEmbPath&>(object));
    if (kind == ObjectKind::Rectangle) {
        const int radius = static_cast<CEmbRect&>(object).GetRadius();
        FUZZ_CHECK(radius >= 0 && radius <= CEmbRect::kMaxRadius);
    }
}

template <class T> std::vector<BYTE> Store(Medium medium, RecordForm form, T& object) {
    const auto bytes = StoreRecord(medium, form, object);
    FUZZ_CHECK(bytes.has_value());
    return *bytes;
}

// A letter shape reads the same on both media and in every version: stored, read back and
// stored again it gives the same bytes.
void FuzzLetter(CFuzzDesign& host, Medium medium, RecordForm form, std::span<const BYTE> bytes) {
    const auto letter = ReadRecord<COneLetter>(medium, form, bytes);
    if (!letter)
        return;
    // As the editor does after reading a user font's letter: its figures see the design's view.
    letter->SetServices(DesignLetterServices(host.Services()));
    UseLetter(*letter);
    const std::vector<BYTE> stored = Store(medium, form, *letter);
    const auto back = ReadRecord<COneLetter>(medium, form, stored);
    FUZZ_CHECK(back != nullptr);
    FUZZ_CHECK(Store(medium, form, *back) == stored);
}

// More than a letter of any real font has, few enough that two such letters branch and sew well
// inside the time an input may take: the figures, their points (curves drawn out) and the size
// of the sewn letter, whose stitches grow with its area.
constexpr size_t kMaxSewnFigures = 24;
constexpr int kMaxSewnPoints = 400;
constexpr double kMaxSewnExtent = 1500.0; // design units, 15 cm

bool SmallEnoughToSew(const COneLetter& shape, float size) {
    if (shape.GetFigures().size() > kMaxSewnFigures)
        return false;
    int points = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const auto& figure : shape.GetFigures()) {
        const auto& sewing = static_cast<const CFntPunch&>(*figure).GetSewFig();
        for (int i = 0; i < sewing.GetSize(); ++i) {
            const CPoints& drawn = sewing.GetAt(i).GetPoints();
            for (int k = 0; k < drawn.GetSize(); ++k) {
                CPoint p;
                drawn.GetAt(k, &p);
                if (points++ == 0) {
                    left = right = p.x;
                    top = bottom = p.y;
                }
                left = std::min(left, double(p.x));
                right = std::max(right, double(p.x));
                top = std::min(top, double(p.y));
                bottom = std::max(bottom, double(p.y));
            }
        }
    }
    const int height = shape.m_Mask.FHeight();
    const double scale = height > 0 ? double(size) / height : 0.0;
    return points <= kMaxSewnPoints && std::max(right - left, bottom - top) * scale <= kMaxSewnExtent;
}

// The shape as two neighbouring letters of an ordinary text (the second a full-width
// parenthesis, turned in vertical writing): laid out, prepared in the design's sewing order or
// outside it, and sewn; every part gives its box and ends.
void FuzzSewnLetter(CFuzzDesign& host, Medium medium, RecordForm form, CFuzzInput& input) {
    const int font = kLetterFonts[input.Byte() % kLetterFontCount];
    const float size = 20.0f + 4.0f * float(input.Byte());
    const BYTE flags = input.Byte();
    const auto shape = ReadRecord<COneLetter>(medium, form, input.Rest());
    if (!shape || !SmallEnoughToSew(*shape, size))
        return;
    CLetterList letters;
    for (const WORD code : {WORD('A'), WORD(0xFF08)}) {
        auto letter = std::make_unique<CLetter>(host.Services());
        letter->m_FontID = font;
        letter->m_Code = code;
        letter->m_Size = size;
        letter->m_RegionColor = host.GetThreadID(0);
        letter->m_RegionUndersew = flags & 1;
        letter->m_LineSew = (flags >> 1) & 1;
        letter->SetOneLetter(*shape, TRUE);
        letters.push_back(std::move(letter));
    }
    CEmbNText text(host.Services(), std::move(letters), {}, 1000, 1000, 10, 100, 0, (flags >> 5) & 1, 0,
                   (flags >> 2) & 3, FALSE, FALSE, 1, 1);
    text.RecalcLayout();
    CSewOrderList& order = host.GetSewOrderList();
    if (flags & 16)
        text.AppendSewOrderElements(order);
    FUZZ_CHECK(text.GetSew() != nullptr);
    for (int part = 0; part < text.GetPartCount(0); ++part) {
        text.GetPartRect(part);
        text.GetStartPoint(part);
        text.GetEndPoint(part);
    }
    order.RemoveAll();
}

} // namespace

int FuzzDesignObjects(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto kind = input.Choice<ObjectKind>(kObjectKindCount);
    const auto form = input.Choice<RecordForm>(kRecordFormCount);
    const auto medium = input.Choice<Medium>(kMediumCount);
    const int version = kVersions[input.Byte() % kVersionCount];
    const int language = input.Byte() % 2 ? kJapanese : 0;
    stitchsettings::Apply(SewSegVersionThreadList, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);

    CFuzzDesign host(version, language);
    if (kind == ObjectKind::FontLetter) {
        FuzzLetter(host, medium, form, input.Rest());
        return 0;
    }
    if (kind == ObjectKind::SewnLetter) {
        FuzzSewnLetter(host, medium, form, input);
        return 0;
    }
    const auto object = Read(kind, medium, form, input.Rest());
    if (!object)
        return 0;
    Use(host, kind, form, *object);
    if (kind == ObjectKind::StitchData)
        TakeInThreads(host, static_cast<CEmbOne&>(*object));
    if (kind == ObjectKind::Punch)
        host.AddThread(static_cast<CEmbPunch&>(*object).GetColor());
    if (kind == ObjectKind::Text || kind == ObjectKind::SmallText || kind == ObjectKind::DeformedText ||
        kind == ObjectKind::PathText || kind == ObjectKind::Monogram)
        TakeInTextThreads(host, static_cast<CEmbText&>(*object));
    if (kind == ObjectKind::TextLetter)
        TakeInLetterThreads(host, static_cast<CLetter&>(*object));

    // Saved in the newest layout (92 keeps the fields only it has), read back and saved again.
    host.SetVersion(version == 92 ? 92 : 93);
    const std::vector<BYTE> stored = Store(medium, form, *object);
    const auto back = Read(kind, medium, form, stored);
    FUZZ_CHECK(back != nullptr);
    FUZZ_CHECK(Store(medium, form, *back) == stored);
    return 0;
}
