// CMorvSew: a design's stitches as the machine formats see them: the stitch list and the extents
// box the formats carry with it. It turns stitch lists into machine stitch codes and back, decodes
// the stitch blocks of PHC files, collects the coordinate runs of the other formats' readers, turns
// a design by quarter turns and gives its colours machine thread ids.
//
// The extents' outer left x and outer bottom y are the start point: the decoders place the codes
// relative to the box they span from there.
#pragma once

#include "editor/model/io/stitchfiles/CodingStatus.h"

#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"

#include "platform/core/base/Object.h"
#include "platform/core/base/Point.h"
#include "platform/core/collections/TypedArrays.h"

#include <array>
#include <vector>

class CColData;
class CStitchCodeView;

// The placement record of one PHC block: 0-5 the block header's width, left, right, height, top,
// bottom (the decoder fills them); 6 and 7 mirror x and y, 8 the rotation in degrees, 9 and 10 the
// scales in fiftieths, 11 and 12 the offset, 13 and 14 the values of the satin stitch count.
using PhcRecord = std::array<int, 15>;

class CMorvSew : public CObject {
    DECLARE_SERIAL(CMorvSew)
public:
    // The longest run the decoders and readers collect before they hand it on.
    static constexpr int kMaxRun = 60000;
    // The colour of stitches decoded without a colour list.
    static constexpr UINT kNoListColor = 105;
    // The largest design the editor holds, in needle points of all segments, feeds included:
    // every reader and decoder refuses a design that would grow past it. The machines of the
    // family take at most 917,504 bytes of stitch codes at two bytes or more a needle point, so
    // under 460,000 points; twice that leaves room for other machines' files and their feeds.
    static constexpr long long kMaxDesignPoints = 1'000'000;

    CMorvSew() = default;
    // The start point: outer left x and outer bottom y of the extents.
    CMorvSew(int left, int bottom);
    CMorvSew(const CMorvSew& other) = default;
    CMorvSew& operator=(const CMorvSew& other);
    ~CMorvSew() override = default;

    // The extents record, then the stitch list. When the archive carries the services of a design
    // (CDesignServices::Of), the stitch list's colour form is that design's file form: by the
    // file version, the language, the colour database and the thread list. Without them the
    // archive's colour form is left as it stands.
    void Serialize(CArchive& ar) override;

    // Replaces stitches and extents; TRUE.
    BOOL SetSewAndMask(CSew sew, CMask mask);
    CPoint GetStartPoint() const { return CPoint(m_Mask.Left(), m_Mask.Bottom()); }
    // Moves the extents so that their outer left x and outer bottom y are (x, y).
    void SetStartPoint(int x, int y);

    // Machine stitch codes (header and codes) into this object's stitches and extents. A units
    // flag of 0 means the header is in millimetres. Colour block n takes colors[n - 1]. FALSE for
    // codes that cannot be decoded (the stitches are then emptied), a colour block beyond the
    // list, a needle leaving the coordinate range or a design past kMaxDesignPoints (stitches
    // decoded so far stay); *status, when asked for, tells which. Nothing is shown: the caller
    // with a window shows the status's message.
    BOOL DecodePecCodes(const BYTE* codes, int length, int unitsFlag, const int* colors, int colorCount,
                        int satinMode, CodingStatus* status = nullptr);
    // The same with satin mode 0; colorStarts gets each colour block's first segment.
    BOOL DecodePecCodesWithColors(const BYTE* codes, int length, int unitsFlag, const int* colors,
                                  int colorCount, CWordArray& colorStarts, CodingStatus* status = nullptr);
    BOOL DecodePecBytes(const BYTE* codes, int length, int unitsFlag, const BYTE* colors, int colorCount,
                        CodingStatus* status = nullptr);
    // The header at pos into the extents (inner size and margins; the start point stays); advances
    // pos. FALSE when the view ends inside it.
    BOOL ReadStitchHeader(const CStitchCodeView& view, int& pos, int unitsFlag);
    // The codes from pos to the end code; pos ends where the codes end (past the end code when
    // there is one).
    BOOL DecodeStitches(const CStitchCodeView& view, int& pos, const int* colors, int colorCount,
                        CWordArray& colorStarts, int satinMode, CodingStatus* status = nullptr);
    // A PHC stitch block: fills record entries 0-5 from its header and decodes it through the
    // placement that entries 6-14 describe. FALSE and *status as for the other decoders; a block
    // placed outside the coordinates is refused too.
    BOOL DecodePhcBlock(const BYTE* codes, int length, const int* colors, int colorCount, PhcRecord& record,
                        CodingStatus* status = nullptr);

    // Appends a run of needle points as stitches (kind 0), a feed (1) or, with a satin mode, a
    // satin column (kind 5) whose plain pairs become stitches. Fewer than two points (three for
    // satin, which also needs the attributes) add nothing.
    void AppendCoordinateStitches(int kind, UINT color, const CPoint* points, int count,
                                  const int* attributes, int satinMode);

    // The stitches as machine stitch codes (0xF0 header, codes, end code), with the basic machine
    // colour of each colour block. The units flag is 1. FALSE (outputs untouched, *status telling
    // why) when the codes cannot be built, and TooLarge for codes the decoders would refuse as a
    // design past kMaxDesignPoints.
    BOOL EncodePecStitches(std::vector<BYTE>& codes, int& unitsFlag, std::vector<BYTE>& colors,
                           const CColData& colData, CodingStatus* status = nullptr) const;

    // 1 a quarter turn clockwise on the screen, 2 a half turn, 3 a quarter turn counter-clockwise,
    // about the centre of the extents; any other mode changes nothing.
    void Rotate90(int mode);
    // Every segment's colour, a basic machine colour number, becomes its colour id.
    void ConvertColorsToSewIDs(const CColData& colData);

    // TRUE when, past any attribute codes at pos, a stitch code follows.
    static BOOL StitchFollowsAttributes(const CStitchCodeView& view, int pos);

    CSew m_Sew;
    CMask m_Mask;

private:
    BOOL DecodeWithHeader(const BYTE* codes, int length, int unitsFlag, const int* colors, int colorCount,
                          CWordArray& colorStarts, int satinMode, CodingStatus* status);
};
