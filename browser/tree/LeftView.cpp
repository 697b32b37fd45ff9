/*
 * Fills the tree one level at a time: an item's data is a one-based index into m_Nodes, and Fill
 * reads the directory or the mount table when the item is first opened or searched. InitTree
 * builds the fixed items, finds the one for a saved path and ends in OnSelected, which sets the
 * current path and tells the listener. RebuildTree and SetFolderMode go through Clear, which drops
 * items and nodes together, so item handles and Node pointers do not outlive them. While items are
 * built or reopened, m_bSuppressSelection keeps passing selections from the listener.
 */
#include "browser/tree/LeftView.h"

#include "browser/ids/VaultIds.h"

#include "shared/appinfo/AppText.h"

#include "platform/core/files/RegularFile.h"
#include "platform/core/strings/CodePage.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <cstdio>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int MaxPath = 260;
// A look for subfolders stops after this many entries.
constexpr int SubfolderLookLimit = 256;

// The names are compared whole, as the mount table spells the type: "fuse.sshfs" counts, another
// "fuse." type does not. Fill and InitTree both decide by this test what belongs under the network
// item.
bool IsNetworkMount(const MountEntry& entry) {
    const std::string& t = entry.fsType;
    return t == "nfs" || t == "nfs4" || t == "cifs" || t == "smb3" || t == "smbfs" || t == "fuse.sshfs" ||
           t == "9p" || t == "afs";
}

QString Q(const CString& text) {
    return AppText::ToQt(text);
}

CString C(const QString& text) {
    return AppText::FromQt(text);
}

// A plain text prefix, not a path test: callers pass a prefix ending in "/", so that "/media/usb/"
// does not claim "/media/usb2/x/".
bool StartsWithNoCase(const CString& path, const CString& prefix) {
    return path.GetLength() >= prefix.GetLength() && path.Left(prefix.GetLength()).CompareNoCase(prefix.GetString()) == 0;
}

// Stops at one character, so "/" stays "/" and does not become an empty path; "/a//" becomes "/a".
CString NoTrailingSlashes(CString path) {
    while (path.GetLength() > 1 && path.Right(1) == "/")
        path = path.Left(path.GetLength() - 1);
    return path;
}

} // namespace

TreeSources SystemTreeSources() {
    TreeSources sources;
    sources.home = C(QDir::homePath());
    sources.desktop = C(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    sources.documents = C(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // A function and not a list, so each fill of the computer or network item reads the mounts as
    // they are then.
    sources.mounts = [] {
        // The kernel's table is small; one beyond the bound (a system of thousands of mounts) is
        // not read at all, and the tree shows no mounted volumes.
        constexpr std::size_t kMaxMountTable = 4u << 20;
        std::string text;
        // A failed read empties the text, so a partly read table is not parsed as if it were
        // whole.
        if (ReadRegularFile("/proc/self/mountinfo", kMaxMountTable, text) != 0)
            text.clear();
        return ParseMountTable(text);
    };
    return sources;
}

BEGIN_MESSAGE_MAP(CLeftView, CWnd)
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_NOTIFY(TVN_ITEMEXPANDING, VaultIds::TreeId, &CLeftView::OnExpanding)
    ON_NOTIFY(TVN_SELCHANGED, VaultIds::TreeId, &CLeftView::OnSelChanged)
    ON_NOTIFY(NM_RCLICK, VaultIds::TreeId, &CLeftView::OnRightClick)
END_MESSAGE_MAP()

CLeftView::CLeftView(TreeSources sources) : m_Sources(std::move(sources)) {}

// This window comes first because the tree is its child. The tree must get VaultIds::TreeId, since
// the message map picks out its notifications by that id. The size of 100 by 100 is a placeholder
// until OnSize stretches the tree.
BOOL CLeftView::Create(CWnd* parent, UINT id) {
    if (!CWnd::Create(nullptr, "FolderTree", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), parent, id))
        return FALSE;
    return m_Tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS,
                         CRect(0, 0, 100, 100), this, VaultIds::TreeId);
}

// A size message can come while this window is being created, before the tree exists; hence the
// handle test.
void CLeftView::OnSize(UINT, int cx, int cy) {
    if (m_Tree.GetSafeHwnd())
        m_Tree.MoveWindow(0, 0, cx, cy);
}

void CLeftView::OnSetFocus(CWnd*) {
    if (m_Tree.GetSafeHwnd())
        m_Tree.SetFocus();
}

// Room for the slash is part of the limit: 258 characters without one give 259 with it, 259
// without one give the empty string, and 259 that already end in one come back unchanged. Callers
// must expect the empty result; Fill leaves such folders out.
CString CLeftView::WithTrailingSlash(const CString& path) {
    const int n = path.GetLength();
    if (n == 0)
        return CString();
    const bool endsInSlash = path.Right(1) == "/" && !(n >= 2 && CodePage::IsLeadByte(BYTE(path[n - 2])));
    if (n >= MaxPath - 1)
        return n == MaxPath - 1 && endsInSlash ? path : CString();
    return endsInSlash ? path : path + "/";
}

// The folder must end in "/", as the name is simply appended. Files count as taken too. The name
// is only free at the moment of the look, so the caller still has to check that making it worked.
CString CLeftView::FreeFolderName(const CString& folder, const CString& baseName) {
    CString name = baseName;
    for (int n = 2; QFileInfo::exists(Q(folder + name)); ++n)
        name.Format("%s (%d)", baseName.GetString(), n);
    return name;
}

// Item data 3 means m_Nodes[2]; 0 means no node, which is what the search and card items have. The
// pointer leads into the vector and dies when AddNode makes it grow, so copy what is needed before
// adding nodes.
CLeftView::Node* CLeftView::NodeOf(HTREEITEM item) const {
    if (!item)
        return nullptr;
    const DWORD_PTR data = m_Tree.GetItemData(item);
    if (data == 0 || data > m_Nodes.size())
        return nullptr;
    return const_cast<Node*>(&m_Nodes[data - 1]);
}

const CLeftView::Node* CLeftView::SelectedNode() const {
    return NodeOf(m_Tree.GetSelectedItem());
}

bool CLeftView::HasSubfolders(const CString& path) const {
    QDir dir(Q(path));
    // The same filters as in Fill, so that an expand button stands for folders Fill would really
    // add.
    QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot;
    if (m_Sources.showHidden)
        filters |= QDir::Hidden;
    dir.setFilter(filters);
    // A bounded look: the first entry is enough.
    const QStringList entries = dir.entryList();
    return !entries.isEmpty() && entries.size() < SubfolderLookLimit * 1000;
}

bool CLeftView::Writable(const CString& path) const {
    return ::access(NoTrailingSlashes(path).GetString(), W_OK) == 0;
}

// The node is stored first, so the size of m_Nodes is already its one-based index: the first node
// gets 1. Nodes are not removed singly, only all at once by Clear, so the index holds even after
// the items are sorted. The children flag only asks for the expand button; the child items come
// with Fill.
HTREEITEM CLeftView::AddNode(HTREEITEM parent, const CString& text, Node node, bool children) {
    m_Nodes.push_back(std::move(node));
    TVINSERTSTRUCT insert{};
    insert.hParent = parent ? parent : TVI_ROOT();
    insert.hInsertAfter = TVI_LAST();
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = const_cast<LPSTR>(text.GetString());
    insert.item.lParam = LPARAM(m_Nodes.size());
    insert.item.cChildren = children ? 1 : 0;
    return m_Tree.InsertItem(&insert);
}

void CLeftView::Fill(HTREEITEM item) {
    Node* node = NodeOf(item);
    if (!node || node->filled)
        return;
    // Set before reading, so an item is read once even when it turns out empty. Later changes on
    // disk show after RebuildTree, which starts with new nodes.
    node->filled = true;
    // Copies, because the AddNode calls below can move m_Nodes and leave node pointing nowhere.
    const Kind kind = node->kind;
    const CString path = node->path;
    CWaitCursor wait;
    if (kind == Kind::Computer || kind == Kind::Network) {
        std::vector<MountEntry> mounts = m_Sources.mounts ? m_Sources.mounts() : std::vector<MountEntry>{};
        std::vector<std::string> points;
        for (const MountEntry& m : mounts)
            if (kind == Kind::Computer ? (IsVolumeMount(m) || m.mountPoint == "/") : IsNetworkMount(m))
                points.push_back(m.mountPoint);
        // Sorting brings equal points together for unique, so a point mounted twice shows once. It
        // also puts "/" first, as it is the beginning of the other paths: "/media/usb", "/",
        // "/media/usb" becomes "/", "/media/usb".
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        for (const std::string& point : points) {
            Node child;
            // A network mount gets the kind Folder, which CanRenameSelected accepts, so it is
            // canRename that keeps its name from being edited.
            child.kind = kind == Kind::Computer ? Kind::Volume : Kind::Folder;
            child.path = WithTrailingSlash(CString(point.c_str()));
            child.canRename = false;
            AddNode(item, CString(point.c_str()), child, HasSubfolders(child.path));
        }
        return;
    }
    QDir dir(Q(path));
    QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot;
    if (m_Sources.showHidden)
        filters |= QDir::Hidden;
    dir.setFilter(filters);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    // Renaming changes an entry in the parent, so the parent's permission counts as well as the
    // folder's own; it is asked once for the whole listing.
    const bool parentWritable = Writable(path);
    for (const QString& name : dir.entryList()) {
        Node child;
        child.kind = Kind::Folder;
        child.path = WithTrailingSlash(path + C(name));
        if (child.path.IsEmpty())
            continue;
        child.canRename = parentWritable && Writable(child.path) && kind != Kind::Computer;
        AddNode(item, C(name), child, HasSubfolders(child.path));
    }
}

// Comes before the branch opens, so the children are in place when it is drawn. Closing a branch
// lacks the expand bit and reads nothing; the result 0 lets the change go ahead.
void CLeftView::OnExpanding(NMHDR* header, LRESULT* result) {
    const auto* tree = reinterpret_cast<NMTREEVIEW*>(header);
    if (tree->action & TVE_EXPAND)
        Fill(tree->itemNew.hItem);
    *result = 0;
}

// The name may also be a full path, with or without the last slash, which is how a volume is found
// by its mount point. Case counts here, unlike in MatchDown.
HTREEITEM CLeftView::FindChild(HTREEITEM parent, const CString& name) {
    Fill(parent);
    for (HTREEITEM child = m_Tree.GetChildItem(parent); child; child = m_Tree.GetNextSiblingItem(child)) {
        const Node* node = NodeOf(child);
        const CString text = m_Tree.GetItemText(child);
        if (text == name || (node && NoTrailingSlashes(node->path) == NoTrailingSlashes(name)))
            return child;
    }
    return nullptr;
}

// With "a//b/c" the steps are "a", "b", "c"; the empty part is skipped. If "b" is gone the answer
// is "a", so a saved path to a removed folder opens at its nearest remaining parent. An item is
// expanded only once its next child was found, so the last match itself is not expanded here.
HTREEITEM CLeftView::MatchDown(HTREEITEM item, const CString& rest) {
    CString pending = rest;
    HTREEITEM matched = item;
    // At most as many steps as the path has components.
    for (int guard = 0; guard < 10000 && !pending.IsEmpty(); ++guard) {
        const int slash = pending.Find('/');
        const CString part = slash < 0 ? pending : pending.Left(slash);
        pending = slash < 0 ? CString() : pending.Mid(slash + 1);
        if (part.IsEmpty())
            continue;
        HTREEITEM next = nullptr;
        Fill(matched);
        for (HTREEITEM child = m_Tree.GetChildItem(matched); child; child = m_Tree.GetNextSiblingItem(child))
            if (m_Tree.GetItemText(child).CompareNoCase(part.GetString()) == 0) {
                next = child;
                break;
            }
        if (!next)
            break;
        m_Tree.Expand(matched, TVE_EXPAND);
        matched = next;
    }
    return matched;
}

// Selection changes caused by the deleting are held back. m_strCurrentPath is left alone on
// purpose of its users: RebuildTree and the return from the card item open the tree at it again.
void CLeftView::Clear() {
    m_bSuppressSelection = TRUE;
    m_Tree.DeleteAllItems();
    m_Nodes.clear();
    m_bSuppressSelection = FALSE;
    m_hRoot = m_hHome = m_hComputer = m_hNetwork = m_hSearch = m_hCard = nullptr;
}

void CLeftView::InitTree(const CString& savedPath) {
    Clear();
    // Has to follow Clear, which ends by letting notifications through again.
    m_bSuppressSelection = TRUE;
    const bool desktopExists = !m_Sources.desktop.IsEmpty() && QFileInfo(Q(m_Sources.desktop)).isDir();
    const CString rootPath = WithTrailingSlash(desktopExists ? m_Sources.desktop : m_Sources.home);
    Node root;
    root.kind = Kind::Root;
    root.path = rootPath;
    // Keeps Fill away from the root while the special items go in. With a desktop folder the mark
    // is taken off below and its subfolders follow them; without one the root stands for home,
    // whose folders then show under the home item only.
    root.filled = true;
    const CString rootName = C(QFileInfo(Q(NoTrailingSlashes(rootPath))).fileName());
    m_hRoot = AddNode(nullptr, rootName.IsEmpty() ? CString("/") : rootName, root, true);
    Node home;
    home.kind = Kind::Home;
    home.path = WithTrailingSlash(m_Sources.home);
    m_hHome = AddNode(m_hRoot, C(QFileInfo(Q(m_Sources.home)).fileName()), home, true);
    Node computer;
    computer.kind = Kind::Computer;
    m_hComputer = AddNode(m_hRoot, AfxLoadString(VaultIds::ComputerItemText), computer, true);
    Node network;
    network.kind = Kind::Network;
    m_hNetwork = AddNode(m_hRoot, AfxLoadString(VaultIds::NetworkItemText), network, true);
    // The desktop's own subfolders after the special items.
    if (desktopExists) {
        m_Nodes[m_Tree.GetItemData(m_hRoot) - 1].filled = false;
        const std::size_t before = m_Nodes.size();
        Fill(m_hRoot);
        (void)before;
    }
    // Inserted without item data, so it has no node; OnSelected knows it by its handle.
    m_hSearch = m_Tree.InsertItem(AfxLoadString(VaultIds::SearchItemText), TVI_ROOT(), TVI_LAST());
    m_Tree.Expand(m_hRoot, TVE_EXPAND);
    m_bSuppressSelection = FALSE;

    const CString path = savedPath;
    HTREEITEM select = nullptr;
    // The order matters where folders lie inside each other. The desktop is usually within home,
    // so "/home/u/Desktop/a/" must meet the root's test first to open directly below the root and
    // not through the home item.
    if (path == MarkerComputer || path.IsEmpty())
        select = m_hComputer;
    else if (path == MarkerNetwork)
        select = m_hNetwork;
    else if (path == MarkerSearch)
        select = m_hSearch;
    else if (NoTrailingSlashes(path).CompareNoCase(NoTrailingSlashes(rootPath).GetString()) == 0)
        select = m_hRoot;
    else if (desktopExists && StartsWithNoCase(path, rootPath))
        select = MatchDown(m_hRoot, path.Mid(rootPath.GetLength()));
    else if (StartsWithNoCase(path, WithTrailingSlash(m_Sources.home)))
        select = MatchDown(m_hHome, path.Mid(WithTrailingSlash(m_Sources.home).GetLength()));
    else if (NoTrailingSlashes(path).CompareNoCase(m_Sources.home.GetString()) == 0)
        select = m_hHome;
    else {
        // Network mounts open at the network item only; volumes by the longest mount point.
        const std::vector<MountEntry> mounts = m_Sources.mounts ? m_Sources.mounts() : std::vector<MountEntry>{};
        // For "/media/usb/x/" both "/" and "/media/usb" fit, and the longer one, 10 characters
        // against 1, wins. The pointer leads into mounts, which lives to the end of this block.
        const MountEntry* best = nullptr;
        for (const MountEntry& m : mounts) {
            const CString point = WithTrailingSlash(CString(m.mountPoint.c_str()));
            if (StartsWithNoCase(path, point) && (!best || m.mountPoint.size() > best->mountPoint.size()))
                best = &m;
        }
        // Network mounts are sorted out before the isDir test, so a server that does not answer
        // cannot hold up the opening of the tree here.
        if (best && IsNetworkMount(*best))
            select = m_hNetwork;
        else if (best && (IsVolumeMount(*best) || best->mountPoint == "/") && QFileInfo(Q(path)).isDir()) {
            HTREEITEM volume = FindChild(m_hComputer, CString(best->mountPoint.c_str()));
            m_Tree.Expand(m_hComputer, TVE_EXPAND);
            // The length is taken with the slash: "/" cuts 1 character and "/media/usb" cuts 11,
            // leaving MatchDown a path relative to the volume.
            const CString point = WithTrailingSlash(CString(best->mountPoint.c_str()));
            select = volume ? MatchDown(volume, path.Mid(point.GetLength())) : m_hComputer;
        } else {
            select = m_hComputer;
        }
    }
    if (!select)
        select = m_hRoot;
    m_Tree.SelectItem(select);
    m_Tree.EnsureVisible(select);
    // The selection notification fills the list; a tree rebuilt on the same item tells it again.
    OnSelected(select);
}

void CLeftView::OnSelected(HTREEITEM item) {
    if (m_bSuppressSelection || !m_bFolderMode)
        return;
    CString path;
    // The special items are compared by handle first, since the computer and network nodes have an
    // empty path and the search item has no node.
    if (item == m_hSearch)
        path = MarkerSearch;
    else if (item == m_hComputer)
        path = MarkerComputer;
    else if (item == m_hNetwork)
        path = MarkerNetwork;
    else if (const Node* node = NodeOf(item))
        path = WithTrailingSlash(node->path);
    // Drops the second call InitTree makes after its own selection notification. The search item
    // is told every time, and RebuildTree clears m_bLastToldSet so that an unchanged path is told
    // once more.
    if (path == m_strCurrentPath && item != m_hSearch && !m_strCurrentPath.IsEmpty() && m_bLastToldSet)
        return;
    // Stored before the callback, so a listener that asks GetCurrentPath gets the new path.
    m_strCurrentPath = path;
    m_bLastToldSet = true;
    if (m_PathSelected)
        m_PathSelected(path);
}

void CLeftView::OnSelChanged(NMHDR* header, LRESULT* result) {
    OnSelected(reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem);
    *result = 0;
}

void CLeftView::OnRightClick(NMHDR*, LRESULT* result) {
    // Only over an item: it becomes the selected one, whose folder the commands take.
    CPoint at;
    ::GetCursorPos(&at);
    m_Tree.ScreenToClient(&at);
    // A click beside the items gives null and opens no menu.
    if (HTREEITEM item = m_Tree.HitTest(at)) {
        m_Tree.SelectItem(item);
        if (m_ContextMenu)
            m_ContextMenu();
    }
    *result = 1;
}

void CLeftView::RebuildTree() {
    // What was open: each branch by what it stands for (a folder by its path).
    const auto keyOf = [this](HTREEITEM item) -> CString {
        // The root needs a key of its own: its path is also that of the home item when there is no
        // desktop folder, or of the desktop's item below home. Real paths start with "/", so the
        // starred keys cannot meet one.
        if (item == m_hRoot)
            return "*root";
        const Node* node = NodeOf(item);
        if (!node)
            return CString();
        switch (node->kind) {
        case Kind::Computer:
            return "*computer";
        case Kind::Network:
            return "*network";
        default:
            return node->path;
        }
    };
    std::set<std::string> open;
    std::vector<HTREEITEM> walk;
    for (HTREEITEM item = m_Tree.GetRootItem(); item; item = m_Tree.GetNextSiblingItem(item))
        walk.push_back(item);
    while (!walk.empty()) {
        const HTREEITEM item = walk.back();
        walk.pop_back();
        // Children of a closed item are not visited, so a branch left open inside a closed one is
        // not remembered.
        if (!(m_Tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED))
            continue;
        if (const CString key = keyOf(item); !key.IsEmpty())
            open.insert(key.Std());
        for (HTREEITEM child = m_Tree.GetChildItem(item); child; child = m_Tree.GetNextSiblingItem(child))
            walk.push_back(child);
    }
    // A copy, as InitTree changes m_strCurrentPath while it works.
    const CString path = m_strCurrentPath;
    m_bLastToldSet = false;
    InitTree(path.IsEmpty() ? CString(MarkerComputer) : path);
    // The branches open again, those that are still there; the selection stays where InitTree
    // put it.
    for (HTREEITEM item = m_Tree.GetRootItem(); item; item = m_Tree.GetNextSiblingItem(item))
        walk.push_back(item);
    m_bSuppressSelection = TRUE;
    while (!walk.empty()) {
        const HTREEITEM item = walk.back();
        walk.pop_back();
        if (!open.contains(keyOf(item).Std()))
            continue;
        // Filled first, so that there are children to expand and to walk on to. A parent is opened
        // before its children are looked at, and closed branches are not read.
        Fill(item);
        m_Tree.Expand(item, TVE_EXPAND);
        for (HTREEITEM child = m_Tree.GetChildItem(item); child; child = m_Tree.GetNextSiblingItem(child))
            walk.push_back(child);
    }
    m_bSuppressSelection = FALSE;
    // The reopened branches may have pushed the selected item out of sight.
    if (HTREEITEM selected = m_Tree.GetSelectedItem())
        m_Tree.EnsureVisible(selected);
}

// The mode is set before the rebuild because OnSelected ignores selections outside folder mode.
// The card item is selected silently, so the current path stays that of the last folder and is
// where the tree opens on return.
void CLeftView::SetFolderMode(BOOL folders) {
    if (folders) {
        m_bFolderMode = TRUE;
        RebuildTree();
        return;
    }
    m_bFolderMode = FALSE;
    Clear();
    m_hCard = m_Tree.InsertItem(AfxLoadString(VaultIds::CardItemText), TVI_ROOT(), TVI_LAST());
    m_bSuppressSelection = TRUE;
    m_Tree.SelectItem(m_hCard);
    m_bSuppressSelection = FALSE;
}

void CLeftView::SelectSearchItem() {
    if (m_hSearch)
        m_Tree.SelectItem(m_hSearch);
}

// The walk starts at the selected item itself, so the network item and a folder deep inside a
// network mount both save the same marker.
CString CLeftView::PathToSave() const {
    // Below the network item the saved path is its marker only.
    for (HTREEITEM item = m_Tree.GetSelectedItem(); item; item = m_Tree.GetParentItem(item))
        if (item == m_hNetwork)
            return MarkerNetwork;
    return m_strCurrentPath;
}

BOOL CLeftView::CanCreateFolder() const {
    // The markers start with "*" and folder paths with "/", so the first character tells them
    // apart; the empty test must come before it is read.
    return m_bFolderMode && !m_strCurrentPath.IsEmpty() && m_strCurrentPath[0] != '*';
}

BOOL CLeftView::CreateNewFolder(const CString& baseName) {
    if (!CanCreateFolder())
        return FALSE;
    const CString name = FreeFolderName(m_strCurrentPath, baseName);
    if (!QDir().mkdir(Q(m_strCurrentPath + name)))
        return FALSE;
    HTREEITEM parent = m_Tree.GetSelectedItem();
    Node* node = NodeOf(parent);
    if (!node)
        return FALSE;
    // Fill does not read a filled item twice, so the new folder is added by hand. An unfilled
    // parent is read below and finds the folder on disk; adding it here too would show it twice.
    if (node->filled) {
        Node child;
        child.path = WithTrailingSlash(m_strCurrentPath + name);
        child.canRename = true;
        AddNode(parent, name, child, false);
        m_Tree.SortChildren(parent);
    }
    // A parent that had no subfolders was inserted without an expand button; it needs one now.
    TVITEM children{};
    children.mask = TVIF_CHILDREN;
    children.hItem = parent;
    children.cChildren = 1;
    m_Tree.SetItem(&children);
    m_Tree.Expand(parent, TVE_EXPAND);
    if (HTREEITEM made = FindChild(parent, name)) {
        m_Tree.SelectItem(made);
        m_Tree.EnsureVisible(made);
        EditSelectedLabel();
    }
    return TRUE;
}

BOOL CLeftView::CanRenameSelected() const {
    const Node* node = SelectedNode();
    return m_bFolderMode && node && node->kind == Kind::Folder && node->canRename;
}

BOOL CLeftView::RenameSelected(const CString& newName, CString* why) {
    auto refuse = [&](UINT format, const char* cause) {
        if (why)
            why->Format(AfxLoadString(format).GetString(), newName.GetString(), cause);
        return FALSE;
    };
    if (!CanRenameSelected())
        return FALSE;
    HTREEITEM item = m_Tree.GetSelectedItem();
    Node* node = NodeOf(item);
    // A copy, because the loop over m_Nodes below rewrites this very node while still comparing
    // with the old path.
    const CString oldPath = node->path;
    const CString oldName = m_Tree.GetItemText(item);
    if (newName == oldName)
        return TRUE;
    if (newName.IsEmpty() || newName.Find('/') >= 0 || newName == "." || newName == "..")
        return refuse(VaultIds::NotAFolderName, "");
    // Takes off the last slash and the name: "/home/u/Old/" has 12 characters, 12 - 1 - 3 leaves
    // 8, "/home/u/". This relies on the item's text being the last part of its path, as Fill and
    // CreateNewFolder make it.
    const CString parentPath = oldPath.Left(oldPath.GetLength() - 1 - oldName.GetLength());
    const CString newPath = WithTrailingSlash(parentPath + newName);
    if (newPath.IsEmpty())
        return refuse(VaultIds::NotAFolderName, "");
    // Never over an existing name.
    if (::syscall(SYS_renameat2, AT_FDCWD, NoTrailingSlashes(oldPath).GetString(), AT_FDCWD,
                  NoTrailingSlashes(newPath).GetString(), 1u /* RENAME_NOREPLACE */) != 0) {
        // Kept at once, since loading and formatting the message could change errno.
        const int error = errno;
        return error == EEXIST ? refuse(VaultIds::FolderNameTaken, "")
                               : refuse(VaultIds::FolderNotRenamed, std::strerror(error));
    }
    m_Tree.SetItemText(item, newName);
    // Every node at or below the folder gets the new beginning, also where another branch shows
    // the same folder. The old path ends in "/", so "Old2" beside "Old" is not touched.
    for (Node& each : m_Nodes)
        if (StartsWithNoCase(each.path, oldPath) && each.path.Left(oldPath.GetLength()) == oldPath)
            each.path = newPath + each.path.Mid(oldPath.GetLength());
    m_Tree.SortChildren(m_Tree.GetParentItem(item));
    const CString previous = m_strCurrentPath;
    // Set directly and not through OnSelected: the folder is the same one, so m_FolderRenamed is
    // told in place of m_PathSelected.
    m_strCurrentPath = newPath;
    if (m_FolderRenamed)
        m_FolderRenamed(previous, newPath);
    return TRUE;
}

BOOL CLeftView::EditSelectedLabel(const CString* text) {
    if (!CanRenameSelected())
        return FALSE;
    HTREEITEM item = m_Tree.GetSelectedItem();
    m_Tree.EnsureVisible(item);
    CRect label;
    if (!m_Tree.GetItemRect(item, &label, TRUE))
        return FALSE;
    // At least a line of text and its frame, and room to type a longer name.
    CRect client;
    m_Tree.GetClientRect(&client);
    // With the label from 40 to 90, a client width of 300 gives a right edge of 240 and one of 180
    // gives 180; a label already wider keeps its width.
    label.right = std::max(label.right, std::min(int(client.right), int(label.left) + 200));
    label.InflateRect(0, 2);
    // The rectangle is in the tree's coordinates, but the edit box is opened as a child of this
    // window.
    m_Tree.ClientToScreen(&label);
    ScreenToClient(&label);
    const CString shown = text ? *text : m_Tree.GetItemText(item);
    return m_LabelEdit.Open(this, label, shown, [this, item](const CString* typed) { LabelEdited(item, typed); });
}

CEdit* CLeftView::LabelEdit() {
    return m_LabelEdit.IsOpen() ? &m_LabelEdit : nullptr;
}

void CLeftView::LabelEdited(HTREEITEM item, const CString* typed) {
    // Escape keeps the name; so does the same name again.
    if (!typed || m_Tree.GetSelectedItem() != item)
        return;
    // A copy, so the text outlasts the edit that ended when the editor is opened again below.
    const CString text = *typed;
    if (text == m_Tree.GetItemText(item))
        return;
    // Caught before RenameSelected to give its own message; the empty text is passed on so the
    // editor opens empty and not with the old name.
    if (text.IsEmpty()) {
        AfxMessageBox(VaultIds::EmptyFolderName, MB_ICONSTOP);
        EditSelectedLabel(&text);
        return;
    }
    // A refused name (taken, or not a name) says why and opens the editor again with the text typed.
    CString why;
    // When the folder cannot be renamed at all, why stays empty: no message is shown, and
    // EditSelectedLabel refuses by the same test, so the editor does not come back.
    if (!RenameSelected(text, &why)) {
        if (!why.IsEmpty())
            AfxMessageBox(why, MB_ICONSTOP);
        EditSelectedLabel(&text);
    }
}
