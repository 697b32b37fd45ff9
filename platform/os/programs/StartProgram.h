// Starting another program of the suite: an executable of the installation folder, by its
// absolute path, with an argument vector. No shell reads anything, so blanks and quotes in a
// path or an argument stay part of it. The program runs on by itself; nothing waits for it.
#pragma once

#include <string>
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
