// CTraceforgeDoc: the tracing program's one document. It holds the picture, the line images and
// the figures side by side in the engine's image holder (CXprp) with a modified flag for each, and
// reads and writes each in its own file: the picture as a BMP, the line image as a ".VTL" BMP, the
// figures as the ".VTM" outline design file. The program's stage decides what New, Open and Save do.
#pragma once

#include "tracer/engine/top/Xprp.h"
#include "tracer/engine/file/OutlineFile.h"

#include "platform/framework/CmdUI.h"
#include "platform/ui/docview/Document.h"

#include <memory>
#include <span>

class CForgeContext;
class CImagingControl;

class CTraceforgeDoc : public CDocument {
    DECLARE_DYNCREATE(CTraceforgeDoc)
public:
    CTraceforgeDoc();
    ~CTraceforgeDoc() override;

    BOOL OnNewDocument() override;
    void DeleteContents() override;
    BOOL SaveModified() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    BOOL OnSaveDocument(LPCTSTR path) override;
    void SetModifiedFlag(BOOL modified = TRUE) override { CDocument::SetModifiedFlag(modified); }

    CForgeContext& Context() const { return *m_pContext; }
    CXprp& Holder() { return *m_pHolder; }
    COthc& Engine() { return m_pHolder->Model(); }

    void SetExtensionForStage(int stage);
    // Saves the part of the stage type (1, 3, 5 or 6); a null path is Save As.
    BOOL SaveStage(LPCTSTR path, int type);
    void SetStageModified(int type, int value);
    BOOL ConfirmLineImageSave();
    BOOL ResetDocument();
    // A new picture from the clipboard (or the scanner, which this system does not have).
    BOOL ImportPicture(BOOL fromScanner);
    // A new picture that another program handed over (the editor's, a packed DIB); bytes that are
    // no picture are said so, as an empty clipboard is.
    BOOL ImportHandedPicture(std::span<const BYTE> dib);
    BOOL CopyPictureToClipboard();
    BOOL ImportOutlineFile(LPCTSTR path);
    // The picture's copy kept while the figure stages free it: a PNG only this user reads.
    BOOL WritePictureBackup(const CString& path);
    HGLOBAL ReadPictureBackup(const CString& path);
    // The backup removed (the picture is back in memory).
    void DropPictureBackup() { ForgetBackup(); }
    void ClearFigures();
    void LoadPageSettings();
    // 2 a line image, 3 an outline design, 1 a picture the file check takes, 0 none of these (its
    // fault then in m_nLastReadFault).
    int GetFileKind(LPCTSTR path);
    // Message 1300, with the reader's cause (the imaging control's fault) as a second line.
    void ShowUnreadable(int readFault);
    // The size rule for a picture held by the control; the user is asked before a change.
    // depthBits: the depth the file's header gives (15 and 16 limit the side to 512).
    BOOL FitPictureSize(CImagingControl& control, int depthBits);

    // The picture backup, which the view keeps while the picture is not in memory.
    CString m_strBackupPath;
    BOOL m_bHasBackup = FALSE;
    // The image adjustment settings the view resets with each new picture.
    int m_nFilterLevel = 0;
    int m_nColourStep = 18;

    int m_nPictureModified = 0;
    int m_nLineImageModified = 0;
    int m_nFiguresModified = 0;
    int m_nOutlineFormat = 18;
    CString m_strSaveDirectory;
    // The view's scale value after an outline file was read.
    int m_nViewScale = 0;
    // The imaging control's fault of the last file check.
    int m_nLastReadFault = 0;
    // The save dialog's answer, replaceable by tests (empty: the dialog runs).
    CString m_strLastSaveFilter;

protected:
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();
    afx_msg void OnUpdateFileSave(CCmdUI* ui);
    afx_msg void OnUpdateFileSaveAs(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    enum class PictureSource { Clipboard, Scanner, Handed };
    BOOL TakeNewPicture(PictureSource source, std::span<const BYTE> handed);
    BOOL OpenFileByKind(LPCTSTR path);
    int TakePicture(CImagingControl& control, int depthBits);
    int PastePicture(CImagingControl& control);
    BOOL RunSaveDialog(int type, const CString& proposal, CString& chosen);
    void ForgetBackup();
    void ClearReferencePanes();
    void BecomeEmpty();
    int Stage() const;
    void SetStage(int stage);

    CForgeContext* m_pContext;
    std::unique_ptr<CXprp> m_pHolder;
};
