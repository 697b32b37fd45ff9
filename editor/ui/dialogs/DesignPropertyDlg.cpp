/*
 * Shows a design's figures and threads, lets the user edit five stored texts, and can step through
 * hoop positions. OnInitDialog loads the saved window place and check box states, then calls the
 * virtual UpdateDesignValues, which builds the stitch data and fills the figures and the thread
 * list. The check boxes and the step buttons change a flag or the document's current part and call
 * UpdateDesignValues again, so figures are computed in one place. The document's m_nCurrentPart is
 * shared state: it picks the part shown and keeps its new value after the dialog closes. The five
 * texts reach the document only through OnOK.
 */
#include "editor/ui/dialogs/DesignPropertyDlg.h"

#include "geometry/Units.h"

#include "editor/model/attrrules/colours/ChartNames.h"
#include "editor/ui/dialogs/SewingTime.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/document/WrkSheet.h"
#include "editor/model/services/DesignServices.h"

#include "charts/ColData.h"
#include "platform/core/base/RectText.h"
#include "platform/core/files/File.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/UiTypes.h"
#include "platform/ui/windows/Wnd.h"
#include "stitch/model/Sew.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

// Settings are stored under these exact spellings. Changing one makes the dialog ignore what users
// have already saved and fall back to the defaults.
constexpr LPCTSTR kDesPropSection = "Hoopdesk";
constexpr LPCTSTR kDesPropRectKey = "DesPropDlgRect";
constexpr LPCTSTR kDesPropMergeKey = "DesPropMargeCol";
constexpr LPCTSTR kDesPropSelectionKey = "DesPropAbtSel";
constexpr UINT kDesPropMillimetres = 841, kDesPropInches = 842, kDesPropMinutes = 848, kDesPropTooMany = 906,
               kDesPropPosition = 1135, kDesPropLimit = 1632;
// The thread list's rows: used, with a swatch, never marked; the too-many row's status.
constexpr int kDesPropTooManyStatus = 10;
constexpr UINT kDesPropTooManyColorId = 103;

// Gives the rectangle in the parent's client coordinates, because MoveWindow on a child expects
// those while GetWindowRect answers in screen coordinates.
CRect DesPropChildRect(CWnd* parent, UINT id) {
    CRect rect;
    if (CWnd* child = parent->GetDlgItem(int(id))) {
        child->GetWindowRect(&rect);
        parent->ScreenToClient(&rect);
    }
    return rect;
}

} // namespace

// The EN_CHANGE range covers the five text fields, 340 to 344. It must stop there, since 345 is
// already the title field.
BEGIN_MESSAGE_MAP(CDesignPropertyDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_DESTROY()
    ON_BN_CLICKED(CDesignPropertyDlg::MergeCheckId, &CDesignPropertyDlg::OnMergeCheck)
    ON_BN_CLICKED(CDesignPropertyDlg::SelectionCheckId, &CDesignPropertyDlg::OnSelectionCheck)
    ON_CONTROL_RANGE(EN_CHANGE, CDesignPropertyDlg::PropertyFirstId, CDesignPropertyDlg::PropertyFirstId + 4,
                     &CDesignPropertyDlg::OnPropertyChange)
END_MESSAGE_MAP()

CDesignPropertyDlg::CDesignPropertyDlg(CHoopdeskDoc* document, IDesignPropertyView* view, CWnd* parent)
    : CDesignPropertyDlg(IDD, document, view, parent) {}

// Lets a derived dialog bring its own template while sharing this class's fields and behaviour.
// Both pointers are kept, not owned, so the document and view must outlive the dialog.
CDesignPropertyDlg::CDesignPropertyDlg(UINT templateId, CHoopdeskDoc* document, IDesignPropertyView* view,
                                       CWnd* parent)
    : CDialog(templateId, parent), m_pDoc(document), m_pView(view) {}

// Classes outside 2 to 5, zero and negative ones included, get the lowest limit, 63.
int CDesignPropertyDlg::ColorLimitOfSizeClass(int sizeClass) {
    if (sizeClass == 5)
        return 127;
    if (sizeClass >= 2 && sizeClass <= 4)
        return 99;
    return 63;
}

// Moves the stored rectangle into the work area without resizing it; *rect is untouched when FALSE
// is returned. With a work area 0 to 1920 wide, a window at 1800 to 2300 moves left by 380 to 1420
// to 1920.
BOOL CDesignPropertyDlg::FitStoredRect(const CString& stored, const CRect& workArea, CRect* rect) {
    // Any text but the empty one is a place; a shorter one reads as 0 where it ends.
    const std::optional<CRect> read = RectText::Parse(stored, RectText::Layout::LeadingNumbers);
    if (!read)
        return FALSE;
    CRect r = *read;
    // The edge tests below rely on left not exceeding right and top not exceeding bottom, which
    // stored text does not ensure.
    r.NormalizeRect();
    if (r.right > workArea.right)
        r.OffsetRect(workArea.right - r.right, 0);
    if (r.bottom > workArea.bottom)
        r.OffsetRect(0, workArea.bottom - r.bottom);
    // Left and top are corrected last so that they win when the window is larger than the work
    // area. A window at 100 to 2100 in a 1920 wide area first moves to -80 to 1920, then back to 0
    // to 2000, which keeps its title bar's start in reach.
    if (r.left < workArea.left)
        r.OffsetRect(workArea.left - r.left, 0);
    if (r.top < workArea.top)
        r.OffsetRect(0, workArea.top - r.top);
    *rect = r;
    return TRUE;
}

CString CDesignPropertyDlg::LoadText(UINT id) const {
    return AfxLoadString(id);
}

// Without a view nothing counts as selected, so the figures fall back to the whole design.
int CDesignPropertyDlg::SelectedCount() const {
    return m_pView ? m_pView->GetSelectedCount() : 0;
}

// GetSheet hands out all sheet settings at once, and only the first is used here. m_pDoc is not
// tested, so callers must make sure there is a document.
BOOL CDesignPropertyDlg::IsCustomPage() const {
    int custom = 0, sheetId = 0, rotate = 0, partial = 0, background = 0, page = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0.0f;
    m_pDoc->m_WrkSheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &background, &page);
    return custom != 0;
}

BOOL CDesignPropertyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_ThreadList.SubclassDlgItem(ThreadListId, this);
    m_ThreadList.SetImageListSource(nullptr);
    CRect window;
    GetWindowRect(&window);
    // The minimum size is the template's own size, so it must be read before the stored rectangle
    // is applied. Read later, a window saved large could never be made smaller again.
    m_nMinWidth = window.Width();
    m_nMinHeight = window.Height();
    ModifyStyle(0, WS_THICKFRAME);

    if (m_pDoc) {
        const CString stored = m_pDoc->DocServices().GetProfileString(kDesPropSection, kDesPropRectKey, "");
        CRect workArea;
        CRect placed;
        if (SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0) && FitStoredRect(stored, workArea, &placed))
            MoveWindow(&placed);
    }
    LayoutControls();
    if (!m_pDoc)
        return TRUE;

    ShowTitle();
    ShowFileDate();
    CString version;
    // The version number is held in tenths: 85 is shown as 8.5.
    version.Format("%1.1f", double(m_pDoc->GetLoadVersion()) / 10.0);
    SetDlgItemText(VersionId, version);
    for (int i = 0; i < 5; ++i) {
        m_strProperty[i] = m_pDoc->m_strDesignProperty[i];
        SetDlgItemText(int(PropertyFirstId) + i, m_strProperty[i]);
    }

    IHoopdeskDocServices& profile = m_pDoc->DocServices();
    if (GetDlgItem(MergeCheckId)) {
        m_nMergeFlag = profile.GetProfileInt(kDesPropSection, kDesPropMergeKey, 0);
        CheckDlgButton(MergeCheckId, m_nMergeFlag ? BST_CHECKED : BST_UNCHECKED);
    } else {
        // A template without the merge box always works with the flag set, and the stored setting
        // is neither read nor changed.
        m_nMergeFlag = 1;
    }
    // The flag may be set while nothing is selected. UpdateDesignValues therefore looks at the
    // count as well, and both flags must be loaded before it is called below.
    m_nSelectionFlag = profile.GetProfileInt(kDesPropSection, kDesPropSelectionKey, 1);
    CheckDlgButton(SelectionCheckId, m_nSelectionFlag ? BST_CHECKED : BST_UNCHECKED);
    m_Greyed.Enable(GetDlgItem(SelectionCheckId), SelectedCount() > 0, 9798);

    UpdateDesignValues();
    // Setting the texts above counted as changes; only the user's own enable OK.
    m_Greyed.Enable(GetDlgItem(IDOK), FALSE, 9803);
    return TRUE;
}

// Cuts characters off the end until the title and its three dots fit the field. A title that fits
// is shown whole.
void CDesignPropertyDlg::ShowTitle() {
    CString title = m_pDoc->GetTitle();
    CWnd* field = GetDlgItem(TitleId);
    if (!field)
        return;
    CRect bounds;
    field->GetClientRect(&bounds);
    CClientDC dc(this);
    // The text must be measured in the dialog's font, because a fresh device context has another
    // one selected and would give other widths. The old font goes back before the context is
    // released.
    CFont* old = dc.SelectObject(GetFont());
    if (dc.GetTextExtent(title).cx > bounds.Width()) {
        CString shortened = title;
        while (!shortened.IsEmpty() && dc.GetTextExtent(shortened + "...").cx > bounds.Width())
            shortened = shortened.Left(shortened.GetLength() - 1);
        title = shortened + "...";
    }
    dc.SelectObject(old);
    SetDlgItemText(TitleId, title);
}

// A document without a path, or a file that cannot be opened, leaves the date field as it is.
void CDesignPropertyDlg::ShowFileDate() {
    const CString path = m_pDoc->GetPathName();
    if (path.IsEmpty())
        return;
    CFileException error;
    CFile* file = m_pDoc->GetFile(path, CFile::modeRead | CFile::shareDenyNone, &error);
    if (!file)
        return;
    struct stat status {};
    if (::stat(path.GetString(), &status) == 0) {
        const time_t modified = status.st_mtime;
        struct tm local {};
        char text[31] = {};
        // strftime returns 0 when the date does not fit the buffer, whose contents are then
        // undefined, so the field is set only on a positive result.
        if (localtime_r(&modified, &local) && std::strftime(text, sizeof text, "%x", &local) > 0)
            SetDlgItemText(DateId, text);
    }
    m_pDoc->ReleaseFile(file, TRUE); // read only: nothing to complete
}

// Places OK and Cancel 17 pixels either side of the centre and 8 above the bottom edge. In a
// client area 400 wide, an OK button 75 wide spans 108 to 183 and Cancel starts at 217. The list
// keeps its top left corner and takes the space left over.
void CDesignPropertyDlg::LayoutControls() {
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok)
        return;
    CRect client;
    GetClientRect(&client);
    const int centre = client.left + client.Width() / 2;
    CRect okRect = DesPropChildRect(this, IDOK);
    const int buttonTop = client.bottom - 8 - okRect.Height();
    ok->MoveWindow(centre - 17 - okRect.Width(), buttonTop, okRect.Width(), okRect.Height());
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) {
        const CRect cancelRect = DesPropChildRect(this, IDCANCEL);
        cancel->MoveWindow(centre + 17, client.bottom - 8 - cancelRect.Height(), cancelRect.Width(),
                           cancelRect.Height());
    }
    if (CWnd* list = GetDlgItem(ThreadListId)) {
        const CRect listRect = DesPropChildRect(this, ThreadListId);
        const int right = client.right - 26, bottom = buttonTop - 8;
        // In a very small window the computed size could be negative, so it is held at zero.
        list->MoveWindow(listRect.left, listRect.top, std::max(0, right - listRect.left),
                         std::max(0, bottom - listRect.top));
    }
}

void CDesignPropertyDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has attached the list. That early layout is skipped,
    // and OnInitDialog does its own.
    if (m_ThreadList.GetSafeHwnd())
        LayoutControls();
}

void CDesignPropertyDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    // Both minimums are zero until OnInitDialog has measured the window; until then the system's
    // limits stand.
    if (m_nMinWidth > 0 && m_nMinHeight > 0) {
        info->ptMinTrackSize.x = m_nMinWidth;
        info->ptMinTrackSize.y = m_nMinHeight;
    }
}

// Runs for OK and Cancel alike, so the window place is saved either way. The rectangle is in
// screen coordinates, as FitStoredRect expects.
void CDesignPropertyDlg::OnDestroy() {
    CRect window;
    GetWindowRect(&window);
    if (m_pDoc) {
        m_pDoc->DocServices().WriteProfileString(kDesPropSection, kDesPropRectKey, RectText::Format(window));
    }
    if (m_pView)
        m_pView->MarkPictureStale();
    CDialog::OnDestroy();
}

void CDesignPropertyDlg::OnMergeCheck() {
    m_nMergeFlag = IsDlgButtonChecked(MergeCheckId) == BST_CHECKED;
    // Saved at once rather than in OnOK, so the choice survives Cancel.
    if (m_pDoc)
        m_pDoc->DocServices().WriteProfileInt(kDesPropSection, kDesPropMergeKey, m_nMergeFlag);
    UpdateDesignValues();
}

void CDesignPropertyDlg::OnSelectionCheck() {
    m_nSelectionFlag = IsDlgButtonChecked(SelectionCheckId) == BST_CHECKED;
    if (m_pDoc)
        m_pDoc->DocServices().WriteProfileInt(kDesPropSection, kDesPropSelectionKey, m_nSelectionFlag);
    UpdateDesignValues();
}

void CDesignPropertyDlg::OnPropertyChange(UINT) {
    m_Greyed.Enable(GetDlgItem(IDOK), TRUE, 0);
}

// The document is marked modified on each OK, even when the texts were typed back to what they
// were.
void CDesignPropertyDlg::OnOK() {
    for (int i = 0; i < 5; ++i)
        GetDlgItemText(int(PropertyFirstId) + i, m_strProperty[i]);
    if (m_pDoc) {
        for (int i = 0; i < 5; ++i)
            m_pDoc->m_strDesignProperty[i] = m_strProperty[i];
        m_pDoc->SetModifiedFlag(TRUE);
    }
    EndDialog(IDOK);
}

void CDesignPropertyDlg::ClearDesignValues() {
    for (const UINT id : {WidthId, HeightId, StitchCountId, SewingTimeId, ColorCountId})
        SetDlgItemText(int(id), "");
}

void CDesignPropertyDlg::EmptyThreadList() {
    if (!m_ThreadList.GetSafeHwnd())
        return;
    m_ThreadList.DeleteAllThreadItems();
    // Columns go from last to first, because deleting one shifts the indexes of those after it.
    // They are set up afresh since the merge flag may have changed.
    for (int column = 5; column >= 0; --column)
        m_ThreadList.DeleteColumn(column);
    m_ThreadList.SetupColumns(m_nMergeFlag);
}

// Needs a document. Without colour data the row still appears, with colour 0 and empty texts.
void CDesignPropertyDlg::AddThreadRow(int row, UINT colorId) {
    CString code, chartName, description, fourth;
    int status = 0;
    COLORREF color = 0;
    IDesignApplication* application = m_pDoc->GetDesignServices().pApplication;
    CColData* colData = application ? application->GetColData() : nullptr;
    if (colData)
        color = colData->GetData(colorId, &code, &chartName, &description, &fourth, &status);
    // Must follow GetData, which supplies the status and the names that are passed on here.
    if (application && application->GetLanguageID() == IDesignApplication::LanguageJapanese)
        LocalizeChartNames(status, chartName, description);
    if (colorId >= 96 && colorId <= 99)
        code.Empty();
    m_ThreadList.SetThreadItem(row, color, code, chartName, description, fourth, status, TRUE, m_nMergeFlag, TRUE,
                               FALSE, int(colorId));
}

// Nothing selected, or the selection box cleared, means the current hoop part; otherwise the first
// entry of the selection's list is used. The build call comes before its list is read, and a
// failure empties the figures and the threads together.
BOOL CDesignPropertyDlg::UpdateDesignValues() {
    if (!m_pDoc) {
        ClearDesignValues();
        return FALSE;
    }
    CHoopdeskDoc& doc = *m_pDoc;
    const int selected = m_nSelectionFlag ? SelectedCount() : 0;
    const BOOL built = selected ? doc.BuildOrderStitchData() : doc.BuildHoopStitchData(nullptr);
    // A position beyond the per-position lists counts as stitch data that cannot be built.
    const CSewArray& lists = selected ? doc.m_SelectionSewArray : doc.m_HoopSewArray;
    const INT_PTR index = selected ? 0 : std::max(0, doc.m_nCurrentPart);
    if (!built || doc.m_ObjList.IsEmpty() || index >= lists.GetSize()) {
        EmptyThreadList();
        ClearDesignValues();
        return FALSE;
    }
    // A negative part is shown as part 0, and the document is brought into line. Left at -1, the
    // first OnNext would only raise it to 0 and show the same part again.
    if (doc.m_nCurrentPart < 0)
        doc.m_nCurrentPart = 0;
    const CSew sew = lists[index];

    CRect rect;
    const CWrkSheet& sheet = doc.m_WrkSheet;
    // Size comes from the custom page, the hoop or sheet, or the stitches' bounds, in that order.
    // A selection always uses its stitches. The custom page is turned into tenths of a millimetre
    // less 100, so a partial size of 200 gives 1900, shown as 190.00.
    if (!selected && IsCustomPage()) {
        const CSize partial = sheet.GetPartialHoopSize();
        rect.SetRect(0, 0, partial.cx * 10 - 100, partial.cy * 10 - 100);
    } else if (!selected && (sheet.IsMultiPositionHoop() || doc.m_nMaskType == 0)) {
        CRect second, third;
        // The first of the three position rectangles stands for the size. The sheet's rectangle
        // serves when the hoop has one position or the rectangles are not available.
        if (!sheet.IsMultiPositionHoop() || !sheet.GetHoopPositionRects(&rect, &second, &third))
            rect = sheet.GetSheetRect();
    } else {
        sew.GetMinRect(&rect, 1);
    }

    // The rectangle is in tenths of a millimetre: a width of 1234 becomes 123.40 mm, or 4.86 in
    // inches.
    float width = float(rect.right - rect.left) / 10.0f;
    float height = float(rect.bottom - rect.top) / 10.0f;
    CString unit;
    if (m_pView && m_pView->GetUnit() == 1) {
        width = Units::MmToInchesSingle(width);
        height = Units::MmToInchesSingle(height);
        unit = LoadText(kDesPropInches);
    } else {
        unit = LoadText(kDesPropMillimetres);
    }
    CString text;
    text.Format("%3.2f %s", double(width), unit.GetString());
    SetDlgItemText(WidthId, text);
    text.Format("%3.2f %s", double(height), unit.GetString());
    SetDlgItemText(HeightId, text);
    text.Format("%d", int(sew.GetShownStitchCount()));
    SetDlgItemText(StitchCountId, text);
    text.Format("%d %s", EstimateSewingMinutes(sew), LoadText(kDesPropMinutes).GetString());
    SetDlgItemText(SewingTimeId, text);

    const int limit = ColorLimitOfSizeClass(sheet.GetHoopSizeClass());
    EmptyThreadList();
    const int blocks = sew.GetColorCount();
    if (m_ThreadList.GetSafeHwnd()) {
        for (int i = 0; i < blocks; ++i) {
            // With a limit of 99 and 120 blocks, rows 0 to 98 show threads, one closing row says
            // there are too many, and the loop ends. The limit is at least 63, so -i is below zero
            // and never equals a thread row's index.
            if (i >= limit) {
                m_ThreadList.SetThreadItem(-i, 0, "", "", LoadText(kDesPropTooMany), "", kDesPropTooManyStatus, TRUE,
                                           m_nMergeFlag, TRUE, FALSE, int(kDesPropTooManyColorId));
                break;
            }
            int first = 0;
            AddThreadRow(i, sew.GetColor(i, &first));
        }
    }

    // Exactly at the limit the real count is still shown, matching the loop above. Beyond it the
    // field names the limit instead, with the number before the words in Japanese and after them
    // otherwise.
    if (blocks <= limit) {
        text.Format("%d", blocks);
    } else {
        const IDesignApplication* application = doc.GetDesignServices().pApplication;
        const CString limitText = LoadText(kDesPropLimit);
        if (application && application->GetLanguageID() == IDesignApplication::LanguageJapanese)
            text.Format("%d%s", limit, limitText.GetString());
        else
            text.Format("%s %d", limitText.GetString(), limit);
    }
    SetDlgItemText(ColorCountId, text);
    return TRUE;
}

// Naming the base class here passes unlisted messages on to its map, so sizing, the check boxes
// and the text fields keep working.
BEGIN_MESSAGE_MAP(CDesignPropertyDlg2, CDesignPropertyDlg)
    ON_BN_CLICKED(CDesignPropertyDlg2::PreviousId, &CDesignPropertyDlg2::OnPrevious)
    ON_BN_CLICKED(CDesignPropertyDlg2::NextId, &CDesignPropertyDlg2::OnNext)
END_MESSAGE_MAP()

CDesignPropertyDlg2::CDesignPropertyDlg2(CHoopdeskDoc* document, IDesignPropertyView* view, CWnd* parent)
    : CDesignPropertyDlg(IDD, document, view, parent) {}

BOOL CDesignPropertyDlg2::OnInitDialog() {
    // The flags must be set before the base call, which ends in this class's UpdateDesignValues
    // and hands them to the view. No method here changes m_nPositionCount; at its default of 1
    // both step buttons stay disabled.
    if (m_pDoc) {
        m_bPageFlag = IsCustomPage() || m_pDoc->m_WrkSheet.IsHoop19();
        m_bMultiPositionFlag = m_pDoc->m_WrkSheet.IsHoop12() || m_pDoc->m_WrkSheet.IsHoop13();
    }
    return CDesignPropertyDlg::OnInitDialog();
}

// Sets the step buttons and the label, lets the base class compute the figures, then updates the
// view. At position 1 of 3 with no selection in use, Next is enabled and Previous is not.
BOOL CDesignPropertyDlg2::UpdateDesignValues() {
    const BOOL hasNext = m_nCurrentPosition < m_nPositionCount;
    const BOOL hasPrevious = m_nCurrentPosition > 1;
    const BOOL stepping = (!m_nSelectionFlag || SelectedCount() == 0) && (hasNext || hasPrevious);
    // Only the selection's own choice is the user's to undo: the first and last parts are where
    // the parts end.
    const UINT selectionOnly = (hasNext || hasPrevious) && !stepping ? 9799 : 0;
    m_Greyed.Enable(GetDlgItem(NextId), hasNext && stepping, hasNext ? selectionOnly : 0);
    m_Greyed.Enable(GetDlgItem(PreviousId), hasPrevious && stepping, hasPrevious ? selectionOnly : 0);
    if (hasNext && !hasPrevious) {
        if (CWnd* next = GetDlgItem(NextId))
            next->SetFocus();
    } else if (hasPrevious && !hasNext) {
        if (CWnd* previous = GetDlgItem(PreviousId))
            previous->SetFocus();
    }
    CString label;
    // A single position is labelled 0 / 0, not 1 / 1.
    const BOOL canStep = hasNext || hasPrevious;
    label.Format("%s %d / %d", LoadText(kDesPropPosition).GetString(), canStep ? m_nCurrentPosition : 0,
                 canStep ? m_nPositionCount : 0);
    SetDlgItemText(PositionLabelId, label);
    if (CWnd* field = GetDlgItem(PositionLabelId))
        field->EnableWindow(stepping);

    const BOOL shown = CDesignPropertyDlg::UpdateDesignValues();
    if (m_pView) {
        // Marks are switched on only when the base class found figures and stepping is possible,
        // so this must follow the base call. The repaint makes the view match the dialog at once.
        m_pView->SetPositionMarks(m_bPageFlag, m_bMultiPositionFlag, shown && stepping);
        m_pView->RepaintNow();
    }
    return shown;
}

// The 1-based position and the document's part move together, since the base class picks the
// stitch data by part. The test keeps the position from falling below 1.
void CDesignPropertyDlg2::OnPrevious() {
    if (m_nCurrentPosition > 1) {
        --m_nCurrentPosition;
        if (m_pDoc)
            --m_pDoc->m_nCurrentPart;
    }
    UpdateDesignValues();
    Invalidate();
    UpdateWindow();
}

// Mirrors OnPrevious: the position cannot pass m_nPositionCount, and the part rises only when the
// position does.
void CDesignPropertyDlg2::OnNext() {
    if (m_nCurrentPosition < m_nPositionCount) {
        ++m_nCurrentPosition;
        if (m_pDoc)
            ++m_pDoc->m_nCurrentPart;
    }
    UpdateDesignValues();
    Invalidate();
    UpdateWindow();
}
