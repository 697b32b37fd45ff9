/*
 * Starts the real browser program for a script, drives it with clicks and reads back what its
 * windows show. Start prepares the application object completely before the base session runs it,
 * and Stop takes the two down in the opposite order. The window getters build on each other, from
 * application to frame to panes, and give null while the program is not there. Rows, Column and
 * DescribeState allow for that, whereas the clicks and CellCentre need a started session.
 */
#include "browser/sessions/VaultSession.h"

#include "browser/app/DesignvaultApp.h"

#include "shared/appinfo/AppText.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/testing/UiTest.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QToolTip>
#include <QTreeView>

CVaultSession::CVaultSession(std::string name) : UiTest::ProgramSession(std::move(name)) {}

CVaultSession::~CVaultSession() {
    // The application object must still exist when the base session is stopped, and it would be
    // gone by the time the base destructor runs.
    Stop();
}

bool CVaultSession::Start(const std::string& designFolder, const std::function<void(FrameParts&)>& configure) {
    m_pApp = std::make_unique<CDesignvaultApp>();
    m_pApp->Parts().showSplash = m_bShowSplash ? TRUE : FALSE;
    m_pApp->m_strProductFolder = m_strProductFolder.c_str();
    if (!designFolder.empty()) {
        // Only the documents folder is replaced; the other sources stay those of the system.
        TreeSources sources = SystemTreeSources();
        sources.documents = designFolder.c_str();
        m_pApp->Parts().tree = sources;
    }
    // Runs after the session's own settings, so a script can override them, and before the program
    // reads any of them.
    if (configure)
        configure(m_pApp->Parts());
    // The frame does not exist yet, so a function is handed over that looks it up when asked.
    SetPictureWindow([this]() -> CWnd* { return Frame(); });
    // No converter ships: every start says so once.
    AnswerMessage("converter", IDOK);
    return ProgramSession::Start(*m_pApp);
}

void CVaultSession::Stop() {
    // The base session was given a reference to the application, so it has to end before the
    // object is deleted.
    ProgramSession::Stop();
    m_pApp.reset();
}

CMainFrame* CVaultSession::Frame() const {
    return m_pApp ? m_pApp->Frame() : nullptr;
}

CLeftView* CVaultSession::Tree() const {
    return Frame() ? Frame()->GetLeftPane() : nullptr;
}

CDesignListView* CVaultSession::List() const {
    return Frame() ? Frame()->GetRightPane() : nullptr;
}

CThumbView* CVaultSession::Thumbs() const {
    return List() ? &List()->Thumbs() : nullptr;
}

std::vector<std::vector<std::string>> CVaultSession::Rows() const {
    std::vector<std::vector<std::string>> rows;
    if (!List())
        return rows;
    for (int r = 0; r < List()->RowCount(); ++r) {
        std::vector<std::string> row;
        for (int key = 1; key <= 9; ++key)
            row.push_back(List()->ColumnText(r, key).GetString());
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> CVaultSession::Column(int key) const {
    std::vector<std::string> column;
    // Keys start at 1 and the texts of a row at 0: key 1, the name, is index 0. The key must lie
    // between 1 and 9.
    for (const auto& row : Rows())
        column.push_back(row[std::size_t(key - 1)]);
    return column;
}

void CVaultSession::ClickColumnHeader(int column) {
    Step("click the header of column " + std::to_string(column), [&] {
        auto* view = qobject_cast<QTreeView*>(WidgetOfWindow(&List()->List()));
        if (!Check(view != nullptr, "the list shows no header"))
            return;
        // The header is a part of the list control: its point in the control's client area.
        QHeaderView* header = view->header();
        // The middle of the header cell, with scrolling taken into account: a column shown at 100
        // and 80 wide is clicked at x = 140.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        const QPoint inList = view->mapFromGlobal(header->viewport()->mapToGlobal(at));
        Click(&List()->List(), CPoint(inList.x(), inList.y()));
    });
}

void CVaultSession::ClickTreeItem(HTREEITEM handle) {
    CTreeCtrl& tree = Tree()->Tree();
    // Opens or scrolls the tree as needed first, because an item out of view has no rectangle to
    // click.
    tree.EnsureVisible(handle);
    CRect rect;
    if (!tree.GetItemRect(handle, &rect, TRUE)) {
        Fail("the tree item is not shown");
        return;
    }
    Click(&tree, rect.CenterPoint());
}

CPoint CVaultSession::CellCentre(int index) const {
    return Thumbs()->CellRect(index).CenterPoint();
}

std::string CVaultSession::TipOver(CWnd& dialog, int control) {
    CWnd* item = dialog.GetDlgItem(control);
    if (!Check(item != nullptr, "no control " + std::to_string(control)))
        return std::string();
    CRect rect;
    item->GetWindowRect(&rect);
    // Converted to the dialog's coordinates for Move; the pointer itself is placed by the same
    // point in screen coordinates.
    dialog.ScreenToClient(&rect);
    CPoint screen = rect.CenterPoint();
    dialog.ClientToScreen(&screen);
    ::SetCursorPos(int(screen.x), int(screen.y));
    Move(&dialog, rect.CenterPoint());
    WaitUntil("the tooltip shows", [] { return QToolTip::isVisible(); }, 3000);
    // Read before the pointer moves away, since the text is gone once the tip hides.
    const std::string tip = QToolTip::text().toStdString();
    // Away from the control, so the next tip is shown afresh.
    Move(&dialog, CPoint(2, 2));
    // Waits at most two seconds, and the outcome is not checked: a tip that lingers does not fail
    // the step here.
    UiTest::WaitFor([] { return !QToolTip::isVisible(); }, 2000);
    return tip;
}

// Also works before the start or after the stop, when it gives an empty text.
std::string CVaultSession::DescribeState() {
    std::string text;
    if (Tree())
        text += "current path: " + std::string(Tree()->GetCurrentPath().GetString()) + "\n";
    for (const auto& row : Rows()) {
        for (const std::string& cell : row)
            text += cell + " | ";
        text += "\n";
    }
    return text;
}
