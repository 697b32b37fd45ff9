/*
 * Locates the folders the programs work from and reads settings out of the product file, a text of
 * bracketed sections with name=value lines. ReadProductValue is the only parser; TargetFolder and
 * DefaultMachine go through it and supply their own fallback when it finds nothing. No result is
 * cached, so each lookup reads the file again.
 */
#include "shared/appinfo/InstallFolders.h"

#include "platform/core/files/RegularFile.h"
#include "platform/core/strings/Numbers.h"

#include "shared/appinfo/AppText.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

namespace {

constexpr qint64 kMaxProductFile = 64 * 1024;

QString RunningProgramFolder() {
    // applicationDirPath needs the application object; before that exists, the path comes from the
    // link to the running executable.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return QString();
    // readlink writes no terminating zero, so the length has to be passed on.
    const QString file = QString::fromLocal8Bit(path, int(length));
    return file.left(file.lastIndexOf(QLatin1Char('/')));
}

} // namespace

namespace InstallFolders {

CString ProgramFolder() {
    return AppText::FromQt(RunningProgramFolder());
}

std::optional<CString> ReadProductValue(const CString& folder, const char* productKey, const char* name) {
    std::string text;
    const QString path = AppText::ToQt(folder) + QLatin1Char('/') + QLatin1String(ProductFileName);
    if (ReadRegularFile(QFile::encodeName(path).toStdString(), size_t(kMaxProductFile), text) != 0)
        return std::nullopt;
    const QList<QByteArray> lines = QByteArray(text.data(), qsizetype(text.size())).split('\n');
    const QByteArray section = QByteArray("[") + productKey + "]";
    bool inSection = false;
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            // The header must match exactly, case included; any other header ends the section.
            inSection = line == section;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf('=');
        // The first match wins, and only the first equals sign splits: "TargetDir = /a=b" gives
        // "/a=b". A line starting with the sign has no name and is skipped.
        if (equals > 0 && line.left(equals).trimmed() == name)
            return CString(line.mid(equals + 1).trimmed().constData());
    }
    return std::nullopt;
}

BOOL TargetFolder(const CString& productFolder, const char* productKey, CString& folder) {
    const CString where = productFolder.IsEmpty() ? ProgramFolder() : productFolder;
    if (auto value = ReadProductValue(where, productKey, "TargetDir")) {
        CString dir = *value;
        // Drops one trailing separator, so "/opt/app/" becomes "/opt/app"; the length test keeps a
        // bare "/" whole.
        if (dir.GetLength() > 1 && (dir.Right(1) == "/" || dir.Right(1) == "\\"))
            dir = dir.Left(dir.GetLength() - 1);
        folder = dir;
        return TRUE;
    }
    // Falls back to the running program's folder, even when the caller named a productFolder.
    folder = ProgramFolder();
    return !folder.IsEmpty();
}

CString DocumentsFolder() {
    return AppText::FromQt(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

BOOL EditionDocumentsFolder(const CString& editionFolder, BOOL withEditionFolder, CString& out) {
    out = DocumentsFolder();
    if (out.IsEmpty())
        return FALSE;
    if (withEditionFolder)
        out += CString("/") + editionFolder;
    return TRUE;
}

unsigned DefaultMachine(const CString& folder, const char* productKey) {
    const std::optional<CString> value = ReadProductValue(folder, productKey, "DefaultMachine");
    if (!value)
        return 0;
    // A number beyond 32 bits is no machine (strtoul's 4294967297 became machine 1).
    const std::optional<long long> number = ParseInteger(value->GetString(), 0, 0xFFFFFFFFLL);
    return number ? unsigned(*number) : 0;
}

} // namespace InstallFolders
