// The figures as the font maker's services have them drawn, hit and sewn: colours 120 and 121 from
// the colour data, solid by the view's flag, thumbnails in 121; the hit test by the solid flag;
// the satin density of the Japanese edition.
#include "shared/letters/FntPunch.h"
#include "shared/letters/LetterServices.h"
#include "shared/letters/OneLetter.h"

#include "charts/ColData.h"
#include "stitch/model/Sew.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"

#include <QImage>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace {

CAnchorPoints ServicesRail(std::initializer_list<CPoint> points) {
    CAnchorPoints rail;
    for (const CPoint& p : points) {
        CAnchorPoint a;
        a.x = p.x;
        a.y = p.y;
        rail.Add(a);
    }
    return rail;
}

// One letter unit per device pixel; zoom 100 % over a smallest zoom of 10 %.
struct TestView : ILetterView {
    void LogicalToDevicePoint(CPoint&) const override {}
    void DeviceToLogicalPoint(CPoint&) const override {}
    void GetViewZoom(int& h, int& v) const override { h = v = 100; }
    int GetMinimumZoom() const override { return 10; }
    bool IsSolidDisplay() const override { return solid; }
    bool solid = true;
};

struct TestApplication : ILetterApplication {
    TestApplication() { colours.InitColorDB_Glyphwright(); }
    int GetLanguageID() const override { return language; }
    CColData* GetColData() override { return &colours; }
    LetterDrawing GetLetterDrawing() const override { return drawing; }
    int language = 1033;
    LetterDrawing drawing = LetterDrawing::FigureColours;
    CColData colours;
};

struct TestServices : ILetterServices {
    ILetterView* ViewIfAny() const override { return view; }
    ILetterApplication* ApplicationIfAny() const override { return application; }
    ILetterView* view = nullptr;
    ILetterApplication* application = nullptr;
};

// A white canvas, one pixel per letter unit.
class Canvas {
public:
    Canvas() {
        dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(kSize, kSize, 1, 32, nullptr);
        m_old = dc.SelectObject(&m_bitmap);
        dc.FillSolidRect(0, 0, kSize, kSize, RGB(255, 255, 255));
    }
    ~Canvas() { dc.SelectObject(m_old); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    COLORREF Pixel(int x, int y) const { return FromQColor(BitmapImage(m_bitmap)->pixelColor(x, y)); }

    static constexpr int kSize = 200;
    CDC dc;

private:
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

int StitchCount(const CSew& sew) {
    int n = 0;
    for (int i = 0; i < sew.GetSize(); ++i)
        n += sew.GetAt(i).GetPoints().GetSize();
    return n;
}

class LetterServicesTest : public ::testing::Test {
protected:
    LetterServicesTest() {
        services->view = &view;
        services->application = &application;
    }

    // A run from (10, 100) to (60, 100), then a block from x 60 to 140 between y 40 and 80.
    CFntPunch Figure() const {
        CSewFig fig;
        fig.Add(CSewFigSeg(SewFigRun, ServicesRail({{10, 100}, {60, 100}}), 121));
        fig.Add(CSewFigSeg(SewFigBlock12, ServicesRail({{60, 40}, {100, 40}, {140, 40}}),
                           ServicesRail({{60, 80}, {100, 80}, {140, 80}}), CFntPunch::kFontFigureColor));
        CFntPunch figure;
        figure.SetServices(services);
        figure.SetSewFig(fig);
        figure.UpdateShapeRect();
        return figure;
    }

    TestView view;
    TestApplication application;
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

TEST_F(LetterServicesTest, DrawingTakesTheFigureColoursSolidByTheViewAndThumbnailsIn121) {
    const COLORREF block = application.colours.GetRGBValue(CFntPunch::kFontFigureColor);
    const COLORREF run = application.colours.GetRGBValue(121);
    ASSERT_EQ(block, RGB(160, 160, 160));
    ASSERT_EQ(run, kBlack);
    struct Case {
        bool solid;
        int thumbnail;
        COLORREF inside; // the block's middle
        COLORREF onRun;
    };
    for (const Case& c : {Case{true, 0, block, run}, Case{false, 0, kWhite, run}, Case{false, 1, run, run}}) {
        SCOPED_TRACE(testing::Message() << "solid " << c.solid << " thumbnail " << c.thumbnail);
        view.solid = c.solid;
        CFntPunch figure = Figure();
        Canvas canvas;
        figure.Draw(&canvas.dc, c.thumbnail);
        EXPECT_EQ(canvas.Pixel(110, 60), c.inside);
        EXPECT_EQ(canvas.Pixel(30, 100), c.onRun);
        // Outlined, the block still shows its rails.
        if (!c.solid && !c.thumbnail)
            EXPECT_NE(canvas.Pixel(120, 40), kWhite);
    }
}

TEST_F(LetterServicesTest, TheEditorsDrawingFillsBlack) {
    application.drawing = LetterDrawing::BlackFill;
    view.solid = false;
    CFntPunch figure = Figure();
    Canvas canvas;
    figure.Draw(&canvas.dc, 0);
    EXPECT_EQ(canvas.Pixel(110, 60), kBlack);
    // Without services a figure draws as the editor's previews do.
    CFntPunch bare = Figure();
    bare.SetServices(nullptr);
    Canvas plain;
    bare.Draw(&plain.dc, 1);
    EXPECT_EQ(plain.Pixel(110, 60), kBlack);
}

TEST_F(LetterServicesTest, BlocksAreHitOnTheirBandsWhenSolidElseOnRungsAndRails) {
    struct Case {
        CPoint point;
        bool solid, outline;
    };
    for (const Case& c : {Case{CPoint(110, 60), true, false}, // inside the band
                          Case{CPoint(100, 60), true, true},  // on the middle rung
                          Case{CPoint(120, 42), true, true},  // by rail 1
                          Case{CPoint(30, 102), true, true},  // by the run
                          Case{CPoint(57, 60), false, true},  // beyond the first rung
                          Case{CPoint(110, 120), false, false}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        CFntPunch figure = Figure();
        view.solid = true;
        EXPECT_EQ(figure.HitTest(c.point) != FALSE, c.solid);
        view.solid = false;
        EXPECT_EQ(figure.HitTest(c.point) != FALSE, c.outline);
    }
    // The editor's letters take the design objects' bands, closed at the first rung.
    application.drawing = LetterDrawing::BlackFill;
    view.solid = true;
    EXPECT_TRUE(Figure().HitTest(CPoint(57, 60)));
}

// A view that shows 2 letter units per device pixel, or 1 unit per 4 pixels.
struct ScaledView : TestView {
    explicit ScaledView(int unitsPerPixel, int pixelsPerUnit = 1) : units(unitsPerPixel), pixels(pixelsPerUnit) {}
    void LogicalToDevicePoint(CPoint& p) const override { p = CPoint(p.x * pixels / units, p.y * pixels / units); }
    void DeviceToLogicalPoint(CPoint& p) const override { p = CPoint(p.x * units / pixels, p.y * units / pixels); }
    int units, pixels;
};

TEST_F(LetterServicesTest, ControlHandlesAreHitWithinFourDevicePixelsAndAtTheJoint) {
    // A block whose last side-2 anchor has both handles, then a run whose first anchor has an
    // outgoing one; the figure placed 100 units right.
    CSewFig fig;
    CAnchorPoints side2 = ServicesRail({{60, 80}, {140, 80}});
    side2[1].m_ctrl1 = CCtrlPnt(120, 90);
    side2[1].m_ctrl2 = CCtrlPnt(160, 90);
    side2[1].m_nFlags = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;
    fig.Add(CSewFigSeg(SewFigBlock12, ServicesRail({{60, 40}, {140, 40}}), side2, CFntPunch::kFontFigureColor));
    CAnchorPoints run = ServicesRail({{140, 80}, {180, 120}});
    run[0].m_ctrl2 = CCtrlPnt(150, 110);
    run[0].m_nFlags = CAnchorPoint::FlagCtrl2;
    fig.Add(CSewFigSeg(SewFigRun, run, 121));
    CFntPunch figure;
    figure.SetServices(services);
    figure.SetSewFig(fig);
    figure.Move(100, 0);
    struct Case {
        int units, pixels; // letter units per device pixel, device pixels per unit
        CPoint point;
        int index;
        bool hit;
        int which;
        CPoint position;
    };
    for (const Case& c : {Case{1, 1, CPoint(223, 87), 3, true, 1, CPoint(220, 90)},  // incoming, 3 units off
                          Case{1, 1, CPoint(224, 90), 3, false, 0, CPoint()},        // 4 units: outside
                          Case{2, 1, CPoint(227, 93), 3, true, 1, CPoint(220, 90)},  // 8 units at 2 per pixel
                          Case{1, 1, CPoint(261, 91), 3, true, 0, CPoint(260, 90)},  // outgoing
                          Case{1, 1, CPoint(250, 110), 3, true, 0, CPoint(250, 110)}, // the run's, at the joint
                          Case{1, 4, CPoint(221, 91), 3, true, 1, CPoint(220, 90)},  // at least 3 units wide
                          Case{1, 4, CPoint(222, 90), 3, false, 0, CPoint()},
                          Case{1, 1, CPoint(220, 90), 1, false, 0, CPoint()},        // another point's
                          Case{1, 1, CPoint(220, 90), 9, false, 0, CPoint()}}) {     // no such point
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y << " point " << c.index);
        ScaledView scaled(c.units, c.pixels);
        services->view = &scaled;
        int which = -1;
        CPoint position;
        ASSERT_EQ(figure.HitTestControlHandle(c.index, c.point, which, position) != FALSE, c.hit);
        if (c.hit) {
            EXPECT_EQ(which, c.which);
            EXPECT_EQ(position, c.position);
        }
    }
    services->view = &view;
}

TEST_F(LetterServicesTest, TheJapaneseEditionSewsSatinAtDensity15) {
    // A column 60 mm long.
    CSewFig column;
    column.Add(CSewFigSeg(SewFigBlock12, ServicesRail({{0, 0}, {300, 0}, {600, 0}}),
                          ServicesRail({{0, 40}, {300, 40}, {600, 40}}), CFntPunch::kFontFigureColor));
    CFntPunch figure;
    figure.SetServices(services);
    figure.SetSewFig(column);
    const int western = StitchCount(*figure.GetStitches(StopBothEnds));
    application.language = ILetterApplication::LanguageJapanese;
    CFntPunch japanese(figure);
    const int fewer = StitchCount(*japanese.GetStitches(StopBothEnds));
    // The rows thin out by 15 to 17 (ends and lock stitches aside).
    EXPECT_LT(fewer, western);
    EXPECT_NEAR(double(fewer), western * 15.0 / 17.0, 3.0);
    // The same figure sews the same again until it changes.
    EXPECT_EQ(japanese.GetStitches(StopBothEnds), japanese.GetStitches(StopBothEnds));
}

TEST_F(LetterServicesTest, ALettersFiguresShareItsServices) {
    COneLetter letter;
    letter.SetServices(services);
    letter.AddFigure(std::make_unique<CFntPunch>(Figure()));
    COneLetter copy(letter);
    ASSERT_EQ(copy.GetFigures().size(), 1u);
    EXPECT_EQ(copy.GetFigures()[0]->GetServices(), letter.GetFigures()[0]->GetServices());
    CFntPunch missing;
    EXPECT_THROW(missing.MakeStitches(StopBothEnds), CNotSupportedException);
}

} // namespace
