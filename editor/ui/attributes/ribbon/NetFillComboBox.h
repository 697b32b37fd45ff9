// The cutwork wizard's list of the three net fill patterns: each item is the pattern's picture,
// held by the list itself from LoadPatterns on; the item's index is the pattern.
#pragma once

#include "shared/controls/BmpComboBox.h"

#include "platform/gdi/objects/Bitmap.h"

#include <memory>

class CNetFillComboBox : public CBmpComboBox {
    DECLARE_DYNAMIC(CNetFillComboBox)
public:
    CNetFillComboBox() = default;
    ~CNetFillComboBox() override;

    // The three pictures by name; the caller has added three items. Selects the second pattern.
    void LoadPatterns();
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    static constexpr const char* kPatternNames[3] = {
        "IDB_CUTWIZ_NETFILLPATTERN1", "IDB_CUTWIZ_NETFILLPATTERN2", "IDB_CUTWIZ_NETFILLPATTERN3"};

    std::unique_ptr<CBitmap[]> m_pPatterns;
    int m_nPatternWidth = 0;
    int m_nPatternHeight = 0;
    int m_nPatternCount = 0;
};
