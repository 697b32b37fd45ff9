// The tracing view's attribute setting window: opened by its command and the frame's messages,
// loaded with copies of the current attributes, read back or forgotten when its pages say so.
#include "tracer/view/TraceforgeView.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/SettingDlg.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/document/TraceforgeDoc.h"

#include "platform/ui/windows/Styles.h"

// The colour page's owner: the frame's colour of the attribute target.
class CTraceforgeView::CSettingColourOwner : public Traceforge::ITraceColorOwner {
public:
    explicit CSettingColourOwner(CForgeContext& context) : m_context(context) {}
    UINT GetCurrentColorId() override {
        int id = -1;
        BOOL isLine = FALSE;
        if (!m_context.Frame().getAttributeColor || !m_context.Frame().getAttributeColor(id, isLine) || id <= 0)
            return 0xFFFFFFFFu;
        return UINT(id);
    }
    void OnColorPicked(UINT id) override {
        if (m_context.Frame().setAttributeColor)
            m_context.Frame().setAttributeColor(id);
    }
    CColData* GetColData() override { return &m_context.ColData(); }
    int GetLanguageId() override { return m_context.GetLanguage(); }

private:
    CForgeContext& m_context;
};

void CTraceforgeView::PointAttributesAtCopies() {
    CForgeContext* c = Context();
    if (!c)
        return;
    m_settingLine = c->Values().Defaults().LineRecord();
    m_settingRegion = c->Values().Defaults().GetDefaultSewAttr();
    m_pLineAttr = &m_settingLine;
    m_pRegionAttr = &m_settingRegion;
}

bool CTraceforgeView::CreateSettingWindow() {
    CForgeContext* c = Context();
    if (!c)
        return false;
    const int tool = c->Values().toolCode;
    m_bSettingLinePart = (tool == 32 || tool == 33) ? BOOL(c->Values().Defaults().LineRecord().kind != 0) : FALSE;
    m_bSettingRegionPart = tool == 31;
    PointAttributesAtCopies();
    SendMessage(ForgeIds::VmRealizePalette, WPARAM(GetSafeHwnd()), 0);
    m_pSettingOwner = std::make_unique<CSettingColourOwner>(*c);
    m_pSetting = std::make_unique<CSettingDlg>(*m_pSettingOwner, this);
    if (!m_pSetting->Create()) {
        m_pSetting.reset();
        m_pSettingOwner.reset();
        m_pLineAttr = nullptr;
        m_pRegionAttr = nullptr;
        return false;
    }
    return true;
}

void CTraceforgeView::CloseSettingWindow() {
    if (m_pSetting && m_pSetting->GetSafeHwnd())
        m_pSetting->DestroyWindow();
    m_pSetting.reset();
    m_pSettingOwner.reset();
    m_pLineAttr = nullptr;
    m_pRegionAttr = nullptr;
}

void CTraceforgeView::OnAttrSetting() {
    if (m_bRealistic)
        return;
    if (m_pSetting) {
        m_pSetting->ShowWindow(m_pSetting->IsWindowVisible() ? SW_HIDE : SW_SHOW);
        return;
    }
    if (CreateSettingWindow()) {
        m_pSetting->ShowPage(FALSE);
        m_pSetting->ShowWindow(SW_SHOW);
    }
}

void CTraceforgeView::OnUpdateAttrSetting(CCmdUI* ui) {
    ui->Enable(Stage() == 6 && Busy() == BUSY_IDLE);
    ui->SetCheck(m_pSetting && m_pSetting->GetSafeHwnd() && m_pSetting->IsWindowVisible());
}

LRESULT CTraceforgeView::OnOpenSetting(WPARAM wParam, LPARAM) {
    if (!m_pSetting && !CreateSettingWindow())
        return 0;
    m_pSetting->ShowPage(wParam == 1);
    m_pSetting->RefreshPages(FALSE);
    m_pSetting->ShowWindow(SW_SHOW);
    return 0;
}

LRESULT CTraceforgeView::OnLoadSetting(WPARAM wParam, LPARAM) {
    if (!m_pSetting)
        return 0;
    m_bSettingLinePart = (wParam & 1) != 0;
    m_bSettingRegionPart = (wParam & 2) != 0;
    PointAttributesAtCopies();
    m_pSetting->SetColour();
    m_pSetting->RefreshPages(wParam == 0);
    return 0;
}

LRESULT CTraceforgeView::OnSettingPages(WPARAM wParam, LPARAM) {
    CForgeContext* c = Context();
    if (wParam != 1) {
        CloseSettingWindow();
        return 0;
    }
    if (!c || !m_pLineAttr || !m_pRegionAttr)
        return 0;
    CTraceDefaultAttrs& defaults = c->Values().Defaults();
    // The chosen kind takes its own width and density; the rest is copied as the pages hold it.
    if (m_pLineAttr->kind >= TRACE_LINE_RUN && m_pLineAttr->kind <= TRACE_LINE_TRIPLE)
        defaults.SetDefaultLineKind(m_pLineAttr->kind);
    defaults.LineRecord() = *m_pLineAttr;
    defaults.RegionRecord() = *m_pRegionAttr;
    return 0;
}
