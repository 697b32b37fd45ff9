// The main frame's ids: its bars and panes, the frame's own messages and the commands it routes.
// They lie below the frame, as the parts that send the frame its messages (the card write's wait
// dialog and its progress relay) must not include it.
#pragma once

#include "platform/core/base/Types.h"

namespace FrameIds {

// Bars and panes.
constexpr UINT RibbonBar = 59398;
constexpr UINT StatusBar = 59393;
constexpr UINT ColorPane = 59401;
constexpr UINT SewAttrPane = 59403;
constexpr UINT TextAttrPane = 59404;
constexpr UINT SimulatorPane = 59405;
constexpr UINT SewingOrderWindow = 1930;
// The horizontal ruler has an id of its own: sharing the ribbon's would let a lookup by id find
// the wrong bar and mix their stored states.
constexpr UINT HorizontalRuler = 59402;
constexpr UINT VerticalRuler = 59399;
constexpr UINT DockingManagerFrame = 124;

// The frame's own messages.
constexpr UINT MsgProgressBegin = 5121;
constexpr UINT MsgProgressRange = 5122;
constexpr UINT MsgProgressStep = 5123;
constexpr UINT MsgProgressEnd = 5124;
constexpr UINT MsgCloseImportDialog = 13318;
constexpr UINT MsgCloseStampDialog = 13320;
constexpr UINT MsgCloseReferenceWindow = 13321;
constexpr UINT MsgShowWaitDialog = 13323;
constexpr UINT MsgHideWaitDialog = 13324;
constexpr UINT MsgCloseRealViewOptions = 13326;
constexpr UINT MsgWaitDialogStep = 13327;
constexpr UINT MsgTopWizard = 13361;

// The status bar.
constexpr UINT StatusInformation = 120;
// The Cancel button beside the progress of work that may be stopped.
constexpr UINT ProgressCancel = 8912;
// MsgProgressStep's answer once the user asked the work to stop.
constexpr LONG_PTR ProgressStopAsked = 1;
constexpr UINT StatusBitmap = 8100;
// The view category's zoom commands.
constexpr UINT ZoomActualSize = 142;
constexpr UINT ZoomSelection = 143;
constexpr UINT ZoomWholePage = 144;
constexpr UINT StatusZoomSlider = 8200;
// The ribbon's length edits: the grid interval and the layout copy's distance.
constexpr UINT GridIntervalEdit = 8406;
constexpr UINT LayoutCopyValueEdit = 8962;
constexpr UINT StatusZoomPercent = 8201;

// Visual styles.
constexpr UINT LookFirst = 23;
constexpr UINT LookLast = 31;
constexpr UINT LookDefault = 28;

// Tool commands.
constexpr UINT SelectGallery = 32900;
constexpr UINT ToolCommandFirst = 32899;
constexpr UINT BackToSelect = 32899;
constexpr UINT NeverEnabled = 32901;
constexpr UINT ZoomGallery = 32902;
constexpr UINT PanTool = 32903;
constexpr UINT TextGallery = 32904;
constexpr UINT ShapeGallery = 32905;
constexpr UINT SpecialShapeGallery = 32906;
constexpr UINT CurveGallery = 32907;
constexpr UINT PunchGallery = 32908;
constexpr UINT RulerTool = 32909;
constexpr UINT SplitTool = 32910;
constexpr UINT StampGallery = 32911;
constexpr UINT LayoutCopyKindGallery = 32912;
constexpr UINT LayoutCopyPlain = 32913;
constexpr UINT EscapeTool = 32914;
constexpr UINT CurveModeFirst = 8431;
constexpr UINT CurveModeLast = 8438;
constexpr UINT PunchModeFirst = 8451;
constexpr UINT PunchModeLast = 8455;

// Contextual categories.
constexpr UINT ContextSpecialShape = 8429;
constexpr UINT ContextCurve = 8430;
constexpr UINT ContextRectangle = 8440;
constexpr UINT ContextText = 8442;
constexpr UINT ContextPunch = 8450;
constexpr UINT ContextStitch = 8457;

// Print commands of the framework's preview.
constexpr UINT PreviewPrint = 58116;
constexpr UINT PreviewClose = 58112;
constexpr UINT PrintMenu = 8211;

} // namespace FrameIds

// The frame modes: which tool group is active.
enum EFrameMode {
    FrameModeSelect = 0,
    FrameModeZoom = 2,
    FrameModeText = 3,
    FrameModeCircle = 4,
    FrameModeSpecialShape = 5,
    FrameModeCurve = 6,
    FrameModePunch = 7,
    FrameModeRuler = 8,
    FrameModeSplit = 9,
    FrameModeStamp = 10,
    FrameModeRectangle = 11,
    FrameModeLayoutCopyKind = 12,
    FrameModeLayoutCopy = 13,
    FrameModePan = 14,
};
