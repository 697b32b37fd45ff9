// The design list block both ways: its size and flag byte, and the reader's refusal of every
// block that breaks the rules as a whole.
#include "browser/files/DesignListBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Callers build the text with an explicit length, std::string("...", 9), because a plain literal
// would stop at its first NUL, and these blocks begin with one.
Bytes Raw(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Passed in place of the disk check, so that the paths in these tests need not exist.
const RegularFileTest AllRegular = [](const CString&) { return true; };

} // namespace

TEST(DesignListBlock, TwoDesignsMakeTheSizeOfTheirPathsWithTheFlagFirst) {
    const std::vector<CString> paths{"/d/rose.pes", "/d/big rose.dst"};
    const Bytes copy = MakeDesignListBlock(paths, DesignListForm::Clipboard, FALSE);
    // One flag byte, 11 + 1 and 15 + 1 for the paths with their NULs, and one closing NUL: 30
    // bytes. The last two are therefore both 0.
    EXPECT_EQ(copy.size(), 2u + 11 + 15 + 2);
    EXPECT_EQ(copy[0], 0);
    EXPECT_EQ(copy[copy.size() - 1], 0);
    EXPECT_EQ(copy[copy.size() - 2], 0);
    const Bytes cut = MakeDesignListBlock(paths, DesignListForm::Clipboard, TRUE);
    EXPECT_EQ(cut[0], 1);
    // A cut differs from a copy in the flag alone, so everything after byte 0 must match.
    EXPECT_TRUE(std::equal(copy.begin() + 1, copy.end(), cut.begin() + 1));
    const Bytes drag = MakeDesignListBlock(paths, DesignListForm::Drag);
    // The drag form has no flag byte: 29 bytes, equal to the clipboard form from its second byte
    // on.
    EXPECT_EQ(drag.size(), copy.size() - 1);
    EXPECT_TRUE(std::equal(drag.begin(), drag.end(), copy.begin() + 1));

    DesignListContent content;
    ASSERT_TRUE(ReadDesignListBlock(cut.data(), cut.size(), DesignListForm::Clipboard, content, AllRegular));
    EXPECT_TRUE(content.cut);
    ASSERT_EQ(content.paths.size(), 2u);
    EXPECT_EQ(content.paths[1], "/d/big rose.dst");
    // The same content object is read into again. It still holds cut = TRUE from the block before,
    // so the reader has to set the flag anew for a drag.
    ASSERT_TRUE(ReadDesignListBlock(drag.data(), drag.size(), DesignListForm::Drag, content, AllRegular));
    EXPECT_FALSE(content.cut);
    EXPECT_EQ(content.paths[0], "/d/rose.pes");
}

TEST(DesignListBlock, ABlockThatBreaksARuleIsIgnoredWhole) {
    // With the leading "/" this makes a path of 261 characters.
    const std::string longName(260, 'a');
    const struct {
        const char* what;
        Bytes block;
    } cases[] = {
        {"empty", {}},
        {"no closing NUL", Raw(std::string("\0/d/a.pes", 9))},
        {"one NUL only", Raw(std::string("\0/d/a.pes\0", 10))},
        {"no path", Raw(std::string("\0\0", 2))},
        {"a flag of 2", Raw(std::string("\2/d/a.pes\0\0", 11))},
        {"a relative path", Raw(std::string("\0/d/a.pes\0d/b.pes\0\0", 19))},
        {"a .. part", Raw(std::string("\0/d/../etc/a.pes\0\0", 18))},
        {"a path ending in /", Raw(std::string("\0/d/\0\0", 6))},
        {"too long", Raw(std::string(1, '\0') + "/" + longName + std::string(2, '\0'))},
    };
    for (const auto& c : cases) {
        // A fresh content for each case, so that a path found in it afterwards can only come from
        // the refused block.
        DesignListContent content;
        EXPECT_FALSE(ReadDesignListBlock(c.block.data(), c.block.size(), DesignListForm::Clipboard, content, AllRegular))
            << c.what;
        EXPECT_TRUE(content.paths.empty()) << c.what;
    }
    // A name with dots that is no ".." part is fine; 259 characters are.
    const Bytes fine = MakeDesignListBlock({"/d/..rose.pes", CString(("/" + std::string(258, 'b')).c_str())},
                                           DesignListForm::Clipboard);
    DesignListContent content;
    EXPECT_TRUE(ReadDesignListBlock(fine.data(), fine.size(), DesignListForm::Clipboard, content, AllRegular));
}

TEST(DesignListBlock, EveryPathMustNameARegularFile) {
    const Bytes block = MakeDesignListBlock({"/d/a.pes", "/d/folder"}, DesignListForm::Drag);
    DesignListContent content;
    // The first path passes and the second does not; the one bad path must bring down the whole
    // block.
    EXPECT_FALSE(ReadDesignListBlock(block.data(), block.size(), DesignListForm::Drag, content,
                                     [](const CString& path) { return path != "/d/folder"; }));
    // The real test: a folder and a missing file are refused.
    const Bytes real = MakeDesignListBlock({"/tmp"}, DesignListForm::Drag);
    // Without a fifth argument the reader uses its own test, which looks at the disk; /tmp exists
    // but is a folder.
    EXPECT_FALSE(ReadDesignListBlock(real.data(), real.size(), DesignListForm::Drag, content));
}
