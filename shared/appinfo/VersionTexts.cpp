#include "shared/appinfo/VersionTexts.h"

#include "platform/core/files/RegularFile.h"

#include "shared/appinfo/AppText.h"

#include <QFile>

#include <cstring>

CString g_strProductVersion;
CString g_strProgramVersion;

namespace {

constexpr qint64 kMaxVersionFile = 64 * 1024;

CString WithoutLineEnd(QByteArray line) {
    while (line.endsWith('\r'))
        line.chop(1);
    return CString(line.constData());
}

} // namespace

namespace VersionTexts {

BOOL Read(const CString& path, const char* key, CString& product, CString& program) {
    std::string text;
    if (ReadRegularFile(QFile::encodeName(AppText::ToQt(path)).toStdString(), size_t(kMaxVersionFile), text) != 0)
        return FALSE;
    const QList<QByteArray> lines = QByteArray(text.data(), qsizetype(text.size())).split('\n');
    if (lines.isEmpty())
        return TRUE;
    product = WithoutLineEnd(lines.front());
    const size_t keyLength = std::strlen(key);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (size_t(line.size()) >= keyLength && std::memcmp(line.constData(), key, keyLength) == 0) {
            program = WithoutLineEnd(line.mid(qsizetype(keyLength)));
            break;
        }
    }
    return TRUE;
}

} // namespace VersionTexts
