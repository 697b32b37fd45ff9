// Writes the thread pictures into the installation's "color" folder: the digit glyphs
// "fig0.bml" to "fig9.bml" (7 x 11) and the brand pictures (48 x 24), 1-bit bitmap files whose
// colour 0 is the ink. The shapes below are the readable source: '#' inks a pixel.
//
// A brand picture is a frame with its label in the lower part; the top left stays free for the
// code's digits, which the machine data stamps there (rows 1 to 11).
#include "editor/model/attrrules/colours/ThreadPictureSet.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// Indexed by the digit's value. Each shape is 11 rows of 7; Stamp would cut anything larger, and a
// smaller shape would leave blank pixels.
const std::array<Rows, 10> kDigits = {{
    {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."},
    {"...#...", "..##...", ".#.#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", ".#####."},
    {".####..", "#....#.", ".....#.", ".....#.", "....#..", "...#...", "..#....", ".#.....", "#......", "#......", "######."},
    {".####..", "#....#.", ".....#.", ".....#.", "..###..", ".....#.", ".....#.", ".....#.", ".....#.", "#....#.", ".####.."},
    {"....#..", "...##..", "...##..", "..#.#..", "..#.#..", ".#..#..", "#...#..", "######.", "....#..", "....#..", "....#.."},
    {"######.", "#......", "#......", "#......", "#####..", ".....#.", ".....#.", ".....#.", ".....#.", "#....#.", ".####.."},
    {"..###..", ".#.....", "#......", "#......", "#.###..", "##...#.", "#....#.", "#....#.", "#....#.", "#....#.", ".####.."},
    {"######.", ".....#.", ".....#.", "....#..", "....#..", "...#...", "...#...", "..#....", "..#....", "..#....", "..#...."},
    {".####..", "#....#.", "#....#.", "#....#.", ".####..", "#....#.", "#....#.", "#....#.", "#....#.", "#....#.", ".####.."},
    {".####..", "#....#.", "#....#.", "#....#.", "#....#.", "#...##.", ".###.#.", ".....#.", ".....#.", "....#..", ".###..."},
}};

// A 3 x 5 alphabet for the labels.
const std::map<char, Rows> kLetters = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {"###", "#..", "#..", "#..", "###"}},
    {'D', {"##.", "#.#", "#.#", "#.#", "##."}}, {'E', {"###", "#..", "##.", "#..", "###"}},
    {'F', {"###", "#..", "##.", "#..", "#.."}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"#.#", "###", "###", "###", "#.#"}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}}, {'S', {"###", "#..", "###", "..#", "###"}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}}, {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
    {' ', {"...", "...", "...", "...", "..."}},
};

// One picture to write. The label may use only characters found in kLetters, because BrandPicture
// looks them up with at(), which throws for others.
struct PictureSource {
    const char* file;
    const char* label;
    bool cross; // the not-defined picture is crossed out
};

// The file names must agree with those in CThreadPictureSet::Entries(), by which the pictures are
// looked up. A label of up to 11 characters, 43 pixels, fits inside the frame.
const PictureSource kPictures[] = {
    {"bimnd.bml", "NOT DEF", true},
    {"bimam.bml", "APL MAT", false},
    {"bimap.bml", "APL POS", false},
    {"bimas.bml", "APL SEW", false},
    {"bimct.bml", "CUSTOM", false},
    {"bim01.bml", "EMB", false},
    {"bim02.bml", "CTRY", false},
    {"bim03.bml", "WREN", false},
};

using Bitmap = CThreadPictureSet::Pixels;

// Adds ink and never clears it, so shapes can be laid over each other. Pixels outside the bitmap
// are dropped.
void Stamp(Bitmap& bitmap, const Rows& shape, int x0, int y0) {
    for (size_t r = 0; r < shape.size(); ++r)
        for (size_t c = 0; c < shape[r].size(); ++c)
            if (shape[r][c] == '#') {
                // A negative origin wraps to a huge unsigned value. Pixels left of the edge then
                // fail the bounds test, and the sum wraps back to 0 for the first one inside.
                const size_t y = size_t(y0) + r, x = size_t(x0) + c;
                if (y < bitmap.size() && x < bitmap[y].size())
                    bitmap[y][x] = true;
            }
}

Bitmap BrandPicture(const PictureSource& source) {
    constexpr int w = CThreadPictureSet::kWidth, h = CThreadPictureSet::kHeight;
    // Rows are the outer index, so a pixel is bitmap[y][x].
    Bitmap bitmap(h, std::vector<bool>(w, false));
    for (int x = 0; x < w; ++x)
        bitmap[0][size_t(x)] = bitmap[h - 1][size_t(x)] = true;
    for (int y = 0; y < h; ++y)
        bitmap[size_t(y)][0] = bitmap[size_t(y)][w - 1] = true;
    const int length = int(std::strlen(source.label));
    // A letter takes 3 pixels and a gap of 1, with no gap after the last. "EMB" is 3 * 4 - 1 = 11
    // wide and starts at (48 - 11) / 2 = 18.
    int x = (w - (length * 4 - 1)) / 2;
    // The 5-pixel letters fill rows 15 to 19, clear of the digits above and the frame's bottom row
    // 23.
    for (const char* p = source.label; *p; ++p, x += 4)
        Stamp(bitmap, kLetters.at(*p), x, 15);
    if (source.cross)
        for (int i = 2; i < 12; ++i) {
            bitmap[size_t(i)][size_t(w / 2 - 7 + i)] = true;
            bitmap[size_t(i)][size_t(w / 2 + 6 - i)] = true;
        }
    return bitmap;
}

bool WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts too, since buffered bytes may fail only when they are flushed.
    return std::fclose(file) == 0 && ok;
}

} // namespace

// Returns 0 when all files are written, 2 for a wrong argument count and 1 at the first file that
// fails; files written before that stay. The folder must exist, as fopen does not create it.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <color folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (int d = 0; d < 10; ++d) {
        Bitmap glyph(CThreadPictureSet::kGlyphHeight, std::vector<bool>(CThreadPictureSet::kGlyphWidth, false));
        Stamp(glyph, kDigits[size_t(d)], 0, 0);
        // The name is spelt out here and must stay equal to what
        // CThreadPictureSet::GlyphFileName(d) gives.
        if (!WriteFile(folder + "/fig" + std::to_string(d) + ".bml", CThreadPictureSet::FormatBitmap(glyph)))
            return 1;
    }
    for (const PictureSource& source : kPictures)
        if (!WriteFile(folder + "/" + source.file, CThreadPictureSet::FormatBitmap(BrandPicture(source))))
            return 1;
    return 0;
}
