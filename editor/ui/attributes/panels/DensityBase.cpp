/*
 * Gives the numeric panel base its caption and the two slider-end pictures, which DrawIcons puts
 * into the statics that DoDataExchange binds.
 */
#include "editor/ui/attributes/panels/DensityBase.h"

#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/resources/Resources.h"

IMPLEMENT_DYNAMIC(CDensityBase, CAttrNumSetBase)

CDensityBase::CDensityBase(BOOL regionPanel, CWnd* parent) : CAttrNumSetBase(regionPanel, parent) {}

BOOL CDensityBase::OnInitDialog() {
    CAttrNumSetBase::OnInitDialog();
    SetCaption(IDS_DENSITY_CAPTION);
    return TRUE;
}

void CDensityBase::DoDataExchange(CDataExchange* dx) {
    CAttrNumSetBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_END_LEFT, m_IconLeft);
    DDX_Control(dx, IDC_END_RIGHT, m_IconRight);
}

void CDensityBase::DrawIcons(CDC*) {
    // Loaded once: setting an icon repaints the static, which must not paint the panel again.
    if (m_IconLeft.GetOwnedIcon() && m_IconRight.GetOwnedIcon())
        return;
    // The two are set as a pair: if either is still without an icon, the next call sets both
    // again.
    m_IconLeft.SetIcon(AfxGetResourceHandle(), kSparseIcon);
    m_IconRight.SetIcon(AfxGetResourceHandle(), kDenseIcon);
}
