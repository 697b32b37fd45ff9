#include "editor/ui/attributes/hints/HintTable.h"

#include "editor/ui/attributes/hints/HintIllustrations.h"

#include "platform/gdi/objects/SysColors.h"

#include <algorithm>
#include <array>

namespace {

using R = HintRoutine;
using V = HintValues;
using C = HintCaption;

constexpr HintRow kEditorHintRows[] = {
    {0, C::Plain, 5009, 0, 0, R::LineUndersew, V::None},
    {1, C::Plain, 291, 0, 0, R::Zigzag, V::None},
    {2, C::Plain, 5025, 0, 0, R::Zigzag, V::None},
    {3, C::Plain, 293, 0, 0, R::Run, V::None},
    {4, C::Plain, 294, 0, 0, R::Run, V::None},
    {5, C::Plain, 293, 0, 0, R::RunPitch, V::TriplePitch},
    {6, C::Plain, 5060, 0, 0, R::MotifLine, V::LineMotifSet},
    {7, C::Plain, 5027, 0, 0, R::MotifLine, V::LineMotifSet},
    {8, C::Plain, 5028, 0, 0, R::MotifLine, V::LineMotifSet},
    {9, C::Plain, 290, 0, 0, R::RunPitch, V::LineMotifRunPitch},
    {10, C::Plain, 5094, 0, 0, R::MotifLine, V::LineMotifSet},
    {11, C::Plain, 5076, 0, 0, R::MotifLine, V::LineMotifSet},
    {12, C::Plain, 5081, 0, 0, R::MotifLine, V::LineMotifSet},
    {13, C::HalfStitch, 7054, 5045, 5046, R::HalfStitch, V::LineHalfStitch},
    {14, C::Plain, 7079, 0, 0, R::SharpCorner, V::None},
    {15, C::Plain, 7074, 0, 0, R::EStitch, V::None},
    {16, C::Plain, 7074, 294, 0, R::EStitch, V::None},
    {17, C::Plain, 7074, 7076, 0, R::EStitch, V::None},
    {18, C::Plain, 7074, 7077, 0, R::EStitch, V::None},
    {19, C::Plain, 7075, 0, 0, R::VStitch, V::None},
    {20, C::Plain, 7075, 294, 0, R::VStitch, V::None},
    {21, C::Plain, 7075, 7077, 0, R::VStitch, V::None},
    {22, C::Plain, 5004, 0, 0, R::Stem, V::None},
    {23, C::Plain, 5084, 0, 0, R::Stem, V::None},
    {24, C::Plain, 5085, 0, 0, R::Stem, V::None},
    {25, C::Plain, 5086, 0, 0, R::Stem, V::None},
    {26, C::Plain, 5081, 0, 0, R::Stem, V::None},
    {27, C::Plain, 292, 0, 0, R::Candlewick, V::None},
    {28, C::Plain, 5090, 0, 0, R::Candlewick, V::None},
    {29, C::Plain, 5084, 0, 0, R::Candlewick, V::None},
    {30, C::Plain, 5081, 0, 0, R::Candlewick, V::None},
    {31, C::Plain, 7084, 0, 0, R::LineConnection, V::None},
    {32, C::Plain, 7086, 0, 0, R::CutRest, V::None},
    {33, C::Plain, 7085, 0, 0, R::CutNeedle, V::None},
    {34, C::Plain, 5009, 0, 0, R::RegionUndersew, V::None},
    {35, C::Plain, 5009, 0, 0, R::PunchUndersew, V::None},
    {36, C::Plain, 5026, 0, 0, R::DensityOrDirection, V::None},
    {37, C::DirectionType, 305, 5070, 5071, R::DirectionType, V::None},
    {38, C::Plain, 306, 0, 0, R::DirectionAngle, V::None},
    {39, C::Plain, 5010, 0, 0, R::PullComp, V::None},
    {40, C::Plain, 296, 0, 0, R::StepPitch, V::None},
    {41, C::Plain, 297, 0, 0, R::StepPitch, V::None},
    {42, C::Plain, 5063, 0, 0, R::ProgFill, V::None},
    {43, C::Plain, 5039, 0, 0, R::ProgFill, V::None},
    {44, C::TileOffsetDir, 5036, 5037, 0, R::ProgFill, V::None},
    {45, C::Plain, 5038, 0, 0, R::ProgFill, V::None},
    {46, C::Plain, 5072, 0, 0, R::ProgFillBaseSew, V::None},
    {47, C::Plain, 5064, 0, 0, R::MotifFill, V::None},
    {48, C::Plain, 5061, 0, 0, R::MotifLine, V::Motif1Set},
    {49, C::Plain, 5029, 0, 0, R::MotifLine, V::Motif1Set},
    {50, C::Plain, 5031, 0, 0, R::MotifLine, V::Motif1Set},
    {51, C::Plain, 5095, 0, 0, R::MotifFill, V::None},
    {52, C::Plain, 5096, 0, 0, R::MotifFill, V::None},
    {53, C::Plain, 5077, 0, 0, R::MotifFill, V::None},
    {54, C::Plain, 5078, 0, 0, R::MotifFill, V::None},
    {55, C::Plain, 5062, 0, 0, R::MotifLine, V::Motif2Set},
    {56, C::Plain, 5030, 0, 0, R::MotifLine, V::Motif2Set},
    {57, C::Plain, 5032, 0, 0, R::MotifLine, V::Motif2Set},
    {58, C::Plain, 5097, 0, 0, R::MotifFill, V::None},
    {59, C::Plain, 5098, 0, 0, R::MotifFill, V::None},
    {60, C::Plain, 5079, 0, 0, R::MotifFill, V::None},
    {61, C::Plain, 5080, 0, 0, R::MotifFill, V::None},
    {62, C::Plain, 5033, 0, 0, R::MotifFill, V::None},
    {63, C::Plain, 5034, 0, 0, R::MotifFill, V::None},
    {64, C::Plain, 5035, 0, 0, R::MotifRunPitch, V::None},
    {65, C::Plain, 5065, 0, 0, R::Feather, V::None},
    {66, C::Plain, 5067, 0, 0, R::Feather, V::None},
    {67, C::Plain, 5066, 0, 0, R::Feather, V::None},
    {68, C::Plain, 5068, 0, 0, R::Feather, V::None},
    {69, C::Plain, 397, 0, 0, R::CrossSize, V::None},
    {70, C::Plain, 398, 0, 0, R::CrossTimes, V::None},
    {71, C::Plain, 7056, 292, 0, R::CircleDensity, V::None},
    {72, C::Plain, 7056, 293, 0, R::RunPitch, V::CirclePitch},
    {73, C::Plain, 7057, 292, 0, R::RadialDensity, V::None},
    {74, C::Plain, 7057, 293, 0, R::RunPitch, V::RadialPitch},
    {75, C::Plain, 7058, 292, 0, R::SpiralDensity, V::None},
    {76, C::Plain, 7058, 293, 0, R::RunPitch, V::SpiralPitch},
    {77, C::Plain, 7059, 292, 0, R::PipingRows, V::PipingRowValues},
    {80, C::Plain, 7055, 0, 0, R::TurningType, V::None},
    {81, C::Plain, 7050, 0, 0, R::RunningRoute, V::RouteType},
    {82, C::HalfStitch, 7054, 5045, 5046, R::HalfStitch, V::RegionHalfStitch},
    {83, C::Plain, 7061, 0, 0, R::DensGradation, V::None},
    {84, C::Plain, 293, 0, 0, R::RunPitch, V::StipplingPitch},
    {85, C::Plain, 7146, 0, 0, R::StipplingSpace, V::None},
    {86, C::Plain, 7059, 306, 0, R::PipingDirection, V::PipingDirectionValues},
    {87, C::Plain, 7059, 292, 0, R::PipingDirection, V::PipingDirectionValues},
    {88, C::Plain, 7059, 297, 0, R::PipingRows, V::PipingRowValues},
    {89, C::Plain, 7059, 293, 0, R::PipingRows, V::PipingRowValues},
    {90, C::Plain, 5064, 0, 0, R::MotifLine, V::StipplingMotifSet},
    {91, C::Plain, 5060, 0, 0, R::MotifLine, V::StipplingMotifSet},
    {92, C::Plain, 5027, 0, 0, R::MotifLine, V::StipplingMotifSet},
    {93, C::Plain, 5028, 0, 0, R::MotifLine, V::StipplingMotifSet},
    {94, C::Plain, 5094, 0, 0, R::MotifLine, V::StipplingMotifSet},
    {95, C::Plain, 5076, 0, 0, R::MotifLine, V::StipplingMotifSet},
    {96, C::Plain, 290, 0, 0, R::RunPitch, V::StipplingMotifRunPitch},
    {97, C::Plain, 7084, 0, 0, R::RegionConnection, V::None},
    {98, C::Plain, 7180, 0, 0, R::NetFill, V::NetFillInterval},
    {99, C::Plain, 7173, 0, 0, R::NetFill, V::NetFillInterval},
    {100, C::Plain, 7181, 0, 0, R::NetFill, V::NetFillInterval},
};

// The tracing program's ids with their captions and the editor id whose illustration and values
// they take.
struct TracingHintSource {
    int id;
    HintCaption caption;
    UINT first, second, third;
    int editorId;
};

constexpr TracingHintSource kTracingHintSources[] = {
    {0, C::Plain, 5009, 0, 0, 0},
    {1, C::Plain, 523, 0, 0, 1},
    {2, C::Plain, 5025, 0, 0, 2},
    {3, C::Plain, 525, 0, 0, 3},
    {4, C::Plain, 526, 0, 0, 4},
    {5, C::Plain, 525, 0, 0, 5},
    {6, C::Plain, 5060, 0, 0, 6},
    {7, C::Plain, 5027, 0, 0, 7},
    {8, C::Plain, 5028, 0, 0, 8},
    {9, C::Plain, 555, 0, 0, 9},
    {10, C::Plain, 5091, 0, 0, 11},
    {11, C::HalfStitch, 7054, 5045, 5046, 13},
    {12, C::Plain, 547, 0, 0, 14},
    {20, C::Plain, 5009, 0, 0, 34},
    {22, C::Plain, 5026, 0, 0, 36},
    {23, C::DirectionType, 5302, 5303, 5304, 37},
    {24, C::Plain, 5305, 0, 0, 38},
    {25, C::Plain, 5010, 0, 0, 39},
    {26, C::Plain, 528, 0, 0, 40},
    {27, C::Plain, 529, 0, 0, 41},
    {28, C::Plain, 5063, 0, 0, 42},
    {29, C::Plain, 5039, 0, 0, 43},
    {30, C::TileOffsetDir, 5036, 5037, 0, 44},
    {31, C::Plain, 5038, 0, 0, 45},
    {32, C::Plain, 5086, 0, 0, 46},
    {33, C::Plain, 5064, 0, 0, 47},
    {34, C::Plain, 5061, 0, 0, 48},
    {35, C::Plain, 5029, 0, 0, 49},
    {36, C::Plain, 5031, 0, 0, 50},
    {37, C::Plain, 5092, 0, 0, 48},
    {38, C::Plain, 5093, 0, 0, 54},
    {39, C::Plain, 5062, 0, 0, 55},
    {40, C::Plain, 5030, 0, 0, 56},
    {41, C::Plain, 5032, 0, 0, 57},
    {42, C::Plain, 5094, 0, 0, 55},
    {43, C::Plain, 5095, 0, 0, 61},
    {44, C::Plain, 5033, 0, 0, 62},
    {45, C::Plain, 5034, 0, 0, 63},
    {46, C::Plain, 5035, 0, 0, 64},
    {51, C::Plain, 5081, 0, 0, 69},
    {52, C::Plain, 5082, 0, 0, 70},
    {53, C::Plain, 7056, 524, 0, 71},
    {54, C::Plain, 7056, 525, 0, 72},
    {55, C::Plain, 7057, 524, 0, 73},
    {56, C::Plain, 7057, 525, 0, 74},
    {57, C::Plain, 7058, 524, 0, 75},
    {58, C::Plain, 7058, 525, 0, 76},
    {59, C::Plain, 7059, 524, 0, 77},
    {62, C::Plain, 7055, 0, 0, 80},
    {63, C::Plain, 7050, 0, 0, 81},
    {64, C::HalfStitch, 7054, 5045, 5046, 82},
    {65, C::Plain, 7061, 0, 0, 83},
    {66, C::Plain, 525, 0, 0, 84},
    {67, C::Plain, 7133, 0, 0, 85},
    {69, C::Plain, 7059, 524, 0, 87},
    {70, C::Plain, 7059, 529, 0, 88},
    {71, C::Plain, 7059, 525, 0, 89},
    {72, C::Plain, 5064, 0, 0, 90},
    {73, C::Plain, 5060, 0, 0, 91},
    {74, C::Plain, 5027, 0, 0, 92},
    {75, C::Plain, 5028, 0, 0, 93},
    {76, C::Plain, 5091, 0, 0, 95},
    {77, C::Plain, 555, 0, 0, 96},
};

constexpr size_t kTracingHintCount = std::size(kTracingHintSources);

constexpr const HintRow* EditorRowOf(int id) {
    for (const HintRow& row : kEditorHintRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

constexpr std::array<HintRow, kTracingHintCount> MakeTracingRows() {
    std::array<HintRow, kTracingHintCount> rows{};
    for (size_t i = 0; i < kTracingHintCount; ++i) {
        const TracingHintSource& s = kTracingHintSources[i];
        const HintRow* editor = EditorRowOf(s.editorId);
        rows[i] = HintRow{s.id, s.caption, s.first, s.second, s.third, editor->routine, editor->values};
    }
    return rows;
}

constexpr std::array<HintRow, kTracingHintCount> kTracingHintRows = MakeTracingRows();

using F = SewAttrField;

} // namespace

std::span<const HintRow> EditorHintRows() {
    return kEditorHintRows;
}
std::span<const HintRow> TracingHintRows() {
    return kTracingHintRows;
}

const HintRow* FindHintRow(std::span<const HintRow> rows, int id) {
    const auto it = std::lower_bound(rows.begin(), rows.end(), id,
                                     [](const HintRow& row, int value) { return row.id < value; });
    return it != rows.end() && it->id == id ? &*it : nullptr;
}

std::string HintCaptionText(const HintRow& row, const HintInputs& in, const HintStringLoader& load) {
    std::string text;
    switch (row.caption) {
    case C::Plain:
        text = load(row.first);
        if (row.second)
            text += " " + load(row.second);
        break;
    case C::HalfStitch: {
        const F f = row.values == V::RegionHalfStitch ? F::RegionHalfStitch : F::LineHalfStitch;
        text = load(row.first);
        if (in.Defined(f))
            text += " " + load(in.I(f) != 0 ? row.second : row.third);
        break;
    }
    case C::DirectionType:
        text = load(row.first);
        if (in.Defined(F::RegionDirectionType))
            text += " " + load(in.I(F::RegionDirectionType) == 0 ? row.second : row.third);
        break;
    case C::TileOffsetDir:
        text = load(in.I(F::RegionTileOffsetDir) == 0 ? row.first : row.second);
        break;
    }
    return text;
}

void BuildHintIllustration(HintFigure& fig, const HintRow& row, const HintInputs& in, bool tracing) {
    using namespace SewAttrHints;
    auto motifSet = [&](F pat, F w, F h, F ha, F va, F offset, F interval) {
        MotifLine(fig, in, &in.Pat(pat), in.F(w), in.F(h), in.I(ha), in.I(va), tracing ? 0.0f : in.F(offset),
                  in.F(interval), tracing);
    };
    switch (row.routine) {
    case R::LineUndersew:
        return LineUndersew(fig, in);
    case R::Zigzag:
        return Zigzag(fig, in);
    case R::Run:
        return Run(fig, in);
    case R::RunPitch: {
        F f = F::LineTriplePitch;
        switch (row.values) {
        case V::LineMotifRunPitch:
            f = F::LineMotifRunPitch;
            break;
        case V::CirclePitch:
            f = F::RegionCCirclePitch;
            break;
        case V::RadialPitch:
            f = F::RegionRadialPitch;
            break;
        case V::SpiralPitch:
            f = F::RegionSpiralPitch;
            break;
        case V::StipplingPitch:
            f = F::RegionStipplingPitch;
            break;
        case V::StipplingMotifRunPitch:
            f = F::RegionStipplingMotifRunPitch;
            break;
        default:
            break;
        }
        return RunPitch(fig, in, in.F(f));
    }
    case R::MotifLine:
        switch (row.values) {
        case V::Motif1Set:
            return motifSet(F::RegionMotif1Pat, F::RegionMotif1Width, F::RegionMotif1Height,
                            F::RegionMotif1HArrange, F::RegionMotif1VArrange, F::RegionMotif1HOffset,
                            F::RegionMotif1HInterval);
        case V::Motif2Set:
            return motifSet(F::RegionMotif2Pat, F::RegionMotif2Width, F::RegionMotif2Height,
                            F::RegionMotif2HArrange, F::RegionMotif2VArrange, F::RegionMotif2HOffset,
                            F::RegionMotif2HInterval);
        case V::StipplingMotifSet:
            return motifSet(F::RegionStipplingMotifPat, F::RegionStipplingMotifWidth,
                            F::RegionStipplingMotifHeight, F::RegionStipplingMotifHArrange,
                            F::RegionStipplingMotifVArrange, F::RegionStipplingMotifOffset,
                            F::RegionStipplingMotifInterval);
        default:
            return motifSet(F::LineMotifPat, F::LineMotifWidth, F::LineMotifHeight, F::LineMotifHArrange,
                            F::LineMotifVArrange, F::LineMotifOffset, F::LineMotifInterval);
        }
    case R::HalfStitch: {
        const F f = row.values == V::RegionHalfStitch ? F::RegionHalfStitch : F::LineHalfStitch;
        return HalfStitch(fig, in, in.I(f), in.Defined(f));
    }
    case R::SharpCorner:
        return SharpCorner(fig, in, tracing);
    case R::EStitch:
        return EVStitch(fig, in, 0);
    case R::VStitch:
        return EVStitch(fig, in, 1);
    case R::Stem:
        return Stem(fig, in);
    case R::Candlewick:
        return Candlewick(fig, in);
    case R::LineConnection:
        return LineConnection(fig, in);
    case R::CutRest:
        return CutRest(fig, in);
    case R::CutNeedle:
        return CutNeedle(fig, in);
    case R::RegionUndersew:
        return RegionUndersew(fig, in);
    case R::PunchUndersew:
        return PunchUndersew(fig, in);
    case R::DensityOrDirection:
        if (in.target == SewAttrTargetShape && in.I(F::RegionDirectionType) == 0)
            return DirectionAngle(fig, in);
        return FillDensity(fig, in);
    case R::DirectionType:
        return DirectionType(fig, in);
    case R::DirectionAngle:
        return DirectionAngle(fig, in);
    case R::PullComp:
        return PullComp(fig, in);
    case R::StepPitch:
        return StepPitch(fig, in);
    case R::ProgFill:
        return ProgFill(fig, in);
    case R::ProgFillBaseSew:
        return ProgFillBaseSew(fig, in);
    case R::MotifFill:
        return MotifFill(fig, in);
    case R::MotifRunPitch:
        return MotifRunPitch(fig, in);
    case R::Feather:
        return Feather(fig, in);
    case R::CrossSize:
        return CrossSize(fig, in);
    case R::CrossTimes:
        return CrossTimes(fig, in);
    case R::CircleDensity:
        return CircleDensity(fig, in);
    case R::RadialDensity:
        return RadialDensity(fig, in);
    case R::SpiralDensity:
        return SpiralDensity(fig, in);
    case R::PipingRows:
        return PipingRows(fig, in, in.F(F::RegionPipingPitch), in.F(F::RegionPipingDensity),
                          in.I(F::RegionPipingFrequency));
    case R::TurningType:
        return TurningType(fig, in);
    case R::RunningRoute:
        return RunningRoute(fig, in, in.I(F::RegionRunningRouteType));
    case R::DensGradation:
        return DensGradation(fig, in);
    case R::StipplingSpace:
        return StipplingSpace(fig, in);
    case R::PipingDirection:
        return PipingDirection(fig, in, in.I(F::RegionPipingDirection), in.F(F::RegionPipingDensity));
    case R::RegionConnection:
        return RegionConnection(fig, in);
    case R::NetFill:
        return NetFill(fig, in, in.F(F::RegionNetFillInterval));
    }
}

HintFigure BuildHintFigure(const HintInputs& in, std::span<const HintRow> rows, const HintStringLoader& load,
                           bool tracing) {
    HintFigure fig;
    const HintRow* row = FindHintRow(rows, in.hintId);
    if (!row) {
        fig.Fill(0, 0, in.width, in.height, GetSysColor(COLOR_BTNFACE));
        return fig;
    }
    const std::string caption = HintCaptionText(*row, in, load);
    BuildHintIllustration(fig, *row, in, tracing);
    fig.Text(3, 3, caption);
    return fig;
}
