// CMFCPropertyPage: a page of a CMFCPropertySheet (any sheet takes it).
#pragma once

#include "platform/ui/sheets/PropertyPage.h"

class CMFCPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CMFCPropertyPage)
public:
    CMFCPropertyPage() = default;
    explicit CMFCPropertyPage(UINT templateId, UINT captionId = 0) : CPropertyPage(templateId, captionId) {}
    ~CMFCPropertyPage() override = default;
};
