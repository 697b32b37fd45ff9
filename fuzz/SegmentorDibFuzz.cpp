// Pictures handed to the segmentation engine (the wizards' pictures come from files, the scanner
// and the clipboard): a block it takes is segmented and traced without reading past it.
#include "makerlibs/segmentor/Segmentor.h"

#include <cstdint>
#include <vector>

int FuzzSegmentorDib(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> block(data, data + size);
    CSegmentor engine;
    engine.SetImageRealRect(0, 0, 1000, 1000);
    if (!engine.SetDIBData(block.empty() ? nullptr : block.data(), block.size()))
        return 0;
    const CSize picture = engine.GetDIBSize();
    // Large pictures are taken but not analysed here: the fuzzer looks at the reading.
    if (picture.cx * picture.cy > 64 * 64)
        return 0;
    engine.SetSegmentationSensitivity(60);
    engine.NoiseReduction(4);
    engine.DoSegmentation(4, CDWordArray(), 1.5, 0, nullptr);
    engine.CopyOutlines();
    CGTRegions regions;
    engine.GetRegions(&regions, 1);
    engine.GetRegions(&regions, 0);
    engine.GetBackgroundRegions(&regions, 1);
    engine.MarkBackground();
    return 0;
}
