// CMFCRibbonBaseElement: one element of the ribbon (a button, a combo box, a gallery, ...) in a
// panel, a pop-up menu, the quick-access toolbar or the status bar. An element bears a command
// id; its click sends the command to the frame as WM_COMMAND, and the command's update handler
// enables, checks and labels it at idle. The ribbon copies elements for the quick-access toolbar
// and for pop-up panels by making a new object of the element's run-time class and calling
// CopyFrom, so a class of its own keeps its state in every copy when it copies its fields there.
#pragma once

#include "platform/core/base/Object.h"
#include "platform/core/base/Rect.h"
#include "platform/core/collections/Array.h"
#include "platform/core/collections/List.h"
#include "platform/core/strings/String.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/windows/UiTypes.h"

class CDC;
class CWnd;
class CFrameWnd;
class CMFCRibbonBar;
class CMFCRibbonPanel;
class CMFCRibbonCategory;
class CMFCRibbonPanelMenuBar;
class CMFCRibbonButtonsGroup;
class CMFCRibbonCommandsListBox;
class CMFCToolBarImages;
class CMFCRibbonBaseElement;

enum RibbonImageType { RibbonImageLarge, RibbonImageSmall };

using CMFCRibbonElementArray = CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>;

// The update of one ribbon element by its command's update handler.
class CMFCRibbonCmdUI : public CCmdUI {
public:
    CMFCRibbonBaseElement* m_pUpdated = nullptr;
    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetRadio(BOOL on = TRUE) override;
    void SetText(LPCTSTR text) override;
};

class CMFCRibbonBaseElement : public CObject {
    DECLARE_DYNAMIC(CMFCRibbonBaseElement)
public:
    CMFCRibbonBaseElement();
    ~CMFCRibbonBaseElement() override;
    CMFCRibbonBaseElement(const CMFCRibbonBaseElement&) = delete;
    CMFCRibbonBaseElement& operator=(const CMFCRibbonBaseElement&) = delete;

    // ---- what the element is ----
    virtual void SetID(UINT id) { m_nID = id; }
    UINT GetID() const { return m_nID; }
    // The label; text after a line feed is the key tip ("\nf": no label, key tip "f").
    virtual void SetText(LPCTSTR text);
    LPCTSTR GetText() const { return m_strText; }
    // The key tip, and for elements with a menu the key tip of the menu part.
    virtual void SetKeys(LPCTSTR keys, LPCTSTR menuKeys = nullptr);
    LPCTSTR GetKeys() const { return m_strKeys; }
    LPCTSTR GetMenuKeys() const { return m_strMenuKeys; }
    // The tooltip's label and description; empty: from the command's string "prompt\ntip".
    virtual void SetToolTipText(LPCTSTR text) { m_strToolTip = text ? text : ""; }
    virtual void SetDescription(LPCTSTR text) { m_strDescription = text ? text : ""; }
    virtual CString GetToolTipText() const;
    virtual CString GetDescription() const;
    void SetData(DWORD_PTR data) { m_dwData = data; }
    DWORD_PTR GetData() const { return m_dwData; }

    // ---- state ----
    BOOL IsDisabled() const { return m_bIsDisabled; }
    BOOL IsChecked() const { return m_bIsChecked; }
    BOOL IsPressed() const { return m_bIsPressed; }
    BOOL IsHighlighted() const { return m_bIsHighlighted; }
    BOOL IsFocused() const { return m_bIsFocused; }
    BOOL IsDroppedDown() const { return m_bIsDroppedDown; }
    // Shown in its panel (an element may be left out by the program).
    BOOL IsVisible() const { return m_bIsVisible; }
    virtual void SetVisible(BOOL visible) { m_bIsVisible = visible; }
    // A copy on the quick-access toolbar.
    BOOL IsQuickAccessMode() const { return m_bQuickAccessMode; }
    BOOL IsCompactMode() const { return m_bCompactMode; }
    BOOL IsIntermediateMode() const { return m_bIntermediateMode; }
    virtual void SetCompactMode(BOOL compact = TRUE) { m_bCompactMode = compact; }
    virtual void SetIntermediateMode(BOOL intermediate = TRUE) { m_bIntermediateMode = intermediate; }
    BOOL IsMenuMode() const { return m_bIsMenuMode; }

    // ---- where it is ----
    CMFCRibbonBar* GetParentRibbonBar() const { return m_pRibbonBar; }
    CMFCRibbonPanel* GetParentPanel() const { return m_pParent; }
    CMFCRibbonCategory* GetParentCategory() const { return m_pParentCategory; }
    CMFCRibbonPanelMenuBar* GetParentMenuBar() const { return m_pParentMenu; }
    CMFCRibbonButtonsGroup* GetParentGroup() const { return m_pParentGroup; }
    // The window that shows the element: its pop-up panel, else its ribbon bar.
    CWnd* GetParentWnd() const;
    // The element a copy was made from (null for an original).
    CMFCRibbonBaseElement* GetOriginal() const { return m_pOriginal; }
    virtual void SetParentRibbonBar(CMFCRibbonBar* bar);
    virtual void SetParentCategory(CMFCRibbonCategory* category);
    virtual void SetParentMenu(CMFCRibbonPanelMenuBar* menu);
    void SetParentPanel(CMFCRibbonPanel* panel) { m_pParent = panel; }
    void SetParentGroup(CMFCRibbonButtonsGroup* group) { m_pParentGroup = group; }
    void SetOriginal(CMFCRibbonBaseElement* original) { m_pOriginal = original; }
    void SetQuickAccessMode(BOOL on = TRUE) { m_bQuickAccessMode = on; }
    void SetMenuMode(BOOL on = TRUE) { m_bIsMenuMode = on; }

    // ---- layout ----
    CRect GetRect() const { return m_rect; }
    virtual void SetRect(const CRect& rect) { m_rect = rect; }
    virtual void OnCalcTextSize(CDC* dc);
    // The element's size shown large (or as its regular control), with a small image and its
    // label, and with its small image only.
    virtual CSize GetRegularSize(CDC* dc);
    virtual CSize GetIntermediateSize(CDC* dc);
    virtual CSize GetCompactSize(CDC* dc);
    // The size in the element's present mode.
    CSize GetSize(CDC* dc);
    // Shown large in a full panel (a button with a large image, a gallery button).
    virtual BOOL HasLargeMode() const { return FALSE; }
    virtual BOOL HasIntermediateMode() const { return TRUE; }
    virtual BOOL HasCompactMode() const { return FALSE; }
    // A column break (CMFCRibbonPanel::AddSeparator) or a separator line.
    virtual BOOL IsSeparator() const { return FALSE; }
    // After the ribbon gave the element its rectangle (an empty one when it is not shown).
    virtual void OnAfterChangeRect(CDC* dc);
    virtual void OnShow(BOOL) {}
    // Asks the window that shows the element to paint it again.
    virtual void Redraw();

    // ---- painting ----
    virtual void OnDraw(CDC* dc);
    virtual void OnDrawOnList(CDC*, CString, int, BOOL, CRect, BOOL, BOOL) {}
    virtual void DrawImage(CDC*, RibbonImageType, CRect) {}
    virtual CSize GetImageSize(RibbonImageType) const { return CSize(0, 0); }
    // Where the key tip shows, and the tip itself.
    virtual CRect GetKeyTipRect(CDC* dc, BOOL menu);
    virtual void OnDrawKeyTip(CDC* dc, const CRect& rect, BOOL menu);

    // ---- input ----
    virtual void OnLButtonDown(CPoint point);
    virtual void OnLButtonUp(CPoint point);
    virtual void OnLButtonDblClk(CPoint) {}
    virtual void OnMouseMove(CPoint point);
    virtual void OnHighlight(BOOL highlight);
    virtual void OnSetFocus(BOOL focus);
    // The ribbon starts a press before OnLButtonDown and ends it after OnLButtonUp (or when the
    // mouse is taken away).
    void BeginPress();
    void EndPress();
    // While the mouse button is held on the element, the ribbon calls OnAutoRepeat every
    // delay milliseconds until it answers FALSE.
    virtual BOOL IsAutoRepeatMode(int& delay) const;
    virtual BOOL OnAutoRepeat();
    // The element's key tip was typed; TRUE when the key tips end here.
    virtual BOOL OnKey(BOOL menu);
    // The element, or its part, at a point of its window.
    virtual CMFCRibbonBaseElement* HitTest(CPoint point);
    // A message of the element's own control window (its edit box): WM_COMMAND's code.
    virtual BOOL NotifyControlCommand(BOOL accelerator, int notifyCode, WPARAM wParam, LPARAM lParam);

    // ---- menus ----
    virtual BOOL HasMenu() const { return FALSE; }
    // Opens the element's pop-up (menu, gallery, drop-down list).
    virtual void OnShowPopupMenu() {}
    virtual void ClosePopupMenu();
    // The pop-up this element opened, while it is open.
    CMFCRibbonPanelMenuBar* GetDroppedDown() const { return m_pDroppedDown; }
    void SetDroppedDown(CMFCRibbonPanelMenuBar* popup);

    // ---- commands ----
    // Sends the command to the frame that owns the ribbon (posted with delay). FALSE when the
    // element has no command or no ribbon.
    virtual BOOL NotifyCommand(BOOL withDelay = FALSE);
    // A click that runs the element's command (after the pop-ups closed).
    virtual void OnClick(CPoint point);
    virtual void OnUpdateCmdUI(CMFCRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler);
    // Whether the element may be a quick-access command, and its line in the customisation
    // page's command list (-1: not listed).
    virtual BOOL CanBeAddedToQuickAccessToolBar() const;
    virtual int AddToListBox(CMFCRibbonCommandsListBox* listBox, BOOL deep);

    // ---- copies and lookup ----
    // Copies what the element shows and how it behaves; the copy makes its own windows later.
    virtual void CopyFrom(const CMFCRibbonBaseElement& source);
    // A new element of this one's class with this one copied into it; null for a class that
    // cannot be made at run time.
    CMFCRibbonBaseElement* CreateCopy() const;
    // This element or one of its sub-elements bearing the id.
    virtual CMFCRibbonBaseElement* FindByID(UINT id);
    virtual CMFCRibbonBaseElement* FindByData(DWORD_PTR data);
    virtual void GetElementsByID(UINT id, CMFCRibbonElementArray& elements);
    // The element and its sub-elements.
    virtual void GetElements(CMFCRibbonElementArray& elements);
    virtual void GetItemIDsList(CList<UINT, UINT>& ids) const;

    // Elements state that the update handler and the element itself change.
    BOOL m_bIsDisabled = FALSE;
    BOOL m_bIsChecked = FALSE;
    BOOL m_bIsRadio = FALSE;

protected:
    virtual void OnPressEnded() {}

    UINT m_nID = 0;
    CString m_strText;
    CString m_strKeys;
    CString m_strMenuKeys;
    CString m_strToolTip;
    CString m_strDescription;
    DWORD_PTR m_dwData = 0;
    CRect m_rect;

    BOOL m_bIsPressed = FALSE;
    BOOL m_bIsHighlighted = FALSE;
    BOOL m_bIsFocused = FALSE;
    BOOL m_bIsDroppedDown = FALSE;
    BOOL m_bIsVisible = TRUE;
    BOOL m_bQuickAccessMode = FALSE;
    BOOL m_bCompactMode = FALSE;
    BOOL m_bIntermediateMode = FALSE;
    BOOL m_bIsMenuMode = FALSE;
    CSize m_szMargin{2, 3};

    CMFCRibbonBar* m_pRibbonBar = nullptr;
    CMFCRibbonPanel* m_pParent = nullptr;
    CMFCRibbonCategory* m_pParentCategory = nullptr;
    CMFCRibbonPanelMenuBar* m_pParentMenu = nullptr;
    CMFCRibbonButtonsGroup* m_pParentGroup = nullptr;
    CMFCRibbonBaseElement* m_pOriginal = nullptr;
    CMFCRibbonPanelMenuBar* m_pDroppedDown = nullptr;
};

// The state flags of the look for an element (AFX_LOOK_...).
UINT RibbonLookState(const CMFCRibbonBaseElement& element);
