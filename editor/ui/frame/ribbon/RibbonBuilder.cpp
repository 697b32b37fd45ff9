// Building the ribbon from its tables: the application button and menu, the categories with
// their panels and elements, the quick-access toolbar and the two buttons of the tab row. The
// element kinds whose classes other subsystems provide are made by the factories of the
// editor's parts, else as the plain element of their base class.
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "editor/ui/parts/EditorApplication.h"
#include "editor/ui/frame/ribbon/MyRibbonButton.h"
#include "editor/ui/frame/ribbon/RibbonTables.h"
#include "geometry/Units.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/ribbon/RibbonEdit.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/ribbon/RibbonSlider.h"

namespace {

// Id 0 stands for no text and gives an empty string without touching the string table, so rows
// with label 0, such as combos and groups, can pass through here as they are.
CString Text(UINT id) {
    return id ? AfxLoadString(id) : CString();
}

// The tips of the grid's commands, which have no prompt strings of their own: what each does,
// and for Show Axes, greyed while the grid is hidden, what it needs.
UINT GridDescription(UINT command) {
    // Zero means the command has no description here, and MakeRibbonElement then leaves the
    // element's description as it is. Commands 8405, 8407 and 8408 are check boxes and 8406 is a
    // length edit, so the lookup goes by command and not by row kind.
    switch (command) {
    case 8405: return 9867;
    case 8406: return 9868;
    case 8407: return 9869;
    case 8408: return 9870;
    default: return 0;
    }
}

// The ribbon splits an element's text at the line feed: what stands before it is the caption, what
// follows is the key tip. A row with keysInText and keys "ls" gives "\nls", an empty caption with
// the tip LS; its label is ignored. Other rows load their label, with a colon added when
// labelColon is set.
CString ElementText(const CRibbonRow& row) {
    if (row.keysInText)
        return CString("\n") + (row.keys ? row.keys : "");
    CString text = Text(row.label);
    if (row.labelColon)
        text += ":";
    return text;
}

// With no application object the static empty set is returned, so each factory test in
// MakeRibbonElement fails and the plain element is made. It is static because the caller receives
// a reference that must outlive this call.
const CEditorParts& Parts() {
    static const CEditorParts none;
    IEditorApplication* app = GetEditorApplication();
    return app ? app->GetParts() : none;
}

// Tips are numbered through the whole gallery and not per group: the curve gallery has two groups
// and eight tips, and tip 4 belongs to the first item of the second group. A selected value of -1
// leaves no item marked. With clickOpensGrid a click on the button drops the grid down and does
// not run the gallery's command.
void ApplyGalleryNotes(CMFCRibbonGallery* gallery, const CGalleryNotes& notes) {
    for (int g = 0; g < notes.groupCount; ++g)
        gallery->AddGroup(Text(notes.groups[g].name), notes.groups[g].bitmap, 32);
    if (notes.clickOpensGrid)
        gallery->SetDefaultCommand(FALSE);
    gallery->SetButtonMode(TRUE);
    gallery->SetIconsInRow(notes.perRow);
    gallery->SelectItem(notes.selected);
    for (size_t i = 0; i < notes.tips.size(); ++i)
        gallery->SetItemToolTip(int(i), Text(notes.tips[i]));
    if (notes.menuNotResizable)
        gallery->EnableMenuResize(FALSE);
}

} // namespace

// One element of a row; null for rows that are no element (panels, column breaks).
static CMFCRibbonBaseElement* MakeRibbonElement(CMainFrame& frame, const CRibbonRow& row, bool& menuButton);

// The order matters. The panel images must be loaded before BuildQuickAccessAndTabs extracts an
// icon from them, and the menu and categories must exist before the quick-access toolbar looks up
// its commands. The ribbon keeps a pointer to m_MainButton, a member of the frame, so the button
// must live as long as the bar.
void CMainFrame::InitializeRibbon() {
    const CString appName = Text(RibbonTables::AppMenuName);
    m_PanelImages.SetImageSize(CSize(16, 16));
    m_PanelImages.Load(RibbonTables::PanelImagesBitmap);
    m_MainButton.SetImage(RibbonTables::AppButtonBitmap);
    // An empty caption and the key tip F, since the application button shows only its picture.
    m_MainButton.SetText("\nf");
    m_MainButton.SetToolTipText(appName);
    m_wndRibbonBar.SetApplicationButton(&m_MainButton, CSize(45, 45));
    BuildApplicationMenu();
    BuildCategories();
    BuildQuickAccessAndTabs();
}

// The numbers after each text are picture indices into the small and the large strip; both strips
// keep the same order, so one index serves for both sizes. The menu owns the elements added to it
// and deletes them.
void CMainFrame::BuildApplicationMenu() {
    CMFCRibbonMainPanel* menu = m_wndRibbonBar.AddMainCategory(Text(RibbonTables::AppMenuName),
                                                               RibbonTables::AppMenuSmallStrip,
                                                               RibbonTables::AppMenuLargeStrip, CSize(16, 16),
                                                               CSize(32, 32));
    menu->Add(new CMFCRibbonButton(ID_FILE_NEW, Text(33), 0, 0));
    menu->Add(new CMFCRibbonButton(ID_FILE_OPEN, Text(34), 1, 1));
    menu->Add(new CMFCRibbonButton(ID_FILE_SAVE, Text(35), 2, 2));
    menu->Add(new CMFCRibbonButton(ID_FILE_SAVE_AS, Text(36), 3, 3));
    // The parent bears an id of its own, while the first real entry below it carries ID_FILE_PRINT
    // with the same text and picture. The final TRUE on the entries shows their descriptions in
    // the menu at all times.
    auto* print = new CMFCRibbonButton(FrameIds::PrintMenu, Text(37), 4, 4);
    print->AddSubItem(new CMFCRibbonLabel(Text(38)));
    print->AddSubItem(new CMFCRibbonButton(ID_FILE_PRINT, Text(37), 4, 4, TRUE));
    print->AddSubItem(new CMFCRibbonButton(ID_FILE_PRINT_PREVIEW, Text(40), 5, 5, TRUE));
    print->AddSubItem(new CMFCRibbonButton(ID_FILE_PRINT_SETUP, Text(41), 6, 6, TRUE));
    // Without this a click on the upper part of the item would send FrameIds::PrintMenu as a
    // command; now the whole item just opens its list.
    print->SetDefaultCommand(FALSE);
    menu->Add(print);
    menu->Add(new CMFCRibbonSeparator(TRUE));
    menu->Add(new CMFCRibbonButton(8964, Text(8500), 7, 7));
    menu->Add(new CMFCRibbonSeparator(TRUE));
    menu->Add(new CMFCRibbonButton(32827, Text(8501), 8, 8));
    menu->AddRecentFilesList(Text(43), 300);
    menu->AddToBottom(new CMFCRibbonMainPanelButton(8966, Text(8502), 9));
    menu->AddToBottom(new CMFCRibbonMainPanelButton(ID_APP_EXIT, Text(44), 10));
}

// The caller owns the element returned until it hands it to a panel or a parent. Kinds that return
// from inside the switch skip the key tips and the grid description set at the end. menuButton is
// cleared on each call, so a flag from an earlier row cannot leak into this one.
static CMFCRibbonBaseElement* MakeRibbonElement(CMainFrame& frame, const CRibbonRow& row, bool& menuButton) {
    const CEditorParts& parts = Parts();
    const CString text = ElementText(row);
    menuButton = false;
    CMFCRibbonBaseElement* element = nullptr;
    switch (row.kind) {
    case ERibbonKind::Panel:
    case ERibbonKind::ColumnBreak:
        return nullptr;
    case ERibbonKind::Button:
        element = new CMFCRibbonButton(row.command, text, row.small, row.large, row.description);
        break;
    case ERibbonKind::MenuButton:
        element = new CMFCRibbonButton(row.command, text, row.small, row.large, row.description);
        // The button itself is built like a plain one. The flag tells BuildCategories to take away
        // its default command once its sub-items are in place.
        menuButton = true;
        break;
    // Built just like a plain button: the split comes from the depth 1 rows that follow, and as
    // menuButton stays false the upper part still runs its own command.
    case ERibbonKind::SplitButton:
        element = new CMFCRibbonButton(row.command, text, row.small, row.large, row.description);
        break;
    case ERibbonKind::MenuLabel:
        element = new CMFCRibbonLabel(text);
        break;
    case ERibbonKind::UnlistedButton:
        element = new CMyMFCRibbonButton(row.command, text, row.small, row.large, FALSE, FALSE);
        break;
    case ERibbonKind::Gallery: {
        auto* gallery = new CMFCRibbonGallery(row.command, text, row.small, row.large);
        // A row of this kind must carry notes, for the pointer is followed without a test.
        ApplyGalleryNotes(gallery, *row.gallery);
        element = gallery;
        break;
    }
    case ERibbonKind::SelectGallery: {
        auto* gallery = new CMFCRibbonGallery(row.command, text, row.small, row.large);
        // This gallery and the text gallery take their key tips, groups and sub-items from the
        // set-up methods, hence the direct return: the row's keys and description are not applied.
        frame.SetupSelectToolGallery(gallery);
        return gallery;
    }
    case ERibbonKind::TextGallery: {
        auto* gallery = new CMFCRibbonGallery(row.command, text, row.small, row.large);
        frame.SetupTextToolGallery(gallery);
        return gallery;
    }
    case ERibbonKind::ButtonGroup: {
        auto* group = new CMFCRibbonButtonsGroup;
        if (row.groupImages) {
            // The group keeps its own copy of the strip.
            CMFCToolBarImages images;
            // The cell size goes in before Load so that the strip is cut into pictures of 32 by
            // 16. The small indices of the group's child rows then count within this strip; a
            // group without one uses the pictures of its category.
            images.SetImageSize(CSize(32, 16));
            images.Load(row.groupImages);
            group->SetImages(&images);
        }
        element = group;
        break;
    }
    case ERibbonKind::CheckBox:
        element = new CMFCRibbonCheckBox(row.command, text);
        break;
    case ERibbonKind::ComboBox: {
        auto* combo = new CMFCRibbonComboBox(row.command, row.editBox, row.width, nullptr, -1);
        for (UINT item : row.items)
            combo->AddItem(Text(item), 0);
        if (row.listNotResizable)
            combo->EnableDropDownListResize(FALSE);
        element = combo;
        break;
    }
    case ERibbonKind::LengthEdit:
        // The factory gets the limits and the value in the row's own unit. The plain edit box
        // shows the value converted to millimetres with one decimal.
        if (parts.makeLengthEdit) {
            element = parts.makeLengthEdit(row.command, row.width, text, row.min, row.max, row.value);
        } else {
            auto* edit = new CMFCRibbonEdit(row.command, row.width, text, -1);
            edit->EnableSpinButtons(row.min, row.max);
            CString value;
            value.Format("%.1f", Units::TenthsToMm(row.value));
            edit->SetEditText(value);
            element = edit;
        }
        break;
    case ERibbonKind::Slider:
        if (parts.makeSlider) {
            element = parts.makeSlider(row.command, row.width, row.min, row.max, row.listType, row.value);
        } else {
            auto* slider = new CMFCRibbonSlider(row.command, row.width);
            slider->SetZoomButtons(TRUE);
            slider->SetRange(row.min, row.max);
            // A slider row has no list, so listType carries its page size. The row (5225, 70, 0,
            // 4, 1, 2) gives a slider 70 wide from 0 to 4, page 1, standing at 2.
            slider->SetPageSize(row.listType);
            slider->SetPos(row.value, TRUE);
            element = slider;
        }
        break;
    case ERibbonKind::ThreadButton:
        element = parts.makeThreadButton ? parts.makeThreadButton(row.command, text, row.small, row.large)
                                         : new CMFCRibbonButton(row.command, text, row.small, row.large, FALSE);
        break;
    case ERibbonKind::SewKindCombo:
        if (parts.makeSewKindCombo) {
            element = parts.makeSewKindCombo(row.command, row.listType, row.width);
        } else {
            // The plain combo box stays empty: listType has a meaning only to the factory.
            auto* combo = new CMFCRibbonComboBox(row.command, FALSE, row.width, nullptr, -1);
            combo->EnableDropDownListResize(FALSE);
            element = combo;
        }
        break;
    case ERibbonKind::FontCombo:
        element = parts.makeFontCombo ? parts.makeFontCombo(row.command, row.width)
                                      : new CMFCRibbonComboBox(row.command, FALSE, row.width, nullptr, -1);
        break;
    case ERibbonKind::SeparatorLine:
        return new CMFCRibbonSeparator(TRUE);
    }
    // Rows with keysInText have already passed their key tip within the text. For the others
    // menuKeys is the second tip, that of the drop-down part: the split button 8401 answers to "p"
    // and its menu to "x".
    if (element && row.keys && !row.keysInText)
        element->SetKeys(row.keys, row.menuKeys);
    if (element && GridDescription(row.command))
        element->SetDescription(Text(GridDescription(row.command)));
    return element;
}

// The rows are a flat list read in order, with panel and parent as the state. A Panel row opens a
// panel, a depth 0 row adds an element and becomes the parent, and depth 1 rows go under that
// parent. So MenuButton 8213 followed by six Sub rows makes one button with six menu entries, and
// the next Panel row closes it.
void CMainFrame::BuildCategories() {
    for (const CRibbonCategoryDef& def : RibbonTables::Categories()) {
        CMFCRibbonCategory* category =
            def.contextId == 0
                ? m_wndRibbonBar.AddCategory(Text(def.name), def.smallStrip, def.largeStrip, CSize(16, 16), CSize(32, 32))
                : m_wndRibbonBar.AddContextCategory(Text(def.name), Text(def.contextCaption), def.contextId,
                                                    AFX_RibbonCategoryColor(def.color), def.smallStrip, def.largeStrip,
                                                    CSize(16, 16), CSize(32, 32));
        CMFCRibbonPanel* panel = nullptr;
        CMFCRibbonBaseElement* parent = nullptr;
        bool parentIsMenu = false;
        auto finishParent = [&] {
            // The cast is sound because parentIsMenu is set just for the MenuButton kind, which
            // MakeRibbonElement builds as a CMFCRibbonButton.
            if (parent && parentIsMenu)
                static_cast<CMFCRibbonButton*>(parent)->SetDefaultCommand(FALSE);
            parent = nullptr;
            parentIsMenu = false;
        };
        for (const CRibbonRow& row : def.rows) {
            if (row.kind == ERibbonKind::Panel) {
                finishParent();
                panel = category->AddPanel(Text(row.label));
                if (row.centerVert)
                    panel->SetCenterColumnVert(TRUE);
                if (row.justify)
                    panel->SetJustifyColumns(TRUE);
                if (row.launch)
                    panel->EnableLaunchButton(row.launch, -1, row.launchKeys);
                continue;
            }
            // Elements ahead of the first Panel row have nowhere to go and are skipped before
            // anything is allocated.
            if (!panel)
                continue;
            if (row.kind == ERibbonKind::ColumnBreak) {
                finishParent();
                panel->AddSeparator();
                continue;
            }
            bool menuButton = false;
            CMFCRibbonBaseElement* element = MakeRibbonElement(*this, row, menuButton);
            if (!element)
                continue;
            // A depth 1 row with no parent, as right after a Panel or ColumnBreak row, falls
            // through and is added to the panel itself. Galleries derive from CMFCRibbonButton, so
            // their Sub rows become menu entries below the grid. A parent that is neither group
            // nor button, such as a separator, takes no children and the new element is deleted
            // here.
            if (row.depth == 1 && parent) {
                if (auto* group = dynamic_cast<CMFCRibbonButtonsGroup*>(parent))
                    group->AddButton(element);
                else if (auto* button = dynamic_cast<CMFCRibbonButton*>(parent))
                    button->AddSubItem(element);
                else
                    delete element;
                continue;
            }
            finishParent();
            panel->Add(element);
            parent = element;
            parentIsMenu = menuButton;
        }
        // The last element has no following row to close it; category 1, for one, ends inside the
        // menu of button 8967.
        finishParent();
        // Comparing addresses works because Categories() returns a view of one static array on
        // each call. The hidden buttons show in no panel, but they give their commands a text and
        // picture that the quick-access toolbar can use.
        if (&def == &RibbonTables::Categories().front())
            for (const CHiddenCommand& hidden : RibbonTables::HiddenCommandsOfCategory1())
                category->AddHidden(new CMFCRibbonButton(hidden.command, Text(hidden.label), hidden.small, -1));
    }
}

// The toolbar makes its buttons from elements already on the ribbon with the same command, so this
// runs last; a command without such an element would get no button.
void CMainFrame::BuildQuickAccessAndTabs() {
    CList<UINT, UINT> commands;
    for (UINT command : RibbonTables::QuickAccessCommands())
        commands.AddTail(command);
    m_wndRibbonBar.SetQuickAccessCommands(commands, TRUE);

    auto* options = new CMFCRibbonButton(UINT(-1), Text(RibbonTables::TabMenuButtonLabel), -1, -1);
    options->SetKeys("t");
    options->SetMenu(RibbonTables::TabMenu1, FALSE, TRUE);
    m_wndRibbonBar.AddToTabs(options);
    // ExtractIcon creates a new icon, and the final TRUE makes the button destroy it. The text
    // "\no" leaves the caption empty and sets the key tip O.
    auto* help = new CMFCRibbonButton(UINT(-1), "\no", m_PanelImages.ExtractIcon(0), FALSE, nullptr, TRUE);
    help->SetMenu(RibbonTables::TabMenu2, FALSE, TRUE);
    // The menu button bears no command: its tooltip is a string of its own.
    help->SetToolTipText(Text(8819));
    m_wndRibbonBar.AddToTabs(help);
}

// Runs once for each SelectGallery row, so several categories hold a gallery of their own with the
// same command. SetDefaultCommand(TRUE) lets a click on the button choose the tool at once, and
// item 0 starts as the marked one.
void CMainFrame::SetupSelectToolGallery(CMFCRibbonGallery* gallery) {
    gallery->AddGroup(Text(8810), 8103, 32);
    gallery->SetDefaultCommand(TRUE);
    gallery->SetButtonMode(TRUE);
    gallery->SetIconsInRow(3);
    gallery->SetKeys("s");
    gallery->SelectItem(0);
    gallery->SetItemToolTip(0, Text(8811));
    gallery->SetItemToolTip(1, Text(8812));
    gallery->SetItemToolTip(2, Text(8813));
    gallery->AddSubItem(new CMFCRibbonButton(32850, Text(8815), -1, -1));
    gallery->AddSubItem(new CMFCRibbonButton(ID_EDIT_SELECT_ALL, Text(8814), -1, -1));
}

void CMainFrame::SetupTextToolGallery(CMFCRibbonGallery* gallery) {
    gallery->AddGroup(Text(8820), 8104, 32);
    gallery->SetDefaultCommand(FALSE);
    gallery->SetButtonMode(TRUE);
    gallery->SetIconsInRow(3);
    // No item is marked at first, unlike in the select gallery. The tips below follow the order of
    // the pictures, so item 1 takes string 8825 and item 2 takes 8824.
    gallery->SelectItem(-1);
    gallery->SetItemToolTip(0, Text(8823));
    gallery->SetItemToolTip(1, Text(8825));
    gallery->SetItemToolTip(2, Text(8824));
    gallery->AddSubItem(new CMFCRibbonButton(8965, Text(8686), -1, -1));
}

// ---- gallery selection and tooltip pictures ----

void CMainFrame::SelectGalleryItem(UINT command, int item) {
    // One command can sit on several categories, so the mark is set on each gallery found;
    // elements of other classes with the same command are passed over. An item of -1 clears the
    // mark.
    CMFCRibbonElementArray elements;
    m_wndRibbonBar.GetElementsByID(command, elements);
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        if (auto* gallery = dynamic_cast<CMFCRibbonGallery*>(elements[i]))
            gallery->SelectItem(item);
}

void CMainFrame::SelectPunchGalleryItem(int item) {
    SelectGalleryItem(FrameIds::PunchGallery, item);
}

void CMainFrame::SelectCurveGalleryItem(int item, BOOL secondGroup) {
    // Items are counted on through both groups and the first group holds four, so item 1 of the
    // second group is gallery item 5. Changing the number of curves in the first group means
    // changing this offset and the order of kCurveTips.
    SelectGalleryItem(FrameIds::CurveGallery, secondGroup ? item + 4 : item);
}

// Pictures are loaded at the first request and kept by command. The map owns them and the caller
// gets a plain pointer, which stays valid as the map grows because the map holds unique_ptr. Null
// means the command has no picture.
CMFCToolBarImages* CMainFrame::GetTooltipImages(UINT command) {
    const UINT bitmap = RibbonTables::TooltipBitmap(command);
    if (!bitmap)
        return nullptr;
    auto found = m_TooltipImages.find(command);
    if (found != m_TooltipImages.end())
        return found->second.get();
    // Kept even when the bitmap is missing: a missing picture is not looked for again.
    auto images = std::make_unique<CMFCToolBarImages>();
    images->Load(bitmap);
    images->SetSingleImage();
    CMFCToolBarImages* result = images.get();
    m_TooltipImages.emplace(command, std::move(images));
    return result;
}
