/*
 * Implements a ribbon button whose listed flag decides whether it may appear in the quick-access
 * toolbar and its customisation list. The flag is set in the constructor and carried over by
 * CopyFrom, so both overrides give the same answer for a copy.
 */
#include "editor/ui/frame/ribbon/MyRibbonButton.h"

IMPLEMENT_DYNCREATE(CMyMFCRibbonButton, CMFCRibbonButton)

CMyMFCRibbonButton::CMyMFCRibbonButton(UINT id, LPCTSTR text, int smallImage, int largeImage,
                                       BOOL alwaysShowDescription, BOOL listed)
    : CMFCRibbonButton(id, text, smallImage, largeImage, alwaysShowDescription), m_bListed(listed) {}

CMyMFCRibbonButton::~CMyMFCRibbonButton() = default;

BOOL CMyMFCRibbonButton::CanBeAddedToQuickAccessToolBar() const {
    return m_bListed;
}

int CMyMFCRibbonButton::AddToListBox(CMFCRibbonCommandsListBox* listBox, BOOL deep) {
    // -1 reports that no entry was added; the base class is not asked.
    if (!m_bListed)
        return -1;
    return CMFCRibbonButton::AddToListBox(listBox, deep);
}

// Copies (the quick-access toolbar's, a pop-up's) keep the flag.
void CMyMFCRibbonButton::CopyFrom(const CMFCRibbonBaseElement& source) {
    // The base part is copied first. A source of another class has no flag to give, so this button
    // keeps its own.
    CMFCRibbonButton::CopyFrom(source);
    if (const auto* button = dynamic_cast<const CMyMFCRibbonButton*>(&source))
        m_bListed = button->m_bListed;
}
