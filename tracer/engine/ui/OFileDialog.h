// COFileDialog: the tracing program's open dialog for pictures and outline design files: the
// window layer's file dialog with a panel of ours (layout 203) beside the list, a preview area
// (1200) and a check box that switches it (1201). The preview engine is the dialog's own CXprp: a
// picture is loaded, fitted into the sizes the program takes and pasted into it; an outline file
// is read into its model and drawn on a white sheet of the design's page. A file that cannot be
// shown leaves a message (1300, or 1301 for an outline file of a version this program does not
// know) in the area.
//
// The full read of an outline file registers unknown thread colours: the preview reads against a
// copy of the program's colour database, so browsing changes none of the program's colours. Only
// regular files are read: a folder, a named pipe or a device named like a file shows an empty
// area.
#pragma once

#include "tracer/engine/top/Xprp.h"
#include "tracer/engine/file/OutlineFile.h"

#include "charts/ColData.h"

#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/windows/Wnd.h"

#include <functional>

class CImagingControl;

// The preview area: a control of the panel that paints what its dialog draws into it.
class CTracePreviewArea : public CWnd {
public:
    std::function<void(CDC*, const CRect&)> m_Paint;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};

// In the program's own namespace: the editor's open dialog carries the same name.
namespace Traceforge {

class COFileDialog : public CFileDialog {
public:
    enum { IDD = 203 };
    static constexpr int kPreviewAreaId = 1200;
    static constexpr int kPreviewCheckId = 1201;
    enum PreviewType : int { PREVIEW_PICTURE = 0, PREVIEW_DESIGN = 1, PREVIEW_NONE = 2 };

    // kind 1: pictures and outline files; 3: the reference picture; 4: line images; any other
    // (0 among them): the open command's, with its own title and button text.
    COFileDialog(int kind, ITraceProgram& program, CPageGeometry& page, CTraceProgress& progress,
                 const CColData& database);
    ~COFileDialog() override;

    BOOL OnInitDialog() override;
    void OnPreviewCheck();
    void DrawPreview(CDC* dc, const CRect& area);

    // The state of check box 1201; the caller sets it before the dialog runs and reads it after.
    int m_bPreview = 1;
    int m_nKind = 0;
    CString m_strTitle, m_strOkText, m_strFilter;
    int m_bPreviewReady = 0;
    CString m_strLastPath;
    CXprp m_preview;
    int m_nPreviewType = PREVIEW_NONE;
    SysenvRecord m_sysenv;
    CString m_strMessage;
    // How many files were read for the preview.
    int m_nReads = 0;

protected:
    void OnFileNameChange() override;
    void OnFolderChange() override;
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void Repaint();
    void PreviewPicture(const CString& path);
    void PreviewDesign(const CString& path);
    void PaintPicturePreview(CDC* dc, const CRect& area);
    void PaintDesignPreview(CDC* dc, const CRect& area);

    ITraceProgram& m_program;
    const CColData& m_database;
    CTracePreviewArea m_area;
};

} // namespace Traceforge

// Scales the control's picture into the sizes the tracing program takes (the longer side at
// most 1024, or 512 for a picture of 15 or 16 bits a pixel, the shorter at least 64): 1 done or
// nothing to do, 0 without a picture or when the resize fails.
int FitPictureSize(CImagingControl& control);
// The sheet rectangle of a design's settings in design units (20 a millimetre, centred at 12000,
// 12000); false for a sheet the program does not know.
bool PreviewSheetRect(const SysenvRecord& sysenv, CRect& out);
// The message of a picture the dialog could not show, and the preview of an outline file whose
// read failed.
inline constexpr UINT kPreviewFailedText = 1300;
// The second line of the failure where the picture reader knows why.
inline constexpr UINT kNotAPictureText = 1302;
inline constexpr UINT kDamagedText = 1303;
inline constexpr UINT kTooLargeText = 1304;
