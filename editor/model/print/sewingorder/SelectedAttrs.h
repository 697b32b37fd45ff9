// What the sewing-attribute pane does to the parts selected in the sewing-order strip: its guard
// before a region's direction type becomes 1, and the commands that carry its values to the
// objects of the selected records that are present and sewn, in selection order. A record of an
// object already handled gets its commands again (the values are the same).
#pragma once

#include "editor/model/attrrules/sewing/SewAttrSelection.h"
#include "editor/model/print/sewingorder/SelectedParts.h"

class CObList;

// A present outline region of satin, fill or programmable fill whose direction type is still 0
// has 2000 outline points or more, holes counted: it cannot take direction type 1.
BOOL HasRegionPointLimitOutline(const SewOrderSelection& selection);

// Per outline record: the region colour's command first when it is applied, then the attributes'.
void AppendPathSewAttrCommands(const SewOrderSelection& selection, const SewAttrPathPairs& pairs, CObList& step,
                               CObList& objects);
// Per punched record: the attributes' command.
void AppendPunchSewAttrCommands(const SewOrderSelection& selection, const SewAttrPunchPairs& pairs, CObList& step,
                                CObList& objects);
