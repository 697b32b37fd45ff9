// The ribbon built from its tables: the categories and their elements, the element kinds made
// through the parts' factories, the gallery selections, the quick-access toolbar, the unlisted
// buttons and the tooltip pictures.
#include "shared/controls/MyRibbonSlider.h"
#include "editor/ui/frame/ribbon/MyRibbonButton.h"
#include "editor/ui/frame/ribbon/RibbonTooltip.h"
#include "editor/ui/frame/tests/FrameFixture.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/ribbon/RibbonEdit.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/ribbon/RibbonSlider.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Menu.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace {

// Starts the editor with the fakes' parts and looks ribbon elements up by command, since one
// command may stand in several categories.
class RibbonBuildTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        ASSERT_TRUE(Start(FakeParts()));
    }
    CMFCRibbonBar& Ribbon() { return Frame()->GetRibbonBar(); }
    // The quick-access toolbar holds elements of its own for the same commands. They are left out,
    // so the counts in the tests are those of the categories.
    std::vector<CMFCRibbonBaseElement*> Elements(UINT id) {
        CMFCRibbonElementArray array;
        Ribbon().GetElementsByID(id, array);
        std::vector<CMFCRibbonBaseElement*> elements;
        for (INT_PTR i = 0; i < array.GetSize(); ++i)
            if (!array[i]->IsQuickAccessMode())
                elements.push_back(array[i]);
        return elements;
    }
    // Other kinds of element with the same command are passed over, so the result can be empty
    // even when Elements finds something.
    std::vector<CMFCRibbonGallery*> Galleries(UINT id) {
        std::vector<CMFCRibbonGallery*> galleries;
        for (CMFCRibbonBaseElement* element : Elements(id))
            if (auto* gallery = dynamic_cast<CMFCRibbonGallery*>(element))
                galleries.push_back(gallery);
        return galleries;
    }
};

TEST_F(RibbonBuildTest, FiveCategoriesAndSixHiddenContexts) {
    // Five ordinary categories and six contextual ones.
    ASSERT_EQ(Ribbon().GetCategoryCount(), 11);
    int contextual = 0;
    for (int i = 0; i < Ribbon().GetCategoryCount(); ++i) {
        CMFCRibbonCategory* category = Ribbon().GetCategory(i);
        if (category->GetContextID()) {
            ++contextual;
            EXPECT_FALSE(category->IsVisible());
            // All six contexts share one name, taken from the same string.
            EXPECT_EQ(CString(category->GetName()), AfxLoadString(8650));
        }
    }
    EXPECT_EQ(contextual, 6);
    // Categories 4 and 5 have no select gallery; the others begin with it.
    for (int i = 0; i < 11; ++i) {
        CMFCRibbonPanel* first = Ribbon().GetCategory(i)->GetPanel(0);
        // The count is tested first, so an empty panel is never asked for its first element.
        const bool select = first->GetCount() > 0 && first->GetElement(0)->GetID() == FrameIds::SelectGallery;
        // i counts from 0, so categories 4 and 5 are 3 and 4 here.
        EXPECT_EQ(select, i != 3 && i != 4) << i;
    }
    EXPECT_NE(Ribbon().GetApplicationButton(), nullptr);
    EXPECT_EQ(Ribbon().GetTabElementCount(), 2);
}

TEST_F(RibbonBuildTest, TheSelectGalleryStandsInNineCategoriesAndFollowsTheFrame) {
    const std::vector<CMFCRibbonGallery*> galleries = Galleries(FrameIds::SelectGallery);
    // Eleven categories less the two without it.
    ASSERT_EQ(galleries.size(), 9u);
    for (CMFCRibbonGallery* gallery : galleries) {
        EXPECT_EQ(gallery->GetSelectedItem(), 0);
        EXPECT_EQ(gallery->GetCount(), 3);
    }
    // One call by command moves the selection in every gallery that bears it, not just in the
    // visible category.
    Frame()->SelectGalleryItem(FrameIds::SelectGallery, 1);
    for (CMFCRibbonGallery* gallery : galleries)
        EXPECT_EQ(gallery->GetSelectedItem(), 1);
    // The curve galleries: their second group starts at item 4.
    const std::vector<CMFCRibbonGallery*> curves = Galleries(FrameIds::CurveGallery);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0]->GetGroupCount(), 2);
    EXPECT_EQ(curves[0]->GetGroupItemCount(0), 4);
    // TRUE picks from the second group: its item 2 lies behind the four of the first, so the
    // gallery's index is 4 + 2 = 6. With FALSE the index stays 2.
    Frame()->SelectCurveGalleryItem(2, TRUE);
    EXPECT_EQ(curves[0]->GetSelectedItem(), 6);
    Frame()->SelectCurveGalleryItem(2, FALSE);
    EXPECT_EQ(curves[0]->GetSelectedItem(), 2);
    // Two text galleries: the Home category's and the text context's.
    EXPECT_EQ(Galleries(FrameIds::TextGallery).size(), 2u);
    // A command no gallery bears changes nothing.
    Frame()->SelectGalleryItem(FrameIds::PanTool, 1);
    EXPECT_EQ(Galleries(FrameIds::PanTool).size(), 0u);
    // Each gallery has as many items as its bitmap has pictures.
    EXPECT_EQ(Galleries(FrameIds::PunchGallery)[0]->GetCount(), 5);
    EXPECT_EQ(Galleries(FrameIds::ShapeGallery)[0]->GetCount(), 6);
    EXPECT_EQ(Galleries(FrameIds::ZoomGallery)[0]->GetCount(), 2);
}

TEST_F(RibbonBuildTest, QuickAccessDefaultsAndTheUnlistedButtons) {
    CList<UINT, UINT> commands;
    Ribbon().GetQuickAccessDefaultCommands(commands);
    std::vector<UINT> ids;
    // GetNext returns the current command and moves pos on; pos becomes null after the last one
    // and ends the loop.
    for (POSITION pos = commands.GetHeadPosition(); pos;)
        ids.push_back(commands.GetNext(pos));
    // The order is part of the check, as it is the order of the buttons on the toolbar.
    EXPECT_EQ(ids, (std::vector<UINT>{8964, 57600, 57601, 57603, 8400, 8401, 8402, 57643, 57644}));
    for (UINT id = 8956; id <= 8961; ++id) {
        const std::vector<CMFCRibbonBaseElement*> elements = Elements(id);
        ASSERT_EQ(elements.size(), 1u) << id;
        auto* button = dynamic_cast<CMyMFCRibbonButton*>(elements[0]);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_FALSE(button->CanBeAddedToQuickAccessToolBar());
        // The button declines with -1 and adds no entry, so a null list box will do.
        EXPECT_EQ(button->AddToListBox(nullptr, FALSE), -1);
        // The keys run 4, 5, 6 for 8956 to 8958 and then 1, 2, 3 for 8959 to 8961.
        EXPECT_EQ(CString(button->GetKeys()), CString(std::to_string(id <= 8958 ? id - 8952 : id - 8958).c_str()));
    }
    CList<UINT, UINT> withUnlisted;
    withUnlisted.AddTail(57600);
    withUnlisted.AddTail(8956);
    Ribbon().SetQuickAccessCommands(withUnlisted);
    CList<UINT, UINT> shown;
    Ribbon().GetQuickAccessCommands(shown);
    // Of the two commands given, 8956 is dropped and 57600 stays, even though the list was set
    // directly.
    EXPECT_EQ(shown.GetCount(), 1);
}

TEST_F(RibbonBuildTest, EditsSlidersAndCombos) {
    const std::vector<CMFCRibbonBaseElement*> distance = Elements(8962);
    ASSERT_EQ(distance.size(), 1u);
    auto* edit = dynamic_cast<CMFCRibbonEdit*>(distance[0]);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetRangeMin(), 0);
    EXPECT_EQ(edit->GetRangeMax(), 1000);
    EXPECT_EQ(CString(edit->GetText()), AfxLoadString(5084) + ":");
    // at(0) throws when the command has no element, which fails the test instead of reading past
    // the end.
    auto* grid = dynamic_cast<CMFCRibbonEdit*>(Elements(8406).at(0));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetRangeMin(), 1);
    EXPECT_EQ(grid->GetRangeMax(), 254);
    EXPECT_EQ(grid->GetEditText(), CString("2.5"));
    auto* slider = dynamic_cast<CMFCRibbonSlider*>(Elements(5225).at(0));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetPos(), 2);
    EXPECT_EQ(slider->GetRangeMax(), 4);
    auto* openClosed = dynamic_cast<CMFCRibbonComboBox*>(Elements(308).at(0));
    ASSERT_NE(openClosed, nullptr);
    ASSERT_EQ(openClosed->GetCount(), 2);
    EXPECT_EQ(CString(openClosed->GetItem(0)), AfxLoadString(8661));
    EXPECT_FALSE(openClosed->IsResizeDropDownList());
    // The sewing buttons and colour buttons stand once in each attribute context.
    EXPECT_EQ(Elements(317).size(), 4u);
    // One more than 317 has, because 315 stands in the punch context as well.
    EXPECT_EQ(Elements(315).size(), 5u);
}

TEST_F(HoopdeskTest, ElementKindsComeFromTheirFactories) {
    // The factories have to be replaced before Start builds the ribbon, so this test uses the
    // plain fixture and starts the editor itself.
    CEditorParts parts = FakeParts();
    std::map<std::string, int> made;
    parts.makeLengthEdit = [&](UINT id, int width, LPCTSTR label, int min, int max, int value) {
        ++made["edit"];
        auto* edit = new CMFCRibbonEdit(id, width, label);
        edit->EnableSpinButtons(min, max);
        edit->SetEditText(CString(std::to_string(value).c_str()));
        return edit;
    };
    parts.makeSewKindCombo = [&](UINT id, int listType, int width) {
        // The list type becomes part of the key, so each type is counted apart: type 3 counts
        // under "combo3".
        made["combo" + std::to_string(listType)]++;
        return new CMFCRibbonComboBox(id, FALSE, width);
    };
    // The range and the position are ignored; this test only counts how often a slider is asked
    // for.
    parts.makeSlider = [&](UINT id, int width, int, int, int, int) {
        ++made["slider"];
        return new CMFCRibbonSlider(id, width);
    };
    parts.makeThreadButton = [&](UINT id, LPCTSTR text, int small, int large) {
        ++made["thread"];
        return new CMFCRibbonButton(id, text, small, large);
    };
    parts.makeFontCombo = [&](UINT id, int width) {
        ++made["font"];
        return new CMFCRibbonComboBox(id, FALSE, width);
    };
    ASSERT_TRUE(Start(parts));
    EXPECT_EQ(made["edit"], 2);
    EXPECT_EQ(made["slider"], 1);
    EXPECT_EQ(made["font"], 1);
    // 313 and 315 in four contexts, 315 in the punch context, 8952 in the stitch context.
    EXPECT_EQ(made["thread"], 10);
    EXPECT_EQ(made["combo0"], 3);
    EXPECT_EQ(made["combo3"], 3);
    EXPECT_EQ(made["combo1"], 1);
    EXPECT_EQ(made["combo4"], 1);
    EXPECT_EQ(made["combo5"], 1);
}

// The editing view sets the picture's display-mode slider through the frame and reads it back;
// only the program's own slider kind takes part, and without one there is no position.
TEST_F(HoopdeskTest, TheImageModeSliderShowsAndGivesThePosition) {
    CEditorParts parts = FakeParts();
    parts.makeSlider = [](UINT id, int width, int min, int max, int, int pos) {
        // This is the slider kind that the frame's image-mode methods recognise; the plain one is
        // covered by the next test.
        auto* slider = new CMyMFCRibbonSlider(id, width);
        slider->SetRange(min, max);
        slider->SetPos(pos, FALSE);
        return slider;
    };
    ASSERT_TRUE(Start(parts));
    EXPECT_EQ(Frame()->GetImageModeSlider(), 2);
    Frame()->SetImageModeSlider(3);
    EXPECT_EQ(Frame()->GetImageModeSlider(), 3);
    // Read through the class and not through an element: the position is remembered apart from the
    // slider in the ribbon.
    EXPECT_EQ(CMyMFCRibbonSlider::RememberedPos(), 3);
    // Beyond the slider's end, so the position read back is the upper limit, 4.
    Frame()->SetImageModeSlider(9);
    EXPECT_EQ(Frame()->GetImageModeSlider(), 4) << "held to the range";
}

TEST_F(HoopdeskTest, WithoutTheProgramsSliderTheImageModeHasNoPosition) {
    ASSERT_TRUE(Start(FakeParts()));
    // Setting has no effect and raises no error; reading then gives -1.
    Frame()->SetImageModeSlider(3);
    EXPECT_EQ(Frame()->GetImageModeSlider(), -1);
}

// A tooltip whose hot command the test sets.
class CProbeTooltip : public CRibbonTooltipCtrl {
public:
    // Takes the place of pointing at a button: the icon size is worked out from this command.
    void SetHot(UINT command) { m_nHotCommand = command; }
};

TEST_F(RibbonBuildTest, TooltipPicturesAreCachedAndOnlyFourCommandsHaveThem) {
    CMFCToolBarImages* picture = Frame()->GetTooltipImages(8411);
    ASSERT_NE(picture, nullptr);
    // The second request returns the same object, so callers share it and must not delete it.
    EXPECT_EQ(Frame()->GetTooltipImages(8411), picture);
    EXPECT_EQ(picture->GetImageSize(), CSize(180, 110));
    EXPECT_EQ(picture->GetCount(), 1);
    EXPECT_EQ(Frame()->GetTooltipImages(8413), nullptr);
    for (UINT command : {8412u, 8417u, 8420u})
        EXPECT_NE(Frame()->GetTooltipImages(command), nullptr) << command;
    CProbeTooltip tip;
    tip.SetHot(8411);
    EXPECT_EQ(tip.GetIconSize(), CSize(180, 110));
    tip.SetHot(8413);
    // A command without a picture, and no command at all (0), both give an empty size, so the tip
    // keeps no room for one.
    EXPECT_EQ(tip.GetIconSize(), CSize(0, 0));
    tip.SetHot(0);
    EXPECT_EQ(tip.GetIconSize(), CSize(0, 0));
}

// The Edit tab's commands and the Layout tab's text on path that stay greyed until the selection
// suits them say in their tips what to select.
TEST_F(RibbonBuildTest, GreyedEditCommandsSayWhatToSelect) {
    for (const UINT command : {32810u, 32811u, 8308u, 32807u, 32809u, 8307u, 8320u, 8321u, 8360u, 8361u, 8362u, 8363u,
                               8390u, 32771u, 32772u}) {
        const std::vector<CMFCRibbonBaseElement*> elements = Elements(command);
        // Without this a command missing from the ribbon would pass, as the loop below would have
        // nothing to check.
        ASSERT_FALSE(elements.empty()) << command;
        for (CMFCRibbonBaseElement* element : elements) {
            std::string description = element->GetDescription().GetString();
            // In lower case "Select" at the start of a sentence is found too. The lambda takes an
            // unsigned char because tolower is undefined for negative values.
            std::transform(description.begin(), description.end(), description.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            EXPECT_NE(description.find("select"), std::string::npos) << command << ": \"" << description << "\"";
        }
    }
}

// The View tab's grid commands say what they do; Show Axes, greyed while the grid is hidden, says
// that it needs the grid.
TEST_F(RibbonBuildTest, TheGridCommandsSayWhatTheyDo) {
    const struct {
        UINT command;
        UINT description;
    } cases[] = {{8405, 9867}, {8406, 9868}, {8407, 9869}, {8408, 9870}};
    for (const auto& c : cases) {
        const std::vector<CMFCRibbonBaseElement*> elements = Elements(c.command);
        ASSERT_FALSE(elements.empty()) << c.command;
        for (CMFCRibbonBaseElement* element : elements)
            EXPECT_EQ(element->GetDescription(), AfxLoadString(c.description)) << c.command;
    }
    // The equality above would hold for any wording; this pins the hint that names the command to
    // turn on first.
    EXPECT_NE(std::string(AfxLoadString(9869).GetString()).find("Show Grid"), std::string::npos);
}

// A command offered both on the ribbon and on the selection's right-click menu has one name in
// both places, so a user who learnt it in one finds it in the other.
TEST_F(RibbonBuildTest, ACommandOnTheRibbonAndTheSelectionMenuHasOneName) {
    // Removes what menus and ribbon write differently: the mark of the access key and the dots of
    // a command that opens a dialog. It works on its own copy of the text.
    const auto plain = [](CString text) {
        text.Replace("&", "");
        text.Replace("...", "");
        return text;
    };
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(7210));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    int shared = 0;
    for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
        // A separator has the ID 0 and an item that opens a submenu has -1; neither is a command
        // to look up.
        const UINT command = popup->GetMenuItemID(i);
        if (command == 0 || command == UINT(-1))
            continue;
        CString item;
        // By position, because i is the item's place in the menu and not its command.
        popup->GetMenuString(UINT(i), item, MF_BYPOSITION);
        for (CMFCRibbonBaseElement* element : Elements(command)) {
            const CString label = element->GetText();
            if (label.IsEmpty())
                continue;
            ++shared;
            EXPECT_EQ(plain(label), plain(item)) << "command " << command;
        }
    }
    // Guards against an empty pass: at least one command must have been found in both places and
    // compared.
    EXPECT_GT(shared, 0);
}

} // namespace
