// Picture to embroidery: the ribbon's commands, the run of pages with Back between them (the kind
// chooser, the mask shape page, the threshold or placement page), the mask made of the chosen
// area and the dispatch to the kind's driver or to the tracing program.
#include "editor/ui/view/HoopdeskView.h"

#include "charts/ColData.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/image/ImageWizardArea.h"
#include "editor/model/image/TraceforgeHandOff.h"
#include "editor/ui/image/mask/SketchConfMaskDlg.h"
#include "editor/ui/image/mask/SketchMaskDlg.h"
#include "editor/ui/image/mask/SketchThresholdDlg.h"
#include "editor/ui/image/photo/PhotoWizard.h"
#include "editor/ui/image/photo/SketchImageTuneDlg.h"
#include "editor/ui/image/wizard/Image2StitchDlg.h"
#include "editor/model/services/DesignServices.h"
#include "editor/model/services/HandOffChannel.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/parts/ViewFrame.h"
#include "stitch/model/Sew.h"

#include "geometry/EMath.h"
#include "photolines/bitmap/BitmapEx.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/os/programs/StartProgram.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/windows/Styles.h"

#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <optional>

namespace {

constexpr UINT kNoMemory = 8850;
constexpr const char* kTypeKey = "Image2StitchWizardType";

// A new picture from the holder's, in place of the old one; nothing when the holder has none.
void TakeHolderPicture(CImagingControl* control, CBitmapEx& picture) {
    // The old bitmap is freed only once the holder has delivered a new one. With no control or no
    // DIB the caller keeps the picture it had, so the result need not be checked.
    if (!control)
        return;
    if (HGLOBAL dib = control->GetDIB()) {
        picture.FreeBMP();
        picture.SetHDIB(dib);
    }
}

} // namespace

void CHoopdeskView::OnImageToStitch() {
    m_pFrame->StopStitchSimulation(TRUE);
    ImageToStitch(ImageWizard::kAsk);
}

void CHoopdeskView::OnImageToStitchCommand(UINT id) {
    m_pFrame->StopStitchSimulation(TRUE);
    if (const std::optional<int> type = ImageWizard::TypeOfCommand(id))
        ImageToStitch(*type);
}

// Gives the page as a rectangle around the point (1000, 1000), at ten units for each unit of the
// sheet size. A sheet of 100 by 150 gives half sizes of 500 and 750, so the rectangle runs from
// 500 to 1500 across and from 250 to 1750 down. Of the values GetSheet fills in, the custom mark
// and the custom size are used here. Without a document a square of 1000 stands in.
CRect CHoopdeskView::WizardPageRect() const {
    const CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return CRect(500, 500, 1500, 1500);
    const CWrkSheet& sheet = document->m_WrkSheet;
    int custom = 0, sheetId = 0, rotate = 0, partial = 0, background = 0, page = 0;
    UserHoopInfo user;
    CSize customSize;
    float overlap = 0;
    sheet.GetSheet(&custom, &sheetId, &user, &rotate, &customSize, &partial, &overlap, &background, &page);
    const CSize size = custom ? customSize : sheet.GetSheetSize();
    const int halfW = size.cx * 10 / 2, halfH = size.cy * 10 / 2;
    return CRect(1000 - halfW, 1000 - halfH, 1000 + halfW, 1000 + halfH);
}

// Runs the pages as a small state machine: step 0 chooses the kind, 1 the area, 2 the threshold or
// placement, and the default branch makes the stitches. OK goes one step on, Back one step back,
// and other results end the loop. An empty view first offers the import and gives up if there is
// still no picture afterwards.
void CHoopdeskView::ImageToStitch(int type) {
    m_pFrame->ClearSewingOrderSelection();
    if (m_Image.IsEmpty()) {
        OnImportImage();
        if (m_Image.IsEmpty())
            return;
    } else {
        SetImageDisplayMode(CEmbImage::kShowPlain);
    }
    CBitmapEx working, mask;
    // m_pWizardPicture points at a local bitmap, so it must be set back to null on each way out
    // from here, the early return for the tracing program included.
    m_pWizardPicture = &working;
    WizardWindow window;
    if (type == ImageWizard::kToTraceforge) {
        RunImageToStitch(working, mask, type, 0, 0, 0, window);
        m_pWizardPicture = nullptr;
        return;
    }
    m_pWizardControl = std::make_unique<CImagingControl>();
    int step = type == ImageWizard::kAsk ? 0 : 1;
    // Fixed before the loop, because the chooser overwrites type. Taken later, the test for kAsk
    // would fail and the area page would lose its way back to the chooser. A kind given by a
    // command starts at step 1 without Back.
    const int showBack = type == ImageWizard::kAsk ? 1 : 0;
    CRect placed = m_Image.GetPlacedRect();
    int placedWidth = placed.Width(), placedHeight = placed.Height();
    m_rcWizardPage = WizardPageRect();
    m_rcWizardPlaced = placed;
    int maskUsed = 0;
    CSize sizeMM(0, 0);
    bool running = true;
    while (running) {
        switch (step) {
        case 0: {
            const int result = ChooseImageToStitchType(type);
            if (result != IDOK) {
                running = false;
            } else if (type == ImageWizard::kToTraceforge) {
                RunImageToStitch(working, mask, type, 0, 0, 0, window);
                running = false;
            } else {
                step = 1;
            }
            break;
        }
        case 1: {
            // The area page starts from the untuned picture; the stored sharpness and tones are
            // handed to it as values. Step 2 prepares the picture again with the tuning applied,
            // so coming back from a later step does not tune it twice.
            PrepareWizardPicture(working, type, FALSE, FALSE);
            const int result = RunAreaStep(working, maskUsed, window, placedWidth, placedHeight, type, showBack);
            if (result == IDOK)
                step = 2;
            else if (result == CSketchMaskDlg::kBackResult && showBack)
                step = 0;
            else
                running = false;
            break;
        }
        case 2: {
            PrepareWizardPicture(working, type, TRUE, FALSE);
            int flag = 0;
            const int result = ImageWizard::UsesThresholdPage(type) ? RunThresholdStep(working, sizeMM, window)
                                                                    : RunPlacementStep(working, sizeMM, window, flag);
            // The page can move and scale the picture in the view, so the placed size is measured
            // again whatever the result was. Without this, Back would hand the area page the old
            // design size.
            placed = m_Image.GetPlacedRect();
            placedWidth = placed.Width();
            placedHeight = placed.Height();
            if (result == IDOK)
                step = 3;
            else if (result == CSketchConfMaskDlg::kBackResult)
                step = 1;
            else
                running = false;
            break;
        }
        default: {
            // The mask is built on each entry, since the user may have gone back and changed the
            // area in the meantime.
            BuildAreaMask(mask, m_ImageArea.kind);
            int result;
            if (type >= ImageWizard::kRotLineMono && type <= ImageWizard::kRotLineColor4) {
                // The line kinds work on a newly prepared picture, not on the one the earlier
                // pages held. For kRotLineMono the stored threshold is applied to it as well; the
                // colour kinds get the tuning alone.
                CBitmapEx fresh;
                PrepareWizardPicture(fresh, type, TRUE, type == ImageWizard::kRotLineMono);
                result = RunImageToStitch(fresh, mask, type, sizeMM.cx, sizeMM.cy, maskUsed, window);
            } else {
                result = RunImageToStitch(working, mask, type, sizeMM.cx, sizeMM.cy, maskUsed, window);
            }
            if (result == CSketchConfMaskDlg::kBackResult)
                step = 2;
            else
                running = false;
            break;
        }
        }
    }
    // The control is released after the last page has closed, because the pages hold a bare
    // pointer to it.
    m_pWizardControl.reset();
    m_pWizardPicture = nullptr;
}

// Opens with the kind remembered in the profile. When the chooser is left without OK, both type
// and the profile keep their values.
int CHoopdeskView::ChooseImageToStitchType(int& type) {
    CImage2StitchDlg chooser(this);
    chooser.m_nType = ImageWizard::StoredType(m_pFrame->GetProfileInt(kSection, kTypeKey, 0));
    const int result = int(chooser.DoModal());
    if (result == IDOK) {
        type = chooser.m_nType;
        m_pFrame->WriteProfileInt(kSection, kTypeKey, type);
    }
    return result;
}

// Rebuilds the working picture from the placed one, in a fixed order: grey first, then the tuning,
// then the threshold, each working on the result of the one before. Without a DIB the method
// returns early and picture keeps what it held. The later steps also need m_pWizardControl, so
// they are skipped outside a wizard run.
void CHoopdeskView::PrepareWizardPicture(CBitmapEx& picture, int type, BOOL tune, BOOL threshold) {
    HGLOBAL dib = GetWizardPictureDIB();
    if (!dib)
        return;
    picture.FreeBMP();
    if (!picture.SetHDIB(dib))
        return;
    // A negative variant means that this kind keeps its colours.
    const int grey = ImageWizard::GreyVariant(type);
    if (grey >= 0)
        picture.ConvToGray(1, grey);
    // The size of the copy depends on how large the picture is placed, so it can differ from the
    // last time. The area's rectangles are adapted to it before a page or the mask reads them.
    RescaleAreaRects(picture.GetWidth(), picture.GetHeight());
    if (tune && m_pWizardControl) {
        // The dialog object is used here without being shown: it gets the stored values, applies
        // them, and the result is taken back from the control into picture.
        CSketchImageTuneDlg adjust(this);
        adjust.m_pControl = m_pWizardControl.get();
        adjust.m_pSource = &picture;
        adjust.m_nSharpness = m_ImageWizard.m_nSharpness;
        adjust.m_nTone1 = m_ImageWizard.m_nTone1;
        adjust.m_nTone2 = m_ImageWizard.m_nTone2;
        if (adjust.ApplyTune())
            TakeHolderPicture(m_pWizardControl.get(), picture);
    }
    if (threshold && m_pWizardControl) {
        // The edges come from a copy, because the conversion changes the bitmap it is called on.
        // The copy is made after the tuning, so that the edges match the picture being lightened.
        CBitmapEx edges;
        edges.CopyHandle(picture);
        edges.ConvToLaplace();
        CSketchThresholdDlg lighten(this);
        lighten.m_pControl = m_pWizardControl.get();
        lighten.m_pPicture = &picture;
        lighten.m_nLevel = m_ImageWizard.m_nThreshold;
        lighten.m_pEdges = &edges;
        if (lighten.ApplyThreshold())
            TakeHolderPicture(m_pWizardControl.get(), picture);
    }
}

void CHoopdeskView::RescaleAreaRects(int width, int height) {
    ImageWizard::RescaleAreaRects(m_ImageArea, width, height);
}

int CHoopdeskView::RunAreaStep(CBitmapEx& picture, int& maskUsed, WizardWindow& window, int placedWidth,
                               int placedHeight, int /*type*/, int showBack) {
    // Fills the page from the view's area and settings, runs it, and takes everything back
    // whatever the result. An outline drawn before Back or Cancel is therefore still there when
    // the page opens again.
    CSketchMaskDlg page(this);
    page.m_nWidth = picture.GetWidth();
    page.m_nHeight = picture.GetHeight();
    page.m_pPicture = &picture;
    page.m_pControl = m_pWizardControl.get();
    page.m_pShapes = m_MaskShapes;
    page.m_nShapes = m_nMaskShapes;
    page.m_FreeOutline.Copy(m_ImageArea.outline);
    page.m_nKind = m_ImageArea.kind;
    // Kind 1 is the free outline and has its own rectangle in saved; the other kinds use the
    // working rectangle directly.
    page.m_rcMask = m_ImageArea.kind == 1 ? m_ImageArea.saved : m_ImageArea.work;
    page.m_nDesignWidth = placedWidth;
    page.m_nDesignHeight = placedHeight;
    page.m_nSharpness = m_ImageWizard.m_nSharpness;
    page.m_nTone1 = m_ImageWizard.m_nTone1;
    page.m_nTone2 = m_ImageWizard.m_nTone2;
    page.m_nWindowX = window.x, page.m_nWindowY = window.y;
    page.m_nWindowWidth = window.width, page.m_nWindowHeight = window.height;
    page.m_bShowBack = showBack;
    const int result = int(page.DoModal());
    window = WizardWindow{page.m_nWindowX, page.m_nWindowY, page.m_nWindowWidth, page.m_nWindowHeight};
    m_ImageArea.outline.Copy(page.m_FreeOutline);
    m_ImageArea.kind = page.m_nKind;
    if (page.m_nKind == 1) {
        m_ImageArea.saved = page.m_rcSaved;
        // For the free outline the working rectangle is computed from the points. That call gets
        // outlineInBox, a copy, so the outline the user drew stays as it is for the next time the
        // page opens.
        m_ImageArea.outlineInBox.Copy(m_ImageArea.outline);
        m_ImageArea.work = ImageWizard::OutlineToWorkingRect(picture.GetWidth(), picture.GetHeight(), m_ImageArea.outlineInBox);
    } else {
        m_ImageArea.work = page.m_rcMask;
    }
    // The picture is taken back from the control only when one of the three values was changed;
    // otherwise the caller's picture already fits the settings.
    if (page.m_nSharpness != m_ImageWizard.m_nSharpness || page.m_nTone1 != m_ImageWizard.m_nTone1 ||
        page.m_nTone2 != m_ImageWizard.m_nTone2) {
        m_ImageWizard.m_nSharpness = page.m_nSharpness;
        m_ImageWizard.m_nTone1 = page.m_nTone1;
        m_ImageWizard.m_nTone2 = page.m_nTone2;
        TakeHolderPicture(m_pWizardControl.get(), picture);
    }
    // Kind 0 means no mask; the other kinds count as a mask in use, which reaches the line drawing
    // as useMask.
    maskUsed = m_ImageArea.kind != 0;
    return result;
}

namespace {

// What the placement and threshold pages share with the view.
template <class Page>
void FillPlacementPage(Page& page, CHoopdeskView& view, CBitmapEx& picture, CImagingControl* control,
                       const CHoopdeskView::WizardWindow& window, const CRect& pageRect, const CRect& placed, int inch) {
    // A template, because the two pages are separate types that carry the same members. The pages
    // keep pointers to the picture, the control and the view's shapes, so these must outlive the
    // page; both callers run it modally on their own stack.
    page.m_nWidth = picture.GetWidth();
    page.m_nHeight = picture.GetHeight();
    page.m_pControl = control;
    page.m_pPicture = &picture;
    page.m_pShapes = view.m_MaskShapes;
    page.m_nShapes = view.m_nMaskShapes;
    page.m_rcMask = view.m_ImageArea.work;
    page.m_nKind = view.m_ImageArea.kind;
    page.m_FreeOutline.Copy(view.m_ImageArea.outline);
    page.m_nRefWidth = view.m_ImageArea.reference.cx;
    page.m_nRefHeight = view.m_ImageArea.reference.cy;
    page.m_nWindowX = window.x, page.m_nWindowY = window.y;
    page.m_nWindowWidth = window.width, page.m_nWindowHeight = window.height;
    page.m_rcPage = pageRect;
    page.m_rcPlaced = placed;
    page.m_bInch = inch;
    // These calls act on the view's picture at once. Moving or scaling in the page is therefore
    // not taken back by Cancel or Back, and the callers read the placed rectangle again after the
    // page has closed.
    page.scaleImage = [&view](float cx, float cy, float sx, float sy) { view.ScaleBackgroundImage(cx, cy, sx, sy); };
    page.moveImage = [&view](float dx, float dy) { view.MoveBackgroundImage(dx, dy); };
    page.placedRect = [&view] { return view.m_Image.GetPlacedRect(); };
    page.redrawView = [&view] { view.InvalidateAll(); };
}

// Brings tenths of a millimetre to whole millimetres. Dividing by 10.0 keeps the fraction for the
// rounding: 1006 becomes 100.6 and then 101, where a division of integers would give 100.
CSize StitchAreaMM(const CRect& area) {
    return CSize(CEMath::round(area.Width() / 10.0), CEMath::round(area.Height() / 10.0));
}

} // namespace

int CHoopdeskView::RunThresholdStep(CBitmapEx& picture, CSize& sizeMM, WizardWindow& window) {
    // The edges are taken from the picture as it comes in, before the page changes anything, and
    // must live until the page is done with its pointer to them.
    CBitmapEx edges;
    edges.CopyHandle(picture);
    edges.ConvToLaplace();
    CSketchThresholdDlg page(this);
    FillPlacementPage(page, *this, picture, m_pWizardControl.get(), window, m_rcWizardPage, m_rcWizardPlaced,
                      GetUnit() != 0);
    page.m_nLevel = m_ImageWizard.m_nThreshold;
    page.m_pEdges = &edges;
    // Applied once before the page opens, so that the control already holds the picture at the
    // stored level.
    page.ApplyThreshold();
    const int result = int(page.DoModal());
    // The thresholded picture replaces the caller's on OK alone, whereas the level, the window and
    // the placement are kept for the other results too.
    if (result == IDOK)
        TakeHolderPicture(m_pWizardControl.get(), picture);
    m_ImageWizard.m_nThreshold = page.m_nLevel;
    window = WizardWindow{page.m_nWindowX, page.m_nWindowY, page.m_nWindowWidth, page.m_nWindowHeight};
    m_rcWizardPlaced = m_Image.GetPlacedRect();
    // The page gets the final placement before it is asked for the stitch area, so that the size
    // in millimetres follows the last move or scaling.
    page.m_rcPlaced = m_rcWizardPlaced;
    sizeMM = StitchAreaMM(page.GetStitchAreaRect());
    return result;
}

// Works like the threshold step but leaves the picture's pixels alone: what comes back is the
// window, the placement and the size of the stitch area.
int CHoopdeskView::RunPlacementStep(CBitmapEx& picture, CSize& sizeMM, WizardWindow& window, int& flag) {
    CSketchConfMaskDlg page(this);
    FillPlacementPage(page, *this, picture, m_pWizardControl.get(), window, m_rcWizardPage, m_rcWizardPlaced,
                      GetUnit() != 0);
    page.m_bScaled = flag;
    const int result = int(page.DoModal());
    window = WizardWindow{page.m_nWindowX, page.m_nWindowY, page.m_nWindowWidth, page.m_nWindowHeight};
    flag = page.m_bScaled;
    m_rcWizardPlaced = m_Image.GetPlacedRect();
    page.m_rcPlaced = m_rcWizardPlaced;
    sizeMM = StitchAreaMM(page.GetStitchAreaRect());
    return result;
}

void CHoopdeskView::BuildAreaMask(CBitmapEx& mask, int kind) {
    // Lack of memory is the one result that is told to the user; the method returns nothing, so
    // the wizard goes on after the message.
    if (ImageWizard::BuildAreaMask(mask, kind, m_ImageArea, m_MaskShapes, m_nMaskShapes) ==
        ImageWizard::MaskResult::NoMemory)
        m_pFrame->ShowMessage(kNoMemory);
}

const CFPoints* CHoopdeskView::GetPhotoOutlineShape() const {
    return ImageWizard::OutlineShape(m_ImageArea.kind, m_ImageArea, m_MaskShapes, m_nMaskShapes);
}

COLORREF CHoopdeskView::GetDesignBackgroundRGB() const {
    const CHoopdeskDoc* document = GetHoopdeskDoc();
    // This id stands when there is no document; otherwise GetSheet overwrites it with the sheet's
    // background.
    int id = 103;
    if (document) {
        int custom = 0, sheetId = 0, rotate = 0, partial = 0, page = 0;
        UserHoopInfo user;
        CSize customSize;
        float overlap = 0;
        document->m_WrkSheet.GetSheet(&custom, &sheetId, &user, &rotate, &customSize, &partial, &overlap, &id, &page);
    }
    IDesignApplication* application = document ? document->GetDesignServices().pApplication : nullptr;
    const CColData* colours = application ? application->GetColData() : nullptr;
    // BackgroundRGB turns the id into a colour and calls back where it needs a thread's colour.
    // Without colour data the callback answers white.
    return ImageWizard::BackgroundRGB(id, [colours](int thread) {
        return colours ? colours->GetRGBValue(UINT(thread)) : RGB(255, 255, 255);
    });
}

// Sends the picture to the driver of its kind and translates the answer for the page loop: -1
// becomes Back, 0 Cancel, and other values OK with the picture hidden, so that the new stitches
// can be seen. The range tests rely on the order of the kind constants, so a new kind must be
// placed with care. An unknown kind counts as Cancel.
int CHoopdeskView::RunImageToStitch(CBitmapEx& picture, CBitmapEx& mask, int type, int widthMM, int heightMM,
                                    int maskUsed, WizardWindow& window) {
    int result;
    m_nLastDispatchedType = type;
    if (type == ImageWizard::kAutoPunch) {
        result = RunAutoPunchWizard(picture, mask, 1);
    } else if (type >= ImageWizard::kRotLineMono && type <= ImageWizard::kHatchColor) {
        result = RunToneplotWizard(picture, mask, type, widthMM, heightMM, maskUsed, window, 1);
    } else if (type >= ImageWizard::kCross8 && type <= ImageWizard::kCross10) {
        result = RunCrossStitchWizard(picture, mask, type, 1);
    } else if (type == ImageWizard::kToTraceforge) {
        // Returns before the translation below, so the picture stays visible; whether the program
        // could be started is not passed on.
        StartTraceforgeForImage();
        return IDOK;
    } else {
        return IDCANCEL;
    }
    if (result == -1)
        return CSketchConfMaskDlg::kBackResult;
    if (result == 0)
        return IDCANCEL;
    SetImageDisplayMode(CEmbImage::kHidden);
    return IDOK;
}

// Prepares the single steps as callbacks and leaves their order to TraceforgeHandOff::Run. Several
// of them capture locals of this method by reference, among them installFolder, started and
// waitCursor, so steps must not be kept beyond this call. Without a document there is no channel:
// find then reports no program and tell no answer.
BOOL CHoopdeskView::StartTraceforgeForImage() {
    if (m_Image.IsEmpty()) {
        OnImportImage();
        if (m_Image.IsEmpty())
            return FALSE;
    } else {
        SetImageDisplayMode(CEmbImage::kShowPlain);
    }
    CHoopdeskDoc* document = GetHoopdeskDoc();
    IHandOffChannel* channel = document ? document->DocServices().GetHandOffChannel() : nullptr;
    TraceforgeHandOff::Steps steps;
    steps.find = [channel]() -> HWND { return channel ? channel->FindProgram(TraceforgeHandOff::kWindowClass) : nullptr; };
    steps.bringForward = [](HWND program) {
        // A minimised window has to be restored first, as SetForegroundWindow does not do that.
        // The last active popup is used so that an open dialog of the program comes to the front
        // and not the window it blocks.
        if (::IsIconic(program))
            ::ShowWindow(program, SW_RESTORE);
        ::SetForegroundWindow(::GetLastActivePopup(program));
    };
    const std::string installFolder = m_pFrame->GetInstallFolder().GetString();
    StartOutcome started;
    steps.start = [&installFolder, &started] {
        // Only the installed program, with its arguments as a vector: nothing reads them as a command line.
        started = StartProgramWithCause(installFolder, TraceforgeHandOff::kExecutable, {TraceforgeHandOff::kStartSwitch});
        return started.result;
    };
    steps.wait = [](int milliseconds) {
        // Waits in an event loop of its own, so that painting and timers go on. User input is held
        // back, otherwise a click could start another command in the middle of the hand-over.
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    };
    steps.remember = [document](HWND program) {
        if (document)
            document->m_hTraceforgeWnd = program;
    };
    steps.packPicture = [this](std::vector<BYTE>& dib) {
        m_pFrame->StopStitchSimulation(TRUE);
        HGLOBAL block = nullptr;
        if (m_Image.CopyToDIB(&block, 1) != 0 || !block)
            return false;
        const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
        // GlobalSize can be larger than what was asked for at allocation, so the vector may carry
        // some bytes behind the picture. The copy lets the block be freed here, also when it could
        // not be locked.
        if (bytes)
            dib.assign(bytes, bytes + GlobalSize(block));
        GlobalUnlock(block);
        GlobalFree(block);
        return bytes != nullptr;
    };
    steps.tell = [channel](HWND program, const std::vector<BYTE>& dib, int milliseconds) -> std::optional<LRESULT> {
        if (!channel)
            return std::nullopt;
        return channel->SendWithData(program, TraceforgeHandOff::kShareMessage, dib, UINT(milliseconds));
    };
    // While the program is found, started and told, the wait cursor shows (the window layer holds
    // the user's input back while a message waits for its answer); a message ends it.
    std::optional<CWaitCursor> waitCursor;
    waitCursor.emplace();
    steps.showMessage = [this, &waitCursor, &installFolder, &started](UINT message) {
        waitCursor.reset();
        if (message != TraceforgeHandOff::kStartFailed) {
            m_pFrame->ShowMessage(message);
            return;
        }
        // A start that failed says which file and why.
        TellStartFailure(message, MB_OK, installFolder, TraceforgeHandOff::kExecutable, started);
    };
    return TraceforgeHandOff::Run(steps);
}

// Copies the picture as it is placed, so a picture shown small gives a small bitmap and less work
// for the wizard. Returns null when there is no picture, when its size is not positive or when the
// copy fails.
HGLOBAL CHoopdeskView::GetWizardPictureDIB() {
    CImagingControl* control = m_Image.GetControl();
    if (m_Image.IsEmpty() || !control)
        return nullptr;
    const float w = control->GetBitmapWidth(), h = control->GetBitmapHeight();
    // Written with a negated comparison so that a value that is not a number is refused too; both
    // sizes are divisors below.
    if (!(w > 0) || !(h > 0))
        return nullptr;
    const CAffineTrans saved = m_Image.GetTransform();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    saved.Transform(0.0f, 0.0f, &x0, &y0);
    saved.Transform(w, 0.0f, &x1, &y1);
    saved.Transform(0.0f, h, &x2, &y2);
    // Each scale is the length of a transformed edge divided by its length in the bitmap. Measured
    // this way it is also right for a rotated picture, where the matrix entries alone would not
    // show it.
    const double sx = std::hypot(x1 - x0, y1 - y0) / w, sy = std::hypot(x2 - x0, y2 - y0) / h;
    const double larger = std::max(sx, sy);
    // Made smaller when placed smaller, never larger: a scale above 1 is taken back for the copy,
    // and unequal scales are brought so that the larger is 1.
    const bool equal = std::fabs(sx - sy) < 1e-4;
    // Both axes get the same factor, so the proportions stay. Scales of 2 and 2 become 1 and 1;
    // 0.5 and 0.25 become 1 and 0.5; 0.5 and 0.5 are left alone and give a copy of half size.
    if (larger > 0 && (!equal || larger > 1.0))
        m_Image.ScaleAbout(0.0f, 0.0f, float(1.0 / larger), float(1.0 / larger));
    HGLOBAL dib = nullptr;
    const int result = m_Image.CopyToDIB(&dib, 1);
    // The scaling above was for the copy alone. The saved transform is put back before the result
    // is looked at, so the view's picture keeps its place after a failed copy too.
    m_Image.SetTransform(saved);
    return result == 0 ? dib : nullptr;
}

// Collects where the picture lies, which part of it was used and its size in pixels, and adds the
// outline to the caller's edit step. The crop is in pixels of the working picture, so picture must
// be the one the area was last rescaled for.
void CHoopdeskView::AddImageFrameOutline(CBitmapEx* picture, CAge* step) {
    if (!picture || !step)
        return;
    ImageMaskRecord record;
    record.placed = m_Image.GetPlacedRect();
    record.crop = m_ImageArea.work;
    record.width = picture->GetWidth();
    record.height = picture->GetHeight();
    record.maskShape = GetPhotoOutlineShape();
    AddImageMaskOutline(record, *step);
}

// ---- photo stitch: lines along the tones (types 1 to 4) and line hatch (5 and 6)

int CHoopdeskView::RunToneplotWizard(CBitmapEx& picture, CBitmapEx& mask, int type, int widthMM, int heightMM,
                                     int maskUsed, WizardWindow& window, int /*showBack*/) {
    // Runs the photo wizard on the view's settings and turns its stitches into a new object.
    // Result 1 means done; other results are handed back for RunImageToStitch to translate, and a
    // missing document or missing colours gives 0, which ends as Cancel. The placed rectangle is
    // taken at the start, for both the output size and the position of the object.
    CHoopdeskDoc* document = GetHoopdeskDoc();
    IDesignApplication* application = document ? document->GetDesignServices().pApplication : nullptr;
    CColData* colours = application ? application->GetColData() : nullptr;
    if (!document || !colours)
        return 0;
    CSew sew;
    const CRect placed = m_Image.GetPlacedRect();
    const int width = placed.Width(), height = placed.Height();
    PhotoStitch::Host host;
    host.mainWindow = m_pFrame->GetMainWindow();
    host.setProgressKind = [this](int kind) { m_pFrame->SetProgressKind(kind); };
    host.sendProgress = [this](UINT message, int wParam, int lParam) {
        m_pFrame->SendProgressMessage(message, wParam, lParam);
    };
    host.showMessage = [this](UINT message) { m_pFrame->ShowMessage(message); };
    host.palette = m_pFrame->GetThreadPalette();
    host.clothColour = GetDesignBackgroundRGB();
    host.outlineShape = GetPhotoOutlineShape();
    host.languageId = application->GetLanguageID();
    // The flags are made when first needed. The pointer is set after that, in every run, because
    // filling the vector can move its storage.
    if (m_UsableThreadFlags.empty())
        ResetUsableThreadFlags();
    m_RotateLineParam.useFlags = m_UsableThreadFlags.data();

    CPhotoWizard wizard(colours, GetUnit() != 0, GetDesignBackgroundRGB(), &host);
    wizard.Create("", 0, CRect(0, 0, 50, 50), host.mainWindow ? host.mainWindow : this, 0xFFFF);
    // Points at a local object, so it is cleared below before the wizard goes away.
    m_pPhotoWizard = &wizard;
    wizard.m_rcWork = m_ImageArea.work;
    // An empty working rectangle stands for the whole picture.
    if (wizard.m_rcWork.IsRectEmpty())
        wizard.m_rcWork = CRect(0, 0, picture.GetWidth(), picture.GetHeight());
    const CImageWizardSettings& in = m_ImageWizard;
    wizard.m_nTone1 = in.m_nPhotoTone1, wizard.m_nTone2 = in.m_nPhotoTone2;
    wizard.m_bOutline = in.m_bFrameOutline;
    wizard.m_nColorCount = in.m_nColorCount;
    wizard.m_bDarkestFirst = in.m_bDarkestFirst;
    wizard.m_bHatchRecompute = in.m_bHatchRecompute;
    wizard.m_bAutoColorsFirst = in.m_bAutoColorsFirst;
    wizard.m_nScalePosition = in.m_nScalePosition;
    wizard.m_nLineMode = in.m_nLineMode;
    wizard.m_nHatchColorMode = in.m_nHatchColorMode;
    wizard.m_nSingleThread = UINT(in.m_nSingleThreadId);
    wizard.m_nChart = in.m_nChartIndex;
    wizard.m_nWindowX = window.x, wizard.m_nWindowY = window.y;
    wizard.m_nWindowWidth = window.width, wizard.m_nWindowHeight = window.height;
    m_RotateLineParam.useMask = maskUsed;
    m_RotateLineParam.outputWidth = widthMM;
    m_RotateLineParam.outputHeight = heightMM;

    // Types 1 to 4 draw lines along the tones with m_RotateLineParam, types 5 and 6 hatch with
    // m_HatchParams. Both fill sew.
    const int result = type <= 4 ? wizard.RunRotateLineWizard(picture, mask, &m_RotateLineParam, width, height, type, sew)
                                 : wizard.RunHatchWizard(picture, mask, &m_HatchParams, width, height, type, sew);

    // The settings and the window position are taken back before the result is tested, so the
    // wizard opens as it was left after Back or Cancel too.
    CImageWizardSettings& out = m_ImageWizard;
    out.m_nPhotoTone1 = wizard.m_nTone1, out.m_nPhotoTone2 = wizard.m_nTone2;
    out.m_bFrameOutline = wizard.m_bOutline;
    out.m_nColorCount = wizard.m_nColorCount;
    out.m_bDarkestFirst = wizard.m_bDarkestFirst;
    out.m_bHatchRecompute = wizard.m_bHatchRecompute;
    out.m_bAutoColorsFirst = wizard.m_bAutoColorsFirst;
    out.m_nScalePosition = wizard.m_nScalePosition;
    out.m_nLineMode = wizard.m_nLineMode;
    out.m_nHatchColorMode = wizard.m_nHatchColorMode;
    out.m_nSingleThreadId = int(wizard.m_nSingleThread);
    out.m_nChartIndex = wizard.m_nChart;
    window = WizardWindow{wizard.m_nWindowX, wizard.m_nWindowY, wizard.m_nWindowWidth, wizard.m_nWindowHeight};
    m_pPhotoWizard = nullptr;
    wizard.DestroyWindow();
    if (result != 1)
        return result;

    SetImageDisplayMode(CEmbImage::kHidden);
    ClearSelection();
    // A run without stitches adds no object and no edit step, but still hides the picture and
    // returns 1.
    if (sew.GetStitchCount() > 0) {
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask extents;
        // The object's extents come from the stitches' own bounds. Moving it by the placed
        // rectangle's corner then lays it over the picture it was made from.
        extents.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        auto* object = new CEmbOne(document->GetDesignServices(), sew, extents, 1);
        object->Move(placed.left, placed.top);
        auto step = std::make_unique<CAge>();
        // The command adds the object to the design and is recorded in step. The frame outline
        // goes into the same step before it is pushed, so object and outline are undone together.
        RunEditCommand(*step, new CNewCmd(object));
        AddToSelection(object, FALSE);
        if (m_ImageWizard.m_bFrameOutline)
            AddImageFrameOutline(&picture, step.get());
        PushEditStep(std::move(step), TRUE);
        m_pFrame->BackToSelect();
    }
    InvalidateAll();
    m_pFrame->RedrawReferenceDesign();
    m_pFrame->OnSelectionChanged();
    return 1;
}
