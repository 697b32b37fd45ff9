// The folder tree: the file system as the user sees it, rooted at the desktop folder (else home):
// home, "Computer" with the mounted volumes ("/" first), "Network" with the mounted network file
// systems, the desktop's subfolders, and beside the root the search item. The current path is a
// folder ending in "/", empty, or one of the markers; it is kept as "DefaultPath" and the tree
// opens there again. While a card is shown the tree is one card item (folder mode off).
#pragma once

#include "platform/os/devices/MountTable.h"
#include "platform/ui/controls/InPlaceEdit.h"
#include "platform/ui/controls/TreeCtrl.h"
#include "platform/ui/windows/Wnd.h"

#include <functional>
#include <vector>

constexpr const char* MarkerSearch = "*selected search";
constexpr const char* MarkerComputer = "*selected mycomputer";
constexpr const char* MarkerNetwork = "*selected mynetwork";

// Where the tree finds the user's folders and the mounts (tests give their own).
struct TreeSources {
    CString home;                  // ends without "/"
    CString desktop;               // the desktop folder; may not exist
    CString documents;             // the default design folder's parent
    std::function<std::vector<MountEntry>()> mounts;
    BOOL showHidden = FALSE;       // "ShowHidden"
};
TreeSources SystemTreeSources();

class CLeftView : public CWnd {
public:
    enum class Kind { Root, Home, Computer, Network, Volume, Folder };
    // Capabilities of an item: what the file system lets the user do with it.
    struct Node {
        CString path; // ends with "/"; empty for Computer and Network
        Kind kind = Kind::Folder;
        bool filled = false;
        bool canRename = false;
    };

    explicit CLeftView(TreeSources sources);
    BOOL Create(CWnd* parent, UINT id);

    // Builds the tree and opens it at the path ("DefaultPath"; markers allowed).
    void InitTree(const CString& savedPath);
    // The tree read again from the file system (F5): the selected folder and the branches that
    // were open stay so where they still exist; folders made or removed meanwhile show.
    void RebuildTree();
    void SetFolderMode(BOOL folders);
    BOOL IsFolderMode() const { return m_bFolderMode; }
    const CString& GetCurrentPath() const { return m_strCurrentPath; }
    // What "DefaultPath" gets on close.
    CString PathToSave() const;
    void SelectSearchItem();

    // The new folder command: base name, then " (2)", " (3)"...; FALSE when nothing was made.
    // The new folder is selected and its name opened for editing.
    BOOL CreateNewFolder(const CString& baseName);
    BOOL CanCreateFolder() const;
    // Renames the selected folder (no replacing); FALSE with the item unchanged when refused.
    BOOL CanRenameSelected() const;
    // FALSE with why (when given) saying the cause, when the folder keeps its name.
    BOOL RenameSelected(const CString& newName, CString* why = nullptr);
    // Opens the selected folder's name for editing in place (with the text given, else its
    // name): Enter renames it, a refused name opens the editor again, Escape keeps the name.
    BOOL EditSelectedLabel(const CString* text = nullptr);
    // The open name editor, null when none.
    CEdit* LabelEdit();
    // The selected item's node; null for the search and card items.
    const Node* SelectedNode() const;
    // The node of any item; null for the search and card items.
    const Node* ItemNode(HTREEITEM item) const { return NodeOf(item); }
    CTreeCtrl& Tree() { return m_Tree; }
    HTREEITEM RootItem() const { return m_hRoot; }
    HTREEITEM ComputerItem() const { return m_hComputer; }
    HTREEITEM NetworkItem() const { return m_hNetwork; }
    HTREEITEM HomeItem() const { return m_hHome; }
    HTREEITEM SearchItem() const { return m_hSearch; }
    // The child of parent whose text is name, null for none (expands parent first).
    HTREEITEM FindChild(HTREEITEM parent, const CString& name);

    // The list is told each selected path; a rename tells old and new paths.
    std::function<void(const CString& path)> m_PathSelected;
    std::function<void(const CString& oldPath, const CString& newPath)> m_FolderRenamed;
    // A right click on an item (after it was selected).
    std::function<void()> m_ContextMenu;

    // The 259-character rule: a path of at most 259 characters with a trailing "/" (empty when
    // it cannot have one).
    static CString WithTrailingSlash(const CString& path);
    // "base", "base (2)", ... the first that is not taken in folder.
    static CString FreeFolderName(const CString& folder, const CString& baseName);

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnExpanding(NMHDR* header, LRESULT* result);
    afx_msg void OnSelChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnRightClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM AddNode(HTREEITEM parent, const CString& text, Node node, bool children);
    void Fill(HTREEITEM item);
    Node* NodeOf(HTREEITEM item) const;
    void Clear();
    bool HasSubfolders(const CString& path) const;
    bool Writable(const CString& path) const;
    void OnSelected(HTREEITEM item);
    // Expands from item along the path's components; the deepest item matched.
    HTREEITEM MatchDown(HTREEITEM item, const CString& rest);

    void LabelEdited(HTREEITEM item, const CString* typed);

    TreeSources m_Sources;
    CTreeCtrl m_Tree;
    CInPlaceEdit m_LabelEdit;
    std::vector<Node> m_Nodes;
    HTREEITEM m_hRoot = nullptr, m_hHome = nullptr, m_hComputer = nullptr, m_hNetwork = nullptr;
    HTREEITEM m_hSearch = nullptr, m_hCard = nullptr;
    CString m_strCurrentPath;
    BOOL m_bFolderMode = TRUE;
    BOOL m_bSuppressSelection = FALSE;
    bool m_bLastToldSet = false;
};
