#include "shared/letters/PunchModes.h"

#include <cctype>

int CPunchModes::ModeOfKey(UINT key) {
    static constexpr char kKeys[] = "ZXCVB";
    const int upper = std::toupper(int(key & 0xFF));
    for (int mode = 0; mode < 5; ++mode)
        if (upper == kKeys[mode])
            return mode;
    return -1;
}

bool CPunchModes::OnModeKey(UINT key) {
    const int mode = ModeOfKey(key);
    if (mode < 0)
        return false;
    SetMode(mode);
    m_Host.ShowPunchMode(m_nMode);
    return true;
}

void CPunchModes::SetMode(int mode) {
    if (mode == m_nMode || mode < kStraight || mode > kFeed)
        return;
    // Among the column modes only the placing of the next points changes.
    if (IsColumnMode(m_nMode) && IsColumnMode(mode)) {
        SettlePunchRailEnd(m_Rails[0]);
        SettlePunchRailEnd(m_Rails[1]);
        m_nMode = mode;
        return;
    }
    CAnchorPoints& first = m_Rails[0];
    if (!IsColumnMode(m_nMode)) {
        // From a line: it is closed, and the next segment starts at its last point.
        if (first.GetSize() == 0) {
            m_nMode = mode;
            return;
        }
        if (first.GetSize() >= 2)
            m_Host.ClosePunchSegment(m_nMode == kRun ? SewFigRun : SewFigFeed);
        CAnchorPoint start = first[first.GetSize() - 1];
        first.RemoveAll();
        m_nMode = mode;
        if (!IsColumnMode(mode)) {
            first.Add(start);
        } else {
            m_nState = 0;
            m_Rails[1].RemoveAll();
            m_Host.AddPunchColumnPoint(CPoint(start.x, start.y), 0);
        }
        return;
    }
    // From a column to a line.
    if (first.GetSize() == 0) {
        m_nMode = mode;
        return;
    }
    if (m_Clicks[0].size() > m_Clicks[1].size()) {
        // The last first-side click has no partner on the second side: it goes.
        const int count = m_Clicks[0].back().m_nCount;
        m_Clicks[0].resize(m_Clicks[1].size());
        CutPunchRailClick(first, count);
    }
    CAnchorPoint start;
    if (first.GetSize() >= 2 && m_Rails[1].GetSize() >= 2) {
        SettlePunchRailEnd(first);
        SettlePunchRailEnd(m_Rails[1]);
        m_Host.ClosePunchSegment(SewFigBlock12);
        start = m_Rails[1][m_Rails[1].GetSize() - 1];
    } else {
        // The column is incomplete and dropped: the line starts where it began.
        start = first[0];
    }
    first.RemoveAll();
    m_Rails[1].RemoveAll();
    m_Host.DropPunchPreviews();
    m_nMode = mode;
    if (m_eLineStart == EPunchLineStart::Plain) {
        start.m_nFlags = 0;
        start.m_ctrl1.x = start.m_ctrl2.x = start.x;
        start.m_ctrl1.y = start.m_ctrl2.y = start.y;
    }
    first.Add(start);
}
