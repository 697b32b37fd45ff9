// The font maker's numbers: commands, ribbon elements, messages, strings and resources.
#pragma once

#include "platform/core/base/Types.h"

namespace GlyphIds {

constexpr const char* ClassName = "GlyphwrightClass";
constexpr const char* ResourceLibrary = "glyphres.dll";
constexpr const char* ProgramName = "Glyphwright";
constexpr const char* Section = "Glyphwright";
constexpr const char* SysenvSection = "Sysenv";

constexpr UINT ProgramIcon = 128;
constexpr UINT LanguageString = 2100;
constexpr UINT BrandString = 2101;
constexpr UINT AppTitle = 57344;
constexpr UINT MsgOleFailed = 100;
constexpr UINT LinkTarget = 257;
constexpr UINT MsgLinkFailed = 258;
constexpr UINT MsgManualMissing = 273;
constexpr UINT MsgManualNoProgram = 274;
constexpr UINT OpenTitle = 268;
constexpr UINT OpenFilter = 269;
// What the status bar says while an outline is punched.
constexpr UINT PunchUnderway = 349;

// Tools (the frame) and galleries.
constexpr UINT CmdSelect = 1030;
constexpr UINT CmdPointEdit = 1031;
constexpr UINT GalleryZoom = 1032;
constexpr UINT CmdPan = 1033;
constexpr UINT GalleryPunch = 1034;
// View commands.
constexpr UINT CmdSelectAll = 57642;
constexpr UINT CmdSelectNext = 303;
constexpr UINT CmdSelectPrev = 304;
constexpr UINT CmdShowGrid = 32821;
constexpr UINT CmdGridAxes = 2082;
constexpr UINT CmdSnapGrid = 2083;
constexpr UINT ComboGridInterval = 2081;
constexpr UINT CmdLoadTemplate = 32771;
constexpr UINT CmdTemplateFont = 32772;
constexpr UINT CmdAdjustTemplate = 32800;
constexpr UINT CmdCycleTemplate = 32801;
constexpr UINT CmdTemplateMode0 = 32802;
constexpr UINT CmdTemplateMode4 = 32806;
constexpr UINT SliderTemplate = 2080;
constexpr UINT CmdSolid = 32796;
constexpr UINT CmdSewingOrder = 32794;
constexpr UINT CmdConvertTrueType = 32795;
constexpr UINT CmdZoomPage = 1003;
constexpr UINT CmdZoomSelection = 1002;
constexpr UINT MenuTemplate = 2086;
// Document and frame commands.
constexpr UINT CmdPrevLetter = 2063;
constexpr UINT CmdNextLetter = 2064;
constexpr UINT ElementLetter = 2067;
constexpr UINT CmdLetterPopup = 170;
constexpr UINT CmdBrowseLetters = 32798;
constexpr UINT CmdLetterSet = 32773;
constexpr UINT CmdPreview = 32797;
constexpr UINT CmdCustomise = 2073;
constexpr UINT CmdManual = 32807;
constexpr UINT CmdLink = 32808;
constexpr UINT CmdFirstLook = 2053;
constexpr UINT CmdLastLook = 2061;
constexpr UINT DefaultLook = 2058;
constexpr UINT LookMenu = 2084;
constexpr UINT StatusPane = 2050;
constexpr UINT RibbonBar = 59398;
constexpr UINT StatusBar = 59393;

// Messages to the frame.
constexpr UINT FmClosePreview = 0x3402;
constexpr UINT FmCloseLetterPopup = 0x3403;
constexpr UINT FmLetterPicked = 0x3404;

// Dialogs and controls.
constexpr UINT PreviewTemplate = 203;
constexpr UINT PreviewChild = 204;
constexpr UINT AboutTemplate = 100;
constexpr UINT SplashTemplate = 250;
constexpr UINT SplashPicture = 251;
constexpr UINT SplashPictureControl = 252;

} // namespace GlyphIds
