// CImportDlg: the editor's modeless import window: a thumbnail for every design of one source
// (mode 0 the installation's design library by category, mode 1 a folder with a file-type filter,
// mode 2 the card in the card writer) and the Import button, a double click, to bring one design
// into the open document. What the window does not own comes through seams the frame wires: the
// card session, the document's import, the frame's close and back-to-select commands.
#pragma once

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/ui/io/ImportRules.h"
#include "editor/ui/io/MyListCtrl.h"

#include "charts/MExeEmb.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "editor/ui/io/DesignThumbnails.h"
#include "platform/ui/controls/ImageList.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>
#include <memory>
#include <vector>

class CBitmap;
class CColData;

class CImportDlg : public CDialog, public IListPaintListener {
public:
    enum { IDD = 4200 };

    // One listed design; exactly one of the two designs is set.
    struct ImportItem {
        std::unique_ptr<CMExeEmb> cardDesign;
        std::unique_ptr<CMorvSew> fileDesign;
        CRect extent;
        CString name;
        int insertion = 0;
    };

    struct Seams {
        // Reads the card's designs (the card session of the program's language); the card result,
        // 24 when done.
        std::function<int(std::vector<std::unique_ptr<CMExeEmb>>& designs)> readCard;
        // Shows a card result's message with Retry and Cancel; TRUE for Retry.
        std::function<BOOL(int result)> retryCard;
        // The document's import of a design file, and of a card design (the dialog keeps it).
        std::function<void(const CString& path)> importFile;
        std::function<void(CMExeEmb* design)> importCardDesign;
        // The frame's back-to-select command, sent before an import.
        std::function<void()> backToSelect;
        // The Close button: the frame destroys and deletes the dialog.
        std::function<void()> close;
    };

    // mode -1 takes the stored mode.
    CImportDlg(CWnd* parent, Seams seams, int mode = -1);
    ~CImportDlg() override;

    // Makes the window (modeless).
    BOOL Create();
    void SetMode(int mode);
    void EnableControls(BOOL enable);
    // The first selected design: a file design's full path (card design null), or a card design
    // (still the dialog's) with an empty path; FALSE without a selection.
    BOOL GetSelectedDesign(CString& path, CMExeEmb*& cardDesign);
    // After every paint of the list: the image list that covers the first visible item. The
    // list control calls it by its other name after each paint.
    void UpdateVisibleImageList();
    void OnListPainted() override { UpdateVisibleImageList(); }
    // The frame's name for SetMode.
    void ShowPage(int page) { SetMode(page); }
    // The category folder of the current category text.
    CString CategoryFolder() const;

    CMyListCtrl m_List;
    CWnd* m_pParent = nullptr;
    // The installation's "Design Library"; the caller may set it before Create.
    CString m_strLibraryFolder;
    CString m_strCategory;
    CString m_strFolder;
    // Where the folder mode starts when no folder was chosen yet or it is gone: the program's
    // folder in the user's documents; the caller may set it before Create.
    CString m_strDocumentsFolder;
    CString m_strFilterList;
    int m_nFilterIndex = 0;
    int m_nMode = -1;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    std::vector<CString> m_FileNames;
    CDesignThumbnailLists m_Thumbs;
    int m_nFirstVisible = -1;
    // The thread colours of thumbnails and card designs; the caller's, may be null.
    const CColData* m_pColData = nullptr;
    int m_nDstJumpTrim = 3;
    // How many times the card was read (the card button in card mode reads nothing).
    int m_nCardReads = 0;
    CToolTipCtrl m_ToolTip;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnImport();
    // Drags the first selected design: its extent, four 32-bit values in design units, under
    // the format "MORVANEEMBIMPORTDLGFORMAT 9.0"; the drop target asks GetSelectedDesign for the
    // design itself.
    void OnBeginDrag();
    void OnModeButton(UINT id);
    void OnFilterChanged();
    void OnCategoryChanged();
    void OnBrowseFolder();
    void OnClose();
    // The item record of a list item.
    ImportItem* ItemAt(int index) const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    void ShowLibrary();
    void ShowFolder();
    void ShowCard();
    // The folder in its text control, shortened in the middle to fit.
    void ShowFolderPath();
    // Empties the list and its image lists, then lists the current source.
    void RebuildList(std::vector<std::unique_ptr<CMExeEmb>>* cardDesigns);
    void CollectFileNames();
    void AddFileDesigns();
    void AddCardDesigns(std::vector<std::unique_ptr<CMExeEmb>>& designs);
    void AddDesignItem(std::unique_ptr<ImportItem> item, const CString* label);
    void ClearItems();
    // Drops the mouse input that waited while the list was rebuilt.
    void DropWaitingMouseInput();
    void ReadSettings();
    void WriteSettings();

    Seams m_Seams;
    std::vector<std::unique_ptr<ImportItem>> m_Items;
    BOOL m_bDropMouse = FALSE;
    // Where the left button went down on the list, while a drag may start from there.
    BOOL m_bPressedOnList = FALSE;
    CPoint m_ptPressed;
    BOOL m_bEnabled = TRUE;
};
