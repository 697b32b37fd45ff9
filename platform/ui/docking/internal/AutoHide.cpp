/*
 * Shows auto-hidden panes as tabs on strips along the frame's edges and slides one pane at a time
 * out over the docking area in a shared panel. Place lays out the strips and stores the area left
 * over, from which PanelRect derives the panel's position for the current step. SlideOut borrows
 * the pane's widget from its dock widget and starts a timer; Step moves m_step towards
 * m_stepsWanted or back to 0, where SlideIn finishes and hands the widget back through
 * ReturnToDock. The record that is out, the step and the direction are shared by strips, panel and
 * timer, so a slide can be reversed halfway.
 */
#include "platform/ui/docking/internal/AutoHide.h"

#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/docking/DockablePane.h"
#include "platform/ui/docking/TabbedPane.h"
#include "platform/ui/docking/internal/PaneDock.h"
#include "platform/ui/docking/internal/PaneLook.h"
#include "platform/ui/windows/internal/Text.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// The order matters twice: m_strips is indexed by it, and Place cuts the strips off the area in
// this order.
constexpr DWORD kEdges[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
constexpr int kStripPadding = 8;
constexpr int kPanelBorder = 4;
constexpr int kStepMilliseconds = 10;
// The mouse may leave a slid-out pane this long before it slides back.
constexpr int kLeaveMilliseconds = 600;
// Resting this long on a tab slides its pane out.
constexpr int kHoverMilliseconds = 400;

int EdgeIndex(DWORD edge) {
    // If a mask holds several edges, the first in kEdges order wins, so top comes before left.
    for (int i = 0; i < 4; ++i)
        if (edge & kEdges[i])
            return i;
    return -1;
}

bool IsSide(DWORD edge) {
    return (edge & CBRS_ORIENT_VERT) != 0;
}

// One tab of a strip: the pane it names and, for a group, its index in the group.
struct StripTab {
    DockRecord* record;
    CDockablePane* pane;
    int groupIndex;
};

std::vector<StripTab> TabsOf(DockRecord& r) {
    std::vector<StripTab> tabs;
    // A hidden record stays in its strip's list but yields no tab, so showing it again brings it
    // back at the same position.
    if (!r.shown || !r.pane)
        return tabs;
    if (r.pane->IsKindOf(RUNTIME_CLASS(CTabbedPane))) {
        auto* group = static_cast<CTabbedPane*>(r.pane);
        for (int i = 0; i < group->GetTabsNum(); ++i)
            if (group->IsTabVisible(i))
                tabs.push_back(StripTab{&r, group->GetTabPane(i), i});
        return tabs;
    }
    // A pane on its own is marked by the index -1, which tells Open and the painting that there is
    // no group to ask.
    tabs.push_back(StripTab{&r, r.pane, -1});
    return tabs;
}

QString NameOf(CWnd* pane) {
    CString name;
    pane->GetWindowText(name);
    return ToQString(name);
}

} // namespace

// The strip of tabs along one edge.
class AutoHideStrip : public QWidget {
public:
    AutoHideStrip(AutoHideEdges& edges, QWidget* parent, DWORD edge) : QWidget(parent), m_edges(edges), m_edge(edge) {
        setProperty(kLayerContainer, true);
        setMouseTracking(true);
        m_hover.setSingleShot(true);
        m_hover.setInterval(kHoverMilliseconds);
        QObject::connect(&m_hover, &QTimer::timeout, this, [this] {
            // The pointer is looked up again when the time is up, and the pane opens only if it
            // still rests on the tab that started the timer. Without toggling, resting on the tab
            // of a pane that is already out does not fold it.
            const int index = TabAt(mapFromGlobal(QCursor::pos()));
            if (index >= 0 && index == m_hoverTab)
                Open(index, false);
        });
        hide();
    }

    std::vector<DockRecord*> records;

    // The list is built afresh on each call, so it follows the groups' current tabs. TabRects goes
    // through the same list in the same order, which lets an index from TabAt be used here.
    std::vector<StripTab> Tabs() const {
        std::vector<StripTab> tabs;
        for (DockRecord* r : records)
            for (const StripTab& t : TabsOf(*r))
                tabs.push_back(t);
        return tabs;
    }
    // Without tabs the thickness is 0, which Place takes as the sign to hide the strip.
    int Thickness() const { return Tabs().empty() ? 0 : fontMetrics().height() + 8; }
    std::vector<QRect> TabRects() const {
        std::vector<QRect> rects;
        int along = 2;
        for (const StripTab& t : Tabs()) {
            // The name's length runs along the edge on side strips too, because the text is turned
            // there. A name 50 long makes a tab of 66, so after a first tab at 2 the next begins
            // at 70.
            const int length = fontMetrics().horizontalAdvance(NameOf(t.pane)) + 2 * kStripPadding;
            rects.push_back(IsSide(m_edge) ? QRect(1, along, width() - 2, length) : QRect(along, 1, length, height() - 2));
            along += length + 2;
        }
        return rects;
    }
    int TabAt(QPoint point) const {
        const std::vector<QRect> rects = TabRects();
        for (size_t i = 0; i < rects.size(); ++i)
            if (rects[i].contains(point))
                return int(i);
        return -1;
    }
    void Open(int index, bool toggle) {
        const std::vector<StripTab> tabs = Tabs();
        if (index < 0 || index >= int(tabs.size()))
            return;
        // The tab is copied, since SetActiveTab below lays things out again.
        const StripTab tab = tabs[size_t(index)];
        if (toggle && m_edges.SlidOut() == tab.record) {
            m_edges.SlideIn(true);
            return;
        }
        // The group brings the chosen pane to the front before the panel opens, so that the panel
        // and its caption start with that pane.
        if (tab.groupIndex >= 0)
            static_cast<CTabbedPane*>(tab.record->pane)->SetActiveTab(tab.groupIndex);
        m_edges.SlideOut(*tab.record, true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const PaneColours colours = PaneLook::Colours();
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(colours.tabRow));
        const std::vector<StripTab> tabs = Tabs();
        const std::vector<QRect> rects = TabRects();
        for (size_t i = 0; i < tabs.size(); ++i) {
            // A group has one record for several tabs, so its active index decides which of them
            // is drawn as being out.
            const bool out = m_edges.SlidOut() == tabs[i].record &&
                             (tabs[i].groupIndex < 0 ||
                              static_cast<CTabbedPane*>(tabs[i].record->pane)->GetActiveTab() == tabs[i].groupIndex);
            painter.setPen(ToQColor(PaneLook::PaintTab(painter, size(), rects[i], out)));
            const QString name = NameOf(tabs[i].pane);
            if (IsSide(m_edge)) {
                painter.save();
                painter.translate(rects[i].center());
                painter.rotate(90);
                // After the shift to the tab's centre and the quarter turn, width and height
                // change places around the origin: a tab 20 wide and 80 high gives a text box from
                // -40, -10 of 80 by 20.
                const QRect turned(-rects[i].height() / 2, -rects[i].width() / 2, rects[i].height(), rects[i].width());
                painter.drawText(turned, Qt::AlignCenter, name);
                painter.restore();
            } else {
                painter.drawText(rects[i], Qt::AlignCenter, name);
            }
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            Open(TabAt(event->position().toPoint()), true);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const int index = TabAt(event->position().toPoint());
        // Moving about within one tab does not restart the timer; changing to another tab does,
        // and the space beside the tabs stops it.
        if (index != m_hoverTab) {
            m_hoverTab = index;
            if (index >= 0)
                m_hover.start();
            else
                m_hover.stop();
        }
    }
    void leaveEvent(QEvent*) override {
        // Forgetting the tab lets a later return to the same one count as a new rest.
        m_hoverTab = -1;
        m_hover.stop();
    }

private:
    AutoHideEdges& m_edges;
    DWORD m_edge;
    QTimer m_hover;
    int m_hoverTab = -1;
};

// The panel an auto-hidden pane slides out in: its caption and the pane's window.
class SlidePanel : public QWidget {
public:
    SlidePanel(AutoHideEdges& edges, QWidget* parent) : QWidget(parent), m_edges(edges) {
        setProperty(kLayerContainer, true);
        setAutoFillBackground(true);
        m_leave.setSingleShot(true);
        m_leave.setInterval(kLeaveMilliseconds);
        QObject::connect(&m_leave, &QTimer::timeout, this, [this] {
            // The timer starts on leaving the panel and stops on entering it; the pointer is
            // checked once more before the pane goes back.
            if (!underMouse())
                m_edges.SlideIn(true);
        });
        // The focus going elsewhere takes the pane back.
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // A null new focus, as when the application loses it altogether, leaves the pane out,
            // and so does a focus change within the panel.
            if (isVisible() && now && now != this && !isAncestorOf(now) && m_edges.SlidOut())
                m_edges.SlideIn(true);
        });
        hide();
    }

    void Hold(DockRecord* record) {
        // The caption's actions capture the record pointer, so the caption is rebuilt for each
        // record held and removed when none is.
        delete m_caption;
        m_caption = nullptr;
        m_record = record;
        if (!record)
            return;
        CaptionActions actions;
        CDockingManager::Impl* impl = &m_edges.m_impl;
        actions.pin = [impl, record] { impl->SetAutoHide(*record, false, record->edge); };
        actions.close = [impl, record] { impl->UserClosed(*record); };
        // The pane is asked for through a function, so for a group the caption follows whichever
        // tab is at the front at that moment.
        m_caption = new PaneCaption(this, [record] { return DockingLayout::CaptionPane(*record); }, std::move(actions));
        m_caption->SetPinned(false);
        m_caption->show();
        Arrange();
    }
    void Arrange() {
        if (!m_record)
            return;
        const int captionHeight = m_caption ? m_caption->sizeHint().height() : 0;
        QRect inside = rect();
        // The border on the side towards the view.
        const DWORD edge = m_record->edge;
        if (edge & CBRS_ALIGN_LEFT)
            inside.setRight(inside.right() - kPanelBorder);
        else if (edge & CBRS_ALIGN_RIGHT)
            inside.setLeft(inside.left() + kPanelBorder);
        else if (edge & CBRS_ALIGN_TOP)
            inside.setBottom(inside.bottom() - kPanelBorder);
        else
            inside.setTop(inside.top() + kPanelBorder);
        if (m_caption)
            m_caption->setGeometry(inside.left(), inside.top(), inside.width(), captionHeight);
        // The pane is placed only while it is this panel's child; once it has gone back to its
        // dock, its geometry is left to the dock.
        if (QWidget* pane = WidgetOfWindow(m_record->pane); pane && pane->parentWidget() == this) {
            // The pane keeps its full size while the panel grows, as it slides in from the edge.
            const CSize extent = m_record->extent;
            QRect area(inside.left(), inside.top() + captionHeight, inside.width(),
                       std::max(inside.height() - captionHeight, 0));
            if (edge & CBRS_ALIGN_LEFT) {
                // With an extent of 250 the pane is 246 wide beside the border. While the panel is
                // 100 wide, 96 of them show: the pane lies from -150 to 95, so its right part
                // appears first and it need not be laid out again at each step.
                const int full = std::max(int(extent.cx) - kPanelBorder, area.width());
                area.setLeft(area.right() - full + 1);
            } else if (edge & CBRS_ALIGN_TOP) {
                const int full = std::max(int(extent.cy) - kPanelBorder - captionHeight, area.height());
                area.setTop(area.bottom() - full + 1);
            }
            pane->setGeometry(area);
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override { Arrange(); }
    void enterEvent(QEnterEvent*) override { m_leave.stop(); }
    void leaveEvent(QEvent*) override { m_leave.start(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const PaneColours colours = PaneLook::Colours();
        painter.fillRect(rect(), ToQColor(colours.face));
        painter.setPen(ToQColor(colours.border));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    AutoHideEdges& m_edges;
    DockRecord* m_record = nullptr;
    PaneCaption* m_caption = nullptr;
    QTimer m_leave;
};

AutoHideEdges::AutoHideEdges(CDockingManager::Impl& impl, QWidget* frameWidget)
    : m_impl(impl), m_frameWidget(frameWidget) {
    // Without a frame widget there are no strips, panel or timer, and the other methods test for
    // that.
    if (!frameWidget)
        return;
    for (int i = 0; i < 4; ++i)
        m_strips[i] = new AutoHideStrip(*this, frameWidget, kEdges[i]);
    m_panel = new SlidePanel(*this, frameWidget);
    // The timer belongs to the panel and the panel is also the connection's context, so no tick
    // arrives once the panel is gone.
    m_animation = new QTimer(m_panel);
    m_animation->setInterval(kStepMilliseconds);
    QObject::connect(m_animation, &QTimer::timeout, m_panel, [this] { Step(); });
}

AutoHideEdges::~AutoHideEdges() {
    // The frame widget may have deleted its children already; the QPointers are null then and the
    // deletes do nothing.
    for (auto& strip : m_strips)
        delete strip.data();
    delete m_panel.data();
}

AutoHideStrip* AutoHideEdges::Strip(DWORD edge) const {
    const int index = EdgeIndex(edge);
    return index >= 0 ? m_strips[index].data() : nullptr;
}

void AutoHideEdges::Add(DockRecord& r, DWORD edge) {
    // Removing first keeps a record on one strip at most, also when it changes edges.
    Remove(r);
    if (AutoHideStrip* strip = Strip(edge)) {
        strip->records.push_back(&r);
        strip->update();
    }
}

void AutoHideEdges::Remove(DockRecord& r) {
    for (auto& strip : m_strips) {
        if (!strip)
            continue;
        auto& list = strip->records;
        list.erase(std::remove(list.begin(), list.end(), &r), list.end());
        strip->update();
    }
}

void AutoHideEdges::Refresh() {
    for (auto& strip : m_strips)
        if (strip)
            strip->update();
    // A tab that appeared or vanished can turn a strip's thickness to or from 0, which shifts the
    // docking area, so a repaint alone would not do.
    if (m_impl.owner.GetDockSiteFrameWnd())
        m_impl.Layout();
}

std::vector<DockRecord*> AutoHideEdges::OnEdge(DWORD edge) const {
    AutoHideStrip* strip = Strip(edge);
    return strip ? strip->records : std::vector<DockRecord*>();
}

QRect AutoHideEdges::Place(QRect area) {
    // Top and bottom come first and take the full width; left and right get the height between
    // them. In an area of 800 by 600 with four strips of 24, the top one covers rows 0 to 23, the
    // bottom one 576 to 599, the side ones are 552 high, and 752 by 552 remains.
    for (int i = 0; i < 4; ++i) {
        AutoHideStrip* strip = m_strips[i];
        if (!strip)
            continue;
        const int thickness = strip->Thickness();
        if (thickness == 0) {
            strip->hide();
            continue;
        }
        QRect r = area;
        switch (kEdges[i]) {
        case CBRS_ALIGN_TOP:
            r.setHeight(thickness);
            area.setTop(area.top() + thickness);
            break;
        case CBRS_ALIGN_BOTTOM:
            r.setTop(area.bottom() - thickness + 1);
            area.setBottom(area.bottom() - thickness);
            break;
        case CBRS_ALIGN_LEFT:
            r.setWidth(thickness);
            area.setLeft(area.left() + thickness);
            break;
        default:
            r.setLeft(area.right() - thickness + 1);
            area.setRight(area.right() - thickness);
            break;
        }
        strip->setGeometry(r);
        strip->show();
        strip->raise();
        strip->update();
    }
    m_area = area;
    // A pane that is out follows the new area at its present step, so a resize does not disturb a
    // running slide.
    if (m_slidOut && m_panel) {
        m_panel->setGeometry(PanelRect(*m_slidOut, m_step));
        m_panel->raise();
    }
    return area;
}

QRect AutoHideEdges::PanelRect(const DockRecord& r, int step) const {
    const int steps = std::max(m_stepsWanted, 1);
    const bool side = IsSide(r.edge);
    // The room is never below 20, which keeps the bounds of the clamp below in order even in a
    // tiny area; otherwise 20 pixels of the view stay uncovered.
    const int room = std::max((side ? m_area.width() : m_area.height()) - 20, 20);
    const int full = std::clamp(int(side ? r.extent.cx : r.extent.cy), 20, room);
    // With an extent of 200 and 5 steps, step 2 shows 200 * 2 / 5 = 80 pixels. Step 0 still gives
    // 1, so the rectangle is not empty.
    const int shown = std::max(full * std::clamp(step, 0, steps) / steps, 1);
    QRect rect = m_area;
    if (r.edge & CBRS_ALIGN_LEFT)
        rect.setWidth(shown);
    else if (r.edge & CBRS_ALIGN_RIGHT)
        rect.setLeft(m_area.right() - shown + 1);
    else if (r.edge & CBRS_ALIGN_TOP)
        rect.setHeight(shown);
    else
        rect.setTop(m_area.bottom() - shown + 1);
    return rect;
}

void AutoHideEdges::SlideOut(DockRecord& r, bool animate) {
    if (!m_panel || r.place != PanePlace::AutoHidden)
        return;
    // The panel holds one record, so another pane that is out goes back at once, without
    // animation.
    if (m_slidOut && m_slidOut != &r)
        SlideIn(false);
    QWidget* pane = WidgetOfWindow(r.pane);
    if (!pane)
        return;
    // For the pane that is already out, the widget stays put and the slide carries on from the
    // current step, which also turns round a pane on its way back.
    if (m_slidOut != &r) {
        m_slidOut = &r;
        m_step = 0;
        // The dock widget lets go of the pane before the panel becomes its parent. Qt hides a
        // widget when its parent changes, hence the show() further down.
        if (r.dock && r.dock->widget() == pane)
            r.dock->setWidget(nullptr);
        pane->setParent(m_panel);
        m_panel->Hold(&r);
        pane->show();
    }
    // This has to be set before PanelRect, which divides by it.
    m_stepsWanted = std::max(CDockablePane::m_nSlideSteps, 1);
    m_panel->setGeometry(PanelRect(r, animate ? m_step : m_stepsWanted));
    m_panel->show();
    m_panel->raise();
    if (animate) {
        m_direction = 1;
        m_animation->start();
    } else {
        m_step = m_stepsWanted;
        m_animation->stop();
        // setGeometry sends no resize when the size stays the same, so the contents are arranged
        // explicitly.
        m_panel->Arrange();
    }
    for (auto& strip : m_strips)
        if (strip)
            strip->update();
}

void AutoHideEdges::SlideIn(bool animate) {
    if (!m_slidOut || !m_panel)
        return;
    // An animated return only reverses the direction here; Step calls this method again without
    // animation when it reaches 0.
    if (animate && m_step > 0) {
        m_direction = -1;
        m_animation->start();
        return;
    }
    m_animation->stop();
    DockRecord* r = m_slidOut;
    // The record is cleared before the panel hides, because hiding can move the focus and the
    // panel's focus handler would call SlideIn again while a record is out.
    m_slidOut = nullptr;
    m_step = 0;
    m_panel->hide();
    m_panel->Hold(nullptr);
    m_impl.ReturnToDock(*r);
    for (auto& strip : m_strips)
        if (strip)
            strip->update();
}

void AutoHideEdges::Step() {
    if (!m_slidOut) {
        m_animation->stop();
        return;
    }
    m_step += m_direction;
    // Reaching 0 means the pane is back at the edge, so SlideIn completes the return and stops the
    // timer.
    if (m_step <= 0) {
        SlideIn(false);
        return;
    }
    if (m_step >= m_stepsWanted) {
        m_step = m_stepsWanted;
        m_animation->stop();
    }
    m_panel->setGeometry(PanelRect(*m_slidOut, m_step));
}

void AutoHideEdges::Forget(DockRecord& r) {
    // Unlike SlideIn, this does not put the pane back into its dock: it ends the slide on the
    // spot, whatever the step, and then takes the tab off the strips.
    if (m_slidOut == &r) {
        m_animation->stop();
        m_slidOut = nullptr;
        m_step = 0;
        if (m_panel) {
            m_panel->hide();
            m_panel->Hold(nullptr);
        }
    }
    Remove(r);
}
