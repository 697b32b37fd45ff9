// The frame's printing commands and the realistic preview: print and print preview of the design
// list (through the print view), and the realistic preview of the one selected design. The frame
// passes its commands here before its own map.
#pragma once

#include "browser/print/ui/DesignPrintView.h"

#include "platform/framework/CmdTarget.h"

#include <memory>

class CDesignListView;
class CLeftView;
class CFrameWnd;
class IVaultPrintHost;

class CVaultPrintCommands : public CCmdTarget {
public:
    static constexpr UINT kRealisticPreview = 32773;

    CVaultPrintCommands() = default;
    ~CVaultPrintCommands() override = default;

    // Makes the hidden print view in the frame. The host keeps the print settings and the write
    // panel (none: the default settings, no panel); saveFolder is where a print to a file starts.
    BOOL Create(CFrameWnd* frame, CLeftView* tree, CDesignListView* list, const CColData* colData, BOOL japanese,
                std::function<BOOL()> metric, IVaultPrintHost* host, std::function<CString()> saveFolder);
    CDesignPrintView* PrintView() const { return m_pView; }
    // Print and preview: folder mode, the focus on the tree or in the list, designs listed.
    BOOL CanPrint() const;
    // The print layout dialog's print and preview: folder mode and designs listed.
    BOOL CanPrintFromSetup() const;
    // One design selected in the list with the focus there, not a PEN design without its picture.
    BOOL CanPreviewDesign() const;

    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();
    afx_msg void OnRealisticPreview();

protected:
    afx_msg void OnUpdatePrint(CCmdUI* ui);
    afx_msg void OnUpdateRealisticPreview(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    void PrepareView();
    BOOL FocusIn(const CWnd* window) const;

    // A child of the frame, which deletes itself with its window.
    CDesignPrintView* m_pView = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CLeftView* m_pTree = nullptr;
    CDesignListView* m_pList = nullptr;
    IVaultPrintHost* m_pHost = nullptr;
};
