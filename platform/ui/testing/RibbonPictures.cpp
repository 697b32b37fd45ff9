/*
 * Walks a ribbon's elements, takes each button's and gallery item's picture out of its image strip
 * or icon, and gathers as text what is wrong with them: a missing label or tooltip, an index
 * outside its strip, a blank picture, two commands that look alike. The walk fills one list of
 * pictures, and the quick-access and duplicate checks read that list, so they come after it. The
 * same list can then be drawn as a contact sheet for a person to look at. A separate check, which
 * needs no pictures, lists the plain buttons that have no description.
 */
#include "platform/ui/testing/RibbonPictures.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonApplicationButton.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonButton.h"
#include "platform/ui/ribbon/RibbonButtonsGroup.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/ribbon/RibbonPanel.h"
#include "platform/ui/ribbon/ToolBarImages.h"
#include "platform/ui/windows/internal/Icons.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>

namespace UiTest {

namespace {

// One picture found by the walk. A button adds an entry for each size it has, and a gallery one
// for each item under the gallery's own id, so an id can occur many times.
struct Shown {
    UINT id = 0;
    std::string where; // "Home > Tools > Select (large)"
    std::string label, tip;
    QImage image;
};

QImage FromIcon(HICON icon) {
    if (!icon)
        return QImage();
    QImage image = Icons::ToImage(icon);
    return image;
}

// Cut from a strip as the ribbon draws it; a null image when the strip has no such index.
QImage FromStrip(const CMFCToolBarImages& strip, int index) {
    // The extracted icon belongs to this function, so it is destroyed once its pixels are in the
    // image; a walk over a whole ribbon would otherwise leave one icon handle behind for each
    // picture.
    HICON icon = strip.ExtractIcon(index);
    QImage image = FromIcon(icon);
    if (icon)
        ::DestroyIcon(icon);
    return image;
}

// The colours a picture shows over a white background; 0 for an empty picture.
int Colours(const QImage& image) {
    // Counting stops at the second colour, so the result is 0, 1 or 2, where 2 means two or more;
    // the caller only needs to know whether anything can be made out. Fully transparent pixels are
    // not counted, so a picture made of nothing else gives 0, as a null image does.
    if (image.isNull())
        return 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::set<QRgb> seen;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            // The alpha is set to opaque before the pixel is counted, so the soft edge of a shape
            // in a single colour, which differs in alpha only, does not pass for a second colour.
            seen.insert(pixel | 0xFF000000u);
            if (seen.size() > 1)
                return 2;
        }
    return int(seen.size());
}

std::string Std(const CString& text) { return std::string(text.GetString()); }

// The text without its key marks: "&Open" gives "Open". Every "&" goes, a doubled one too, and an
// element with a null text gives an empty label.
std::string Label(const CMFCRibbonBaseElement& element) {
    std::string label = element.GetText() ? element.GetText() : "";
    label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
    return label;
}

// Does the walk and holds its results. It keeps references to the bar and to the list of allowed
// pairs, so both must outlive it.
class Walker {
public:
    Walker(CMFCRibbonBar& bar, const std::vector<std::pair<UINT, UINT>>& onePicture) : m_bar(bar), m_onePicture(onePicture) {}

    // Meant to run once for each walker, since the results are appended to and never cleared. The
    // order matters: the last two calls search the pictures that the loops before them collected.
    void Run() {
        if (CMFCRibbonCategory* main = m_bar.GetMainCategory()) {
            WalkCategory(*main, "File");
            // The bottom buttons of a main panel are reached through their own accessors. They are
            // visited with the main category, because their image indices are looked up in its
            // strips.
            for (int i = 0; i < main->GetPanelCount(); ++i)
                if (auto* panel = dynamic_cast<CMFCRibbonMainPanel*>(main->GetPanel(i)))
                    for (int b = 0; b < panel->GetBottomCount(); ++b)
                        if (CMFCRibbonMainPanelButton* button = panel->GetBottomButton(b))
                            Visit(*button, main, "File");
        }
        for (int i = 0; i < m_bar.GetCategoryCount(); ++i)
            if (CMFCRibbonCategory* category = m_bar.GetCategory(i))
                WalkCategory(*category, category->GetName());
        // Elements of the tab row belong to no category and so have no strip: they can show a
        // picture only through an icon of their own, and an image index on one of them is
        // reported.
        for (int i = 0; i < m_bar.GetTabElementCount(); ++i)
            if (CMFCRibbonBaseElement* element = m_bar.GetTabElement(i))
                Visit(*element, nullptr, "tab row");
        QuickAccess();
        Duplicates();
    }

    RibbonPictureCheck m_result;
    std::vector<Shown> m_shown;

private:
    void Fault(const std::string& text) { m_result.faults.push_back(text); }

    void WalkCategory(CMFCRibbonCategory& category, const std::string& name) {
        for (int p = 0; p < category.GetPanelCount(); ++p) {
            CMFCRibbonPanel* panel = category.GetPanel(p);
            if (!panel)
                continue;
            CMFCRibbonElementArray elements;
            panel->GetElements(elements);
            const std::string where = name + " > " + Std(panel->GetName());
            for (INT_PTR i = 0; i < elements.GetSize(); ++i)
                Visit(*elements[i], &category, where);
        }
        // Hidden elements sit in no panel but draw on the same strips of the category. Each is
        // expanded with GetElements, as one entry may stand for several elements.
        const CMFCRibbonElementArray& hidden = category.GetHiddenElements();
        for (INT_PTR i = 0; i < hidden.GetSize(); ++i) {
            CMFCRibbonElementArray elements;
            hidden[i]->GetElements(elements);
            for (INT_PTR k = 0; k < elements.GetSize(); ++k)
                Visit(*elements[k], &category, name + " > (quick access only)");
        }
    }

    // Checks one element and adds its pictures. The category supplies the strips and may be null;
    // where is the path put before the element's name in reports.
    void Visit(CMFCRibbonBaseElement& element, CMFCRibbonCategory* category, const std::string& where) {
        // Separators, labels and the recent files list are passed over and not counted. A buttons
        // group is passed over too, unless its class is also a button, which then has pictures of
        // its own to check.
        if (element.IsSeparator() || dynamic_cast<CMFCRibbonLabel*>(&element) ||
            dynamic_cast<CMFCRibbonRecentFilesList*>(&element) ||
            (dynamic_cast<CMFCRibbonButtonsGroup*>(&element) && !dynamic_cast<CMFCRibbonButton*>(&element)))
            return;
        ++m_result.elements;
        const std::string label = Label(element), tip = Std(element.GetToolTipText());
        // The name reads like "Home > Tools > Select (120)"; the tooltip stands in for an empty
        // label, so that an element showing only a picture can still be recognised in a report.
        const std::string name = where + " > " + (label.empty() ? tip : label) + " (" + std::to_string(element.GetID()) + ")";
        if (label.empty() && tip.empty())
            Fault(name + ": no label and no tooltip");
        auto* button = dynamic_cast<CMFCRibbonButton*>(&element);
        if (!button)
            return;
        // Small first, then large. A size can give two pictures, one from the strip and one from
        // the button's icon; a negative index means no strip picture and is no fault.
        for (BOOL large : {FALSE, TRUE}) {
            const int index = button->GetImageIndex(large);
            const char* size = large ? "large" : "small";
            if (index >= 0) {
                if (!category) {
                    Fault(name + ": a " + std::string(size) + " index with no strip");
                    continue;
                }
                const CMFCToolBarImages& strip = large ? category->GetLargeImages() : category->GetSmallImages();
                // Valid indices run from 0 to the count less one: with a strip of 12, index 12 is
                // already reported. The continue leaves this size altogether, its icon included.
                if (index >= strip.GetCount()) {
                    Fault(name + ": " + size + " index " + std::to_string(index) + " outside its strip of " +
                          std::to_string(strip.GetCount()));
                    continue;
                }
                // The size stands between spaces in this text, as in "Select (120) small #3 of
                // 500", and in the icon's text below. QuickAccess searches for " small ", so a
                // change of wording here must be made there too.
                Add(element.GetID(), name + " " + size + " #" + std::to_string(index) + " of " + std::to_string(strip.GetResourceID()),
                    label, tip, FromStrip(strip, index));
            }
            if (HICON icon = button->GetIcon(large))
                Add(element.GetID(), name + " " + size + " icon", label, tip, FromIcon(icon));
        }
        if (auto* gallery = dynamic_cast<CMFCRibbonGallery*>(&element)) {
            // The item number runs on through all groups while i starts again in each, because
            // tooltips are asked for by item and pictures by place in the group's strip. With
            // groups of 3 and 4 pictures, the second group's first picture is i 0 but item 3. A
            // group without images takes up no numbers.
            int item = 0;
            for (int g = 0; g < gallery->GetGroupCount(); ++g) {
                const CMFCToolBarImages* images = gallery->GetGroupImages(g);
                for (int i = 0; images && i < images->GetCount(); ++i, ++item) {
                    const char* itemTip = gallery->GetItemToolTip(item);
                    const std::string text = itemTip ? itemTip : "";
                    if (text.empty())
                        Fault(name + " item " + std::to_string(item) + ": no tooltip");
                    Add(element.GetID(), name + " item " + std::to_string(item), text, text, FromStrip(*images, i));
                }
            }
        }
    }

    // Counts, checks and keeps a picture. A blank or missing one is kept as well, so it still gets
    // its cell on the sheet.
    void Add(UINT id, const std::string& where, const std::string& label, const std::string& tip, const QImage& image) {
        ++m_result.pictures;
        if (Colours(image) < 2)
            Fault(where + ": " + (image.isNull() ? "no picture" : "a picture of one colour"));
        m_shown.push_back({id, where, label, tip, image});
    }

    void QuickAccess() {
        CList<UINT, UINT> commands;
        m_bar.GetQuickAccessCommands(commands);
        for (POSITION pos = commands.GetHeadPosition(); pos;) {
            const UINT id = commands.GetNext(pos);
            // A command on the quick-access toolbar needs a small picture from somewhere in the
            // walk; one that has only a large picture is reported.
            const auto found = std::find_if(m_shown.begin(), m_shown.end(), [&](const Shown& shown) {
                return shown.id == id && (shown.where.find(" small ") != std::string::npos);
            });
            if (found == m_shown.end()) {
                Fault("quick access " + std::to_string(id) + ": no small picture");
                continue;
            }
            CMFCRibbonBaseElement* element = m_bar.FindByID(id, FALSE, TRUE);
            if (!element || element->GetToolTipText().IsEmpty())
                Fault("quick access " + std::to_string(id) + ": no tooltip");
        }
    }

    // Whether two ids may look the same: they are one command, or the caller listed them as a
    // pair, in either order.
    bool OnePicture(UINT a, UINT b) const {
        return a == b || std::any_of(m_onePicture.begin(), m_onePicture.end(), [&](const std::pair<UINT, UINT>& pair) {
                   return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
               });
    }

    // Compares each picture with all later ones. Entries of one id are never compared, so the
    // places of one command, and the items of one gallery, may repeat a picture.
    void Duplicates() {
        std::set<std::pair<UINT, UINT>> told;
        for (size_t i = 0; i < m_shown.size(); ++i)
            for (size_t k = i + 1; k < m_shown.size(); ++k) {
                const Shown& a = m_shown[i];
                const Shown& b = m_shown[k];
                // The sizes are compared first, which spares most pairs the conversion and also
                // drops a null second image. Both are brought to one format so that equal pixels
                // stored differently still match.
                if (OnePicture(a.id, b.id) || a.image.isNull() || a.image.size() != b.image.size() ||
                    a.image.convertToFormat(QImage::Format_ARGB32) != b.image.convertToFormat(QImage::Format_ARGB32))
                    continue;
                // The ids are put in order, smaller first, so a pair is reported once: if commands
                // 5 and 9 share both their small and their large picture, only the first match is
                // told.
                if (told.insert({std::min(a.id, b.id), std::max(a.id, b.id)}).second)
                    Fault("two commands with one picture: " + a.where + " and " + b.where);
            }
    }

    CMFCRibbonBar& m_bar;
    const std::vector<std::pair<UINT, UINT>>& m_onePicture;
};

// Each picture at twice its size beside its place, label and tooltip; four columns.
void WriteSheet(const std::vector<Shown>& shown, const std::string& path) {
    constexpr int kColumns = 4, kCellWidth = 420, kCellHeight = 72;
    // Rounded up to whole rows: 9 pictures give (9 + 3) / 4 = 3. With no pictures the sheet still
    // gets one row, since an image of height 0 would be null and could not be painted on.
    const int rows = (int(shown.size()) + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCellWidth, std::max(1, rows) * kCellHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    p.setFont(font);
    for (size_t i = 0; i < shown.size(); ++i) {
        // Cells fill from left to right, then down: picture 5 lands in column 1 of row 1, at x
        // 420, y 72.
        const int x = int(i % kColumns) * kCellWidth, y = int(i / kColumns) * kCellHeight;
        p.setPen(QColor(220, 220, 220));
        p.drawRect(x, y, kCellWidth - 1, kCellHeight - 1);
        // The picture is stretched to a square of 64 whatever its size, so one of 32 is doubled
        // and one of 16 is enlarged four times. A missing picture leaves the square white.
        if (!shown[i].image.isNull())
            p.drawImage(QRect(x + 4, y + 4, 64, 64), shown[i].image);
        p.setPen(Qt::black);
        p.drawText(QRect(x + 74, y + 4, kCellWidth - 78, kCellHeight - 8), Qt::TextWordWrap,
                   QString::fromStdString(shown[i].where + "\ntip: " + shown[i].tip));
    }
    p.end();
    const QString file = QString::fromStdString(path);
    // Saving does not create folders, so the sheet's folder is made first.
    QDir().mkpath(QFileInfo(file).absolutePath());
    sheet.save(file);
}

} // namespace

// The sheet is written whether or not faults were found, and an empty path leaves it out. The
// faults are returned for the caller to judge.
RibbonPictureCheck CheckRibbonPictures(CMFCRibbonBar& bar, const std::string& sheetPath,
                                       const std::vector<std::pair<UINT, UINT>>& onePicture) {
    Walker walker(bar, onePicture);
    walker.Run();
    if (!sheetPath.empty())
        WriteSheet(walker.m_shown, sheetPath);
    return walker.m_result;
}

std::vector<std::string> ButtonsWithoutDescription(CMFCRibbonBar& bar) {
    // A set, so that a command with buttons in several places is named once, and the report comes
    // in ascending order of id.
    std::set<UINT> silent;
    for (int c = 0; c < bar.GetCategoryCount(); ++c) {
        CMFCRibbonElementArray elements;
        bar.GetCategory(c)->GetElements(elements);
        for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
            CMFCRibbonBaseElement* element = elements[i];
            const UINT id = element->GetID();
            // The exact type is compared, not a cast, so classes derived from the plain button,
            // such as galleries, are left out. The ids 0 and -1 are passed over as well.
            if (id != 0 && id != UINT(-1) && typeid(*element) == typeid(CMFCRibbonButton) &&
                element->GetDescription().IsEmpty())
                silent.insert(id);
        }
    }
    std::vector<std::string> faults;
    for (UINT id : silent)
        faults.push_back("button " + std::to_string(id) + " says nothing but its name in its tip");
    return faults;
}

} // namespace UiTest
