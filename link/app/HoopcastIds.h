// The ids of the link program's resources (castres) and its window's controls.
#pragma once

#include "platform/ui/windows/UiTypes.h"

namespace HoopcastIds {

// The main window's key table is loaded under this number too, so changing it leaves the window
// without its keys unless the table moves as well.
constexpr UINT ProgramIcon = 128;
constexpr UINT ProgramName = 57344;
constexpr UINT EditionLanguage = 8845;
constexpr UINT EditionBrand = 8846;

constexpr UINT PanelDialog = 200;
// The panel's message map, data exchange and size anchors find the controls by these numbers, so
// they must match the ones in the panel's layout.
constexpr UINT QueueList = 1001;
constexpr UINT MachineList = 1002;
// The button numbers are also the commands a key of the window can give and the ids of the
// buttons' tip tools, so one number has to serve all three.
constexpr UINT SendNowButton = 1003;
constexpr UINT SendToButton = 1004;
constexpr UINT RemoveButton = 1005;
constexpr UINT CloseButton = 1006;
constexpr UINT PromptText = 1007;
constexpr UINT QueueLabel = 1008;
constexpr UINT MachineLabel = 1009;

constexpr UINT ChooseMachineDialog = 210;
constexpr UINT ChooseMachineText = 2101;
constexpr UINT ChooseMachineList = 2102;

constexpr UINT ColumnFolder = 300;
constexpr UINT ColumnDesign = 301;
constexpr UINT ColumnSize = 302;
constexpr UINT ColumnState = 303;
constexpr UINT DistributorText = 304;
constexpr UINT SizeText = 305;
constexpr UINT ColumnDrive = 310;
constexpr UINT ColumnMachine = 311;
constexpr UINT ColumnReady = 312;
constexpr UINT ReadyYes = 313;
constexpr UINT ReadyNo = 314;

constexpr UINT StateWaiting = 330;
constexpr UINT StateSending = 331;
constexpr UINT StateSent = 332;
constexpr UINT StateFailed = 333;
constexpr UINT StateChooseMachine = 334;
constexpr UINT StateNoMachine = 335;
constexpr UINT StateRefused = 336;
// Added behind another state's text, not shown alone. It takes the time of the try first and then
// the reason, while StateFailed takes the reason first.
constexpr UINT LastTryText = 337;
constexpr UINT StateWaitingPaused = 338;

constexpr UINT PromptNoMachine = 340;
constexpr UINT PromptReady = 341;
constexpr UINT PromptChooseMachine = 342;
constexpr UINT PromptClosing = 343;

constexpr UINT AskRemove = 350;
constexpr UINT RemoveWhileSending = 351;
constexpr UINT RemoveFailed = 352;
constexpr UINT SelectDistributorDesigns = 353;
constexpr UINT NoLinkFolders = 354;
constexpr UINT ChooseMachinePrompt = 355;
constexpr UINT MachineNotReady = 356;
constexpr UINT NoMachineReady = 357;

// The buttons' tips: what each does, and why it is disabled.
constexpr UINT TipSendNow = 360;
constexpr UINT TipNothingWaits = 361;
constexpr UINT TipSendTo = 362;
constexpr UINT TipSelectDistributor = 363;
constexpr UINT TipNoMachineReady = 364;
constexpr UINT TipRemove = 365;
constexpr UINT TipSelectToRemove = 366;
constexpr UINT TipClose = 367;

// The reasons of the failures, in the order of ESendFailure from DesignGone on.
constexpr UINT FirstFailureText = 400;

} // namespace HoopcastIds
