#include "browser/convert/PESConverter.h"

#include "browser/list/ListRules.h"

#include "editor/document/DocumentServices.h"
#include "editor/document/HoopdeskDoc.h"
#include "editor/objects/stitchdata/EmbOne.h"
#include "editor/services/WindowlessServices.h"

#include "charts/ColData.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/RegularFile.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The standard hoop classes by their sheet ids: 100 x 100, 130 x 180, 160 x 260, 180 x 300,
// 300 x 200.
struct HoopClassSheet {
    int width, height, sheetId;
};
constexpr HoopClassSheet ClassSheets[] = {{100, 100, 0}, {130, 180, 1}, {160, 260, 2}, {180, 300, 4}, {300, 200, 7}};

// A private folder for the one file the writer makes, removed with it.
class CScratchFolder {
public:
    CScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/designvault-pes-XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~CScratchFolder() {
        if (!m_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The document the writer uses: a failure is noted, never shown (the writer may run off the
// window's thread, and its caller tells the user).
class CPesDocument : public CHoopdeskDoc {
public:
    void ReportSaveLoadException(LPCTSTR, const CException* e, BOOL, UINT defaultPromptId) override {
        m_nFailure = defaultPromptId;
        (void)e;
    }
    UINT m_nFailure = 0;
};

} // namespace

int CPESConverter::SheetIdForSize(int width, int height) {
    const CSize hoop = ListRules::HoopClassForSize(width, height);
    for (const HoopClassSheet& c : ClassSheets)
        if (c.width == hoop.cx && c.height == hoop.cy)
            return c.sheetId;
    return -1;
}

BOOL CPESConverter::WriteBytes(const CMorvSew& design, std::vector<std::uint8_t>& bytes) {
    if (design.m_Sew.GetStitchCount() <= 0)
        return FALSE;
    CScratchFolder scratch;
    if (scratch.Path().empty())
        return FALSE;
    CColData fallback;
    CColData& colData = m_pColData ? const_cast<CColData&>(*m_pColData) : fallback;
    CWindowlessDocServices host;
    CPesDocument doc;
    CWindowlessServices services(doc, 1033, colData);
    doc.SetDocServices(host);
    doc.SetDesignServices(services.Services());
    doc.DeleteContents();

    const int width = design.m_Mask.Right() - design.m_Mask.Left();
    const int height = design.m_Mask.Bottom() - design.m_Mask.Top();
    const int sheet = SheetIdForSize(width, height);
    if (sheet >= 0)
        doc.m_WrkSheet.SetSheet(0, sheet, UserHoopInfo(), 0, 100, 100, 0, 10.0f, 7, 19);
    else // a page of the design's size, in whole millimetres
        doc.m_WrkSheet.SetSheet(1, 0, UserHoopInfo(), 0, (width + 9) / 10, (height + 9) / 10, 0, 10.0f, 7, 19);

    CMask mask;
    mask.SetMask(design.m_Mask.Left(), design.m_Mask.Top(), design.m_Mask.Right(), design.m_Mask.Bottom(), 0, 0, 0, 0);
    auto* one = new CEmbOne(services.Services(), design.m_Sew, mask, 1);
    const CMask& placed = one->GetMask();
    const CRect page = doc.m_WrkSheet.GetSheetRect();
    one->Move((page.left + page.right) / 2 - (placed.Left() + placed.Right()) / 2,
              (page.top + page.bottom) / 2 - (placed.Top() + placed.Bottom()) / 2);
    doc.m_ObjList.AddTail(one);
    one->AppendSewOrderElements(doc.m_SewOrderList);
    doc.m_nSaveVersion = 90;

    const std::string path = scratch.Path() + "/design.pes";
    const BOOL saved = doc.OnSaveDocument(path.c_str());
    doc.DeleteContents();
    if (!saved)
        return FALSE;
    std::string contents;
    if (ReadRegularFile(path, std::size_t(1) << 30, contents) != 0 || contents.empty())
        return FALSE;
    bytes.assign(contents.begin(), contents.end());
    return TRUE;
}

BOOL CPESConverter::Write(CArchive& ar, const CMorvSew& design) {
    std::vector<std::uint8_t> bytes;
    if (!WriteBytes(design, bytes))
        return FALSE;
    ar.Write(bytes.data(), UINT(bytes.size()));
    return TRUE;
}
