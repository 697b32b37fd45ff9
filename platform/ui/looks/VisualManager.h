// Looks: the visual managers that paint the ribbon, the status bar, the pane captions and the
// pane tabs, each a colour scheme of our own. One manager is the process's look at a time
// (SetDefaultManager makes it from its run-time class); the bars ask GetInstance when they paint.
// Qt's widget style stays the platform's: only what this layer paints itself follows the look.
#pragma once

#include "platform/core/base/Object.h"
#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/Brush.h"

class CDC;
class CMFCToolTipInfo;

// The colours of the contextual categories (the tab, its caption and its panels).
enum AFX_RibbonCategoryColor {
    AFX_CategoryColor_None = 0,
    AFX_CategoryColor_Red = 1,
    AFX_CategoryColor_Orange = 2,
    AFX_CategoryColor_Yellow = 3,
    AFX_CategoryColor_Green = 4,
    AFX_CategoryColor_Blue = 5,
    AFX_CategoryColor_Indigo = 6,
    AFX_CategoryColor_Violet = 7,
};

// What a look paints with; each kind of manager has its row (VisualManager.cpp).
struct AFX_LOOK_COLORS {
    COLORREF captionRow;      // the ribbon's caption row with the frame's title
    COLORREF captionText;
    COLORREF tabRow;          // behind the category tabs
    COLORREF tabText;
    COLORREF tabActive;       // the active tab, joined to its category
    COLORREF tabActiveText;
    COLORREF tabBorder;
    COLORREF categoryFill;    // behind the panels of the active category
    COLORREF panelFill;
    COLORREF panelBorder;
    COLORREF panelCaptionFill;
    COLORREF panelCaptionText;
    COLORREF text;            // elements' labels
    COLORREF disabledText;
    COLORREF hot;             // an element under the mouse
    COLORREF pressed;
    COLORREF checked;
    COLORREF hotBorder;
    COLORREF appButton;
    COLORREF appButtonText;
    COLORREF quickAccessFill;
    COLORREF menuFill;        // pop-up panels and menus
    COLORREF menuBorder;
    COLORREF editFill;
    COLORREF editBorder;
    COLORREF statusFill;
    COLORREF statusExtendedFill;
    COLORREF statusText;
    COLORREF paneCaptionActive;
    COLORREF paneCaptionActiveText;
    COLORREF paneCaptionInactive;
    COLORREF paneCaptionInactiveText;
    COLORREF paneTabActive;
    COLORREF paneTabInactive;
    COLORREF paneTabText;
    COLORREF barFill;         // panes and tool bars
    COLORREF tooltipFill;
    COLORREF tooltipBorder;
    COLORREF tooltipText;
    COLORREF progressFill;
    COLORREF sliderChannel;
    COLORREF sliderThumb;
};

// The state of an element as a look paints it.
constexpr UINT AFX_LOOK_HOT = 0x01;
constexpr UINT AFX_LOOK_PRESSED = 0x02;
constexpr UINT AFX_LOOK_CHECKED = 0x04;
constexpr UINT AFX_LOOK_DISABLED = 0x08;
constexpr UINT AFX_LOOK_FOCUSED = 0x10;

class CMFCVisualManager : public CObject {
    DECLARE_DYNCREATE(CMFCVisualManager)
public:
    CMFCVisualManager();
    ~CMFCVisualManager() override;
    CMFCVisualManager(const CMFCVisualManager&) = delete;
    CMFCVisualManager& operator=(const CMFCVisualManager&) = delete;

    // Makes a manager of the class (a kind of CMFCVisualManager) the process's look; the windows
    // of this layer repaint with it. A class that is no manager leaves the look as it was.
    static void SetDefaultManager(const CRuntimeClass* managerClass);
    // The look in use (the classic one until a program chooses).
    static CMFCVisualManager* GetInstance();
    // Counts the changes of the look, so that a window can tell it must measure again.
    static UINT GetLookGeneration();

    virtual const AFX_LOOK_COLORS& GetColors() const;

    // ---- ribbon ----
    virtual void OnDrawRibbonCaption(CDC* dc, CRect rect, const CString& title);
    virtual void OnDrawRibbonContextCaption(CDC* dc, CRect rect, const CString& text, AFX_RibbonCategoryColor color);
    virtual void OnFillRibbonTabRow(CDC* dc, CRect rect);
    // Answers the text colour.
    virtual COLORREF OnDrawRibbonCategoryTab(CDC* dc, CRect rect, BOOL active, BOOL hot, AFX_RibbonCategoryColor color);
    virtual void OnFillRibbonCategory(CDC* dc, CRect rect, AFX_RibbonCategoryColor color);
    virtual void OnDrawRibbonPanel(CDC* dc, CRect rect, CRect rectCaption, const CString& name, BOOL hot);
    // The background of a button-like element; answers the text colour.
    virtual COLORREF OnFillRibbonButton(CDC* dc, CRect rect, UINT state);
    virtual void OnDrawRibbonButtonBorder(CDC* dc, CRect rect, UINT state);
    virtual void OnDrawRibbonApplicationButton(CDC* dc, CRect rect, UINT state);
    virtual void OnFillRibbonQuickAccessToolBar(CDC* dc, CRect rect);
    virtual void OnFillRibbonEdit(CDC* dc, CRect rect, UINT state);
    virtual void OnDrawRibbonCheckBox(CDC* dc, CRect rect, BOOL checked, UINT state);
    virtual void OnDrawRibbonSliderChannel(CDC* dc, CRect rect);
    virtual void OnDrawRibbonSliderThumb(CDC* dc, CRect rect, UINT state);
    virtual void OnDrawRibbonSliderZoomButton(CDC* dc, CRect rect, BOOL plus, UINT state);
    virtual void OnDrawRibbonProgressBar(CDC* dc, CRect rect, CRect rectProgress, BOOL infinite);
    virtual void OnFillPopupMenuBackground(CDC* dc, CRect rect);
    virtual void OnDrawSeparator(CDC* dc, CRect rect, BOOL horizontal);
    // A small arrow pointing down (or right) in the middle of the rectangle.
    virtual void OnDrawMenuArrow(CDC* dc, CRect rect, BOOL down, COLORREF color);
    virtual void OnDrawRibbonKeyTip(CDC* dc, CRect rect, const CString& keys, BOOL disabled);

    // ---- status bar ----
    virtual void OnFillRibbonStatusBar(CDC* dc, CRect rectMain, CRect rectExtended);

    // ---- panes, pane tabs and bars (for the docking panes) ----
    virtual void OnFillBarBackground(CDC* dc, CRect rect);
    // The caption of a docking pane; answers the colour its text is drawn in.
    virtual COLORREF OnDrawPaneCaption(CDC* dc, CRect rectCaption, BOOL active);
    // A tab of a tabbed pane; answers the text colour.
    virtual COLORREF OnDrawTab(CDC* dc, CRect rectTab, BOOL active);
    // The frame of a ruler's unit corner: a system colour's brush.
    virtual CBrush* GetRulerFrameBrush();

    // ---- tooltips ----
    // The look's colours into the parameters of a tooltip that follows the look.
    virtual void GetToolTipInfo(CMFCToolTipInfo& params);

protected:
    static COLORREF ContextColor(AFX_RibbonCategoryColor color, bool light);
};

// The looks of the table of the frame's visual styles, each its own colours.
class CMFCVisualManagerOfficeXP : public CMFCVisualManager {
    DECLARE_DYNCREATE(CMFCVisualManagerOfficeXP)
public:
    const AFX_LOOK_COLORS& GetColors() const override;
};

class CMFCVisualManagerWindows : public CMFCVisualManager {
    DECLARE_DYNCREATE(CMFCVisualManagerWindows)
public:
    const AFX_LOOK_COLORS& GetColors() const override;
    COLORREF OnDrawTab(CDC* dc, CRect rectTab, BOOL active) override;
    // Tabs of tabbed panes drawn raised (a lighter face with a darker edge).
    static BOOL m_b3DTabsXPTheme;
};

class CMFCVisualManagerOffice2003 : public CMFCVisualManagerOfficeXP {
    DECLARE_DYNCREATE(CMFCVisualManagerOffice2003)
public:
    const AFX_LOOK_COLORS& GetColors() const override;
};

class CMFCVisualManagerVS2005 : public CMFCVisualManagerOffice2003 {
    DECLARE_DYNCREATE(CMFCVisualManagerVS2005)
public:
    const AFX_LOOK_COLORS& GetColors() const override;
};

class CMFCVisualManagerOffice2007 : public CMFCVisualManagerOffice2003 {
    DECLARE_DYNCREATE(CMFCVisualManagerOffice2007)
public:
    enum Style {
        Office2007_LunaBlue = 0,
        Office2007_ObsidianBlack = 1,
        Office2007_Aqua = 2,
        Office2007_Silver = 3,
    };
    // The colour style of this look; kept across changes of the manager, so that a program's
    // own colours that follow the style stay as they were while another look is in use.
    static BOOL SetStyle(Style style, LPCTSTR resourceModule = nullptr);
    static Style GetStyle();

    const AFX_LOOK_COLORS& GetColors() const override;
};
