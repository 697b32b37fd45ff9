#include "editor/ui/frame/mainframe/Placement.h"

#include "platform/core/base/RectText.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

long long OverlapArea(const CRect& a, const CRect& b) {
    const long left = std::max(a.left, b.left), right = std::min(a.right, b.right);
    const long top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
    if (right <= left || bottom <= top)
        return 0;
    return (long long)(right - left) * (bottom - top);
}

} // namespace

namespace FramePlacement {

CRect StoredRect(const CString& text) {
    const std::optional<CRect> rect = RectText::Parse(text, RectText::Layout::Words);
    return rect && rect->Width() > 0 && rect->Height() > 0 ? *rect : DefaultRect();
}

CRect KeepOnScreen(const CRect& rect, const std::vector<CRect>& workAreas) {
    if (workAreas.empty())
        return rect;
    const CRect* best = &workAreas.front();
    long long bestOverlap = 0;
    for (const CRect& area : workAreas) {
        const long long overlap = OverlapArea(rect, area);
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &area;
        }
    }
    CRect result = rect;
    if (result.Width() > best->Width())
        result.right = result.left + best->Width();
    if (result.Height() > best->Height())
        result.bottom = result.top + best->Height();
    if (result.right > best->right)
        result.OffsetRect(best->right - result.right, 0);
    if (result.bottom > best->bottom)
        result.OffsetRect(0, best->bottom - result.bottom);
    if (result.left < best->left)
        result.OffsetRect(best->left - result.left, 0);
    if (result.top < best->top)
        result.OffsetRect(0, best->top - result.top);
    return result;
}

CRect FirstStartRect(const std::vector<CRect>& workAreas) {
    if (workAreas.empty())
        return DefaultRect();
    const CRect& area = workAreas.front();
    const CSize least = DefaultRect().Size();
    const int width = std::min(int(area.Width()), std::max(int(area.Width()) * 3 / 4, int(least.cx)));
    const int height = std::min(int(area.Height()), std::max(int(area.Height()) * 3 / 4, int(least.cy)));
    const CPoint topLeft(area.left + (area.Width() - width) / 2, area.top + (area.Height() - height) / 2);
    return CRect(topLeft, CSize(width, height));
}

CRect NormalRect(const CString& stored, BOOL firstInstance, CPoint presentTopLeft, const std::vector<CRect>& workAreas) {
    CRect rect = stored.IsEmpty() ? FirstStartRect(workAreas) : StoredRect(stored);
    if (!firstInstance)
        rect = CRect(presentTopLeft, rect.Size());
    return KeepOnScreen(rect, workAreas);
}

std::vector<CRect> ScreenWorkAreas() {
    std::vector<CRect> areas;
    if (!qGuiApp)
        return areas;
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) {
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    for (QScreen* screen : screens) {
        const QRect area = screen->availableGeometry();
        areas.emplace_back(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
    }
    return areas;
}

} // namespace FramePlacement
