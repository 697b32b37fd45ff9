// Splits the rows of a row-independent stage into bands worked on by a few threads, all joined
// before the call returns. Each band writes only its own rows, so the result never depends on the
// number of threads. Shared by the picture class and the line generator.
#pragma once

#include "platform/core/threads/Parallel.h"

#include <algorithm>
#include <thread>

namespace toneplot {

// The threads a stage may use: 0 stands for every processor.
inline int ResolveThreads(int requested) {
    if (requested > 0)
        return requested;
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : int(n);
}

// Calls work(first, end) for bands of rows covering [0, rows). Bands smaller than minRows are not
// worth a thread. A band that gets no thread of its own is worked on the caller's thread.
template <class Work> void ForEachRowBand(int rows, int threads, int minRows, Work&& work) {
    if (rows <= 0)
        return;
    const int most = std::max(1, rows / std::max(1, minRows));
    const int bands = std::clamp(ResolveThreads(threads), 1, most);
    if (bands == 1) {
        work(0, rows);
        return;
    }
    Parallel::Options options;
    options.threads = bands;
    Parallel::ForEach(std::size_t(bands), [&work, rows, bands](std::size_t band) {
        const int b = int(band);
        work(int(static_cast<long long>(rows) * b / bands), int(static_cast<long long>(rows) * (b + 1) / bands));
    }, options);
}

// Rows in batches of batchRows, each batch shared out over threads; after each batch, done(first,
// end) runs on the caller's thread (progress is reported there, in row order).
template <class Work, class Done>
void ForEachRowBatch(int rows, int threads, int minRows, int batchRows, Work&& work, Done&& done) {
    batchRows = std::max(1, batchRows);
    for (int first = 0; first < rows; first += batchRows) {
        const int end = std::min(rows, first + batchRows);
        ForEachRowBand(end - first, threads, minRows, [&](int a, int b) { work(first + a, first + b); });
        done(first, end);
    }
}

} // namespace toneplot
