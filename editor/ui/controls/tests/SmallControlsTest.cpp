// The icon static and the matrix tooltip: the icon at its own size in the middle of the static,
// embossed while disabled, nothing without one, the held icon given up when another comes; the
// tooltip's 50-point face, the character it draws for a code, and its tip painted over the
// character its dialog names.
#include "shared/controls/MatrixToolTipCtrl.h"
#include "editor/ui/controls/StaticOwnerDrawIcon.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/images/IconDrawing.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <variant>

namespace {

constexpr WORD kProgramIcon = 124; // the editor's 32 x 32 program icon

// The icon's own pixels, those it lets through transparent (from its mask).
QImage IconPictureOf(HICON icon) {
    ICONINFO info{};
    // GetIconInfo hands out copies of the two bitmaps that belong to the caller, which is why both
    // are deleted at the end.
    if (!GetIconInfo(icon, &info))
        return QImage();
    QImage picture;
    CBitmap* colours = CBitmap::FromHandle(info.hbmColor);
    CBitmap* mask = CBitmap::FromHandle(info.hbmMask);
    const QImage* colourPixels = colours ? BitmapImage(*colours) : nullptr;
    const QImage* maskPixels = mask ? BitmapImage(*mask) : nullptr;
    // An icon without a colour bitmap, or with a mask of another size, gives an empty picture; the
    // test's size check then stops it.
    if (colourPixels && maskPixels && colourPixels->size() == maskPixels->size()) {
        picture = colourPixels->convertToFormat(QImage::Format_ARGB32);
        // White in an icon's mask means that the background shows through, so those pixels become
        // fully transparent and are left out of the comparisons.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(maskPixels->pixel(x, y)) > 128)
                    picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return picture;
}

// A visible host with one 60 x 50 static that the tested class has taken over, and the module the
// icons are loaded from.
class StaticOwnerDrawIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_module = LoadLibrary("deskres");
        ASSERT_NE(m_module, nullptr);
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 200, 150), nullptr, 0));
        // A text static of a layout, taken over as the panels bind theirs.
        CStatic placeholder;
        ASSERT_TRUE(placeholder.Create("text", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, 10, 70, 60),
                                       &m_host, 7103));
        // UnsubclassWindow gives up the handle, so the placeholder's end at the close of this
        // function does not take the window with it. From here m_icon is the object attached to
        // it.
        ASSERT_TRUE(m_icon.SubclassWindow(placeholder.UnsubclassWindow()));
    }
    void TearDown() override {
        m_icon.DestroyWindow();
        m_host.DestroyWindow();
    }
    HINSTANCE m_module = nullptr;
    CWnd m_host;
    CStaticOwnerDrawIcon m_icon;
};

TEST_F(StaticOwnerDrawIconTest, TheIconShowsAtItsSizeInTheMiddleAndEmbossedWhenDisabled) {
    EXPECT_TRUE(m_icon.IsKindOf(RUNTIME_CLASS(CStaticOwnerDrawIcon)));
    // The window was created as SS_LEFT; taking it over has changed its type, without which the
    // parent would get no draw requests for it.
    EXPECT_EQ(m_icon.GetStyle() & SS_TYPEMASK, DWORD(SS_OWNERDRAW));
    m_icon.SetIcon(m_module, kProgramIcon);
    ASSERT_NE(m_icon.GetOwnedIcon(), nullptr);
    EXPECT_EQ(m_icon.GetIconWidth(), 32);
    EXPECT_EQ(m_icon.GetIconHeight(), 32);
    const QImage picture = IconPictureOf(m_icon.GetOwnedIcon());
    ASSERT_EQ(picture.size(), QSize(32, 32));

    // In a 60 x 50 static the icon's top-left corner lies at (14, 9).
    UiTest::ProcessEvents();
    const QImage shown = UiTest::Grab(&m_icon);
    // Just the fully opaque pixels of the icon are compared, as the others show the background.
    // The floor of 100 keeps the equality from holding merely because nothing was counted.
    int covering = 0, same = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(picture.pixel(x, y)) == 255) {
                ++covering;
                same += (shown.pixel(14 + x, 9 + y) & 0xFFFFFF) == (picture.pixel(x, y) & 0xFFFFFF);
            }
    ASSERT_GT(covering, 100);
    EXPECT_EQ(same, covering);

    m_icon.EnableWindow(FALSE);
    UiTest::ProcessEvents();
    const QImage greyed = UiTest::Grab(&m_icon);
    // Counts pixels that kept the icon's own colour although disabled. Greys are excepted, because
    // an embossed drawing may hit the same grey by chance.
    int coloured = 0, shadow = 0;
    const QRgb shadowColour = ToQColor(GetSysColor(COLOR_3DSHADOW)).rgb();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = greyed.pixel(14 + x, 9 + y);
            if (qAlpha(picture.pixel(x, y)) == 255 && (p & 0xFFFFFF) == (picture.pixel(x, y) & 0xFFFFFF) &&
                !(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)))
                ++coloured;
            shadow += (p & 0xFFFFFF) == (shadowColour & 0xFFFFFF);
        }
    EXPECT_EQ(coloured, 0);
    // The shadow colour has to appear as well, so an empty static would not pass for an embossed
    // icon.
    EXPECT_GT(shadow, 20);
}

TEST_F(StaticOwnerDrawIconTest, ANewIconTakesThePlaceOfTheOldAndNoIconDrawsNothing) {
    // Nothing loaded: the item stays as it was.
    CClientDC screen(&m_host);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 60, 50);
    CBitmap* old = memory.SelectObject(&bitmap);
    // Magenta serves as a marker: while it is still at the centre, nothing has been drawn there.
    memory.FillSolidRect(0, 0, 60, 50, RGB(255, 0, 255));
    DRAWITEMSTRUCT item{};
    // The structure is filled by hand and given straight to DrawItem, so the drawing is tested
    // without a paint message or a window's device context.
    item.CtlType = ODT_STATIC;
    item.hDC = memory.GetSafeHdc();
    item.rcItem = RECT{0, 0, 60, 50};
    m_icon.DrawItem(&item);
    EXPECT_EQ(memory.GetPixel(30, 25), RGB(255, 0, 255));

    m_icon.SetIcon(m_module, kProgramIcon);
    const HICON first = m_icon.GetOwnedIcon();
    m_icon.DrawItem(&item);
    EXPECT_NE(memory.GetPixel(30, 25), RGB(255, 0, 255));
    // The same resource again must give a new handle, and the old one must no longer answer
    // GetIconInfo: the control destroys the icon it held.
    m_icon.SetIcon(m_module, kProgramIcon);
    EXPECT_NE(m_icon.GetOwnedIcon(), first);
    ICONINFO info{};
    EXPECT_FALSE(GetIconInfo(first, &info));
    // An icon the module lacks leaves none.
    m_icon.SetIcon(m_module, 1);
    EXPECT_EQ(m_icon.GetOwnedIcon(), nullptr);
    EXPECT_EQ(m_icon.GetIconWidth(), 0);
    // The bitmap is taken out of the device context before either object is destroyed.
    memory.SelectObject(old);
}

TEST(MatrixToolTip, ACodeIsDrawnAsOneByteOfASymbolFontElseOneUtf16Unit) {
    struct Case {
        UINT code;
        BYTE charSet;
        // Two variants are equal only if they hold the same type, so this also checks whether a
        // byte or a UTF-16 unit was chosen, not just the number.
        std::variant<char, WCHAR> drawn;
    };
    // A code is cut to the size of what is drawn: 0x13042 keeps its low 16 bits, 0x3042, and the
    // symbol code 0xF041 its low byte, 0x41. The character set alone decides between the two.
    const Case cases[] = {
        {0x3042, SHIFTJIS_CHARSET, WCHAR(0x3042)},
        {0x13042, DEFAULT_CHARSET, WCHAR(0x3042)},
        {0xF041, SYMBOL_CHARSET, char(0x41)},
        {0xB7, SYMBOL_CHARSET, char(0xB7)},
        {0, ANSI_CHARSET, WCHAR(0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMatrixToolTipCtrl::CharOfCode(c.code, c.charSet), c.drawn) << c.code;
}

// The character table of a text dialog, as the tip asks it.
class CFakeTable : public IMatrixCharOwner {
public:
    UINT GetMatrixCharAtCursor() override {
        // Counted so that the test can wait until the tip has really asked for its character.
        ++m_asked;
        return m_code;
    }
    UINT m_code = 'W';
    int m_asked = 0;
};

TEST(MatrixToolTip, TheTipShowsTheCharacterUnderTheMouseAtFiftyPoints) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "table", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200),
                              nullptr, 0));
    CFakeTable table;
    CMatrixToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&host));
    tip.SetOwner(1, &table);
    EXPECT_EQ(tip.GetOwnerKind(), 1);
    LOGFONT face{};
    // Height and width are set to values the tip must replace; the face name has to survive.
    face.lfHeight = -12;
    face.lfWidth = 7;
    face.lfCharSet = ANSI_CHARSET;
    std::strcpy(face.lfFaceName, "DejaVu Sans");
    tip.SetMatrixFont(face);
    LOGFONT made{};
    ASSERT_NE(tip.GetFont(), nullptr);
    tip.GetFont()->GetLogFont(&made);
    // 50 * 96 / 72 is 66.67, cut to 66; the minus sign asks for character height instead of cell
    // height.
    EXPECT_EQ(made.lfHeight, -66); // 50 points at 96 pixels per inch
    // A width of 0 leaves the font its natural proportions; the 7 of the table's font would
    // squeeze the large character.
    EXPECT_EQ(made.lfWidth, 0);
    EXPECT_STREQ(made.lfFaceName, "DejaVu Sans");

    ASSERT_TRUE(tip.AddTool(&host, "W", CRect(0, 0, 300, 200), 1));
    tip.SetDelayTime(TTDT_INITIAL, 1);
    // The mouse move is made up and relayed by hand, so the test needs no real pointer; the point
    // lies inside the tool's rectangle.
    MSG move{host.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(40, 40), 0, POINT{0, 0}};
    tip.RelayEvent(&move);
    QWidget* window = WidgetOfWindow(&tip);
    ASSERT_NE(window, nullptr);
    // The tip appears after its delay and by way of events, so both its showing and its question
    // to the table are waited for.
    ASSERT_TRUE(UiTest::WaitFor([&] { return window->isVisible() && table.m_asked > 0; }));
    UiTest::ProcessEvents();
    // Text of the tool's own size would stay well below this height.
    EXPECT_GT(window->height(), 60);
    const QImage shown = UiTest::Grab(&tip);
    const QRgb background = ToQColor(tip.GetTipBkColor()).rgb() & 0xFFFFFF;
    EXPECT_EQ(shown.pixel(1, 1) & 0xFFFFFF, background);
    // Dark pixels are counted as ink, without expecting an exact shape, which would depend on the
    // font drawing.
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ink += qGray(shown.pixel(x, y)) < 80;
    EXPECT_GT(ink, 200); // a large W
    tip.Pop();
    EXPECT_FALSE(window->isVisible());
    tip.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
