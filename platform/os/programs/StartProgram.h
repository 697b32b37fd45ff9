// Starting another program of the suite: an executable of the installation folder, by its
// absolute path, with an argument vector. No shell reads anything, so blanks and quotes in a
// path or an argument stay part of it. The program runs on by itself; nothing waits for it.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The results keep the old start call's convention, so callers that show their message on a
// result below 32 still do.
enum StartResult : int {
    kStartBadName = 0,      // the folder is not absolute, or the file name is not a plain name
    kStartFileMissing = 2,  // no such file in the folder
    kStartFolderMissing = 3,
    kStartNotAllowed = 5,   // not a file, or not executable for this user
    kStartFailed = 11,      // the system could not start it
    kStartStarted = 33,
};

// Starts folder/fileName with the arguments; a result below 32 is a failure. fileName names a
// file directly in the folder (no folder part, not "." or "..").
int StartProgram(const std::string& installFolder, const std::string& fileName,
                 const std::vector<std::string>& arguments);

// A start's result with the system's own words when it refused the file (kStartFailed), as
// "Exec format error". A plain result converts, so a stand-in for the start may answer a number.
struct StartOutcome {
    StartOutcome(int code = kStartBadName, std::string text = {}) : result(code), systemText(std::move(text)) {}
    int result;
    std::string systemText;
};

// StartProgram, keeping why the system would not start the file.
StartOutcome StartProgramWithCause(const std::string& installFolder, const std::string& fileName,
                                   const std::vector<std::string>& arguments);

// Why a start failed, in words for a program's message ("... could not be started: %1."): the
// file tried and its cause, as "/opt/suite/Fillsmith is missing" or "/opt/suite/Fillsmith: Exec
// format error". Empty for a start that succeeded.
std::string StartFailureCause(const std::string& installFolder, const std::string& fileName,
                              const StartOutcome& outcome);
