// The records of the design objects (the outline object, the free-form line, the circle, the
// rectangle, the special shape, the stitch-data object and the group) in every design-file
// version and language, and their in-memory form of the clipboard, read from archives that carry
// the services of a design. An outline read gives its entry and exit points on its outline, a
// stitch-data object its parts and points, a group its frame; what was read stores in the newest
// layout and reads back to store the same bytes again.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzDesign.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Records.h"

#include "fuzz/layouts/DesignObjectsLayout.h"

#include "editor/objects/group/GroupObject.h"
#include "editor/objects/shapes/EmbCirc.h"
#include "editor/objects/shapes/EmbLine.h"
#include "editor/objects/shapes/EmbRect.h"
#include "editor/objects/shapes/EmbSpecialShape.h"
#include "editor/objects/stitchdata/EmbOne.h"
#include "editor/objects/path/EmbPath.h"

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
    }
    return nullptr;
}

void Use(ObjectKind kind, RecordForm form, CObject& object) {
    if (kind == ObjectKind::StitchData)
        UseParts(static_cast<CEmbOne&>(object));
    else if (kind == ObjectKind::Group)
        FUZZ_CHECK(static_cast<CGroupObject&>(object).GetGroupRect() == CRect(0, 0, 0, 0));
    else if (kind != ObjectKind::Outline || form == RecordForm::Own)
        UsePositions(static_cast<CEmbPath&>(object));
    if (kind == ObjectKind::Rectangle) {
        const int radius = static_cast<CEmbRect&>(object).GetRadius();
        FUZZ_CHECK(radius >= 0 && radius <= CEmbRect::kMaxRadius);
    }
}

std::vector<BYTE> Store(Medium medium, RecordForm form, CObject& object) {
    const auto bytes = StoreRecord(medium, form, object);
    FUZZ_CHECK(bytes.has_value());
    return *bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto kind = input.Choice<ObjectKind>(kObjectKindCount);
    const auto form = input.Choice<RecordForm>(kRecordFormCount);
    const auto medium = input.Choice<Medium>(kMediumCount);
    const int version = kVersions[input.Byte() % kVersionCount];
    const int language = input.Byte() % 2 ? kJapanese : 0;
    stitchsettings::Apply(SewSegVersionThreadList, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);

    CFuzzDesign host(version, language);
    const auto object = Read(kind, medium, form, input.Rest());
    if (!object)
        return 0;
    Use(kind, form, *object);
    if (kind == ObjectKind::StitchData)
        TakeInThreads(host, static_cast<CEmbOne&>(*object));

    // Saved in the newest layout (92 keeps the fields only it has), read back and saved again.
    host.SetVersion(version == 92 ? 92 : 93);
    const std::vector<BYTE> stored = Store(medium, form, *object);
    const auto back = Read(kind, medium, form, stored);
    FUZZ_CHECK(back != nullptr);
    FUZZ_CHECK(Store(medium, form, *back) == stored);
    return 0;
}
