// The file lists of drops and of the clipboard: a URL list from any program becomes paths, and a
// block of the shell's list is read within its bytes; what was read writes and reads back the
// same, and DragQueryFile never copies more than its buffer takes.
#include "fuzz/support/FuzzCheck.h"

#include "fuzz/layouts/DropFilesLayout.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/dragdrop/FileDrops.h"
#include "platform/ui/dragdrop/internal/FileList.h"

#include <QMimeData>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

void CheckPaths(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        FUZZ_CHECK(!path.empty() && path.find('\0') == std::string::npos);
    // Written and read back, the list is the same.
    FileList::Files files;
    files.paths = paths;
    const std::vector<BYTE> block = FileList::Write(files);
    const auto again = FileList::Read(std::string_view(reinterpret_cast<const char*>(block.data()), block.size()));
    FUZZ_CHECK(again && again->paths == paths);
}

void CheckQueries(std::string_view bytes, size_t count) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    auto drop = reinterpret_cast<HDROP>(block);
    FUZZ_CHECK(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0) == count);
    char buffer[8];
    for (UINT i = 0; i < count && i < 64; ++i) {
        const UINT length = DragQueryFile(drop, i, nullptr, 0);
        std::memset(buffer, 'x', sizeof(buffer));
        const UINT copied = DragQueryFile(drop, i, buffer, sizeof(buffer));
        FUZZ_CHECK(copied < sizeof(buffer) && copied <= length && buffer[copied] == '\0');
    }
    DragFinish(drop);
}

} // namespace

int FuzzDropFiles(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const auto form = DropFilesLayout::Form(data[0]);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (form == DropFilesLayout::Form::UriList) {
        QMimeData mime;
        mime.setData(QStringLiteral("text/uri-list"), QByteArray(bytes.data(), qsizetype(bytes.size())));
        const std::vector<std::string> paths = FileList::FromUrls(mime.urls());
        for (const std::string& path : paths)
            FUZZ_CHECK(path[0] == '/');
        CheckPaths(paths);
        // The URLs of the paths name the same files.
        FUZZ_CHECK(FileList::FromUrls(FileList::ToUrls(paths)) == paths);
    } else if (form == DropFilesLayout::Form::Block) {
        const auto files = FileList::Read(bytes);
        if (!files)
            return 0;
        CheckPaths(files->paths);
        (void)FileList::ToUrls(files->paths);
        CheckQueries(bytes, files->paths.size());
    }
    return 0;
}
