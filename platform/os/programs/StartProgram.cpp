/*
 * Checks the name, then the folder, then the file, so that each kind of failure gets its own
 * result before a process is started. Only a file that passes goes to QProcess with its arguments.
 * The outcome holds a number and, when the system gave one, its error text; StartFailureCause
 * turns that into words and needs the same folder and file name as the start.
 */
#include "platform/os/programs/StartProgram.h"

#include <QProcess>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string PathIn(const std::string& folder, const std::string& fileName) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + fileName;
}

// The process layer names the call that failed before the system's words ("execv: Exec format
// error"); the message wants the words alone.
std::string WithoutCallName(const std::string& text) {
    // A blank before the colon means that more than one word stands there, so it is no call name
    // and the text is returned whole.
    const std::size_t colon = text.find(": ");
    if (colon == std::string::npos || colon == 0 || text.find(' ') < colon)
        return text;
    return text.substr(colon + 2);
}

} // namespace

int StartProgram(const std::string& installFolder, const std::string& fileName,
                 const std::vector<std::string>& arguments) {
    return StartProgramWithCause(installFolder, fileName, arguments).result;
}

StartOutcome StartProgramWithCause(const std::string& installFolder, const std::string& fileName,
                                   const std::vector<std::string>& arguments) {
    // The name must be a single path component, so that the path built below stays directly in
    // installFolder. An embedded zero would end the path early at c_str(), and stat would look at
    // a different file.
    if (installFolder.empty() || installFolder.front() != '/' || fileName.empty() || fileName == "." ||
        fileName == ".." || fileName.find('/') != std::string::npos || fileName.find('\0') != std::string::npos)
        return kStartBadName;
    struct stat info {};
    if (::stat(installFolder.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return kStartFolderMissing;
        return {kStartFailed, std::strerror(errno)};
    }
    // Something other than a folder in the folder's place is reported as a missing folder.
    if (!S_ISDIR(info.st_mode))
        return kStartFolderMissing;
    const std::string path = PathIn(installFolder, fileName);
    if (::stat(path.c_str(), &info) != 0) {
        // A folder we may not look into hides whether the file is there: that is said as it is.
        if (errno == ENOENT)
            return kStartFileMissing;
        return {kStartFailed, std::strerror(errno)};
    }
    // This looks at the kind of file and the right to execute it, not at its content: a file in a
    // format the system cannot run passes here and fails at startDetached.
    if (!S_ISREG(info.st_mode) || ::access(path.c_str(), X_OK) != 0)
        return kStartNotAllowed;
    QProcess process;
    process.setProgram(QString::fromStdString(path));
    QStringList args;
    args.reserve(qsizetype(arguments.size()));
    for (const std::string& argument : arguments)
        args << QString::fromStdString(argument);
    process.setArguments(args);
    // startDetached runs the file itself (no shell) and leaves no child to collect.
    if (process.startDetached())
        return kStartStarted;
    return {kStartFailed, WithoutCallName(process.errorString().toStdString())};
}

std::string StartFailureCause(const std::string& installFolder, const std::string& fileName,
                              const StartOutcome& outcome) {
    const std::string path = PathIn(installFolder, fileName);
    switch (outcome.result) {
    case kStartStarted:
        return {};
    case kStartBadName:
        // Tested in the same order as in StartProgramWithCause, so the reason told is the first
        // one that applied there.
        if (installFolder.empty())
            return "the installation folder is not known";
        if (installFolder.front() != '/')
            return "the installation folder " + installFolder + " is not a full path";
        return "\"" + fileName + "\" is not the name of a file of " + installFolder;
    case kStartFolderMissing:
        return "the folder " + installFolder + " is missing";
    case kStartFileMissing:
        return path + " is missing";
    case kStartNotAllowed:
        return path + " is not an executable file";
    default:
        // Numbers without a case of their own: 32 and above count as started and have no cause,
        // while 11 (kStartFailed) goes on to the system's text.
        if (outcome.result >= 32)
            return {};
        if (!outcome.systemText.empty())
            return path + ": " + outcome.systemText;
        return "the system could not start " + path;
    }
}
