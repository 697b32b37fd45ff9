/*
 * Runs both parameter dialogs through one chain of stages: tone the source, resample it, work out
 * line directions, decide the colours, then let the derived dialog finish its picture. Edits
 * record in m_nDirty which stages they upset and make Refresh available; a refresh, or OK on a
 * stale preview, runs what is needed. ComputePreview resamples m_Tuned but does not rebuild it, so
 * its callers must apply the tones first. The derived dialogs join in through InitThreads,
 * BeforeRefresh, AfterCompute and CandidateColour.
 */
#include "editor/ui/image/photo/SketchParamsDlg.h"

#include "charts/ColData.h"
#include "editor/model/attrrules/colours/ChartNames.h"
#include "editor/ui/image/photo/PhotoThreads.h"
#include "editor/ui/image/photo/PhotoWizard.h"
#include "editor/ui/image/photo/SketchCandidatesDlg.h"
#include "editor/ui/image/photo/SketchEditListDlg.h"

#include "geometry/FPoint.h"
#include "platform/core/base/UnitConversions.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <cstdlib>

using namespace PhotoStitch;

namespace {


// Text that does not begin with a number reads as 0, which the spin handlers take as no position
// to copy.
int ReadInt(CWnd& dialog, UINT id) {
    char text[17] = {};
    dialog.GetDlgItemText(int(id), text, 16);
    return std::atoi(text);
}

double ReadFloat(CWnd& dialog, UINT id) {
    char text[17] = {};
    dialog.GetDlgItemText(int(id), text, 16);
    return std::atof(text);
}

} // namespace

// ---- what both dialogs share

BEGIN_MESSAGE_MAP(CSketchParamsBase, CDialog)
    ON_EN_CHANGE(CSketchParamsBase::kPitch, &CSketchParamsBase::OnPitchChange)
    ON_EN_KILLFOCUS(CSketchParamsBase::kPitch, &CSketchParamsBase::OnPitchKillFocus)
    ON_BN_CLICKED(CSketchParamsBase::kSample1, &CSketchParamsBase::OnSampling)
    ON_BN_CLICKED(CSketchParamsBase::kSample2, &CSketchParamsBase::OnSampling)
    ON_BN_CLICKED(CSketchParamsBase::kQuality, &CSketchParamsBase::OnLineMode)
    ON_BN_CLICKED(CSketchParamsBase::kJumps, &CSketchParamsBase::OnLineMode)
    ON_BN_CLICKED(CSketchParamsBase::kRefresh, &CSketchParamsBase::OnRefresh)
    ON_BN_CLICKED(CSketchParamsBase::kCandidates, &CSketchParamsBase::OnCandidatesButton)
    ON_BN_CLICKED(CSketchParamsBase::kBack, &CSketchParamsBase::OnBack)
    ON_NOTIFY(UDN_DELTAPOS, CSketchParamsBase::kPitchSpin, &CSketchParamsBase::OnPitchSpinDelta)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CSketchParamsBase::CSketchParamsBase(UINT templateId, int colourDialog, CWnd* parent)
    : CDialog(templateId, parent), m_bColour(colourDialog), m_nDirty(colourDialog ? 7 : 15) {}

// These arrays outlive each candidates dialog: ShowCandidates lends them out, takes the pointers
// back and keeps them for the next opening, so they are freed only here.
CSketchParamsBase::~CSketchParamsBase() {
    delete[] m_pCandidateDirections;
    delete[] m_pCandidateStrengths;
}

BOOL CSketchParamsBase::OnInitDialog() {
    // The limits must stand before the first data exchange, since ClampAndShow forces the pitch
    // between them. In inches, 2 mm is 7.87 hundredths and becomes 0.08, and 10 mm is 39.37 and
    // becomes 0.39.
    if (m_bInch)
        // 2 and 10 mm in whole hundredths of an inch.
        m_fMinPitch = float(Round(Units::MmToHundredthsOfInch(2.0)) / 100.0),
        m_fMaxPitch = float(Round(Units::MmToHundredthsOfInch(10.0)) / 100.0);
    else
        m_fMinPitch = 2.0f, m_fMaxPitch = 10.0f;
    CDialog::OnInitDialog();
    CRect own;
    GetWindowRect(&own);
    // A width of 0 means no place has been stored yet, so the dialog starts at the top right of
    // the main window. Otherwise the stored position is used; the stored size is never applied.
    if (m_nWindowWidth == 0) {
        m_nWindowWidth = own.Width(), m_nWindowHeight = own.Height();
        if (m_pHost && m_pHost->mainWindow) {
            CRect main;
            m_pHost->mainWindow->GetWindowRect(&main);
            m_nWindowX = main.right - own.Width(), m_nWindowY = main.top;
        } else {
            m_nWindowX = own.left, m_nWindowY = own.top;
        }
    }
    SetWindowPos(nullptr, m_nWindowX, m_nWindowY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetDlgItemText(kUnit, AfxLoadString(m_bInch ? kInchesLabel : kMillimetresLabel));
    m_Preview.paint = [this](CDC* dc, const CRect& client) { PaintPreview(dc, client); };
    m_Preview.SubclassDlgItem(kPreview, this);
    InitThreads();
    m_PitchSpin.SubclassDlgItem(kPitchSpin, this);
    SetSpinAccelerations(m_PitchSpin);
    // The spin counts whole steps, tenths of a millimetre or hundredths of an inch: 2.0 to 10.0 mm
    // is 20 to 100, and 0.08 to 0.39 inch is 8 to 39.
    const double f = m_bInch ? 100 : 10;
    m_PitchSpin.SetRange32(Round(m_fMinPitch * f), Round(m_fMaxPitch * f));
    m_PitchSpin.SetPos32(Round(m_fPitch * f));
    const UINT ids[3] = {kScale, kTone1, kTone2};
    for (int i = 0; i < 3; ++i)
        m_Sliders[i].SubclassDlgItem(ids[i], this);
    m_Sliders[0].SetRange(0, 4);
    m_Sliders[0].SetPos(m_nScalePos);
    UpdateData(FALSE);
    // The toned picture has to exist before BeforeRefresh, which may choose thread colours from
    // it, and before ComputePreview, which resamples it.
    AdjustPicture(*m_pSource, m_Tuned, m_nTone1, m_nTone2);
    BeforeRefresh();
    for (int i = 1; i < 3; ++i)
        m_Sliders[i].SetRange(0, 10);
    m_Sliders[1].SetPos(m_nTone1);
    m_Sliders[2].SetPos(m_nTone2);
    ComputePreview();
    return TRUE;
}

void CSketchParamsBase::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kPitch, m_fPitch);
    DDV_MinMaxFloat(dx, m_fPitch, m_fMinPitch, m_fMaxPitch);
    DDX_Radio(dx, kSample1, m_nSampling);
    DDX_Radio(dx, kQuality, m_nLineMode);
    DDX_Check(dx, kOutline, m_bOutline);
    ClampAndShow();
}

// Only the text is rounded; m_fPitch keeps its precision until the box is next read.
void CSketchParamsBase::ClampAndShow() {
    m_fPitch = std::max(std::min(m_fPitch, m_fMaxPitch), m_fMinPitch);
    CString text;
    if (m_bInch)
        text.Format("%.2f", Round(m_fPitch * 100.0) / 100.0);
    else
        text.Format("%.1f", Round(m_fPitch * 10.0) / 10.0);
    // Written only when it differs, so that the exchange does not mark the preview stale.
    CString shown;
    GetDlgItemText(kPitch, shown);
    if (shown != text)
        SetDlgItemText(kPitch, text);
}

// Sets no stage bit. That is enough where only BeforeRefresh or the colour dialog's colour stage
// must run again, as both run on each refresh there.
void CSketchParamsBase::MakeStale() {
    m_bPreviewValid = FALSE;
    m_Greyed.Enable(GetDlgItem(kRefresh), TRUE, 0);
}

// Bits add up until ComputePreview clears them, so several edits in a row cost one run of each
// stage.
void CSketchParamsBase::Mark(int bits, bool candidates) {
    m_nDirty |= bits;
    if (candidates)
        m_bCandidatesStale = TRUE;
    MakeStale();
}

void CSketchParamsBase::OnPitchChange() {
    // The box also reports a change when the dialog itself fills it; before the spin is attached,
    // that is not an edit by the user.
    if (!m_PitchSpin.GetSafeHwnd())
        return;
    // The colour dialog leaves out kColours because its colour stage runs on every compute anyway.
    Mark(m_bColour ? kResample | kDirections : kResample | kDirections | kColours, true);
}

void CSketchParamsBase::OnPitchKillFocus() {
    // A pitch outside the limits fails the exchange before it reaches its own clamping, so the
    // clamp is done here: 12 typed with a maximum of 10 becomes 10.0.
    if (!UpdateData(TRUE))
        ClampAndShow();
}

void CSketchParamsBase::OnSampling() {
    Mark(m_bColour ? 0 : kColours, true);
}

void CSketchParamsBase::OnLineMode() {
    Mark(m_bColour ? kDirections : kDirections | kColours, false);
}

// This notice comes before the spin moves, so the typed value is copied in first and the step
// starts from there: 3.4 mm sets 34, an upward step gives 35, and OnVScroll writes 3.5. The flag
// tells OnVScroll that the pitch spin, not the count spin, is moving.
void CSketchParamsBase::OnPitchSpinDelta(NMHDR*, LRESULT* result) {
    m_bPitchSpinActive = TRUE;
    const int position = Round(ReadFloat(*this, kPitch) * (m_bInch ? 100 : 10));
    if (position != 0)
        m_PitchSpin.SetPos32(position);
    *result = 0;
}

void CSketchParamsBase::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    if (m_bPitchSpinActive) {
        const int p = m_PitchSpin.GetPos32();
        CString text;
        if (m_bInch)
            text.Format("%.2f", p / 100.0);
        else
            text.Format("%.1f", p / 10.0);
        SetDlgItemText(kPitch, text);
        m_bPitchSpinActive = FALSE;
        Mark(m_bColour ? kDirections : kDirections | kColours, true);
    } else {
        // Not the pitch spin, so the derived dialog gets the chance to handle its count spin.
        OnVScrollCount(0);
    }
    if (m_bColour) {
        MakeStale();
        m_bCandidatesStale = TRUE;
    }
    CDialog::OnVScroll(code, position, bar);
}

// The three sliders share this message, so all are read and compared with the stored values. A
// scroll message that changes nothing leaves the preview valid.
void CSketchParamsBase::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    const int scale = m_Sliders[0].GetPos(), t1 = m_Sliders[1].GetPos(), t2 = m_Sliders[2].GetPos();
    bool changed = false;
    if (scale != m_nScalePos) {
        m_nScalePos = scale;
        // The scale changes the size of the resampled picture, and the direction arrays are made
        // for that size, so both bits go together.
        m_nDirty |= kResample | kDirections;
        changed = true;
    }
    if (t1 != m_nTone1 || t2 != m_nTone2) {
        m_nTone1 = t1, m_nTone2 = t2;
        m_nDirty |= kTone;
        m_bCandidatesStale = TRUE;
        changed = true;
    }
    if (changed) {
        if (!m_bColour)
            m_nDirty |= kColours;
        MakeStale();
    }
    CDialog::OnHScroll(code, position, bar);
}

// Must run before the generator or the candidates dialog uses m_pParam. The flags are written into
// the array that useFlags already points to, which therefore needs room for all of m_UseFlags.
void CSketchParamsBase::WriteParams() {
    RotateLineParam& p = *m_pParam;
    p.pitch = m_bInch ? std::clamp(Round(Units::InchesToTenthsTenFirst(double(m_fPitch))), 20, 100)
                      : Round(double(Units::MmToTenthsSingle(m_fPitch)));
    p.reduceJumps = m_nLineMode == 1;
    // Slider positions 0 to 4 give scales 2.5 to 4.5. Position 1 gives 3.0, and with a pitch of 30
    // the line length below comes to 30 x 3.0 / 10 = 9.
    p.outputScale = double(float(m_nScalePos * 0.5 + 2.5));
    p.colorSampleWidth = m_nSampling == 1 ? 0 : 1;
    if (p.useFlags)
        std::copy(m_UseFlags.begin(), m_UseFlags.end(), p.useFlags);
    p.lineLength = Round(p.pitch * p.outputScale / 10.0);
}

// When the exchange fails nothing is computed and the dirty bits stay set, so the next refresh
// still knows what to redo.
void CSketchParamsBase::ComputePreview() {
    if (!UpdateData(TRUE))
        return;
    CWaitCursor wait;
    WriteParams();
    if (m_nDirty & (kResample | kTone)) {
        m_pGenerator->MakeRSP(m_pParam->outputWidth, m_pParam->outputHeight, m_pParam->outputScale, &m_Tuned);
        ++m_nResampleRuns;
    }
    const int w = m_pGenerator->GetRSPWidth(), h = m_pGenerator->GetRSPHight();
    if (m_pHost)
        m_pHost->Kind(kKindPreview);
    if (m_nDirty & kDirections) {
        if (m_pHost)
            m_pHost->Begin(kKindPreview, 2 * h);
        // Works out to about ten steps over the run and never 0: a height of 240 gives 480 / 10 =
        // 48, a height of 4 gives 1.
        m_pGenerator->m_nProgressStep = 2 * h < 10 ? 1 : 2 * h / 10;
        // The old arrays are released before new ones are made, so two sets are not held at once.
        // The generator hands back raw pointers, which the members then own.
        m_pDirections.reset();
        m_pStrengths.reset();
        double* directions = nullptr;
        int* strengths = nullptr;
        m_pGenerator->CreateRotateLines(m_pParam, w, h, &directions, &strengths);
        m_pDirections.reset(directions);
        m_pStrengths.reset(strengths);
        ++m_nDirectionRuns;
        if (m_pHost)
            m_pHost->End();
    }
    // The colour dialog runs this stage without asking for the bit, because BeforeRefresh may just
    // have chosen other threads.
    if (m_bColour || (m_nDirty & kColours)) {
        if (m_pHost)
            m_pHost->Begin(kKindPreview, h);
        m_pGenerator->m_nProgressStep = h < 10 ? 1 : h / 10;
        if (m_pDirections && m_pStrengths)
            m_pGenerator->DecideColorForRotateLine(m_pParam, w, h, m_pDirections.get(), m_pStrengths.get());
        ++m_nColourRuns;
        if (m_pHost)
            m_pHost->End();
    }
    AfterCompute();
    m_bPreviewValid = TRUE;
    m_nDirty = 0;
    m_Greyed.Enable(GetDlgItem(kRefresh), FALSE, kPreviewShown);
}

// The order matters: tones first, then BeforeRefresh, which may pick threads from the toned
// picture, then the stages that use both.
void CSketchParamsBase::RefreshPreview() {
    if (m_nDirty & kTone) {
        AdjustPicture(*m_pSource, m_Tuned, m_nTone1, m_nTone2);
        ++m_nToneRuns;
    }
    BeforeRefresh();
    ComputePreview();
    if (m_Preview.GetSafeHwnd())
        m_Preview.Invalidate(TRUE);
}

void CSketchParamsBase::OnRefresh() {
    RefreshPreview();
}

void CSketchParamsBase::RecordWindow() {
    CRect own;
    GetWindowRect(&own);
    m_nWindowX = own.left, m_nWindowY = own.top, m_nWindowWidth = own.Width(), m_nWindowHeight = own.Height();
}

void CSketchParamsBase::OnOK() {
    if (!UpdateData(TRUE))
        return;
    RecordWindow();
    // The dialog must not close with results older than its settings, so a stale preview is
    // brought up to date first, in the same order as RefreshPreview but without a repaint.
    if (!m_bPreviewValid) {
        if (m_nDirty & kTone) {
            AdjustPicture(*m_pSource, m_Tuned, m_nTone1, m_nTone2);
            ++m_nToneRuns;
        }
        BeforeRefresh();
        ComputePreview();
    }
    EndDialog(IDOK);
}

void CSketchParamsBase::OnCancel() {
    if (UpdateData(TRUE))
        EndDialog(IDCANCEL);
}

// Unlike OK, going back leaves a stale preview as it is; only the window's place is stored.
void CSketchParamsBase::OnBack() {
    if (!UpdateData(TRUE))
        return;
    RecordWindow();
    EndDialog(kBackResult);
}

void CSketchParamsBase::OnCandidatesButton() {
    ShowCandidates();
}

void CSketchParamsBase::ShowCandidates() {
    if (!UpdateData(TRUE))
        return;
    // The candidates dialog works from m_pParam, which still holds the values of the last compute
    // until this call.
    WriteParams();
    CSketchCandidatesDlg candidates(nullptr);
    candidates.m_bColour = m_bColour;
    candidates.m_ThreadColour = CandidateColour();
    candidates.m_pParent = this;
    candidates.m_pSource = m_pSource;
    candidates.m_pMask = m_pMask;
    candidates.m_pCandidates = m_Candidates;
    candidates.m_pStale = &m_bCandidatesStale;
    if (auto* colour = dynamic_cast<CSketchParamsDlg*>(this))
        candidates.m_bAutoColor = colour->m_bAutoColor;
    candidates.m_pGenerator = m_pGenerator;
    candidates.m_pParam = m_pParam;
    candidates.m_nThreadTotal = m_nThreadTotal;
    candidates.m_pWorkRect = m_pWorkRect;
    candidates.m_pColorTable = m_pColorTable;
    candidates.m_nTone1 = m_nTone1;
    candidates.m_nTone2 = m_nTone2;
    candidates.m_pDirections = m_pCandidateDirections;
    candidates.m_pStrengths = m_pCandidateStrengths;
    candidates.m_pHost = m_pHost;
    const INT_PTR result = candidates.DoModal();
    // Taken back whatever the result, since the dialog may have replaced the arrays even when it
    // was cancelled.
    m_pCandidateDirections = candidates.m_pDirections;
    m_pCandidateStrengths = candidates.m_pStrengths;
    // Setting a slider's position from code sends no scroll message, so the dirty bits and the
    // stale mark that OnHScroll would set are set by hand. The candidates lie around the current
    // pair, so a new pair makes them out of date.
    if (result == IDOK && (candidates.m_nTone1 != m_nTone1 || candidates.m_nTone2 != m_nTone2)) {
        m_nTone1 = candidates.m_nTone1, m_nTone2 = candidates.m_nTone2;
        m_Sliders[1].SetPos(m_nTone1);
        m_Sliders[2].SetPos(m_nTone2);
        m_nDirty |= m_bColour ? kTone : kTone | kColours;
        m_bCandidatesStale = TRUE;
        RefreshPreview();
    }
}

void CSketchParamsBase::PaintPreview(CDC* dc, const CRect& client) {
    CRect area = client;
    area.DeflateRect(1, 1);
    dc->FillSolidRect(&area, RGB(255, 255, 255));
    CBitmapEx* picture = PreviewPicture();
    if (!picture || !picture->GetDIB() || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return;
    const int pw = picture->GetWidth(), ph = picture->GetHeight();
    CRect drawn = area;
    // Fits the picture inside the area and centres it. A 400 x 200 picture in a 300 x 300 area
    // becomes 300 x 150, starting 75 below the top.
    if (double(pw) / ph > double(area.Width()) / area.Height()) {
        const int height = area.Width() * ph / pw;
        drawn.top = area.top + (area.Height() - height) / 2;
        drawn.bottom = drawn.top + height;
    } else {
        const int width = area.Height() * pw / ph;
        drawn.left = area.left + (area.Width() - width) / 2;
        drawn.right = drawn.left + width;
    }
    CRect source(0, 0, pw, ph);
    picture->PaintDIB(dc->GetSafeHdc(), &drawn, &source, SRCCOPY, HALFTONE);
    if (!m_bOutline)
        return;
    CPen pen(PS_SOLID, 5, m_pHost ? m_pHost->clothColour : RGB(255, 255, 255));
    CPen* old = dc->SelectObject(&pen);
    const int oldMode = dc->SetROP2(R2_COPYPEN);
    const CFPoints* shape = m_pHost ? m_pHost->outlineShape : nullptr;
    if (shape && shape->GetSize() > 0) {
        // Outline points are in thousandths of the drawn picture, so x = 500 falls halfway across
        // whatever the preview's size.
        auto at = [&](int i) {
            const CFPoint& p = (*shape)[i];
            return CPoint(drawn.left + int(drawn.Width() * p.x / 1000), drawn.top + int(drawn.Height() * p.y / 1000));
        };
        dc->MoveTo(at(0));
        for (int i = 1; i < shape->GetSize(); ++i)
            dc->LineTo(at(i));
        dc->LineTo(at(0));
    } else {
        dc->MoveTo(drawn.left, drawn.top);
        // The right and bottom edges of a rectangle lie just outside it, so 1 is taken off to keep
        // the frame on the picture.
        dc->LineTo(drawn.right - 1, drawn.top);
        dc->LineTo(drawn.right - 1, drawn.bottom - 1);
        dc->LineTo(drawn.left, drawn.bottom - 1);
        dc->LineTo(drawn.left, drawn.top);
    }
    dc->SetROP2(oldMode);
    // The old pen must be back in the device context before the local pen is destroyed at the end
    // of the function.
    dc->SelectObject(old);
}

// ---- one thread

BEGIN_MESSAGE_MAP(CSketchMonoParamsDlg, CSketchParamsBase)
    ON_BN_CLICKED(CSketchMonoParamsDlg::kPickThread, &CSketchMonoParamsDlg::OnPickThread)
END_MESSAGE_MAP()

CSketchMonoParamsDlg::CSketchMonoParamsDlg(CWnd* parent) : CSketchParamsBase(IDD, 0, parent) {}

void CSketchMonoParamsDlg::InitThreads() {
    m_Label.SubclassDlgItem(kThreads, this);
    if (m_pHost)
        m_Label.SetPalette(m_pHost->palette);
    // The request is cleared once it is served, so a later opening of the same object keeps the
    // thread in m_nThread.
    if (m_bDarkestFirst) {
        m_bDarkestFirst = 0;
        PickDarkestThread();
    } else if (m_pColData) {
        m_Label.SetColorInfo(*m_pColData, m_nThread, m_pHost ? m_pHost->languageId : 0);
    }
}

void CSketchMonoParamsDlg::PickDarkestThread() {
    if (!m_pColData)
        return;
    // An id of 0 means no thread was found, and the current one stays.
    if (const UINT id = DarkestThread(*m_pColData, m_pColData->GetCurrentChart()))
        m_nThread = id;
    m_Label.SetColorInfo(*m_pColData, m_nThread, m_pHost ? m_pHost->languageId : 0);
}

RGBQUAD CSketchMonoParamsDlg::CandidateColour() const {
    return Quad(m_pColData ? m_pColData->GetRGBValue(m_nThread) : RGB(0, 0, 0));
}

// Starts from the generator's own line picture each time and turns black into the thread colour.
// Recolouring the last preview instead would fail, as its lines are no longer black.
void CSketchMonoParamsDlg::AfterCompute() {
    m_PreviewPicture.FreeBMP();
    m_PreviewPicture.CopyHandle(*m_pGenerator->GetRLINEpbmp());
    RecolorPixels(m_PreviewPicture, CandidateColour(), RGBQUAD{0, 0, 0, 0});
}

void CSketchMonoParamsDlg::PickThread() {
    UINT chosen = m_nThread;
    if (!chooseThread || !chooseThread(chosen))
        return;
    // Read before m_nThread changes: the candidates are still drawn in this colour, and the
    // recolouring below has to find it. Stale candidates are skipped because they will be made
    // again.
    const RGBQUAD before = CandidateColour();
    m_nThread = chosen;
    if (m_pColData)
        m_Label.SetColorInfo(*m_pColData, m_nThread, m_pHost ? m_pHost->languageId : 0);
    // Only the colour changed: the lines stay, the preview is recoloured.
    AfterCompute();
    RefreshPreview();
    if (!m_bCandidatesStale)
        for (CBitmapEx& candidate : m_Candidates)
            if (candidate.GetDIB())
                RecolorPixels(candidate, CandidateColour(), before);
}

// ---- threads from a chart

BEGIN_MESSAGE_MAP(CSketchParamsDlg, CSketchParamsBase)
    ON_EN_CHANGE(CSketchParamsDlg::kCount, &CSketchParamsDlg::OnCountChange)
    ON_EN_KILLFOCUS(CSketchParamsDlg::kCount, &CSketchParamsDlg::OnCountKillFocus)
    ON_BN_CLICKED(CSketchParamsDlg::kSewBackground, &CSketchParamsDlg::OnSewBackground)
    ON_BN_CLICKED(CSketchParamsDlg::kAutoColour, &CSketchParamsDlg::OnAutoColour)
    ON_BN_CLICKED(CSketchParamsDlg::kEditList, &CSketchParamsDlg::OnEditList)
    ON_CBN_SELCHANGE(CSketchParamsDlg::kChart, &CSketchParamsDlg::OnChartChanged)
    ON_NOTIFY(UDN_DELTAPOS, CSketchParamsDlg::kCountSpin, &CSketchParamsDlg::OnCountSpinDelta)
END_MESSAGE_MAP()

CSketchParamsDlg::CSketchParamsDlg(CWnd* parent) : CSketchParamsBase(IDD, 1, parent) {}

// Repeats the base dialog's exchange instead of calling it, so a control added there must be added
// here too. The count box, like the pitch box, is written only when its text differs, since
// writing it raises OnCountChange and would mark the preview stale.
void CSketchParamsDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kPitch, m_fPitch);
    DDV_MinMaxFloat(dx, m_fPitch, m_fMinPitch, m_fMaxPitch);
    DDX_Radio(dx, kSample1, m_nSampling);
    DDX_Radio(dx, kQuality, m_nLineMode);
    DDX_Check(dx, kOutline, m_bOutline);
    DDX_Check(dx, kSewBackground, m_bSewBackground);
    DDX_Check(dx, kAutoColour, m_bAutoColor);
    DDX_Text(dx, kCount, m_nColorCount);
    DDV_MinMaxInt(dx, m_nColorCount, 1, 50);
    ClampAndShow();
    m_nColorCount = std::clamp(m_nColorCount, 1, 50);
    CString text, shown;
    text.Format("%d", m_nColorCount);
    GetDlgItemText(kCount, shown);
    if (shown != text)
        SetDlgItemText(kCount, text);
}

void CSketchParamsDlg::InitThreads() {
    m_List.SubclassDlgItem(kThreads, this);
    m_List.SetupColumns(TRUE);
    m_CountSpin.SubclassDlgItem(kCountSpin, this);
    SetSpinAccelerations(m_CountSpin);
    m_CountSpin.SetRange32(1, 50);
    m_CountSpin.SetPos32(m_nColorCount);
    m_ChartCombo.SubclassDlgItem(kChart, this);
    if (m_pColData)
        FillChartCombo(m_ChartCombo, *m_pColData, m_nChart, m_pHost ? m_pHost->languageId : 0);
    EnableAutoControls();
}

// The two ways of choosing threads exclude each other: the hand-edited list is open only with
// automatic choice off, the chart and count only with it on.
void CSketchParamsDlg::EnableAutoControls() {
    m_Greyed.Enable(GetDlgItem(kEditList), !m_bAutoColor, kListByHand);
    for (UINT id : {kChart, kCount, kCountSpin})
        m_Greyed.Enable(GetDlgItem(int(id)), m_bAutoColor, kAutomaticOnly);
}

void CSketchParamsDlg::BeforeRefresh() {
    // On opening (the first call): the colours from the picture when asked; else the list as it stands.
    if (!m_bPreviewValid && m_nResampleRuns == 0) {
        if (!m_bAutoColorsFirst && !m_bAutoColor) {
            FillThreadList();
            return;
        }
        m_bAutoColorsFirst = 0;
        ChooseColors(m_Tuned, m_UseFlags, true);
        return;
    }
    // With automatic choice off the flags are left alone, so a list edited by hand survives a
    // refresh.
    if (m_bAutoColor)
        ChooseColors(m_Tuned, m_UseFlags, true);
}

void CSketchParamsDlg::ChooseColors(CBitmapEx& picture, std::vector<int>& flags, bool fillList) {
    if (!m_pColData)
        return;
    const int T = m_nChart >= 0 && m_nChart < m_pColData->GetChartNum() ? m_pColData->GetThreadNum(m_nChart) : 0;
    if (T <= 0) {
        // Nothing to choose from: the threads stay as they were, and the user is told once.
        if (!m_bToldEmpty)
            TellUser(m_pHost, kEmptyChartMessage);
        m_bToldEmpty = true;
        if (fillList)
            FillThreadList();
        return;
    }
    if (fillList)
        m_List.DeleteAllThreadItems();
    // A chart cannot give more threads than it has: a count of 20 on a chart of 12 asks for 12.
    const int k = std::min(m_nColorCount, T);
    const int base = ChartBase(*m_pColData, m_nChart);
    // Entries that stay at -1 are passed over when the flags are set.
    std::vector<int> chosen(size_t(k), -1);
    {
        CWaitCursor wait;
        const int ph = picture.GetHeight();
        // Turns the work area upside down, from rows counted from the top to rows counted from the
        // bottom: in a picture 100 high, 10 to 40 becomes 60 to 90.
        const CRect rows(m_pWorkRect->left, ph - m_pWorkRect->bottom, m_pWorkRect->right, ph - m_pWorkRect->top);
        CBitmapEx none;
        CBitmapEx& mask = m_pMask ? *m_pMask : none;
        picture.GetOptimizeColor(k, chosen.data(), nullptr, mask, m_pParam->useMask && mask.GetDIB(), rows, 16, T,
                                 m_pColorTable + base, -1, -1);
    }
    // Clears the threads of all charts, so an automatic choice replaces a hand-made one entirely.
    // The results count within the chart and are moved by its base: with base 200, result 3 sets
    // flag 203.
    std::fill(flags.begin(), flags.end(), 0);
    for (int j : chosen)
        if (j >= 0 && j < T && base + j < int(flags.size()))
            flags[size_t(base + j)] = 1;
    if (fillList)
        FillThreadList();
}

// Lists the flagged threads in the generator's order, not by index. m_UseFlags must have an entry
// for each of the m_nThreadTotal colours. With no row to show, OK is greyed.
void CSketchParamsDlg::FillThreadList() {
    m_List.DeleteAllThreadItems();
    m_nListRows = 0;
    if (m_pColData && m_pWizard) {
        for (int i = 0; i <= m_nThreadTotal; ++i) {
            const int c = m_pWizard->AskColorIndex(i);
            if (c < 0 || c >= m_nThreadTotal || !m_UseFlags[size_t(c)])
                continue;
            const UINT id = IdOfIndex(*m_pColData, c);
            CString code, chartName, description, colourName;
            int status = 0;
            const COLORREF colour = m_pColData->GetData(id, &code, &chartName, &description, &colourName, &status);
            if (m_pHost && m_pHost->languageId == 1041)
                LocalizeChartNames(status, chartName, description);
            m_List.SetThreadItem(m_nListRows, colour, code, chartName, description, ThreadListName(code, description), m_nListRows + 1, TRUE, TRUE,
                                 TRUE, FALSE, 103);
            ++m_nListRows;
        }
        m_List.RefreshIcons();
    }
    m_Greyed.Enable(GetDlgItem(IDOK), m_nListRows > 0, kNoThreads);
}

void CSketchParamsDlg::EditThreadList() {
    CSketchEditListDlg list(nullptr);
    // The list dialog works on its own copy of the flags, so cancelling it changes nothing here.
    list.m_Flags = m_UseFlags;
    list.m_nThreadTotal = m_nThreadTotal;
    list.m_pWizard = m_pWizard;
    list.m_nChart = m_ChartCombo.GetSafeHwnd() && m_pColData ? ChartOfComboIndex(*m_pColData, m_ChartCombo.GetCurSel())
                                                              : m_nChart;
    list.m_pColData = m_pColData;
    list.m_nLanguage = m_pHost ? m_pHost->languageId : 0;
    if (list.DoModal() != IDOK)
        return;
    m_UseFlags = list.m_Flags;
    FillThreadList();
    m_nDirty |= kColours;
    RefreshPreview();
    m_bCandidatesStale = TRUE;
}

void CSketchParamsDlg::OnCountChange() {
    if (!m_CountSpin.GetSafeHwnd())
        return;
    MakeStale();
    m_bCandidatesStale = TRUE;
}

void CSketchParamsDlg::OnCountKillFocus() {
    if (!UpdateData(TRUE))
        ClampAndShow();
}

void CSketchParamsDlg::OnSewBackground() {
    MakeStale();
    m_bCandidatesStale = TRUE;
}

void CSketchParamsDlg::OnAutoColour() {
    m_bAutoColor = IsDlgButtonChecked(kAutoColour) ? 1 : 0;
    // Switching to automatic calls for a new choice of colours. Switching it off keeps the threads
    // last chosen, so the preview still matches.
    if (m_bAutoColor)
        MakeStale();
    EnableAutoControls();
    m_bCandidatesStale = TRUE;
}

void CSketchParamsDlg::OnChartChanged() {
    if (m_pColData)
        m_nChart = ChartOfComboIndex(*m_pColData, m_ChartCombo.GetCurSel());
    // Lets the empty-chart message appear once more for the newly chosen chart.
    m_bToldEmpty = false;
    MakeStale();
    m_bCandidatesStale = TRUE;
}

void CSketchParamsDlg::OnCountSpinDelta(NMHDR*, LRESULT* result) {
    m_bCountSpinActive = TRUE;
    const int count = ReadInt(*this, kCount);
    if (count != 0)
        m_CountSpin.SetPos32(count);
    *result = 0;
}

// Reached from the base's OnVScroll when the pitch spin is not the one moving. Writing the text
// raises OnCountChange, which marks the preview and the candidates stale.
void CSketchParamsDlg::OnVScrollCount(int) {
    if (!m_bCountSpinActive)
        return;
    CString text;
    text.Format("%d", m_CountSpin.GetPos32());
    SetDlgItemText(kCount, text);
    m_bCountSpinActive = FALSE;
}
