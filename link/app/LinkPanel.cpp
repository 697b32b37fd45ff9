/*
 * Shows the station's rows and machines and turns clicks into calls to it. Refresh makes texts of
 * both, compares them with those shown last, rebuilds a list when they differ, and then sets the
 * prompt and the buttons. List items, m_ShownRows and m_ShownTexts share one index, which is how a
 * selection is turned back into rows. The handlers for sending and removing work on copies of
 * those rows, call the station and refresh. OnInitDialog records each control's place at the
 * layout's size, and OnSize works out the new places from that record.
 */
#include "link/app/LinkPanel.h"

#include "link/app/ChooseMachineDlg.h"
#include "link/app/HoopcastIds.h"
#include "link/app/RowTexts.h"

#include "shared/appinfo/AppText.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/tooltips/PromptAndTip.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Who a row is, across refreshes: a sent row is not the queued design of the same name.
std::string KeyOf(const CQueueRow& row) {
    // The line breaks keep the parts apart, so folder "ab" with design "c" differs from "a" with
    // "bc". Apart from Sent the state is left out: a design that goes from waiting to sending
    // stays selected.
    std::string key = row.state == ERowState::Sent ? "sent\n" : "queued\n";
    return key + row.folder.Std() + '\n' + row.name.Std() + '\n' + row.sentName.Std();
}

bool IsQueued(const CQueueRow& row) {
    // Failed and Refused rows count as queued, so they can be removed; code that picks designs to
    // send has to leave out Refused itself.
    return row.state != ERowState::Sent && row.state != ERowState::Sending;
}

// The buttons that get a tip; each id is also the id of its tool, which ButtonTip receives back.
constexpr UINT kButtons[] = {HoopcastIds::SendNowButton, HoopcastIds::SendToButton, HoopcastIds::RemoveButton,
                             HoopcastIds::CloseButton};

} // namespace

// Tip requests are taken for the whole range of ids; OnToolTipNotify picks out those that come
// from m_Tips.
BEGIN_MESSAGE_MAP(CLinkPanel, CDialog)
    ON_WM_SIZE()
    ON_BN_CLICKED(HoopcastIds::SendNowButton, &CLinkPanel::OnSendNow)
    ON_BN_CLICKED(HoopcastIds::SendToButton, &CLinkPanel::OnSendTo)
    ON_BN_CLICKED(HoopcastIds::RemoveButton, &CLinkPanel::OnRemove)
    ON_BN_CLICKED(HoopcastIds::CloseButton, &CLinkPanel::OnCloseButton)
    ON_NOTIFY(LVN_ITEMCHANGED, HoopcastIds::QueueList, &CLinkPanel::OnQueueChanged)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, &CLinkPanel::OnToolTipNotify)
END_MESSAGE_MAP()

CLinkPanel::CLinkPanel(CLinkStation& station) : CDialog(HoopcastIds::PanelDialog), m_Station(station) {}

BOOL CLinkPanel::Create(CWnd* parent) {
    return CDialog::Create(HoopcastIds::PanelDialog, parent);
}

void CLinkPanel::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, HoopcastIds::QueueList, m_Queue);
    DDX_Control(dx, HoopcastIds::MachineList, m_Machines);
}

BOOL CLinkPanel::OnInitDialog() {
    // The base class runs the data exchange that binds m_Queue and m_Machines to their controls,
    // so it must come before any use of the lists.
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // The size the anchors' rectangles belong to. It is taken before the frame stretches the
    // panel, and OnSize measures its differences from it.
    m_LayoutSize = CSize(client.Width(), client.Height());
    // What follows the window's size: the queue grows both ways, the rest keeps to the bottom.
    const CAnchor anchors[] = {
        {HoopcastIds::QueueLabel, false, false, true, false, {}},   {HoopcastIds::QueueList, false, false, true, true, {}},
        {HoopcastIds::PromptText, false, true, true, false, {}},    {HoopcastIds::MachineLabel, false, true, true, false, {}},
        {HoopcastIds::MachineList, false, true, true, false, {}},   {HoopcastIds::SendNowButton, false, true, false, false, {}},
        {HoopcastIds::SendToButton, false, true, false, false, {}}, {HoopcastIds::RemoveButton, false, true, false, false, {}},
        {HoopcastIds::CloseButton, true, true, false, false, {}},
    };
    for (CAnchor anchor : anchors) {
        CWnd* control = GetDlgItem(int(anchor.id));
        if (!control)
            continue;
        control->GetWindowRect(&anchor.rect);
        // GetWindowRect gives screen coordinates, while MoveWindow in OnSize needs the panel's
        // own.
        ScreenToClient(&anchor.rect);
        m_Anchors.push_back(anchor);
    }

    m_Queue.SetExtendedStyle(m_Queue.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const int width = client.Width();
    // The shares add up to 98 per cent in both lists: a panel 500 wide gives the queue 90, 120, 50
    // and 230, which is 490 and leaves 10 free.
    m_Queue.InsertColumn(0, AfxLoadString(HoopcastIds::ColumnFolder), LVCFMT_LEFT, width * 18 / 100);
    m_Queue.InsertColumn(1, AfxLoadString(HoopcastIds::ColumnDesign), LVCFMT_LEFT, width * 24 / 100);
    m_Queue.InsertColumn(2, AfxLoadString(HoopcastIds::ColumnSize), LVCFMT_RIGHT, width * 10 / 100);
    m_nStateWidth = width * 46 / 100;
    m_Queue.InsertColumn(3, AfxLoadString(HoopcastIds::ColumnState), LVCFMT_LEFT, m_nStateWidth);
    m_Machines.SetExtendedStyle(m_Machines.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_Machines.InsertColumn(0, AfxLoadString(HoopcastIds::ColumnDrive), LVCFMT_LEFT, width * 58 / 100);
    m_Machines.InsertColumn(1, AfxLoadString(HoopcastIds::ColumnMachine), LVCFMT_LEFT, width * 25 / 100);
    m_Machines.InsertColumn(2, AfxLoadString(HoopcastIds::ColumnReady), LVCFMT_LEFT, width * 15 / 100);
    // Each button is a tool of the panel at the button's place, so that a disabled one, whose
    // mouse the panel gets, still tells why it is disabled.
    if (m_Tips.Create(this)) {
        // The tools start with an empty rectangle that PlaceTips fills in. The callback text makes
        // the tip ask for its words when it is needed, so they follow the button's present state.
        for (UINT id : kButtons)
            m_Tips.AddTool(this, LPSTR_TEXTCALLBACK(), CRect(), UINT_PTR(id));
        m_Tips.SetMaxTipWidth(400);
        PlaceTips();
        m_Tips.Activate(TRUE);
    }
    // No rows are shown yet, so this leaves Send now, Send to and Remove disabled until a Refresh
    // or a selection changes that.
    UpdateButtons();
    return TRUE;
}

// The tools' rectangles do not move with the buttons, so this has to run again after each new
// layout.
void CLinkPanel::PlaceTips() {
    if (!m_Tips.GetSafeHwnd())
        return;
    for (UINT id : kButtons)
        if (CWnd* button = GetDlgItem(int(id))) {
            CRect rect;
            button->GetWindowRect(&rect);
            ScreenToClient(&rect);
            m_Tips.SetToolRect(this, UINT_PTR(id), &rect);
        }
}

BOOL CLinkPanel::PreTranslateMessage(MSG* msg) {
    if (m_Tips.GetSafeHwnd() && msg && msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        // The mouse over a button counts where it is on the panel.
        MSG relayed = *msg;
        // The tools belong to the panel, so a message for a child is rewritten as the panel's.
        // Just the copy changes; the base class still gets the original.
        if (relayed.hwnd != m_hWnd) {
            // By way of the screen, point (5, 4) in a button that stands at (100, 300) becomes
            // (105, 304) on the panel.
            CPoint point(GET_X_LPARAM(relayed.lParam), GET_Y_LPARAM(relayed.lParam));
            CWnd::FromHandle(relayed.hwnd)->ClientToScreen(&point);
            ScreenToClient(&point);
            relayed.hwnd = m_hWnd;
            relayed.lParam = MAKELPARAM(point.x, point.y);
        }
        m_Tips.RelayEvent(&relayed);
    }
    return CDialog::PreTranslateMessage(msg);
}

CString CLinkPanel::ButtonTip(UINT id) const {
    using namespace HoopcastIds;
    const CWnd* button = GetDlgItem(int(id));
    const bool enabled = button && button->IsWindowEnabled();
    switch (id) {
    case SendNowButton:
        return AfxLoadString(enabled ? TipSendNow : TipNothingWaits);
    case SendToButton:
        if (enabled)
            return AfxLoadString(TipSendTo);
        // Follows the two conditions of UpdateButtons: if a fitting design is selected and the
        // button is still disabled, it is a ready machine that is lacking.
        return AfxLoadString(HasDistributorSelection() ? TipNoMachineReady : TipSelectDistributor);
    case RemoveButton:
        return AfxLoadString(enabled ? TipRemove : TipSelectToRemove);
    case CloseButton:
        return AfxLoadString(TipClose);
    default:
        return CString();
    }
}

BOOL CLinkPanel::OnToolTipNotify(UINT, NMHDR* header, LRESULT* result) {
    if (!header || !m_Tips.GetSafeHwnd() || header->hwndFrom != m_Tips.GetSafeHwnd())
        return FALSE;
    const CString tip = ButtonTip(UINT(header->idFrom));
    // An id that ButtonTip does not know gives an empty text, and the request is left to others.
    if (tip.IsEmpty())
        return FALSE;
    SetToolTipText(*reinterpret_cast<NMTTDISPINFO*>(header), tip);
    if (result)
        *result = 0;
    return TRUE;
}

void CLinkPanel::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // Without anchors OnInitDialog has not run yet, and there is nothing to place.
    if (m_Anchors.empty() || cx <= 0 || cy <= 0)
        return;
    // Differences are from the layout's size, not the last size, so shrinking and growing again
    // brings each control back exactly. With a layout of 400 by 300 and a panel of 500 by 350, dx
    // is 100 and dy 50: a queue from (10, 20) to (390, 150) then reaches to (490, 200).
    const int dx = cx - m_LayoutSize.cx;
    const int dy = cy - m_LayoutSize.cy;
    for (const CAnchor& anchor : m_Anchors) {
        CRect rect = anchor.rect;
        if (anchor.moveX)
            rect.OffsetRect(dx, 0);
        if (anchor.moveY)
            rect.OffsetRect(0, dy);
        // A control that grows keeps at least 20 units, so a small panel cannot turn its rectangle
        // inside out.
        if (anchor.growX)
            rect.right = std::max(rect.left + 20, rect.right + dx);
        if (anchor.growY)
            rect.bottom = std::max(rect.top + 20, rect.bottom + dy);
        if (CWnd* control = GetDlgItem(int(anchor.id)))
            control->MoveWindow(&rect);
    }
    PlaceTips();
}

void CLinkPanel::ShowPrompt(const CString& text) {
    // Kept so that Refresh can compare: a text set from outside stays until the next Refresh finds
    // that it differs from the station's.
    m_strPrompt = text;
    SetDlgItemText(HoopcastIds::PromptText, text);
}

void CLinkPanel::Refresh() {
    if (!GetSafeHwnd())
        return;
    const std::vector<CQueueRow>& rows = m_Station.Rows();
    std::vector<std::array<CString, 4>> texts;
    texts.reserve(rows.size());
    for (const CQueueRow& row : rows)
        texts.push_back(RowTexts(row));
    if (texts != m_ShownTexts) {
        // The selection must be read before the list is emptied and m_ShownRows replaced, because
        // SelectedRows needs the old items and the old rows together.
        std::set<std::string> selected;
        for (const CQueueRow& row : SelectedRows())
            selected.insert(KeyOf(row));
        m_Queue.DeleteAllItems();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int item = m_Queue.InsertItem(int(i), texts[i][0]);
            for (int column = 1; column < 4; ++column)
                m_Queue.SetItemText(item, column, texts[i][std::size_t(column)]);
            if (selected.contains(KeyOf(rows[i])))
                m_Queue.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
        }
        // A copy, so that the items still match their rows when the station's own list changes at
        // a later poll.
        m_ShownRows = rows;
        m_ShownTexts = std::move(texts);
        // Reads m_ShownTexts, so it has to follow the move above.
        FitStateColumn();
    }
    std::vector<std::array<CString, 3>> machines;
    for (const CLinkMachine& machine : m_Station.Machines())
        machines.push_back(MachineTexts(machine));
    if (machines != m_ShownMachines) {
        m_Machines.DeleteAllItems();
        for (std::size_t i = 0; i < machines.size(); ++i) {
            const int item = m_Machines.InsertItem(int(i), machines[i][0]);
            m_Machines.SetItemText(item, 1, machines[i][1]);
            m_Machines.SetItemText(item, 2, machines[i][2]);
        }
        m_ShownMachines = std::move(machines);
    }
    const CString prompt = StationPromptText(m_Station);
    if (prompt != m_strPrompt)
        ShowPrompt(prompt);
    // Runs even when nothing was rebuilt, since Send to depends on the number of ready machines.
    // It also corrects what a selection notice set during the rebuild, when m_ShownRows still held
    // the old rows.
    UpdateButtons();
}

void CLinkPanel::FitStateColumn() {
    // A state with the reason of a failed try is read whole: the column grows to its widest text
    // (the list scrolls sideways), never below its share of the window.
    const QWidget* widget = WidgetOfWindow(&m_Queue);
    if (!widget)
        return;
    const QFontMetrics metrics(widget->font());
    int width = m_nStateWidth;
    // With a share of 230, a widest text of 300 gives 316, while one of 200 gives 216 and the
    // column stays at 230.
    for (const auto& texts : m_ShownTexts)
        width = std::max(width, metrics.horizontalAdvance(AppText::ToQt(texts[3])) + 16);
    if (width != m_Queue.GetColumnWidth(3))
        m_Queue.SetColumnWidth(3, width);
}

std::vector<CQueueRow> CLinkPanel::SelectedRows() const {
    std::vector<CQueueRow> selected;
    POSITION pos = m_Queue.GetFirstSelectedItemPosition();
    while (pos) {
        const int item = m_Queue.GetNextSelectedItem(pos);
        // Items without a row behind them are passed over, as can happen while the list is being
        // rebuilt.
        if (item >= 0 && std::size_t(item) < m_ShownRows.size())
            selected.push_back(m_ShownRows[std::size_t(item)]);
    }
    return selected;
}

bool CLinkPanel::HasDistributorSelection() const {
    const std::vector<CQueueRow> selected = SelectedRows();
    // One fitting row is enough, even among others that cannot be sent; OnSendTo picks out the
    // fitting ones by the same test.
    return std::any_of(selected.begin(), selected.end(), [](const CQueueRow& row) {
        return row.distributor && IsQueued(row) && row.state != ERowState::Refused;
    });
}

void CLinkPanel::UpdateButtons() {
    const std::vector<CQueueRow> selected = SelectedRows();
    const bool distributor = HasDistributorSelection();
    // Remove is enabled as soon as one selected row can go; OnRemove skips the rest.
    const bool removable = std::any_of(selected.begin(), selected.end(), IsQueued);
    if (CWnd* sendTo = GetDlgItem(HoopcastIds::SendToButton))
        sendTo->EnableWindow(distributor && m_Station.ReadyMachineCount() > 0);
    if (CWnd* remove = GetDlgItem(HoopcastIds::RemoveButton))
        remove->EnableWindow(removable);
    // Send now tries the designs that wait again at once: with none waiting (a file that is never
    // sent does not wait) it has nothing to do.
    if (CWnd* sendNow = GetDlgItem(HoopcastIds::SendNowButton))
        sendNow->EnableWindow(std::any_of(m_ShownRows.begin(), m_ShownRows.end(), [](const CQueueRow& row) {
            return IsQueued(row) && row.state != ERowState::Refused;
        }));
}

void CLinkPanel::OnQueueChanged(NMHDR*, LRESULT* result) {
    UpdateButtons();
    if (result)
        *result = 0;
}

void CLinkPanel::OnSendNow() {
    m_Station.SendNow();
    Refresh();
}

void CLinkPanel::OnSendTo() {
    // Names and ready machines are copied before the dialog opens, because the frame's timer can
    // poll and rebuild the lists while it is up.
    std::vector<CString> names;
    for (const CQueueRow& row : SelectedRows())
        if (row.distributor && IsQueued(row) && row.state != ERowState::Refused)
            names.push_back(row.name);
    if (names.empty()) {
        AfxMessageBox(HoopcastIds::SelectDistributorDesigns, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::vector<CLinkMachine> ready;
    for (const CLinkMachine& machine : m_Station.Machines())
        if (machine.ready)
            ready.push_back(machine);
    if (ready.empty()) {
        AfxMessageBox(HoopcastIds::NoMachineReady, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CChooseMachineDlg dialog(ready, int(names.size()), this);
    if (dialog.DoModal() != IDOK)
        return;
    // The chosen machine may have gone while the dialog was open; the user is then told, and the
    // Refresh below shows the present state.
    if (!m_Station.ChooseMachine(names, dialog.ChosenRoot())) {
        CString text;
        AfxFormatString1(text, HoopcastIds::MachineNotReady, dialog.ChosenRoot().GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    Refresh();
}

void CLinkPanel::OnRemove() {
    // Copied for the same reason as in OnSendTo: the list can change while the question is on the
    // screen.
    std::vector<CQueueRow> removable;
    for (const CQueueRow& row : SelectedRows())
        if (IsQueued(row))
            removable.push_back(row);
    if (removable.empty())
        return;
    CString names;
    for (const CQueueRow& row : removable) {
        if (!names.IsEmpty())
            names += ", ";
        names += row.name;
    }
    CString question;
    AfxFormatString1(question, HoopcastIds::AskRemove, names.GetString());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    for (const CQueueRow& row : removable) {
        int error = 0;
        // Each design is removed on its own, so one that fails or has begun to be sent since the
        // question is reported and the others still go.
        switch (m_Station.Remove(row.folder, row.name, &error)) {
        case ERemoveResult::Removed:
            break;
        case ERemoveResult::Sending: {
            CString text;
            AfxFormatString1(text, HoopcastIds::RemoveWhileSending, row.name.GetString());
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            break;
        }
        case ERemoveResult::Failed: {
            CString text;
            AfxFormatString2(text, HoopcastIds::RemoveFailed, row.name.GetString(), std::strerror(error));
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            break;
        }
        }
    }
    Refresh();
}

void CLinkPanel::OnCloseButton() {
    // Posted, not sent, so that this click handler returns before the frame closes and takes the
    // panel with it.
    if (CWnd* frame = GetParent())
        frame->PostMessage(WM_CLOSE);
}
