/*
 * Runs the folder tree view over real temporary folders and an invented mount list, and checks the
 * paths it opens, reports, saves and changes. The fixture builds the folders and a parent frame;
 * Tree then makes a view whose mount source returns a fixed list and whose m_PathSelected writes
 * to m_told. InitTree has to run before a test reads the current path or edits a folder, since it
 * puts the selection in place. Folder paths come back with a trailing slash, while the computer,
 * network and search items are given by markers.
 */
#include "browser/tree/LeftView.h"

#include "platform/ui/windows/FrameWnd.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

MountEntry Mount(const std::string& point, const std::string& type, const std::string& source) {
    MountEntry m;
    m.mountPoint = point;
    m.fsType = type;
    m.source = source;
    return m;
}

// A home with a desktop, a volume "disk" and a network share beside it, the tree over them.
class FolderTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_dir.path().toStdString();
        fs::create_directories(m_root + "/home/Desktop/Projects");
        fs::create_directories(m_root + "/home/Documents");
        fs::create_directories(m_root + "/disk/a/b/c");
        fs::create_directories(m_root + "/net/share");
        // The order matters: Tree leaves the disk out by erasing index 1, so further mounts have
        // to go after it. The nfs4 entry is the one the tests expect below the network item.
        m_mounts = {Mount("/", "ext4", "/dev/sda1"), Mount(m_root + "/disk", "ext4", "/dev/sdb1"),
                    Mount(m_root + "/net", "nfs4", "server:/share")};
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "tree test"));
    }
    void TearDown() override {
        // The view was created as a child of the frame, so it goes first, while its parent window
        // still exists.
        m_tree.reset();
        m_frame->DestroyWindow();
    }
    // Each call replaces the fixture's view, so a reference kept from an earlier call dangles. The
    // first test relies on this to start every case with a fresh tree.
    CLeftView& Tree(bool withDisk = true) {
        TreeSources sources;
        sources.home = (m_root + "/home").c_str();
        sources.desktop = (m_root + "/home/Desktop").c_str();
        std::vector<MountEntry> mounts = m_mounts;
        if (!withDisk)
            mounts.erase(mounts.begin() + 1);
        // Captured by value, so a call made after Tree has returned still finds its mounts; the
        // local vector is gone by then.
        sources.mounts = [mounts] { return mounts; };
        m_tree = std::make_unique<CLeftView>(sources);
        EXPECT_TRUE(m_tree->Create(m_frame, 1));
        // Set after Create, so m_told misses anything reported while the window is made. It keeps
        // just the last path told, not the steps on the way there.
        m_tree->m_PathSelected = [this](const CString& path) { m_told = path.GetString(); };
        return *m_tree;
    }
    QTemporaryDir m_dir;
    std::string m_root;
    std::vector<MountEntry> m_mounts;
    CFrameWnd* m_frame = nullptr;
    std::unique_ptr<CLeftView> m_tree;
    std::string m_told;
};

} // namespace

TEST_F(FolderTreeTest, TheSavedPathIsOpenedAgain) {
    struct Case {
        const char* what;
        std::string saved;
        bool disk;
        std::string path;
    };
    const std::string disk = m_root + "/disk/";
    // A saved path that can't be followed ends at a wider item. The folder /gone/a/b/c/ is never
    // created, so the computer item is selected; /net/share/ does exist, but a path on a network
    // mount still ends at the network item.
    for (const Case& c : {Case{"three deep on a volume", disk + "a/b/c/", true, disk + "a/b/c/"},
                          Case{"a volume that is not mounted", m_root + "/gone/a/b/c/", false, MarkerComputer},
                          Case{"the desktop", m_root + "/home/Desktop/", true, m_root + "/home/Desktop/"},
                          Case{"below the desktop", m_root + "/home/Desktop/Projects/", true,
                               m_root + "/home/Desktop/Projects/"},
                          Case{"below home", m_root + "/home/Documents/", true, m_root + "/home/Documents/"},
                          Case{"a network share", m_root + "/net/share/", true, MarkerNetwork},
                          Case{"the search item", MarkerSearch, true, MarkerSearch}}) {
        CLeftView& tree = Tree(c.disk);
        // Drops the previous case's path, so a view that reports nothing fails the comparison
        // instead of passing on an old value.
        m_told.clear();
        tree.InitTree(c.saved.c_str());
        EXPECT_EQ(std::string(tree.GetCurrentPath().GetString()), c.path) << c.what;
        EXPECT_EQ(m_told, c.path) << c.what;
        // The path alone does not tell which item is selected; for the desktop it has to be the
        // root item.
        if (c.what == std::string("the desktop"))
            EXPECT_EQ(tree.Tree().GetSelectedItem(), tree.RootItem());
    }
}

TEST_F(FolderTreeTest, ANetworkFolderIsSavedAsTheNetworkItem) {
    CLeftView& tree = Tree();
    tree.InitTree(MarkerNetwork);
    // The share is looked up by its mount point without a slash, yet the current path has one.
    // Saving gives the marker instead of that path, so the next start has no share to reach.
    HTREEITEM share = tree.FindChild(tree.NetworkItem(), (m_root + "/net").c_str());
    ASSERT_NE(share, nullptr);
    tree.Tree().SelectItem(share);
    EXPECT_EQ(std::string(tree.GetCurrentPath().GetString()), m_root + "/net/");
    EXPECT_EQ(tree.PathToSave(), CString(MarkerNetwork));
}

TEST_F(FolderTreeTest, NewFoldersTakeTheFirstFreeNumber) {
    const CString folder = (m_root + "/home/Documents/").c_str();
    // The bare name counts as the first choice and numbering starts at 2: with "New folder" and
    // "New folder (2)" taken, the answer is "New folder (3)".
    EXPECT_EQ(CLeftView::FreeFolderName(folder, "New folder"), CString("New folder"));
    fs::create_directories(m_root + "/home/Documents/New folder");
    fs::create_directories(m_root + "/home/Documents/New folder (2)");
    EXPECT_EQ(CLeftView::FreeFolderName(folder, "New folder"), CString("New folder (3)"));
    CLeftView& tree = Tree();
    tree.InitTree(folder);
    // CreateNewFolder applies the same numbering inside the selected folder and then moves the
    // selection to the folder it made.
    ASSERT_TRUE(tree.CreateNewFolder("New folder"));
    EXPECT_TRUE(fs::is_directory(m_root + "/home/Documents/New folder (3)"));
    EXPECT_EQ(std::string(tree.GetCurrentPath().GetString()), m_root + "/home/Documents/New folder (3)/");
}

TEST_F(FolderTreeTest, SpecialItemsAreNotRenamedAndNamesAreNotReplaced) {
    CLeftView& tree = Tree();
    tree.InitTree((m_root + "/home/Desktop/Projects/").c_str());
    // The card item cannot be renamed; back in folder mode the tree is at the same folder.
    tree.SetFolderMode(FALSE);
    EXPECT_FALSE(tree.CanRenameSelected());
    tree.SetFolderMode(TRUE);
    EXPECT_EQ(std::string(tree.GetCurrentPath().GetString()), m_root + "/home/Desktop/Projects/");
    for (HTREEITEM item : {tree.SearchItem(), tree.ComputerItem(), tree.NetworkItem(), tree.RootItem(), tree.HomeItem()}) {
        tree.Tree().SelectItem(item);
        EXPECT_FALSE(tree.CanRenameSelected()) << tree.Tree().GetItemText(item).GetString();
    }
    // The loop left the home item selected, which can't be renamed, so the tree goes back to
    // Projects first.
    tree.InitTree((m_root + "/home/Desktop/Projects/").c_str());
    // A rename onto a taken name is refused.
    fs::create_directories(m_root + "/home/Desktop/Taken");
    ASSERT_TRUE(tree.CanRenameSelected());
    EXPECT_FALSE(tree.RenameSelected("Taken"));
    EXPECT_TRUE(fs::is_directory(m_root + "/home/Desktop/Projects"));
    std::string from, to;
    // Hooked up after the refused rename, so the two strings can come from the successful one
    // alone. Both paths carry the trailing slash, although RenameSelected takes a bare name.
    tree.m_FolderRenamed = [&](const CString& a, const CString& b) {
        from = a.GetString();
        to = b.GetString();
    };
    EXPECT_TRUE(tree.RenameSelected("Work"));
    EXPECT_TRUE(fs::is_directory(m_root + "/home/Desktop/Work"));
    EXPECT_EQ(from, m_root + "/home/Desktop/Projects/");
    EXPECT_EQ(to, m_root + "/home/Desktop/Work/");
}

TEST(FolderPaths, TheTrailingSlashRule) {
    EXPECT_EQ(CLeftView::WithTrailingSlash("/a/b"), CString("/a/b/"));
    EXPECT_EQ(CLeftView::WithTrailingSlash("/a/b/"), CString("/a/b/"));
    EXPECT_EQ(CLeftView::WithTrailingSlash(""), CString(""));
    // The result may have at most 259 characters: 258 plus a slash fits, and a 259-character text
    // that already ends in a slash is kept. With "y" as the last character the slash would make
    // 260, and the answer is empty instead of a cut path.
    const CString long258(std::string(258, 'x').c_str());
    EXPECT_EQ(CLeftView::WithTrailingSlash(long258), long258 + "/");
    EXPECT_EQ(CLeftView::WithTrailingSlash(long258 + "/"), long258 + "/");
    EXPECT_EQ(CLeftView::WithTrailingSlash(long258 + "y"), CString(""));
}
