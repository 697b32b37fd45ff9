// The design browser's commands, resources and settings, by the numbers its resource library uses.
#pragma once

#include "platform/core/base/Types.h"

namespace VaultIds {

// Strings.
constexpr UINT ResourcesPresent = 214;
constexpr UINT FirstColumnTitle = 500; // 500 to 508
constexpr UINT FirstColourName = 530;  // 530 to 628
constexpr UINT NoColourDatabase = 630;
constexpr UINT ColourDatabaseDamaged = 631;
constexpr UINT SearchItemText = 633;
constexpr UINT CardItemText = 634;
constexpr UINT CardDesignText = 635;
constexpr UINT NoStitchesText = 636;
constexpr UINT NewFolderName = 637;
constexpr UINT EmptyFolderName = 638;
// Why a command on the chosen designs is not offered.
constexpr UINT CardDesignsNotFiles = 3200;
constexpr UINT ClickListFirst = 3201;
constexpr UINT ChooseDesignsFirst = 3202;
constexpr UINT ChooseDesignFirst = 3203;
constexpr UINT ChooseJustOneDesign = 3204;
constexpr UINT PasteNeedsFolder = 3205;
constexpr UINT NoDesignsOnClipboard = 3206;
constexpr UINT ClickListOrTreeFirst = 3207;
constexpr UINT OnlyPesOpens = 3208;
constexpr UINT PenNotForEditor = 3209;
constexpr UINT NoDesignsShown = 3210;
constexpr UINT DesignNotReadYet = 3211;
constexpr UINT ClickListOrTreeForShown = 3221;
constexpr UINT NotAFolderName = 3222;
constexpr UINT FolderNameTaken = 3223;
constexpr UINT FolderNotRenamed = 3224;
constexpr UINT OpenWritePanelFirst = 3225;
constexpr UINT NotForDestination = 3226;
constexpr UINT ChoosePanelDesignsFirst = 3227;
constexpr UINT ListShowsDestination = 3228;
constexpr UINT NothingToWrite = 3229;
constexpr UINT FolderNotReadable = 3230;
constexpr UINT SearchNeedsCriterion = 3231;
constexpr UINT SearchWordsNeedPes = 3232;
// The layout pictures' tips: the HTML catalogue's three, the print layouts' four; the print
// layout dialog's greyed thread text and its greyed Print and Preview.
constexpr UINT FirstHtmlLayoutTip = 3212;  // 3212 to 3214
constexpr UINT FirstPrintLayoutTip = 3215; // 3215 to 3218
constexpr UINT SheetPrintsAllThreadTexts = 3219;
constexpr UINT NothingToPrint = 3220;
constexpr UINT AboutProgramLine = 720;
constexpr UINT AboutCopyright = 721;
constexpr UINT HelpTarget = 723;
constexpr UINT MsgHelpFailed = 646;
constexpr UINT MsgManualMissing = 640;
constexpr UINT MsgManualNoProgram = 643;
constexpr UINT ProgramVersionLabel = 726;
constexpr UINT SplashTextAfter = 735;
constexpr UINT EditionAddress = 722;
constexpr UINT NoConverter = 729;
constexpr UINT NoteCutwork = 811;
constexpr UINT NoteTwoPart = 812;
constexpr UINT LookAtNextStart = 2310;
constexpr UINT ProgramTitle = 57344;
constexpr UINT ComputerItemText = 3140;
constexpr UINT NetworkItemText = 3141;

// Resources.
constexpr UINT ProgramIcon = 128;
constexpr UINT MainMenu = 128;
constexpr UINT SearchIcon = 139;
constexpr UINT CardIcon = 201;
constexpr UINT FolderIcon = 202;

// Commands.
constexpr UINT Millimetres = 32771;
constexpr UINT Inches = 32772;
constexpr UINT SelectAll = 32775;
constexpr UINT SearchHere = 32776;
constexpr UINT Refresh = 32782;
constexpr UINT NewFolder = 32785;
constexpr UINT ConvertDesigns = 32777;
// Ours: the card read and the folder rename (its name edited in place in the tree).
constexpr UINT ReadCard = 32900;
constexpr UINT RenameFolder = 32901;
constexpr UINT RenameDesign = 32902;
constexpr UINT AboutDialog = 100;
constexpr UINT AboutPicture = 172;
constexpr UINT AboutLink = 174;
constexpr UINT SplashDialog = 169;
constexpr UINT SplashPictureControl = 170;
constexpr UINT CardWaitDialog = 736;
constexpr UINT CardWaitProgress = 737;
constexpr UINT SmallThumbnails = 59408;
constexpr UINT LargeThumbnails = 59409;
constexpr UINT Details = 59411;
constexpr UINT FirstLook = 2210; // 2210 to 2218
constexpr UINT LastLook = 2218;
constexpr UINT Manual = 32788;
constexpr UINT HelpTargetCommand = 32791;
constexpr UINT About = 57664;
constexpr UINT Exit = 57665;

// The frame's own messages while a card is read: show the wait dialog, end it, set its percent.
constexpr UINT ShowWaitDialogMessage = 0x3400;
constexpr UINT HideWaitDialogMessage = 0x3401;
constexpr UINT WaitProgressMessage = 0x3402;

// Child windows.
constexpr UINT ClientId = 0xE900; // the frame's pane
constexpr UINT TreeId = 0xE910;
constexpr UINT ListId = 0xE911;
constexpr UINT ThumbId = 160;

} // namespace VaultIds

// Settings of the section "Sysenv".
constexpr const char* VaultSection = "Sysenv";
constexpr const char* VaultClassName = "MorvaneDesignvaultClass";
