// The punch tools' mode machine, as the editor and the font maker share it: the five modes (three
// ways of placing a satin column's points, a run line, a feed line), the click state of a column,
// the two rails with their click records, and the switch from one mode to another in the middle
// of an outline. Among the column modes the column goes on; any other switch closes the segment
// being built and starts the next one at its end, so that a column after a run starts at the
// run's end and a run after a column at the column's last second-side point. The tool is the
// host: it keeps the figure, places a column point as a click does and shows the mode. No windows.
#pragma once

#include "shared/letters/PunchRails.h"

#include "geometry/AnchorPoints.h"
#include "stitch/model/SewFigSeg.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Types.h"

#include <vector>

class IPunchModeHost {
public:
    virtual ~IPunchModeHost() = default;
    // The rails as a finished segment of the figure: a column of both rails, or a line of rail 0.
    virtual void ClosePunchSegment(SewFigSegType type) = 0;
    // A column point at the design point on the side, placed as a click there places it (the
    // click state advances with it).
    virtual void AddPunchColumnPoint(CPoint design, int side) = 0;
    // The rails were emptied: the previews drawn from them go.
    virtual void DropPunchPreviews() = 0;
    // After a mode key: the mode shown to the user (the cursor, the ribbon).
    virtual void ShowPunchMode(int mode) = 0;
};

// How a line that follows a column starts: at the column's end anchor as the column left it, or
// at a plain anchor there (no control points, no flags).
enum class EPunchLineStart { AsItWas, Plain };

class CPunchModes {
public:
    enum Mode { kStraight = 0, kCurved = 1, kEdge = 2, kRun = 3, kFeed = 4 };
    static bool IsColumnMode(int mode) { return mode <= kEdge; }
    // The mode of a key, Z, X, C, V or B in either case; -1 for any other key.
    static int ModeOfKey(UINT key);

    CPunchModes(IPunchModeHost& host, EPunchLineStart lineStart) : m_Host(host), m_eLineStart(lineStart) {}
    CPunchModes(const CPunchModes&) = delete;
    CPunchModes& operator=(const CPunchModes&) = delete;

    // The switch to the mode (0 to 4; any other, or the present mode, changes nothing).
    void SetMode(int mode);
    // A mode key: the switch, then the mode shown. False for a key that is no mode key.
    bool OnModeKey(UINT key);
    // The side the next column click goes to: the second (1) in click states 1 and 3.
    int NextColumnSide() const { return m_nState == 1 || m_nState == 3 ? 1 : 0; }
    // A column click was placed: 0, 1, 2, 3, 2, 3, ...
    void AdvanceColumnState() { m_nState = m_nState + 1 == 4 ? 2 : m_nState + 1; }

    int m_nMode = kStraight;
    // The column's click state: 0 no point, 1 the first on rail 0, 2 as many clicks on both rails,
    // 3 rail 0 one click ahead.
    int m_nState = 0;
    CAnchorPoints m_Rails[2];
    std::vector<AddModeNumPunch> m_Clicks[2];

private:
    IPunchModeHost& m_Host;
    EPunchLineStart m_eLineStart;
};
