// The font maker as a new user meets it, on a fresh home: the looks, the titles.
#include "fontmaker/sessions/GlyphSession.h"

#include "fontmaker/parts/GlyphIds.h"
#include "fontmaker/app/GlyphwrightApp.h"
#include "fontmaker/frame/MainFrame.h"
#include "fontmaker/view/SelectTtfDlg.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/view/GlyphwrightView.h"

#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/testing/RibbonPictures.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace GlyphIds;

namespace {

class GlyphFirstUse : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CGlyphSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { m_pSession.reset(); }
    CGlyphSession& S() { return *m_pSession; }

    std::unique_ptr<CGlyphSession> m_pSession;
};

// The colour the ribbon shows below its tabs, left of every panel: its background.
QRgb RibbonColour(CGlyphSession& s) {
    const QImage ribbon = UiTest::Grab(&s.Frame()->Ribbon());
    return ribbon.isNull() ? 0 : ribbon.pixel(ribbon.width() - 4, ribbon.height() - 6);
}

// The file dialog's name box and type list.
constexpr int kNameBox = 1148;
constexpr int kTypeList = 1136;

std::string Header(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string header(8, '\0');
    in.read(header.data(), 8);
    return in ? header : std::string();
}

std::string Title(CGlyphSession& s) {
    CString title;
    s.Frame()->GetWindowText(title);
    return title.GetString();
}

// "From TrueType" as a new user gives it: the face dialog comes first, DejaVu Sans is chosen.
void FromTrueType(CGlyphSession& s) {
    s.OnNextDialog([&s](CWnd& dialog) {
        auto* picker = dynamic_cast<CSelectTtfDlg*>(&dialog);
        if (!s.Check(picker != nullptr, "no TrueType dialog"))
            return;
        for (int i = 0; i < picker->m_FontPicker.GetCount(); ++i)
            if (const auto* name = static_cast<const CString*>(picker->m_FontPicker.GetItemDataPtr(i)); name && *name == "DejaVu Sans")
                s.ChooseControlItem(dialog, CSelectTtfDlg::kFacePicker, i);
        s.ClickControl(dialog, IDOK);
    });
    s.Command(CmdConvertTrueType);
}

} // namespace

// Each look from the tab row's look menu shows at once, before any resize.
TEST_F(GlyphFirstUse, EachLookShowsAtOnce) {
    ASSERT_TRUE(S().Start());
    QRgb previous = 0;
    for (UINT look : {2059u, 2060u, 2061u, 2058u, 2053u}) {
        S().Step("look " + std::to_string(look), [&] { S().Command(look); });
        const QRgb colour = RibbonColour(S());
        S().Check(colour != previous, "look " + std::to_string(look) + " shows the colour of the look before");
        previous = colour;
        S().SavePicture("look-" + std::to_string(look));
    }
}

TEST_F(GlyphFirstUse, TheLookPageShowsAtOnce) {
    ASSERT_TRUE(S().Start());
    S().Step("Silver from the look menu", [&] { S().Command(2060); });
    const QRgb silver = RibbonColour(S());
    S().Step("Blue from the look menu", [&] { S().Command(2058); });
    const QRgb blue = RibbonColour(S());
    S().OnNextDialog([&](CWnd& sheet) {
        auto* list = dynamic_cast<CListBox*>(sheet.GetDlgItem(0x3022));
        if (!S().Check(list != nullptr, "no list"))
            return;
        CRect item;
        list->GetItemRect(1, &item);
        S().ClickControlAt(sheet, 0x3022, item.CenterPoint());
        CWnd* page = UiTest::ProgramSession::FindDialogBelow(&sheet, 2070);
        if (!S().Check(page != nullptr, "no look page"))
            return;
        S().ChooseControlItem(*page, 2071, "Silver");
        S().ClickControl(sheet, IDOK);
    });
    S().Step("Options", [&] { S().Command(CmdCustomise); });
    const QRgb after = RibbonColour(S());
    std::printf("silver %08x blue %08x after %08x\n", silver, blue, after);
    S().SavePicture("after-look-page");
    S().Check(after == silver, "the ribbon does not show silver");
}

// Every command the ribbon shows has a picture of its own and a tooltip; the contact sheet of
// them is written beside the session's pictures.
TEST_F(GlyphFirstUse, EveryCommandShowsItsOwnPictureAndTooltip) {
    ASSERT_TRUE(S().Start());
    // A menu button shows the picture of its first item: Flip, Align, and Delete Points the
    // Delete picture.
    const std::vector<std::pair<UINT, UINT>> onePicture = {{2085, 32813}, {2065, 32815}, {32810, 32785}};
    const std::string sheet = S().OutputFolder() + "/glyphwright-pictures.png";
    const UiTest::RibbonPictureCheck check = UiTest::CheckRibbonPictures(S().Frame()->Ribbon(), sheet, onePicture);
    std::printf("%d elements, %d pictures; contact sheet %s\n", check.elements, check.pictures, sheet.c_str());
    for (const std::string& fault : check.faults)
        ADD_FAILURE() << fault;
    EXPECT_GT(check.pictures, 60);
    // Each button of the tabs says in its tip what it does, beyond its name.
    for (const std::string& fault : UiTest::ButtonsWithoutDescription(S().Frame()->Ribbon()))
        ADD_FAILURE() << fault;
}

// A greyed command's tip says what it needs: the mouse rests on each, the View tab opened by
// switching the grid on and off again.
TEST_F(GlyphFirstUse, AGreyedCommandsTipSaysWhatItNeeds) {
    ASSERT_TRUE(S().Start());
    const auto tipOver = [&](UINT id) { return S().GreyedRibbonTip(S().Frame()->Ribbon(), id); };
    const struct {
        UINT command;
        const char* need;
    } greyed[] = {
        {32794, "Needs a letter with figures"},
        {2082, "Only while the grid is shown"},
        {2081, "Only while the grid is shown or points snap to it"},
        {32800, "Needs a template picture loaded"},
    };
    for (const auto& g : greyed) {
        if (g.command == 2082) {
            S().Step("Show Grid on and off, on the View tab", [&] {
                S().Command(32821);
                S().Command(32821);
            });
        }
        const std::string said = tipOver(g.command);
        S().Check(said.find(g.need) != std::string::npos,
                  "greyed command " + std::to_string(g.command) + " does not say \"" + g.need + "\": \"" + said + "\"");
    }
}

// Save As on a fresh home: the dialog opens in MyFont, made at the start, with the two font types;
// the name gets the font extension; the older type asks first and holds for that one save; a name
// too long is refused with its message.
TEST_F(GlyphFirstUse, SaveAsNamesTheFontInMyFontInEitherType) {
    ASSERT_TRUE(S().Start());
    const std::string myFont = S().App()->MyFontFolder().GetString();
    S().Check(!myFont.empty() && std::filesystem::is_directory(myFont), "MyFont was not made at the start");
    S().Step("A from TrueType", [&] { FromTrueType(S()); });
    ASSERT_FALSE(S().Doc()->GetCurrentLetter()->GetFigures().empty());

    auto saveAs = [&](const std::string& name, bool older, const std::function<void(CWnd&)>& look) {
        S().OnNextDialog([&, name, older](CWnd& dialog) {
            if (look)
                look(dialog);
            if (older)
                S().ChooseControlItem(dialog, kTypeList, 1);
            S().TypeIntoControl(dialog, kNameBox, name.c_str());
            S().ClickControl(dialog, IDOK);
        });
        S().Step("Save As " + name.substr(0, 20) + (older ? " (older type)" : ""), [&] { S().Command(ID_FILE_SAVE_AS); });
    };
    saveAs("MyFirstFont", false, [&](CWnd& dialog) {
        // While the dialog runs the process's folder is the folder it shows.
        S().Check(std::filesystem::current_path() == std::filesystem::path(myFont), "Save As does not open in MyFont but in " +
                                                                                        std::filesystem::current_path().string());
        auto* types = dynamic_cast<CComboBox*>(dialog.GetDlgItem(kTypeList));
        if (!S().Check(types && types->GetCount() == 2, "Save As does not offer two types"))
            return;
        CString first, second;
        types->GetLBText(0, first);
        types->GetLBText(1, second);
        S().Check(first == "Glyphwright fonts (*.vgf)" && second == "Glyphwright fonts, older format (*.vgf)",
                  std::string("the types are ") + first.GetString() + " and " + second.GetString());
    });
    S().Check(std::filesystem::is_regular_file(myFont + "/MyFirstFont.vgf"), "MyFirstFont did not become MyFirstFont.vgf");
    S().Check(Header(myFont + "/MyFirstFont.vgf") == "#VGF0080", "MyFirstFont.vgf is not of the current type");
    saveAs("Other.VGF", false, nullptr);
    S().Check(std::filesystem::is_regular_file(myFont + "/Other.vgf") && !std::filesystem::exists(myFont + "/Other.VGF"),
              "Other.VGF did not become Other.vgf");

    // The older type: Cancel writes nothing; OK writes it once, and the next Save the current type.
    S().AnswerMessage("older format", IDCANCEL);
    saveAs("Refused", true, nullptr);
    S().Check(!std::filesystem::exists(myFont + "/Refused.vgf"), "the older type was written after Cancel");
    S().AnswerMessage("older format", IDOK);
    saveAs("Older", true, nullptr);
    S().Check(Header(myFont + "/Older.vgf") == "#VGF0010", "the older type with OK did not write #VGF0010 but " +
                                                             Header(myFont + "/Older.vgf"));
    S().Step("another letter figure, then Save", [&] {
        S().Command(CmdConvertTrueType);
        S().Command(ID_FILE_SAVE);
    });
    S().Check(Header(myFont + "/Older.vgf") == "#VGF0080", "the next Save did not write the current type");

    // A path of 260 characters or more.
    S().AnswerMessage("too long", IDOK);
    const std::string longName(260 - myFont.size(), 'n');
    saveAs(longName, false, nullptr);
    S().Check(!S().Messages().empty() && S().Messages().back().find("too long") != std::string::npos,
              "a name too long gave no message");
    S().Check(!std::filesystem::exists(myFont + "/" + longName + ".vgf") && !std::filesystem::exists(myFont + "/" + longName),
              "a name too long was written");
    S().Stop();
}

// The title follows the document: a new font is untitled, a saved or reopened one bears its name,
// and a file that cannot be opened leaves an untitled new font.
TEST_F(GlyphFirstUse, TheTitleFollowsTheFont) {
    ASSERT_TRUE(S().Start());
    const std::string myFont = S().App()->MyFontFolder().GetString();
    S().Check(Title(S()) == "Untitled - Glyphwright", "a new font is titled \"" + Title(S()) + "\"");
    S().Step("A from TrueType, Save As Titled", [&] {
        FromTrueType(S());
        S().AnswerFileDialog(ID_FILE_SAVE_AS, myFont + "/Titled.vgf");
    });
    S().Check(Title(S()) == "Titled.vgf - Glyphwright", "a saved font is titled \"" + Title(S()) + "\"");
    S().Step("New", [&] { S().Command(ID_FILE_NEW); });
    S().Check(Title(S()) == "Untitled - Glyphwright", "the second new font is titled \"" + Title(S()) + "\"");
    S().Step("Open Titled", [&] { S().AnswerFileDialog(ID_FILE_OPEN, myFont + "/Titled.vgf"); });
    S().Check(Title(S()) == "Titled.vgf - Glyphwright", "a reopened font is titled \"" + Title(S()) + "\"");
    std::ofstream(myFont + "/Broken.vgf", std::ios::binary) << "#VGF0080 not a font";
    S().AllowMessages(true);
    S().Step("Open Broken", [&] { S().AnswerFileDialog(ID_FILE_OPEN, myFont + "/Broken.vgf"); });
    S().AllowMessages(false);
    S().Check(Title(S()) == "Untitled - Glyphwright", "after a failed open the title is \"" + Title(S()) + "\"");
    S().Stop();
}

// The edit-point markers of an "l" from TrueType: each one a 9-pixel square centred on its point
// where the view shows it, at the page zoom, zoomed in to the smallest extent, scrolled, and after a
// point was dragged.
TEST_F(GlyphFirstUse, TheEditPointMarkersSitOnTheirPoints) {
    ASSERT_TRUE(S().Start());
    CGlyphwrightView* view = S().View();
    S().PickLetter('l');
    S().Step("l from TrueType", [&] { FromTrueType(S()); });
    ASSERT_FALSE(S().Doc()->GetCurrentLetter()->GetFigures().empty());
    auto* l = dynamic_cast<CFntPunch*>(S().Doc()->GetCurrentLetter()->GetFigures()[0].get());
    ASSERT_NE(l, nullptr);
    auto device = [&](int i) {
        CPoint p;
        l->GetPointPos(i, p);
        view->LogicalToDevicePoint(p);
        return p;
    };
    auto rung = [&] {
        const CSewFigSeg& seg = l->GetSewFig().GetAt(0);
        CPoint p((seg.GetPoints1()[0].x + seg.GetPoints2()[0].x) / 2, (seg.GetPoints1()[0].y + seg.GetPoints2()[0].y) / 2);
        l->ObjectToDesign(p);
        view->LogicalToDevicePoint(p);
        return p;
    };
    // A marker: the square's ring of one kind (dark or light) around a centre of the other.
    auto markersSit = [&](const std::string& when) {
        S().Settle();
        const QImage picture = S().Picture();
        CRect client;
        view->GetClientRect(&client);
        client.DeflateRect(8, 8);
        int shown = 0, sitting = 0;
        for (int i = 0; i < l->GetPointCount(); ++i) {
            const CPoint p = device(i);
            if (!client.PtInRect(p))
                continue;
            ++shown;
            int ringDark = 0, ringLight = 0;
            for (int k = -4; k <= 4; ++k)
                for (const QPoint at : {QPoint(p.x + k, p.y - 4), QPoint(p.x + k, p.y + 4), QPoint(p.x - 4, p.y + k), QPoint(p.x + 4, p.y + k)})
                    (qGray(picture.pixel(at)) < 100 ? ringDark : ringLight) += 1;
            const bool centreDark = qGray(picture.pixel(p.x, p.y)) < 100;
            sitting += (ringDark >= 34 && !centreDark) || (ringLight >= 34 && centreDark);
        }
        S().SavePicture("markers-" + when);
        S().Check(shown > 0 && sitting == shown, when + ": " + std::to_string(sitting) + " of " + std::to_string(shown) +
                                                    " markers sit on their points");
    };
    S().Step("Select, click the l, Edit Points", [&] {
        S().Command(CmdSelect);
        S().Click(view, rung());
        S().Command(CmdPointEdit);
    });
    ASSERT_EQ(view->PointEditTarget(), l);
    S().Step("Zoom to Page", [&] { S().Command(CmdZoomPage); });
    markersSit("page zoom");

    // Zoomed in to the smallest extent, the l's first point in the middle.
    S().Step("the zoom-in tool", [&] { S().ChooseGalleryItem(GalleryZoom, 0); });
    for (int i = 0; i < 12 && view->ZoomX() > 100; ++i) {
        CRect client;
        view->GetClientRect(&client);
        CPoint at = device(0);
        if (!client.PtInRect(at))
            at = client.CenterPoint();
        S().Step("zoom in", [&] { S().Click(view, at); });
    }
    S().Check(view->ZoomX() == 100, "the zoom stopped at " + std::to_string(view->ZoomX()));
    S().Step("Edit Points", [&] { S().Command(CmdPointEdit); });
    markersSit("smallest extent");

    // Scrolled with the wheel.
    CRect client;
    view->GetClientRect(&client);
    const CPoint before = device(0);
    S().Step("wheel down", [&] { S().Wheel(view, client.CenterPoint(), -120); });
    S().Check(device(0) != before, "the wheel did not scroll the view");
    markersSit("scrolled");

    // A point dragged takes its marker with it.
    S().Step("Zoom to Page", [&] { S().Command(CmdZoomPage); });
    const CPoint from = device(0);
    S().Step("drag point 0", [&] { S().Drag(view, from, from + CPoint(12, -16), 4); });
    S().Check(device(0) != from, "the point did not move");
    markersSit("dragged");
    S().Stop();
}
