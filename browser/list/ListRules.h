// Which designs the list takes and which it may give to the write panel: the edition's and the
// panel destination's acceptance, the can-send test of a selection, the hoop class of a design's
// size, and the card listing's items made from the card's blocks.
#pragma once

#include "browser/formats/DesignListItem.h"

#include <memory>
#include <vector>

class CColData;

// What the list reads of the write panel (the panel itself comes with its own work; without one
// the destination kind is 0 and nothing may be sent).
class IWritePanel {
public:
    virtual ~IWritePanel() = default;
    virtual int PanelHeight() const = 0;
    virtual BOOL IsExpanded() const = 0;
    // 0 to 3, as the panel set it from the destination row the user picked.
    virtual int DestinationKind() const = 0;
    virtual CString DestinationRow() const = 0;
    // Button 182's state: 0 when neither checked, pushed nor focused.
    virtual UINT Button182State() const = 0;
    virtual BOOL HasLinkDestination() const = 0;
    virtual BOOL CheckPesDesign(const DesignListItem& item) const = 0;
    virtual void EnableSendToLinkButton(BOOL enable) = 0;
    virtual void RefreshDestinations() = 0;
};

namespace ListRules {

// The standard hoop for a design of width x height tenths of a millimetre; (0, 0) for none.
CSize HoopClassForSize(int width, int height);
BOOL AcceptListItem(const DesignListItem& item, BOOL partnerEdition, int destinationKind);
BOOL AcceptForJapaneseEdition(const DesignListItem& item);
// One selected design against the destination kind's rule.
BOOL CanSendDesign(const DesignListItem& item, int destinationKind, UINT button182State, const IWritePanel* panel);
// The whole test: false without a panel or a selection, or when the list shows the destination
// drive itself.
BOOL CanSendSelection(const std::vector<const DesignListItem*>& selected, const IWritePanel* panel,
                      const CString& currentPath);
// A card's block as a row's item: a PEN block by its signature, else its stitches decoded; null
// when they cannot be.
DesignListItem* CardItem(const CMExeEmb& block, const CColData* colData, const CString& name);

} // namespace ListRules
