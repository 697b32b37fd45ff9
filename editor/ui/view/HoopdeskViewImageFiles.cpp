// The background picture in and out: taken in from a file, the scanner, the face montage or the
// clipboard; saved through the export dialog, also before an unsaved picture is replaced; the
// ribbon's display slider; and the wizards' area and settings, which every new picture resets.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/image/ImageClipboard.h"
#include "editor/ui/document/WindowClipboard.h"

#include "charts/ColData.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "shared/image/EmbImage.h"
#include "editor/model/services/DesignServices.h"
#include "editor/model/services/DialogFolders.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Ids.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr UINT kImageTakeInFailed = 3000;
constexpr UINT kImageNotAPicture = 3002;
constexpr UINT kImageDamaged = 3004;
constexpr UINT kImageTooLarge = 3005;
constexpr UINT kImageSaveQuestion = 5218;
constexpr UINT kImageNoScanner = 5219;
constexpr UINT kImageNameTooLong = 8849;
constexpr UINT kImageOperationFailed = 8850;
// The export refuses a chosen path this long, and one this long once its extension is cut off.
constexpr int kImageChosenPathLimit = 260;
// With a stem of at most 255 characters and the four of ".bmp" or ".jpg", the finished path has at
// most 259 and stays below the limit above.
constexpr int kImageStemLimit = 256;

// The folder part of a path: up to its last separator.
CString ImageFolderOf(const CString& path) {
    // A path may mix both separators, so the later one counts. In "C:\art/cat.bmp" the slash at 6
    // beats the backslash at 2, which gives "C:\art". With neither, both searches return -1 and
    // the folder is empty.
    const int separator = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return separator >= 0 ? path.Left(separator) : CString();
}

} // namespace

// ---- taking a picture in ----

void CHoopdeskView::AcceptNewBackgroundImage(BOOL loadSnapper) {
    // Runs once the new picture is in m_Image. Import, scanner, montage and clipboard end here on
    // success; of these, only import passes TRUE for loadSnapper. Without a document the picture
    // is not centred and nothing is marked as modified.
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (document) {
        const CRect page = document->m_WrkSheet.GetSheetRect();
        const CRect placed = m_Image.GetPlacedRect();
        // The shift is the distance between the two centres, in float so that an odd sum keeps its
        // half. A page from 0 to 200 is centred at 100, a picture from 20 to 60 at 40, so the
        // picture moves by 60.
        m_Image.Translate(float(page.left + page.right) / 2.0f - float(placed.left + placed.right) / 2.0f,
                          float(page.top + page.bottom) / 2.0f - float(placed.top + placed.bottom) / 2.0f);
    }
    SetImageDisplayMode(CEmbImage::kShowPlain);
    const int tool = Tools().m_nCurrentTool;
    if (loadSnapper && (tool == TOOL_CURVE || tool == TOOL_PUNCH))
        LoadImageIntoEdgeSnapper();
    SelectBackgroundImage();
    ResetImageOutline();
    ResetImageWizardSettings();
    if (document)
        document->SetModifiedFlag(TRUE);
}

// Message 0 keeps the refusal silent: OnImportImage passes it because it shows two messages of its
// own afterwards, OnAcquireImage for the scanner's result 4.
void CHoopdeskView::RefuseNewBackgroundImage(UINT message) {
    // The control may hold what the failed step left: the picture is drawn again either way.
    InvalidateView();
    if (message)
        m_pFrame->ShowMessage(message);
    m_bImageChanged = TRUE;
    InvalidateAll();
}

// Asks first for the file, then whether an unsaved picture may go; leaving at either question
// returns before m_Image or the document is touched. Preview, filter and chosen folder are written
// to the profile after a successful load, so a failed one does not change the next defaults.
void CHoopdeskView::OnImportImage() {
    m_pFrame->StopStitchSimulation(TRUE);
    CString stored = m_pFrame->GetProfileString(kSection, "ImageInputDirectory", "");
    if (stored.IsEmpty()) {
        stored = m_pFrame->GetInstallFolder() + "/ClipArt";
        m_pFrame->WriteProfileString(kSection, "ImageInputDirectory", stored);
    }
    IViewFrame::ImageOpenValues values;
    values.folder = dialogfolders::StartFolder(stored, m_pFrame->GetDocumentsFolder());
    values.preview = m_pFrame->GetProfileInt(kSection, "ImageInputPreview", 1);
    values.filterIndex = m_pFrame->GetProfileInt(kSection, "ImageInputFilterIndex", 1);
    if (!m_pFrame->RunImageOpenDialog(values))
        return;
    if (!QuerySaveBackgroundImage())
        return;
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (document) {
        document->DocServices().ResetPrintImagePosition();
        // A picture the user chose is stored with the design again.
        document->m_bNoImagePath = 0;
    }
    if (m_Image.LoadFile(values.path, 0) != 0) {
        // Where the reader knows why, the message says so on its second line.
        const int fault = m_Image.LastLoadFault();
        // A fault other than these three gives cause 0, and then the general message is shown
        // without a second line.
        const UINT cause = fault == CImagingControl::kNotAPicture ? kImageNotAPicture
                           : fault == CImagingControl::kDamaged   ? kImageDamaged
                           : fault == CImagingControl::kTooLarge  ? kImageTooLarge
                                                                  : 0;
        if (cause) {
            RefuseNewBackgroundImage(0);
            m_pFrame->ShowMessages(kImageTakeInFailed, cause);
        } else {
            RefuseNewBackgroundImage(kImageTakeInFailed);
        }
        return;
    }
    AcceptNewBackgroundImage(TRUE);
    if (values.folder != stored)
        m_pFrame->WriteProfileString(kSection, "ImageInputDirectory", values.folder);
    m_pFrame->WriteProfileInt(kSection, "ImageInputPreview", values.preview ? 1 : 0);
    m_pFrame->WriteProfileInt(kSection, "ImageInputFilterIndex", values.filterIndex);
}

void CHoopdeskView::OnAcquireImage() {
    m_pFrame->StopStitchSimulation(TRUE);
    // Without a scanner there is nothing to wait for: say so before anything is asked.
    if (!m_Image.IsScannerAvailable()) {
        m_pFrame->ShowMessage(kImageNoScanner);
        return;
    }
    if (!QuerySaveBackgroundImage())
        return;
    if (CHoopdeskDoc* document = GetHoopdeskDoc())
        document->DocServices().ResetPrintImagePosition();
    const int result = m_Image.AcquireFromScanner();
    if (result == 0)
        AcceptNewBackgroundImage(FALSE);
    else
        RefuseNewBackgroundImage(result == 4 ? 0 : kImageTakeInFailed);
}

void CHoopdeskView::OnSelectScanSource() {
    m_pFrame->StopStitchSimulation(TRUE);
    if (!m_Image.IsScannerAvailable()) {
        m_pFrame->ShowMessage(kImageNoScanner);
        return;
    }
    m_Image.SelectScanSource();
}

// The montage runs before the question about the unsaved picture, so nothing is asked when it
// gives no result. The returned block is this method's to free: either when the save question
// stops it or right after LoadFromDIB, whatever that returned.
void CHoopdeskView::OnMontageImage() {
    m_pFrame->StopStitchSimulation(TRUE);
    HGLOBAL dib = m_pFrame->RunFaceMontage();
    if (!dib) {
        InvalidateView();
        return;
    }
    if (!QuerySaveBackgroundImage()) {
        GlobalFree(dib);
        return;
    }
    if (CHoopdeskDoc* document = GetHoopdeskDoc())
        document->DocServices().ResetPrintImagePosition();
    const int result = m_Image.LoadFromDIB(dib);
    GlobalFree(dib);
    if (result == 0) {
        AcceptNewBackgroundImage(FALSE);
    } else {
        InvalidateView();
        m_pFrame->ShowMessage(kImageOperationFailed);
    }
}

void CHoopdeskView::OnPasteImage() {
    m_pFrame->StopStitchSimulation(TRUE);
    if (!QuerySaveBackgroundImage())
        return;
    if (CHoopdeskDoc* document = GetHoopdeskDoc())
        document->DocServices().ResetPrintImagePosition();
    CWindowClipboard clipboard;
    // Result 3 ends without a message or a redraw of the picture; results other than 0 and 3 go
    // through the refusal.
    const int result = PasteImageFromClipboard(m_Image, clipboard);
    if (result == 0)
        AcceptNewBackgroundImage(FALSE);
    else if (result != 3) // 3: nothing to paste
        RefuseNewBackgroundImage(kImageTakeInFailed);
}

// ---- saving it ----

void CHoopdeskView::OnExportImage() {
    m_pFrame->StopStitchSimulation(TRUE);
    SaveBackgroundImageAs();
}

// Returns 1 when the picture was saved, 2 when the dialog was cancelled, and 4 when the name was
// too long or the saving failed. QuerySaveBackgroundImage lets the old picture go on 1 alone.
int CHoopdeskView::SaveBackgroundImageAs() {
    CString stored = m_pFrame->GetProfileString(kSection, "ImageOutputDirectory", "");
    if (stored.IsEmpty()) {
        stored = m_pFrame->GetDocumentsFolder();
        m_pFrame->WriteProfileString(kSection, "ImageOutputDirectory", stored);
    }
    IViewFrame::ImageSaveValues values;
    values.folder = dialogfolders::StartFolder(stored, m_pFrame->GetDocumentsFolder());
    values.filterIndex = m_pFrame->GetProfileInt(kSection, "ImageOutputFilterIndex", 1);
    if (!m_pFrame->RunImageSaveDialog(values))
        return 2;
    // The filter decides the format, not the typed extension: "cat.jpg" chosen with filter 1 is
    // cut to "cat" and saved as "cat.bmp".
    const BOOL bitmap = values.filterIndex == 1;
    CString path = values.path;
    if (path.GetLength() >= kImageChosenPathLimit) {
        m_pFrame->ShowMessage(kImageNameTooLong);
        return 4;
    }
    if (path.GetLength() >= 4) {
        const CString extension = path.Right(4);
        if (extension.CompareNoCase(".bmp") == 0 || extension.CompareNoCase(".jpg") == 0)
            path = path.Left(path.GetLength() - 4);
    }
    // Tested again after the cut: 259 characters ending in ".bmp" leave a stem of 255 and pass,
    // while 259 without such an ending passed the first test but are refused here.
    if (path.GetLength() >= kImageStemLimit) {
        m_pFrame->ShowMessage(kImageNameTooLong);
        return 4;
    }
    path += bitmap ? ".bmp" : ".jpg";
    if (m_Image.SaveFile(path, bitmap ? CEmbImage::kFormatBmp : CEmbImage::kFormatJpeg) == 2) {
        m_pFrame->ShowMessage(kImageOperationFailed);
        return 4;
    }
    const CString folder = ImageFolderOf(path);
    if (folder != stored)
        m_pFrame->WriteProfileString(kSection, "ImageOutputDirectory", folder);
    m_pFrame->WriteProfileInt(kSection, "ImageOutputFilterIndex", values.filterIndex);
    return 1;
}

// TRUE means that the caller may replace the picture, so it has to be asked before m_Image is
// changed. Answering Yes is not enough: cancelling the export dialog or a failed save gives FALSE
// too.
BOOL CHoopdeskView::QuerySaveBackgroundImage() {
    // Only a picture that no file keeps can be lost.
    if (m_Image.IsEmpty() || !m_Image.GetPath().IsEmpty())
        return TRUE;
    switch (m_pFrame->AskYesNoCancel(kImageSaveQuestion)) {
    case IDYES:
        return SaveBackgroundImageAs() == 1;
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- the display slider and the update rules ----

void CHoopdeskView::OnDisplayModeSlider() {
    m_pFrame->StopStitchSimulation(TRUE);
    const int position = m_pFrame->GetImageModeSlider();
    if (position < 0)
        return;
    // A hidden picture brought back is no change of the design's look; any move while it shows is.
    if (m_Image.GetDisplayMode() != CEmbImage::kHidden)
        if (CHoopdeskDoc* document = GetHoopdeskDoc())
            document->SetModifiedFlag(TRUE);
    // The slider runs against the mode numbers: position 0 sets mode 4 and position 4 sets mode 0.
    // The test above has to come first, because it asks for the mode before the move.
    if (position <= 4)
        m_Image.SetDisplayMode(4 - position);
    m_bImageChanged = TRUE;
    SyncDisplayModeSlider();
    InvalidateView();
}

void CHoopdeskView::OnUpdateImageIdle(CCmdUI* cmdUI) {
    cmdUI->Enable(IsDisplayChangeAllowed());
}

void CHoopdeskView::OnUpdatePasteImage(CCmdUI* cmdUI) {
    cmdUI->Enable(IsDisplayChangeAllowed() && IsClipboardFormatAvailable(CF_BITMAP));
}

// ---- the picture as the document reads and empties it ----

int CHoopdeskView::LoadPictureFile(const CString& path) {
    // The mark is set before the load and so stands after a failed one too. LoadFile's failure
    // codes are folded into 1, without a message.
    m_bImageChanged = TRUE;
    return m_Image.LoadFile(path, 0) == 0 ? 0 : 1;
}

// Unlike AcceptNewBackgroundImage, this neither centres the picture nor sets the modified flag,
// and it leaves the wizards' settings as they are.
void CHoopdeskView::OnPictureRead() {
    SyncDisplayModeSlider();
    ResetImageOutline();
    m_bImageChanged = TRUE;
    InvalidateView();
}

void CHoopdeskView::ClearBackgroundImage() {
    m_Image.Clear();
    ReleaseEdgeSnapper();
    m_bImageChanged = TRUE;
    SyncDisplayModeSlider();
    InvalidateView();
}

// ---- the wizards' area and settings ----

void CHoopdeskView::ResetImageOutline() {
    // Starting from a fresh Area matters: otherwise the four corners would be added behind the
    // points of the old outline. They form a box from 5 to 995 on both axes.
    m_ImageArea = ImageWizard::Area();
    for (const CFPoint& corner : {CFPoint(5.0f, 5.0f), CFPoint(995.0f, 5.0f), CFPoint(995.0f, 995.0f),
                                  CFPoint(5.0f, 995.0f)})
        m_ImageArea.outline.Add(corner);
}

void CHoopdeskView::ResetImageWizardSettings() {
    m_ImageWizard = CImageWizardSettings();
    const CHoopdeskDoc* document = GetHoopdeskDoc();
    IDesignApplication* application = document ? document->GetDesignServices().pApplication : nullptr;
    if (const CColData* colors = application ? application->GetColData() : nullptr)
        m_ImageWizard.m_nChartIndex = colors->GetCurrentChart();
    // The number of flags stays and the last one alone is set. An empty vector is left empty,
    // since back() needs an element; RunToneplotWizard fills it when it is first needed.
    std::fill(m_UsableThreadFlags.begin(), m_UsableThreadFlags.end(), 0);
    if (!m_UsableThreadFlags.empty())
        m_UsableThreadFlags.back() = 1;
    // The fresh parameters also replace the pointer to the flags, so useFlags has to be set after
    // this line.
    m_RotateLineParam = RotateLineParam();
    m_RotateLineParam.useFlags = m_UsableThreadFlags.empty() ? nullptr : m_UsableThreadFlags.data();
    // Scale position 0 gives 2.5, position 3 gives 4.0.
    m_RotateLineParam.outputScale = 2.5 + 0.5 * m_ImageWizard.m_nScalePosition;
    const HatchParams first;
    m_HatchParams.density = first.density;
    m_HatchParams.length = first.length;
    m_HatchParams.angle = first.angle;
}

// Makes one flag per thread over the charts, plus one at the end, which is the one set. Charts of
// 40 and 60 threads give 101 flags with index 100 set; without colour data a single set flag
// remains.
void CHoopdeskView::ResetUsableThreadFlags() {
    const CHoopdeskDoc* document = GetHoopdeskDoc();
    IDesignApplication* application = document ? document->GetDesignServices().pApplication : nullptr;
    const CColData* colors = application ? application->GetColData() : nullptr;
    std::size_t count = 0;
    if (colors)
        for (int chart = 0; chart < colors->GetChartNum(); ++chart)
            count += std::size_t(std::max(colors->GetThreadNum(chart), 0));
    // The assignment may move the vector's storage, so a pointer taken from data() before must be
    // taken again, as RunToneplotWizard does after its call.
    m_UsableThreadFlags.assign(count + 1, 0);
    m_UsableThreadFlags.back() = 1;
}
