#include "editor/ui/attributes/panels/GradPatDlg.h"

#include "editor/ui/attributes/colours/ColourListDlg.h"
#include "charts/ColData.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Palette.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

BEGIN_MESSAGE_MAP(CGradPatDlg, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, CGradPatDlg::IDC_FIRST_PRESET, CGradPatDlg::IDC_FIRST_PRESET + 7, &CGradPatDlg::OnPreset)
ON_BN_CLICKED(CGradPatDlg::IDC_USE_COLOR2, &CGradPatDlg::OnUseColor2)
ON_BN_CLICKED(CGradPatDlg::IDC_COLOR1, &CGradPatDlg::OnColor1)
ON_BN_CLICKED(CGradPatDlg::IDC_COLOR2, &CGradPatDlg::OnColor2)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// The id of the current chart's thread nearest to the colour; 0 without a chart that has threads.
UINT NearestOfCurrentChart(const CColData* db, COLORREF colour) {
    if (!db)
        return 0;
    const int chart = db->GetCurrentChart();
    if (chart < 0 || chart >= db->GetChartNum() || db->GetThreadNum(chart) <= 0)
        return 0;
    return db->GetNearestColorID(chart, colour);
}

} // namespace

CGradPatDlg::CGradPatDlg(CWnd* parent, CColData* db, CPalette* palette, int languageId)
    : CDialog(IDD, parent), m_pDb(db), m_pPalette(palette), m_nLanguage(languageId) {
    m_gradPat.SetTypicalPattern(1);
    m_nColor1 = NearestOfCurrentChart(db, RGB(0, 0, 255));
    m_nColor2 = NearestOfCurrentChart(db, RGB(255, 0, 0));
    m_RunColourList = [this](CWnd* owner, UINT& colorId) -> INT_PTR {
        CColourListDlg list(owner, m_pDb, m_nLanguage);
        list.m_nColorId = colorId;
        list.m_bSelection = TRUE;
        const INT_PTR result = list.DoModal();
        if (result == IDOK)
            colorId = list.m_nColorId;
        return result;
    };
}

CGradPatDlg::~CGradPatDlg() = default;

void CGradPatDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    for (int i = 0; i < 8; ++i)
        DDX_Control(dx, int(IDC_FIRST_PRESET) + i, m_presetButtons[size_t(i)]);
    for (int i = 0; i < 9; ++i)
        DDX_Control(dx, int(IDC_FIRST_SLIDER) + i, m_sliders[size_t(i)]);
    DDX_Control(dx, IDC_GRAPH, m_graph);
    DDX_Check(dx, IDC_USE_COLOR2, m_bUseColor2);
}

BOOL CGradPatDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_graph.m_Paint = [this](CDC* dc) { DrawGraph(dc); };
    for (int i = 0; i < 8; ++i)
        m_presetButtons[size_t(i)].SetImage(IDB_FIRST_PRESET + UINT(i), 0, 0);
    for (CTwoColorSliderCtrl& slider : m_sliders) {
        slider.SetRange(0, 100);
        slider.SetTicFreq(10);
        slider.SetLimits(GradPatRules::kLowest, GradPatRules::kHighest);
    }
    // The spool buttons take the places the layout keeps for them.
    const auto create = [this](CCustButton& button, UINT id) {
        CWnd* place = GetDlgItem(id);
        if (!place)
            return false;
        CRect r;
        place->GetWindowRect(&r);
        ScreenToClient(&r);
        place->DestroyWindow();
        button.m_pPalette = m_pPalette;
        return button.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, r, this, id) != FALSE;
    };
    if (!create(m_colorButton1, IDC_COLOR1) || !create(m_colorButton2, IDC_COLOR2))
        return FALSE;
    UpdateControls();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    return TRUE;
}

COLORREF CGradPatDlg::RgbOf(UINT colorId) const {
    return m_pDb ? m_pDb->GetRGBValue(colorId) : RGB(0, 0, 0);
}

void CGradPatDlg::RedrawNow() {
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (m_graph.GetSafeHwnd())
        m_graph.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CGradPatDlg::EnableOk() {
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}

void CGradPatDlg::UpdateControls() {
    const COLORREF rgb1 = RgbOf(m_nColor1);
    const COLORREF rgb2 = m_bUseColor2 ? RgbOf(m_nColor2) : RGB(255, 255, 255);
    for (int i = 0; i < 9; ++i) {
        CTwoColorSliderCtrl& slider = m_sliders[size_t(i)];
        const int percent = i < m_gradPat.GetParameterNum() ? m_gradPat.GetPercentAt(i) : 0;
        if (slider.GetSafeHwnd()) {
            slider.SetPos(percent);
            slider.m_crLower = rgb1;
            slider.m_crUpper = rgb2;
            slider.Refresh();
        }
        CString text;
        text.Format("%d", GradPatRules::Limited(percent));
        SetDlgItemText(IDC_FIRST_VALUE + UINT(i), text);
    }
    m_colorButton1.m_Color = rgb1;
    m_colorButton2.m_Color = rgb2;
    for (CCustButton* button : {&m_colorButton1, &m_colorButton2})
        if (button->GetSafeHwnd()) {
            button->SetFaceColor(button == &m_colorButton1 ? rgb1 : rgb2, FALSE);
            button->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    if (m_colorButton2.GetSafeHwnd())
        m_colorButton2.EnableWindow(m_bUseColor2 != 0);
    RedrawNow();
    EnableOk();
}

void CGradPatDlg::OnPreset(UINT id) {
    m_gradPat.SetTypicalPattern(int(id - IDC_FIRST_PRESET) + 1);
    if (CWnd* button = GetDlgItem(id))
        button->SendMessage(BM_SETSTATE, FALSE, 0);
    UpdateControls();
}

void CGradPatDlg::OnUseColor2() {
    m_bUseColor2 = !m_bUseColor2;
    UpdateControls();
}

void CGradPatDlg::ChooseColour(UINT& colorId) {
    if (!m_RunColourList)
        return;
    UINT chosen = colorId;
    if (m_RunColourList(this, chosen) != IDOK || chosen == kNoColor)
        return;
    colorId = chosen;
    UpdateControls();
}

void CGradPatDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    CWnd* from = bar;
    for (int i = 0; from && i < 9; ++i) {
        if (m_sliders[size_t(i)].GetSafeHwnd() != from->GetSafeHwnd())
            continue;
        const int percent = GradPatRules::Limited(m_sliders[size_t(i)].GetPos());
        m_gradPat.SetPercentAt(i, percent);
        CString text;
        text.Format("%d", percent);
        SetDlgItemText(IDC_FIRST_VALUE + UINT(i), text);
        break;
    }
    RedrawNow();
    CDialog::OnVScroll(code, pos, bar);
    EnableOk();
}

void CGradPatDlg::GraphLines(const CRect& client, CArray<float, float>* first, CArray<float, float>* second) const {
    m_gradPat.CalculateDivPositionColor1(float(m_nDensity), float(client.right - 1), float(client.left), first);
    second->RemoveAll();
    if (m_bUseColor2)
        m_gradPat.CalculateDivPositionColor2(float(m_nDensity), float(client.right - 1), float(client.left), second);
}

void CGradPatDlg::DrawGraph(CDC* dc) {
    CPalette* oldPalette = m_pPalette ? dc->SelectPalette(m_pPalette, TRUE) : nullptr;
    if (m_pPalette)
        dc->RealizePalette();
    CRect r;
    m_graph.GetClientRect(&r);
    dc->FillRect(&r, CBrush::FromHandle(HBRUSH(::GetStockObject(WHITE_BRUSH))));
    dc->FrameRect(&r, CBrush::FromHandle(HBRUSH(::GetStockObject(BLACK_BRUSH))));
    CArray<float, float> first, second;
    GraphLines(r, &first, &second);
    const auto draw = [&](const CArray<float, float>& positions, COLORREF colour) {
        CPen pen(PS_SOLID, 1, colour);
        CPen* old = dc->SelectObject(&pen);
        for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
            const int x = int(positions[i]);
            dc->MoveTo(x, r.top + 1);
            dc->LineTo(x, r.bottom - 1);
        }
        dc->SelectObject(old);
    };
    draw(first, RgbOf(m_nColor1));
    if (m_bUseColor2)
        draw(second, RgbOf(m_nColor2));
    if (oldPalette)
        dc->SelectPalette(oldPalette, TRUE);
}
