// The rules of the design import dialog that need no window: empty card entries, the stored
// window rectangle, the library's category names, and the chain of thumbnail image lists.
#pragma once

#include "editor/ui/image/thumbnails/DesignThumbnail.h"

#include "platform/core/base/Rect.h"
#include "platform/core/base/WorkArea.h"
#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// TRUE when a card design's encoded stitches are an empty entry: F0, two 16-bit values, E0 01,
// per colour B0 01 14 00 (even) or B0 02 6C 00 (odd), then FF. Data shorter than that is none.
BOOL IsEmptyCardDesign(const BYTE* data, std::size_t length, int colorCount);

// "ImportDlgRect" (written by RectText::Format): the text exactly in its written form and a
// rectangle of some width and height; nothing for any other, which takes the default placement.
std::optional<CRect> ParseImportDlgRect(const CString& text);

// The library's known category folders; their display names are strings 2021 + index.
constexpr int LibraryCategoryCount = 23;
constexpr UINT LibraryCategoryFirstString = 2021;
extern const char* const LibraryCategoryFolders[LibraryCategoryCount];
// The index of a known folder name (letters of either case), -1 for any other.
int LibraryCategoryIndex(const CString& folderName);

// Which list items the thumbnail image lists cover. A list holds at most 1000 thumbnails; when
// it is full the next list starts with the last fifth of it (at most 100) so that the rows just
// above the first visible one stay covered after a switch.
class CImageListChain {
public:
    static constexpr int Capacity = DesignThumbnailCapacity;
    static constexpr int MaxOverlap = 100;

    struct Link {
        int first = 0;  // the item of image 0
        int last = -1;  // the last item it holds; -1 while it is being filled
        int images = 0;
    };

    void Reset();
    // A thumbnail for the item at itemCount (the items before it listed): TRUE when the current
    // list takes it, FALSE when a new link was started for it (with its overlap copied).
    BOOL AddThumbnail(int itemCount);
    // The same rule in its two steps, for a caller whose image list decides when it is full:
    // one more thumbnail in the current link, or the next link started for the item at itemCount
    // with the last keep items of the current one.
    void Count();
    void StartNext(int itemCount, int keep);
    // The overlap a new link starts with when the current one holds images thumbnails.
    static int Overlap(int images) { return images / 5 < MaxOverlap ? images / 5 : MaxOverlap; }
    // The link covering the first visible item: the last whose first item is at or before it.
    int LinkFor(int firstVisible) const;
    // The image index of an item in a link.
    static int ImageIndex(const Link& link, int item) { return item - link.first; }

    const std::vector<Link>& Links() const { return m_links; }
    int Current() const { return int(m_links.size()) - 1; }

private:
    std::vector<Link> m_links;
};

// The folder path shortened to fit width as measured: an ellipsis stands for the middle of the
// path, the last folder name stays whole; without room even for that, the end is cut instead.
CString ShortenFolderPath(const CString& path, int width, const std::function<int(const CString&)>& measure);
