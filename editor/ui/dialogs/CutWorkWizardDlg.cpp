/*
 * Collects the settings of a five-step wizard and shows a picture for each step; the values stay
 * in public members and nothing here writes them to the profile. Opening reads the stored values
 * or the defaults, sets up spins, pattern list and optional dial, then pushes the members into the
 * controls. A step, pattern or default change updates the members, greys what no longer applies
 * and invalidates, and painting then picks the pictures from the members. A spin click comes in
 * two parts: the notification copies the typed text into the spin, and the scroll message that
 * follows turns the new position back into value and text.
 */
#include "editor/ui/dialogs/CutWorkWizardDlg.h"

#include "platform/core/strings/Numbers.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Profile section read by ProfileInt and ProfileString when the opener has set no hook of its own.
constexpr LPCTSTR kCutworkWizSection = "Hoopdesk";

// Plain decimal without sign padding or degree mark, so that LeadingInt and DDX_Text can read the
// field back; 32 characters hold any int.
CString CutworkDirectionText(int degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", degrees);
    return CString(text);
}

} // namespace

// minimum, maximum, default in millimetres; the same in inches; the spin ranges of both units.
const wizardlen::Range CCutWorkWizardDlg::kInterval = {2.0f, 10.0f, 3.0f, 0.08f, 0.39f, 0.12f, 20, 100, 8, 39, false};
// The value and spin columns must agree: here 3.0 to 6.0 mm is 30 to 60 spin steps of 0.1 mm, and
// 0.12 to 0.24 inch is 12 to 24 steps of 0.01 inch.
const wizardlen::Range CCutWorkWizardDlg::kWidth = {3.0f, 6.0f, 4.0f, 0.12f, 0.24f, 0.16f, 30, 60, 12, 24, false};
// The last member marks a density, which steps differently in inches: 5.0 to 7.0 becomes 50 to 70
// steps, but 127 to 178 is used one to one.
const wizardlen::Range CCutWorkWizardDlg::kDensity = {5.0f, 7.0f, 6.5f, 127.0f, 178.0f, 165.0f, 50, 70, 127, 178, true};

// The ten step buttons share one handler, which relies on their ids running without a gap from
// IDC_PRERUN_ON (9377) to IDC_SATIN_OFF (9386). The spins need both their UDN_DELTAPOS entry and
// ON_WM_VSCROLL, since neither handler alone completes a click.
BEGIN_MESSAGE_MAP(CCutWorkWizardDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PRERUN_ON, IDC_SATIN_OFF, &CCutWorkWizardDlg::OnStepClicked)
    ON_CBN_SELCHANGE(IDC_PATTERN, &CCutWorkWizardDlg::OnPatternChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_INTERVAL_SPIN, &CCutWorkWizardDlg::OnIntervalSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_DIRECTION_SPIN, &CCutWorkWizardDlg::OnDirectionSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_WIDTH_SPIN, &CCutWorkWizardDlg::OnWidthSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_DENSITY_SPIN, &CCutWorkWizardDlg::OnDensitySpin)
    ON_WM_VSCROLL()
    ON_EN_KILLFOCUS(IDC_INTERVAL, &CCutWorkWizardDlg::OnIntervalLeft)
    ON_EN_KILLFOCUS(IDC_WIDTH, &CCutWorkWizardDlg::OnWidthLeft)
    ON_EN_KILLFOCUS(IDC_DENSITY, &CCutWorkWizardDlg::OnDensityLeft)
    ON_EN_CHANGE(IDC_DIRECTION, &CCutWorkWizardDlg::OnDirectionChanged)
    ON_MESSAGE(WM_DIAL_TURNED, &CCutWorkWizardDlg::OnDialTurned)
    ON_BN_CLICKED(IDC_DEFAULT, &CCutWorkWizardDlg::OnDefault)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCutWorkWizardDlg::CCutWorkWizardDlg(CWnd* parent) : CDialog(IDD, parent) {}

CCutWorkWizardDlg::~CCutWorkWizardDlg() = default;

// The opener's hook goes first, then the application's profile; with neither, the caller's default
// comes back, so the dialog also works without an application object.
int CCutWorkWizardDlg::ProfileInt(LPCTSTR key, int defaultValue) const {
    if (m_readProfileInt)
        return m_readProfileInt(key, defaultValue);
    CWinApp* app = AfxGetApp();
    return app ? int(app->GetProfileInt(kCutworkWizSection, key, defaultValue)) : defaultValue;
}

// Same order of sources as ProfileInt, with an empty string when there is neither hook nor
// application; ReadStoredValues takes an empty text as nothing stored.
CString CCutWorkWizardDlg::ProfileString(LPCTSTR key) const {
    if (m_readProfileString)
        return m_readProfileString(key);
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString(kCutworkWizSection, key, "") : CString();
}

int CCutWorkWizardDlg::NormaliseDirection(int degrees) {
    // Widened first, because negating the lowest int would overflow.
    long long value = degrees;
    // -30 gives 360 - 30 = 330. An exact multiple such as -360 gives 360 - 0 = 360, which the
    // final remainder turns into 0.
    if (value < 0)
        value = 360 - (-value % 360);
    return int(value % 360);
}

// Changes members and the dial only; the caller has to run UpdateControls and UpdateData(FALSE)
// for the fields to follow, as OnDefault does.
void CCutWorkWizardDlg::ApplyDefaults() {
    m_bPreRun = m_bCutwork = m_bPostRun = m_bNetFill = m_bSatin = TRUE;
    // A radio member is the index of the chosen button in its group, so 0 is the "on" button and 1
    // the "off" button, the reverse of the flags above.
    m_nPreRunRadio = m_nCutworkRadio = m_nPostRunRadio = m_nNetFillRadio = m_nSatinRadio = 0;
    m_nNetFillPattern = 0;
    // The direction is reset together with the dial, so that the two cannot show different angles.
    if (m_pDial) {
        m_nNetDirection = 0;
        if (m_setDialAngle)
            m_setDialAngle(m_pDial.get(), 0);
    }
    // The defaults are taken in the dialog's unit: the interval, for example, is 3.0 in
    // millimetres or 0.12 in inches.
    m_fNetInterval = kInterval.Default(m_nUnit);
    m_fSatinWidth = kWidth.Default(m_nUnit);
    m_fSatinDensity = kDensity.Default(m_nUnit);
}

// Fills the members from the profile before any control is set from them. The lengths are
// converted from the unit they were stored in to m_nUnit, which the opener must therefore set
// before the dialog starts.
void CCutWorkWizardDlg::ReadStoredValues() {
    // The direction entry stands for the whole set: if it reads as -1 nothing is taken as stored,
    // and the other entries are not looked at.
    if (ProfileInt("CWWizNetDirection", -1) == -1) {
        ApplyDefaults();
        // Without a dial the defaults leave the direction alone; nothing stored means 0.
        m_nNetDirection = 0;
        return;
    }
    m_nNetDirection = ProfileInt("CWWizNetDirection", 0);
    m_bPreRun = ProfileInt("CWWizPreRun", 1);
    m_bCutwork = ProfileInt("CWWizCutwork", 1);
    m_bPostRun = ProfileInt("CWWizPostRun", 1);
    m_bNetFill = ProfileInt("CWWizNetFill", 1);
    m_bSatin = ProfileInt("CWWizSatin", 1);
    m_nNetFillPattern = ProfileInt("CWWizNetFillPattern", 0);
    // This is the unit the stored lengths are in, which may differ from the one the dialog shows
    // now.
    const int storedUnit = ProfileInt("CWWizSysUnit", 0);
    // An empty entry is the millimetre default, whatever unit the rest was stored in.
    const auto readLength = [&](LPCTSTR key, const wizardlen::Range& range) {
        const CString text = ProfileString(key);
        const float value = text.IsEmpty() ? range.defMm : float(std::atof(text.GetString()));
        return wizardlen::ChangeUnit(value, storedUnit, m_nUnit, range.density);
    };
    m_fNetInterval = readLength("CWWizNetInterval", kInterval);
    m_fSatinWidth = readLength("CWWizSatinWidth", kWidth);
    m_fSatinDensity = readLength("CWWizSatinDensity", kDensity);
    // The radio indices are not stored; they are derived from the flags, so this has to come after
    // the flags are read.
    m_nPreRunRadio = m_bPreRun ? 0 : 1;
    m_nCutworkRadio = m_bCutwork ? 0 : 1;
    m_nPostRunRadio = m_bPostRun ? 0 : 1;
    m_nNetFillRadio = m_bNetFill ? 0 : 1;
    m_nSatinRadio = m_bSatin ? 0 : 1;
}

// The order matters: values first, then the spins that start from them, then the pattern list and
// the dial, and only then UpdateControls and UpdateData, which need all the controls to exist.
BOOL CCutWorkWizardDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ReadStoredValues();

    // The pictures take the size of the sample picture, each round its own centre.
    CBitmap sample;
    // Without the sample bitmap the pictures keep the size and place of the dialog layout.
    if (sample.LoadBitmap(IDB_SIZE)) {
        BITMAP info{};
        sample.GetBitmap(&info);
        for (UINT id = IDC_PICTURE_FIRST; id < IDC_PICTURE_FIRST + 5; ++id) {
            if (CWnd* picture = GetDlgItem(id)) {
                CRect rect;
                picture->GetWindowRect(&rect);
                ScreenToClient(&rect);
                // The centre is kept while the size changes: a picture centred on x = 100 with a
                // 60 wide bitmap starts at 70.
                const CPoint centre = rect.CenterPoint();
                picture->MoveWindow(centre.x - info.bmWidth / 2, centre.y - info.bmHeight / 2, info.bmWidth,
                                    info.bmHeight);
            }
        }
    }

    // The spins count whole steps, so each gets its range and start position through the length's
    // Range and the dialog's unit.
    wizardlen::SetWizardSpin(this, IDC_INTERVAL_SPIN, kInterval, m_nUnit, m_fNetInterval);
    wizardlen::SetWizardSpin(this, IDC_WIDTH_SPIN, kWidth, m_nUnit, m_fSatinWidth);
    wizardlen::SetWizardSpin(this, IDC_DENSITY_SPIN, kDensity, m_nUnit, m_fSatinDensity);
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_DIRECTION_SPIN))) {
        // One degree a step at first, five a step once the arrow has been held for two seconds.
        UDACCEL accel[2] = {{0, 1}, {2, 5}};
        spin->SetAccel(2, accel);
        // The range reaches beyond 0 to 359 so that a step can cross the ends; OnVScroll folds the
        // result back. The 10 below zero leave room for the faster step of five.
        spin->SetRange32(-10, 360);
        spin->SetPos32(m_nNetDirection);
    }
    // Each unit has its own label control, of which just one is shown per length.
    const BOOL inches = m_nUnit != 0;
    for (const UINT id : {IDC_INTERVAL_INCH, IDC_WIDTH_INCH, IDC_DENSITY_INCH})
        ShowControl(id, inches);
    for (const UINT id : {IDC_INTERVAL_MM, IDC_WIDTH_MM, IDC_DENSITY_MM})
        ShowControl(id, !inches);

    // The pattern list: under its label, from the interval field's left edge to the direction
    // spin's right edge, as high as that spin.
    CRect label, field, spinRect;
    CWnd* labelWnd = GetDlgItem(IDC_PATTERN_LABEL);
    CWnd* fieldWnd = GetDlgItem(IDC_INTERVAL);
    CWnd* spinWnd = GetDlgItem(IDC_DIRECTION_SPIN);
    // The rectangles are turned into client coordinates because the list is created, and the dial
    // moved, relative to the dialog.
    if (labelWnd && fieldWnd && spinWnd) {
        labelWnd->GetWindowRect(&label);
        fieldWnd->GetWindowRect(&field);
        spinWnd->GetWindowRect(&spinRect);
        ScreenToClient(&label);
        ScreenToClient(&field);
        ScreenToClient(&spinRect);
    }
    auto box = std::make_unique<CNetFillComboBox>();
    const CRect boxRect(field.left, label.bottom + 2, spinRect.right, label.bottom + 2 + spinRect.Height());
    // The list is placed by these three controls, so if one is missing or the list cannot be
    // created, the set-up ends here, before the dial is made and the values are shown.
    if (!labelWnd || !fieldWnd || !spinWnd ||
        !box->Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     boxRect, this, IDC_PATTERN))
        return FALSE;
    // Three entries must exist before LoadPatterns; their indices 0 to 2 are the pattern numbers
    // PictureOf adds to its first bitmap id.
    for (int i = 0; i < 3; ++i)
        box->AddString("");
    box->LoadPatterns();
    m_pPatternBox = std::move(box);

    // The dial needs both its placeholder in the layout and the opener's factory; m_pDial
    // otherwise stays null, and the code that uses it tests for that.
    if (CWnd* place = GetDlgItem(IDC_DIAL_PLACE); place && m_createDial) {
        CRect placeRect, direction;
        place->GetWindowRect(&placeRect);
        ScreenToClient(&placeRect);
        // The dial is square, with the shorter side of its placeholder: 80 by 60 gives 60 by 60.
        const int side = std::min(placeRect.Width(), placeRect.Height());
        m_pDial = m_createDial(this, CRect(placeRect.left, placeRect.top, placeRect.left + side, placeRect.top + side),
                               IDC_DIAL);
        if (m_pDial && GetDlgItem(IDC_DIRECTION)) {
            GetDlgItem(IDC_DIRECTION)->GetWindowRect(&direction);
            ScreenToClient(&direction);
            // The final place is lined up with the interval field's left edge and centred on the
            // height of the direction field.
            m_pDial->MoveWindow(field.left, direction.CenterPoint().y - side / 2, side, side);
            if (m_setDialAngle)
                m_setDialAngle(m_pDial.get(), m_nNetDirection);
        }
    }

    // Has to follow the creation of list and dial, as it greys them too and selects the pattern.
    // UpdateData then replaces the values the base class showed before the stored ones were read.
    UpdateControls();
    UpdateData(FALSE);
    // Tab order follows the window order, and a control created at run time is not in its layout
    // place, so the list is put right behind the net fill's "on" button.
    if (CWnd* netFillOn = GetDlgItem(IDC_NETFILL_ON))
        m_pPatternBox->SetWindowPos(netFillOn, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Runs both ways: UpdateData(FALSE) fills the controls, UpdateData(TRUE) reads and checks them. A
// length out of range ends the exchange at its check, so the fields after it are not read in that
// pass.
void CCutWorkWizardDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, int(IDC_PRERUN_ON), m_nPreRunRadio);
    DDX_Radio(dx, int(IDC_CUTWORK_ON), m_nCutworkRadio);
    DDX_Radio(dx, int(IDC_POSTRUN_ON), m_nPostRunRadio);
    DDX_Radio(dx, int(IDC_NETFILL_ON), m_nNetFillRadio);
    DDX_Radio(dx, int(IDC_SATIN_ON), m_nSatinRadio);
    DDX_Text(dx, int(IDC_INTERVAL), m_fNetInterval);
    DDV_MinMaxFloat(dx, m_fNetInterval, kInterval.Min(m_nUnit), kInterval.Max(m_nUnit));
    // DDX_Text writes a float in its own general form; writing the field again gives it the
    // wizard's format for the unit. On reading, it also tidies what was typed.
    SetDlgItemText(IDC_INTERVAL, wizardlen::Format(m_fNetInterval, m_nUnit, false));
    DDX_Text(dx, int(IDC_DIRECTION), m_nNetDirection);
    // Folded before the range check, so a typed 400 is accepted as 40 and -30 as 330 instead of
    // raising a message.
    m_nNetDirection = NormaliseDirection(m_nNetDirection);
    SetDlgItemText(IDC_DIRECTION, CutworkDirectionText(m_nNetDirection));
    DDV_MinMaxInt(dx, m_nNetDirection, 0, 359);
    DDX_Text(dx, int(IDC_WIDTH), m_fSatinWidth);
    DDV_MinMaxFloat(dx, m_fSatinWidth, kWidth.Min(m_nUnit), kWidth.Max(m_nUnit));
    SetDlgItemText(IDC_WIDTH, wizardlen::Format(m_fSatinWidth, m_nUnit, false));
    DDX_Text(dx, int(IDC_DENSITY), m_fSatinDensity);
    DDV_MinMaxFloat(dx, m_fSatinDensity, kDensity.Min(m_nUnit), kDensity.Max(m_nUnit));
    SetDlgItemText(IDC_DENSITY, wizardlen::Format(m_fSatinDensity, m_nUnit, true));
}

// Goes through m_Greyed and not EnableWindow alone, so that the tip with the reason follows the
// state.
void CCutWorkWizardDlg::EnableControl(UINT id, BOOL enable, UINT whyId) {
    m_Greyed.Enable(GetDlgItem(id), enable, whyId);
}

// A control missing from the layout is passed over.
void CCutWorkWizardDlg::ShowControl(UINT id, BOOL show) {
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Brings the enabled state of the net fill and satin settings in line with m_bNetFill and
// m_bSatin. It reads the flags and not the radio buttons, so the flags must be up to date before
// the call. Only inputs get a reason text; labels pass 0.
void CCutWorkWizardDlg::UpdateControls() {
    for (const UINT id : {IDC_PATTERN_LABEL, IDC_NETFILL_LABEL1, IDC_NETFILL_LABEL2, IDC_INTERVAL_SPIN,
                          IDC_DIRECTION_SPIN, IDC_INTERVAL, IDC_DIRECTION, IDC_INTERVAL_MM, IDC_INTERVAL_INCH,
                          IDC_DIAL_PLACE})
        EnableControl(id, m_bNetFill,
                      id == IDC_INTERVAL || id == IDC_INTERVAL_SPIN || id == IDC_DIRECTION ||
                              id == IDC_DIRECTION_SPIN
                          ? 9793
                          : 0);
    if (m_pPatternBox) {
        m_Greyed.Enable(m_pPatternBox.get(), m_bNetFill, 9793);
        // A selection set here is no choice of the user's: the pattern stays for the net fill.
        m_bSettingPattern = TRUE;
        // With the net fill off the list shows no selection, while m_nNetFillPattern keeps the
        // choice for when it is turned on again.
        m_pPatternBox->SetCurSel(m_bNetFill ? m_nNetFillPattern : -1);
        m_bSettingPattern = FALSE;
    }
    if (m_pDial)
        m_Greyed.Enable(m_pDial.get(), m_bNetFill, 9793);
    for (const UINT id : {IDC_SATIN_LABEL1, IDC_SATIN_LABEL2, IDC_WIDTH_SPIN, IDC_DENSITY_SPIN, IDC_WIDTH, IDC_DENSITY,
                          IDC_WIDTH_MM, IDC_WIDTH_INCH, IDC_DENSITY_MM, IDC_DENSITY_INCH})
        EnableControl(id, m_bSatin,
                      id == IDC_WIDTH || id == IDC_WIDTH_SPIN || id == IDC_DENSITY || id == IDC_DENSITY_SPIN
                          ? 9794
                          : 0);
}

// The radio groups are read into their index members first; the flag of the clicked step is then
// the negated index, as index 0 means on.
void CCutWorkWizardDlg::OnStepClicked(UINT id) {
    UpdateData(TRUE);
    switch (id) {
    case IDC_PRERUN_ON:
    case IDC_PRERUN_OFF:
        m_bPreRun = !m_nPreRunRadio;
        break;
    case IDC_CUTWORK_ON:
    case IDC_CUTWORK_OFF:
        m_bCutwork = !m_nCutworkRadio;
        break;
    case IDC_POSTRUN_ON:
    case IDC_POSTRUN_OFF:
        m_bPostRun = !m_nPostRunRadio;
        break;
    case IDC_NETFILL_ON:
    case IDC_NETFILL_OFF:
        m_bNetFill = !m_nNetFillRadio;
        break;
    // The message map sends only ids of the ten step buttons here, so what is left is the satin
    // pair.
    default:
        m_bSatin = !m_nSatinRadio;
        break;
    }
    UpdateControls();
    // The pictures are chosen while painting, so a repaint is what makes them follow the new
    // flags.
    Invalidate();
}

void CCutWorkWizardDlg::OnPatternChanged() {
    if (m_bSettingPattern)
        return;
    if (m_pPatternBox)
        m_nNetFillPattern = m_pPatternBox->GetCurSel();
    UpdateData(FALSE);
    Invalidate();
}

// Runs before the spin moves. Typing changes only the field, so the spin may hold an old position;
// setting it from the text makes the step start from what the user sees. The result 0 lets the
// step go ahead.
void CCutWorkWizardDlg::SyncLengthSpin(UINT fieldId, const wizardlen::Range& range, int& typed, NMHDR* header,
                                       LRESULT* result) {
    // Tells OnVScroll which of the four spins moved, since the same scroll handler serves them
    // all.
    typed = TRUE;
    CString text;
    GetDlgItemText(fieldId, text);
    const int steps = wizardlen::StepsOfText(text, m_nUnit, range.density);
    // A field that reads as nothing leaves the spin where it was.
    if (steps != 0) {
        if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(UINT(header->idFrom))))
            spin->SetPos32(steps);
    }
    *result = 0;
}

void CCutWorkWizardDlg::OnIntervalSpin(NMHDR* header, LRESULT* result) {
    SyncLengthSpin(IDC_INTERVAL, kInterval, m_bIntervalTyped, header, result);
}
void CCutWorkWizardDlg::OnWidthSpin(NMHDR* header, LRESULT* result) {
    SyncLengthSpin(IDC_WIDTH, kWidth, m_bWidthTyped, header, result);
}
void CCutWorkWizardDlg::OnDensitySpin(NMHDR* header, LRESULT* result) {
    SyncLengthSpin(IDC_DENSITY, kDensity, m_bDensityTyped, header, result);
}

// Same first half of a click as for the lengths, but 0 is a real direction here, so the position
// is set whatever the text reads as.
void CCutWorkWizardDlg::OnDirectionSpin(NMHDR* header, LRESULT* result) {
    m_bDirectionTyped = TRUE;
    CString text;
    GetDlgItemText(IDC_DIRECTION, text);
    const int degrees = NormaliseDirection(LeadingInt(text.Left(16).Std()));
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(UINT(header->idFrom))))
        spin->SetPos32(degrees);
    *result = 0;
}

// Second half of a spin click: the spin has moved, and its position becomes the value and the
// field's text. Each flag is cleared once handled, so a later scroll from elsewhere does not
// overwrite a field.
void CCutWorkWizardDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    const auto spinPos = [this](UINT id) {
        auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(id));
        return spin ? spin->GetPos32() : 0;
    };
    if (m_bIntervalTyped) {
        m_fNetInterval = wizardlen::ValueOfSteps(spinPos(IDC_INTERVAL_SPIN), m_nUnit, false);
        SetDlgItemText(IDC_INTERVAL, wizardlen::Format(m_fNetInterval, m_nUnit, false));
        m_bIntervalTyped = FALSE;
    }
    if (m_bDirectionTyped) {
        // Stepping down by five from 0 gives -5 and so 355; stepping up from 359 gives 360 and so
        // 0.
        int degrees = spinPos(IDC_DIRECTION_SPIN);
        // The spin runs a step past either end so that the direction wraps round.
        if (degrees >= 360)
            degrees = 0;
        else if (degrees < 0)
            degrees += 360;
        m_nNetDirection = degrees;
        SetDlgItemText(IDC_DIRECTION, CutworkDirectionText(degrees));
        m_bDirectionTyped = FALSE;
    }
    if (m_bWidthTyped) {
        m_fSatinWidth = wizardlen::ValueOfSteps(spinPos(IDC_WIDTH_SPIN), m_nUnit, false);
        SetDlgItemText(IDC_WIDTH, wizardlen::Format(m_fSatinWidth, m_nUnit, false));
        m_bWidthTyped = FALSE;
    }
    if (m_bDensityTyped) {
        // For a density, true chooses the density's own step scale, which must match the flag in
        // kDensity.
        m_fSatinDensity = wizardlen::ValueOfSteps(spinPos(IDC_DENSITY_SPIN), m_nUnit, true);
        SetDlgItemText(IDC_DENSITY, wizardlen::Format(m_fSatinDensity, m_nUnit, true));
        m_bDensityTyped = FALSE;
    }
    CDialog::OnVScroll(code, position, bar);
}

// Checks a length as soon as its field loses the focus, through the same exchange as OK, and puts
// a usable value in place if the check fails.
void CCutWorkWizardDlg::LeaveLength(UINT fieldId, float& value, const wizardlen::Range& range) {
    // The range message takes the focus and can set off another kill-focus while the first is
    // still being handled; without this the check would nest.
    if (m_bLeaving)
        return;
    CWnd* focus = CWnd::GetFocus();
    const int focusId = focus ? focus->GetDlgCtrlID() : 0;
    // Someone leaving the field for Cancel or Default is giving the typed value up, so no range
    // message should stop them.
    if (focusId == int(IDC_CANCEL) || focusId == int(IDC_DEFAULT))
        return;
    m_bLeaving = TRUE;
    if (!UpdateData(TRUE)) {
        CString text;
        GetDlgItemText(fieldId, text);
        // An interval of 12 mm, for instance, fails against the maximum of 10; the text is read
        // again and clamped by this field's range. On success the exchange has already formatted
        // the field.
        value = wizardlen::Clamp(float(std::atof(text.GetString())), range, m_nUnit);
        SetDlgItemText(fieldId, wizardlen::Format(value, m_nUnit, range.density));
    }
    m_bLeaving = FALSE;
}

void CCutWorkWizardDlg::OnIntervalLeft() { LeaveLength(IDC_INTERVAL, m_fNetInterval, kInterval); }
void CCutWorkWizardDlg::OnWidthLeft() { LeaveLength(IDC_WIDTH, m_fSatinWidth, kWidth); }
void CCutWorkWizardDlg::OnDensityLeft() { LeaveLength(IDC_DENSITY, m_fSatinDensity, kDensity); }

// Makes the dial follow while the user types. The number is kept as typed and the field is not
// rewritten, which would disturb the typing; 400 becomes 40 at the next UpdateData(TRUE).
void CCutWorkWizardDlg::OnDirectionChanged() {
    if (!m_pDial)
        return;
    CString text;
    GetDlgItemText(IDC_DIRECTION, text);
    m_nNetDirection = LeadingInt(text.Std());
    if (m_setDialAngle)
        m_setDialAngle(m_pDial.get(), m_nNetDirection);
}

// The dial's own message: its angle is read through the hook and goes into both member and field.
// The focus then moves to the field, ready for typing a correction.
LRESULT CCutWorkWizardDlg::OnDialTurned(WPARAM, LPARAM) {
    if (m_pDial && m_getDialAngle) {
        m_nNetDirection = m_getDialAngle(m_pDial.get());
        SetDlgItemText(IDC_DIRECTION, CutworkDirectionText(m_nNetDirection));
        if (CWnd* field = GetDlgItem(IDC_DIRECTION))
            field->SetFocus();
    }
    return 1;
}

// The spins are not reset here; the next click on one sets it from the field's new text.
void CCutWorkWizardDlg::OnDefault() {
    ApplyDefaults();
    UpdateControls();
    UpdateData(FALSE);
    Invalidate();
}

// Pure choice from the current flags, with no drawing, so it can be asked at any time.
void CCutWorkWizardDlg::PictureOf(int index, UINT& bitmap, BOOL& greyed) const {
    // The pattern can be -1 when the list has no selection, or any number from the profile;
    // clamping keeps the bitmap id within the three of its set.
    const int pattern = std::clamp(m_nNetFillPattern, 0, 2);
    greyed = FALSE;
    switch (index) {
    case 0:
        bitmap = IDB_PRERUN;
        greyed = !m_bPreRun;
        break;
    case 1:
        // A skipped cutwork step has a bitmap of its own and is therefore not greyed.
        bitmap = m_bCutwork ? IDB_CUTWORK : IDB_NO_CUTWORK;
        break;
    case 2:
        bitmap = IDB_POSTRUN;
        greyed = !m_bPostRun;
        break;
    case 3:
        // Pattern 1 shows 9413. With the net fill off the third net picture is shown, greyed,
        // whatever pattern is kept.
        bitmap = m_bNetFill ? IDB_NET_FIRST + UINT(pattern) : IDB_NET_FIRST + 2;
        greyed = !m_bNetFill;
        break;
    default:
        // The satin picture includes the net only when both steps are on: pattern 1 then gives
        // 9417. In the other cases it is the satin alone, greyed if the satin itself is off.
        bitmap = m_bSatin && m_bNetFill ? IDB_SATIN_NET_FIRST + UINT(pattern) : IDB_SATIN_ALONE;
        greyed = !m_bSatin;
        break;
    }
}

// Each picture has its own bitmap and id slot, handed over together so that they stay a pair.
void CCutWorkWizardDlg::SetPicture(int index) {
    UINT bitmap = 0;
    BOOL greyed = FALSE;
    PictureOf(index, bitmap, greyed);
    wizardlen::ShowStepPicture(this, IDC_PICTURE_FIRST + UINT(index), m_pictures[size_t(index)],
                               m_pictureIds[size_t(index)], bitmap, greyed);
}

// The base class paints first; the five pictures are then brought up to date, which is why the
// handlers above need only invalidate.
void CCutWorkWizardDlg::OnPaint() {
    CDialog::OnPaint();
    for (int index = 0; index < 5; ++index)
        SetPicture(index);
}

void CCutWorkWizardDlg::OnDestroy() {
    CDialog::OnDestroy();
    for (CBitmap& bitmap : m_pictures)
        bitmap.DeleteObject();
    // Cleared along with the bitmaps, so that no slot still names a picture that has been deleted.
    m_pictureIds.fill(0);
}
