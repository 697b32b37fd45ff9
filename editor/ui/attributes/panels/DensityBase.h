// CDensityBase: the numeric panel of the two stitch densities, whose slider ends show a sparse
// and a dense picture.
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"

#include "editor/ui/controls/StaticOwnerDrawIcon.h"

class CDensityBase : public CAttrNumSetBase {
    DECLARE_DYNAMIC(CDensityBase)
public:
    static constexpr UINT IDS_DENSITY_CAPTION = 292;
    static constexpr WORD kSparseIcon = 7105, kDenseIcon = 7106;

    CDensityBase(BOOL regionPanel, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void DrawIcons(CDC* dc) override;

    CStaticOwnerDrawIcon m_IconLeft;
    CStaticOwnerDrawIcon m_IconRight;
};
