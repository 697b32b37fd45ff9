/*
 * Builds the main window of a design browser, a folder tree beside a design list with a write
 * panel below, and ties these panes to the command objects that act on them. CMainFrame owns the
 * panes and lends raw pointers to CVaultClient, the child window that splits its area among them.
 * OnCreate wires the parts with callbacks: a selection in the tree fills the list, and command
 * objects ask the frame which pane has the focus. OnCmdMsg offers commands to those objects before
 * the frame's own message map. A card read fills the list from the card and takes the tree out of
 * folder mode, which several handlers test.
 */
#include "browser/frame/MainFrame.h"

#include "browser/ids/VaultIds.h"
#include "browser/catalogues/ui/CatalogueCommands.h"
#include "browser/catalogues/CatalogueHost.h"
#include "browser/print/ui/PrintCommands.h"
#include "browser/convert/ui/ConvertCommands.h"
#include "browser/files/ui/FileCommands.h"
#include "browser/handoff/EditorHandOff.h"
#include "browser/search/ui/SearchCommands.h"
#include "browser/properties/PropertyCommands.h"
#include "browser/writepanel/WritePanel.h"

#include "editor/model/io/cards/CardSession.h"
#include "editor/model/io/converters/DesignConverter.h"
#include "editor/ui/io/CardMessage.h"

#include "shared/appinfo/VersionTexts.h"
#include "shared/shell/Looks.h"

#include "platform/core/base/RectText.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Used by StoredRect when the stored text gives no usable rectangle: 840 wide and 690 high.
const CRect DefaultRect(10, 10, 850, 700);
// A sum of bits: 1 shows thumbnails, 2 makes them large, 4 expands the write panel. So 5 means
// small thumbnails and an expanded panel.
constexpr int DefaultStyle = 5;
constexpr int MinimumWidth = 600;
constexpr int MinimumHeight = 500;
// The splash stays up this long while the frame is built.
constexpr int SplashPauseMs = 1000;
constexpr UINT CsvListCommand = 32787;
constexpr UINT HtmlCatalogueCommand = 32786;

// The card session's progress, forwarded to the frame; a context that is not the main window
// is compared, never followed.
void ForwardCardProgress(void* context, int percent) {
    CWnd* frame = AfxGetMainWnd();
    // The context is compared as a CWnd address, so ReadCardIntoList has to cast to CWnd* before
    // void*; another base's address could differ and the progress would be dropped.
    if (!frame || context != static_cast<void*>(frame) || !frame->GetSafeHwnd())
        return;
    // SendMessage returns after OnWaitProgress has run, so the bar has its new value before the
    // card session goes on.
    frame->SendMessage(VaultIds::WaitProgressMessage, WPARAM(percent));
}

// A stored number (the style): at most 6 digits after an optional sign.
bool ParseField(const CString& text, int offset, int& value) {
    // Fails on empty text too, as offset 0 is then already past the end. On failure the caller's
    // value stays untouched.
    if (offset >= text.GetLength())
        return false;
    int i = offset;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
    }
    int digits = 0;
    long v = 0;
    // The limit of 6 digits keeps the sum far from overflowing a long. Reading stops at the first
    // other character and the rest is ignored: "7x" gives 7, and "1234567" gives 123456.
    while (i < text.GetLength() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 6) {
        v = v * 10 + (text[i] - '0');
        ++i;
        ++digits;
    }
    // A sign alone, or text that starts with a letter, is no number.
    if (digits == 0)
        return false;
    value = int(negative ? -v : v);
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CVaultClient, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CVaultClient::Relayout() {
    // Calls the size handler directly: when the panel is shown, hidden or resized the client keeps
    // its own size, so no WM_SIZE would arrive to move the panes.
    CRect client;
    GetClientRect(&client);
    OnSize(0, client.Width(), client.Height());
}

// Takes the bottom strip for the write panel first, then splits what is left between tree and
// list. The panel gets at most half the height: if it asks for 400 in a client 600 high, it gets
// 300. A missing or hidden panel, or one without a height callback, counts as 0.
void CVaultClient::OnSize(UINT, int cx, int cy) {
    // The panel's own visibility: before the frame shows, every child counts as hidden.
    const int bottom = m_pBottom && m_pBottom->GetSafeHwnd() && (m_pBottom->GetStyle() & WS_VISIBLE) && m_BottomHeight
                           ? std::min(m_BottomHeight(), cy / 2)
                           : 0;
    if (bottom > 0)
        m_pBottom->MoveWindow(0, cy - bottom, cx, bottom);
    cy -= bottom;
    // The inner max keeps the upper bound from falling below 100, which std::clamp requires. With
    // cx at 150 both bounds are 100, so the tree is 100 wide and the list gets 150 - 100 - 4 = 46.
    const int left = std::clamp(m_nLeftWidth, 100, std::max(100, cx - 100));
    if (m_pLeft && m_pLeft->GetSafeHwnd())
        m_pLeft->MoveWindow(0, 0, left, cy);
    // Leaves a gap of 4 pixels between tree and list; the max stops a narrow window from giving
    // the list a negative width.
    if (m_pRight && m_pRight->GetSafeHwnd())
        m_pRight->MoveWindow(left + 4, 0, std::max(0, cx - left - 4), cy);
}

// Fills the whole client with the button colour, which shows wherever no pane lies, such as the
// gap between tree and list.
void CVaultClient::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
}

// A range entry catches all IDs from its first to its last, so an ID added inside one of these
// spans would arrive at the same handler.
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWndEx)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_GETMINMAXINFO()
    ON_WM_DEVICECHANGE()
    ON_WM_POWERBROADCAST()
    ON_COMMAND_RANGE(VaultIds::Millimetres, VaultIds::Inches, &CMainFrame::OnUnit)
    ON_UPDATE_COMMAND_UI_RANGE(VaultIds::Millimetres, VaultIds::Inches, &CMainFrame::OnUpdateUnit)
    ON_COMMAND_RANGE(VaultIds::SmallThumbnails, VaultIds::Details, &CMainFrame::OnViewStyle)
    ON_UPDATE_COMMAND_UI_RANGE(VaultIds::SmallThumbnails, VaultIds::Details, &CMainFrame::OnUpdateViewStyle)
    ON_COMMAND(VaultIds::Refresh, &CMainFrame::OnRefresh)
    ON_UPDATE_COMMAND_UI(VaultIds::Refresh, &CMainFrame::OnUpdateRefresh)
    ON_COMMAND(VaultIds::SelectAll, &CMainFrame::OnSelectAll)
    ON_UPDATE_COMMAND_UI(VaultIds::SelectAll, &CMainFrame::OnUpdateSelectAll)
    ON_COMMAND(VaultIds::NewFolder, &CMainFrame::OnNewFolder)
    ON_UPDATE_COMMAND_UI(VaultIds::NewFolder, &CMainFrame::OnUpdateNewFolder)
    ON_COMMAND(VaultIds::RenameFolder, &CMainFrame::OnRenameFolder)
    ON_UPDATE_COMMAND_UI(VaultIds::RenameFolder, &CMainFrame::OnUpdateRenameFolder)
    ON_COMMAND(VaultIds::ReadCard, &CMainFrame::OnReadCard)
    ON_COMMAND_RANGE(VaultIds::FirstLook, VaultIds::LastLook, &CMainFrame::OnLook)
    ON_UPDATE_COMMAND_UI_RANGE(VaultIds::FirstLook, VaultIds::LastLook, &CMainFrame::OnUpdateLook)
    // Print and preview: their operations come with later work; on a card they are disabled as
    // they will be.
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CMainFrame::OnUpdateCardDisabled)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CMainFrame::OnUpdateCardDisabled)
    ON_MESSAGE(VaultIds::ShowWaitDialogMessage, &CMainFrame::OnShowWaitDialog)
    ON_MESSAGE(VaultIds::HideWaitDialogMessage, &CMainFrame::OnHideWaitDialog)
    ON_MESSAGE(VaultIds::WaitProgressMessage, &CMainFrame::OnWaitProgress)
END_MESSAGE_MAP()

CMainFrame::CMainFrame(FrameParts parts) : m_Parts(std::move(parts)) {}

// Defaulted here, where the includes above make the owned types complete; unique_ptr needs that to
// delete them.
CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    // The base fills in the structure first, so the class name and style set below are the ones
    // that last.
    if (!CFrameWndEx::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = VaultClassName;
    // Without this style the framework leaves the document title out of the frame's caption.
    cs.style &= ~FWS_ADDTOTITLE;
    return TRUE;
}

// Falls back to DefaultRect when the text does not parse, when a side is zero or negative, or when
// a side is longer than 20000.
CRect CMainFrame::StoredRect(const CString& text) {
    const std::optional<CRect> rect = RectText::Parse(text, RectText::Layout::Columns);
    if (!rect || rect->Width() <= 0 || rect->Height() <= 0 || rect->Width() > 20000 || rect->Height() > 20000)
        return DefaultRect;
    return *rect;
}

// Accepts 0 to 7, the range of the three style bits; "12", "-1" and empty text all give
// DefaultStyle.
int CMainFrame::ParseStyle(const CString& text) {
    int value = 0;
    if (!ParseField(text, 0, value) || value < 0 || value > 7)
        return DefaultStyle;
    return value;
}

// A window stored as minimised opens at normal size, even if it was also stored as maximised, so
// the program does not start as a mere taskbar button.
int CMainFrame::FirstShowState(BOOL wasIconic, BOOL wasMaximised) {
    if (wasIconic)
        return SW_SHOWNORMAL;
    return wasMaximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
}

// Creates the bars, then the client with its panes, then the command objects, and last opens the
// start folder. Returning -1 makes the window creation fail. The write panel is the exception: if
// it cannot be created, the frame carries on without it.
int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWndEx::OnCreate(cs) == -1)
        return -1;
    // The splash first: its pause runs while the bars, the panes and the commands are built.
    if (m_Parts.showSplash)
        m_pSplash = ShowSplash(VaultSplash, g_strProductVersion, g_strProgramVersion, !m_Parts.partnerEdition,
                               m_Parts.japaneseEdition, SplashPauseMs);
    CWinApp* app = AfxGetApp();
    ApplyApplicationLook(UINT(app->GetProfileInt("Workspace", "ApplicationLook", 2215)));
    // 0 stands for inches and 1 for millimetres; any other stored number is taken as 1, since
    // later code compares with 1 exactly.
    m_nUnit = app->GetProfileInt(VaultSection, "SystemUnit", 1) == 0 ? 0 : 1;
    if (!m_wndMenuBar.Create(this))
        return -1;
    CMFCToolBar::SetSizes(CSize(23, 23), CSize(16, 16));
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                               CRect(1, 1, 1, 1)))
        return -1;
    m_wndToolBar.LoadToolBar(VaultIds::MainMenu);
    // One separator pane makes up the whole status bar; it is pane 0, the one SetStatusText writes
    // to.
    const UINT message = ID_SEPARATOR;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(&message, 1))
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    // Panes dock in the order of these calls, so the menu bar comes before the toolbar.
    DockPane(&m_wndMenuBar);
    DockPane(&m_wndToolBar);
    // The splash's first paint handled the frame's posted idle message before the status bar was
    // there: the bar starts with it now, where it did when the splash came after the bars.
    if (m_pSplash)
        SetMessageText(AFX_IDS_IDLEMESSAGE);

    // The frame's layout gives the child with the ID AFX_IDW_PANE_FIRST all the space the docked
    // bars leave over.
    if (!m_Client.Create(nullptr, "Panes", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), this, AFX_IDW_PANE_FIRST))
        return -1;
    m_pTree = std::make_unique<CLeftView>(m_Parts.tree);
    m_pList = std::make_unique<CDesignListView>(m_Parts.colData);
    // Both panes are children of the client, not of the frame, so the coordinates in
    // CVaultClient::OnSize are relative to the client.
    if (!m_pTree->Create(&m_Client, 1) || !m_pList->Create(&m_Client, 2))
        return -1;
    m_pList->m_bMetric = m_nUnit;
    m_pList->m_bPartnerEdition = m_Parts.partnerEdition;
    m_pList->m_bJapaneseEdition = m_Parts.japaneseEdition;
    m_pList->m_Read.dstJumpTrim = app->GetProfileInt(VaultSection, "ImportDSTJumpTrim", 3);
    // The converter's formats are read only when a converter is linked in for one of them.
    for (const char* type : {"VIP", "SHV", "JEF", "SEW", "CSD", "XXX"})
        if (CreateDesignConverter(type))
            m_pList->m_Read.converterReady = TRUE;
    // The client only borrows these pointers; the frame's unique_ptr members own the panes.
    m_Client.m_pLeft = m_pTree.get();
    m_Client.m_pRight = m_pList.get();
    m_pTree->m_PathSelected = [this](const CString& path) {
        if (m_pList)
            m_pList->FillFromFolder(path);
    };
    m_pTree->m_ContextMenu = [this] { ShowContextMenu(131); };
    // The menu is chosen at the moment of the click: 129 when at least one row is selected in the
    // list, 130 when none is.
    m_pList->m_ContextMenu = [this] { ShowContextMenu(m_pList->List().GetSelectedCount() > 0 ? 129 : 130); };
    m_pTree->m_FolderRenamed = [this](const CString& from, const CString& to) {
        if (m_pList)
            m_pList->OnFolderRenamed(from, to);
    };
    // The command objects below are built from dereferenced tree and list pointers, so both panes
    // must exist by now.
    m_pFiles = std::make_unique<CVaultFileCommands>(*this, *m_pTree, *m_pList);
    m_pFiles->m_ListFocused = [this] { return IsListFocused(); };
    m_pFiles->m_TreeFocused = [this] { return IsTreeFocused(); };
    // A link factory supplied with the frame's parts takes precedence; otherwise the system's own
    // link is used. Both get the install folder.
    m_pHandOff = std::make_unique<CEditorHandOff>(
        *m_pTree, *m_pList,
        m_Parts.editorLink ? m_Parts.editorLink(m_Parts.installFolder) : SystemEditorLink(m_Parts.installFolder));
    m_pHandOff->m_ListFocused = [this] { return IsListFocused(); };
    // A double click on a cell or a row, or Enter: a PES is opened in the editor, any other design
    // but PEN imported.
    m_pList->Thumbs().m_Open = m_pList->m_Open = [this](int row) {
        const DesignListItem* item = m_pList->Row(row);
        // Nothing opens for a row without an item or while a card's designs are listed, as those
        // are not files in a folder. The extension tests ignore case, so "pes" counts as "PES".
        if (!item || !m_pTree->IsFolderMode() || item->m_strExt.CompareNoCase("PEN") == 0)
            return;
        if (item->m_strExt.CompareNoCase("PES") == 0)
            m_pHandOff->OpenSelectedInHoopdesk();
        else
            m_pHandOff->SendSelectedToHoopdesk();
    };
    m_pConvert = std::make_unique<CConvertCommands>(*this, *m_pTree, *m_pList);
    m_pConvert->m_ListFocused = [this] { return IsListFocused(); };
    // The write panel: its expanded flag is bit 2 of "Style".
    m_pPanel = std::make_unique<CWriteDlg>();
    m_pPanel->m_Sources.colData = m_Parts.colData;
    m_pPanel->m_Sources.partnerBrand = m_Parts.partnerEdition;
    m_pPanel->m_Sources.installFolder = m_Parts.installFolder;
    m_pPanel->m_Sources.makeCardSession = m_Parts.makeCardSession;
    // Passed as a function, so the panel reads the unit in force at each call and not the one at
    // start-up.
    m_pPanel->m_Sources.unit = [this] { return m_nUnit; };
    // Runs after the sources above are set, so this hook can replace any of them, and before
    // Create, so the panel is built with the result.
    if (m_Parts.writePanel)
        m_Parts.writePanel(m_pPanel->m_Sources);
    m_pPanel->m_bExpanded = (ParseStyle(app->GetProfileString(VaultSection, "Style", "5")) & 4) != 0;
    m_pPanel->m_pListView = m_pList.get();
    // The list and the client learn of the panel only once its window exists. On failure m_pPanel
    // still holds the object, which is why other methods test GetSafeHwnd as well as the pointer.
    if (m_pPanel->Create(CWriteDlg::IDD, &m_Client)) {
        m_pList->m_pWritePanel = m_pPanel.get();
        m_Client.m_pBottom = m_pPanel.get();
        m_Client.m_BottomHeight = [this] { return m_pPanel->GetPanelHeight(); };
        // When the panel changes its height the client lays out again, and OnSize asks
        // m_BottomHeight for the new value.
        m_pPanel->m_Resized = [this] { m_Client.Relayout(); };
        m_pPanel->ShowWindow(SW_SHOW);
    }
    m_pProperties = std::make_unique<CPropertyCommands>(*this, *m_pList, m_Parts.colData);
    m_pProperties->m_ListFocused = [this] { return IsListFocused(); };
    m_pProperties->m_PanelFocused = [this] {
        return m_pPanel && m_pPanel->Thumbs() && ::GetFocus() == m_pPanel->Thumbs()->GetSafeHwnd();
    };
    m_pProperties->m_Metric = [this] { return m_nUnit == 1; };
    m_pProperties->m_pPanel = m_pPanel.get();
    m_pProperties->m_bJapanese = m_Parts.japaneseEdition;
    m_pSearch = std::make_unique<CSearchCommands>(*this, *m_pTree, *m_pList);
    m_pSearch->m_bShowHidden = m_Parts.tree.showHidden;
    m_pSearch->m_bJapanese = m_Parts.japaneseEdition;
    m_pSearch->m_bPartner = m_Parts.partnerEdition;
    m_pConvert->m_DocumentsFolder = [this] { return CLeftView::WithTrailingSlash(m_Parts.tree.documents); };
    // The lambda keeps its own copy of the host pointer, and without a host it returns an empty
    // string. The print commands are given this same function below.
    m_pConvert->m_SaveFolder = [host = m_Parts.catalogueHost] { return host ? host->SaveFolder() : CString(); };
    // The default is the user's design folder.
    const CString saved =
        app->GetProfileString(VaultSection, "DefaultPath", CLeftView::WithTrailingSlash(m_Parts.tree.documents));
    // A path that is stored but empty starts the tree at the computer; the design folder steps in
    // only when nothing is stored. This call comes after the callbacks are set, so a selection the
    // tree reports already reaches the list.
    m_pTree->InitTree(saved.IsEmpty() ? CString(MarkerComputer) : saved);
    const auto metric = [this] { return m_nUnit != 0 ? TRUE : FALSE; };
    m_pPrintCommands = std::make_unique<CVaultPrintCommands>();
    if (!m_pPrintCommands->Create(this, m_pTree.get(), m_pList.get(), m_Parts.colData, m_Parts.japaneseEdition, metric,
                                  m_Parts.printHost, m_pConvert->m_SaveFolder))
        return -1;
    m_pCatalogueCommands = std::make_unique<CCatalogueCommands>();
    m_pCatalogueCommands->Attach(this, m_pTree.get(), m_pList.get(), m_Parts.colData, m_Parts.japaneseEdition, metric,
                                 m_Parts.catalogueHost);
    return 0;
}

// Applies the stored placement and view style once; later calls return at the flag. ActivateFirst
// calls it too, so the placement is in force before the window is first shown.
void CMainFrame::PlaceFirst() {
    if (m_bPlaced)
        return;
    m_bPlaced = TRUE;
    CWinApp* app = AfxGetApp();
    const CRect rect = StoredRect(app->GetProfileString(VaultSection, "Rect", ""));
    m_nFirstShow = FirstShowState(app->GetProfileInt(VaultSection, "icon", 0), app->GetProfileInt(VaultSection, "max", 0));
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    // A window still hidden is placed with SW_HIDE, so that setting the rectangle does not show
    // it; ActivateFirst shows it later with m_nFirstShow.
    placement.showCmd = IsWindowVisible() ? UINT(m_nFirstShow) : UINT(SW_HIDE);
    placement.rcNormalPosition = rect;
    SetWindowPlacement(&placement);
    const int style = ParseStyle(app->GetProfileString(VaultSection, "Style", "5"));
    // Bit 1 turns the thumbnails on and bit 2 picks the large ones. A style of 2 alone therefore
    // leaves the list in details view.
    if (style & 1) {
        m_pList->SetThumbnailSize((style & 2) != 0);
        m_pList->ShowThumbnails(TRUE);
    }
    RecalcLayout();
}

void CMainFrame::ActivateFirst() {
    if (!m_bFirstActivation)
        return;
    PlaceFirst();
    // Cleared before ShowWindow and the message box, both of which can activate windows, so a
    // nested call returns at once and does not repeat them.
    m_bFirstActivation = FALSE;
    ShowWindow(m_nFirstShow);
    // Said once, over the window it concerns.
    if (!m_pList->m_Read.converterReady)
        AfxMessageBox(VaultIds::NoConverter, MB_ICONINFORMATION);
}

// Offers a command to one target after another and stops at the first that handles it, so for an
// ID known to two targets the order here decides. Update requests take the same path, which lets
// each target enable its own commands.
BOOL CMainFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    // While the preview is shown its view takes its own commands first.
    if (!IsPrintPreview()) {
        if (m_pPrintCommands && m_pPrintCommands->OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
        if (m_pCatalogueCommands && m_pCatalogueCommands->OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
    }
    // Targets not yet built, or already released in OnDestroy, are null and skipped. The panel
    // takes part only while it has a window.
    for (CCmdTarget* target : {static_cast<CCmdTarget*>(m_pFiles.get()), static_cast<CCmdTarget*>(m_pHandOff.get()),
                               static_cast<CCmdTarget*>(m_pConvert.get()), static_cast<CCmdTarget*>(m_pSearch.get()),
                               static_cast<CCmdTarget*>(m_pProperties.get()),
                               static_cast<CCmdTarget*>(m_pPanel && m_pPanel->GetSafeHwnd() ? m_pPanel.get() : nullptr)})
        if (target && target->OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
    return CFrameWndEx::OnCmdMsg(id, code, extra, handlerInfo);
}

void CMainFrame::ShowWritePanel(BOOL show) {
    if (!m_pPanel || !m_pPanel->GetSafeHwnd())
        return;
    m_pPanel->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // A hidden panel has lost its WS_VISIBLE style, so OnSize gives it no height and the tree and
    // list fill the space.
    m_Client.Relayout();
}

// Returns the reason the selected designs cannot be converted, or an empty string.
// GetMessageString shows it in place of the command's prompt, and GetMenuItemTip in place of its
// tip.
CString CMainFrame::ConvertRefusal() const {
    // Only the rules of the designs themselves: the other rules (a card, the focus, no selection)
    // need no telling.
    if (!m_pTree || !m_pList || !m_pTree->IsFolderMode())
        return CString();
    return Convert::WhyNotConverted(m_pList->CollectSelectedItems());
}

void CMainFrame::GetMessageString(UINT id, CString& message) const {
    if (id == VaultIds::ConvertDesigns) {
        message = ConvertRefusal();
        if (!message.IsEmpty())
            return;
    }
    CFrameWndEx::GetMessageString(id, message);
}

// Returns the ID of a text that says why a command is disabled, or 0 if there is none to give. The
// tests run from the broadest cause to the narrowest: with a card listed, the user is told that
// first, not to click in the list.
UINT CMainFrame::GreyedReason(UINT id) const {
    if (!m_pTree || !m_pList)
        return 0;
    if (id == VaultIds::SelectAll)
        return m_pList->RowCount() == 0 ? VaultIds::NoDesignsShown : 0;
    if (id == CsvListCommand || id == HtmlCatalogueCommand || id == ID_FILE_PRINT || id == ID_FILE_PRINT_PREVIEW) {
        // They take the designs the list shows, with the focus in the list or the tree.
        if (!m_pTree->IsFolderMode())
            return VaultIds::CardDesignsNotFiles;
        if (m_pList->RowCount() == 0)
            return VaultIds::NoDesignsShown;
        return IsListFocused() || IsTreeFocused() ? 0 : VaultIds::ClickListOrTreeForShown;
    }
    if (id == VaultIds::ConvertDesigns) {
        // The rules of the designs themselves have their own texts (ConvertRefusal).
        if (!m_pTree->IsFolderMode())
            return VaultIds::CardDesignsNotFiles;
        if (!IsListFocused())
            return VaultIds::ClickListFirst;
        return m_pList->CollectSelectedItems().empty() ? VaultIds::ChooseDesignsFirst : 0;
    }
    // The remaining IDs go to the command objects in turn; the first reason that is not 0 wins.
    if (const UINT why = m_pFiles ? m_pFiles->Refusal(id) : 0)
        return why;
    if (const UINT why = m_pHandOff ? m_pHandOff->Refusal(id) : 0)
        return why;
    return m_pProperties ? m_pProperties->Refusal(id) : 0;
}

// Looks for a tip in a fixed order: the conversion refusal, the normal tip if the command is
// enabled, the text from GreyedReason, the write panel's refusal, and again the normal tip if no
// reason was found.
CString CMainFrame::GetMenuItemTip(UINT id) const {
    if (id == VaultIds::ConvertDesigns) {
        const CString why = ConvertRefusal();
        if (!why.IsEmpty())
            return why;
    }
    // Only a greyed command says why: the reason of a command another target offers is none.
    if (IsCommandEnabled(const_cast<CMainFrame*>(this), id))
        return CFrameWndEx::GetMenuItemTip(id);
    if (const UINT why = GreyedReason(id))
        return AfxLoadString(why);
    const CString panel = m_pPanel ? m_pPanel->Refusal(id) : CString();
    return panel.IsEmpty() ? CFrameWndEx::GetMenuItemTip(id) : panel;
}

// The focus may sit on the pane itself or on the tree control inside it; both count.
BOOL CMainFrame::IsTreeFocused() const {
    const HWND focus = ::GetFocus();
    return m_pTree && focus && (focus == m_pTree->GetSafeHwnd() || focus == m_pTree->Tree().GetSafeHwnd());
}

void CMainFrame::OnDestroy() {
    // The list and the client hold raw pointers to the panel, so they are cleared around the
    // destruction of its window. The panel object itself lives on, as its expanded flag is read
    // further down.
    if (m_pList)
        m_pList->m_pWritePanel = nullptr;
    if (m_pPanel && m_pPanel->GetSafeHwnd())
        m_pPanel->DestroyWindow();
    m_Client.m_pBottom = nullptr;
    // These objects work on the tree and the list, so they go while both panes still exist.
    m_pProperties.reset();
    m_pSearch.reset();
    m_pConvert.reset();
    m_pHandOff.reset();
    m_pFiles.reset();
    CWinApp* app = AfxGetApp();
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (GetWindowPlacement(&placement)) {
        // rcNormalPosition is the restored rectangle even while the window is minimised or
        // maximised, so the normal size is kept along with the two flags.
        app->WriteProfileString(VaultSection, "Rect", RectText::Format(placement.rcNormalPosition));
        app->WriteProfileInt(VaultSection, "icon", placement.showCmd == SW_SHOWMINIMIZED ? 1 : 0);
        app->WriteProfileInt(VaultSection, "max", IsZoomed() ? 1 : 0);
    }
    if (m_pList) {
        // Uses the same bits as DefaultStyle: large thumbnails with an expanded panel give 1 + 2 +
        // 4 = 7, and details view with a collapsed panel gives 0. The large bit is set only
        // together with the thumbnail bit.
        int style = 0;
        if (m_pList->IsThumbnailShown())
            style |= 1 | (m_pList->IsLargeThumbnails() ? 2 : 0);
        if (m_pPanel ? m_pPanel->m_bExpanded : (ParseStyle(app->GetProfileString(VaultSection, "Style", "5")) & 4) != 0)
            style |= 4;
        app->WriteProfileInt(VaultSection, "Style", style);
    }
    if (m_pTree)
        app->WriteProfileString(VaultSection, "DefaultPath", m_pTree->PathToSave());
    CFrameWndEx::OnDestroy();
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = MinimumWidth;
    info->ptMinTrackSize.y = MinimumHeight;
}

BOOL CMainFrame::OnDeviceChange(UINT, DWORD_PTR) {
    // A volume came or went: the write panel's destinations again.
    if (m_pPanel && m_pPanel->GetSafeHwnd())
        m_pPanel->RefreshDestinations();
    return TRUE;
}

UINT CMainFrame::OnPowerBroadcast(UINT event, LPARAM) {
    // Back from suspend: the resource library is bound again.
    constexpr UINT ResumeFromSuspend = 7;
    if (event == ResumeFromSuspend && m_Parts.reloadResources)
        m_Parts.reloadResources();
    return 0;
}

void CMainFrame::ShowContextMenu(UINT menuId) {
    // The menu's first popup at the mouse, its commands to this window.
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    CPoint at;
    ::GetCursorPos(&at);
    // The call returns once the menu has closed, so the local CMenu that owns the popup lives long
    // enough.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CMainFrame::SetStatusText(const CString& text) {
    m_wndStatusBar.SetPaneText(0, text);
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg) {
    // GetKeyState returns a negative number while a key is down, so the three tests demand F2
    // without Shift, Ctrl or Alt. The keystroke is taken only with the focus in the list;
    // otherwise it goes on to the base class.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_F2 && ::GetKeyState(VK_SHIFT) >= 0 &&
        ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0 && IsListFocused()) {
        // As a key command: not carried out while it is greyed.
        SendMessage(WM_COMMAND, MAKEWPARAM(VaultIds::RenameDesign, 1), 0);
        return TRUE;
    }
    return CFrameWndEx::PreTranslateMessage(msg);
}

BOOL CMainFrame::IsListFocused() const {
    const HWND focus = ::GetFocus();
    if (!m_pList || !focus)
        return FALSE;
    // Compares exact windows: the pane, its list control or its thumbnail view. A child of these,
    // such as an edit box open over a row, does not count as the list.
    return focus == m_pList->GetSafeHwnd() || focus == m_pList->List().GetSafeHwnd() ||
           focus == m_pList->Thumbs().GetSafeHwnd();
}

void CMainFrame::OnUnit(UINT id) {
    const int unit = id == VaultIds::Millimetres ? 1 : 0;
    if (unit == m_nUnit)
        return;
    // Set before the panes are refreshed, because the write panel reads the unit back through the
    // function OnCreate gave it.
    m_nUnit = unit;
    AfxGetApp()->WriteProfileInt(VaultSection, "SystemUnit", unit);
    m_pList->SetUnits(unit);
    if (m_pPanel && m_pPanel->GetSafeHwnd())
        m_pPanel->RefreshHoopList();
}

void CMainFrame::OnUpdateUnit(CCmdUI* ui) {
    // Marks the item whose side matches: with m_nUnit at 0, the inches item compares false with
    // false and gets the mark, while millimetres compares true with false.
    ui->SetRadio((ui->m_nID == VaultIds::Millimetres) == (m_nUnit == 1));
}

void CMainFrame::OnViewStyle(UINT id) {
    if (id == VaultIds::SmallThumbnails || id == VaultIds::LargeThumbnails) {
        // The size is chosen before the thumbnails are shown, so they do not appear in the old
        // size first.
        m_pList->SetThumbnailSize(id == VaultIds::LargeThumbnails);
        m_pList->ShowThumbnails(TRUE);
    } else if (id == VaultIds::Details) {
        m_pList->ShowThumbnails(FALSE);
    }
}

void CMainFrame::OnUpdateViewStyle(CCmdUI* ui) {
    const bool thumbs = m_pList && m_pList->IsThumbnailShown();
    switch (ui->m_nID) {
    case VaultIds::SmallThumbnails:
        ui->Enable(m_pList != nullptr);
        ui->SetCheck(thumbs && !m_pList->IsLargeThumbnails());
        break;
    case VaultIds::LargeThumbnails:
        ui->Enable(m_pList != nullptr);
        ui->SetCheck(thumbs && m_pList->IsLargeThumbnails());
        break;
    case VaultIds::Details:
        // Details view is offered for folders only; while a card is listed this item is greyed.
        ui->Enable(m_pList != nullptr && m_pTree->IsFolderMode());
        ui->SetCheck(m_pList && !thumbs);
        break;
    default:
        ui->Enable(TRUE);
    }
}

// With a card listed, refreshing reads the card again, wherever the focus is. In folder mode the
// focus decides between listing the files again and rebuilding the tree.
void CMainFrame::OnRefresh() {
    if (!m_pTree->IsFolderMode()) {
        ReadCardIntoList();
        return;
    }
    if (IsListFocused())
        m_pList->RefreshListing(FALSE);
    else
        m_pTree->RebuildTree();
}

void CMainFrame::OnUpdateRefresh(CCmdUI* ui) {
    const CString path = m_pTree->GetCurrentPath();
    // An empty path, or one that starts with '*', does not count as a folder on disk.
    const bool folder = !path.IsEmpty() && path[0] != '*';
    // Comes out disabled in one case: folder mode, the focus in the list, and a tree position that
    // is no folder, where there would be no files to list again.
    ui->Enable((IsListFocused() && folder) || !IsListFocused() || !m_pTree->IsFolderMode());
}

void CMainFrame::OnSelectAll() {
    m_pList->SelectAll();
}

void CMainFrame::OnUpdateSelectAll(CCmdUI* ui) {
    ui->Enable(m_pList->RowCount() > 0);
}

void CMainFrame::OnNewFolder() {
    m_pTree->CreateNewFolder(AfxLoadString(VaultIds::NewFolderName));
}

void CMainFrame::OnUpdateNewFolder(CCmdUI* ui) {
    ui->Enable(m_pTree->CanCreateFolder());
}

void CMainFrame::OnRenameFolder() {
    // The name is edited in place, in the tree.
    m_pTree->EditSelectedLabel();
}

void CMainFrame::OnUpdateRenameFolder(CCmdUI* ui) {
    ui->Enable(m_pTree->CanRenameSelected());
}

UINT CMainFrame::CardReadMessageId(int result) {
    // The reading context's own message for a missing writer is the general card error, which
    // would send the user looking at a card and a writer that are not there.
    if (result == CardResult::NoWriter)
        return CardResultMessageId(result, 0);
    return CardResultMessageId(result, CardMessageContextImport);
}

void CMainFrame::OnReadCard() {
    ReadCardIntoList();
}

// Checks the card, reads it, then shows its designs. Tree and list are not touched until the read
// has succeeded, so after any error the previous listing stays and FALSE is returned.
BOOL CMainFrame::ReadCardIntoList() {
    CWaitCursor wait;
    std::unique_ptr<CCardSession> session = m_Parts.makeCardSession ? m_Parts.makeCardSession() : nullptr;
    // No session factory, or one that returns nothing, is reported to the user as a missing
    // writer.
    if (!session) {
        AfxMessageBox(CardReadMessageId(CardResult::NoWriter), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    session->Init(m_Parts.japaneseEdition, CardProgramInfo{std::string(), false, std::string()});
    int imageSize = 0, usedSize = 0;
    // Called with an empty set of designs, so a card or writer error comes up before the wait
    // dialog opens; the two sizes are not looked at.
    const int check = session->CheckCardCapacity(CardDesigns{}, imageSize, usedSize, nullptr);
    if (check != CardResult::Success) {
        AfxMessageBox(CardReadMessageId(check), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    std::vector<std::unique_ptr<CMExeEmb>> designs;
    // Sent, not posted, so the dialog exists before the read starts and ForwardCardProgress has
    // something to update.
    SendMessage(VaultIds::ShowWaitDialogMessage);
    const int result = session->ReadCard(designs, &ForwardCardProgress, static_cast<void*>(static_cast<CWnd*>(this)));
    // Closes the dialog before the result is examined, so an error message does not appear behind
    // it.
    SendMessage(VaultIds::HideWaitDialogMessage);
    // SameCard counts as success here, and the designs are listed as usual.
    if (result != CardResult::Success && result != CardResult::SameCard) {
        AfxMessageBox(CardReadMessageId(result), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_pTree->SetFolderMode(FALSE);
    // Holds borrowed pointers; the designs vector owns the blocks and frees them when this method
    // returns.
    std::vector<const CMExeEmb*> blocks;
    for (const auto& block : designs)
        blocks.push_back(block.get());
    m_pList->FillFromCard(blocks);
    m_pTree->SetFocus();
    return TRUE;
}

LRESULT CMainFrame::OnShowWaitDialog(WPARAM, LPARAM) {
    m_pWaitDlg = std::make_unique<CWaitDlg>(this, VaultIds::CardWaitDialog, VaultIds::CardWaitProgress);
    if (m_pWaitDlg->GetSafeHwnd()) {
        m_pWaitDlg->Invalidate();
        // Paints the dialog now, without waiting for the message loop to deliver WM_PAINT.
        m_pWaitDlg->UpdateWindow();
    }
    return 1;
}

LRESULT CMainFrame::OnHideWaitDialog(WPARAM, LPARAM) {
    m_pWaitDlg.reset();
    return 1;
}

LRESULT CMainFrame::OnWaitProgress(WPARAM percent, LPARAM) {
    // Progress that arrives when no dialog is open is ignored.
    if (m_pWaitDlg)
        m_pWaitDlg->SetProgress(int(percent));
    return 0;
}

// Puts a look into force and stores it; OnCreate calls it before the bars are made. SuiteLooks
// counts from 0, so the ID VaultIds::FirstLook + 2 becomes look 2.
void CMainFrame::ApplyApplicationLook(UINT id) {
    CWaitCursor wait;
    m_nAppLook = int(id);
    // Drops the cached brush, so that GetPanelBackgroundBrush makes a new one in the colour of the
    // new look.
    m_brPanelBackground.DeleteObject();
    SuiteLooks::Apply(int(id) - int(VaultIds::FirstLook));
    if (m_Parts.reloadResources)
        m_Parts.reloadResources();
    RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    AfxGetApp()->WriteProfileInt("Workspace", "ApplicationLook", int(id));
}

COLORREF CMainFrame::PanelBackgroundColor(int office2007Style) {
    switch (office2007Style) {
    case CMFCVisualManagerOffice2007::Office2007_ObsidianBlack:
        return RGB(83, 83, 83);
    case CMFCVisualManagerOffice2007::Office2007_Aqua:
        return RGB(196, 202, 217);
    case CMFCVisualManagerOffice2007::Office2007_Silver:
        return RGB(208, 212, 221);
    default:
        return RGB(191, 219, 255);
    }
}

// Creates the brush on first use and returns the same one until the look is applied again. The
// frame owns it, so callers must not delete it.
CBrush* CMainFrame::GetPanelBackgroundBrush() {
    if (!m_brPanelBackground.GetSafeHandle())
        m_brPanelBackground.CreateSolidBrush(PanelBackgroundColor(int(CMFCVisualManagerOffice2007::GetStyle())));
    return &m_brPanelBackground;
}

void CMainFrame::OnLook(UINT id) {
    // The look applies at the next start.
    AfxMessageBox(VaultIds::LookAtNextStart, MB_OK);
    // Moves the menu's radio mark at once, although the windows keep their present look until
    // OnCreate reads the stored ID.
    m_nAppLook = int(id);
    AfxGetApp()->WriteProfileInt("Workspace", "ApplicationLook", int(id));
}

void CMainFrame::OnUpdateLook(CCmdUI* ui) {
    ui->Enable(TRUE);
    ui->SetRadio(int(ui->m_nID) == m_nAppLook);
}

void CMainFrame::OnUpdateCardDisabled(CCmdUI* ui) {
    // The operations themselves are not here yet: nothing to enable.
    ui->Enable(FALSE);
}
