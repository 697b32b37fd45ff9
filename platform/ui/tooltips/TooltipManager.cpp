/*
 * Keeps a tooltip class and parameters in a table with one slot per bit of the type mask, and
 * makes tooltips from it. SetTooltipParams writes each slot its mask names, GetTooltipClass and
 * GetTooltipParams read a single slot, and CreateToolTip asks the application's manager through
 * them. The caller holds the finished tooltip until it hands the pointer to DeleteToolTip.
 */
#include "platform/ui/tooltips/TooltipManager.h"

#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"

#include <bit>
#include <memory>

IMPLEMENT_DYNAMIC(CTooltipManager, CObject)

namespace {

// The index of a kind's bit; -1 for none or more than one.
int KindIndex(UINT type) {
    // type & (type - 1) clears the lowest set bit, so only a single bit leaves zero: 0x0400 passes
    // and gives index 10, 0x0006 leaves 4 and is refused. The upper limit keeps the index below
    // kKinds.
    if (type == 0 || (type & (type - 1)) != 0 || type > 0x8000)
        return -1;
    return std::countr_zero(type);
}

CTooltipManager* ApplicationManager() {
    auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
    return app ? app->GetTooltipManager() : nullptr;
}

} // namespace

CTooltipManager::CTooltipManager() = default;

CTooltipManager::~CTooltipManager() = default;

void CTooltipManager::SetTooltipParams(UINT types, const CRuntimeClass* tooltipClass, CMFCToolTipInfo* params) {
    // Only classes that make tooltips count; anything else keeps the framework's own.
    if (tooltipClass && !tooltipClass->IsDerivedFrom(RUNTIME_CLASS(CToolTipCtrl)))
        tooltipClass = nullptr;
    for (int i = 0; i < kKinds; ++i) {
        if (!(types & (1u << i)))
            continue;
        m_kinds[i].tooltipClass = tooltipClass;
        m_kinds[i].hasParams = params != nullptr;
        // Without parameters the slot goes back to defaults, so nothing of an earlier choice stays
        // in it.
        m_kinds[i].params = params ? *params : CMFCToolTipInfo();
    }
}

const CRuntimeClass* CTooltipManager::GetTooltipClass(UINT type) const {
    const int index = KindIndex(type);
    const CRuntimeClass* cls = index >= 0 ? m_kinds[index].tooltipClass : nullptr;
    return cls ? cls : RUNTIME_CLASS(CMFCToolTipCtrl);
}

const CMFCToolTipInfo* CTooltipManager::GetTooltipParams(UINT type) const {
    const int index = KindIndex(type);
    return index >= 0 && m_kinds[index].hasParams ? &m_kinds[index].params : nullptr;
}

BOOL CTooltipManager::CreateToolTip(CToolTipCtrl*& toolTip, CWnd* parent, UINT type) {
    toolTip = nullptr;
    if (!parent || !parent->GetSafeHwnd())
        return FALSE;
    CTooltipManager* manager = ApplicationManager();
    const CRuntimeClass* cls = manager ? manager->GetTooltipClass(type) : RUNTIME_CLASS(CMFCToolTipCtrl);
    // Held by the smart pointer until the cast succeeds, so an object of another class is deleted
    // on the early return.
    std::unique_ptr<CObject> made(cls->CreateObject());
    auto* tip = dynamic_cast<CToolTipCtrl*>(made.get());
    if (!tip)
        return FALSE;
    made.release();
    if (auto* mfcTip = dynamic_cast<CMFCToolTipCtrl*>(tip)) {
        const CMFCToolTipInfo* params = manager ? manager->GetTooltipParams(type) : nullptr;
        // The cast only satisfies SetParams' signature; the tooltip copies the parameters, so the
        // manager's slot stays as it is.
        mfcTip->SetParams(const_cast<CMFCToolTipInfo*>(params));
    }
    if (!tip->Create(parent, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        delete tip;
        return FALSE;
    }
    tip->Activate(TRUE);
    toolTip = tip;
    return TRUE;
}

void CTooltipManager::DeleteToolTip(CToolTipCtrl*& toolTip) {
    if (!toolTip)
        return;
    // The window goes while its C++ object is still alive to handle the messages of its
    // destruction.
    if (toolTip->GetSafeHwnd())
        toolTip->DestroyWindow();
    delete toolTip;
    toolTip = nullptr;
}

void CTooltipManager::SetTooltipText(TOOLINFO* info, CToolTipCtrl* toolTip, UINT, const CString& text,
                                     LPCTSTR description) {
    if (!toolTip)
        return;
    // A null description clears the one the previous tool left in the shared tooltip.
    if (auto* mfcTip = dynamic_cast<CMFCToolTipCtrl*>(toolTip))
        mfcTip->SetDescription(description ? description : "");
    if (info) {
        info->lpszText = const_cast<LPSTR>(text.GetString());
        toolTip->SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(info));
    }
}
