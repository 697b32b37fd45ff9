/*
 * Runs the wizard page on which an appliqué's piece line, tack-down and cover stitching are
 * chosen. OnInitDialog loads the stored settings, converts the lengths to the current unit and
 * fills the controls. After that each handler brings its choice into the members, has
 * UpdateControls show and grey what fits, and invalidates the window, because OnPaint is where the
 * four step pictures are chosen. The spins work in whole steps and reach their fields in two
 * stages, SyncSpin before the step and OnVScroll after it.
 */
#include "editor/ui/dialogs/AppliqueWizardDlg.h"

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
#include "platform/ui/windows/Wnd.h"

#include <cstdlib>

namespace {

constexpr LPCTSTR kAppliqueWizSection = "Hoopdesk";

} // namespace

// minimum, maximum, default in millimetres; the same in inches; the spin ranges of both units.
const wizardlen::Range CAppliqueWizardDlg::kWidth = {2.0f, 10.0f, 3.0f, 0.08f, 0.39f, 0.12f, 20, 100, 8, 39, false};
const wizardlen::Range CAppliqueWizardDlg::kDensity = {0.2f, 7.0f, 4.5f, 6.0f, 178.0f, 114.0f, 2, 70, 6, 178, true};
const wizardlen::Range CAppliqueWizardDlg::kInterval = {1.0f, 20.0f, 5.0f, 0.04f, 0.79f, 0.2f, 10, 200, 4, 79, false};
const wizardlen::Range CAppliqueWizardDlg::kPitch = {1.0f, 10.0f, 2.0f, 0.04f, 0.39f, 0.08f, 10, 100, 4, 39, false};

BEGIN_MESSAGE_MAP(CAppliqueWizardDlg, CDialog)
    ON_BN_CLICKED(IDC_PIECE_ON, &CAppliqueWizardDlg::OnPieceClicked)
    ON_BN_CLICKED(IDC_PIECE_OFF, &CAppliqueWizardDlg::OnPieceClicked)
    ON_BN_CLICKED(IDC_TACKDOWN_ON, &CAppliqueWizardDlg::OnTackDownClicked)
    ON_BN_CLICKED(IDC_TACKDOWN_OFF, &CAppliqueWizardDlg::OnTackDownClicked)
    ON_BN_CLICKED(IDC_PIECE_KIND0, &CAppliqueWizardDlg::OnPieceKindClicked)
    ON_BN_CLICKED(IDC_PIECE_KIND1, &CAppliqueWizardDlg::OnPieceKindClicked)
    ON_CBN_SELCHANGE(IDC_TACKDOWN_KIND, &CAppliqueWizardDlg::OnTackDownKindChanged)
    ON_CBN_SELCHANGE(IDC_COVER_KIND, &CAppliqueWizardDlg::OnCoverKindChanged)
    ON_BN_CLICKED(IDC_HOLE, &CAppliqueWizardDlg::OnHoleClicked)
    ON_BN_CLICKED(IDC_DEFAULT, &CAppliqueWizardDlg::OnDefault)
    ON_NOTIFY(UDN_DELTAPOS, IDC_WIDTH_SPIN, &CAppliqueWizardDlg::OnWidthSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_DENSITY_SPIN, &CAppliqueWizardDlg::OnDensitySpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_INTERVAL_SPIN, &CAppliqueWizardDlg::OnIntervalSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PITCH_SPIN, &CAppliqueWizardDlg::OnPitchSpin)
    ON_WM_VSCROLL()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CAppliqueWizardDlg::CAppliqueWizardDlg(CWnd* parent) : CDialog(IDD, parent) {}

// A reader set by the owner goes before the application's profile. With neither, the default comes
// back, so the dialog also works without an application object.
int CAppliqueWizardDlg::ProfileInt(LPCTSTR key, int defaultValue) const {
    if (m_readProfileInt)
        return m_readProfileInt(key, defaultValue);
    CWinApp* app = AfxGetApp();
    return app ? int(app->GetProfileInt(kAppliqueWizSection, key, defaultValue)) : defaultValue;
}

CString CAppliqueWizardDlg::ProfileString(LPCTSTR key) const {
    if (m_readProfileString)
        return m_readProfileString(key);
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString(kAppliqueWizSection, key, "") : CString();
}

void CAppliqueWizardDlg::SetCoverDefaults() {
    m_fCoverWidth = kWidth.Default(m_nUnit);
    m_fCoverDensity = kDensity.Default(m_nUnit);
    m_fCoverInterval = kInterval.Default(m_nUnit);
    m_fCoverPitch = kPitch.Default(m_nUnit);
}

// Sets the members only; a caller with the window open has to bring the controls up to date
// afterwards, as OnDefault does. The unit stays, and the lengths take their defaults in it.
void CAppliqueWizardDlg::ApplyDefaults() {
    m_bPiece = TRUE;
    m_bTackDown = TRUE;
    // The radio members are button indexes within their groups: 0 is the first button, which means
    // "on" for the piece and the tack-down.
    m_nPieceRadio = m_nTackDownRadio = m_nPieceKindRadio = 0;
    m_nPieceKind = 0;
    m_nTackDownKind = 2;
    m_nCoverKind = 0;
    m_bHole = FALSE;
    SetCoverDefaults();
}

void CAppliqueWizardDlg::ReadStoredValues() {
    // The unit entry tells whether anything was stored: if it is missing, -1 comes back and the
    // other entries are not read.
    if (ProfileInt("AppliqueWizSysUnit", -1) == -1) {
        ApplyDefaults();
        return;
    }
    const int storedUnit = ProfileInt("AppliqueWizSysUnit", 0);
    m_bPiece = ProfileInt("AppliqueWizPiece", 1);
    // Without a multi-needle hoop the stored kind is passed over, as its buttons are greyed and
    // the user could not change it back.
    m_nPieceKind = m_bMultiNeedleHoop ? ProfileInt("AppliqueWizPieceKind", 0) : 0;
    m_bTackDown = ProfileInt("AppliqueWizTackDown", 1);
    m_nTackDownKind = ProfileInt("AppliqueWizTackDownKind", 2);
    m_nCoverKind = ProfileInt("AppliqueWizCoverKind", 0);
    // An empty entry stands for the default of the unit the values were stored in, so that the
    // change of unit below treats it like any stored value.
    const auto readLength = [&](LPCTSTR key, const wizardlen::Range& range) {
        const CString text = ProfileString(key);
        const float value = text.IsEmpty() ? range.Default(storedUnit) : float(std::atof(text.GetString()));
        // Each length is read in the unit it was stored in and converted once, so settings saved
        // in millimetres open correctly in inches. Density is flagged because it converts the
        // other way round.
        return wizardlen::ChangeUnit(value, storedUnit, m_nUnit, range.density);
    };
    m_fCoverWidth = readLength("AppliqueWizCoverWidth", kWidth);
    m_fCoverDensity = readLength("AppliqueWizCoverDensity", kDensity);
    m_fCoverInterval = readLength("AppliqueWizCoverInterval", kInterval);
    m_fCoverPitch = readLength("AppliqueWizCoverPitch", kPitch);
    m_bHole = m_bHoleAllowed ? ProfileInt("AppliqueWizHole", 1) : FALSE;
    // The flags are turned into button indexes, so a TRUE becomes 0. This has to follow the
    // reading above, and UpdateData(FALSE) in OnInitDialog then shows the result.
    m_nPieceRadio = m_bPiece ? 0 : 1;
    m_nTackDownRadio = m_bTackDown ? 0 : 1;
    m_nPieceKindRadio = m_nPieceKind == 1 ? 1 : 0;
}

// The base class comes first, as it runs the first data exchange with the values from
// construction. The stored ones are read after it and reach the controls with the
// UpdateData(FALSE) at the end.
BOOL CAppliqueWizardDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ReadStoredValues();

    wizardlen::SetWizardSpin(this, IDC_WIDTH_SPIN, kWidth, m_nUnit, m_fCoverWidth);
    wizardlen::SetWizardSpin(this, IDC_DENSITY_SPIN, kDensity, m_nUnit, m_fCoverDensity);
    wizardlen::SetWizardSpin(this, IDC_INTERVAL_SPIN, kInterval, m_nUnit, m_fCoverInterval);
    wizardlen::SetWizardSpin(this, IDC_PITCH_SPIN, kPitch, m_nUnit, m_fCoverPitch);
    // Any unit but 0 means inches. For 0 the unit labels keep the texts of the dialog's layout.
    if (m_nUnit) {
        CString inch, linesPerInch;
        inch.LoadString(IDS_INCH);
        linesPerInch.LoadString(IDS_LINES_PER_INCH);
        for (const UINT id : {IDC_WIDTH_UNIT, IDC_INTERVAL_UNIT, IDC_PITCH_UNIT})
            SetDlgItemText(id, inch);
        SetDlgItemText(IDC_DENSITY_UNIT, linesPerInch);
    }

    // Both combo boxes get the same three names in the same order, so that the selected index is
    // the kind itself; the change handlers store GetCurSel directly. ResetContent first drops
    // entries the box already has, which would shift the indexes.
    for (const UINT comboId : {IDC_TACKDOWN_KIND, IDC_COVER_KIND}) {
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(comboId))) {
            combo->ResetContent();
            for (const UINT stringId : {IDS_KIND_FIRST, IDS_KIND_SECOND, IDS_KIND_THIRD}) {
                CString text;
                text.LoadString(stringId);
                combo->AddString(text);
            }
        }
    }
    SelectKinds();

    // The pictures take the size of the pieces' picture, each round its own centre.
    CBitmap sample;
    // If the bitmap cannot be loaded, the pictures keep the size the layout gave them.
    if (sample.LoadBitmap(IDB_PIECE)) {
        BITMAP info{};
        sample.GetBitmap(&info);
        // The four picture controls must have consecutive ids; PictureOf and SetPicture count on
        // the same order.
        for (UINT id = IDC_PICTURE_FIRST; id < IDC_PICTURE_FIRST + 4; ++id) {
            if (CWnd* picture = GetDlgItem(id)) {
                CRect rect;
                picture->GetWindowRect(&rect);
                // GetWindowRect gives screen coordinates, but MoveWindow expects those of the
                // dialog.
                ScreenToClient(&rect);
                const CPoint centre = rect.CenterPoint();
                picture->MoveWindow(centre.x - info.bmWidth / 2, centre.y - info.bmHeight / 2, info.bmWidth,
                                    info.bmHeight);
            }
        }
    }

    ShowControl(IDC_HOLE, m_bHoleAllowed);
    if (!m_bHoleAllowed)
        m_bHole = FALSE;
    ShowControl(IDC_PIECE_KIND0, TRUE);
    ShowControl(IDC_PIECE_KIND1, TRUE);

    UpdateControls();
    UpdateData(FALSE);
    return TRUE;
}

void CAppliqueWizardDlg::SelectKinds() {
    // Whatever is neither 0 nor 1 selects the third entry, so an odd stored number such as 7 still
    // gives a valid selection. The member itself is not changed.
    const auto kindIndex = [](int kind) { return kind == 0 || kind == 1 ? kind : 2; };
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TACKDOWN_KIND)))
        combo->SetCurSel(kindIndex(m_nTackDownKind));
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COVER_KIND)))
        combo->SetCurSel(kindIndex(m_nCoverKind));
}

namespace {

// A length of the dialog exchanged, checked against its range and shown in its canonical form.
void ExchangeAppliqueLength(CDataExchange* dx, CWnd* dialog, UINT id, float& value, const wizardlen::Range& range,
                            int unit) {
    DDX_Text(dx, int(id), value);
    // When reading from the controls, a value outside the range ends the exchange here by an
    // exception, so the line below does not replace what the user typed.
    DDV_MinMaxFloat(dx, value, range.Min(unit), range.Max(unit));
    dialog->SetDlgItemText(id, wizardlen::Format(value, unit, range.density));
}

} // namespace

void CAppliqueWizardDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The radio groups come before the lengths, so a click on one has reached its member even if a
    // length then fails its check.
    DDX_Radio(dx, int(IDC_PIECE_ON), m_nPieceRadio);
    DDX_Radio(dx, int(IDC_TACKDOWN_ON), m_nTackDownRadio);
    DDX_Radio(dx, int(IDC_PIECE_KIND0), m_nPieceKindRadio);
    ExchangeAppliqueLength(dx, this, IDC_WIDTH, m_fCoverWidth, kWidth, m_nUnit);
    // Only the fields the cover kind shows are exchanged. A hidden field is neither checked nor
    // written, so it cannot block the dialog with a message about something the user does not see.
    if (m_nCoverKind != 0) {
        ExchangeAppliqueLength(dx, this, IDC_INTERVAL, m_fCoverInterval, kInterval, m_nUnit);
        ExchangeAppliqueLength(dx, this, IDC_PITCH, m_fCoverPitch, kPitch, m_nUnit);
    } else {
        ExchangeAppliqueLength(dx, this, IDC_DENSITY, m_fCoverDensity, kDensity, m_nUnit);
    }
    DDX_Check(dx, int(IDC_HOLE), m_bHole);
}

void CAppliqueWizardDlg::ShowControl(UINT id, BOOL show) {
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CAppliqueWizardDlg::EnableControl(UINT id, BOOL enable, UINT whyId) {
    m_Greyed.Enable(GetDlgItem(int(id)), enable, whyId);
}

// Derives the visible and greyed state from the members alone, so it has to run after they change
// and can be called at any time. Kind 0 is the satin cover: it has a density and allows a
// tack-down, while the others have an interval and a pitch.
void CAppliqueWizardDlg::UpdateControls() {
    const BOOL satinCover = m_nCoverKind == 0;
    for (const UINT id : {IDC_TACKDOWN_LABEL, IDC_TACKDOWN_ON, IDC_TACKDOWN_OFF})
        EnableControl(id, satinCover, id == IDC_TACKDOWN_LABEL ? 0 : kSatinOnly);
    // The reason follows the outermost cause: with another cover kind, switching the tack-down on
    // would not help, so the satin reason goes first.
    EnableControl(IDC_TACKDOWN_KIND, satinCover && m_bTackDown, !satinCover ? kSatinOnly : kTackDownOff);

    ShowControl(IDC_COVER_LABEL_SATIN, satinCover);
    ShowControl(IDC_COVER_LABEL_STITCH, !satinCover);
    // The loops run over id ranges, so the density controls must be numbered without gaps from
    // label to unit, and those of interval and pitch together in the second range.
    for (UINT id = IDC_DENSITY_LABEL; id <= IDC_DENSITY_UNIT; ++id)
        ShowControl(id, satinCover);
    for (UINT id = IDC_INTERVAL_LABEL; id <= IDC_PITCH_UNIT; ++id)
        ShowControl(id, !satinCover);

    const BOOL pieceKinds = m_bMultiNeedleHoop && m_bPiece;
    // The missing hoop is named before the missing piece line, as it is what the user cannot
    // change with the buttons here.
    for (const UINT id : {IDC_PIECE_KIND0, IDC_PIECE_KIND1})
        EnableControl(id, pieceKinds, !m_bMultiNeedleHoop ? kMultiNeedleOnly : kNoPieceLine);
    Invalidate();
}

void CAppliqueWizardDlg::OnPieceClicked() {
    UpdateData(TRUE);
    // Index 0 is the "on" button, hence the negation.
    m_bPiece = !m_nPieceRadio;
    UpdateControls();
    Invalidate();
}

void CAppliqueWizardDlg::OnTackDownClicked() {
    UpdateData(TRUE);
    m_bTackDown = !m_nTackDownRadio;
    UpdateControls();
    Invalidate();
}

void CAppliqueWizardDlg::OnPieceKindClicked() {
    UpdateData(TRUE);
    // Read from the button itself instead of the radio member; PictureOf and the stored kind work
    // with this value.
    m_nPieceKind = IsDlgButtonChecked(IDC_PIECE_KIND1) ? 1 : 0;
    UpdateControls();
    Invalidate();
}

void CAppliqueWizardDlg::OnTackDownKindChanged() {
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TACKDOWN_KIND)))
        m_nTackDownKind = combo->GetCurSel();
    Invalidate();
}

// The new kind must be in its member before the two updates: UpdateControls swaps the density
// fields for interval and pitch by it, and the exchange then fills just the fields now shown.
void CAppliqueWizardDlg::OnCoverKindChanged() {
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COVER_KIND)))
        m_nCoverKind = combo->GetCurSel();
    UpdateControls();
    UpdateData(FALSE);
    Invalidate();
}

void CAppliqueWizardDlg::OnHoleClicked() { UpdateData(TRUE); }

void CAppliqueWizardDlg::OnDefault() {
    ApplyDefaults();
    // The combo boxes are not part of the data exchange, so their selection has to be set
    // separately.
    SelectKinds();
    UpdateControls();
    UpdateData(FALSE);
    Invalidate();
}

// Runs on a spin's notice that it is about to step. The typed text first becomes the spin's
// position, so the step starts from what the user sees: with 3.5 mm in the width field the spin is
// set to 35 and an up step leads to 36. The flag tells OnVScroll whose step it was, and the result
// 0 lets the step go ahead.
void CAppliqueWizardDlg::SyncSpin(UINT fieldId, const wizardlen::Range& range, int& typed, NMHDR* header,
                                  LRESULT* result) {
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

void CAppliqueWizardDlg::OnWidthSpin(NMHDR* header, LRESULT* result) {
    SyncSpin(IDC_WIDTH, kWidth, m_bWidthTyped, header, result);
}
void CAppliqueWizardDlg::OnDensitySpin(NMHDR* header, LRESULT* result) {
    SyncSpin(IDC_DENSITY, kDensity, m_bDensityTyped, header, result);
}
void CAppliqueWizardDlg::OnIntervalSpin(NMHDR* header, LRESULT* result) {
    SyncSpin(IDC_INTERVAL, kInterval, m_bIntervalTyped, header, result);
}
void CAppliqueWizardDlg::OnPitchSpin(NMHDR* header, LRESULT* result) {
    SyncSpin(IDC_PITCH, kPitch, m_bPitchTyped, header, result);
}

// Second half of a spin step: the spin's new position is turned back into a value and written to
// the field, 36 showing as 3.6 mm. The spin is found by the flag SyncSpin raised, not by the bar
// passed in, so a scroll without a flag changes no value.
void CAppliqueWizardDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    struct TypedValue {
        int* typed;
        float* value;
        const wizardlen::Range* range;
        UINT field, spin;
    };
    const TypedValue values[] = {
        {&m_bWidthTyped, &m_fCoverWidth, &kWidth, IDC_WIDTH, IDC_WIDTH_SPIN},
        {&m_bDensityTyped, &m_fCoverDensity, &kDensity, IDC_DENSITY, IDC_DENSITY_SPIN},
        {&m_bIntervalTyped, &m_fCoverInterval, &kInterval, IDC_INTERVAL, IDC_INTERVAL_SPIN},
        {&m_bPitchTyped, &m_fCoverPitch, &kPitch, IDC_PITCH, IDC_PITCH_SPIN},
    };
    for (const TypedValue& v : values) {
        if (!*v.typed)
            continue;
        if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(v.spin))) {
            *v.value = wizardlen::ValueOfSteps(spin->GetPos32(), m_nUnit, v.range->density);
            SetDlgItemText(v.field, wizardlen::Format(*v.value, m_nUnit, v.range->density));
        }
        *v.typed = FALSE;
        // One message belongs to one spin, so the search ends at the first raised flag, which has
        // just been cleared.
        break;
    }
    CDialog::OnVScroll(code, position, bar);
}

void CAppliqueWizardDlg::PictureOf(int index, UINT& bitmap, BOOL& greyed) const {
    // Just kind 0 has a picture of its own for each step; kinds 1 and 2 share theirs between
    // tack-down and cover.
    const auto kindPicture = [](int kind, UINT first) { return kind == 0 ? first : kind == 1 ? IDB_KIND1 : IDB_KIND2; };
    greyed = FALSE;
    switch (index) {
    case 0:
        greyed = !m_bPiece;
        bitmap = m_bPiece && m_nPieceKind == 1 ? IDB_PIECE_KIND1 : IDB_PIECE;
        break;
    case 1:
        bitmap = IDB_FABRIC;
        break;
    case 2:
        // The tack-down counts as absent both when switched off and when the cover is not satin.
        // Its greyed picture is then the first one, whatever kind is selected, so the chosen kind
        // is kept for later but not shown.
        greyed = !m_bTackDown || m_nCoverKind != 0;
        bitmap = greyed ? IDB_TACKDOWN0 : kindPicture(m_nTackDownKind, IDB_TACKDOWN0);
        break;
    default:
        bitmap = kindPicture(m_nCoverKind, IDB_COVER0);
        break;
    }
}

void CAppliqueWizardDlg::SetPicture(int index) {
    UINT bitmap = 0;
    BOOL greyed = FALSE;
    PictureOf(index, bitmap, greyed);
    wizardlen::ShowStepPicture(this, IDC_PICTURE_FIRST + UINT(index), m_pictures[size_t(index)],
                               m_pictureIds[size_t(index)], bitmap, greyed);
}

// The pictures are chosen anew at each paint from the current members. That is why the handlers
// only invalidate the dialog and do not touch the pictures themselves.
void CAppliqueWizardDlg::OnPaint() {
    CDialog::OnPaint();
    for (int index = 0; index < 4; ++index)
        SetPicture(index);
}

void CAppliqueWizardDlg::OnDestroy() {
    CDialog::OnDestroy();
    for (CBitmap& bitmap : m_pictures)
        bitmap.DeleteObject();
    // The ids are cleared together with the bitmaps, so none is left naming a picture that no
    // longer exists if the same object opens its window again.
    m_pictureIds.fill(0);
}
