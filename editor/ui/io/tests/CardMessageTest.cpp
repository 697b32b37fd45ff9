/*
 * Maps card results to message ids under each context, then looks ids up as texts and shows one in
 * a message box. The mapping test calls only CardResultMessageId; the box test runs on
 * IoDialogTest, because its texts come from the resource library that the fixture loads.
 */
#include "editor/ui/io/CardMessage.h"
#include "editor/ui/io/tests/DialogFixture.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/messages/Ids.h"

#include <gtest/gtest.h>

namespace {

TEST(CardMessageTest, EveryResultHasItsMessageInEveryContext) {
    struct MessageCase {
        int result;
        UINT other, inContext1, reading;
    };
    // The columns are contexts 2, 1 and CardMessageContextImport. Result 1 gives 5312, 5300 and
    // 5312, while result 3 gives 5302 twice and 5301 for import.
    const MessageCase cases[] = {
        {0, 5311, 5311, 5311}, {1, 5312, 5300, 5312}, {2, 5313, 5313, 5314},  {3, 5302, 5302, 5301},
        {4, 5303, 5303, 5301}, {5, 5304, 5304, 5301}, {6, 5305, 5305, 5305},  {7, 5302, 5302, 5301},
        {8, 5302, 5302, 5301}, {9, 5306, 5306, 5306}, {10, 5312, 5312, 5312}, {11, 8850, 8850, 8850},
        {12, 5307, 5307, 5307}, {13, 5308, 5308, 5308}, {14, 5309, 5309, 5309}, {15, 5312, 5312, 5312},
        {16, 652, 652, 652},   {17, 5312, 5312, 5312}, {18, 652, 652, 652},    {19, 5312, 5312, 5312},
        {23, 5316, 5316, 5316}, {24, 5312, 5312, 5312}, {25, 5315, 5315, 5315}, {26, 5312, 5312, 5312},
        {-1, 5312, 5312, 5312},
    };
    for (const MessageCase& c : cases) {
        EXPECT_EQ(CardResultMessageId(c.result, 2), c.other) << c.result;
        EXPECT_EQ(CardResultMessageId(c.result, 1), c.inContext1) << c.result;
        EXPECT_EQ(CardResultMessageId(c.result, CardMessageContextImport), c.reading) << c.result;
    }
    EXPECT_EQ(CardResultMessageId(1, 0), 5300u);
}

using CardMessageBoxTest = IoDialogTest;

TEST_F(CardMessageBoxTest, EveryMessageHasATextAndTheButtonComesBack) {
    for (UINT id : {651u, 652u, 653u, 654u, 8850u})
        EXPECT_FALSE(AfxLoadString(id).IsEmpty()) << id;
    for (UINT id = 5300; id <= 5315; ++id)
        EXPECT_FALSE(AfxLoadString(id).IsEmpty()) << id;

    // Answers the box with IDRETRY in the user's place; its value, 4, is what the call must hand
    // back.
    UiTest::MessageBoxes retry(IDRETRY);
    EXPECT_EQ(ShowCardResultMessage(6, 0, TRUE), 4);
    ASSERT_EQ(retry.Texts().size(), 1u);
    EXPECT_EQ(retry.Texts()[0], AfxLoadString(5305));
}

} // namespace
