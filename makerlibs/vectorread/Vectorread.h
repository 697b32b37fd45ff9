// Vectorread: vector clip art (SVG) read as outline regions. The picture is rendered into a
// recording paint device that keeps every filled or stroked path it is given; each path becomes
// one region (its outer contour flattened to points in design coordinates, its inner contours
// as sub-regions, its stroke colour and width and its fill colour).
//
// The input is outside data. A file larger than the byte limit, nested deeper than the depth
// limit, whose references would draw more elements than the element limit, or whose paths
// flatten to more points than the point limit is refused as a whole (no regions), and so is a
// read that its cancel flag or time limit stops. The regions are kept by the reader object, not
// by the process: two readers on two threads never meet.
//
// Ownership: the point arrays and the sub-region array that GetOneRegionInfo hands out are
// allocated with VectorreadAlloc; the caller frees each with VectorreadFree once it has read the
// record (VectorreadFreeRegionInfo frees them all).
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// The fill colour of a region that has no fill.
inline constexpr COLORREF kVectorreadNoFill = RGB(12, 34, 56);

// The first nine fields of a region: what a sub-region (an inner contour) carries.
struct tagSUBREGIONINFO {
    RECT rect{};             // the contour's bounds; its readers pass it on unread
    POINT* pPoints = nullptr; // design coordinates
    int nPoints = 0;
    int bClosed = 1;
    COLORREF crLine = 0;
    int nLineWidth = 1; // tenths of a millimetre; 0 when the path is not stroked
};

struct tagREGIONINFO {
    RECT rect{};
    POINT* pPoints = nullptr;
    int nPoints = 0;
    int bClosed = 1;
    COLORREF crLine = 0;
    int nLineWidth = 1;
    COLORREF crFill = 0; // kVectorreadNoFill: no fill
    tagSUBREGIONINFO* pSubRegions = nullptr;
    int nSubRegions = 0;
};
using REGIONINFO = tagREGIONINFO;

// The library's allocation pair for the arrays of a region record.
void* VectorreadAlloc(std::size_t bytes);
void VectorreadFree(void* block);
// Frees the record's point arrays and sub-region array and empties those fields.
void VectorreadFreeRegionInfo(tagREGIONINFO* info);

class CVectorread {
public:
    struct Limits {
        std::size_t maxFileBytes = std::size_t(32) << 20;
        std::size_t maxPoints = 4'000'000;
        int maxDepth = 200;                 // element nesting, references followed
        std::int64_t maxDrawnElements = 2'000'000; // elements drawn once references are expanded
        std::chrono::milliseconds timeLimit{60'000};
    };
    // Why the last load or read gave nothing.
    enum class Fault {
        None,
        Unreadable,    // the file cannot be opened or read, or is larger than the byte limit
        NotPicture,    // no SVG document (a compressed one included: it is not read)
        TooComplex,    // too deep, or its references draw too many elements
        TooManyPoints, // its paths flatten to more points than the limit
        Stopped,       // the cancel flag or the time limit stopped the read
        NoText,        // it holds text, and the process has no GUI application to lay it out
    };

    CVectorread() = default;
    explicit CVectorread(const Limits& limits) : m_Limits(limits) {}

    // Checks that the file is a picture this reader takes and keeps its natural size: the SVG's
    // width and height in millimetres (96 pixels to the inch where they are given in pixels or
    // without a unit; the view box's size where they are missing or relative). TRUE when it is.
    BOOL LoadPicture(const char* path);
    BOOL LoadPictureData(const void* data, std::size_t size);
    // The natural size of the picture last loaded, in 0.01 mm.
    SIZE GetPictureSize() const { return m_PictureSize; }

    // Reads the file's regions, the picture scaled to fit the target rectangle (design
    // coordinates) keeping its proportions, centred. 0 reports a failure (then there are no
    // regions). cancel, when given, is checked while the picture is drawn.
    int ProcessMetafile(const char* path, const CRect& target, const std::atomic<bool>* cancel = nullptr);
    int ProcessMetafileData(const void* data, std::size_t size, const CRect& target,
                            const std::atomic<bool>* cancel = nullptr);
    // The number of regions the last ProcessMetafile produced.
    int GetRegionNumber() const { return int(m_Regions.size()); }
    // Fills the record of region index (0-based); nonzero when it did. The bool is not used.
    int GetOneRegionInfo(int index, tagREGIONINFO* info, bool* unused);

    Fault GetLastFault() const { return m_Fault; }
    // The points of every region and sub-region the last read produced.
    std::size_t GetPointCount() const { return m_nPoints; }

    struct Contour {
        std::vector<POINT> points;
        bool closed = true;
    };
    struct Region {
        Contour outer;
        std::vector<Contour> holes;
        COLORREF line = 0;
        int lineWidth = 0;
        COLORREF fill = kVectorreadNoFill;
    };
    const std::vector<Region>& Regions() const { return m_Regions; }

private:
    bool ReadFile(const char* path, std::vector<char>& bytes);
    bool Check(const void* data, std::size_t size);

    Limits m_Limits;
    SIZE m_PictureSize{0, 0};
    std::vector<Region> m_Regions;
    std::size_t m_nPoints = 0;
    Fault m_Fault = Fault::None;
};
