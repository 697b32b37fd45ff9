// The numeric panels of the line and region roots differ only in the constants of one table row
// each: the attribute, caption, ranges and units in millimetres and inches, hint, slider-end
// pictures and the stored-set keys the default button reads by target. CNumPanelOf gives a numeric
// panel base its row; the line and region families are its rows and thin classes over it.
#pragma once

#include "editor/ui/attributes/panels/DensityBase.h"
#include "editor/ui/controls/PaintedStatic.h"

#include "editor/ui/controls/StaticOwnerDrawIcon.h"

#include "platform/gdi/objects/Bitmap.h"

#include <optional>
#include <type_traits>

class CSewAttrSet;

struct SewAttrNumRow {
    int kind; // the family's own numbering
    SewAttrField field;
    // The stored-set key stems (without unit) for shapes, texts, monograms and punched objects;
    // null: that class has none.
    const char* keys[4];
    UINT caption;
    int mmMin, mmMax, mmDecimals;
    UINT mmUnit;
    int inchMin, inchMax, inchDecimals;
    UINT inchUnit;
    int hint;
    int hintV; // with the E/V group on the V stitch; -1: as hint
    enum class Ends { None, Icons, Bitmaps, Numbers } ends;
    UINT endLeft, endRight; // icon or bitmap ids
    enum class Stored { Length, Density, Plain } stored;
    bool rangeOnce; // counts: one range set when the panel is made, in both units
    int step;       // spin and slider step of the counts; 0: one unit
    bool oddOnly;
    bool japanese; // the density has the Japanese edition's fields
    bool wrap;     // the spin goes round from either end
};

namespace NumPanelRules {
// The stored set's value for the default button; none when the target has no key for it.
std::optional<float> DefaultValue(const SewAttrNumRow& row, const CSewAttrSet& set, int target, BOOL monogram,
                                  BOOL inch, BOOL japanese);
// The E/V run count made odd: the lowest bit cleared and 1 added.
inline int MakeOdd(int count) {
    return (count & ~1) + 1;
}
} // namespace NumPanelRules

template <class Base> class CNumPanelOf : public Base {
    static_assert(std::is_base_of_v<CAttrNumSetBase, Base>);
    static constexpr bool kDensity = std::is_base_of_v<CDensityBase, Base>;

public:
    CNumPanelOf(const SewAttrNumRow& row, BOOL region, CWnd* parent);
    ~CNumPanelOf() override = default;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void ApplyUnit() override;
    int HintId() const override;
    void DrawIcons(CDC* dc) override;
    void RestoreDefault() override;

    const SewAttrNumRow& TableRow() const { return *m_pRow; }
    // The E/V group's kind, for the count panels' hints (1: the V stitch).
    const int* m_pEVKind = nullptr;

protected:
    // Another row of the same panel (the piping density's two uses); the range follows at the
    // next ApplyUnit.
    void SetRow(const SewAttrNumRow& row) {
        m_pRow = &row;
        this->BindField(row.field);
    }

private:
    void SetRangeOfUnit(BOOL inch);
    void MakeShownCountOdd();
    // A slider end's bitmap or number, in that end's own paint (side 0 left, 1 right).
    void PaintEnd(CDC* dc, int side);

    const SewAttrNumRow* m_pRow;
    CStaticOwnerDrawIcon m_EndIcons[2];
    CPaintedStatic m_EndPictures[2];
    CBitmap m_EndBitmaps[2];
};

extern template class CNumPanelOf<CAttrNumSetBase>;
extern template class CNumPanelOf<CDensityBase>;
