// The suite's programs among themselves, as the window functions see it. A program serves the
// class of its top-level windows when that class is one of the suite's six program classes, so
// that FindWindow in another program of the same user answers a handle for it; SendMessage and
// PostMessage with a registered message on such a handle reach that program's main window, by the
// message's name; so does WM_CLOSE, which closes it as its user would. A sent message waits for the reply (kProgramReplyTimeout, or the time-out of
// SendMessageTimeout) and meanwhile handles the messages other programs send to this one and
// serves its window system (its windows paint, the desktop's clipboard is answered; the user's
// input, timers and posted messages wait for the reply), so that the other program may ask
// anything of this one before it replies; no reply in time gives 0. A message's wParam that names a top-level window of the sender arrives as
// a handle of the sender, to answer to. Nothing of a window title travels: another program's
// window is found by its class only.
#pragma once

#include "platform/ui/windows/UiTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How long a message sent to another program waits for its reply (milliseconds). Long work on the
// other side (a design traced at a new size) stays well inside it; a program that hangs does not
// hang this one for longer.
constexpr UINT kProgramReplyTimeout = 120000;

constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_BLOCK = 0x0001;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;

// SendMessage with a time-out for another program's reply: TRUE with the handler's result in
// *result, or 0 (and *result 0) when no reply came in time or the window is gone. A window of this
// program answers at once.
LRESULT SendMessageTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                           DWORD_PTR* result);

// A message with bytes that travel along, to a window of this or another program of the suite
// (in place of shared memory). The receiving handler gets in wParam a global memory block holding
// exactly those bytes, which it reads with GlobalLock and GlobalSize and frees with GlobalFree; no
// bytes give wParam 0. More than 256 MiB (kMaxForeignBlock) are refused: 0 / FALSE, and nothing
// is copied.
LRESULT SendMessageWithData(HWND window, UINT message, const void* data, size_t size, LPARAM lParam = 0);
// The same with a time-out for another program's reply, as SendMessageTimeout: TRUE with the
// handler's result in *result, or 0 (and *result 0) when no reply came in time, the window is
// gone or the data is above the bound.
LRESULT SendMessageWithDataTimeout(HWND window, UINT message, const void* data, size_t size, LPARAM lParam,
                                   UINT timeout, DWORD_PTR* result);
BOOL PostMessageWithData(HWND window, UINT message, const void* data, size_t size, LPARAM lParam = 0);
// How a handler takes those bytes: the block its wParam names, read and freed. Nothing, and nothing
// freed, when wParam names no block that came with a message: another program's message that
// carries none hands over its plain number, which may happen to name a block of this program.
std::vector<std::uint8_t> TakeMessageBlock(WPARAM wParam);

// The single-instance test of a program by its window class: TRUE when this program now holds the
// class's name. FALSE when another program of the class runs; that one has been asked to restore
// and bring forward its last active window, and this one is to end. When the programs cannot talk
// at all (no private runtime folder), TRUE: the program runs without the lock.
BOOL ClaimProgramInstance(LPCTSTR className);

// Opening a document (a local file, in the code page, with backslashes or slashes) or an address
// (http, https, mailto) with the user's program for it. Only "open" (or no operation) and no
// parameters: starting programs is StartProgram's. Above 32 on success; SE_ERR_FNF for a missing
// file, SE_ERR_NOASSOC when nothing opens it.
HINSTANCE ShellExecute(HWND owner, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory,
                       int showCommand);
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_NOASSOC = 31;

struct StartOutcome;
// A start of another program that failed, told in the program's own text textId ("... could not
// be started: %1."): the file tried and the cause (StartFailureCause) in place of %1, in a message
// box of the type.
void TellStartFailure(UINT textId, UINT type, const std::string& folder, const std::string& fileName,
                      const StartOutcome& outcome);
// The installation's program started (StartProgramWithCause), and a failure told as
// TellStartFailure tells it; the start's result (32 and above: started).
int StartOrTellFailure(UINT textId, UINT type, const std::string& folder, const std::string& fileName,
                       const std::vector<std::string>& arguments);
