// The two edits that the sewing-order strip makes itself, as undo steps whose commands have run:
// the thread cut after the selected parts, and a new sewing order from the frames' order, with
// the records pointed at the reordered elements afterwards.
#pragma once

#include "editor/model/print/sewingorder/SelectedParts.h"
#include "editor/model/services/SewOrderElement.h"

#include "platform/core/base/Types.h"

#include <memory>
#include <vector>

class CAge;
class IEditDocument;

// One command per present selected part whose cut mark differs from `cut`, each done on the
// document's lists; null when no mark changes (the caller still marks the design modified).
std::unique_ptr<CAge> BuildThreadCutStep(const SewOrderSelection& selection, BOOL cut, IEditDocument& document);

// The elements of the records in their (the frames') order, as the view previews the new order;
// texts whose stitches depend on the order drop them.
CSewOrderList PreviewOrder(const std::vector<std::unique_ptr<SewOrderData>>& records);

// The sewing-order change from the previewed order, done on the document's order.
std::unique_ptr<CAge> BuildOrderChangeStep(const CSewOrderList& preview, IEditDocument& document);

// Each record points at the element at its position in the document's order.
void RebindEntries(CSewOrderList& order, const std::vector<std::unique_ptr<SewOrderData>>& records);
