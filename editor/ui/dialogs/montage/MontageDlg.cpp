/*
 * Turns the page's combos, scroll bars and buttons into changes of the working face in m_obj and
 * has the sheet redraw its preview. The part, size and chooser actions work on the kind in m_kind;
 * SelectKind sets it and brings the bars and the counter in line with the layout. While the pair
 * switch is on, part and size changes go to the kind's partner too. The chooser's result comes
 * back as a scroll message, so that it takes the same path as a move of the part bar.
 */
#include "editor/ui/dialogs/montage/MontageDlg.h"

#include "editor/ui/dialogs/montage/MontageView.h"
#include "editor/ui/dialogs/montage/PtObjProperty.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/framework/Ids.h"
#include "platform/framework/Styles.h"
#include "platform/ui/messages/MessageMap.h"

using namespace FaceCatalogue;

namespace {
// A string id; the control with the same number, the first of the extra choices, has nothing to do
// with it.
constexpr UINT kCounterFormat = 1385;
constexpr UINT kChooseBitmap = 1305;
constexpr int kPreviewSide = 180;
} // namespace

// The id ranges are tied to arithmetic in the handlers: a size button's id is itself the relation,
// and OnExtraChoice subtracts the first id of each group. Renumbering a control means changing
// both.
BEGIN_MESSAGE_MAP(CMontageDlg, CPropertyPageHelp)
ON_CBN_SELCHANGE(CMontageDlg::kFaceTypes, &CMontageDlg::OnFaceTypeChanged)
ON_CBN_SELCHANGE(CMontageDlg::kKinds, &CMontageDlg::OnKindChanged)
ON_WM_HSCROLL()
ON_CONTROL_RANGE(BN_CLICKED, 1369, 1373, &CMontageDlg::OnSizeButton)
ON_CONTROL_RANGE(BN_CLICKED, 1385, 1388, &CMontageDlg::OnExtraChoice)
ON_CONTROL_RANGE(BN_CLICKED, 1395, 1398, &CMontageDlg::OnExtraChoice)
ON_CONTROL_RANGE(BN_CLICKED, 1364, 1368, &CMontageDlg::OnExtraChoice)
ON_BN_CLICKED(CMontageDlg::kSymmetric, &CMontageDlg::OnSymmetricCheck)
ON_BN_CLICKED(CMontageDlg::kToggleSymmetric, &CMontageDlg::OnToggleSymmetric)
ON_BN_CLICKED(CMontageDlg::kChoose, &CMontageDlg::OnChooseParts)
ON_WM_PAINT()
END_MESSAGE_MAP()

int HandleScroll(CScrollBar* bar, UINT code, int thumb, CWnd* counter, int lineStep, int pageStep) {
    if (!bar)
        return -1;
    const int current = bar->GetScrollPos();
    int low = 0, high = 0;
    bar->GetScrollRange(&low, &high);
    int position = current;
    switch (code) {
    case SB_LINEUP:
        position -= lineStep;
        break;
    case SB_LINEDOWN:
        position += lineStep;
        break;
    case SB_PAGEUP:
        position -= pageStep;
        break;
    case SB_PAGEDOWN:
        position += pageStep;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        position = thumb;
        break;
    case SB_TOP:
        position = low;
        break;
    case SB_BOTTOM:
        position = high;
        break;
    // SB_ENDSCROLL ends up here as well; the codes before it have already set the position.
    default:
        return -1;
    }
    // Steps may overshoot: a page up of 5 from position 3, in a range that starts at 1, gives -2
    // and ends at 1.
    position = std::clamp(position, low, high);
    // Releasing the thumb sends SB_THUMBPOSITION for a place that SB_THUMBTRACK has often reached
    // already; the callers then skip a needless redraw.
    if (position == current)
        return -1;
    bar->SetScrollPos(position, TRUE);
    if (counter) {
        CString format, text;
        format.LoadString(kCounterFormat);
        text.Format(format.GetString(), position, high);
        counter->SetWindowText(text);
    }
    return position;
}

CMontageDlg::CMontageDlg(IPartsHost* host) : CPropertyPageHelp(IDD), m_obj(host) {
    // OnChooseParts treats an empty function like a cancelled chooser.
    runChooser = [](CMontageView& chooser) { return chooser.DoModal(); };
}

// Returns a reference, so the handlers can assign through it. With a host the switch lives in the
// host's settings, otherwise in this page's own member.
BOOL& CMontageDlg::Symmetric() {
    return m_obj.Host() ? m_obj.Host()->MontageSettings().symmetric : m_bOwnSymmetric;
}

BOOL CMontageDlg::OnInitDialog() {
    CPropertyPageHelp::OnInitDialog();
    auto* types = static_cast<CComboBox*>(GetDlgItem(kFaceTypes));
    FillComboFromResource(types, 1306, '|');
    if (types)
        types->SetCurSel(m_obj.m_layout.m_faceType);
    // Five positions, one for each relation 1369 to 1373 in that order. The range has to stand
    // before SelectKind places the bar.
    if (auto* size = static_cast<CScrollBar*>(GetDlgItem(kSizeBar)))
        size->SetScrollRange(0, 4, FALSE);
    if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(kKinds))) {
        // OnKindChanged takes the list index as the kind number, so the names go in by kind.
        for (int k = 0; k < FaceCatalogue::kKinds; ++k) {
            CString name;
            if (name.LoadString(UINT(Kind(k).nameString)))
                kinds->AddString(name);
        }
        kinds->SetCurSel(0);
    }
    m_kind = 0;
    SelectKind(0);
    CheckDlgButton(kSymmetric, Symmetric() ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* button = GetDlgItem(kChoose)) {
        m_chooseButton.SubclassWindow(button->GetSafeHwnd());
        m_chooseButton.SetImage(kChooseBitmap);
    }
    m_obj.m_rect = CRect(0, 0, kPreviewSide, kPreviewSide);
    return TRUE;
}

BOOL CMontageDlg::OnSetActive() {
    const BOOL result = CPropertyPageHelp::OnSetActive();
    if (m_sheet)
        m_sheet->TakePageColours(m_obj, 2);
    return result;
}

void CMontageDlg::Redraw() {
    if (m_sheet)
        m_sheet->RedrawPreview();
}

// Shows the kind's present state without changing the layout. The check comes first because kind
// indexes the part numbers below, and a combo without a selection gives -1.
void CMontageDlg::SelectKind(int kind) {
    if (!IsKind(kind))
        return;
    m_kind = kind;
    const FacePartKind& k = Kind(kind);
    if (auto* bar = static_cast<CScrollBar*>(GetDlgItem(kPartBar))) {
        bar->SetScrollRange(k.lowest, k.highest, FALSE);
        bar->SetScrollPos(m_obj.m_layout.m_partNo[size_t(kind)], TRUE);
    }
    CString format, text;
    format.LoadString(kCounterFormat);
    text.Format(format.GetString(), m_obj.m_layout.m_partNo[size_t(kind)], k.highest);
    SetDlgItemText(kCounter, text);
    if (auto* size = static_cast<CScrollBar*>(GetDlgItem(kSizeBar))) {
        const BOOL resizable = (k.flags & kResizable) != 0;
        m_Greyed.Enable(size, resizable, kFixedSize);
        // The bar counts from 0, so relation 1372, wider, stands at position 3.
        if (resizable)
            size->SetScrollPos(m_obj.m_layout.GetSizeRelation(kind) - kSizeDefault, TRUE);
    }
}

void CMontageDlg::OnFaceTypeChanged() {
    auto* types = static_cast<CComboBox*>(GetDlgItem(kFaceTypes));
    const int type = types ? types->GetCurSel() : -1;
    if (type < 0)
        return;
    m_obj.m_layout.m_faceType = type;
    // All the rectangles go back to the new type's defaults, so earlier moves and size changes are
    // lost; the part numbers stay.
    m_obj.m_layout.LoadFaceTypeRects(type, -1);
    // The size bar still shows the relation to the old rectangles until this call.
    SelectKind(m_kind);
    Redraw();
}

void CMontageDlg::OnKindChanged() {
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(kKinds));
    if (kinds)
        SelectKind(kinds->GetCurSel());
}

void CMontageDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    if (!bar)
        return;
    if (bar->GetDlgCtrlID() == int(kPartBar)) {
        const int part = HandleScroll(bar, code, int(position), GetDlgItem(kCounter), 1, 5);
        if (part < 0)
            return;
        m_obj.m_layout.m_partNo[size_t(m_kind)] = part;
        const int pair = Kind(m_kind).pair;
        if (Symmetric() && pair >= 0)
            m_obj.m_layout.m_partNo[size_t(pair)] = part;
        Redraw();
    } else if (bar->GetDlgCtrlID() == int(kSizeBar)) {
        // The range is only 0 to 4, so a page step of 5 goes straight to one end.
        const int step = HandleScroll(bar, code, int(position), nullptr, 1, 5);
        if (step >= 0)
            ApplySizeRelation(kSizeDefault + step);
    }
}

// The partner's size comes from its own default and its own centre, so the two rectangles need not
// end up equal in size.
void CMontageDlg::ApplySizeRelation(int relation) {
    m_obj.m_layout.SetSizeRelation(m_kind, relation);
    const int pair = Kind(m_kind).pair;
    if (Symmetric() && pair >= 0)
        m_obj.m_layout.SetSizeRelation(pair, relation);
    Redraw();
}

void CMontageDlg::OnSizeButton(UINT id) {
    ApplySizeRelation(int(id));
}

// The group's first id means choice 0: 1396 sets m_extra[1] to 1, and 1364 sets the accessory to
// 0, none.
void CMontageDlg::OnExtraChoice(UINT id) {
    if (id >= 1385 && id <= 1388)
        m_obj.m_layout.m_extra[0] = int(id) - 1385;
    else if (id >= 1395 && id <= 1398)
        m_obj.m_layout.m_extra[1] = int(id) - 1395;
    else if (id >= 1364 && id <= 1368)
        m_obj.m_layout.m_extra[2] = int(id) - 1364;
    Redraw();
}

// Takes effect with the next part or size change; a pair that already differs is not brought
// together here.
void CMontageDlg::OnSymmetricCheck() {
    Symmetric() = IsDlgButtonChecked(kSymmetric) == BST_CHECKED;
}

void CMontageDlg::OnToggleSymmetric() {
    Symmetric() = !Symmetric();
}

// The chooser gets a copy of the face, so cancelling it leaves m_obj as it was.
void CMontageDlg::OnChooseParts() {
    CMontageView chooser(m_obj.Host(), m_sheet ? static_cast<CWnd*>(m_sheet) : this);
    chooser.m_kind = m_kind;
    chooser.m_obj.CopyAttributes(m_obj, -1);
    if (!runChooser || runChooser(chooser) != IDOK)
        return;
    const int part = ClampPart(m_kind, chooser.m_obj.m_layout.m_partNo[size_t(m_kind)]);
    // SendMessage runs OnHScroll before it returns, which moves the bar, updates the counter and
    // the partner and redraws. If the chosen part is the present one, HandleScroll gives -1 and
    // nothing changes.
    if (auto* bar = static_cast<CScrollBar*>(GetDlgItem(kPartBar)))
        SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, WORD(part)), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
}

void CMontageDlg::OnPaint() {
    {
        // The inner scope ends the painting, and so validates the page, before the preview is
        // redrawn. Without a paint DC Windows would go on sending WM_PAINT.
        CPaintDC dc(this);
    }
    Redraw();
}
