// The list's and the tree's commands on design files: copy and cut onto the clipboard, paste into
// the shown folder or a folder of the tree, delete (Shift: for good), rename a design, and the
// tree's drop target for designs dragged onto its folders. Each operation is modal: the main
// window is disabled while it runs, a progress window with Cancel shows for more than a few files,
// and a collision elsewhere than the sources' own folder is asked.
#pragma once

#include "browser/files/DesignListBlock.h"
#include "browser/files/FileOperations.h"

#include "platform/ui/dragdrop/OleDropTarget.h"
#include "platform/ui/messages/CmdTarget.h"

#include <functional>
#include <memory>

class CCmdUI;
class CDesignListView;
class CLeftView;
class CWnd;

UINT DesignListClipboardFormat();
// The format of a drag of a card's designs.
UINT DesignCardClipboardFormat();

// The drop's effect: on one file system a move (Ctrl: copy), across them a copy (Shift: move).
DROPEFFECT DesignDropEffect(BOOL sameFileSystem, DWORD keyState);

class CTreeDesignDrop : public COleDropTarget {
public:
    explicit CTreeDesignDrop(CLeftView& tree) : m_Tree(tree) {}
    DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override;
    void OnDragLeave(CWnd* window) override;
    // Whether two paths share a file system (tests give their own).
    std::function<BOOL(const CString&, const CString&)> m_SameFileSystem = &VaultFiles::SameFileSystem;
    // Runs the operation of a drop: the sources, the folder, move or copy.
    std::function<void(const std::vector<CString>&, const CString&, BOOL move)> m_Run;

private:
    CString FolderAt(CPoint point) const;
    BOOL Read(COleDataObject* data, DesignListContent& content) const;
    CLeftView& m_Tree;
};

class CVaultFileCommands : public CCmdTarget {
public:
    CVaultFileCommands(CWnd& frame, CLeftView& tree, CDesignListView& list);
    ~CVaultFileCommands() override;

    // What the list's and the tree's focus rules read.
    std::function<BOOL()> m_ListFocused;
    std::function<BOOL()> m_TreeFocused;
    // The trash the deletes use (tests give their own).
    CString m_strTrash;

    void CopyToClipboard(BOOL cut);
    BOOL PasteInto(const CString& folder);
    void DeleteSelected(BOOL forGood);
    // Opens the label editor of the list's first selected design; a refused name opens it again
    // with the typed text.
    void RenameSelected();
    // Drags the selected designs (the list's form under the registered format, and the shell's
    // list of files for other programs; a card's designs under the card format); refreshes the
    // listing after a copy or move.
    DROPEFFECT DragSelected();
    BOOL RenameDesign(int row, const CString& text);
    // Runs a copy or move with the common frame (owner disabled, progress, collisions).
    VaultFiles::Result Transfer(const std::vector<CString>& sources, const CString& folder, VaultFiles::Transfer kind);
    // Why cut, copy, paste, delete or rename design is not offered now (the string's id, for its
    // tip), or 0 while it is.
    UINT Refusal(UINT command);

protected:
    afx_msg void OnCopy();
    afx_msg void OnCut();
    afx_msg void OnUpdateCopy(CCmdUI* ui);
    afx_msg void OnPaste();
    afx_msg void OnUpdatePaste(CCmdUI* ui);
    afx_msg void OnPasteIntoFolder();
    afx_msg void OnUpdatePasteIntoFolder(CCmdUI* ui);
    afx_msg void OnDelete();
    afx_msg void OnUpdateDelete(CCmdUI* ui);
    afx_msg void OnRenameDesign();
    afx_msg void OnUpdateRenameDesign(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    VaultFiles::Result RunModal(const std::function<VaultFiles::Result(VaultFiles::Hooks&)>& operation, int count);
    void RefreshAfter(const std::vector<CString>& sources, const CString& folder);

    CWnd& m_Frame;
    CLeftView& m_Tree;
    CDesignListView& m_List;
    std::unique_ptr<CTreeDesignDrop> m_pDrop;
};
