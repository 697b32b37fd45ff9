// The status bar's text of the design or the selection: its width and height in the view's
// unit and, where the stitches are at hand, its stitch count.
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/document/internal/ResourceText.h"
#include "editor/model/objects/base/EmbObj.h"

#include "geometry/Units.h"

#include <string>

namespace {

constexpr UINT kIdleText = 57345;
constexpr UINT kSizeFormat = 8691;
constexpr UINT kCountFormat = 8692;
constexpr UINT kDesignLabel = 8693;
constexpr UINT kStoppedText = 8057;
constexpr UINT kOutsideHoopText = 8695;
constexpr UINT kMillimetres = 841;
constexpr UINT kInches = 842;

// What the texts fall back to when the resource library holds no usable format.
constexpr const char* kOwnSizeFormat = "%s%.1f %s x %.1f %s";
constexpr const char* kOwnCountFormat = "  %d";

CString LoadStatusString(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

} // namespace

CString CHoopdeskDoc::UpdateStatusText(const CString& selectionNote) {
    IHoopdeskDocServices& view = *m_pServices;
    if (m_ObjList.IsEmpty()) {
        const CString idle = LoadStatusString(kIdleText);
        view.SetUpStitchSimulation(0);
        return idle;
    }
    const bool selected = !view.GetViewSelection().IsEmpty();
    int custom = 0, sheetId = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0.0f;
    m_WrkSheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
    const bool partByPart = custom || m_WrkSheet.IsHoop19() || m_WrkSheet.IsMultiPositionHoop();
    const bool withCount = view.GetViewDisplayMode() != 0 && (!partByPart || selected);

    CRect rect;
    long count = 0;
    CString format = LoadStatusString(kSizeFormat);
    if (withCount) {
        format += LoadStatusString(kCountFormat);
        const BOOL built = selected ? BuildOrderStitchData(TRUE) : BuildHoopStitchData(nullptr, TRUE);
        const CSew* taken = nullptr;
        if (built)
            taken = selected ? &m_SelectionSewArray[0] : &m_HoopSewArray[0];
        if (!selected && (m_WrkSheet.IsMultiPositionHoop() || m_nMaskType == 0))
            rect = m_WrkSheet.GetSheetRect();
        else if (taken)
            taken->GetMinRect(&rect, 1);
        else if (selected)
            view.GetSelectionFrameRect(&rect);
        else
            view.GetAllObjectsFrameRect(&rect);
        // The count every program shows: records that move nothing are no stitches.
        count = taken ? taken->GetShownStitchCount() : 0;
    } else if (selected) {
        view.GetSelectionFrameRect(&rect);
    } else {
        view.GetAllObjectsFrameRect(&rect);
    }

    float width = float(rect.right - rect.left) / 10.0f;
    float height = float(rect.bottom - rect.top) / 10.0f;
    CString unit;
    if (view.GetViewSystemUnit() == 1) {
        width = Units::MmToInchesSingle(width);
        height = Units::MmToInchesSingle(height);
        unit = LoadStatusString(kInches);
    } else {
        unit = LoadStatusString(kMillimetres);
    }
    const CString label = selected ? CString() : LoadStatusString(kDesignLabel);

    CString text;
    if (withCount)
        text = FormatResourceText(format, (std::string(kOwnSizeFormat) + kOwnCountFormat).c_str(), "sfsfsd",
                            label.GetString(), double(width), unit.GetString(), double(height),
                            unit.GetString(), int(count));
    else
        text = FormatResourceText(format, kOwnSizeFormat, "sfsfs", label.GetString(), double(width),
                            unit.GetString(), double(height), unit.GetString());
    view.SetUpStitchSimulation(0);
    // After the user stopped the making of the stitches, the count is of what was made.
    if (m_bStitchMakingStopped && withCount)
        text += "   " + LoadStatusString(kStoppedText);
    text += selectionNote;
    // The save would tell it with a question; the status bar tells it as soon as it is so.
    if (AnyObjectOutsidePage()) {
        CString outside = LoadStatusString(kOutsideHoopText);
        if (outside.IsEmpty())
            outside = "Part of the design is outside the hoop.";
        text += "   " + outside;
    }
    return text;
}

bool CHoopdeskDoc::AnyObjectOutsidePage() {
    const CRect page = m_WrkSheet.GetSheetRect();
    for (POSITION pos = m_ObjList.GetHeadPosition(); pos;) {
        auto* object = dynamic_cast<CEmbObj*>(m_ObjList.GetNext(pos));
        if (!object)
            continue;
        const CRect* bound = object->GetBoundRect();
        if (bound && !bound->IsRectNull() &&
            (bound->left < page.left || bound->top < page.top || bound->right > page.right ||
             bound->bottom > page.bottom))
            return true;
    }
    return false;
}
