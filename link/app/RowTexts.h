// What the window shows of the station's rows and machines, in the resource library's words.
#pragma once

#include "link/station/LinkStation.h"

#include "platform/core/strings/String.h"

#include <array>

// Folder, design, size and state of a row.
std::array<CString, 4> RowTexts(const CQueueRow& row);
// Drive, machine and ready of a machine.
std::array<CString, 3> MachineTexts(const CLinkMachine& machine);
// Why a send failed, in a few words.
CString FailureText(const CSendResult& result);
// The line below the queue.
CString StationPromptText(const CLinkStation& station);
