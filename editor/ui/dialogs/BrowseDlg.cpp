/*
 * Shows the design files of one folder as thumbnails and hands back the path of the chosen one.
 * RunDesignBrowser fills the public members and runs the dialog; OnInitDialog then places the
 * window, reads the designs through LoadDesigns and lays out the controls. File names, list rows
 * and m_Designs are filled in step, and a row's item data is its slot in m_Designs, by which OnOK
 * and OnPreview get from a selection to a design. OnListPainted lets the thumbnails follow
 * scrolling, and the window rectangle is kept in the profile between runs.
 */
#include "editor/ui/dialogs/BrowseDlg.h"

#include "editor/model/io/stitchfiles/DesignFileReader.h"
#include "editor/ui/io/ImportRules.h"
#include "editor/ui/io/PreviewDlg.h"

#include "platform/core/base/RectText.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>

namespace {

constexpr int BrowseListId = 1958;
constexpr int BrowsePreviewId = 423;
constexpr UINT BrowseIconId = 124;
constexpr UINT NativeOpenTextString = 1126;
constexpr int BrowseMargin = 10;
constexpr const char* BrowseSection = "Hoopdesk";

} // namespace

std::optional<CRect> ParseBrowseDlgRect(const CString& text) {
    // The same bounded form as the import dialog's rectangle.
    return ParseImportDlgRect(text);
}

BEGIN_MESSAGE_MAP(CBrowseDlg, CDialog)
    ON_BN_CLICKED(BrowsePreviewId, &CBrowseDlg::OnPreview)
    ON_NOTIFY(LVN_ITEMCHANGED, BrowseListId, &CBrowseDlg::OnListItemChanged)
    ON_NOTIFY(NM_DBLCLK, BrowseListId, &CBrowseDlg::OnListDoubleClick)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_ACTIVATE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CBrowseDlg::CBrowseDlg(const CString& okText, CWnd* parent) : CDialog(IDD, parent), m_strOkText(okText) {
}

CBrowseDlg::~CBrowseDlg() = default;

void CBrowseDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, BrowseListId, m_List);
}

// Compares with the loaded string resource, case included, so a caller has to pass exactly that
// text to get the list of pes files alone.
BOOL CBrowseDlg::IsNativeOnly() const {
    return m_strOkText == AfxLoadString(NativeOpenTextString);
}

BOOL CBrowseDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_List; the list calls below depend on it.
    CDialog::OnInitDialog();
    if (CWinApp* app = AfxGetApp()) {
        if (HICON icon = app->LoadIcon(BrowseIconId)) {
            SetIcon(icon, TRUE);
            SetIcon(icon, FALSE);
        }
    }
    SetDlgItemText(IDOK, m_strOkText);
    CWinApp* app = AfxGetApp();
    const auto stored = ParseBrowseDlgRect(app ? app->GetProfileString(BrowseSection, "BrowseDlgRect", "") : CString());
    if (stored) {
        const CRect work(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        const CRect placed = KeepOnWorkArea(*stored, work);
        MoveWindow(placed.left, placed.top, placed.Width(), placed.Height());
    } else {
        CRect window;
        GetWindowRect(&window);
        MoveWindow(window.left, window.top, 400, 300);
        CenterWindow();
    }
    {
        CWaitCursor wait;
        m_List.DeleteAllItems();
        m_Designs.clear();
        m_Thumbs.Reset(m_List);
        LoadDesigns();
        m_Thumbs.ShowFor(m_List, 0);
        // Matches the ShowFor call above, so a first paint with row 0 on top does not request the
        // same thumbnails again.
        m_nFirstVisible = 0;
    }
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());
    UpdateButtons();
    return TRUE;
}

void CBrowseDlg::LoadDesigns() {
    const BOOL nativeOnly = IsNativeOnly();
    DesignReadOptions options;
    options.colData = m_pColData;
    CWinApp* app = AfxGetApp();
    options.dstJumpTrim = app ? int(app->GetProfileInt(BrowseSection, "ImportDSTJumpTrim", 3)) : 3;
    // The index moves on only when a design is kept; a dropped name is erased and the next one
    // slides into its place. With a.pes, b.dst, c.pes in native mode, b.dst goes at i = 1, then
    // c.pes is read at i = 1 and becomes row 1.
    for (std::size_t i = 0; i < m_FileNames.size();) {
        const CString& name = m_FileNames[i];
        const CString extension = name.GetLength() >= 3 ? name.Right(3) : CString();
        auto design = std::make_unique<CMorvSew>();
        const BOOL wanted = !nativeOnly || extension.CompareNoCase("pes") == 0;
        if (!wanted || !ReadDesignFile(m_strFolder + name, *design, options)) {
            m_FileNames.erase(m_FileNames.begin() + std::ptrdiff_t(i));
            continue;
        }
        // The row count before the insertion equals m_Designs.size(), so one number is both the
        // row and the design's slot.
        const int index = m_List.GetItemCount();
        const int image = m_Thumbs.Add(this, *design, m_pColData, index);
        if (image < 0) {
            m_FileNames.erase(m_FileNames.begin() + std::ptrdiff_t(i));
            continue;
        }
        m_List.InsertItem(index, name, image);
        m_List.SetItemData(index, DWORD_PTR(index));
        // Preselects the opener's file by its full path, ignoring case. If that file was dropped,
        // nothing is selected and both buttons start greyed.
        if ((m_strFolder + name).CompareNoCase(m_strCurrentPath) == 0)
            m_List.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_Designs.push_back(std::move(design));
        ++i;
    }
}

void CBrowseDlg::UpdateButtons() {
    const UINT selected = m_List.GetSafeHwnd() ? m_List.GetSelectedCount() : 0;
    m_Greyed.Enable(GetDlgItem(IDOK), selected > 0, kSelectFirst);
    m_Greyed.Enable(GetDlgItem(BrowsePreviewId), selected == 1, kSelectToPreview);
}

// Each selected row with a design overwrites m_strCurrentPath with its bare file name, so the last
// of several wins. Without a selection the opener's path stays.
void CBrowseDlg::OnOK() {
    POSITION pos = m_List.GetFirstSelectedItemPosition();
    while (pos) {
        const int item = m_List.GetNextSelectedItem(pos);
        const std::size_t slot = std::size_t(m_List.GetItemData(item));
        if (slot < m_Designs.size() && m_Designs[slot])
            m_strCurrentPath = m_List.GetItemText(item, 0);
    }
    CDialog::OnOK();
}

void CBrowseDlg::OnPreview() {
    POSITION pos = m_List.GetFirstSelectedItemPosition();
    if (!pos)
        return;
    const std::size_t slot = std::size_t(m_List.GetItemData(m_List.GetNextSelectedItem(pos)));
    if (slot >= m_Designs.size())
        return;
    CPreviewDlg preview(this);
    preview.m_Design = *m_Designs[slot];
    preview.m_strOkText = m_strOkText;
    preview.m_pColData = const_cast<CColData*>(m_pColData);
    // OK in the preview also closes this dialog, with the previewed row still selected for OnOK to
    // pick up.
    if (preview.DoModal() == IDOK)
        OnOK();
    else
        m_List.SetFocus();
}

void CBrowseDlg::OnListPainted() {
    if (m_List.GetItemCount() == 0)
        return;
    const int first = m_List.GetTopIndex();
    if (first == m_nFirstVisible)
        return;
    // Stored before ShowFor, so that a paint set off by the new thumbnails finds the top row
    // unchanged and returns early.
    m_nFirstVisible = first;
    CWaitCursor wait;
    m_Thumbs.ShowFor(m_List, first);
}

void CBrowseDlg::Layout(int cx, int cy) {
    CWnd* ok = GetDlgItem(IDOK);
    // WM_SIZE can arrive before the data exchange has attached m_List; there is nothing to arrange
    // then.
    if (!ok || !m_List.GetSafeHwnd())
        return;
    CRect button;
    ok->GetWindowRect(&button);
    const int b = button.Width(), c = button.Height();
    const int y = cy - BrowseMargin - c;
    ok->SetWindowPos(nullptr, BrowseMargin, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->SetWindowPos(nullptr, cx - BrowseMargin - b, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* preview = GetDlgItem(BrowsePreviewId))
        preview->SetWindowPos(nullptr, (cx - b) / 2, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // With cy = 300 and a button 23 high, y is 267 and the list runs from 10 to 257, one margin
    // above the buttons. The lower bound of 0 keeps a tiny window from giving a negative size.
    m_List.MoveWindow(BrowseMargin, BrowseMargin, std::max(0, cx - 2 * BrowseMargin),
                      std::max(0, cy - 2 * BrowseMargin - c - BrowseMargin));
}

void CBrowseDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    Layout(cx, cy);
}

void CBrowseDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    CDialog::OnGetMinMaxInfo(info);
    info->ptMinTrackSize = {MinWidth, MinHeight};
}

void CBrowseDlg::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CDialog::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE && m_List.GetSafeHwnd())
        m_List.SetFocus();
}

// The list and the window still exist here, which clearing the thumbnails and GetWindowRect rely
// on. The rectangle is saved after Cancel as well as after OK.
void CBrowseDlg::OnDestroy() {
    m_Thumbs.Clear(&m_List);
    if (CWinApp* app = AfxGetApp()) {
        CRect window;
        GetWindowRect(&window);
        app->WriteProfileString(BrowseSection, "BrowseDlgRect", RectText::Format(window));
    }
    CDialog::OnDestroy();
}

void CBrowseDlg::OnListItemChanged(NMHDR*, LRESULT* result) {
    UpdateButtons();
    *result = 0;
}

void CBrowseDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
    OnOK();
    *result = 0;
}

CString RunDesignBrowser(CWnd* parent, const CString& okText, const CString& folder, const CString& selected,
                         const std::vector<CString>& names, const CColData* colData) {
    CBrowseDlg dialog(okText, parent);
    dialog.m_strFolder = folder;
    dialog.m_strCurrentPath = selected;
    dialog.m_FileNames = names;
    dialog.m_pColData = colData;
    if (dialog.DoModal() != IDOK)
        return CString();
    // OK without a selection keeps the opener's path, which is a full path already.
    if (dialog.m_strCurrentPath.Find('/') >= 0)
        return dialog.m_strCurrentPath;
    // A selection leaves just a file name, so the folder goes in front; its trailing separator
    // must already be there.
    return folder + dialog.m_strCurrentPath;
}
