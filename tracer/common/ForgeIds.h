// The tracing program's numbers: its window class, profile section, private messages, commands,
// ribbon elements and the resource ids it loads from forgeres.
#pragma once

#include "platform/core/base/UnitConversions.h"
#include "platform/framework/Messages.h"

namespace ForgeIds {

inline constexpr const char* ClassName = "TraceforgeClass";
inline constexpr const char* EditorClassName = "HoopdeskClass";
inline constexpr const char* Section = "Sysenv";
inline constexpr const char* ProgramName = "Traceforge";
inline constexpr const char* ResourceLibrary = "forgeres";
// The argument with which the editor starts the program to hand it a picture.
inline constexpr const char* ShareImageArgument = "VeldShareImageFromHD";

// ---- Resource strings ----
inline constexpr UINT LanguageString = 3700;
inline constexpr UINT BrandString = 3701;
inline constexpr UINT FirstColourName = 921;
inline constexpr UINT LastColourName = 1014;
inline constexpr UINT ProgramIcon = 2;
inline constexpr UINT AppTitle = 57344;
inline constexpr UINT UntitledName = 61443;
inline constexpr UINT SaveQuestion = 61699;
inline constexpr UINT OpenTitle = 61440;
inline constexpr UINT SaveTitle = 61441;

// ---- Messages by id ----
inline constexpr UINT MsgNoMemory = 641;
inline constexpr UINT MsgNameTooLong = 640;
inline constexpr UINT MsgFileNotFound = 644;
inline constexpr UINT MsgNoPicture = 645;
inline constexpr UINT MsgPictureRefused = 647;
inline constexpr UINT MsgNotWritten = 649;
inline constexpr UINT MsgOutlineNotWritten = 650;
// The same with the file (%1) and the system's cause (%2).
inline constexpr UINT MsgNotWrittenBecause = 651;
inline constexpr UINT MsgOutlineNotWrittenBecause = 652;
inline constexpr UINT MsgLineImageSize = 653;
inline constexpr UINT MsgOlderFormat = 658;
inline constexpr UINT MsgPatternMakerStart = 660;
inline constexpr UINT MsgEditorStart = 663;
// The editor was started but made no window in its time: the design was not handed over.
inline constexpr UINT MsgEditorNoAnswer = 664;
inline constexpr UINT MsgLinkFailed = 674;
inline constexpr UINT MsgManualMissing = 675;
inline constexpr UINT MsgManualNoProgram = 676;
inline constexpr UINT MsgUnreadable = 1300;
inline constexpr UINT MsgNewerVersion = 1301;
// The second line of 1300 where the picture reader knows why.
inline constexpr UINT MsgNotAPicture = 1302;
inline constexpr UINT MsgPictureDamaged = 1303;
inline constexpr UINT MsgPictureTooLarge = 1304;
// The progress window of a long engine step (layout 1330): its title, the steps it names, the
// text while a stop takes effect; the status text of a cancelled trace; the message of a step that
// stopped on a fault.
inline constexpr UINT ProgressTitle = 1333;
inline constexpr UINT StepTrace = 1334;
inline constexpr UINT StepAreas = 1335;
inline constexpr UINT StepLineImage = 1336;
inline constexpr UINT StepStitches = 1337;
inline constexpr UINT MsgTraceCancelled = 1338;
inline constexpr UINT ProgressStopping = 1339;
inline constexpr UINT MsgStepFault = 1349;
// The status text of a command the stitch preview disables.
inline constexpr UINT PromptLeavePreview = 1350;
// The second line of message 643: what the trace met and what to do (TraceFault Window to Model,
// then a reason the run did not name).
inline constexpr UINT TraceFaultWindow = 1340;
inline constexpr UINT TraceFaultMemory = 1341;
inline constexpr UINT TraceFaultRegion = 1342;
inline constexpr UINT TraceFaultThinning = 1343;
inline constexpr UINT TraceFaultNodes = 1344;
inline constexpr UINT TraceFaultChain = 1345;
inline constexpr UINT TraceFaultConversion = 1346;
inline constexpr UINT TraceFaultModel = 1347;
inline constexpr UINT TraceFaultOther = 1348;
inline constexpr UINT MsgColourDbMissing = 1810;
inline constexpr UINT MsgColourDbDamaged = 1809;
inline constexpr UINT MsgPictureResize = 61255;
inline constexpr UINT MsgNoScanner = 3798;
inline constexpr UINT MsgWaiting = 3799;
inline constexpr UINT BackupName = 543;
inline constexpr UINT LinkTarget = 673;

// ---- Private window messages ----
inline constexpr UINT VmRealizePalette = 0x4400;
inline constexpr UINT FmStageChanged = 0x4401;
inline constexpr UINT VmPreviewConversion = 0x4402;
inline constexpr UINT FmDefaultAttrsChanged = 0x4406;
inline constexpr UINT VmExtent = 0x4411;
inline constexpr UINT VmWriteBlock = 0x4412;
inline constexpr UINT FmStartWizard = 0x4415;
inline constexpr UINT VmNewLineImage = 0x4416;
inline constexpr UINT VmPictureOpened = 0x4417;
inline constexpr UINT VmPastePicture = 0x4418;
inline constexpr UINT VmScanPicture = 0x441B;
inline constexpr UINT FmCloseReference = 0x4423;
// The frame takes the picture the editor handed over (posted to itself after the answer).
inline constexpr UINT FmTakeSharedPicture = 0x4428;
inline constexpr UINT PmApplyPendingEdit = 0x4413;
inline constexpr UINT VmSettingPages = 0x4425;
// The view: open the attribute setting window on page wParam (1 the thread colour); the sewing
// target changed, reload the window's parts (wParam 2 regions, 1 lines, 0 off).
inline constexpr UINT VmOpenSetting = 0x4426;
inline constexpr UINT VmLoadSetting = 0x4427;
// The stamp attribute window (layout 330) is to be destroyed.
inline constexpr UINT VmCloseStamp = 0x4422;
inline constexpr UINT DlgStamp = 330;
// The stamp window's own controls (the angle field, its spin and dial, Apply, the pattern list
// and its scroll bar), what its dial sends it, and its largest stamp: 100 mm.
inline constexpr UINT StampAngleEdit = 1670, StampAngleSpin = 1671, StampDialPlace = 1669, StampApply = 331;
inline constexpr UINT StampPatternList = 1159, StampPatternScroll = 1160;
inline constexpr UINT StampDialTurned = 0x4421;
inline constexpr int StampMaxSize = 1000;
inline constexpr UINT FmProgressBegin = 0x1401;
inline constexpr UINT FmProgressRange = 0x1402;
inline constexpr UINT FmProgressPos = 0x1403;
inline constexpr UINT FmProgressEnd = 0x1404;

// ---- Commands ----
inline constexpr UINT CmdWizard = 273;
// Why the start-up wizard's Open is greyed: no recent file chosen, or none there.
inline constexpr UINT WizardOpenNoChoiceTip = 9000;
inline constexpr UINT WizardOpenNoFilesTip = 9001;
inline constexpr UINT CmdNewLineImage = 272;
inline constexpr UINT CmdPastePicture = 274;
inline constexpr UINT CmdCopyPicture = 275;
inline constexpr UINT CmdPictureMenu = 3402;
inline constexpr UINT CmdOpenPicture = 3803;
inline constexpr UINT CmdSelectScanner = 61208;
inline constexpr UINT CmdScan = 61209;
inline constexpr UINT CmdManual = 32786;
inline constexpr UINT CmdLink = 669;
inline constexpr UINT CmdOptions = 3811;
inline constexpr UINT CmdPatternMaker = 32799;
inline constexpr UINT CmdEditor = 32801;
inline constexpr UINT CmdDesignPage = 32794;
inline constexpr UINT CmdReference = 382;
// The texts of the reference window's tabs: the figures and the picture they come from.
inline constexpr UINT RefDesignTab = 6257;
inline constexpr UINT RefPictureTab = 6258;
inline constexpr UINT CmdShowGrid = 3804;
inline constexpr UINT CmdGridDialog = 32773;
inline constexpr UINT CmdWithAxes = 3806;
// The grid size edit of the figure view: tenths of a millimetre, 1 to 25.4 mm as the grid dialog.
inline constexpr UINT EditGridSize = 3805;
inline constexpr int GridSizeMinTenths = 10, GridSizeMaxTenths = Units::kTenthsPerInch;
inline constexpr UINT CmdFirstLook = 3210;
inline constexpr UINT CmdLastLook = 3218;
inline constexpr UINT DefaultLook = 3215;
// Tools: 10001 to 10029 (pens 10001-10005, zoom 10006/10008, erasers 10025-10029).
inline constexpr UINT CmdFirstTool = 10001;
inline constexpr UINT CmdLastTool = 10029;
inline constexpr UINT CmdFitLineImage = 10007;
inline constexpr UINT CmdPan = 3408;
inline constexpr UINT GalleryPens = 3404;
inline constexpr UINT GalleryErasers = 3405;
inline constexpr UINT GalleryZoom = 3406;
inline constexpr UINT GalleryLineTools = 3409;
inline constexpr UINT GalleryStampTools = 3410;
// The view: the frame chose figure tool wParam.
inline constexpr UINT VmToolChosen = 0x440F;
// The stage commands: back to the picture, to the line image, the trace, to the sewing
// attributes, the stitch preview.
inline constexpr UINT CmdToLineImage = 32781;
inline constexpr UINT CmdToPicture = 32780;
inline constexpr UINT CmdToSewAttr = 32782;
inline constexpr UINT CmdToFigure = 32783;
inline constexpr UINT CmdStitchPreview = 32775;
// The combined sewing controls of stage 6: the stitch kind, the thread colour, sewing on and off.
inline constexpr UINT CmdSewKind = 3808;
inline constexpr UINT CmdSewColour = 3809;
inline constexpr UINT CmdSewToggle = 3810;
inline constexpr UINT CmdSend = 32790;
inline constexpr UINT CmdRealistic = 469;
inline constexpr UINT CmdSewingOrder = 32793;
inline constexpr UINT CmdAttrSetting = 32792;
inline constexpr UINT CmdSimulator = 128;
// The traced image under the figures: its placement, the levels darkest to off, the next level,
// the slider.
inline constexpr UINT CmdUnderlayPlace = 32840;
inline constexpr UINT CmdUnderlayFirst = 32841;
inline constexpr UINT CmdUnderlayLast = 32845;
inline constexpr UINT CmdUnderlayNext = 32850;
inline constexpr UINT SliderUnderlay = 3807;
inline constexpr UINT CmdDelete = 32768;
// The figure commands of stage 5: the select tool, select all, duplicate, the mirrors (top to
// bottom, left to right), split at the node, the scale and rotate menu and its two dialogs, the
// repaint of the status bar.
inline constexpr UINT CmdSelectTool = 10009;
inline constexpr UINT CmdSelectAll = 32770;
inline constexpr UINT CmdDuplicate = 32769;
inline constexpr UINT CmdMirrorTopBottom = 32796, CmdMirrorLeftRight = 32797;
inline constexpr UINT CmdSplitAtNode = 32835;
inline constexpr UINT CmdTransformMenu = 3407, CmdScaleDialog = 32833, CmdRotateDialog = 32834;
inline constexpr UINT CmdRepaint = 32774;
// The figures of an outline design file added to the design.
inline constexpr UINT CmdImportOutlines = 32788;
// Going back from the figures: they are discarded (Yes empties the design, No keeps its lines);
// going back from a changed line image discards its changes.
inline constexpr UINT MsgDiscardFigures = 655;
inline constexpr UINT MsgDiscardLineImage = 666;
// The realistic preview's options, and what its window sends the view (wParam 1 keeps it).
inline constexpr UINT CmdRealisticOptions = 470;
inline constexpr UINT VmCloseRealisticOptions = 0x4414;
inline constexpr UINT CmdUnitMm = 32803;
inline constexpr UINT CmdUnitInch = 32804;

// ---- Ribbon and status bar ----
inline constexpr UINT RibbonBar = 59398;
inline constexpr UINT StatusBar = 59393;
inline constexpr UINT StatusPane = 3120;
inline constexpr UINT ProgressBar = 3802;
inline constexpr UINT AppButtonImage = 3112;
inline constexpr UINT PanelImages = 3113;
inline constexpr UINT AppMenuLarge = 3114;
inline constexpr UINT AppMenuSmall = 3115;
inline constexpr UINT StatusImages = 3516;
inline constexpr UINT TabMenu = 3800;
inline constexpr UINT HelpMenu = 3801;

// ---- Document hints ----
enum Hint : int {
    HintImportFailed = 0,
    HintPicture = 1,
    HintLineImage = 2,
    HintLineImageChanged = 3,
    HintFigures = 4,
    HintFiguresWithAttributes = 5,
    HintFiguresImported = 6,
};

} // namespace ForgeIds
