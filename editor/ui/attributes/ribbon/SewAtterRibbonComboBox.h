// CSewAtterRibbonComboBox: the ribbon's drop-down list of stitch kinds, line kinds or region
// kinds, each entry a small picture of the kind followed by its name, in the list and in the
// closed box. The frame maps entries to kinds by the lists' order (SewKindLists.h).
#pragma once

#include "platform/ui/controls/ImageList.h"
#include "platform/ui/ribbon/RibbonComboBox.h"

class CSewAtterRibbonComboBox : public CMFCRibbonComboBox {
    DECLARE_DYNCREATE(CSewAtterRibbonComboBox)
public:
    // List type 0, until CopyFrom gives the source's list.
    CSewAtterRibbonComboBox();
    CSewAtterRibbonComboBox(UINT id, int listType, int width);
    ~CSewAtterRibbonComboBox() override;

    int GetListType() const { return m_nListType; }
    // Another list: its entries and pictures, nothing selected. The same list changes nothing.
    void SetListType(int listType);
    void LoadKindBitmaps();
    void FillKindItems();
    CSize GetBitmapSize() const { return CSize(m_nBitmapWidth, m_nBitmapHeight); }
    int GetImageCount() const { return m_Images.GetSafeHandle() ? m_Images.GetImageCount() : 0; }

    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    void OnDraw(CDC* dc) override;
    BOOL OnDrawDropListItem(CDC* dc, int index, CMFCToolBarMenuButton* item, BOOL highlight) override;

    // The drop-down list's height for entries of a picture height.
    static int DropDownHeightFor(int bitmapHeight, int entries) { return (bitmapHeight + 5) * entries + 10; }

private:
    // The picture at the left of a row, vertically centred; the rest of the row for the text.
    void DrawEntry(CDC* dc, CRect rect, int index, const CString& text);

    int m_nListType = 0;
    CImageList m_Images;
    int m_nBitmapHeight = 0;
    int m_nBitmapWidth = 0;
};
