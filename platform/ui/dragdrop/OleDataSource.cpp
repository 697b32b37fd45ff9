/*
 * Gathers one global block for each format and runs a drag that offers them. The cache owns the
 * blocks and still holds them after a drag, until they are replaced or emptied. The mime data made
 * for a drag passes to DropSites::RunDrag, which sees to its deletion.
 */
#include "platform/ui/dragdrop/OleDataSource.h"

#include "platform/ui/app/internal/Runtime.h"
#include "platform/ui/clipboard/internal/MimeFormats.h"
#include "platform/ui/dragdrop/QtDragDrop.h"
#include "platform/ui/dragdrop/internal/DropSites.h"

COleDataSource::~COleDataSource() {
    Empty();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, LPFORMATETC) {
    if (!block)
        return;
    for (auto& [cached, data] : m_cache)
        if (cached == format) {
            // Caching the same block again must not free it, since the entry goes on using it.
            if (data != block)
                GlobalFree(data);
            data = block;
            return;
        }
    m_cache.emplace_back(format, block);
}

void COleDataSource::Empty() {
    for (const auto& entry : m_cache)
        GlobalFree(entry.second);
    m_cache.clear();
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD effects, LPCRECT, COleDropSource*) {
    if (m_cache.empty() || !(effects & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK)) || !Runtime::Ensure())
        return DROPEFFECT_NONE;
    auto* data = new MimeFormats::BlockMimeData;
    for (const auto& [format, block] : m_cache)
        data->Offer(format, block);
    // The mask keeps other bits, such as DROPEFFECT_SCROLL, out of the allowed effects.
    return DropSites::RunDrag(data, effects & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK));
}

void SetDragRunner(std::function<Qt::DropAction(QMimeData* data, Qt::DropActions allowed)> runner) {
    DropSites::SetDragRunner(std::move(runner));
}
