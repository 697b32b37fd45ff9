// The shapes of the letters one archive reads: a design repeats a few letters, and plain letters
// of one font, code and sewn height get the same shape from the font, the same figure outlines
// and the same stitch figure but for its colour, the region colour of every segment. The first
// such letter makes them; the others of the read share its font figures (nothing in the editor
// changes a letter's figures in place) and its outlines, and copy the rest. It rides in the
// archive's context, so it ends with the read.
#pragma once

#include "editor/model/lettering/Letter.h"

#include "platform/core/base/Types.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

class CReadLetterShapes {
public:
    struct Key {
        int font = 0;
        WORD code = 0;
        std::uint32_t height = 0; // the bits of the sewn height
        bool operator<(const Key& other) const {
            return std::tie(font, code, height) < std::tie(other.font, other.code, other.height);
        }
    };

    // The letter takes the kept shape of its key; FALSE when there is none.
    BOOL Apply(const Key& key, CLetter& letter);
    // Keeps what the letter's shape made.
    void Keep(const Key& key, const CLetter& letter);

    // Distinct letters kept at most in one read.
    static constexpr size_t kMostShapes = 4096;

private:
    struct Shape {
        COneLetter oneLetter;
        CSharedLines<CPolylineBufF> figOutlines;
        CByteArray figOutlineDirs;
        // The stitch figure in each region colour asked so far, the first as made.
        std::vector<std::pair<UINT, CSew>> sews;
        CMask mask;
        CSharedLines<CPolylineBufI> outline;
        CSharedLines<CPolylineBufI> deformOutline;
    };
    std::map<Key, Shape> m_Shapes;
};
