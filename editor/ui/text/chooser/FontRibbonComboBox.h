// CFontRibbonComboBox: the ribbon's font chooser. It shows one of three font lists by its kind
// (0 text fonts, 1 small-text fonts, 2 monogram fonts); the text and monogram lists start with
// the recent fonts of their kind and a separator line. Every entry is a font item text
// ("id,name,file"; a TrueType face "-1,face,") that the chooser paints itself: badge, number,
// sample, name, category icons and, for small-text fonts, the size range.
#pragma once

#include "editor/model/fonts/FontCatalogue.h"
#include "editor/ui/text/chooser/FontChooserSource.h"
#include "editor/ui/text/chooser/RecentUsedStringList.h"

#include "platform/core/collections/TypedArrays.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/ribbon/RibbonComboBox.h"

#include <map>
#include <memory>
#include <vector>

class CBitmap;
class CTTFontList;

class CFontRibbonComboBox : public CMFCRibbonComboBox {
    DECLARE_DYNCREATE(CFontRibbonComboBox)
public:
    static constexpr int kItemInset = 5;
    static constexpr int kDropDownHeight = 500;
    static constexpr int kStripWidth = 400;
    static constexpr int kStripHeight = 22;

    CFontRibbonComboBox();
    CFontRibbonComboBox(UINT id, int width, std::shared_ptr<IFontChooserSource> source);
    ~CFontRibbonComboBox() override;
    CFontRibbonComboBox(const CFontRibbonComboBox&) = delete;
    CFontRibbonComboBox& operator=(const CFontRibbonComboBox&) = delete;

    // 0, 1 or 2 refills the list unless the kind already is that; any other value is only kept.
    void SetFontKind(int kind);
    void FillTextFonts();
    void FillMonogramFonts();
    void FillSmallFonts();
    // The listed face of the selected entry, null when none is listed; with no selection the
    // invalid-argument exception.
    const LOGFONTA* GetSelectedTrueTypeFace();
    // Selects the first entry of the face (a vertical "@" face its horizontal one); nothing when
    // no entry matches.
    void SelectTrueTypeFace(const LOGFONTA* face);
    // The selected entry moved to the top of its kind's recent list (text and monogram lists),
    // the list saved and the chooser refilled with the entry selected again.
    void RememberSelectedFont();

    // Paints an entry: box mode (list FALSE) or a row of the open list. Index -1 draws nothing.
    BOOL DrawFontItem(CDC* dc, int index, CRect rect, BOOL list);
    void DrawFontRow(CDC* dc, int fontId, const CString& name, const CRect& rect, BOOL list);
    // Paints every catalogue font's list row into a cached strip.
    void BuildSampleCache();

    // ---- CMFCRibbonComboBox
    void OnDraw(CDC* dc) override;
    BOOL OnDrawDropListItem(CDC* dc, int index, CMFCToolBarMenuButton* item, BOOL highlight) override;
    CSize OnGetDropListItemSize(CDC* dc, int index, CMFCToolBarMenuButton* item, CSize defaultSize) override;
    INT_PTR AddItem(LPCTSTR text, DWORD_PTR data = 0) override;
    void DropDownList() override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;

    // The list's minimum width by kind, unit and whether letters are selected in the view.
    static int DropListMinWidth(int kind, int unit, BOOL withLetters);

    std::unique_ptr<CRecentUsedStringList> m_pRecentFonts;
    std::unique_ptr<CRecentUsedStringList> m_pRecentMonogramFonts;
    CStringArray m_arrItems;
    int m_nFontKind = -1;
    std::vector<int> m_arrSeparators;
    std::map<int, std::unique_ptr<CBitmap>> m_mapSampleCache;

private:
    void SetUp();
    void ClearFontItems();
    void FillWithRecent(CRecentUsedStringList& recent, BOOL (CFontCatalogue::*entry)(int, CString&) const);
    void AddAllItems();
    void ClearSampleCache();
    const CFontCatalogue* Catalogue() const;
    CTTFontList* Faces() const;
    int SelectedLetterCount(CWordArray* codes) const;
    int ViewUnit() const;

    std::shared_ptr<IFontChooserSource> m_pSource;
};
