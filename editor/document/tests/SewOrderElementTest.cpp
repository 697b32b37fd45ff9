/*
 * Checks how sewing-order elements, each an object with a part number, compare and what they
 * answer for objects that have no stitches.
 */
#include "editor/services/SewOrderElement.h"

#include "editor/lettering/EmbText.h"
#include "editor/objects/path/EmbPath.h"
#include "stitch/model/Sew.h"

#include <gtest/gtest.h>

namespace {

TEST(SewOrderElementParts, EqualityIgnoresCutAndPairDefaultsToCut) {
    CEmbText text;
    CSewOrderElement a(&text, 3);
    CSewOrderElement b(&text, 3);
    // Only the cut flag differs now, so equality shows that the comparison leaves it out.
    b.m_bThreadCut = 0;
    EXPECT_EQ(a.m_bThreadCut, 1);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == CSewOrderElement(&text, 2));
}

TEST(SewOrderElementParts, TextWithoutLettersHasNoStitchesAndNoParts) {
    CEmbText text;
    for (int part : {0, 1, 6}) {
        EXPECT_EQ(CSewOrderElement(&text, part).GetSew(), nullptr);
        EXPECT_EQ(CSewOrderElement(&text, part).IsPresent(), 0);
    }
}

TEST(SewOrderElementParts, UnsewnOutlineGivesEmptyListsForEveryPart) {
    CEmbPath path;
    for (int part : {0, 1, 2, 7}) {
        CSew* sew = CSewOrderElement(&path, part).GetSew();
        // Unlike the text above, which gives null, an unsewn outline gives a list, though an empty
        // one.
        ASSERT_NE(sew, nullptr) << part;
        EXPECT_EQ(sew->GetSize(), 0) << part;
    }
}

} // namespace
