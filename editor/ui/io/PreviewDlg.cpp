/*
 * Shows one design in a modal window by routing the area's paint callback to DrawPreview. The
 * caller fills in the design, the OK text and the colours before running the dialog, since they
 * are read as it opens and paints.
 */
#include "editor/ui/io/PreviewDlg.h"

#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include "editor/model/io/previews/PreviewHelpers.h"

namespace {

constexpr int PreviewAreaId = 670;

} // namespace

BEGIN_MESSAGE_MAP(CPreviewDlg, CDialog)
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CPreviewDlg::CPreviewDlg(CWnd* parent) : CDialog(IDD, parent) {
    m_Area.m_Paint = [this](CDC* dc, const CRect& client) { DrawPreview(dc, client); };
}

void CPreviewDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // Ties the layout's control to m_Area so that its paint messages reach the callback; until
    // then m_Area has no window, which is what OnActivate checks for.
    DDX_Control(dx, PreviewAreaId, m_Area);
}

BOOL CPreviewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDOK, m_strOkText);
    return TRUE;
}

void CPreviewDlg::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CDialog::OnActivate(state, other, minimized);
    // There are no palettes to realise here; the area is drawn afresh.
    if (state != WA_INACTIVE && m_Area.GetSafeHwnd())
        m_Area.Invalidate();
}

void CPreviewDlg::DrawPreview(CDC* dc, const CRect& client) {
    // The flag wins over m_Design, which is then not looked at.
    if (m_bNoPreview) {
        dc->FillSolidRect(&client, RGB(255, 255, 255));
        DrawCenteredMessage(dc, AfxLoadString(654), client, RGB(255, 255, 255));
        return;
    }
    DrawStitchPreview(dc, client, m_Design, m_pColData, 0, TRUE);
}
