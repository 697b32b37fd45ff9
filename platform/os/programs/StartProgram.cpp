#include "platform/os/programs/StartProgram.h"

#include <QProcess>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

int StartProgram(const std::string& installFolder, const std::string& fileName,
                 const std::vector<std::string>& arguments) {
    if (installFolder.empty() || installFolder.front() != '/' || fileName.empty() || fileName == "." ||
        fileName == ".." || fileName.find('/') != std::string::npos || fileName.find('\0') != std::string::npos)
        return kStartBadName;
    struct stat info {};
    if (::stat(installFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return kStartFolderMissing;
    std::string path = installFolder;
    if (path.back() != '/')
        path += '/';
    path += fileName;
    if (::stat(path.c_str(), &info) != 0)
        return kStartFileMissing;
    if (!S_ISREG(info.st_mode) || ::access(path.c_str(), X_OK) != 0)
        return kStartNotAllowed;
    QStringList args;
    args.reserve(qsizetype(arguments.size()));
    for (const std::string& argument : arguments)
        args << QString::fromStdString(argument);
    // startDetached runs the file itself (no shell) and leaves no child to collect.
    return QProcess::startDetached(QString::fromStdString(path), args) ? kStartStarted : kStartFailed;
}
