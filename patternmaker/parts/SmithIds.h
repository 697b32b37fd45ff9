// The pattern maker's numbers: commands, ribbon elements, strings, dialogs and resources.
#pragma once

#include "platform/core/base/Types.h"

namespace SmithIds {

constexpr const char* ClassName = "FillsmithClass";
constexpr const char* ResourceLibrary = "smithres.dll";
constexpr const char* ProgramName = "Fillsmith";
constexpr const char* Sysenv = "Sysenv";

constexpr UINT ProgramIcon = 130;
constexpr UINT LanguageString = 3000;
constexpr UINT BrandString = 3001;
constexpr UINT AppTitle = 57344;
constexpr UINT LinkTarget = 672;
constexpr UINT MsgLinkFailed = 673;
constexpr UINT MsgManualMissing = 674;
constexpr UINT MsgManualNoProgram = 675;
constexpr UINT MsgBadName = 705;
constexpr UINT MsgNoTemplate = 700;
// Why a click of an area tool changed nothing (the status bar says it).
constexpr UINT NoAreaMadeHere = 709;
constexpr UINT NoAreaToClear = 710;
// What the status bar says while a line is drawn.
constexpr UINT LineUnderway = 711;

// Tools: ids 0 to 5, commands 310 to 315.
constexpr int ToolSelect = 0;
constexpr int ToolPointEdit = 1;
constexpr int ToolLine = 2;
constexpr int ToolClearArea = 3;
constexpr int ToolArea2 = 4;
constexpr int ToolArea1 = 5;
constexpr UINT CmdSelectTool = 310;
constexpr UINT CmdPointEditTool = 311;
constexpr UINT CmdLastTool = 315;

// Grid, modes and options.
constexpr UINT CmdGrid0 = 200;
constexpr UINT CmdGrid3 = 203;
constexpr UINT ComboGrid = 2603;
constexpr UINT CmdNewFill = 1020;
constexpr UINT CmdNewMotif = 1021;
constexpr UINT CmdFillMode = 2601;
constexpr UINT CmdMotifMode = 2602;
constexpr UINT CmdOptions = 2609;
constexpr UINT CmdManual = 602;
constexpr UINT CmdLink = 668;

// View commands.
constexpr UINT CmdDuplicate = 300;
constexpr UINT CmdDelete = 301;
constexpr UINT CmdMirrorTopBottom = 302;
constexpr UINT CmdMirrorLeftRight = 303;
constexpr UINT CmdOpenTemplate = 1000;
constexpr UINT CmdNextTemplateLevel = 1010;
constexpr UINT CmdTemplateLevel0 = 1011;
constexpr UINT CmdTemplateLevel4 = 1015;
constexpr UINT CmdPreview = 1016;
constexpr UINT SliderTemplate = 2600;
constexpr UINT WmPreviewClosed = 0x0400 + 1;

// Status bar, ribbon and looks.
constexpr UINT PaneInfo = 2604;
constexpr UINT PaneMode = 2605;
constexpr UINT StrFillMode = 3037;
constexpr UINT StrMotifMode = 3038;
constexpr UINT RibbonBar = 59398;
constexpr UINT StatusBar = 59393;
constexpr UINT CmdFirstLook = 2210;
constexpr UINT CmdLastLook = 2218;
constexpr UINT DefaultLook = 2215;
constexpr UINT LookMenu = 2650;

// Dialogs.
constexpr UINT AboutTemplate = 100;
constexpr UINT SplashTemplate = 1100;
constexpr UINT SplashPictureControl = 1101;
constexpr UINT SplashPicture = 1110;
constexpr UINT PreviewTemplate = 800;
constexpr UINT PreviewArea = 801;

// Cursors.
constexpr UINT CursorPointEdit = 150;
constexpr UINT CursorLine = 151;
constexpr UINT CursorMove = 153;
constexpr UINT CursorClearArea = 154;
constexpr UINT CursorArea2 = 155;
constexpr UINT CursorArea1 = 156;

} // namespace SmithIds
