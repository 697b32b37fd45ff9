/*
 * Runs the two dialog pages that turn a picture into hatch lines, one with four threads and one
 * with a single thread, and previews the result. The fields pass through DoDataExchange into
 * members, WriteRecord puts them into the shared parameter record, AdjustPicture makes the toned
 * copy, and RunHatch hands both to the engine, whose lines DrawLines then paints. Edits only mark
 * the preview as out of date; the hatch is run on opening, on a refresh, and on OK when something
 * has changed. The base class does this work, while the two derived pages choose the threads and
 * draw the line groups. The source picture and the parameter record must be set before a page
 * opens.
 */
#include "editor/ui/image/photo/BlindParamsDlg.h"

#include "charts/ColData.h"
#include "editor/ui/image/photo/PhotoThreads.h"

#include "geometry/FPoint.h"
#include "platform/core/base/UnitConversions.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Palette.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "shared/controls/ComboDropWidth.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace PhotoStitch;

namespace {

constexpr UINT kAngleChanged = CDegreeControl::WM_ANGLE_CHANGED;

// Text beyond the 17-byte buffer is cut off, which is ample for the numbers read here. The buffer
// starts zeroed, so an empty field reads as an empty string.
CString ReadText(CWnd& dialog, UINT id) {
    char text[17] = {};
    dialog.GetDlgItemText(int(id), text, 16);
    return CString(text);
}

// Gives the colour the palette really holds at the nearest index, so lines are drawn in a shade
// the palette has. Without a palette the colour passes through unchanged.
COLORREF Nearest(CPalette* palette, COLORREF colour) {
    if (!palette)
        return colour;
    PALETTEENTRY entry{};
    palette->GetPaletteEntries(palette->GetNearestPaletteIndex(colour), 1, &entry);
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

// The cut-out of the working rectangle as bottom-up rows for the engine, or the picture's own
// rows when the rectangle is all of it.
const BYTE* CutOut(CBitmapEx& picture, const CRect& r, std::vector<BYTE>& buffer) {
    // The result points into the picture or into the buffer, so both must outlive its use. The
    // columns are not checked here: the caller must first keep the rectangle inside the picture,
    // as RunHatch does.
    const int w = r.Width(), h = r.Height(), ph = picture.GetHeight();
    if (r.left == 0 && r.top == 0 && w == picture.GetWidth() && h == ph)
        return picture.FindBitmapBits();
    // Rows hold three bytes a pixel and are padded to a multiple of four: 5 pixels take 15 bytes
    // and a stride of 16.
    const int stride = ((3 * w + 3) / 4) * 4;
    buffer.assign(size_t(stride) * size_t(h), 0);
    const BYTE* bits = picture.FindBitmapBits();
    for (int y = 0; y < h; ++y) {
        // Stored rows run from the bottom up. In a picture 100 high with the rectangle's top at
        // 10, its first line is stored row 89, and it goes to the last row of the buffer.
        const int row = ph - 1 - y - r.top;
        if (row < 0 || row >= ph)
            continue;
        std::copy_n(bits + size_t(row) * size_t(picture.GetStride()) + 3 * size_t(r.left), size_t(3 * w),
                    buffer.data() + size_t(h - 1 - y) * size_t(stride));
    }
    return buffer.data();
}

} // namespace

// Density and length only mark the page while being typed and are checked when the field loses
// focus, so a half-typed number is not corrected. The angle uses EN_UPDATE instead, so the dial
// follows each keystroke.
BEGIN_MESSAGE_MAP(CBlindParamsBase, CDialog)
    ON_EN_CHANGE(CBlindParamsBase::kDensity, &CBlindParamsBase::OnValueChange)
    ON_EN_CHANGE(CBlindParamsBase::kLength, &CBlindParamsBase::OnValueChange)
    ON_EN_KILLFOCUS(CBlindParamsBase::kDensity, &CBlindParamsBase::OnValueKillFocus)
    ON_EN_KILLFOCUS(CBlindParamsBase::kLength, &CBlindParamsBase::OnValueKillFocus)
    ON_EN_UPDATE(CBlindParamsBase::kAngle, &CBlindParamsBase::OnAngleUpdate)
    ON_NOTIFY(UDN_DELTAPOS, CBlindParamsBase::kDensitySpin, &CBlindParamsBase::OnSpinDelta)
    ON_NOTIFY(UDN_DELTAPOS, CBlindParamsBase::kLengthSpin, &CBlindParamsBase::OnSpinDelta)
    ON_NOTIFY(UDN_DELTAPOS, CBlindParamsBase::kAngleSpin, &CBlindParamsBase::OnSpinDelta)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_MESSAGE(kAngleChanged, &CBlindParamsBase::OnDegreeChanged)
    ON_BN_CLICKED(CBlindParamsBase::kPickThread, &CBlindParamsBase::OnPickButton)
    ON_BN_CLICKED(CBlindParamsBase::kRefresh, &CBlindParamsBase::OnRefresh)
    ON_BN_CLICKED(CBlindParamsBase::kOutline, &CBlindParamsBase::OnOutline)
    ON_BN_CLICKED(CBlindParamsBase::kBack, &CBlindParamsBase::OnBack)
END_MESSAGE_MAP()

CBlindParamsBase::CBlindParamsBase(UINT templateId, int colour, CWnd* parent)
    : CDialog(templateId, parent), m_bColour(colour) {}

BOOL CBlindParamsBase::OnInitDialog() {
    // The inch limits have to be in place before CDialog::OnInitDialog, which fills the fields and
    // so clamps the values to them. They are rounded to what the fields show: 1.2 mm is 0.047
    // inches and becomes 0.05, 5.0 mm becomes 0.20. The factors turn a value into the whole
    // numbers a spin holds.
    if (m_bInch) {
        m_fMinDensity = float(Round(Units::PerMmToPerInch(2.5))),
        m_fMaxDensity = float(Round(Units::PerMmToPerInch(5.0)));
        m_fMinLength = float(Round(Units::MmToInches(1.2) * 100) / 100.0),
        m_fMaxLength = float(Round(Units::MmToInches(5.0) * 100) / 100.0);
        m_nDensityFactor = 1, m_nLengthFactor = 100;
    }
    CDialog::OnInitDialog();
    CRect own;
    GetWindowRect(&own);
    // A width of 0 means no position is remembered, so the page goes to the top right corner of
    // the main window, or stays where it is without one. Only the position is applied later, not
    // the size.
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
    m_Preview.paint = [this](CDC* dc, const CRect& client) { DrawLines(dc, client); };
    m_Preview.SubclassDlgItem(kPreview, this);
    // The order matters. The toned copy must exist before threads are picked from it, and the
    // threads must be settled before RunHatch passes their colours to the engine.
    InitColours();
    AdjustPicture(*m_pSource, m_Working, m_nTone1, m_nTone2);
    ColourStart();
    RunHatch();
    SetSpinRanges();
    if (m_bInch) {
        SetDlgItemText(kDensityUnit, AfxLoadString(kLinesPerInchLabel));
        SetDlgItemText(kLengthUnit, AfxLoadString(kInchesLabel));
    }
    const UINT sliders[2] = {kTone1, kTone2};
    const int tones[2] = {m_nTone1, m_nTone2};
    for (int i = 0; i < 2; ++i) {
        m_Sliders[i].SubclassDlgItem(sliders[i], this);
        m_Sliders[i].SetRange(0, 10);
        m_Sliders[i].SetPos(tones[i]);
    }
    if (CEdit* angle = static_cast<CEdit*>(GetDlgItem(kAngle)))
        angle->SetLimitText(5);
    SetSpinAccelerations(m_Spins[2]);
    // The range reaches past both ends of the circle, so a step over 0 or 359 arrives in
    // OnVScroll, which wraps it round.
    m_Spins[2].SetRange32(-10, 360);
    m_Spins[2].SetPos32(m_nAngle);
    if (CWnd* frame = GetDlgItem(kDialFrame)) {
        CRect square;
        frame->GetWindowRect(&square);
        ScreenToClient(&square);
        const int side = std::min(square.Width(), square.Height());
        square.right = square.left + side, square.bottom = square.top + side;
        m_Dial.Create(nullptr, "DegreeControl", WS_CHILD | WS_VISIBLE, square, this, kDial);
        m_Dial.SetAngle(m_nAngle);
    }
    UpdateData(FALSE);
    // Filling the fields sends change messages, and OnValueChange marks the page as changed once
    // the spins exist. The state is therefore set last, as the hatch has just been run with these
    // values.
    m_bUpToDate = TRUE;
    m_Greyed.Enable(GetDlgItem(kRefresh), FALSE, kPreviewShown);
    return TRUE;
}

// The spins are subclassed only once, so the ranges can be set again later. Positions are values
// times a factor: inch lengths of 0.05 to 0.20 become 5 to 20.
void CBlindParamsBase::SetSpinRanges() {
    const UINT ids[3] = {kDensitySpin, kLengthSpin, kAngleSpin};
    for (int i = 0; i < 3; ++i)
        if (!m_Spins[i].GetSafeHwnd())
            m_Spins[i].SubclassDlgItem(ids[i], this);
    SetSpinAccelerations(m_Spins[0]);
    SetSpinAccelerations(m_Spins[1]);
    m_Spins[0].SetRange32(Round(m_fMinDensity * m_nDensityFactor), Round(m_fMaxDensity * m_nDensityFactor));
    m_Spins[0].SetPos32(Round(m_fDensity * m_nDensityFactor));
    m_Spins[1].SetRange32(Round(m_fMinLength * m_nLengthFactor), Round(m_fMaxLength * m_nLengthFactor));
    m_Spins[1].SetPos32(Round(m_fLength * m_nLengthFactor));
}

void CBlindParamsBase::DoDataExchange(CDataExchange* dx) {
    m_nAngle = NormaliseAngle(m_nAngle);
    if (!dx->m_bSaveAndValidate) {
        CString text;
        text.Format("%d", m_nAngle);
        SetDlgItemText(kAngle, text);
    }
    // While the dial is reporting its own angle it is left alone, since setting it then would
    // interfere with the change in progress.
    if (m_Dial.GetSafeHwnd() && !m_Dial.m_bNotifying)
        m_Dial.SetAngle(m_nAngle);
    DDX_Text(dx, kLength, m_fLength);
    DDV_MinMaxFloat(dx, m_fLength, m_fMinLength, m_fMaxLength);
    DDX_Text(dx, kDensity, m_fDensity);
    // Densities in inches are whole numbers of lines, so they are checked as integers against
    // limits that were rounded the same way. A failed check leaves this method at once, and the
    // code below it does not run.
    if (m_bInch)
        DDV_MinMaxInt(dx, int(m_fDensity), int(m_fMinDensity), int(m_fMaxDensity));
    else
        DDV_MinMaxFloat(dx, m_fDensity, m_fMinDensity, m_fMaxDensity);
    DDX_Text(dx, kAngle, m_nAngle);
    if (dx->m_bSaveAndValidate) {
        // What was typed is shown as the degree it means: 370 as 10, -10 as 350.
        m_nAngle = NormaliseAngle(m_nAngle);
        CString text;
        text.Format("%d", m_nAngle);
        // The text is rewritten only when it differs, so a field that is already right keeps its
        // caret and sends no message.
        if (ReadText(*this, kAngle) != text)
            SetDlgItemText(kAngle, text);
        if (m_Dial.GetSafeHwnd() && !m_Dial.m_bNotifying)
            m_Dial.SetAngle(m_nAngle);
    }
    DDV_MinMaxInt(dx, m_nAngle, 0, 359);
    DDX_Check(dx, kOutline, m_bOutline);
    ClampAndShowValues();
}

// Forces both values into their limits, so a metric length of 9 becomes 5.0. The fields show
// rounded text, while the members keep the finer value.
void CBlindParamsBase::ClampAndShowValues() {
    m_fLength = std::max(std::min(m_fLength, m_fMaxLength), m_fMinLength);
    m_fDensity = std::max(std::min(m_fDensity, m_fMaxDensity), m_fMinDensity);
    CString density, length;
    if (m_bInch) {
        density.Format("%d", Round(m_fDensity));
        length.Format("%.2f", Round(m_fLength * 100.0) / 100.0);
    } else {
        density.Format("%.1f", Round(m_fDensity * 10.0) / 10.0);
        length.Format("%.1f", Round(m_fLength * 10.0) / 10.0);
    }
    // Writing a field sends EN_CHANGE, which marks the page as changed. Without this comparison
    // every exchange would do so, and OnOK would run the hatch again for nothing.
    if (ReadText(*this, kDensity) != density)
        SetDlgItemText(kDensity, density);
    if (ReadText(*this, kLength) != length)
        SetDlgItemText(kLength, length);
}

// Nothing is computed here. The refresh button comes on, and the reason it was grey is cleared.
void CBlindParamsBase::MarkChanged() {
    m_bUpToDate = FALSE;
    m_Greyed.Enable(GetDlgItem(kRefresh), TRUE, 0);
}

void CBlindParamsBase::OnValueChange() {
    // The spins are subclassed late in OnInitDialog, so their handle tells the user's edits from
    // the first filling of the fields.
    if (m_Spins[0].GetSafeHwnd())
        MarkChanged();
}

void CBlindParamsBase::OnValueKillFocus() {
    // When the exchange fails it stops before its own clamping, so the values are put back into
    // range and shown here.
    if (!UpdateData(TRUE))
        ClampAndShowValues();
}

void CBlindParamsBase::OnAngleUpdate() {
    if (!m_Dial.GetSafeHwnd())
        return;
    // An empty or half-typed field counts as the number read so far, or 0. The angle may be
    // outside 0 to 359 here, and the next exchange normalises it.
    m_nAngle = std::atoi(ReadText(*this, kAngle));
    if (!m_Dial.m_bNotifying)
        m_Dial.SetAngle(m_nAngle);
    MarkChanged();
}

// Writing the text comes back through OnAngleUpdate, which then leaves the dial alone because it
// is still notifying.
LRESULT CBlindParamsBase::OnDegreeChanged(WPARAM, LPARAM) {
    m_nAngle = m_Dial.GetAngle();
    CString text;
    text.Format("%d", m_nAngle);
    SetDlgItemText(kAngle, text);
    if (CWnd* edit = GetDlgItem(kAngle))
        edit->SetFocus();
    MarkChanged();
    return 1;
}

// The notification comes before the spin takes its step, so the spin is first set to what the
// field says. In inches a typed 0.12 gives position 12, a step of one makes it 13, and OnVScroll
// writes 0.13. The flag tells OnVScroll which spin is moving.
void CBlindParamsBase::OnSpinDelta(NMHDR* header, LRESULT* result) {
    const UINT id = UINT(header->idFrom);
    if (id == kAngleSpin) {
        m_bAngleSpin = TRUE;
        m_Spins[2].SetPos32(NormaliseAngle(std::atoi(ReadText(*this, kAngle))));
    } else {
        const bool density = id == kDensitySpin;
        (density ? m_bDensitySpin : m_bLengthSpin) = TRUE;
        const int position =
            Round(std::atof(ReadText(*this, density ? kDensity : kLength)) * (density ? m_nDensityFactor : m_nLengthFactor));
        // An empty or unreadable field gives 0, which lies outside both ranges, so the spin keeps
        // its last position.
        if (position != 0)
            m_Spins[density ? 0 : 1].SetPos32(position);
    }
    *result = 0;
}

// The three flags set by OnSpinDelta decide which field gets the new position, and the one used is
// cleared so that a later scroll does not write the field again.
void CBlindParamsBase::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    CString text;
    if (m_bDensitySpin) {
        const int p = m_Spins[0].GetPos32();
        if (m_bInch)
            text.Format("%d", p);
        else
            text.Format("%.1f", p / 10.0);
        SetDlgItemText(kDensity, text);
        m_bDensitySpin = FALSE;
    } else if (m_bLengthSpin) {
        const int p = m_Spins[1].GetPos32();
        text.Format(m_bInch ? "%.2f" : "%.1f", m_bInch ? p / 100.0 : p / 10.0);
        SetDlgItemText(kLength, text);
        m_bLengthSpin = FALSE;
    } else if (m_bAngleSpin) {
        // Wraps the circle: 360 becomes 0, and a step of one below 0 becomes 359. The spin is set
        // to the wrapped value too, so the next step goes on from there.
        int p = m_Spins[2].GetPos32();
        if (p >= 360)
            p = 0;
        if (p < 0)
            p += 360;
        m_nAngle = p;
        m_Spins[2].SetPos32(p);
        text.Format("%d", p);
        SetDlgItemText(kAngle, text);
        if (m_Dial.GetSafeHwnd())
            m_Dial.SetAngle(p);
        m_bAngleSpin = FALSE;
    }
    MarkChanged();
    CDialog::OnVScroll(code, position, bar);
}

void CBlindParamsBase::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    const int t1 = m_Sliders[0].GetPos(), t2 = m_Sliders[1].GetPos();
    // A scroll message that leaves both sliders at their tones must not mark the preview as out of
    // date.
    if (t1 != m_nTone1 || t2 != m_nTone2) {
        m_nTone1 = t1, m_nTone2 = t2;
        MarkChanged();
    }
    CDialog::OnHScroll(code, position, bar);
}

// The record is in millimetres whatever the page shows. The rounded inch limits can convert to
// just outside the metric range: 0.20 inches is 5.08 mm, so the value is clamped to 5.0.
void CBlindParamsBase::WriteRecord() {
    if (m_bInch) {
        m_pParams->density = std::clamp(float(Units::PerInchToPerMm(m_fDensity)), 2.5f, 5.0f);
        m_pParams->length = std::clamp(float(Units::InchesToMm(m_fLength)), 1.2f, 5.0f);
    } else {
        m_pParams->density = m_fDensity;
        m_pParams->length = m_fLength;
    }
    m_pParams->angle = m_nAngle;
}

// Returns without running, and without marking the preview as current, when the engine, the
// pictures or the rectangle are missing or nothing is left of the rectangle.
void CBlindParamsBase::RunHatch() {
    if (!m_pEngine || !m_pSource || !m_pWorkRect || !m_Working.GetDIB())
        return;
    CWaitCursor wait;
    // The rectangle is the wizard's, in the source picture: kept inside the toned copy.
    CRect r = *m_pWorkRect;
    r &= CRect(0, 0, m_Working.GetWidth(), m_Working.GetHeight());
    const int w = r.Width(), h = r.Height(), pw = m_Working.GetWidth(), ph = m_Working.GetHeight();
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return;
    // The engine is given pointers into this buffer and into the mask copy, so both are declared
    // here and last until the lines are made.
    std::vector<BYTE> cut;
    const BYTE* rows = CutOut(m_Working, r, cut);
    CBitmapEx maskCopy;
    const BYTE* maskRows = nullptr;
    if (m_pMask && m_pMask->GetDIB()) {
        // The mask is converted to true colour on a copy, which leaves the wizard's mask in its
        // own format.
        maskCopy.CopyHandle(*m_pMask);
        maskCopy.IncreaseColorTrue();
        maskRows = maskCopy.FindBitmapBits();
    }
    RGBQUAD colours[4];
    for (int k = 0; k < 4; ++k)
        colours[k] = Quad(m_pColData ? m_pColData->GetRGBValue(m_pParams->threads[k]) : RGB(0, 0, 0));
    m_pEngine->SetBmpImg(rows, maskRows, w, h, m_bColour, maskCopy.GetWidth(), maskCopy.GetHeight());
    // The engine gets the rectangle's share of the placed size, divided by ten. With 150 of 300
    // rows and a placed height of 800, that is 150 x 800 / 3000 = 40.
    m_pEngine->SetParam(m_pParams->length, m_pParams->density, m_pParams->angle, h * m_nPlacedHeight / (ph * 10),
                        w * m_nPlacedWidth / (pw * 10), m_bColour ? colours : nullptr);
    if (m_bColour)
        m_pEngine->MakeColorStitch(0);
    else
        m_pEngine->MakeMonoStitch();
    ++m_nHatchRuns;
    m_bUpToDate = TRUE;
    m_Greyed.Enable(GetDlgItem(kRefresh), FALSE, kPreviewShown);
}

// The record and the toned copy are renewed before the colour step and the hatch, which read them.
// If a field fails its check, nothing is changed and the old lines stay.
void CBlindParamsBase::RefreshPreview() {
    if (!UpdateData(TRUE))
        return;
    WriteRecord();
    AdjustPicture(*m_pSource, m_Working, m_nTone1, m_nTone2);
    ColourStep();
    RunHatch();
    Invalidate(FALSE);
    if (m_Preview.GetSafeHwnd())
        m_Preview.Invalidate(FALSE);
}

void CBlindParamsBase::RecordWindow() {
    CRect own;
    GetWindowRect(&own);
    m_nWindowX = own.left, m_nWindowY = own.top, m_nWindowWidth = own.Width(), m_nWindowHeight = own.Height();
}

void CBlindParamsBase::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // When the preview is current, the engine already holds the lines for these values, so OK does
    // not repeat the slow run.
    if (!m_bUpToDate) {
        WriteRecord();
        AdjustPicture(*m_pSource, m_Working, m_nTone1, m_nTone2);
        ColourStep();
        RunHatch();
    }
    RecordWindow();
    EndDialog(IDOK);
}

void CBlindParamsBase::OnCancel() {
    if (UpdateData(TRUE))
        EndDialog(IDCANCEL);
}

void CBlindParamsBase::OnBack() {
    if (!UpdateData(TRUE))
        return;
    RecordWindow();
    EndDialog(kBackResult);
}

void CBlindParamsBase::OnOutline() {
    // The outline is only painted over the lines, so switching it needs a repaint and no new
    // hatch.
    if (UpdateData(TRUE) && m_Preview.GetSafeHwnd())
        m_Preview.Invalidate(FALSE);
}

void CBlindParamsBase::DrawLines(CDC* dc, const CRect& client) {
    CRect rc = client;
    rc.DeflateRect(1, 1);
    dc->FillSolidRect(&rc, RGB(255, 255, 255));
    if (!m_pEngine || !m_pSource || !m_pWorkRect || m_pSource->GetWidth() <= 0 || m_pSource->GetHeight() <= 0 ||
        rc.Width() <= 0 || rc.Height() <= 0)
        return;
    const RotateLines* lines = m_pEngine->GetRLines();
    // The placed size is reduced to the share the working rectangle covers, which gives the
    // proportions of the hatched area.
    const double W = double(m_nPlacedWidth) * m_pWorkRect->Width() / m_pSource->GetWidth();
    const double H = double(m_nPlacedHeight) * m_pWorkRect->Height() / m_pSource->GetHeight();
    if (W <= 0 || H <= 0)
        return;
    double scale;
    int dx = 0, dy = 0;
    // The tighter side sets the scale and the other is centred. An area of 200 x 100 in a 300 x
    // 300 preview gets scale 1.5 and a vertical offset of 75.
    if (H / W < double(rc.Height()) / rc.Width()) {
        scale = rc.Width() / W;
        dy = int((rc.Height() - H * scale) / 2);
    } else {
        scale = rc.Height() / H;
        dx = int((rc.Width() - W * scale) / 2);
    }
    dx += rc.left, dy += rc.top;
    if (lines)
        DrawGroups(dc, *lines, scale, dx, dy);
    if (!m_bOutline)
        return;
    // Takes the centring margins off both sides to get the drawn area back: in that example 300
    // less 2 x 75 leaves a height of 150.
    const int left = dx, top = dy, width = rc.Width() - 2 * (dx - rc.left), height = rc.Height() - 2 * (dy - rc.top);
    CPen pen(PS_SOLID, 5, m_pHost ? m_pHost->clothColour : RGB(255, 255, 255));
    CPen* old = dc->SelectObject(&pen);
    const int oldMode = dc->SetROP2(R2_COPYPEN);
    // The shape's points are in thousandths of the drawn area. Without a shape the area's own
    // rectangle is drawn, while a shape with no points draws nothing.
    const CFPoints* shape = m_pHost ? m_pHost->outlineShape : nullptr;
    if (shape) {
        if (shape->GetSize() > 0) {
            auto at = [&](int i) {
                const CFPoint& p = (*shape)[i];
                return CPoint(int(width * p.x / 1000) + left, int(height * p.y / 1000) + top);
            };
            dc->MoveTo(at(0));
            for (int i = 1; i < shape->GetSize(); ++i)
                dc->LineTo(at(i));
            dc->LineTo(at(0));
        }
    } else {
        dc->MoveTo(left, top);
        dc->LineTo(left + width - 1, top);
        dc->LineTo(left + width - 1, top + height - 1);
        dc->LineTo(left, top + height - 1);
        dc->LineTo(left, top);
    }
    dc->SetROP2(oldMode);
    // The pen is a local object, so the old one must be back in the device context before this
    // method ends.
    dc->SelectObject(old);
}

namespace {

// Uses the pen the caller has selected. A polyline with fewer than two points has no segment to
// draw and is skipped.
void DrawPolylines(CDC* dc, const RotateLineGroup& group, double scale, int dx, int dy) {
    for (int j = 0; j < group.polylineCount; ++j) {
        const CFLPointArray& line = group.polylines[j];
        if (line.GetSize() < 2)
            continue;
        auto at = [&](int i) {
            const CFLPoint p = line.GetAt(i);
            return CPoint(int(p.x * scale) + dx, int(p.y * scale) + dy);
        };
        dc->MoveTo(at(0));
        for (int i = 1; i < line.GetSize(); ++i)
            dc->LineTo(at(i));
    }
}

} // namespace

// ---- four colours

BEGIN_MESSAGE_MAP(CBlindColParamsDlg, CBlindParamsBase)
    ON_CBN_SELCHANGE(CBlindColParamsDlg::kChart, &CBlindColParamsDlg::OnChartChanged)
    ON_CBN_SELCHANGE(CBlindColParamsDlg::kMode, &CBlindColParamsDlg::OnModeChanged)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CBlindColParamsDlg::CBlindColParamsDlg(CWnd* parent) : CBlindParamsBase(IDD, 1, parent) {}

void CBlindColParamsDlg::InitColours() {
    m_ChartCombo.SubclassDlgItem(kChart, this);
    if (m_pColData)
        FillChartCombo(m_ChartCombo, *m_pColData, m_nChart, m_pHost ? m_pHost->languageId : 0);
    m_ModeCombo.SubclassDlgItem(kMode, this);
    // The order of the entries is the meaning of m_nColorMode: 0 picks from the picture, and 1 to
    // 4 select rows 0 to 3 of the table in ApplyColorMode. A mode of -1 selects no entry.
    m_ModeCombo.AddString(AfxLoadString(kFromPictureLabel));
    for (const char* mode : {"CMYK", "RGBK", "CRYK", "BMYK"})
        m_ModeCombo.AddString(mode);
    FitComboDropWidth(&m_ModeCombo, false);
    m_ModeCombo.SetCurSel(m_nColorMode);
    m_Swatches.paint = [this](CDC* dc, const CRect& client) { PaintSwatches(dc, client); };
    m_Swatches.SubclassDlgItem(kSwatches, this);
    m_Greyed.Enable(GetDlgItem(kPickThread), FALSE, kNoSlot);
}

void CBlindColParamsDlg::ColourStart() {
    // Mode -1 marks threads chosen by hand, which are kept when the page opens. With any other
    // mode the four threads are worked out afresh.
    if (m_nColorMode == -1 && m_bHatchRecompute == 0)
        return;
    m_bHatchRecompute = 0;
    ApplyColorMode();
}

// Missing chart data and a chart number out of range count as empty too, so code that runs after
// this check can index the chart freely.
bool CBlindColParamsDlg::ChartIsEmpty() const {
    return !m_pColData || m_nChart < 0 || m_nChart >= m_pColData->GetChartNum() ||
           m_pColData->GetThreadNum(m_nChart) <= 0;
}

void CBlindColParamsDlg::UpdateOk() {
    const bool empty = ChartIsEmpty();
    m_Greyed.Enable(GetDlgItem(IDOK), !empty, kEmptyChart);
    m_Greyed.Enable(GetDlgItem(kMode), !empty, kEmptyChart);
}

void CBlindColParamsDlg::ApplyColorMode() {
    if (m_nColorMode < 0)
        return;
    if (ChartIsEmpty()) {
        // No thread to choose from: the four threads stay, and the user is told once.
        if (!m_bToldEmpty)
            TellUser(m_pHost, kEmptyChartMessage);
        m_bToldEmpty = true;
        UpdateOk();
        return;
    }
    UpdateOk();
    if (m_nColorMode == 0) {
        PickColorsFromPicture();
    } else {
        static const COLORREF kCyan = RGB(0, 160, 198), kMagenta = RGB(240, 2, 127), kYellow = RGB(255, 255, 0),
                              kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0),
                              kBlue = RGB(0, 0, 255);
        static const COLORREF kModes[4][4] = {{kCyan, kMagenta, kYellow, kBlack},
                                              {kRed, kGreen, kBlue, kBlack},
                                              {kCyan, kRed, kYellow, kBlack},
                                              {kBlue, kMagenta, kYellow, kBlack}};
        CBitmapEx measure;
        // Each slot takes the thread nearest to its base colour, and the first one wins a tie. The
        // chart has at least one thread here, so one is found. Slots are filled independently, so
        // a small chart can give the same thread twice.
        for (int slot = 0; slot < 4; ++slot) {
            const RGBQUAD base = Quad(kModes[m_nColorMode - 1][slot]);
            double best = 0;
            int found = -1;
            for (int t = 0; t < m_pColData->GetThreadNum(m_nChart); ++t) {
                const double d = measure.ColorDistance(Quad(m_pColData->GetColor(m_nChart, t)), base, 0);
                if (found < 0 || d < best)
                    best = d, found = t;
            }
            m_pParams->threads[slot] = m_pColData->GetID(m_nChart, found);
        }
    }
    // The selected slot may now hold another thread, so the selection is dropped and the pick
    // button goes grey until a swatch is clicked.
    m_nSlot = -1;
    m_Greyed.Enable(GetDlgItem(kPickThread), FALSE, kNoSlot);
}

void CBlindColParamsDlg::PickColorsFromPicture() {
    const int T = m_pColData->GetThreadNum(m_nChart);
    const int n = std::min(10, T);
    const int base = ChartBase(*m_pColData, m_nChart);
    std::vector<int> found(size_t(n), 0);
    {
        CWaitCursor wait;
        const int ph = m_Working.GetHeight();
        const CRect rows(m_pWorkRect->left, ph - m_pWorkRect->bottom, m_pWorkRect->right, ph - m_pWorkRect->top);
        CBitmapEx none;
        CBitmapEx& mask = m_pMask ? *m_pMask : none;
        m_Working.GetOptimizeColor(n, found.data(), nullptr, mask, mask.GetDIB() != nullptr, rows, 16, T,
                                   const_cast<RGBQUAD*>(m_pColorTable) + base, -1, -1);
    }
    for (int& j : found)
        j = std::clamp(j, 0, T - 1);
    std::vector<int> picked; // positions in found
    // With four threads or fewer, n equals T and there is nothing to choose between. The free
    // slots start over from the chart's first thread: with three threads the fourth slot takes
    // thread 0.
    if (n <= 4) {
        std::vector<int> chosen(found);
        for (int i = n; i < 4; ++i)
            chosen.push_back(i % T);
        for (int slot = 0; slot < 4; ++slot)
            m_pParams->threads[slot] = m_pColData->GetID(m_nChart, chosen[size_t(slot)]);
        return;
    }
    auto colour = [&](int pos) { return m_pColData->GetColor(m_nChart, found[size_t(pos)]); };
    // The table entry after all the threads holds the background colour that the found colours are
    // compared with.
    const RGBQUAD back = m_pColorTable[m_nThreadTotal];
    int excluded = -1;
    long long nearest = -1;
    for (int i = 0; i < n; ++i) {
        const COLORREF c = colour(i);
        const long long dr = GetRValue(c) - back.rgbRed, dg = GetGValue(c) - back.rgbGreen,
                        db = GetBValue(c) - back.rgbBlue;
        const long long d = dr * dr + dg * dg + db * db;
        if (nearest < 0 || d < nearest)
            nearest = d, excluded = i;
    }
    // The colour nearest the background is left out only when it is really close. A difference of
    // 16 in each channel gives 3 x 256 = 768, which is already too far.
    if (nearest >= 768)
        excluded = -1;
    // The four rounds look for a strong blue with little red, a strong red with little green, a
    // strong green with little blue, and the darkest colour. The lowest score wins and a colour is
    // used once. At least five were found and at most one is excluded, so each round finds one.
    std::vector<bool> taken(size_t(n), false);
    for (int k = 0; k < 4; ++k) {
        int best = -1;
        long long score = 0;
        for (int i = 0; i < n; ++i) {
            if (taken[size_t(i)] || i == excluded)
                continue;
            const COLORREF c = colour(i);
            const long long r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            long long s = 0;
            switch (k) {
            case 0: s = (255 - b) * (255 - b) + r * r; break;
            case 1: s = (255 - r) * (255 - r) + g * g; break;
            case 2: s = (255 - g) * (255 - g) + b * b; break;
            default: s = (30 * r + 59 * g + 11 * b) / 100; break;
            }
            if (best < 0 || s < score)
                best = i, score = s;
        }
        if (best >= 0)
            taken[size_t(best)] = true;
    }
    // The threads go into the slots in the order they were found, not in the order of the four
    // rounds.
    int slot = 0;
    for (int i = 0; i < n && slot < 4; ++i)
        if (taken[size_t(i)])
            m_pParams->threads[slot++] = m_pColData->GetID(m_nChart, found[size_t(i)]);
}

void CBlindColParamsDlg::OnChartChanged() {
    if (m_pColData)
        m_nChart = ChartOfComboIndex(*m_pColData, m_ChartCombo.GetCurSel());
    // Threads chosen by hand give way to picking from the picture, so that the next refresh takes
    // threads from the new chart.
    if (m_nColorMode == -1) {
        m_nColorMode = 0;
        m_ModeCombo.SetCurSel(0);
    }
    m_bToldEmpty = false;
    UpdateOk();
    MarkChanged();
}

void CBlindColParamsDlg::OnModeChanged() {
    m_nColorMode = m_ModeCombo.GetCurSel();
    MarkChanged();
}

void CBlindColParamsDlg::SelectSwatchAt(CPoint point) {
    CWnd* swatches = GetDlgItem(kSwatches);
    if (!swatches)
        return;
    CRect rc;
    swatches->GetClientRect(&rc);
    rc.DeflateRect(1, 1);
    // The click arrives in the dialog's coordinates and is moved into those of the swatch control
    // before the test.
    MapWindowPoints(swatches, &point, 1);
    if (!rc.PtInRect(point) || rc.Width() < 4)
        return;
    // A width that does not divide by four leaves spare pixels at the right: at width 101 a swatch
    // counts as 25, so x 100 would give 4 and is held at 3. The width check above keeps the
    // divisor from being 0.
    m_nSlot = std::min(3, (point.x - rc.left) / (rc.Width() / 4));
    m_Greyed.Enable(GetDlgItem(kPickThread), TRUE, 0);
    m_Swatches.Invalidate(FALSE);
}

void CBlindColParamsDlg::OnLButtonUp(UINT flags, CPoint point) {
    SelectSwatchAt(point);
    CDialog::OnLButtonUp(flags, point);
}

void CBlindColParamsDlg::OnPickThread() {
    if (m_nSlot < 0)
        return;
    UINT chosen = m_pParams->threads[m_nSlot];
    if (!chooseThread || !chooseThread(chosen))
        return;
    m_pParams->threads[m_nSlot] = chosen;
    // The mode is set to -1 before the refresh, because ApplyColorMode does nothing for a negative
    // mode and so cannot replace the thread just picked.
    m_nColorMode = -1;
    m_ModeCombo.SetCurSel(-1);
    RefreshPreview();
}

void CBlindColParamsDlg::PaintSwatches(CDC* dc, const CRect& client) {
    CRect rc = client;
    rc.DeflateRect(1, 1);
    const int sw = rc.Width();
    int left = rc.left + 1;
    for (int k = 0; k < 4; ++k) {
        // Each right edge is computed from the full width, so rounding does not add up: a width of
        // 102 gives edges at 25, 51, 76 and 102. The next swatch starts one pixel further on,
        // which leaves a gap.
        const int right = rc.left + (k + 1) * sw / 4;
        CRect swatch(left, rc.top, right, rc.bottom);
        dc->FillSolidRect(&swatch, m_pColData ? m_pColData->GetRGBValue(m_pParams->threads[k]) : RGB(0, 0, 0));
        if (k == m_nSlot) {
            CRect mark = swatch;
            mark.DeflateRect(4, 4);
            CBrush white(RGB(255, 255, 255));
            CPen pen(PS_SOLID, 1, RGB(1, 0, 0));
            CBrush* oldBrush = dc->SelectObject(&white);
            CPen* oldPen = dc->SelectObject(&pen);
            dc->Ellipse(&mark);
            dc->SelectObject(oldPen);
            dc->SelectObject(oldBrush);
        }
        left = right + 1;
    }
}

void CBlindColParamsDlg::DrawGroups(CDC* dc, const RotateLines& lines, double scale, int dx, int dy) {
    CPalette* palette = m_pHost ? m_pHost->palette : nullptr;
    for (int g = 0; g < lines.count; ++g) {
        // Groups number their thread from 1 while the slots start at 0. A number out of range is
        // held at the first or last slot.
        const int slot = std::clamp(lines.groups[g].usePosition - 1, 0, 3);
        const COLORREF colour = m_pColData ? m_pColData->GetRGBValue(m_pParams->threads[slot]) : RGB(0, 0, 0);
        CPen pen(PS_SOLID, 1, Nearest(palette, colour));
        CPen* old = dc->SelectObject(&pen);
        DrawPolylines(dc, lines.groups[g], scale, dx, dy);
        dc->SelectObject(old);
    }
}

// ---- one colour

CBlindMonoParamsDlg::CBlindMonoParamsDlg(CWnd* parent) : CBlindParamsBase(IDD, 0, parent) {}

void CBlindMonoParamsDlg::InitColours() {
    m_Label.SubclassDlgItem(kThread, this);
    if (m_pHost)
        m_Label.SetPalette(m_pHost->palette);
    // The request for the darkest thread holds for one opening only. It is cleared here, so a
    // thread the user picks later is not replaced when the page opens again.
    if (m_bDarkestFirst) {
        m_bDarkestFirst = 0;
        PickDarkestThread();
    } else if (m_pColData) {
        m_Label.SetColorInfo(*m_pColData, m_nThread, m_pHost ? m_pHost->languageId : 0);
    }
}

void CBlindMonoParamsDlg::PickDarkestThread() {
    if (!m_pColData)
        return;
    // An id of 0 means that no thread was found, and the present one is kept.
    if (const UINT id = DarkestThread(*m_pColData, m_pColData->GetCurrentChart()))
        m_nThread = id;
    m_Label.SetColorInfo(*m_pColData, m_nThread, m_pHost ? m_pHost->languageId : 0);
}

void CBlindMonoParamsDlg::OnPickThread() {
    UINT chosen = m_nThread;
    if (!chooseThread || !chooseThread(chosen))
        return;
    m_nThread = chosen;
    if (m_pColData)
        m_Label.SetColorInfo(*m_pColData, m_nThread, m_pHost ? m_pHost->languageId : 0);
    RefreshPreview();
}

// With one colour only the first group is drawn. The thread is looked up at paint time and is not
// passed to the engine.
void CBlindMonoParamsDlg::DrawGroups(CDC* dc, const RotateLines& lines, double scale, int dx, int dy) {
    if (lines.count < 1)
        return;
    const COLORREF colour = m_pColData ? m_pColData->GetRGBValue(m_nThread) : RGB(0, 0, 0);
    CPen pen(PS_SOLID, 1, Nearest(m_pHost ? m_pHost->palette : nullptr, colour));
    CPen* old = dc->SelectObject(&pen);
    DrawPolylines(dc, lines.groups[0], scale, dx, dy);
    dc->SelectObject(old);
}
