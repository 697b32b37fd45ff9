/*
 * Fills a resizable dialog with thumbnails of the pattern files in one folder and hands back the
 * one picked. A folder, from the profile or the folder dialog, goes through ListPatternFiles,
 * which sorts the matching names, and LoadPatterns, which reads each file and drops those that
 * fail; the grid then draws from the results. Names, patterns and sizes are parallel arrays under
 * one index, which is also the cell number and the selection. Opening measures the window before
 * placing it and lists the files before the final arrangement, since the layout depends on how
 * many there are. OnOK copies out the selected entry, and closing stores the window's rectangle.
 */
#include "editor/ui/attributes/pane/TileBrowse.h"

#include "editor/model/attrrules/sewing/TilePatReader.h"

#include "stitch/patterns/PatternFolders.h"

#include "platform/core/base/RectText.h"
#include "platform/core/files/SystemPath.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/ui/commondialogs/FolderBrowser.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// The size of a thumbnail and the scale of the pattern's 1024 units into it.
constexpr int kThumb = 64;
constexpr int kThumbDivisor = 16;
constexpr COLORREF kSelectedFill = RGB(123, 125, 189);
constexpr COLORREF kFrame = RGB(192, 192, 192);
constexpr COLORREF kArrow = RGB(128, 255, 128);
constexpr COLORREF kLabelSelected = RGB(0, 0, 132);

// Only the name's characters are lowered, so the extension passed in must be lower case and four
// characters long, dot included: "Leaf.VMP" matches ".vmp".
bool HasExtension(const std::string& name, const char* extension) {
    if (name.size() < 4)
        return false;
    const std::string tail = name.substr(name.size() - 4);
    // The cast matters: std::tolower is undefined for negative values, which a plain char can give
    // for codes above 127.
    return std::equal(tail.begin(), tail.end(), extension,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Integer division maps pattern units to pixels: with left at 88, x = 512 gives 88 + 32 = 120, and
// x = 1024 gives 152, which is the frame's right edge.
POINT ThumbPoint(CPoint p, int left, int top) {
    return POINT{left + p.x / kThumbDivisor, top + p.y / kThumbDivisor};
}

std::vector<POINT> ThumbPoints(const CPoints& points, int left, int top) {
    std::vector<POINT> out;
    for (int i = 0; i < points.GetSize(); ++i) {
        CPoint p;
        points.GetAt(i, &p);
        out.push_back(ThumbPoint(p, left, top));
    }
    return out;
}

// Opens the shell's folder dialog on the current folder.
int PreselectFolder(HWND window, UINT message, LPARAM, LPARAM data) {
    // The data is the folder text given in lParam, and TRUE tells the shell that it is a path
    // string and not an item list.
    if (message == BFFM_INITIALIZED && data)
        ::SendMessage(window, BFFM_SETSELECTION, TRUE, data);
    return 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CTileBrowse, CBrowseGridDialog)
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_BN_CLICKED(CTileBrowse::IDC_FOLDER, &CTileBrowse::OnBrowseFolder)
END_MESSAGE_MAP()

CTileBrowse::CTileBrowse(int kind, CWnd* parent, ISewAttrPaneHost& host, BOOL tracing)
    : CBrowseGridDialog(IDD, parent, IDC_AREA, IDC_SCROLL), m_pParent(parent), m_nKind(kind), m_Host(host),
      m_pSection(tracing ? "Sysenv" : "Hoopdesk"),
      m_pFolderKey(tracing ? "TilePatternDirctory" : "TilePatDirectory") {
    // The folder is read when the function runs, not when it is set, so the dialog opens on
    // whatever folder is in force at that moment.
    m_PickFolder = [this](CString& folder) {
        char path[MAX_PATH] = {};
        BROWSEINFO info;
        info.hwndOwner = m_pParent ? m_pParent->GetSafeHwnd() : GetSafeHwnd();
        info.lpszTitle = "";
        info.ulFlags = BIF_RETURNONLYFSDIRS;
        info.lpfn = PreselectFolder;
        info.lParam = LPARAM(m_strFolder.GetString());
        PIDLIST_ABSOLUTE item = SHBrowseForFolder(&info);
        if (!item)
            return FALSE;
        // The shell can return an item that has no path; the folder is then empty but the answer
        // is still TRUE, and the listing that follows shows no files.
        folder = SHGetPathFromIDList(item, path) ? CString(path) : CString();
        // The item list belongs to the caller, so it is freed here once the path has been taken
        // from it.
        CoTaskMemFree(item);
        return TRUE;
    };
}

CTileBrowse::~CTileBrowse() = default;

void CTileBrowse::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // Attaches the folder button's window. MeasureGrowth and ArrangeControls use m_btnFolder, so
    // the base OnInitDialog, which runs this exchange, has to come first.
    DDX_Control(dx, IDC_FOLDER, m_btnFolder);
}

CString CTileBrowse::DefaultFolder() {
    // The pattern maker's own patterns once there are any, else those of the installation.
    return patternfolders::StartFolder(m_Host.GetInstallFolder(), m_Host.GetUserDataFolder());
}

// ---- opening ----

BOOL CTileBrowse::OnInitDialog() {
    CDialog::OnInitDialog();
    ModifyStyle(0, WS_THICKFRAME);
    if (m_area.SubclassDlgItem(IDC_AREA, this))
        m_area.m_Paint = [this](CDC* dc) { PaintArea(dc); };
    // Measured before PlaceFromProfile, so that a stored rectangle replaces the opening size and
    // not the other way round.
    MeasureGrowth();
    m_btnFolder.SetImage(::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_FOLDER)), FALSE);
    PlaceFromProfile();
    m_strFolder = m_Host.GetProfileString(m_pSection, m_pFolderKey);
    if (m_strFolder.IsEmpty()) {
        m_strFolder = DefaultFolder();
        m_Host.WriteProfileString(m_pSection, m_pFolderKey, m_strFolder);
    }
    // A folder replaced here is not written back to the profile; that waits until OnOK.
    CheckFolder();
    ShowFolder();
    ListPatternFiles();
    CRect client;
    GetClientRect(&client);
    ArrangeControls(client.Width(), client.Height());
    return TRUE;
}

// The window grows so that the drawing area becomes 344 by 224 pixels; that is its smallest size.
void CTileBrowse::MeasureGrowth() {
    CRect client, button, window;
    GetClientRect(&client);
    m_btnFolder.GetWindowRect(&button);
    ScreenToClient(&button);
    CRect bar;
    GetDlgItem(IDC_SCROLL)->GetWindowRect(&bar);
    // These margins mirror ArrangeControls without a scroll bar: 15 pixels on the left, 45 below,
    // 8 under the folder button. Change them in both places together. With a client 300 wide and a
    // bar of 16, the area is 269 wide, so the window grows by 344 - 269 = 75.
    const int width = client.Width() - bar.Width() - 15;
    const int height = client.Height() - 45 - (button.bottom + 8);
    GetWindowRect(&window);
    m_sizeMin = CSize(window.Width() + kAreaWidth - width, window.Height() + kAreaHeight - height);
    SetWindowPos(nullptr, 0, 0, m_sizeMin.cx, m_sizeMin.cy, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(&client);
    ArrangeControls(client.Width(), client.Height());
}

// The window where it was last closed, moved (not resized) onto the work area.
void CTileBrowse::PlaceFromProfile() {
    const CString text = m_Host.GetProfileString(m_pSection, "MotifPatDlg");
    // A text that does not reach the fourth number's place is not taken.
    if (text.GetLength() < 16)
        return;
    // Text that cannot be parsed becomes an empty rectangle, which leaves the window at the size
    // MeasureGrowth gave it.
    CRect r = RectText::Parse(text, RectText::Layout::LeadingNumbers).value_or(CRect());
    if (r.IsRectEmpty())
        return;
    CRect work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // Right and bottom are corrected before left and top, so a window larger than the work area
    // still shows its top left corner. On a work area from 0 to 1920, a window at 100 to 2100
    // first moves to -80 to 1920, then to 0 to 2000.
    if (r.right > work.right)
        r.OffsetRect(work.right - r.right, 0);
    if (r.bottom > work.bottom)
        r.OffsetRect(0, work.bottom - r.bottom);
    if (r.left < work.left)
        r.OffsetRect(work.left - r.left, 0);
    if (r.top < work.top)
        r.OffsetRect(0, work.top - r.top);
    // As a stored placement, so that the window comes back as large as it went.
    WINDOWPLACEMENT placement{};
    // SetWindowPlacement needs the length filled in. SW_HIDE keeps the window from appearing while
    // the dialog is still being set up.
    placement.length = sizeof placement;
    placement.showCmd = SW_HIDE;
    placement.rcNormalPosition = r;
    SetWindowPlacement(&placement);
}

void CTileBrowse::CheckFolder() {
    // The network marker is not a path on disk; without this test it would be replaced by the
    // current folder.
    if (m_strFolder.CompareNoCase(kNetworkFolder) == 0)
        return;
    // Tested without changing the process's current folder.
    std::error_code error;
    bool exists = false;
    try {
        // With an error code, a failed query answers false instead of throwing. A CException from
        // the path conversion also leaves the folder counted as missing.
        exists = std::filesystem::is_directory(ToSystemPath(m_strFolder), error);
    } catch (CException&) {
    }
    if (exists)
        return;
    try {
        m_strFolder = FromSystemPath(std::filesystem::current_path(error).string());
    } catch (CException&) {
        m_strFolder.Empty();
    }
}

// The folder's path, its middle left out until it fits the control less 10 pixels.
void CTileBrowse::ShowFolder() {
    CWnd* label = GetDlgItem(IDC_FOLDER_TEXT);
    if (!label)
        return;
    CRect r;
    label->GetClientRect(&r);
    CClientDC dc(label);
    // The width is measured in the dialog's font, because a new device context starts with the
    // system font.
    CFont* old = dc.SelectObject(GetFont());
    CString text = m_strFolder;
    const int width = r.Width() - 10;
    // Each pass cuts from the full path, not from the last shortened text. For 40 characters and a
    // cut of 9, 31 are kept: the first 15, three dots and the last 16. The loop stops at one kept
    // character even if that is still too wide.
    for (int cut = 1; dc.GetTextExtent(text).cx > width && cut < m_strFolder.GetLength(); ++cut) {
        const int keep = m_strFolder.GetLength() - cut;
        text = m_strFolder.Left(keep / 2) + "..." + m_strFolder.Right(keep - keep / 2);
    }
    dc.SelectObject(old);
    label->SetWindowText(text);
}

// ---- the files ----

void CTileBrowse::ListPatternFiles() {
    m_names.RemoveAll();
    if (!m_strFolder.IsEmpty() && m_strFolder.CompareNoCase(kNetworkFolder) != 0) {
        const char* extension = m_nKind == CTilePatReader::kMotif ? ".vmp" : ".vfp";
        std::error_code error;
        try {
            // If the folder cannot be opened, the error code form gives an iterator already at its
            // end, so the list stays empty.
            for (const auto& entry : std::filesystem::directory_iterator(ToSystemPath(m_strFolder), error)) {
                const std::string name = entry.path().filename().string();
                // The file type is checked as well, because a folder can also carry a pattern
                // extension.
                if (!HasExtension(name, extension) || !entry.is_regular_file(error))
                    continue;
                CString listed;
                try {
                    listed = FromSystemPath(name);
                } catch (CException&) {
                    continue; // a name the code page cannot hold cannot be opened either
                }
                // Before the first listed name that compares greater, whatever the case.
                INT_PTR at = 0;
                // Equal names count as passed, so a new one goes after those already there. The
                // list stays sorted after every insertion.
                while (at < m_names.GetSize() && m_names[at].CompareNoCase(listed) <= 0)
                    ++at;
                m_names.InsertAt(at, listed);
            }
        } catch (CException&) {
        }
    }
    LoadPatterns();
    RepaintGrid();
}

// Keeps the three arrays in step: entry i of the names, patterns and sizes describes the same
// file. Code that adds or removes an entry must do so in all three.
void CTileBrowse::LoadPatterns() {
    m_patterns.RemoveAll();
    m_sizes.RemoveAll();
    CString folder = m_strFolder;
    if (!folder.IsEmpty() && folder.Right(1) != "/" && folder.Right(1) != "\\")
        folder += "/";
    CTilePatReader reader;
    // The index moves on only after a successful read, since removing a name shifts the next one
    // into its place. With a, b, c and b unreadable, b goes at index 1 and c is read at index 1
    // next.
    for (INT_PTR i = 0; i < m_names.GetSize();) {
        CTilePat pattern;
        if (reader.Read(folder + m_names[i], m_nKind, &pattern)) {
            m_patterns.Add(pattern);
            m_sizes.Add(pattern.m_wSize);
            ++i;
        } else {
            m_names.RemoveAt(i);
        }
    }
    LayoutLines();
    // With no readable pattern there is nothing to return, so OK is disabled.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_patterns.GetSize() > 0);
}

// ---- layout ----

void CTileBrowse::ArrangeControls(int cx, int cy) {
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* bar = GetDlgItem(IDC_SCROLL);
    // A size message can arrive before the controls are there or the folder button is attached;
    // the layout then waits for a later call.
    if (!ok || !cancel || !bar || !m_btnFolder.GetSafeHwnd())
        return;
    CRect r;
    ok->GetWindowRect(&r);
    // OK and Cancel sit 17 pixels either side of the middle. Only their width and height are used
    // from the screen rectangle, so it needs no conversion, unlike the folder button's, whose
    // bottom edge sets the area's top.
    ok->MoveWindow(cx / 2 - 17 - r.Width(), cy - 8 - r.Height(), r.Width(), r.Height());
    cancel->GetWindowRect(&r);
    cancel->MoveWindow(cx / 2 + 17, cy - 8 - r.Height(), r.Width(), r.Height());
    CRect button;
    m_btnFolder.GetWindowRect(&button);
    ScreenToClient(&button);
    const int top = button.bottom + 8;
    const int bottom = cy - 45;
    bar->GetWindowRect(&r);
    const int ws = r.Width();
    bar->MoveWindow(cx - 8 - ws, top, ws, bottom - top);
    // Uses the scroll bar state left by the previous layout. With cx 400 and a bar of 16, the area
    // ends at 376, where the bar begins, or at 384 when there is no bar.
    const int right = m_bScrollBar ? cx - ws - 8 : cx - ws;
    Area()->MoveWindow(15, top, right - 15, bottom - top);
    LayoutLines();
    // The scroll bar that the layout showed or hid takes its room from the area.
    const int settled = m_bScrollBar ? cx - ws - 8 : cx - ws;
    // The area's width may change what fits, so the lines are laid out again. This is done once
    // only, so a bar that comes and goes with the width cannot cause a loop.
    if (settled != right) {
        Area()->MoveWindow(15, top, settled - 15, bottom - top);
        LayoutLines();
    }
    Invalidate();
}

// ---- painting ----

// The area's own paint: what it shows is drawn again whenever it is, from its first show on.
void CTileBrowse::PaintArea(CDC* dc) {
    CRect client;
    m_area.GetClientRect(&client);
    if (m_patterns.GetSize() == 0) {
        dc->FillRect(&client, CBrush::FromHandle(HBRUSH(::GetStockObject(WHITE_BRUSH))));
        CString text;
        text.LoadString(m_nKind == CTilePatReader::kMotif ? IDS_NO_MOTIF_PATTERNS : IDS_NO_FILL_PATTERNS);
        CFont* old = dc->SelectObject(GetFont());
        dc->SetBkMode(TRANSPARENT);
        dc->DrawText(text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc->SelectObject(old);
        return;
    }
    PaintGrid(dc, client);
}

void CTileBrowse::RepaintGrid() {
    // The area has no window until OnInitDialog has subclassed it. It is repainted at once and
    // without erasing its background first.
    if (m_area.GetSafeHwnd()) {
        m_area.Invalidate(FALSE);
        m_area.UpdateWindow();
    }
    Invalidate();
    UpdateWindow();
}

void CTileBrowse::DrawCell(CDC* dc, int x, int y, int entry) {
    const bool selected = entry == m_nSelected;
    // The 64 pixel thumbnail has 8 pixels on each side, which makes up the cell width of 80: for x
    // = 80 it spans 88 to 152. The label below is 74 by 22.
    DrawThumbnail(dc, CRect(x + 8, y + 8, x + 72, y + 72), m_patterns[entry], selected);
    DrawLabel(dc, CRect(x + 3, y + 75, x + 77, y + 97), m_names[entry], selected);
}

void CTileBrowse::DrawThumbnail(CDC* dc, CRect box, const CTilePat& pattern, bool selected) {
    const int l = box.left, t = box.top, r = box.right, b = box.bottom;
    if (selected)
        dc->FillSolidRect(&box, kSelectedFill);
    CPen frame(PS_SOLID, 1, kFrame);
    CPen* oldPen = dc->SelectObject(&frame);
    dc->MoveTo(l, t);
    dc->LineTo(l, b);
    dc->LineTo(r, b);
    dc->LineTo(r, t);
    dc->LineTo(l, t);
    const bool motif = m_nKind == CTilePatReader::kMotif;
    // Declared outside the branch because the pen stays selected after it, until the stock pen
    // replaces it; a pen must not be destroyed while a device context holds it.
    CPen arrow(PS_SOLID, 1, kArrow);
    if (motif) {
        // The direction the motif is sewn in.
        const int m = (t + b) / 2;
        dc->SelectObject(&arrow);
        dc->MoveTo(l - 5, m);
        dc->LineTo(r + 5, m);
        dc->LineTo(r + 1, m - 3);
        dc->MoveTo(r + 5, m);
        dc->LineTo(r + 1, m + 2);
    }
    // The areas: each piece's first polygon less the others, later pieces over earlier ones,
    // inside the 63 by 63 pixels within the frame.
    CRgn inside;
    // A region leaves out its right and bottom edges, so l + 1 to l + 64 covers 63 pixels and the
    // frame stays visible.
    inside.CreateRectRgn(l + 1, t + 1, l + kThumb, t + kThumb);
    for (INT_PTR p = 0; p < pattern.GetSize(); ++p) {
        const CPatData& piece = pattern.GetAt(p);
        if (piece.GetType() == PolyTypeLine || piece.GetPolyNum() == 0)
            continue;
        CRgn area;
        std::vector<POINT> outer = ThumbPoints(piece.GetPolyAt(0), l, t);
        // A polygon needs three points to enclose anything; a piece whose outline gives no region
        // is skipped, and the others are still drawn.
        if (outer.size() < 3 || !area.CreatePolygonRgn(outer.data(), int(outer.size()), ALTERNATE))
            continue;
        for (int h = 1; h < piece.GetPolyNum(); ++h) {
            std::vector<POINT> hole = ThumbPoints(piece.GetPolyAt(h), l, t);
            CRgn holeRegion;
            // A hole that gives no region is ignored, and the piece is filled without it.
            if (hole.size() >= 3 && holeRegion.CreatePolygonRgn(hole.data(), int(hole.size()), ALTERNATE))
                area.CombineRgn(&area, &holeRegion, RGN_DIFF);
        }
        // Clipping to the box keeps points outside the pattern's 1024 units from painting over the
        // label or the neighbouring cells.
        area.CombineRgn(&area, &inside, RGN_AND);
        CBrush colour(piece.GetType() == PolyTypeArea ? RGB(100, 100, 255) : RGB(255, 100, 100));
        dc->FillRgn(&area, &colour);
    }
    // Lines get a second pass so that they lie on top of the filled areas, whatever the order of
    // the pieces.
    dc->SelectStockObject(BLACK_PEN);
    for (INT_PTR p = 0; p < pattern.GetSize(); ++p) {
        const CPatData& piece = pattern.GetAt(p);
        if (piece.GetType() != PolyTypeLine || piece.GetPolyNum() == 0)
            continue;
        const CPoints line = piece.GetPolyAt(0);
        const std::vector<POINT> points = ThumbPoints(line, l, t);
        if (points.size() >= 2)
            dc->Polyline(points.data(), int(points.size()));
        if (motif && !points.empty()) {
            // Marks the first point blue and the last one red, each a 3 by 3 square centred on its
            // point. Where both fall on the same pixel, as on a closed line, the red one covers
            // the blue.
            dc->FillSolidRect(points.front().x - 1, points.front().y - 1, 3, 3, RGB(0, 0, 255));
            dc->FillSolidRect(points.back().x - 1, points.back().y - 1, 3, 3, RGB(255, 0, 0));
        }
    }
    // The caller's pen goes back before the two local pens are destroyed at the end of the method.
    dc->SelectObject(oldPen);
}

void CTileBrowse::DrawLabel(CDC* dc, CRect box, const CString& name, bool selected) {
    CFont font;
    const bool japanese = m_Host.GetLanguageID() == 1041;
    // A negative height asks for the height of the characters and not of the whole line cell.
    font.CreateFont(japanese ? -12 : -11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                    japanese ? "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e" : "MS Sans Serif");
    CFont* old = dc->SelectObject(&font);
    const COLORREF oldText = dc->SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const COLORREF oldBack = dc->SetBkColor(selected ? kLabelSelected : RGB(255, 255, 255));
    // Opaque mode paints the background colour behind the text, which is what makes the selected
    // name stand out.
    const int oldMode = dc->SetBkMode(OPAQUE);
    // The name without its extension.
    const CString label = name.Left(std::max(0, name.GetLength() - 4));
    dc->DrawText(label, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc->SetBkMode(oldMode);
    dc->SetBkColor(oldBack);
    dc->SetTextColor(oldText);
    dc->SelectObject(old);
}

// ---- the folder, size and closing ----

void CTileBrowse::OnBrowseFolder() {
    CString folder;
    // Cancelling the folder dialog leaves the folder and the list as they were. A new folder is
    // not stored here, so it is forgotten if the user then cancels this dialog.
    if (!m_PickFolder(folder))
        return;
    m_strFolder = folder;
    ShowFolder();
    ListPatternFiles();
}

void CTileBrowse::OnOK() {
    if (m_strFolder.IsEmpty()) {
        m_strFolder = DefaultFolder();
        m_Host.WriteProfileString(m_pSection, m_pFolderKey, m_strFolder);
    }
    CheckFolder();
    // Written after CheckFolder, so the profile gets the folder that was really in use and not one
    // that has since gone.
    m_Host.WriteProfileString(m_pSection, m_pFolderKey, m_strFolder);
    // Without a valid selection m_tilePat keeps its earlier value, though the dialog still ends
    // with IDOK.
    if (m_nSelected >= 0 && m_nSelected < m_patterns.GetSize()) {
        m_tilePat = m_patterns[m_nSelected];
        m_tilePat.m_wSize = m_sizes[m_nSelected];
    }
    EndDialog(IDOK);
}

void CTileBrowse::OnGetMinMaxInfo(MINMAXINFO* info) {
    // The minimum is that of the whole window, frame included, which is why MeasureGrowth adds the
    // growth to the window's size and not to the client's.
    info->ptMinTrackSize = POINT{m_sizeMin.cx, m_sizeMin.cy};
}

void CTileBrowse::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (GetDlgItem(IDOK))
        ArrangeControls(cx, cy);
}

void CTileBrowse::OnDestroy() {
    CRect r;
    // The window still exists while this message is handled, so its rectangle can be read. It is
    // stored after OK and Cancel alike, under the key PlaceFromProfile reads.
    GetWindowRect(&r);
    m_Host.WriteProfileString(m_pSection, "MotifPatDlg", RectText::Format(r));
    CDialog::OnDestroy();
}
