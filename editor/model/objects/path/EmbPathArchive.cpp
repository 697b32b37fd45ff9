// The archive record of the outline object. Its layout is one table: each field with its form
// and the first design-file version whose records hold it. Storing writes the newest layout;
// loading reads what the file's version holds and gives the rest the values older files meant.
// The in-memory form (memory files: clipboard and undo copies) holds every field but the three
// ignored words, with the patterns whole.
#include "editor/model/objects/path/EmbPath.h"

#include "editor/model/objects/base/RecordMedium.h"
#include "editor/model/objects/base/StampList.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/MemFile.h"

#include <algorithm>
#include <cmath>

namespace {

enum class Item {
    Open,
    LineSew,
    LineKind,
    LineColor,
    RegionSew,
    RegionKind,
    RegionColor,
    Attr,
    IgnoredWords, // three words that files before version 70 carry and nothing reads
    RadialBase,
    CCircleBase,
    Position,
    Stamps
};
// How a 16-bit number is read back: sign-extended or zero-extended.
enum class Form { S16, U16 };
enum class When { FromVersion, OnlyVersion92, FileBelowVersion70 };

struct Field {
    Item item;
    PathAttr attr;
    Form form;
    int from; // the first design-file version whose records hold the field
    When when;
    int position; // for Item::Position: line entry, line exit, region entry, region exit
};

constexpr Field Plain(Item item, Form form, int from) { return {item, PathAttr::LineUndersew, form, from, When::FromVersion, 0}; }
constexpr Field A(PathAttr attr, Form form, int from) { return {Item::Attr, attr, form, from, When::FromVersion, 0}; }
constexpr Field A92(PathAttr attr, Form form) { return {Item::Attr, attr, form, 92, When::OnlyVersion92, 0}; }
constexpr Field Pos(int position) { return {Item::Position, PathAttr::LineUndersew, Form::S16, 41, When::FromVersion, position}; }

using enum Form;
using P = PathAttr;

constexpr Field kRecord[] = {
    Plain(Item::Open, U16, 10),
    Plain(Item::LineSew, U16, 10),
    Plain(Item::LineKind, U16, 10),
    Plain(Item::LineColor, S16, 10),
    A(P::LineZigzagWidth, S16, 10),
    A(P::LineZigzagDensity, S16, 10),
    A(P::LineRunPitch, S16, 10),
    A(P::LineRunTime, S16, 10),
    A(P::LineTriplePitch, S16, 70),
    A(P::LineHalfStitch, S16, 60),
    A(P::LineUndersew, U16, 70),
    A(P::LineSharpCornerType, U16, 70),
    A(P::LineMotifPat, S16, 40),
    A(P::LineMotifWidth, S16, 40),
    A(P::LineMotifHeight, S16, 40),
    A(P::LineMotifHArrange, U16, 40),
    A(P::LineMotifVArrange, U16, 40),
    A(P::LineMotifOffset, S16, 90),
    A(P::LineMotifInterval, S16, 70),
    A(P::LineMotifRunPitch, S16, 60),
    A(P::LineMotifStartEnd, S16, 90),
    A(P::LineEV, S16, 60),
    A(P::LineEVInterval, S16, 60),
    A(P::LineEVStroke, S16, 60),
    A(P::LineEVPitch, S16, 60),
    A(P::LineEVRunTime, S16, 60),
    A(P::LineEVStrokeTime, S16, 60),
    A(P::LineEVArrange, S16, 60),
    A(P::LineStemWidth, S16, 90),
    A(P::LineStemSpace, S16, 90),
    A(P::LineStemAngle, S16, 90),
    A(P::LineStemType, S16, 90),
    A(P::LineStemStartEnd, S16, 90),
    A(P::LineCandleDensity, S16, 90),
    A(P::LineCandleSize, S16, 90),
    A(P::LineCandleSpace, S16, 90),
    A(P::LineCandleStartEnd, S16, 90),
    A92(P::LineCutRestType, S16),
    A92(P::LineCutNeedle, S16),
    Plain(Item::RegionSew, U16, 10),
    Plain(Item::RegionKind, U16, 10),
    A(P::RegionDensity, S16, 10),
    A(P::RegionGradation, U16, 60),
    A(P::RegionGradationPat, S16, 60),
    A(P::RegionUseColor2, U16, 60),
    A(P::RegionColor2, S16, 60),
    A(P::RegionDirectionType, S16, 41),
    A(P::RegionDirectionAngle, S16, 10),
    Plain(Item::RegionColor, S16, 10),
    A(P::RegionFillPitch, S16, 10),
    A(P::RegionFillFrequency, S16, 10),
    A(P::RegionFillTurningType, U16, 60),
    A(P::RegionHalfStitch, U16, 60),
    A(P::RegionUndersew, U16, 10),
    {Item::IgnoredWords, P::LineUndersew, S16, 10, When::FileBelowVersion70, 0},
    A(P::RegionUndersewType, S16, 70),
    A(P::RegionUndersewDens, S16, 80),
    A(P::RegionRunningRouteType, U16, 60),
    A(P::RegionTilePat, S16, 20),
    A(P::RegionTileWidth, S16, 20),
    A(P::RegionTileHeight, S16, 20),
    A(P::RegionTileOffsetDir, S16, 20),
    A(P::RegionTileRowOffset, S16, 20),
    A(P::RegionTileColumnOffset, S16, 20),
    A(P::RegionTileDirection, S16, 20),
    A(P::RegionTileBaseSew, U16, 60),
    A(P::RegionPullCompensation, S16, 40),
    A(P::RegionMotif1Use, U16, 40),
    A(P::RegionMotif1Pat, S16, 40),
    A(P::RegionMotif1Width, S16, 40),
    A(P::RegionMotif1Height, S16, 40),
    A(P::RegionMotif1HArrange, U16, 40),
    A(P::RegionMotif1VArrange, U16, 40),
    A(P::RegionMotif1HOffset, S16, 90),
    A(P::RegionMotif1VOffset, S16, 90),
    A(P::RegionMotif1HInterval, S16, 70),
    A(P::RegionMotif1VInterval, S16, 70),
    A(P::RegionMotif2Use, U16, 40),
    A(P::RegionMotif2Pat, S16, 40),
    A(P::RegionMotif2Width, S16, 40),
    A(P::RegionMotif2Height, S16, 40),
    A(P::RegionMotif2HArrange, U16, 40),
    A(P::RegionMotif2VArrange, U16, 40),
    A(P::RegionMotif2HOffset, S16, 90),
    A(P::RegionMotif2VOffset, S16, 90),
    A(P::RegionMotif2HInterval, S16, 70),
    A(P::RegionMotif2VInterval, S16, 70),
    A(P::RegionMotifRowOffset, S16, 40),
    A(P::RegionMotifDirection, S16, 40),
    A(P::RegionMotifRunPitch, S16, 40),
    A(P::RegionPipingDirection, S16, 70),
    A(P::RegionPipingDensity, S16, 70),
    A(P::RegionPipingPitch, S16, 70),
    A(P::RegionPipingFrequency, S16, 70),
    A(P::RegionPipingUseMotif, U16, 70),
    A(P::RegionCrossSize, S16, 41),
    A(P::RegionCrossTime, S16, 41),
    A(P::RegionRadialDensity, S16, 60),
    A(P::RegionRadialPitch, S16, 60),
    Plain(Item::RadialBase, S16, 60),
    A(P::RegionCCircleDensity, S16, 60),
    A(P::RegionCCirclePitch, S16, 60),
    Plain(Item::CCircleBase, S16, 60),
    A(P::RegionSpiralDensity, S16, 60),
    A(P::RegionSpiralPitch, S16, 60),
    A(P::RegionStipplingPitch, S16, 70),
    A(P::RegionStipplingSpace, S16, 70),
    A(P::RegionStipplingMotifUse, U16, 80),
    A(P::RegionStipplingMotifPat, S16, 80),
    A(P::RegionStipplingMotifWidth, S16, 80),
    A(P::RegionStipplingMotifHeight, S16, 80),
    A(P::RegionStipplingMotifHArrange, U16, 80),
    A(P::RegionStipplingMotifVArrange, U16, 80),
    A(P::RegionStipplingMotifOffset, S16, 90),
    A(P::RegionStipplingMotifInterval, S16, 80),
    A(P::RegionStipplingMotifRunPitch, S16, 80),
    A92(P::RegionNetFillPattern, U16),
    A92(P::RegionNetFillInterval, S16),
    A92(P::RegionNetFillDirection, S16),
    Pos(0),
    Pos(1),
    Pos(2),
    Pos(3),
    Plain(Item::Stamps, S16, 60),
};

// The attributes that files older than their field meant differently from a new object's
// default: older fills did not turn.
constexpr struct {
    PathAttr attr;
    int value;
} kAbsentValues[] = {{PathAttr::RegionFillTurningType, 0}};

[[noreturn]] void Damaged(const char* what) {
    throw CArchiveException(CArchiveException::genericException, CString(what));
}

bool InRecord(const Field& f, bool memory, int version) {
    if (memory)
        return f.when != When::FileBelowVersion70;
    switch (f.when) {
    case When::OnlyVersion92:
        return version == 92;
    case When::FileBelowVersion70:
        return version < 70;
    default:
        return f.from <= version;
    }
}

bool InStoredRecord(const Field& f, bool memory, int version) {
    if (f.when == When::FileBelowVersion70)
        return false;
    return memory || f.when != When::OnlyVersion92 || version == 92;
}

// The tile pattern lives in the document's tile table, the four motif patterns in its motif table.
bool InTileTable(PathAttr a) { return a == PathAttr::RegionTilePat; }

// The pattern and stamp forms of the record, set on the archive for one record and put back after.
class RecordForms {
public:
    RecordForms(CArchive& ar, int stampVersion, CTilePatArray* table)
        : m_tile(ar, CTilePat::SerialForm{TileVersionSized}),
          m_stamp(ar, CStampInfo::SerialForm{StampFormatVersion(stampVersion), table}) {}

private:
    CArchiveContextScope<CTilePat::SerialForm> m_tile;
    CArchiveContextScope<CStampInfo::SerialForm> m_stamp;
};

int ReadNumber(CArchive& ar, Form form) {
    if (form == Form::S16) {
        SHORT v = 0;
        ar >> v;
        return v;
    }
    WORD v = 0;
    ar >> v;
    return v;
}

// Only the low 16 bits are stored, whatever the form.
void WriteNumber(CArchive& ar, int value) { ar << WORD(value); }

// A base point (the centre of the concentric circles or of the rays) farther than this off the
// shape rectangle, in design units, is no centre anyone placed: a metre beyond the shape lies past
// every hoop and page. Such a value comes from a damaged or hostile file.
constexpr double kBasePointReach = 10'000.0;

// Whether the base point, in object coordinates, lies in design coordinates within the reach of
// the shape rectangle.
bool NearShape(const CPoint& base, const CRect& shape, const CAffineTrans& trans) {
    float m11 = 0, m12 = 0, m21 = 0, m22 = 0, dx = 0, dy = 0;
    trans.Matrix(&m11, &m12, &m21, &m22, &dx, &dy);
    const double x = double(m11) * base.x + double(m21) * base.y + dx;
    const double y = double(m12) * base.x + double(m22) * base.y + dy;
    const double left = std::min(shape.left, shape.right), right = std::max(shape.left, shape.right);
    const double top = std::min(shape.top, shape.bottom), bottom = std::max(shape.top, shape.bottom);
    return x >= left - kBasePointReach && x <= right + kBasePointReach && y >= top - kBasePointReach &&
           y <= bottom + kBasePointReach;
}

} // namespace

void CEmbPath::Serialize(CArchive& ar) {
    ar.Flush();
    if (ar.IsStoring())
        StorePathRecord(ar);
    else
        ApplyPathRecord(LoadPathRecord(ar));
}

void CEmbPath::StorePathRecord(CArchive& ar) {
    StoreRecord(ar);
    IDesignDocument& document = ServicesFor(ar).Document();
    const bool memory = IsMemoryArchive(ar);
    const int version = document.GetSaveVersion();
    const RecordForms forms(ar, StampVersionMirrors, document.GetTilePatArray());
    auto writeColor = [&](UINT id) { WriteNumber(ar, document.GetThreadIndex(id)); };
    AnchorPos* positions[] = {&m_LineEntry, &m_LineExit, &m_RegionEntry, &m_RegionExit};

    for (const Field& f : kRecord) {
        if (!InStoredRecord(f, memory, version))
            continue;
        switch (f.item) {
        case Item::Open:
            WriteNumber(ar, m_bOpen);
            break;
        case Item::LineSew:
            WriteNumber(ar, m_Sewing.m_bLineSew);
            break;
        case Item::LineKind:
            WriteNumber(ar, m_Sewing.m_LineKind);
            break;
        case Item::LineColor:
            writeColor(m_Sewing.m_nLineColor);
            break;
        case Item::RegionSew:
            WriteNumber(ar, m_Sewing.m_bRegionSew);
            break;
        case Item::RegionKind:
            WriteNumber(ar, m_Sewing.m_RegionKind);
            break;
        case Item::RegionColor:
            writeColor(m_Sewing.m_nRegionColor);
            break;
        case Item::Attr: {
            CPathAttributes& a = m_Sewing.m_Attr;
            if (IsGradationAttr(f.attr)) {
                a.GetGradation().Serialize(ar);
            } else if (IsPatternAttr(f.attr)) {
                CTilePat& pattern = a.GetPattern(f.attr);
                if (memory)
                    pattern.Serialize(ar);
                else
                    WriteNumber(ar, InTileTable(f.attr) ? document.GetTilePatID(pattern)
                                                        : document.GetMotifPatID(pattern));
            } else if (PathAttrUnit(f.attr) == AttrUnit::Color) {
                writeColor(UINT(a.GetInt(f.attr)));
            } else {
                WriteNumber(ar, a.GetInt(f.attr));
            }
            break;
        }
        case Item::IgnoredWords:
            break;
        case Item::RadialBase:
            ar << int(m_ptRadialBase.x) << int(m_ptRadialBase.y);
            break;
        case Item::CCircleBase:
            ar << int(m_ptCCircleBase.x) << int(m_ptCCircleBase.y);
            break;
        case Item::Position:
            WriteNumber(ar, positions[f.position]->seg);
            ar << positions[f.position]->frac;
            break;
        case Item::Stamps:
            StoreStampRecords(ar, m_Stamps, &document);
            break;
        }
    }
}

CEmbPath::PathRecord CEmbPath::LoadPathRecord(CArchive& ar) {
    PathRecord rec;
    rec.base = LoadRecord(ar);
    const CDesignServices& services = ServicesFor(ar);
    IDesignDocument& document = services.Document();
    const bool memory = IsMemoryArchive(ar);
    const int version = document.GetLoadVersion();
    const bool colorNumbers = !memory && version < 41;
    const RecordForms forms(ar, memory || version >= 80 ? StampVersionMirrors : StampVersionPlain,
                            document.GetTilePatArray());

    CPathAttributes& a = rec.sewing.m_Attr;
    for (const auto& absent : kAbsentValues)
        a.SetInt(absent.attr, absent.value);
    rec.positions[0] = AnchorPos{0, 0.0f};
    rec.positions[1] = AnchorPos{0, 1.0f};
    rec.positions[2] = AnchorPos{0, 0.0f};
    rec.positions[3] = AnchorPos{0, 1.0f};

    auto readColor = [&]() -> UINT {
        if (colorNumbers) {
            const WORD number = WORD(ReadNumber(ar, Form::U16));
            const IDesignApplication& application = services.Application();
            if (version == 40 && application.GetLanguageID() == kJapaneseLanguageID)
                return application.ConvToSewID(WORD(application.ConvToBasicColor(number)));
            return application.ConvToSewID(number);
        }
        const int index = ReadNumber(ar, Form::S16);
        if (index < 0)
            Damaged("a thread list index is negative");
        return document.GetThreadID(index);
    };

    for (const Field& f : kRecord) {
        if (!InRecord(f, memory, version))
            continue;
        switch (f.item) {
        case Item::Open:
            rec.open = ReadNumber(ar, f.form);
            break;
        case Item::LineSew:
            rec.sewing.m_bLineSew = ReadNumber(ar, f.form);
            break;
        case Item::LineKind:
            rec.sewing.m_LineKind = LineSewKind(ReadNumber(ar, f.form));
            break;
        case Item::LineColor:
            rec.sewing.m_nLineColor = readColor();
            break;
        case Item::RegionSew:
            rec.sewing.m_bRegionSew = ReadNumber(ar, f.form);
            break;
        case Item::RegionKind:
            rec.sewing.m_RegionKind = RegionSewKind(ReadNumber(ar, f.form));
            break;
        case Item::RegionColor:
            rec.sewing.m_nRegionColor = readColor();
            break;
        case Item::Attr:
            if (IsGradationAttr(f.attr)) {
                a.GetGradation().Serialize(ar);
            } else if (IsPatternAttr(f.attr)) {
                CTilePat& pattern = a.GetPattern(f.attr);
                if (memory) {
                    pattern.Serialize(ar);
                    break;
                }
                const int index = ReadNumber(ar, Form::S16);
                if (index < 0)
                    Damaged("a pattern index is negative");
                // A pattern the object's kinds do not use is not in the design's tables: its index
                // lies past them and the pattern keeps its default.
                if (InTileTable(f.attr))
                    document.GetTilePat(index, &pattern);
                else
                    document.GetMotifPat(index, &pattern);
            } else if (PathAttrUnit(f.attr) == AttrUnit::Color) {
                a.SetInt(f.attr, int(readColor()));
            } else {
                a.SetInt(f.attr, ReadNumber(ar, f.form));
            }
            break;
        case Item::IgnoredWords: {
            WORD ignored[3] = {};
            ar >> ignored[0] >> ignored[1] >> ignored[2];
            break;
        }
        case Item::RadialBase:
            ar >> rec.radialBase.x >> rec.radialBase.y;
            break;
        case Item::CCircleBase:
            ar >> rec.ccircleBase.x >> rec.ccircleBase.y;
            break;
        case Item::Position: {
            AnchorPos& pos = rec.positions[f.position];
            pos.seg = ReadNumber(ar, Form::S16);
            ar >> pos.frac;
            if (!std::isfinite(pos.frac))
                Damaged("an entry or exit position is not a number");
            break;
        }
        case Item::Stamps:
            rec.stamps = LoadStampRecords(ar);
            break;
        }
    }
    if (memory)
        return rec;

    // Before version 60 files had no base points: the centre of the shape, in object coordinates.
    const auto shapeCentre = [&rec] {
        CPoint centre((rec.base.shape.left + rec.base.shape.right) / 2, (rec.base.shape.top + rec.base.shape.bottom) / 2);
        rec.base.trans.InverseTransform(&centre.x, &centre.y);
        return centre;
    };
    if (version < 60) {
        rec.radialBase = shapeCentre();
        rec.ccircleBase = shapeCentre();
    }
    // A base point far off the shape is taken as missing, as in those files.
    for (CPoint* base : {&rec.radialBase, &rec.ccircleBase})
        if (!NearShape(*base, rec.base.shape, rec.base.trans))
            *base = shapeCentre();

    // Patterns the kinds do not use take the document's current ones.
    if (a.GetGradation().GetParameterNum() == 0)
        a.GetGradation().SetTypicalPattern(1);
    const CPathAttributes& current = document.GetDefaultSewing().m_Attr;
    const RegionSewKind kind = rec.sewing.m_RegionKind;
    auto takeCurrent = [&](PathAttr attr) { a.GetPattern(attr) = current.GetPattern(attr); };
    if (rec.sewing.m_LineKind != LINE_MOTIF)
        takeCurrent(PathAttr::LineMotifPat);
    if (kind != REGION_PROG)
        takeCurrent(PathAttr::RegionTilePat);
    if (!(kind == REGION_STIPP && a.Get<PathAttr::RegionStipplingMotifUse>()))
        takeCurrent(PathAttr::RegionStipplingMotifPat);
    const bool motifRegion = kind == REGION_MOTIF || (kind == REGION_PIPE && a.Get<PathAttr::RegionPipingUseMotif>());
    if (!motifRegion || (a.Get<PathAttr::RegionMotif1Use>() == 0 && a.Get<PathAttr::RegionMotif1Pat>().GetSize() == 0))
        takeCurrent(PathAttr::RegionMotif1Pat);
    if (!motifRegion || (a.Get<PathAttr::RegionMotif2Use>() == 0 && a.Get<PathAttr::RegionMotif2Pat>().GetSize() == 0))
        takeCurrent(PathAttr::RegionMotif2Pat);
    return rec;
}

void CEmbPath::ApplyPathRecord(PathRecord&& rec) {
    ApplyRecord(rec.base);
    m_bOpen = rec.open;
    m_Sewing = std::move(rec.sewing);
    m_ptRadialBase = rec.radialBase;
    m_ptCCircleBase = rec.ccircleBase;
    m_LineEntry = rec.positions[0];
    m_LineExit = rec.positions[1];
    m_RegionEntry = rec.positions[2];
    m_RegionExit = rec.positions[3];
    m_Stamps = std::move(rec.stamps);
    m_bOutlineDirty = TRUE;
    InvalidateLineFigure();
    InvalidateAllStitches();
}
