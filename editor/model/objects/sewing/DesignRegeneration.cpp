#include "editor/model/objects/sewing/DesignRegeneration.h"

#include "editor/model/objects/path/EmbPath.h"
#include "shared/generation/GenerationPool.h"

#include "stitch/expander/Expander2Enums.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// How long the calling thread waits for the next object before it reports the progress again.
constexpr std::chrono::milliseconds kProgressTurn{50};

void MakeAll(CEmbPath& object) {
    object.GetRegionStitches(StopNone);
    object.GetLineStitches(StopNone);
}

} // namespace

bool CDesignRegeneration::TakesApart(CEmbPath& object) {
    const CPathSewing& sewing = object.GetSewing();
    const bool region = sewing.m_bRegionSew && !object.IsOpen() && !object.IsRegionStitchesValid();
    const bool line = sewing.m_bLineSew && !object.IsLineStitchesValid();
    if (!region && !line)
        return false;
    return !(region && sewing.m_RegionKind == REGION_STIPP);
}

CDesignRegeneration::End CDesignRegeneration::Regenerate(const std::vector<CEmbPath*>& objects,
                                                         CGenerationPool* pool, const Progress& progress) {
    std::vector<CEmbPath*> taken;
    for (CEmbPath* object : objects)
        if (object && TakesApart(*object))
            taken.push_back(object);
    const int total = int(taken.size());
    if (progress && !progress(0, total))
        return End::Cancelled;
    if (!pool || total < 2 || CGenerationPool::OnWorker()) {
        for (int i = 0; i < total; ++i) {
            MakeAll(*taken[size_t(i)]);
            if (progress && !progress(i + 1, total) && i + 1 < total) {
                for (CEmbPath* object : taken)
                    object->InvalidateAllStitches();
                return End::Cancelled;
            }
        }
        return End::Finished;
    }

    // Only reads from here on: every outline the generations look at is made now.
    for (CEmbPath* object : taken) {
        object->UpdateOutline();
        CObList members;
        object->GetDoughnutMembers(members);
        for (POSITION pos = members.GetHeadPosition(); pos;)
            static_cast<CEmbPath*>(members.GetNext(pos))->UpdateOutline();
    }

    // Shared with the tasks, which may still hold it when the wait below has ended.
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        int done = 0; // tasks ended, made or skipped
        std::atomic<bool> cancel{false};
    };
    const auto shared = std::make_shared<Shared>();
    std::vector<int> refusals(size_t(total), 0);
    int posted = 0;
    for (int i = 0; i < total; ++i) {
        CEmbPath* object = taken[size_t(i)];
        int* refusal = &refusals[size_t(i)];
        const bool queued = pool->Post([shared, object, refusal] {
            if (!shared->cancel.load()) {
                object->HoldBackRefusals(refusal);
                try {
                    MakeAll(*object);
                } catch (...) {
                    // Left invalid: the calling thread makes it again when it is asked, and meets
                    // the failure there as it would have.
                    object->InvalidateAllStitches();
                }
                object->HoldBackRefusals(nullptr);
            }
            const std::lock_guard lock(shared->mutex);
            ++shared->done;
            shared->changed.notify_all();
        });
        if (!queued)
            break;
        ++posted;
    }
    // What the pool did not take is made here, after the rest.
    bool cancelled = false;
    for (;;) {
        int done = 0;
        {
            std::unique_lock lock(shared->mutex);
            shared->changed.wait_for(lock, kProgressTurn, [&] { return shared->done == posted; });
            done = shared->done;
        }
        if (done == posted)
            break;
        if (!cancelled && progress && !progress(done, total)) {
            cancelled = true;
            shared->cancel = true;
        }
    }
    if (cancelled) {
        for (CEmbPath* object : taken)
            object->InvalidateAllStitches();
        return End::Cancelled;
    }
    for (int i = posted; i < total; ++i)
        MakeAll(*taken[size_t(i)]);
    for (int i = 0; i < total; ++i)
        if (refusals[size_t(i)] != 0)
            taken[size_t(i)]->OnDivisionRefused(refusals[size_t(i)]);
    if (progress)
        progress(total, total);
    return End::Finished;
}
