// CMFCRibbonCommandsListBox: a list of ribbon commands (by their elements) for the customisation
// page. An element says itself whether and how it is listed (AddToListBox); the list keeps the
// elements in its order and shows their labels in its window once it has one.
#pragma once

#include "platform/ui/controls/ListBox.h"
#include "platform/ui/ribbon/RibbonBaseElement.h"

#include <vector>

class CMFCRibbonCommandsListBox : public CListBox {
    DECLARE_DYNAMIC(CMFCRibbonCommandsListBox)
public:
    // The list shows commands only (separators and pictures are the framework's options, kept
    // for the callers).
    explicit CMFCRibbonCommandsListBox(CMFCRibbonBar* bar = nullptr, BOOL includeSeparator = TRUE,
                                       BOOL drawDefaultIcon = FALSE);
    ~CMFCRibbonCommandsListBox() override;

    // Adds the element's command (once per command id); its line, or -1 when it is not listed.
    // deep: the sub-items of a menu button are listed too.
    int AddCommand(CMFCRibbonBaseElement* element, BOOL select = TRUE, BOOL deep = TRUE);
    // Every listable element of the category's panels.
    void FillFromCategory(CMFCRibbonCategory* category);
    void FillFromArray(const CMFCRibbonElementArray& elements, BOOL deep, BOOL ignoreSeparators);
    // The elements of the ribbon that bear the commands, in the list's order.
    void FillFromIDs(const CList<UINT, UINT>& ids, BOOL deep);
    void RemoveAllCommands();
    BOOL RemoveCommand(int index);
    BOOL MoveCommand(int index, int newIndex);

    int GetCommandCount() const { return int(m_commands.size()); }
    CMFCRibbonBaseElement* GetCommand(int index) const;
    int GetCommandIndex(UINT id) const;
    CMFCRibbonBaseElement* GetSelected() const;
    int GetSelectedIndex() const;
    void SelectCommand(int index);
    CMFCRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }

    // Fills the window with the labels (after it was created).
    void Refresh();

private:
    CMFCRibbonBar* m_pRibbonBar;
    std::vector<CMFCRibbonBaseElement*> m_commands;
    int m_selected = -1;
};
