// The hint ids as data: each row's caption strings, illustration and the values it is handed;
// the editor's ids 0 to 100 and the tracing program's 0 to 77. BuildHintFigure turns an id into
// the whole hint picture (illustration, then caption at (3, 3)); an id without a row gives the
// button-face colour and no caption.
#pragma once

#include "editor/ui/attributes/hints/HintFigure.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

enum class HintRoutine : unsigned char {
    LineUndersew,
    Zigzag,
    Run,
    RunPitch,
    MotifLine,
    HalfStitch,
    SharpCorner,
    EStitch,
    VStitch,
    Stem,
    Candlewick,
    LineConnection,
    CutRest,
    CutNeedle,
    RegionUndersew,
    PunchUndersew,
    // Id 36: the direction angle for a shape whose direction type is 0, else the fill density.
    DensityOrDirection,
    DirectionType,
    DirectionAngle,
    PullComp,
    StepPitch,
    ProgFill,
    ProgFillBaseSew,
    MotifFill,
    MotifRunPitch,
    Feather,
    CrossSize,
    CrossTimes,
    CircleDensity,
    RadialDensity,
    SpiralDensity,
    PipingRows,
    TurningType,
    RunningRoute,
    DensGradation,
    StipplingSpace,
    PipingDirection,
    RegionConnection,
    NetFill,
};

// The values a row hands its illustration beyond the window.
enum class HintValues : unsigned char {
    None,
    TriplePitch,
    LineMotifRunPitch,
    LineMotifSet,
    Motif1Set,
    Motif2Set,
    StipplingMotifSet,
    LineHalfStitch,
    RegionHalfStitch,
    CirclePitch,
    RadialPitch,
    SpiralPitch,
    PipingRowValues,
    RouteType,
    StipplingPitch,
    StipplingMotifRunPitch,
    PipingDirectionValues,
    NetFillInterval,
};

// How a caption is built from its strings.
enum class HintCaption : unsigned char {
    Plain,         // first, or first + " " + second
    HalfStitch,    // first, + second (value not 0) or third (0) when the value is defined
    DirectionType, // first, + second (type 0) or third (other) when the type is defined
    TileOffsetDir, // first for rows offset (0), second for columns offset
};

struct HintRow {
    int id;
    HintCaption caption;
    UINT first, second, third;
    HintRoutine routine;
    HintValues values;
};

// The editor's rows, in id order (78 and 79 have none).
std::span<const HintRow> EditorHintRows();
// The tracing program's rows: its captions with the routine and values of the editor id it
// stands for (ids 37 and 42 draw the motif line of motif 1 and motif 2).
std::span<const HintRow> TracingHintRows();
const HintRow* FindHintRow(std::span<const HintRow> rows, int id);

using HintStringLoader = std::function<std::string(UINT id)>;

// The caption of a row under the pane's values.
std::string HintCaptionText(const HintRow& row, const HintInputs& in, const HintStringLoader& load);
// The illustration of a row, without its caption.
void BuildHintIllustration(HintFigure& fig, const HintRow& row, const HintInputs& in, bool tracing);
// The whole hint for in.hintId: the illustration and the caption over it, or the button-face
// colour alone for an id without a row.
HintFigure BuildHintFigure(const HintInputs& in, std::span<const HintRow> rows, const HintStringLoader& load,
                           bool tracing = false);
