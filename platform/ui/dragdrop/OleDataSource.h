// COleDataSource: data a program offers for a drag, under formats, and the drag itself.
#pragma once

#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/dragdrop/DropEffect.h"
#include "platform/ui/messages/CmdTarget.h"

#include <utility>
#include <vector>

// The source side's say in a drag; the framework's default behaviour is all the programs use.
class COleDropSource;

class COleDataSource : public CCmdTarget {
public:
    COleDataSource() = default;
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Offers the block under the format; the data source owns the block from now on and frees it
    // with itself (a second block for the same format replaces the first).
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, LPFORMATETC formatEtc = nullptr);
    // Frees every block offered.
    void Empty();
    // Drags the data from the mouse's place until the button is let go: the effect the window
    // it was dropped on chose among the allowed ones, DROPEFFECT_NONE when it was dropped nowhere
    // or refused. The drag starts at once; startRect is not waited for.
    DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT startRect = nullptr, COleDropSource* dropSource = nullptr);

private:
    std::vector<std::pair<CLIPFORMAT, HGLOBAL>> m_cache;
};
