// The machine data of a design: one machine stitch block per hoop part, hooping or plain page,
// checked against the machines the page's hoop is for; and the machine section that the native
// design file carries after its objects.
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/document/internal/RefusalTexts.h"

#include "editor/model/attrrules/colours/ThreadPictureSet.h"
#include "editor/model/io/previews/MonoBitmap.h"
#include "editor/model/io/previews/StitchPreview.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/objects/base/EmbObj.h"

#include "charts/ColData.h"
#include "charts/MExeEmb.h"
#include "charts/StitchCodes.h"
#include "geometry/EMath.h"

#include "platform/core/strings/Numbers.h"
#include "platform/core/files/File.h"
#include "platform/core/files/SystemPath.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMachineCard = 100;
constexpr int kMachineSave = 101;
constexpr int kMachineCopy = 102;
constexpr int kMachineNameDrop = 103;
constexpr int kMaxHoopings = 80;
constexpr int kCardDoesNotFit = 6;
constexpr int kPreviewWidthBytes = 6;
constexpr int kPreviewHeight = 38;
constexpr int kNotSet = 0x20;

enum class MachineLayout { Hoop19, CustomPage, Hoopings, SingleHoop };

// The control values of a block of a plain page or of one hooping of a multi-position hoop.
std::array<int, 8> PlainControl(int position = kNotSet) {
    return {position, kNotSet, kNotSet, kNotSet, 100, kNotSet, kNotSet, kNotSet};
}

// The control values of the one block without stitches that a design saved without machine data
// holds, as the first place of its page: the first hooping of a multi-position hoop, the tile in
// the first column and row of a custom page, else the plain page (hoop 19 too: in one part; and
// every page in the versions up to "0020", whose one block is always the plain page's).
std::array<int, 8> EmptyBlockControl(const CWrkSheet& sheet, int version) {
    if (version <= 20)
        return PlainControl();
    int custom = 0, sheetId = 0, rotate = 0, partialId = 0, bk = 0, pg = 0;
    UserHoopInfo userHoop;
    CSize customSize;
    float overlap = 0;
    sheet.GetSheet(&custom, &sheetId, &userHoop, &rotate, &customSize, &partialId, &overlap, &bk, &pg);
    if (sheet.IsHoop19())
        return PlainControl();
    if (custom)
        return {kNotSet, 0xFF, 0, 0, 100, 0, 0, kNotSet};
    CRect first, centre, last;
    if (sheet.GetHoopPositionRects(&first, &centre, &last))
        return PlainControl(0);
    return PlainControl();
}

// The messages of a failure, by the mode: the question of an ordinary save (Yes goes on without
// machine data), the notice of a card write or a copy, and the formatted notice of the name-drop
// output.
struct CMachineFailure {
    UINT save;
    UINT notice;
    UINT nameDrop;
    int nameDropLimit; // the largest colour count put into the name-drop message, 0 for none
};
constexpr CMachineFailure kOutsideFailure{663, 664, 9363, 0};
constexpr CMachineFailure kStitchesOutsideFailure{646, 650, 9362, 0};
constexpr CMachineFailure kTooLargeFailure{647, 1140, 9364, 0};

// The colour failures by machine size class 0 to 5.
constexpr CMachineFailure kColorFailures[] = {
    {568, 1141, 9365, 63}, {568, 1141, 9365, 63}, {569, 1142, 9366, 0},
    {569, 1142, 9365, 99}, {569, 1142, 9366, 0},  {570, 1144, 9365, 127},
};

// The wait cursor of a build: shown unless the name-drop output runs, taken away while a message is
// up and at the end.
class CMachineDataWait {
public:
    CMachineDataWait(IHoopdeskDocServices& services, bool shown) : m_services(services), m_shown(shown) {
        if (m_shown)
            m_services.BeginWaitCursor();
    }
    ~CMachineDataWait() {
        if (m_shown)
            m_services.EndWaitCursor();
    }
    CMachineDataWait(const CMachineDataWait&) = delete;
    CMachineDataWait& operator=(const CMachineDataWait&) = delete;

    int Message(UINT id, UINT type) {
        Hide();
        const int answer = m_services.ShowMessageBox(id, type);
        Show();
        return answer;
    }
    int Text(const CString& text, UINT id) {
        Hide();
        const int answer = m_services.ShowMessageText(text, MB_OK, id);
        Show();
        return answer;
    }

private:
    void Hide() {
        if (m_shown)
            m_services.EndWaitCursor();
    }
    void Show() {
        if (m_shown)
            m_services.BeginWaitCursor();
    }
    IHoopdeskDocServices& m_services;
    bool m_shown;
};

CRect BoundsOf(const CSew& sew) {
    CRect rect;
    sew.GetMinRect(&rect, 1);
    return rect;
}

void SetExtents(CMask& mask, const CRect& rect) {
    mask.SetMask(rect.left, rect.top, rect.right, rect.bottom, 0, 0, 0, 0);
}

// A file of that name exists and is marked read-only (no one may write it, whoever runs the
// program): it is never replaced, and the user is told so.
bool IsReadOnlyDesignFile(const CString& path) {
    std::string system;
    try {
        system = ToSystemPath(path);
    } catch (const CException&) {
        return false;
    }
    struct stat st {};
    return ::stat(system.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(system.c_str(), W_OK) != 0);
}

// A 1-bit image's rows as the file stores them.
void WriteImageBits(CArchive& ar, const CMonoBitmap& image) {
    const std::vector<BYTE>& bits = image.Bits();
    ar.Write(bits.data(), UINT(bits.size()));
}

} // namespace

BOOL CHoopdeskDoc::BuildMachineStitchBlock(const CString& path, int allIncluded, const std::array<int, 8>& control,
                                           CMorvSew* design, CMExeEmb* block, BOOL keepColors, CodingStatus* status,
                                           BOOL forFile) {
    CColData& colData = *m_DesignServices.Application().GetColData();
    block->SetLabelName(path);
    block->m_Flag32 = allIncluded ? 1 : 0;
    block->m_ExtraBlocks = 0;
    block->m_ThumbnailWidth = kPreviewWidthBytes;
    block->m_ThumbnailHeight = kPreviewHeight;
    block->m_Header36 = control[0];
    block->m_Header37 = control[1];
    block->m_Header38 = control[2];
    block->m_Header39 = control[3];
    block->m_Header40 = control[4];
    block->m_HeaderWord41 = control[5];
    block->m_HeaderWord43 = control[6];
    block->m_AltHeader40 = control[7];

    std::vector<BYTE> codes, colors;
    int units = 1;
    if (!design->EncodePecStitches(codes, units, colors, colData, status))
        return FALSE;
    // A block of a file without stitches still has one colour, the design's first thread, and the
    // codes every block starts with before its end code, at a size of nothing: readers of the
    // format take a block of no colours for one of 256 and read on past its end. (For a card or a
    // machine copy a block without colours stays what it is: nothing to write.)
    const bool stitchless = forFile && design->m_Sew.GetSize() == 0;
    const UINT firstThread = GetThreadID(0);
    if (stitchless) {
        CStitchCodeBuffer empty;
        empty.AppendByte(0xF0);
        empty.AppendWordLE(0);
        empty.AppendWordLE(0);
        WriteStitchCode(empty, {StitchCodeKind::Mode, 0, 0, FALSE});
        WriteStitchCode(empty, {StitchCodeKind::ColorChange, 1, 0, FALSE});
        WriteStitchCode(empty, {StitchCodeKind::End, 0, 0, FALSE});
        codes = empty.Detach();
        colors.assign(1, BYTE(colData.ConvToBasicColor(firstThread)));
    }
    if (!keepColors)
        for (BYTE& color : colors)
            color = BYTE(colData.ConvToBasicColor(color));
    block->SetSewData(0, std::move(codes));
    block->SetSewFlag(0, units);
    block->SetColorData(0, std::move(colors));

    CStitchPreview preview(48, kPreviewHeight, TRUE, &colData);
    std::vector<std::unique_ptr<CMonoBitmap>> images;
    CDWordArray runColors;
    preview.RenderDesign(*design, control[0] == kNotSet ? -1 : control[0], control[1], control[2], control[3], images,
                         runColors);
    // A colour run of feeds alone makes no image; the block holds one picture per colour and one of
    // the whole design all the same, as its readers count them.
    const size_t wanted = size_t(block->GetColorCount()) + 1;
    while (images.size() < wanted)
        images.push_back(std::make_unique<CMonoBitmap>(48, kPreviewHeight));
    images.resize(wanted);
    for (const auto& image : images) {
        int size = 0;
        const std::unique_ptr<BYTE[]> bits = image->CopyBits(size);
        block->AddFonts(bits.get(), size);
    }

    const CThreadPictureSet pictures(m_pServices->GetInstallFolder());
    const CSew& sew = design->m_Sew;
    std::vector<UINT> runs;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const UINT id = sew.GetAt(i).GetColor();
        if (i == 0 || id != sew.GetAt(i - 1).GetColor())
            runs.push_back(id);
    }
    if (stitchless)
        runs.assign(1, firstThread);
    for (const UINT id : runs) {
        CString chart, code;
        BYTE chartCode = 0;
        COLORREF rgb = colData.GetBrand(id, &chart, &code, &chartCode);
        if (id >= 96 && id <= 99)
            rgb = colData.GetColor(UINT(103));
        MExeEmbValues::LCDImage image{};
        pictures.GetThreadPicture(id, chart, code, image.data());
        block->m_ThreadLCDData.push_back(image);
        block->m_RGBValues.Add(DWORD(rgb));
        block->m_ThreadCodeBytes.Add(chartCode);
        // A code the 16 bits cannot hold is no code, as a chart beyond the charts has none.
        block->m_ThreadCodeWords.Add(chartCode < 250 ? WORD(LeadingInteger(code.Std(), 0, 65535).value_or(65535)) : WORD(65535));
    }
    block->m_bDisplayData = m_nSaveVersion >= 50;
    block->m_bThreadCode = m_nSaveVersion >= 60;
    return TRUE;
}

BOOL CHoopdeskDoc::BuildMachineData(const CString& path, int mode, std::vector<std::unique_ptr<CMExeEmb>>& blocks,
                                    CWordArray* tileIndexes) {
    blocks.clear();
    CMachineDataWait wait(*m_pServices, mode != kMachineNameDrop);
    const BOOL keepColors = mode != kMachineCard;
    const int sizeClass = std::clamp(m_WrkSheet.GetHoopSizeClass(), 0, 5);
    const BOOL japanese = LanguageID() == IDesignApplication::LanguageJapanese;

    // The failure of a mode: TRUE when an ordinary save goes on without machine data (answer Yes).
    const auto fail = [&](const CMachineFailure& failure, int limit) -> BOOL {
        blocks.clear();
        if (mode == kMachineSave)
            return wait.Message(failure.save, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
        if (mode == kMachineNameDrop) {
            CString text;
            const CString format = m_pServices->LoadResourceString(failure.nameDrop);
            if (limit > 0)
                text.Format(format.GetString(), m_nFolderOutputNumber, limit);
            else
                text.Format(format.GetString(), m_nFolderOutputNumber);
            wait.Text(text, failure.nameDrop);
            return FALSE;
        }
        wait.Message(failure.notice, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    };

    int custom = 0, sheetId = 0, rotate = 0, partialId = 0, bk = 0, pg = 0;
    UserHoopInfo userHoop;
    CSize customSize;
    float overlap = 0;
    m_WrkSheet.GetSheet(&custom, &sheetId, &userHoop, &rotate, &customSize, &partialId, &overlap, &bk, &pg);
    CRect positionRects[3];
    MachineLayout layout = MachineLayout::SingleHoop;
    if (m_WrkSheet.IsHoop19())
        layout = MachineLayout::Hoop19;
    else if (custom)
        layout = MachineLayout::CustomPage;
    else if (m_WrkSheet.GetHoopPositionRects(&positionRects[0], &positionRects[1], &positionRects[2]))
        layout = MachineLayout::Hoopings;

    CSewArray parts;
    CWordArray tiles;
    CTileCellArray cells;
    CAreaTypeArray positions;
    CSewOrderListArray hoopingLists;
    CSew all;
    int allIncluded = 1;
    CEmbObj* outside = nullptr;
    BOOL built = TRUE;
    switch (layout) {
    case MachineLayout::Hoop19:
        built = BuildPartStitches(m_SewOrderList, CEMath::round(30.0 * 5.0 - 5.0), &all, parts, &tiles, cells,
                                  &allIncluded, &outside);
        break;
    case MachineLayout::CustomPage:
        built = BuildPartStitches(m_SewOrderList, CEMath::round(double(overlap) * 5.0 - 5.0), &all, parts, &tiles,
                                  cells, &allIncluded, &outside);
        break;
    case MachineLayout::Hoopings:
        built = BuildPositionStitches(m_SewOrderList, parts, positions, hoopingLists, &allIncluded, &outside);
        break;
    case MachineLayout::SingleHoop: {
        CSew single;
        ObjectsToStitches(m_SewOrderList, &single, &allIncluded, TRUE);
        parts.Add(single);
        break;
    }
    }
    if (!built && outside) {
        if (fail(kOutsideFailure, 0))
            return TRUE;
        if (mode != kMachineNameDrop)
            m_pServices->SelectOffendingObject(outside, UpdateStatusText());
        return FALSE;
    }
    if (!built)
        parts.RemoveAll(); // nothing is sewn in any hooping
    if (layout == MachineLayout::Hoopings && parts.GetSize() > kMaxHoopings)
        return fail(kTooLargeFailure, 0);

    std::vector<CRect> partBounds;
    CRect designBounds;
    CArray<CRect, CRect&> pageParts;
    if (layout == MachineLayout::CustomPage || layout == MachineLayout::Hoop19) {
        for (INT_PTR i = 0; i < parts.GetSize(); ++i)
            partBounds.push_back(BoundsOf(parts[i]));
        if (layout == MachineLayout::CustomPage)
            AddAlignmentMarks(parts, tiles, cells);
        designBounds = BoundsOf(all);
        int columns = 0, rows = 0;
        m_WrkSheet.GetPartialHoopRects(pageParts, &columns, &rows, FALSE);
        if (tileIndexes) {
            tileIndexes->RemoveAll();
            for (INT_PTR t = 0; t < tiles.GetSize(); ++t)
                tileIndexes->Add(tiles[t]);
        }
    }

    const CRect sheetRect = m_WrkSheet.GetSheetRect();
    const BOOL turned = rotate && m_WrkSheet.CanRotate90();
    const INT_PTR count = parts.GetSize();
    for (INT_PTR i = 0; i < count; ++i)
        blocks.push_back(std::make_unique<CMExeEmb>());
    LONG cardTotal = 0;
    for (INT_PTR i = 0; i < count; ++i) {
        CMorvSew design;
        design.m_Sew = parts[i];
        design.m_Sew.AddSpecTransaction();

        CRect maskRect;
        int inside = 0;
        switch (layout) {
        case MachineLayout::SingleHoop:
            inside = m_WrkSheet.IsOctagonHoop()
                         ? design.m_Sew.ComputeMaskRectForTubular(sheetRect, m_nMaskType == 1,
                                                                  m_WrkSheet.GetHoopOutline(), &maskRect)
                         : design.m_Sew.ComputeMaskRect(sheetRect, m_nMaskType == 1, &maskRect);
            break;
        case MachineLayout::Hoopings:
            inside = design.m_Sew.ComputeMaskRect(positionRects[std::clamp(int(positions[i]), 0, 2)], 0, &maskRect);
            break;
        case MachineLayout::CustomPage:
        case MachineLayout::Hoop19: {
            const WORD tile = tiles[i];
            const CRect tileRect = tile < pageParts.GetSize() ? pageParts[tile] : sheetRect;
            inside = design.m_Sew.ComputeMaskRectForCustomDesignPage(tileRect, &maskRect);
            if (layout == MachineLayout::Hoop19) {
                if (count == 1)
                    design.m_Sew.ComputeMaskRect(sheetRect, m_nMaskType == 1, &maskRect);
                else
                    maskRect = partBounds[size_t(i)];
            }
            break;
        }
        }
        if (!inside) {
            if (mode != kMachineSave)
                return fail(kStitchesOutsideFailure, 0);
            if (wait.Message(kStitchesOutsideFailure.save, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
                blocks.clear();
                return FALSE;
            }
            if (layout == MachineLayout::CustomPage || layout == MachineLayout::Hoop19) {
                blocks.clear();
                return TRUE;
            }
            // The hoopings built so far are kept, the rest stay empty blocks.
            if (layout == MachineLayout::Hoopings)
                return TRUE;
            // A single hoop is saved with an empty block.
            design.m_Sew.RemoveAll();
        }
        SetExtents(design.m_Mask, maskRect);

        if (layout == MachineLayout::SingleHoop && turned)
            design.Rotate90(m_WrkSheet.IsHoop7() || m_WrkSheet.IsHoop14To24Or27() ? 3 : 1);
        else if (layout == MachineLayout::Hoopings && turned)
            design.Rotate90(1);
        else if (layout == MachineLayout::Hoop19 && count == 2 && i == 1)
            design.Rotate90(2);

        std::array<int, 8> control{kNotSet, kNotSet, kNotSet, kNotSet, 100, kNotSet, kNotSet, kNotSet};
        if (layout == MachineLayout::Hoopings) {
            control[0] = int(positions[i]);
        } else if (layout == MachineLayout::CustomPage) {
            control[1] = 0xFF;
            control[2] = cells[i].x;
            control[3] = cells[i].y;
            control[5] = partBounds[size_t(i)].left - designBounds.left;
            control[6] = partBounds[size_t(i)].top - designBounds.top;
        } else if (layout == MachineLayout::Hoop19 && count != 1) {
            const CRect r = BoundsOf(design.m_Sew);
            control[1] = 0xFE;
            control[2] = cells[i].x;
            control[3] = cells[i].y;
            control[4] = 300;
            control[5] = i % 2 == 0 ? r.left + 750 : 2750 - r.right;
            control[6] = i % 2 == 0 ? r.top + 750 : 2750 - r.bottom;
            control[7] = 0;
        }
        CMExeEmb& block = *blocks[size_t(i)];
        // Codes the machines' readers, ours among them, would refuse are never written.
        CodingStatus built = CodingStatus::Ok;
        if (!BuildMachineStitchBlock(path, allIncluded, control, &design, &block, keepColors, &built,
                                     mode == kMachineSave)) {
            blocks.clear();
            // A design the block cannot hold: an ordinary save asks whether to go on without the
            // machine data, as for any design too large for the machines; the other modes say the
            // limit. The rest is damage or memory.
            if (built == CodingStatus::TooLarge && mode == kMachineSave)
                return fail(kTooLargeFailure, 0);
            if (built == CodingStatus::TooLarge)
                wait.Text(TooManyNeedlePointsText(), kTooManyNeedlePointsMessage);
            else
                wait.Message(8850, MB_OK);
            return FALSE;
        }

        // Saves write the block as built and check a corrected copy; a card takes the corrected
        // block itself.
        CMExeEmb corrected;
        CMExeEmb* checked = &block;
        if (mode != kMachineCard) {
            if (!corrected.CopyMExeEmb(block) || !corrected.CorrectKx4Error()) {
                blocks.clear();
                wait.Message(8850, MB_OK);
                return FALSE;
            }
            checked = &corrected;
        } else if (!block.CorrectKx4Error()) {
            blocks.clear();
            wait.Message(8850, MB_OK);
            return FALSE;
        }

        int level = 0;
        int sizeOk = 1;
        const int effectiveClass = layout == MachineLayout::Hoop19 ? 5 : sizeClass;
        if (layout == MachineLayout::Hoopings) {
            if (sizeClass == 0)
                sizeOk = checked->ChkKx3SewSizeLimit();
            else if (sizeClass == 1)
                sizeOk = checked->ChkKx4SewSizeLimit();
            if (sizeOk)
                sizeOk = checked->ChkKx3_Kx4MemcardVolumeLimit(&cardTotal);
        } else {
            switch (effectiveClass) {
            case 5:
                sizeOk = checked->ChkQuillmereSewSizeLimit(&level);
                break;
            case 4:
                sizeOk = checked->ChkKx6SewSizeLimit(&level);
                break;
            case 2:
                sizeOk = checked->ChkKx6MidSewSizeLimit() && checked->ChkKx6MidTotalSizeLimit();
                break;
            case 3:
                sizeOk = checked->ChkKx5SewSizeLimit();
                break;
            case 1:
                sizeOk = checked->ChkKx4SewSizeLimit();
                break;
            default:
                sizeOk = checked->ChkKx3SewSizeLimit();
                break;
            }
        }
        const auto colorsOk = [&] {
            if (layout == MachineLayout::Hoopings)
                return checked->ChkKx3_Kx4ColorsLimit();
            switch (effectiveClass) {
            case 5:
                return checked->ChkQuillmereColorsLimit();
            case 4:
            case 2:
                return checked->ChkKx6ColorsLimit();
            case 3:
                return checked->ChkKx5ColorsLimit();
            default:
                return checked->ChkKx3_Kx4ColorsLimit();
            }
        };
        if (!sizeOk && level == 2 && layout != MachineLayout::Hoopings && (effectiveClass == 4 || effectiveClass == 5)) {
            // Above one block's size but below the class's limit: the machines of the class take it.
            if (mode == kMachineSave) {
                wait.Message(1143, MB_OK | MB_ICONEXCLAMATION);
            } else if (mode == kMachineCard && colorsOk()) {
                m_pServices->BeginWaitCursor();
                const int capacity = m_pServices->CheckCardCapacity(*checked, japanese);
                m_pServices->EndWaitCursor();
                if (capacity == kCardDoesNotFit) {
                    blocks.clear();
                    wait.Message(1145, MB_OK | MB_ICONEXCLAMATION);
                    return FALSE;
                }
            }
        } else if (!sizeOk) {
            return fail(kTooLargeFailure, 0);
        }
        if (!colorsOk()) {
            const CMachineFailure& failure = kColorFailures[size_t(effectiveClass)];
            return fail(failure, failure.nameDropLimit);
        }
    }
    if (mode == kMachineNameDrop)
        NotifySmallNameDropText();
    return TRUE;
}

void CHoopdeskDoc::WriteMachineSection(CArchive& ar, const std::vector<std::unique_ptr<CMExeEmb>>& blocks) {
    const int version = m_nSaveVersion;
    if (version <= 20) {
        // These versions hold one block and nothing else: without one the file cannot be made.
        if (blocks.empty())
            throw CArchiveException(CArchiveException::genericException, CString("the design has no machine data"));
        blocks.front()->Serialize(ar);
        return;
    }
    for (const auto& block : blocks)
        block->Serialize(ar);
    if (version >= 40)
        for (const auto& block : blocks)
            block->SerializeAdditionalColorCodes(ar);
    if (version >= 50) {
        for (const auto& block : blocks)
            block->SerializeThreadLCDData(ar);
        for (const auto& block : blocks)
            block->SerializeRGBData(ar);
    }
    if (version < 60)
        return;

    int custom = 0, sheetId = 0, rotate = 0, partialId = 0, bk = 0, pg = 0;
    UserHoopInfo userHoop;
    CSize customSize;
    float overlap = 0;
    m_WrkSheet.GetSheet(&custom, &sheetId, &userHoop, &rotate, &customSize, &partialId, &overlap, &bk, &pg);
    bool previews = custom || (m_WrkSheet.IsHoop19() && blocks.size() != 1);
    std::vector<std::unique_ptr<CMonoBitmap>> images;
    CDWordArray colors;
    CMorvSew whole(0, 0);
    if (previews) {
        int allIncluded = 1;
        ConvertObjectsToStitches(m_SewOrderList, &whole.m_Sew, &allIncluded, TRUE);
        SetExtents(whole.m_Mask, BoundsOf(whole.m_Sew));
        CStitchPreview small(88, 69, FALSE, m_DesignServices.Application().GetColData());
        small.SetMargins(0, 0, 0, 0, 4, 4, 4, 4);
        small.RenderScaled(whole, -1, kNotSet, kNotSet, kNotSet, images, colors);
        // Without a colour run the block says only that it holds no previews, which is all its
        // readers can tell from a count of 0.
        previews = images.size() > 1;
    }
    if (!previews) {
        ar << WORD(0);
    } else {
        const size_t runs = images.size() - 1;
        ar << WORD(runs);
        for (size_t i = 1; i <= runs; ++i)
            WriteImageBits(ar, *images[i]);
        for (size_t i = 0; i < runs; ++i) {
            const DWORD rgb = i < size_t(colors.GetSize()) ? colors[INT_PTR(i)] : 0;
            ar << BYTE(rgb & 0xFF) << BYTE((rgb >> 8) & 0xFF) << BYTE((rgb >> 16) & 0xFF);
        }
        WriteImageBits(ar, *images[0]);
        const CRect bounds = BoundsOf(whole.m_Sew);
        ar << WORD(bounds.Width()) << WORD(bounds.Height());
        CStitchPreview large(240, 456, TRUE, m_DesignServices.Application().GetColData());
        large.SetMargins(0, 0, 0, 0, 0, 0, 0, 0);
        WriteImageBits(ar, *large.RenderMerged(whole));
    }
    for (const auto& block : blocks)
        block->SerializeThreadCode(ar);
}

BOOL CHoopdeskDoc::OnSaveDocument(LPCTSTR path) {
    const CString name(path ? path : "");
    std::vector<std::unique_ptr<CMExeEmb>> blocks;
    CWordArray tileIndexes;
    m_bBuildingMachineData = 1;
    // The machine data is part of the save: what fails while it is built fails the save.
    BOOL built = FALSE;
    try {
        built = BuildMachineData(name, m_bSavingCopy ? m_nSaveMode : kMachineSave, blocks, &tileIndexes);
    } catch (...) {
        m_bBuildingMachineData = 0;
        if (m_bSavingCopy)
            m_pServices->SetMachineDataFailed();
        ReportSaveException(name);
        return FALSE;
    }
    m_bBuildingMachineData = 0;
    if (!built) {
        if (m_bSavingCopy)
            m_pServices->SetMachineDataFailed();
        return FALSE;
    }
    if (m_bSavingCopy) {
        const bool colourless = std::any_of(blocks.begin(), blocks.end(),
                                            [](const auto& block) { return block->GetColorCount() == 0; });
        if (blocks.empty() || colourless) {
            m_pServices->ShowMessageBox(654, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    } else if (blocks.empty()) {
        // Saved without machine data: the file still holds one block, without stitches, in the
        // form every reader of the format takes (a section of no blocks reads as junk elsewhere).
        CMorvSew none(0, 0);
        blocks.push_back(std::make_unique<CMExeEmb>());
        BuildMachineStitchBlock(name, 1, EmptyBlockControl(m_WrkSheet, m_nSaveVersion), &none, blocks.back().get(),
                                TRUE, nullptr, TRUE);
    }

    if (IsReadOnlyDesignFile(name)) {
        m_pServices->ShowMessageBox(761, MB_OK);
        return FALSE;
    }
    // The file itself as every document writes one, with the machine section after the design
    // and the document's own wait cursor (none for the name drop's many saves).
    const bool waitShown = m_nSaveMode != kMachineNameDrop;
    ArchiveSave save;
    save.bufferSize = 8192;
    save.write = [&](CArchive& ar) {
        m_nMachinePartCount = int(blocks.size());
        Serialize(ar);
        WriteMachineSection(ar, blocks);
    };
    save.wait = [&](bool begin) {
        if (!waitShown)
            return;
        if (begin)
            m_pServices->BeginWaitCursor();
        else
            m_pServices->EndWaitCursor();
    };
    save.onFailure = [&] { m_bSerializing = 0; };
    if (!SaveThroughArchive(name, save))
        return FALSE;
    m_nSaveVersion = 90;
    SetModifiedFlag(FALSE);
    return TRUE;
}
