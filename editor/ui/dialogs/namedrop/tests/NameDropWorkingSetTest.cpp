// The name drop dialog's working set without its window: copies of the texts and of the sewing
// order, a row laid out on the copies (letters and sewing-order parts), the commit into the
// document and the restore, and the letters' direction correction.
#include "editor/ui/dialogs/namedrop/tests/NameDropSupport.h"

#include "editor/model/lettering/EmbDText.h"

#include <gtest/gtest.h>

namespace {

using namespace namedroptest;

// Adds to the document fixture a dialog that is ready for ShowName and ApplyCopiesToDocument
// without Create being called.
struct NameDropWorkingSet : NameDropDoc {
    // The dialog as the output and the commands use it: working set made, no window.
    std::unique_ptr<CNameDropListDlg> Dialog() {
        // The copies must be made first, as the column and row counts are read from them. The row
        // count comes from the first text, and front() needs one to exist, so a test adds its name
        // text before it calls Dialog().
        auto dialog = std::make_unique<CNameDropListDlg>(nullptr, doc, ndHost);
        dialog->CopyTextObjects(dialog->m_work);
        dialog->m_nColumns = int(dialog->m_work.texts.size());
        dialog->SetRowCount(dialog->m_work.texts.front()->GetNameCount());
        return dialog;
    }
};

TEST_F(NameDropWorkingSet, CopiesStandInTheSewingOrderWhereTheTextsStood) {
    CEmbNText& text = AddNameText("Ann", {u"Ann", u"Bobby"});
    OrderAroundStubs(text);
    const Parts before = PartsOf(doc.m_SewOrderList);
    auto dialog = Dialog();
    ASSERT_EQ(dialog->m_work.texts.size(), 1u);
    const CEmbText* copy = dialog->m_work.texts[0].get();
    EXPECT_NE(copy, &text);
    EXPECT_EQ(CodesOf(*copy), u"Ann");
    // The expected order is the document's with only the object pointer exchanged: positions and
    // part numbers must stay the same.
    Parts expected = before;
    for (auto& part : expected)
        if (part.first == &text)
            part.first = copy;
    EXPECT_EQ(PartsOf(dialog->m_work.sewOrder), expected);
    // Making the copies must not redirect the document's own list to them.
    EXPECT_EQ(PartsOf(doc.m_SewOrderList), before);
}

TEST_F(NameDropWorkingSet, ARowIsLaidOutOnTheCopiesWithItsPartsAtTheFormerFirstParts) {
    CEmbNText& text = AddNameText("Ann", {u"Ann", u"Bobby", u""});
    OrderAroundStubs(text);
    auto dialog = Dialog();
    const CEmbText* copy = dialog->m_work.texts[0].get();
    const CEmbObj* before = PartsOf(doc.m_SewOrderList)[0].first;
    // With the three letters of "Ann" the order is stub, three region parts, stub, three line
    // parts, so the second stub stands at index 4.
    const CEmbObj* after = PartsOf(doc.m_SewOrderList)[4].first;
    struct Case {
        int row;
        std::u16string codes;
    };
    // An empty name, and a row beyond the list, are one space.
    for (const Case& c : {Case{1, u"Bobby"}, Case{2, u" "}, Case{7, u" "}, Case{0, u"Ann"}}) {
        // The rows run 1, 2, 7, 0 on the same dialog, so the text grows from three letters to
        // five, shrinks to one and returns to three. Each layout has to replace the parts left by
        // the one before it.
        dialog->ShowName(c.row, FALSE);
        // The row is kept as asked for, even 7 in a list of three names.
        EXPECT_EQ(dialog->m_nCurName, c.row);
        EXPECT_EQ(CodesOf(*copy), c.codes);
        const int n = int(c.codes.size());
        // Letter k has region part 2k and line part 2k + 1. For "Bobby" the order is stub, 0 2 4 6
        // 8, stub, 1 3 5 7 9. The flags are 1 up to and including the second stub, then five times
        // 0. The loops push a flag for each part in their headers, so both lists stay the same
        // length.
        Parts expected{{before, 0}};
        std::vector<int> flags{1};
        for (int k = 0; k < n; ++k, flags.push_back(1))
            expected.push_back({copy, 2 * k});
        expected.push_back({after, 0});
        flags.push_back(1);
        for (int k = 0; k < n; ++k, flags.push_back(0))
            expected.push_back({copy, 2 * k + 1});
        EXPECT_EQ(PartsOf(dialog->m_work.sewOrder), expected) << c.row;
        EXPECT_EQ(FlagsOf(dialog->m_work.sewOrder), flags) << c.row;
        // The document is not touched while rows are shown.
        EXPECT_EQ(CodesOf(text), u"Ann");
    }
}

TEST_F(NameDropWorkingSet, TheCommitGivesTheDocumentTheRowAndItsNamesAndTheRestorePutsItBack) {
    CEmbNText& text = AddNameText("Ann", {u"Ann", u"Bobby"});
    // Made without a frame, so it is in the object list but not in the name drop list. Its four
    // parts go to the end of the order, where a change in the length of the name before them would
    // move them.
    CEmbNText& plain = AddNameText("Logo", {}, FALSE);
    OrderAroundStubs(text);
    for (int k = 0; k < 4; ++k)
        Order(plain, k, 1);
    // Gives the restore a known index to return to after the commit has set it to 1.
    text.SetNameIndex(0);
    const Parts orderBefore = PartsOf(doc.m_SewOrderList);
    auto dialog = Dialog();
    // A second set of copies, taken before any edit. It has to be separate from m_work, which
    // ShowName changes.
    CNameDropListDlg::WorkingSet restore;
    dialog->CopyTextObjects(restore);

    // The user's edit of the list: a third name, then the second row shown.
    std::vector<std::u16string> names = dialog->m_work.texts[0]->GetNames();
    // The names are edited on the copy, and the row count is then set to match the three names.
    // The document's text gets the third name only through the commit.
    names.push_back(u"Cy");
    dialog->m_work.texts[0]->SetNames(names);
    dialog->SetRowCount(3);
    dialog->ShowName(1, FALSE);
    dialog->ApplyCopiesToDocument(dialog->m_work, FALSE);

    EXPECT_EQ(CodesOf(text), u"Bobby");
    EXPECT_EQ(text.GetNames(), (std::vector<std::u16string>{u"Ann", u"Bobby", u"Cy"}));
    EXPECT_EQ(text.GetNameIndex(), 1);
    const Parts order = PartsOf(doc.m_SewOrderList);
    // Two stubs, two parts for each of the five letters of "Bobby", and the four parts of the
    // plain text.
    ASSERT_EQ(order.size(), 2u + 10u + 4u);
    // The region parts fill 1 to 5, the second stub is at 6 and the line parts fill 7 to 11. The
    // entries must point to the document's text again, not to the copy.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(order[size_t(1 + k)], (std::pair<const CEmbObj*, int>{&text, 2 * k}));
        EXPECT_EQ(order[size_t(7 + k)], (std::pair<const CEmbObj*, int>{&text, 2 * k + 1}));
    }
    EXPECT_EQ(FlagsOf(doc.m_SewOrderList)[1], 1);
    EXPECT_EQ(FlagsOf(doc.m_SewOrderList)[7], 0);
    // A text that is no name field keeps its letters and its parts.
    EXPECT_EQ(CodesOf(plain), u"Logo");
    // Compared from the end, because the longer name moves these parts from index 8 to index 12.
    const Parts lastFour(order.end() - 4, order.end());
    const Parts lastFourBefore(orderBefore.end() - 4, orderBefore.end());
    EXPECT_EQ(lastFour, lastFourBefore);

    // Puts back all that the commit changed: the letters, the two names without the third, the
    // index and the order, which again holds the document's own objects.
    dialog->ApplyCopiesToDocument(restore, TRUE);
    EXPECT_EQ(CodesOf(text), u"Ann");
    EXPECT_EQ(text.GetNames(), (std::vector<std::u16string>{u"Ann", u"Bobby"}));
    EXPECT_EQ(text.GetNameIndex(), 0);
    EXPECT_EQ(PartsOf(doc.m_SewOrderList), orderBefore);
}

TEST_F(NameDropWorkingSet, ADeformedTextStaysDeformedAndATextOnAPathIsLeftAlone) {
    CEmbNText& base = AddNameText("Ann", {u"Ann", u"Bobby"});
    auto deformed = std::make_unique<CEmbDText>(base, 3, 40.0f);
    deformed->SetNames({u"Ann", u"Bobby"});
    deformed->RecalcLayout();
    CEmbDText& made = *deformed;
    // The plain text was only needed to build the deformed one from. Both lists are emptied so
    // that the deformed text is the only one the dialog finds; the plain one stays alive in the
    // fixture's objects.
    doc.m_ObjList.RemoveAll();
    doc.m_NameDropList.RemoveAll();
    doc.m_ObjList.AddTail(&made);
    doc.m_NameDropList.AddTail(&made);
    // Moving the pointer hands over ownership but does not move the text itself, so the reference
    // and the list entries stay valid.
    objects.push_back(std::move(deformed));
    OrderAroundStubs(made);
    auto dialog = Dialog();
    ASSERT_EQ(dialog->m_work.texts.size(), 1u);
    CEmbText* copy = dialog->m_work.texts[0].get();
    dialog->ShowName(1, FALSE);
    ASSERT_EQ(dialog->m_work.texts.size(), 1u);
    auto* shown = dynamic_cast<CEmbDText*>(dialog->m_work.texts[0].get());
    ASSERT_NE(shown, nullptr);
    // The row is laid out in the same copy: it is neither replaced by a new object nor turned into
    // a plain text, and its deformation kind and rate survive the new letters.
    EXPECT_EQ(shown, copy);
    EXPECT_EQ(shown->GetDeformKind(), 3);
    EXPECT_FLOAT_EQ(shown->GetDeformRate(), 40.0f);
    EXPECT_EQ(CodesOf(*shown), u"Bobby");
    dialog->ApplyCopiesToDocument(dialog->m_work, FALSE);
    EXPECT_EQ(CodesOf(made), u"Bobby");
    EXPECT_EQ(made.GetDeformKind(), 3);
}

TEST_F(NameDropWorkingSet, LetterDirectionsAreTakenAgainstTheirAngles) {
    struct Case {
        int mirrorX, mirrorY;
        int expected;
    };
    // 90 + 360 + 30 = 480 -> 120; with one mirror 90 + 330 = 420 -> 60; two mirrors as none.
    for (const Case& c : {Case{0, 0, 120}, Case{1, 0, 60}, Case{0, 1, 60}, Case{1, 1, 120}}) {
        CEmbNText& text = AddNameText("A", {});
        CLetter& letter = *text.GetLetter(0);
        // Direction and angle are the same in each case, so the results differ through the mirrors
        // alone.
        letter.m_RegionTileDir = 90;
        letter.m_Angle = 30.0f;
        letter.m_RegionTileMirrorX = c.mirrorX;
        letter.m_RegionTileMirrorY = c.mirrorY;
        // No working set is made here: the correction changes the letters of the text it is given,
        // in place.
        CNameDropListDlg dialog(nullptr, doc, ndHost);
        dialog.CorrectLetterAngles(text);
        EXPECT_EQ(text.GetLetter(0)->m_RegionTileDir, c.expected) << c.mirrorX << c.mirrorY;
    }
}

} // namespace
