// The size page: the hoop list of the family (table entries, then the user hoops after a
// separator), the partial hoops of a custom page, the family, the turn and the colours, drawn in
// the preview on every paint.
#include "editor/ui/dialogs/page/DesignPageSheet.h"

#include "editor/ui/dialogs/page/EditUserHoopDlg.h"
#include "editor/ui/dialogs/page/UserHoopText.h"
#include "editor/model/document/WrkSheet.h"

#include "geometry/EMath.h"
#include "shared/HoopTable.h"

#include "platform/framework/Keys.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/framework/Styles.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/sheets/PropertySheet.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>

namespace {

// An entry's position in the returned table is also its line in the combo list, so the lookups
// below can go from line to hoop id and back. The span views the table and copies nothing.
std::span<const int32_t> HoopsOf(BOOL familyA, bool partial) {
    using namespace HoopTable;
    if (familyA)
        return partial ? std::span<const int32_t>(FamilyAPartial) : std::span<const int32_t>(FamilyA);
    return partial ? std::span<const int32_t>(FamilyBPartial) : std::span<const int32_t>(FamilyB);
}

// Looks in the family B hoop table alone, so an id that is not there counts as family A in
// DetermineFamily.
bool IsFamilyB(int entry) { return HoopTable::Contains(HoopTable::FamilyB, entry); }

} // namespace

BEGIN_MESSAGE_MAP(CSheetSizeDlg, CMFCPropertyPage)
    ON_CBN_SELCHANGE(CSheetSizeDlg::HoopListId, &CSheetSizeDlg::OnHoopChange)
    ON_CBN_SELCHANGE(CSheetSizeDlg::PartialListId, &CSheetSizeDlg::OnPartialChange)
    ON_CBN_SELCHANGE(CSheetSizeDlg::PageColorId, &CSheetSizeDlg::OnPageColor)
    ON_CBN_SELCHANGE(CSheetSizeDlg::BackColorId, &CSheetSizeDlg::OnBackColor)
    ON_BN_CLICKED(CSheetSizeDlg::RotateId, &CSheetSizeDlg::OnRotate)
    ON_BN_CLICKED(CSheetSizeDlg::HoopPageId, &CSheetSizeDlg::OnHoopPage)
    ON_BN_CLICKED(CSheetSizeDlg::CustomPageId, &CSheetSizeDlg::OnCustomPage)
    ON_BN_CLICKED(CSheetSizeDlg::FamilyAId, &CSheetSizeDlg::OnFamilyA)
    ON_BN_CLICKED(CSheetSizeDlg::FamilyBId, &CSheetSizeDlg::OnFamilyB)
    ON_BN_CLICKED(CSheetSizeDlg::DefaultsId, &CSheetSizeDlg::OnDefaults)
    ON_BN_CLICKED(CSheetSizeDlg::UserHoopsId, &CSheetSizeDlg::OnUserHoops)
    ON_EN_KILLFOCUS(CSheetSizeDlg::WidthId, &CSheetSizeDlg::OnSizeKillFocus)
    ON_EN_KILLFOCUS(CSheetSizeDlg::HeightId, &CSheetSizeDlg::OnSizeKillFocus)
    ON_EN_CHANGE(CSheetSizeDlg::WidthId, &CSheetSizeDlg::OnSizeChange)
    ON_EN_CHANGE(CSheetSizeDlg::HeightId, &CSheetSizeDlg::OnSizeChange)
    ON_NOTIFY(UDN_DELTAPOS, CSheetSizeDlg::WidthSpinId, &CSheetSizeDlg::OnWidthSpinDelta)
    ON_NOTIFY(UDN_DELTAPOS, CSheetSizeDlg::HeightSpinId, &CSheetSizeDlg::OnHeightSpinDelta)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CSheetSizeDlg::CSheetSizeDlg(CWrkSheet* page, std::string userHoopFile)
    : CMFCPropertyPage(IDD), m_pPage(page), m_strUserHoopFile(std::move(userHoopFile)) {}

// Works the family out from the chosen ids. A custom page is judged by its partial hoop, since its
// sheet id is not in use then. The two user hoop ids carry their family themselves and must be
// tested before the table search, which would put both in family A.
BOOL CSheetSizeDlg::DetermineFamily() const {
    if (m_nCustom)
        return !IsFamilyB(m_nPartialHoopId);
    if (m_nSheetId == HoopTable::kUserHoopA)
        return TRUE;
    if (m_nSheetId == HoopTable::kUserHoopB)
        return FALSE;
    return !IsFamilyB(m_nSheetId);
}

// Uses the settings the preview paints from, so the turn box and the picture follow the same rule.
BOOL CSheetSizeDlg::IsRotatable() const { return PagePreview::Rotatable(PreviewSettings()); }

// Gathers the members afresh at each call and keeps no copy, so a handler only has to change a
// member and call Repaint for the preview to follow.
CPagePreviewSettings CSheetSizeDlg::PreviewSettings() const {
    CPagePreviewSettings page;
    page.custom = m_nCustom;
    page.sheetId = m_nSheetId;
    page.rotate = m_nRotate;
    page.userHoop = m_UserHoop;
    page.customWidth = m_fCustomWidth;
    page.customHeight = m_fCustomHeight;
    page.overlap = m_fOverlap;
    // Unit 1 means inches; any other value is treated as millimetres throughout the page.
    page.inches = m_nUnit == 1;
    page.partialHoopId = m_nPartialHoopId;
    page.bkColor = m_nColor1;
    page.pgColor = m_nColor2;
    return page;
}

CString CSheetSizeDlg::HoopText(const UserHoopInfo& hoop) const {
    return UserHoopLineText(hoop, m_nUnit == 1, m_nLanguage, AfxLoadString(842));
}

// Returns -1 both when no line is selected and when the line lies past the table, where the user
// hoops are. With the 12 entries of family A, position 12 gives -1, and OnHoopChange then turns to
// the line's item data.
int CSheetSizeDlg::HoopAtIndex(int position) const {
    const std::span<const int32_t> hoops = HoopsOf(m_nFamilyA, false);
    return position >= 0 && size_t(position) < hoops.size() ? hoops[size_t(position)] : -1;
}

int CSheetSizeDlg::FindHoopIndex(int entry) const {
    const std::span<const int32_t> hoops = HoopsOf(m_nFamilyA, false);
    const auto found = std::find(hoops.begin(), hoops.end(), entry);
    return found == hoops.end() ? 0 : int(found - hoops.begin());
}

int CSheetSizeDlg::PartialAtIndex(int position) const {
    const std::span<const int32_t> hoops = HoopsOf(m_nFamilyA, true);
    return position >= 0 && size_t(position) < hoops.size() ? hoops[size_t(position)] : -1;
}

// Rebuilds one of the two lists from nothing and leaves it without a selection, so the caller must
// select a line afterwards. Names come from string resources at a base plus the hoop id: hoop 6 is
// string 6306 in millimetres and 6356 in inches. Item data 0 marks a table entry.
void CSheetSizeDlg::FillHoopList(BOOL familyA, bool partial) {
    CComboBox& list = partial ? m_PartialList : static_cast<CComboBox&>(m_HoopList);
    list.ResetContent();
    const UINT base = partial ? (m_nUnit == 1 ? 6450 : 6400) : (m_nUnit == 1 ? 6350 : 6300);
    for (int32_t entry : HoopsOf(familyA, partial))
        list.SetItemData(list.AddString(AfxLoadString(base + UINT(entry))), 0);
    if (partial)
        return;
    // The separators and m_ListHoops describe the lines just removed. They must be emptied with
    // them, or the record numbers in the new lines would point at old hoops.
    m_HoopList.ClearSeparators();
    m_ListHoops.clear();
    const std::vector<UserHoopInfo> hoops = m_pPage ? m_pPage->GetUserHoops() : std::vector<UserHoopInfo>();
    if (!hoops.empty()) {
        m_HoopList.AddSeparator(m_HoopList.GetCount() - 1);
        for (const UserHoopInfo& hoop : hoops) {
            m_ListHoops.push_back(hoop);
            // The size is taken after the push, so records are numbered from 1 and 0 stays free
            // for table entries. The first user hoop has item data 1 and lives in m_ListHoops[0].
            m_HoopList.SetItemData(m_HoopList.AddString(HoopText(hoop)), DWORD_PTR(m_ListHoops.size()));
        }
    }
}

// The page's user hoop when no line of the list holds it: a line of its own at the end.
void CSheetSizeDlg::AddExtraHoopLine() {
    // No user hoops so far means that FillHoopList added no separator; otherwise one is there
    // already and a second must not follow.
    if (m_ListHoops.empty())
        m_HoopList.AddSeparator(m_HoopList.GetCount() - 1);
    m_ListHoops.push_back(*m_pExtraHoop);
    const int line = m_HoopList.AddString(HoopText(*m_pExtraHoop));
    m_HoopList.SetItemData(line, DWORD_PTR(m_ListHoops.size()));
}

// Selects the line for the current sheet id. A user hoop is found by comparing whole records, and
// the first equal one wins. If none matches, the selection is cleared, which OnInitDialog and
// OnUserHoops read as "the page's hoop is not in the list".
void CSheetSizeDlg::SelectSheetHoop() {
    if (m_nSheetId != HoopTable::kUserHoopA && m_nSheetId != HoopTable::kUserHoopB) {
        m_HoopList.SetCurSel(FindHoopIndex(m_nSheetId));
        return;
    }
    // User hoops follow the table lines in the order of m_ListHoops, so record i is on line first
    // + i. This holds only if the list was last filled for the family now in m_nFamilyA.
    const int first = int(HoopsOf(m_nFamilyA, false).size());
    for (size_t i = 0; i < m_ListHoops.size(); ++i)
        if (m_ListHoops[i] == m_UserHoop) {
            m_HoopList.SetCurSel(first + int(i));
            return;
        }
    m_HoopList.SetCurSel(-1);
}

// The custom page controls and the hoop list are live in turn, never together. Each greyed control
// is given the string id of the tip that explains it; 0 means it has no tip of its own.
void CSheetSizeDlg::EnableCustomGroup(BOOL custom) {
    for (UINT id : kCustomGroup) {
        const UINT why = id == WidthId || id == WidthSpinId     ? 9722
                         : id == HeightId || id == HeightSpinId ? 9723
                                                                : 0;
        m_Greyed.Enable(GetDlgItem(int(id)), custom, why);
    }
    m_Greyed.Enable(&m_PartialList, custom, 9724);
    m_Greyed.Enable(&m_HoopList, !custom, 9725);
}

void CSheetSizeDlg::UpdateOutputPage() {
    if (!m_pOutputPage)
        return;
    // Hoops 12 and 13 free the optimize choice and block the masks. Hoop 19 blocks the masks
    // without freeing optimize, and a custom page blocks both; hoop 6, for example, leaves the
    // masks live and optimize greyed.
    const bool multi = m_nSheetId == 12 || m_nSheetId == 13;
    m_pOutputPage->SetMaskEnabled(!m_nCustom && !multi && m_nSheetId != 19);
    m_pOutputPage->SetOptimizeEnabled(!m_nCustom && multi);
    m_pOutputPage->SetFamily(m_nFamilyA);
}

// Called by the handlers that change a setting. The page may have no sheet around it, and then
// nothing happens.
void CSheetSizeDlg::EnableOK() {
    if (CPropertySheet* sheet = GetSheet())
        m_Greyed.Enable(sheet->GetDlgItem(IDOK), TRUE, 0);
}

// Skips the call while the preview control has no window yet.
void CSheetSizeDlg::Repaint() {
    if (m_Preview.GetSafeHwnd())
        m_Preview.Invalidate();
}

// The order matters: controls are bound first, then the family is found, because the contents of
// both hoop lists and the meaning of their lines depend on it. OK is greyed last.
BOOL CSheetSizeDlg::OnInitDialog() {
    CMFCPropertyPage::OnInitDialog();
    m_HoopList.SubclassDlgItem(HoopListId, this);
    // Each family button shows its picture, sized to it with 15 pixels to spare; the picture
    // carries the name, so the caption stays only as the button's name.
    const std::pair<UINT, UINT> families[2] = {{FamilyAId, 2010}, {FamilyBId, 2011}};
    for (int i = 0; i < 2; ++i) {
        CTransparentButton& button = m_FamilyButtons[i];
        if (!button.SubclassDlgItem(families[i].first, this))
            continue;
        button.SetPicture(families[i].second);
        // A button whose picture has no width keeps its caption and its size, so it can still be
        // told from the other.
        if (button.m_nPictureWidth > 0) {
            button.SetWindowPos(nullptr, 0, 0, button.m_nPictureWidth + 15, button.m_nPictureHeight,
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            button.SetWindowText("");
        }
    }
    m_PartialList.SubclassDlgItem(PartialListId, this);
    m_PageColors.SubclassDlgItem(PageColorId, this);
    m_BackColors.SubclassDlgItem(BackColorId, this);
    m_WidthSpin.SubclassDlgItem(WidthSpinId, this);
    m_HeightSpin.SubclassDlgItem(HeightSpinId, this);
    m_Preview.SubclassDlgItem(PreviewId, this);
    for (int n = 0; n < 20; ++n) {
        m_BackColors.AddColorItem(PALETTEINDEX(WORD(n)));
        // Colour 7 is left out of the page colours, so that list has 19 lines against 20 for the
        // background, and from there on its lines run one behind the colour numbers.
        if (n != 7)
            m_PageColors.AddColorItem(PALETTEINDEX(WORD(n)));
    }
    m_PageColors.SetCurSel(m_nColor2 >= 7 ? m_nColor2 - 1 : m_nColor2);
    m_BackColors.SetCurSel(m_nColor1);

    m_nFamilyA = DetermineFamily();
    CheckDlgButton(int(m_nFamilyA ? FamilyAId : FamilyBId), BST_CHECKED);
    CheckDlgButton(int(m_nFamilyA ? FamilyBId : FamilyAId), BST_UNCHECKED);
    FillHoopList(m_nFamilyA, false);
    SelectSheetHoop();
    if ((m_nSheetId == HoopTable::kUserHoopA || m_nSheetId == HoopTable::kUserHoopB) && m_HoopList.GetCurSel() < 0) {
        // Keeps the hoop apart from the document's list, so that OnUserHoops can put its line back
        // after a refill.
        m_pExtraHoop = std::make_unique<UserHoopInfo>(m_UserHoop);
        AddExtraHoopLine();
        m_HoopList.SetCurSel(m_HoopList.GetCount() - 1);
    }
    CheckDlgButton(int(RotateId), m_nRotate ? BST_CHECKED : BST_UNCHECKED);
    EnableRotateBox();

    const UINT unitText = m_nUnit == 1 ? 842 : 841;
    SetDlgItemText(int(WidthUnitId), AfxLoadString(unitText));
    SetDlgItemText(int(HeightUnitId), AfxLoadString(unitText));
    // The arrows step by 1 at first and by 5 once held for two seconds. In inches a step of 1 is a
    // tenth.
    UDACCEL accels[2] = {{0, 1}, {2, 5}};
    const float sides[2] = {m_fCustomWidth, m_fCustomHeight};
    CSpinButtonCtrl* spins[2] = {&m_WidthSpin, &m_HeightSpin};
    const UINT fields[2] = {WidthId, HeightId};
    for (int i = 0; i < 2; ++i) {
        spins[i]->SetAccel(2, accels);
        CString text;
        if (m_nUnit == 1) {
            // The spin holds whole numbers, so inches are counted in tenths: 39 to 394 stands for
            // 3.9 to 39.4, the limits DoDataExchange checks.
            spins[i]->SetRange32(39, 394);
            spins[i]->SetPos32(int(sides[i] * 10.0f));
            text.Format("%.1f", double(sides[i]));
        } else {
            spins[i]->SetRange32(100, 1000);
            // The added 0.1 keeps a float just below a whole number from being cut to the one
            // before: 149.9999 gives 150, not 149.
            spins[i]->SetPos32(int(sides[i] + 0.1f));
            text.Format("%d", int(sides[i] + 0.1f));
        }
        SetDlgItemText(int(fields[i]), text);
    }
    FillHoopList(m_nFamilyA, true);
    {
        const std::span<const int32_t> partial = HoopsOf(m_nFamilyA, true);
        const auto found = std::find(partial.begin(), partial.end(), m_nPartialHoopId);
        // A partial hoop that is not in the family's table shows as the first line.
        m_PartialList.SetCurSel(found == partial.end() ? 0 : int(found - partial.begin()));
    }
    CheckDlgButton(int(m_nCustom ? CustomPageId : HoopPageId), BST_CHECKED);
    CheckDlgButton(int(m_nCustom ? HoopPageId : CustomPageId), BST_UNCHECKED);
    EnableCustomGroup(m_nCustom);
    EnableRotateBox();
    UpdateOutputPage();
    // The sheet's OK waits for a change on either page; its tip says so until one comes.
    if (m_pOutputPage)
        m_pOutputPage->m_pOkTips = &m_Greyed;
    if (CPropertySheet* sheet = GetSheet())
        m_Greyed.Enable(sheet->GetDlgItem(IDOK), FALSE, 9800);
    return TRUE;
}

// Exchanges the two sides only for a custom page. On a hoop page the fields are greyed, and
// whatever text they hold is neither read nor checked.
void CSheetSizeDlg::DoDataExchange(CDataExchange* dx) {
    CMFCPropertyPage::DoDataExchange(dx);
    if (!m_nCustom)
        return;
    const UINT fields[2] = {WidthId, HeightId};
    float* sides[2] = {&m_fCustomWidth, &m_fCustomHeight};
    for (int i = 0; i < 2; ++i) {
        // The range check must come right after the exchange of the same field, because a failed
        // check puts the user back in the field exchanged last and ends the exchange there.
        DDX_Text(dx, int(fields[i]), *sides[i]);
        CString text;
        if (m_nUnit == 1) {
            DDV_MinMaxFloat(dx, *sides[i], 3.9f, 39.4f);
            text.Format("%.1f", double(*sides[i]));
        } else {
            // Millimetres are checked and shown as a whole number, so 150.4 is tested as 150.
            const int whole = int(*sides[i] + 0.1f);
            DDV_MinMaxInt(dx, whole, 100, 1000);
            text.Format("%d", whole);
        }
        // On saving, the field is rewritten in the list's own form, so a typed "4" becomes "4.0"
        // in inches.
        if (dx->m_bSaveAndValidate)
            SetDlgItemText(int(fields[i]), text);
    }
}

// The flag is set anew for each message that passes here, so it is true only while the latest one
// is the press of Escape. OnSizeKillFocus reads it to leave out the range check when Escape closes
// the sheet.
BOOL CSheetSizeDlg::PreTranslateMessage(MSG* msg) {
    m_bEscape = msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE;
    return CMFCPropertyPage::PreTranslateMessage(msg);
}

void CSheetSizeDlg::OnHoopChange() {
    const int position = m_HoopList.GetCurSel();
    const int entry = HoopAtIndex(position);
    if (entry >= 0) {
        m_nSheetId = entry;
    } else {
        const DWORD_PTR record = position >= 0 ? m_HoopList.GetItemData(position) : 0;
        if (record > 0 && record <= m_ListHoops.size()) {
            m_nSheetId = m_nFamilyA ? HoopTable::kUserHoopA : HoopTable::kUserHoopB;
            m_UserHoop = m_ListHoops[record - 1];
        } else {
            m_nSheetId = m_nFamilyA ? HoopTable::kDefaultHoopA : HoopTable::kDefaultHoopB;
            SelectSheetHoop();
        }
    }
    ShowChosenSheet();
}

// Greys the box but leaves m_nRotate as it is, so a hoop that cannot turn does not lose the user's
// choice. The tip is chosen in order: custom page, user hoop, then a table hoop that cannot turn.
void CSheetSizeDlg::EnableRotateBox() {
    const bool user = m_nSheetId == HoopTable::kUserHoopA || m_nSheetId == HoopTable::kUserHoopB;
    m_Greyed.Enable(GetDlgItem(int(RotateId)), IsRotatable(), m_nCustom ? 9720 : user ? 9721 : 9726);
}

void CSheetSizeDlg::ShowChosenSheet() {
    EnableRotateBox();
    UpdateOutputPage();
    EnableOK();
    Repaint();
}

void CSheetSizeDlg::OnPartialChange() {
    const int entry = PartialAtIndex(m_PartialList.GetCurSel());
    if (entry >= 0) {
        m_nPartialHoopId = entry;
    } else {
        m_nPartialHoopId = m_nFamilyA ? HoopTable::kDefaultPartialA : HoopTable::kDefaultPartialB;
        m_PartialList.SetCurSel(0);
    }
    EnableOK();
    Repaint();
}

void CSheetSizeDlg::OnPageColor() {
    const int position = m_PageColors.GetCurSel();
    m_nColor2 = position >= 7 ? position + 1 : position;
    EnableOK();
    Repaint();
}

void CSheetSizeDlg::OnBackColor() {
    m_nColor1 = m_BackColors.GetCurSel();
    EnableOK();
    Repaint();
}

void CSheetSizeDlg::OnRotate() {
    // The flag is flipped, not read from the box, so box and flag must agree beforehand; the
    // CheckDlgButton calls on RotateId keep them so.
    m_nRotate = !m_nRotate;
    EnableOK();
    Repaint();
}

void CSheetSizeDlg::OnHoopPage() {
    // A click on the choice already made must not free OK. The new m_nCustom has to be stored
    // before the calls below, which read it.
    if (!m_nCustom)
        return;
    m_nCustom = 0;
    EnableCustomGroup(FALSE);
    EnableRotateBox();
    CheckDlgButton(int(RotateId), m_nRotate ? BST_CHECKED : BST_UNCHECKED);
    UpdateOutputPage();
    EnableOK();
    CheckDlgButton(int(HoopPageId), BST_CHECKED);
    CheckDlgButton(int(CustomPageId), BST_UNCHECKED);
    Repaint();
}

void CSheetSizeDlg::OnCustomPage() {
    if (m_nCustom)
        return;
    m_nCustom = 1;
    EnableCustomGroup(TRUE);
    // A custom page does not turn.
    EnableRotateBox();
    UpdateOutputPage();
    EnableOK();
    CheckDlgButton(int(CustomPageId), BST_CHECKED);
    CheckDlgButton(int(HoopPageId), BST_UNCHECKED);
    Repaint();
}

// A click on the current family returns at once and keeps the chosen hoop. Otherwise both lists
// are refilled and both ids go to the family's defaults, since the old ids belong to the other
// tables.
void CSheetSizeDlg::OnFamilyA() {
    if (m_nFamilyA)
        return;
    m_nFamilyA = 1;
    FillHoopList(TRUE, false);
    m_nSheetId = HoopTable::kDefaultHoopA;
    SelectSheetHoop();
    EnableRotateBox();
    FillHoopList(TRUE, true);
    m_nPartialHoopId = HoopTable::kDefaultPartialA;
    m_PartialList.SetCurSel(0);
    UpdateOutputPage();
    EnableOK();
    Repaint();
}

void CSheetSizeDlg::OnFamilyB() {
    if (!m_nFamilyA)
        return;
    m_nFamilyA = 0;
    FillHoopList(FALSE, false);
    m_nSheetId = HoopTable::kDefaultHoopB;
    SelectSheetHoop();
    EnableRotateBox();
    FillHoopList(FALSE, true);
    m_nPartialHoopId = HoopTable::kDefaultPartialB;
    const std::span<const int32_t> partial = HoopsOf(FALSE, true);
    // The default partial hoop must be in the table, as the result of the search is used without a
    // test for its end.
    m_PartialList.SetCurSel(int(std::find(partial.begin(), partial.end(), m_nPartialHoopId) - partial.begin()));
    UpdateOutputPage();
    EnableOK();
    Repaint();
}

// Resets colours, hoops and turn but keeps the family and the custom width and height. The hoop
// ids are set before OnHoopPage runs, so the output page is updated for the default hoop.
void CSheetSizeDlg::OnDefaults() {
    m_nColor2 = 19;
    m_nColor1 = 7;
    m_PageColors.SetCurSel(18);
    m_BackColors.SetCurSel(7);
    m_nSheetId = m_nFamilyA ? HoopTable::kDefaultHoopA : HoopTable::kDefaultHoopB;
    m_nPartialHoopId = m_nFamilyA ? HoopTable::kDefaultPartialA : HoopTable::kDefaultPartialB;
    if (m_nCustom)
        OnHoopPage();
    m_nRotate = 0;
    CheckDlgButton(int(RotateId), BST_UNCHECKED);
    SelectSheetHoop();
    const std::span<const int32_t> partial = HoopsOf(m_nFamilyA, true);
    m_PartialList.SetCurSel(int(std::find(partial.begin(), partial.end(), m_nPartialHoopId) - partial.begin()));
    ShowChosenSheet();
}

void CSheetSizeDlg::OnUserHoops() {
    if (!m_pPage)
        return;
    CEditUserHoopDlg dialog(m_pPage->GetUserHoops(), m_strUserHoopFile, this);
    dialog.m_nInch = m_nUnit == 1 ? 1 : 0;
    dialog.m_nLanguage = m_nLanguage;
    if (dialog.DoModal() != IDOK)
        return;
    // The new list goes to the document as soon as this dialog is confirmed; cancelling the sheet
    // afterwards does not take it back.
    m_pPage->SetUserHoops(dialog.Hoops());
    FillHoopList(m_nFamilyA, false);
    if (m_pExtraHoop) {
        // If the user has added an equal hoop to the list, the extra line is no longer needed;
        // otherwise the refill has dropped it and it is added again.
        if (std::find(m_ListHoops.begin(), m_ListHoops.end(), *m_pExtraHoop) != m_ListHoops.end())
            m_pExtraHoop.reset();
        else
            AddExtraHoopLine();
    }
    SelectSheetHoop();
    if (m_HoopList.GetCurSel() < 0) {
        // The page's user hoop was deleted: back to the family's own.
        m_nSheetId = m_nFamilyA ? HoopTable::kDefaultHoopA : HoopTable::kDefaultHoopB;
        SelectSheetHoop();
        ShowChosenSheet();
    }
}

// Checks the size when a field is left, except on the way to Defaults, the hoop page or Cancel.
// Each of these gives up the typed size, so a range message would only stand in the way.
void CSheetSizeDlg::OnSizeKillFocus() {
    if (m_bEscape)
        return;
    CWnd* focus = CWnd::GetFocus();
    const CPropertySheet* sheet = GetSheet();
    if (focus && (focus == GetDlgItem(int(DefaultsId)) || focus == GetDlgItem(int(HoopPageId)) ||
                  (sheet && focus == sheet->GetDlgItem(IDCANCEL))))
        return;
    if (UpdateData(TRUE))
        Repaint();
}

void CSheetSizeDlg::OnSizeChange() { EnableOK(); }

// Runs before the spin moves and sets it to the number typed in the field, so the step starts from
// there. In inches "15.0" sets 150; one step up makes 151, which OnVScroll shows as 15.1. The
// stored side tells OnVScroll which field to write, and a result of 0 lets the step go on.
void CSheetSizeDlg::SpinDelta(CSpinButtonCtrl& spin, UINT editId, int which, LRESULT* result) {
    m_nSpinning = which;
    CString text;
    GetDlgItemText(int(editId), text);
    const double number = std::atof(text.Left(16).GetString());
    const int value = m_nUnit == 1 ? CEMath::round(number * 10.0) : CEMath::round(number);
    // Empty or unreadable text converts to 0; the spin then keeps its last position.
    if (value != 0)
        spin.SetPos32(value);
    *result = 0;
}

void CSheetSizeDlg::OnWidthSpinDelta(NMHDR* /*header*/, LRESULT* result) { SpinDelta(m_WidthSpin, WidthId, 1, result); }
void CSheetSizeDlg::OnHeightSpinDelta(NMHDR* /*header*/, LRESULT* result) {
    SpinDelta(m_HeightSpin, HeightId, 2, result);
}

// Finishes the step that SpinDelta began: the spin's new position goes to the field and to the
// member the preview reads. Clearing m_nSpinning keeps later scroll messages from writing a size.
void CSheetSizeDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    if (m_nSpinning) {
        const bool width = m_nSpinning == 1;
        const int pos = (width ? m_WidthSpin : m_HeightSpin).GetPos32();
        CString text;
        if (m_nUnit == 1)
            text.Format("%.1f", double(pos) / 10.0);
        else
            text.Format("%d", pos);
        (width ? m_fCustomWidth : m_fCustomHeight) = m_nUnit == 1 ? float(pos) / 10.0f : float(pos);
        SetDlgItemText(int(width ? WidthId : HeightId), text);
        m_nSpinning = 0;
        Repaint();
    }
    CMFCPropertyPage::OnVScroll(code, position, bar);
}

BEGIN_MESSAGE_MAP(CPagePreviewArea, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CPagePreviewArea::OnPaint() {
    CPaintDC dc(this);
    CRect area;
    GetClientRect(&area);
    PagePreview::Draw(&dc, m_Page.PreviewSettings(), area);
}

// Reports the background as erased, so the area is not cleared before OnPaint covers it, which
// would flicker.
BOOL CPagePreviewArea::OnEraseBkgnd(CDC* /*dc*/) { return TRUE; }
