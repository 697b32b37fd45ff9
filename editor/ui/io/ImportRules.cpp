/*
 * Settles the parts of a design import that depend on plain values: bytes, text, item counts and a
 * measuring callback. CImageListChain is filled in list order, through AddThumbnail or through
 * Count and StartNext, and LinkFor then picks the link for a scroll position. The free functions
 * keep no state between calls.
 */
#include "editor/ui/io/ImportRules.h"

#include "platform/core/base/RectText.h"

const char* const LibraryCategoryFolders[LibraryCategoryCount] = {
    "Animals", "Aquatic", "Birds", "Borders & Banners", "Button Hole L", "Button Hole M", "Button Hole S",
    "Children", "Floral1", "Floral2", "Floral3", "Floral4", "Fruits", "Holidays", "Lace & Ribbon", "Misc",
    "Monogram Decoration", "Music", "Outline Shapes 1", "Outline Shapes 2", "Quilt", "Sports", "Transportation",
};

namespace {

constexpr BYTE EmptyEvenColor[4] = {0xB0, 0x01, 0x14, 0x00};
constexpr BYTE EmptyOddColor[4] = {0xB0, 0x02, 0x6C, 0x00};

} // namespace

BOOL IsEmptyCardDesign(const BYTE* data, std::size_t length, int colorCount) {
    if (!data || colorCount < 0)
        return FALSE;
    // Seven head bytes, four per colour and the closing FF: two colours need 16 bytes. The check
    // keeps the reads below inside the data.
    const std::size_t needed = 7 + 4 * std::size_t(colorCount) + 1;
    if (length < needed)
        return FALSE;
    if (data[0] != 0xF0 || data[5] != 0xE0 || data[6] != 0x01)
        return FALSE;
    std::size_t pos = 7;
    for (int i = 0; i < colorCount; ++i, pos += 4) {
        const BYTE* expected = i % 2 == 0 ? EmptyEvenColor : EmptyOddColor;
        for (int k = 0; k < 4; ++k)
            if (data[pos + std::size_t(k)] != expected[k])
                return FALSE;
    }
    return data[pos] == 0xFF ? TRUE : FALSE;
}

std::optional<CRect> ParseImportDlgRect(const CString& text) {
    const std::optional<CRect> rect = RectText::Parse(text, RectText::Layout::AsWritten);
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top)
        return std::nullopt;
    return rect;
}

int LibraryCategoryIndex(const CString& folderName) {
    for (int i = 0; i < LibraryCategoryCount; ++i)
        if (folderName.CompareNoCase(LibraryCategoryFolders[i]) == 0)
            return i;
    return -1;
}

void CImageListChain::Reset() {
    m_links.clear();
}

void CImageListChain::Count() {
    if (m_links.empty())
        m_links.push_back(Link{});
    ++m_links.back().images;
}

void CImageListChain::StartNext(int itemCount, int keep) {
    if (m_links.empty())
        m_links.push_back(Link{});
    m_links.back().last = itemCount - 1;
    // With 1000 items listed and keep 100, the closed link ends at item 999 and the new one starts
    // at item 900. Its 101 images are the 100 copies plus item 1000, which becomes image 100.
    m_links.push_back(Link{itemCount - keep, -1, keep + 1});
}

BOOL CImageListChain::AddThumbnail(int itemCount) {
    if (m_links.empty() || m_links.back().images < Capacity) {
        Count();
        return TRUE;
    }
    StartNext(itemCount, Overlap(m_links.back().images));
    return FALSE;
}

int CImageListChain::LinkFor(int firstVisible) const {
    // Links overlap and the later one wins: with links starting at 0 and 900, item 950 gives link
    // 1. An empty chain also gives 0, so the caller must check Links before indexing with it.
    int chosen = 0;
    for (int i = 0; i < int(m_links.size()); ++i)
        if (m_links[std::size_t(i)].first <= firstVisible)
            chosen = i;
    return chosen;
}

CString ShortenFolderPath(const CString& path, int width, const std::function<int(const CString&)>& measure) {
    static const CString dots("...");
    if (measure(path) <= width)
        return path;
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    if (slash > 0) {
        const CString tail = path.Mid(slash);
        for (int keep = slash; keep >= 0; --keep) {
            const CString shortened = path.Left(keep) + dots + tail;
            if (measure(shortened) <= width)
                return shortened;
        }
    }
    for (int keep = path.GetLength(); keep >= 0; --keep) {
        const CString shortened = path.Left(keep) + dots;
        if (measure(shortened) <= width)
            return shortened;
    }
    // Reached when not even the dots fit, so the result may be wider than width.
    return dots;
}
