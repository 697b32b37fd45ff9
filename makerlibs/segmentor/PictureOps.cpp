#include "makerlibs/segmentor/PictureOps.h"

#include "platform/os/plugins/Plugin.h"

#include <stdexcept>

namespace {

segmentor::IPictureOps* Load() {
    using Entry = segmentor::IPictureOps* (*)();
    const auto entry = reinterpret_cast<Entry>(Plugins::Entry(reinterpret_cast<void (*)()>(&segmentor::PictureOps),
                                                               "libSegmentorOpenCv.so", "SegmentorPictureOps",
                                                               "The picture library"));
    segmentor::IPictureOps* ops = entry();
    if (!ops)
        throw std::runtime_error("The picture library libSegmentorOpenCv.so is damaged.");
    return ops;
}

} // namespace

namespace segmentor {

IPictureOps& PictureOps() {
    // Loaded once, by the first thread that asks; a load that threw is tried again on the next use.
    static IPictureOps* const ops = Load();
    return *ops;
}

} // namespace segmentor
