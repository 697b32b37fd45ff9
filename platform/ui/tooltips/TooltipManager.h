// The tooltip manager of a feature-pack application: which tooltip class, with which parameters,
// each kind of window gets (the ribbon, tool bars, buttons, ...). The application object owns
// it (CWinAppEx::InitTooltipManager); windows ask CreateToolTip for their tooltip, and the
// program's choice (SetTooltipParams) applies to every tooltip made after it.
#pragma once

#include "platform/core/base/Object.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"

class CToolTipCtrl;
class CWnd;
struct TOOLINFO;

// The kinds of tooltips, as bits; AFX_TOOLTIP_TYPE_ALL names every kind.
constexpr UINT AFX_TOOLTIP_TYPE_DEFAULT = 0x0001;
constexpr UINT AFX_TOOLTIP_TYPE_TOOLBAR = 0x0002;
constexpr UINT AFX_TOOLTIP_TYPE_BUTTON = 0x0004;
constexpr UINT AFX_TOOLTIP_TYPE_KEYBOARD = 0x0008;
constexpr UINT AFX_TOOLTIP_TYPE_TOOLBOX = 0x0010;
constexpr UINT AFX_TOOLTIP_TYPE_MINIFRAME = 0x0020;
constexpr UINT AFX_TOOLTIP_TYPE_DOCKBAR = 0x0040;
constexpr UINT AFX_TOOLTIP_TYPE_EDIT = 0x0080;
constexpr UINT AFX_TOOLTIP_TYPE_TAB = 0x0100;
constexpr UINT AFX_TOOLTIP_TYPE_CAPTIONBAR = 0x0200;
constexpr UINT AFX_TOOLTIP_TYPE_RIBBON = 0x0400;
constexpr UINT AFX_TOOLTIP_TYPE_ALL = 0xFFFF;

// How a CMFCToolTipCtrl draws its tips.
class CMFCToolTipInfo : public CObject {
public:
    CMFCToolTipInfo() = default;
    ~CMFCToolTipInfo() override = default;
    CMFCToolTipInfo(const CMFCToolTipInfo&) = default;
    CMFCToolTipInfo& operator=(const CMFCToolTipInfo&) = default;

    BOOL m_bBoldLabel = TRUE;
    BOOL m_bDrawDescription = TRUE;
    BOOL m_bDrawIcon = TRUE;
    BOOL m_bRoundedCorners = FALSE;
    BOOL m_bDrawSeparator = FALSE;
    BOOL m_bBalloonTooltip = FALSE;
    // The colours come from the look (the visual manager) instead of the fields below.
    BOOL m_bVislManagerTheme = FALSE;
    int m_nMaxDescrWidth = 200;
    int m_nGradientAngle = -1;
    COLORREF m_clrFill = CLR_DEFAULT;
    COLORREF m_clrFillGradient = CLR_DEFAULT;
    COLORREF m_clrText = CLR_DEFAULT;
    COLORREF m_clrBorder = CLR_DEFAULT;
};

class CTooltipManager : public CObject {
    DECLARE_DYNAMIC(CTooltipManager)
public:
    CTooltipManager();
    ~CTooltipManager() override;
    CTooltipManager(const CTooltipManager&) = delete;
    CTooltipManager& operator=(const CTooltipManager&) = delete;

    // For every kind in types: the tooltip class (a kind of CToolTipCtrl that can be made at run
    // time; null: the framework's CMFCToolTipCtrl) and its parameters (copied; null: defaults).
    void SetTooltipParams(UINT types, const CRuntimeClass* tooltipClass = nullptr, CMFCToolTipInfo* params = nullptr);

    // A new tooltip of the kind (one AFX_TOOLTIP_TYPE_ bit) for the window, made and created by
    // the application's manager, or as a plain CMFCToolTipCtrl without one. FALSE when it could
    // not be made; toolTip is then null.
    static BOOL CreateToolTip(CToolTipCtrl*& toolTip, CWnd* parent, UINT type);
    // Destroys and deletes a tooltip made by CreateToolTip, and clears the pointer.
    static void DeleteToolTip(CToolTipCtrl*& toolTip);
    // Sets a tool's text, and its description when the tooltip shows descriptions.
    static void SetTooltipText(TOOLINFO* info, CToolTipCtrl* toolTip, UINT type, const CString& text,
                               LPCTSTR description = nullptr);

    // The class and parameters a kind gets now.
    const CRuntimeClass* GetTooltipClass(UINT type) const;
    const CMFCToolTipInfo* GetTooltipParams(UINT type) const;

private:
    struct Kind {
        const CRuntimeClass* tooltipClass = nullptr;
        bool hasParams = false;
        CMFCToolTipInfo params;
    };
    static constexpr int kKinds = 16;
    Kind m_kinds[kKinds];
};
