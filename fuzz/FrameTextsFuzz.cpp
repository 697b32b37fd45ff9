// The editor frame's readers of outside texts: the update manifest from the network, the version
// file and the product file beside the programs, and the frame's stored rectangle. Each answers
// within its bounds whatever the text holds; a rectangle read is one the frame can use.
#include "fuzz/layouts/FrameTextsLayout.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/TempFolder.h"

#include "shared/appinfo/InstallFolders.h"
#include "editor/ui/frame/app/UpdateCheck.h"
#include "shared/appinfo/VersionTexts.h"
#include "editor/ui/frame/mainframe/Placement.h"

#include "platform/core/base/RectText.h"

#include <cstdint>
#include <span>
#include <string>

int FuzzFrameTexts(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int reader = data[0] % FrameTextsLayout::ReaderCount;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (reader) {
    case FrameTextsLayout::UpdateManifest: {
        CReleaseInfo release;
        const UpdateManifest::Outcome outcome = UpdateManifest::Compare(text, 1033, "9.0.2", &release);
        if (outcome == UpdateManifest::Outcome::Newer) {
            const CString base = "https://updates.example.org/";
            const CString page = UpdateManifest::DownloadPage(base, release, "fallback");
            // The page stays below the base address: no component of the rest steps out of it.
            if (page != "fallback") {
                FUZZ_CHECK(page.Left(base.GetLength()) == base);
                const std::string rest = page.Mid(base.GetLength()).Std() + "/";
                FUZZ_CHECK(rest.find("../") != 0 && rest.find("/../") == std::string::npos && rest.find("//") == std::string::npos);
            }
        }
        break;
    }
    case FrameTextsLayout::VersionFile:
    case FrameTextsLayout::ProductFile: {
        const std::string name = reader == FrameTextsLayout::VersionFile ? "kanri.dat" : "product.ini";
        fuzzfolder::Write(name, std::span(data + 1, size - 1));
        CString product, program;
        if (reader == FrameTextsLayout::VersionFile)
            VersionTexts::Read(CString((fuzzfolder::Path() + "/" + name).c_str()), "HD:", product, program);
        else
            InstallFolders::ReadProductValue(CString(fuzzfolder::Path().c_str()), "Veldora9", "ProductVersion");
        fuzzfolder::Remove(name);
        break;
    }
    default: {
        const CRect rect = FramePlacement::StoredRect(CString(text.c_str()));
        FUZZ_CHECK(rect.Width() > 0 && rect.Height() > 0);
        const CRect kept = FramePlacement::KeepOnScreen(rect, {CRect(0, 0, 1920, 1080)});
        FUZZ_CHECK(kept.left >= 0 && kept.top >= 0 && kept.right <= 1920 && kept.bottom <= 1080);
        // The other programs read the same text at fixed places: four numbers within a screen's
        // reach or none.
        if (const auto columns = RectText::Parse(CString(text.c_str()), RectText::Layout::Columns))
            FUZZ_CHECK(columns->left >= -1000000 && columns->left <= 1000000 && columns->bottom >= -1000000 &&
                       columns->bottom <= 1000000);
        // The dialogs' readings of it: the bounded ones within reach, the leading numbers any int.
        const CString stored(text.c_str());
        for (const RectText::Layout layout : {RectText::Layout::AsWritten, RectText::Layout::Words,
                                              RectText::Layout::WordsWithoutPlus, RectText::Layout::LeadingNumbers}) {
            const auto read = RectText::Parse(stored, layout);
            if (read && layout != RectText::Layout::LeadingNumbers)
                FUZZ_CHECK(read->left >= -1000000 && read->right <= 1000000 && read->top >= -1000000 &&
                           read->bottom <= 1000000);
            FUZZ_CHECK(read.has_value() == !stored.IsEmpty() || layout != RectText::Layout::LeadingNumbers);
        }
        break;
    }
    }
    return 0;
}
