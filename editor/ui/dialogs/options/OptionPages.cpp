// The option pages. A page writes only in OnOK, so a page the user never opened changes nothing.
#include "editor/ui/dialogs/options/OptionPages.h"

#include "geometry/EMath.h"

#include "platform/framework/Styles.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"

#include <cstdlib>

namespace {

// The editor's four looks and the tracing program's, with the strings of their names.
constexpr int kFirstLook = 28, kFirstTracingLook = 3215;
// The names are four strings with consecutive ids, in the order of the looks: look 28 has string
// 8855 and look 31 has 8858. Both runs must stay unbroken, since the page only adds a list
// position to the first of each.
constexpr UINT kFirstLookName = 8855, kFirstTracingLookName = 3704;
constexpr UINT kLookMessage = 8860;

} // namespace

// ---- Unit.

COptionPageUnit::COptionPageUnit(IOptionHost& host, bool tracing)
    : CMFCPropertyPage(tracing ? UINT(IDD_TRACING) : UINT(IDD)), m_Host(host), m_bTracing(tracing) {}

// Any unit other than 0 is shown as inches.
BOOL COptionPageUnit::OnInitDialog() {
    CMFCPropertyPage::OnInitDialog();
    m_nUnit = m_Host.GetUnit();
    CheckDlgButton(int(MillimetreId()), m_nUnit == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(int(InchId()), m_nUnit == 0 ? BST_UNCHECKED : BST_CHECKED);
    return TRUE;
}

// Only the inch button is read, so millimetres is also the result if neither button is checked.
// The host is called even when the unit has not changed.
void COptionPageUnit::OnOK() {
    m_nUnit = IsDlgButtonChecked(int(InchId())) == BST_CHECKED ? 1 : 0;
    m_Host.SetUnit(m_nUnit);
    CMFCPropertyPage::OnOK();
}

// ---- Look.

BEGIN_MESSAGE_MAP(COptionPageStyle, CMFCPropertyPage)
    ON_BN_CLICKED(COptionPageStyle::MessageButtonId, &COptionPageStyle::OnMessageButton)
END_MESSAGE_MAP()

COptionPageStyle::COptionPageStyle(IOptionHost& host, bool tracing)
    : CMFCPropertyPage(tracing ? UINT(IDD_TRACING) : UINT(IDD)), m_Host(host), m_bTracing(tracing) {}

// The status bar's check box has the program's own id; its click comes here.
BOOL COptionPageStyle::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The id comes from a call on the page, whereas the message map entries here take constants.
    // Testing for BN_CLICKED leaves the control's other notifications to the base class.
    if (LOWORD(wParam) == StatusBarId() && HIWORD(wParam) == BN_CLICKED) {
        OnStatusBar();
        return TRUE;
    }
    return CMFCPropertyPage::OnCommand(wParam, lParam);
}

// Turns a list position into a look: on the editor's page position 1 gives 29. A position outside
// 0 to 3, such as the -1 of a list without a selection, gives the fourth look, 31 or 3218.
int COptionPageStyle::LookOf(int position) const {
    const int first = m_bTracing ? kFirstTracingLook : kFirstLook;
    return position >= 0 && position < 4 ? first + position : first + 3;
}

BOOL COptionPageStyle::OnInitDialog() {
    CMFCPropertyPage::OnInitDialog();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(ListId())));
    const UINT firstName = m_bTracing ? kFirstTracingLookName : kFirstLookName;
    const int firstLook = m_bTracing ? kFirstTracingLook : kFirstLook;
    if (list) {
        // The strings go in by look order, and OnOK turns the position back into a look, so the
        // list has to keep this order.
        for (UINT i = 0; i < 4; ++i)
            list->AddString(AfxLoadString(firstName + i));
        // Look 30 on the editor's page gives position 2. Position 4 lies past the last entry,
        // which makes the combo box clear its selection.
        const int position = m_Host.GetLook() - firstLook;
        // Another look leaves the list without a selection.
        list->SetCurSel(position >= 0 && position < 4 ? position : 4);
    }
    // The page keeps its own copy of the state, which must start out equal to the check box
    // because each click only flips it.
    m_nStatusBar = m_Host.IsStatusBarVisible() ? 1 : 0;
    CheckDlgButton(int(StatusBarId()), m_nStatusBar ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Only the page's copy changes here; the frame's status bar follows in OnOK.
void COptionPageStyle::OnStatusBar() { m_nStatusBar = m_nStatusBar ? 0 : 1; }

void COptionPageStyle::OnMessageButton() { AfxMessageBox(AfxLoadString(kLookMessage), MB_OK); }

void COptionPageStyle::OnOK() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(ListId())));
    m_Host.SetLook(LookOf(list ? list->GetCurSel() : -1));
    m_Host.ShowStatusBar(m_nStatusBar ? TRUE : FALSE);
    CMFCPropertyPage::OnOK();
}

// ---- DST jumps.

COptionPageDST::COptionPageDST(IOptionHost& host) : CMFCPropertyPage(IDD), m_Host(host) {
    // Read in the constructor, because the data exchange at the start of the dialog already writes
    // both values into their fields.
    m_nImport = m_Host.GetProfileInt("ImportDSTJumpTrim", 3);
    m_nExport = m_Host.GetProfileInt("ExportDSTJumpTrim", 3);
}

BOOL COptionPageDST::OnInitDialog() {
    CMFCPropertyPage::OnInitDialog();
    m_ImportSpin.SubclassDlgItem(ImportSpinId, this);
    m_ExportSpin.SubclassDlgItem(ExportSpinId, this);
    // The spins have the same limits, 1 to 8, as the checks in DoDataExchange. The range is set
    // before the position, since a position outside the current range would be clamped.
    m_ImportSpin.SetRange32(1, 8);
    m_ExportSpin.SetRange32(1, 8);
    m_ImportSpin.SetPos32(m_nImport);
    m_ExportSpin.SetPos32(m_nExport);
    return TRUE;
}

// Runs both ways, filling the fields and reading them back. Each range check directly follows the
// exchange of its own field, so that a failure points the user to that field.
void COptionPageDST::DoDataExchange(CDataExchange* dx) {
    CMFCPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, int(ImportId), m_nImport);
    DDV_MinMaxInt(dx, m_nImport, 1, 8);
    DDX_Text(dx, int(ExportId), m_nExport);
    DDV_MinMaxInt(dx, m_nExport, 1, 8);
}

// Writes the members, not the fields, so the fields must have been read by the data exchange
// before this runs.
void COptionPageDST::OnOK() {
    m_Host.WriteProfileInt("ImportDSTJumpTrim", m_nImport);
    m_Host.WriteProfileInt("ExportDSTJumpTrim", m_nExport);
    CMFCPropertyPage::OnOK();
}

// ---- Screen calibration.

BEGIN_MESSAGE_MAP(COptionPageCalibration, CMFCPropertyPage)
    ON_NOTIFY(UDN_DELTAPOS, COptionPageCalibration::SpinId, &COptionPageCalibration::OnSpinDelta)
    ON_WM_VSCROLL()
    ON_WM_PAINT()
END_MESSAGE_MAP()

COptionPageCalibration::COptionPageCalibration(IOptionHost& host) : CMFCPropertyPage(IDD), m_Host(host) {
    // The setting holds tenths: the default 1000 is a length of 100.0.
    m_fLength = float(m_Host.GetWorkspaceInt("SCValue", 1000)) / 10.0f;
}

// The number of pixels that should measure 100 mm by the display's own figures. With 1920 pixels
// over 480 mm it is 1000 * 1920 / 4800 = 400. The product is formed in 64 bits so that it cannot
// overflow an int, and the result is cut to whole pixels. A size of zero or less gives 0, which
// also avoids dividing by zero.
int COptionPageCalibration::BarLength(int horizontalPixels, int horizontalMillimetres) {
    if (horizontalMillimetres <= 0 || horizontalPixels <= 0)
        return 0;
    return int(1000LL * horizontalPixels / (static_cast<long long>(horizontalMillimetres) * 10));
}

BOOL COptionPageCalibration::OnInitDialog() {
    CMFCPropertyPage::OnInitDialog();
    m_Spin.SubclassDlgItem(SpinId, this);
    // The spin counts tenths: it moves by 0.1 at first and by 0.5 once its arrow has been held for
    // two seconds.
    UDACCEL accels[2] = {{0, 1}, {2, 5}};
    m_Spin.SetAccel(2, accels);
    // 100 to 5000 tenths are the 10.0 to 500.0 that DoDataExchange accepts; the two must be
    // changed together.
    m_Spin.SetRange32(100, 5000);
    m_Spin.SetPos32(CEMath::round(m_fLength * 10.0f));
    return TRUE;
}

void COptionPageCalibration::DoDataExchange(CDataExchange* dx) {
    CMFCPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, int(LengthId), m_fLength);
    DDV_MinMaxFloat(dx, m_fLength, 10.0f, 500.0f);
    // Comes after the exchange, so that the field ends up with one decimal whichever way the data
    // went. Only the text is shortened; the member keeps the value it has.
    CString text;
    text.Format("%.1f", double(m_fLength));
    SetDlgItemText(int(LengthId), text.Left(9));
}

// The control sends this notification before it changes its position. The typed text is therefore
// handed to the spin here, "120.5" as 1205, and the flag tells OnVScroll that a spin step is under
// way.
void COptionPageCalibration::OnSpinDelta(NMHDR* /*header*/, LRESULT* result) {
    m_bRunning = 1;
    CString text;
    GetDlgItemText(int(LengthId), text);
    const int value = CEMath::round(std::atof(text.Left(9).GetString()) * 10.0);
    // Empty or non-numeric text reads as 0 and leaves the spin's position alone. The result 0 set
    // below lets the change go ahead.
    if (value != 0)
        m_Spin.SetPos32(value);
    *result = 0;
}

void COptionPageCalibration::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    // Only a scroll that follows a spin notification updates the length: position 1205 becomes
    // 120.5 in the member and the field. The flag is then cleared, so other scroll messages go
    // straight to the base class.
    if (m_bRunning) {
        m_fLength = float(m_Spin.GetPos32()) / 10.0f;
        CString text;
        text.Format("%.1f", double(m_fLength));
        SetDlgItemText(int(LengthId), text);
        m_bRunning = 0;
    }
    CMFCPropertyPage::OnVScroll(code, position, bar);
}

void COptionPageCalibration::OnPaint() {
    // Has to be constructed even if nothing is drawn, because it validates the window's update
    // region; without that, WM_PAINT would keep coming.
    CPaintDC dc(this);
    const int n = BarLength(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(HORZSIZE));
    // A display that reports no size gets no bar to measure.
    if (n <= 0)
        return;
    const CRect bar(25, 40, 25 + n, 80);
    dc.FillSolidRect(&bar, RGB(0, 0, 255));
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    // A double-headed arrow below the bar. Its tips lie on the bar's two ends, so it spans the
    // length to be measured: from x = 25 to x = 425 for a bar of 400 pixels.
    const int left = bar.left, right = bar.right, top = 85, bottom = 105, middle = 95;
    dc.MoveTo(left + 15, top);
    dc.LineTo(left, middle);
    dc.LineTo(left + 15, bottom);
    dc.MoveTo(left, middle);
    dc.LineTo(right, middle);
    dc.MoveTo(right - 15, top);
    dc.LineTo(right, middle);
    dc.LineTo(right - 15, bottom);
    // The pen is destroyed before the device context, as locals go in reverse order, and it must
    // not still be selected then.
    dc.SelectObject(old);
}

// Stored first, since the host's reload takes the stored value. Rounding keeps a float that lies
// just below a tenth from losing that tenth.
void COptionPageCalibration::OnOK() {
    m_Host.WriteWorkspaceInt("SCValue", CEMath::round(m_fLength * 10.0f));
    m_Host.ReloadCalibration();
    CMFCPropertyPage::OnOK();
}

// ---- Trim setting.

BEGIN_MESSAGE_MAP(COptionTrimSetting, CMFCPropertyPage)
    ON_BN_CLICKED(COptionTrimSetting::TrimId, &COptionTrimSetting::OnTrim)
END_MESSAGE_MAP()

COptionTrimSetting::COptionTrimSetting(IOptionHost& host) : CMFCPropertyPage(IDD), m_Host(host) {
    m_nTrim = m_Host.GetWorkspaceInt("DTOValue", 1);
}

BOOL COptionTrimSetting::OnInitDialog() {
    CMFCPropertyPage::OnInitDialog();
    // The hoop decides only whether the box can be used. The check shows the stored setting either
    // way, and OnOK writes the same value back if it was not clicked.
    m_Greyed.Enable(GetDlgItem(int(TrimId)), m_Host.IsMultiNeedleHoop(), 9801);
    CheckDlgButton(int(TrimId), m_nTrim ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void COptionTrimSetting::OnTrim() { m_nTrim = m_nTrim ? 0 : 1; }

// As with the calibration, the setting must be written before the host is told to read it again.
void COptionTrimSetting::OnOK() {
    m_Host.WriteWorkspaceInt("DTOValue", m_nTrim);
    m_Host.ReloadTrimSetting();
    CMFCPropertyPage::OnOK();
}

namespace {

// A page that holds its share of the host.
template <class Page> class CHostedPage : public Page {
public:
    // The base class is initialised before the member, so the page takes its reference while the
    // parameter still holds the host; only then is the pointer moved. The host must not be null.
    explicit CHostedPage(std::shared_ptr<IOptionHost> host) : Page(*host), m_pHost(std::move(host)) {}

private:
    // The page itself holds only a reference, and this share keeps the host alive as long as the
    // page is in use. It is released before the page's own destructor runs, so that destructor
    // must not call the host.
    std::shared_ptr<IOptionHost> m_pHost;
};

} // namespace

// The caller owns the pages and gets them in the order they are added here. Each takes its own
// share of the host, so the caller may drop its pointer. Without a host the list is empty.
std::vector<std::unique_ptr<CPropertyPage>> MakeOptionPages(std::shared_ptr<IOptionHost> host) {
    std::vector<std::unique_ptr<CPropertyPage>> pages;
    if (!host)
        return pages;
    pages.push_back(std::make_unique<CHostedPage<COptionPageDST>>(host));
    pages.push_back(std::make_unique<CHostedPage<COptionTrimSetting>>(host));
    pages.push_back(std::make_unique<CHostedPage<COptionPageUnit>>(host));
    pages.push_back(std::make_unique<CHostedPage<COptionPageCalibration>>(host));
    pages.push_back(std::make_unique<CHostedPage<COptionPageStyle>>(host));
    return pages;
}
