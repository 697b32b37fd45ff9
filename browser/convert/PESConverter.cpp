#include "browser/convert/PESConverter.h"
#include "browser/convert/ScratchFolder.h"

#include "browser/list/ListRules.h"

#include "editor/model/document/DocumentServices.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"
#include "charts/MExeEmb.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/RegularFile.h"

#include <algorithm>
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

// The native save's questions when the design does not fit the hoop's machine class: too large,
// and too many colours for each class.
constexpr UINT TooLargeQuestion = 647;
constexpr UINT TooManyColoursQuestions[] = {568, 569, 570};
// The reasons the writer gives.
constexpr UINT NoStitchesReason = 3130;
constexpr UINT TooLargeReason = 3131;
constexpr UINT TooManyColoursReason = 3132;
constexpr UINT FailedReason = 3133;
// The machine block's previews, as the native save makes them.
constexpr int PreviewWidthBytes = 6;
constexpr int PreviewHeight = 38;

// Whether a machine class takes the block's stitch data, as the native save checks it: a class 4
// or 5 design above one block's size but within the class's limit is taken.
bool ClassTakes(const CMExeEmb& block, int sizeClass) {
    int level = 0;
    switch (sizeClass) {
    case 5:
        return block.ChkQuillmereSewSizeLimit(&level) || level == 2;
    case 4:
        return block.ChkKx6SewSizeLimit(&level) || level == 2;
    case 3:
        return block.ChkKx5SewSizeLimit() != 0;
    case 2:
        return block.ChkKx6MidSewSizeLimit() && block.ChkKx6MidTotalSizeLimit();
    case 1:
        return block.ChkKx4SewSizeLimit() != 0;
    default:
        return block.ChkKx3SewSizeLimit() != 0;
    }
}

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

std::vector<int> CPESConverter::SheetIdsForSize(int width, int height) {
    std::vector<int> sheets;
    for (const HoopClassSheet& c : ClassSheets)
        if (width <= c.width * 10 && height <= c.height * 10)
            sheets.push_back(c.sheetId);
    return sheets;
}

BOOL CPESConverter::WriteBytes(const CMorvSew& design, std::vector<std::uint8_t>& bytes, const CString& title) {
    m_nRefusal = 0;
    m_nRefusalValue = 0;
    m_nSheetUsed = -1;
    if (design.m_Sew.GetStitchCount() <= 0) {
        m_nRefusal = NoStitchesReason;
        return FALSE;
    }
    const auto failed = [this](UINT reason, int value = 0) {
        m_nRefusal = reason;
        m_nRefusalValue = value;
        return FALSE;
    };
    const CScratchFolder scratch("designvault-pes");
    if (!scratch.Made())
        return failed(FailedReason);
    CColData fallback;
    CColData& colData = m_pColData ? const_cast<CColData&>(*m_pColData) : fallback;

    const int width = design.m_Mask.Right() - design.m_Mask.Left();
    const int height = design.m_Mask.Bottom() - design.m_Mask.Top();
    // The stitch data's size, as the machine block will hold it: the classes it is too large for
    // are passed over without a save.
    CMExeEmb estimate;
    bool estimated = false;
    {
        std::vector<BYTE> codes, colours;
        int units = 1;
        if (design.EncodePecStitches(codes, units, colours, colData)) {
            estimate.SetSewData(0, std::move(codes));
            estimate.SetColorData(0, std::move(colours));
            estimate.m_ThumbnailWidth = PreviewWidthBytes;
            estimate.m_ThumbnailHeight = PreviewHeight;
            estimated = true;
        }
    }
    std::vector<int> sheets = SheetIdsForSize(width, height);
    const bool ownPage = sheets.empty();
    if (ownPage)
        sheets.push_back(-1);
    UINT refusal = TooLargeReason;
    for (const int sheet : sheets) {
        CWindowlessDocServices host;
        CPesDocument doc;
        CWindowlessServices services(doc, 1033, colData);
        doc.SetDocServices(host);
        doc.SetDesignServices(services.Services());
        doc.DeleteContents();
        if (sheet >= 0)
            doc.m_WrkSheet.SetSheet(0, sheet, UserHoopInfo(), 0, 100, 100, 0, 10.0f, 7, 19);
        else // a page of the design's size, in whole millimetres
            doc.m_WrkSheet.SetSheet(1, 0, UserHoopInfo(), 0, (width + 9) / 10, (height + 9) / 10, 0, 10.0f, 7, 19);
        if (sheet >= 0 && estimated && !ClassTakes(estimate, std::clamp(doc.m_WrkSheet.GetHoopSizeClass(), 0, 5)))
            continue;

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

        const std::string path = scratch.File(title, "pes");
        const BOOL saved = doc.OnSaveDocument(path.c_str());
        doc.DeleteContents();
        const std::vector<UINT> asked = host.MessageIds();
        const auto wasAsked = [&asked](UINT id) { return std::find(asked.begin(), asked.end(), id) != asked.end(); };
        if (!saved) {
            // Too large for this class: the next one up.
            if (wasAsked(TooLargeQuestion)) {
                refusal = TooLargeReason;
                continue;
            }
            if (std::any_of(std::begin(TooManyColoursQuestions), std::end(TooManyColoursQuestions), wasAsked)) {
                refusal = TooManyColoursReason;
                continue;
            }
            return failed(FailedReason);
        }
        std::string contents;
        if (ReadRegularFile(path, std::size_t(1) << 30, contents) != 0 || contents.empty())
            return failed(FailedReason);
        bytes.assign(contents.begin(), contents.end());
        m_nSheetUsed = sheet;
        return TRUE;
    }
    return failed(refusal, refusal == TooLargeReason && estimated ? (estimate.GetSewLength() + 1023) / 1024 : 0);
}

BOOL CPESConverter::Write(CArchive& ar, const CMorvSew& design) {
    std::vector<std::uint8_t> bytes;
    if (!WriteBytes(design, bytes))
        return FALSE;
    ar.Write(bytes.data(), UINT(bytes.size()));
    return TRUE;
}
