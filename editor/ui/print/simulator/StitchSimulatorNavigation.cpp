// The stitch simulator's moves through the play list: to start and end, steps of 1 to 1000
// stitches, colour blocks and hoop parts, typed positions and the position slider; the seeks that
// turn a stitch number or an entry into a position; the counters and labels.
#include "editor/ui/print/simulator/StitchSimulatorDlg.h"

#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/messages/ControlMessages.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 4> kSimulatorSteps = {1, 10, 100, 1000};
// The position slider's range.
constexpr int kSimulatorSliderRange = 1000;

// The ids of one button row must be consecutive: first + 2 picks 100. An id below first wraps to a
// huge unsigned index, fails the range test and gives 1 like any other unknown id.
int SimulatorStepOf(UINT id, UINT first) {
    const UINT index = id - first;
    return index < kSimulatorSteps.size() ? kSimulatorSteps[index] : 1;
}

} // namespace

// ---- the seeks

void CStitchSimulatorDlg::SeekToStitch(int stitch) {
    // The position is held twice, as the running number m_nStitch and as entry, segment and point,
    // and a seek must set both. A number past the last stitch leaves m_nEntry one past the last
    // entry.
    m_nStitch = stitch;
    m_nEntry = m_nSegment = m_nPoint = 0;
    int acc = 0;
    const int entries = int(m_PlayList.size());
    for (; m_nEntry < entries; ++m_nEntry) {
        const CSew& entry = m_PlayList[size_t(m_nEntry)];
        const int count = int(entry.GetStitchCount());
        // With >= a number on the border of two entries belongs to the one that ends there. If the
        // first entry has 7 stitches, 7 stops at its last point and 8 goes into the next entry.
        if (acc + count >= stitch) {
            for (int s = 0; s < entry.GetSize(); ++s) {
                const CSewSeg segment = entry.GetAt(s);
                const int points = segment.GetPoints().GetSize();
                // Segments of other types add nothing to the count, and an empty one would
                // subtract a stitch through points - 1.
                if (segment.GetType() != SewSegStitch || points < 1)
                    continue;
                // A segment of n points holds n - 1 stitches. With segments of 5 and 4 points,
                // stitch 6 skips the first (acc becomes 4) and lands on point 2 of the second.
                if (acc + points - 1 >= stitch) {
                    m_nSegment = s;
                    m_nPoint = stitch - acc;
                    break;
                }
                acc += points - 1;
            }
            break;
        }
        acc += count;
    }
    // Only a stitch that ends at the position is counted already; at a segment's first point
    // the next step has none to count.
    m_bCounted = m_nPoint > 0;
}

void CStitchSimulatorDlg::SeekToEntry(int entry) {
    // The list size itself is allowed and means the end, behind the last entry.
    entry = std::clamp(entry, 0, int(m_PlayList.size()));
    m_nEntry = entry;
    m_nSegment = m_nPoint = 0;
    int stitches = 0;
    for (int e = 0; e < entry; ++e)
        stitches += int(m_PlayList[size_t(e)].GetStitchCount());
    // Stitches of all earlier entries are behind the position, so the number is their sum, and 0
    // for the first entry.
    m_nStitch = stitches;
    // The position is an entry's first point, where no stitch ends yet.
    m_bCounted = FALSE;
}

// Works the opposite way to the other seeks: the caller has already set m_nStitch, and only entry,
// segment and point are derived from it. m_bCounted is left to the caller.
void CStitchSimulatorDlg::SeekToCounter() {
    m_nEntry = m_nSegment = m_nPoint = 0;
    const int entries = int(m_PlayList.size());
    // The full count maps to the end behind the last entry, whereas SeekToStitch looks for the
    // last stitch's end point. An empty list also ends here, with entry 0.
    if (m_nStitch >= m_nTotalStitches) {
        m_nEntry = entries;
        return;
    }
    int acc = 0;
    for (int e = 0; e < entries; ++e) {
        const CSew& entry = m_PlayList[size_t(e)];
        for (int s = 0; s < entry.GetSize(); ++s) {
            const CSewSeg segment = entry.GetAt(s);
            const int points = segment.GetPoints().GetSize();
            if (segment.GetType() != SewSegStitch || points < 1)
                continue;
            // The same border rule as in SeekToStitch: with 5 points and acc at 0, number 4 is
            // still this segment's last point.
            if (acc + points > m_nStitch) {
                m_nEntry = e;
                m_nSegment = s;
                m_nPoint = m_nStitch - acc;
                return;
            }
            acc += points - 1;
        }
    }
    m_nEntry = entries;
}

// ---- after a move

void CStitchSimulatorDlg::AfterMove(BOOL erase) {
    // Must run after the seek, because the counters are read from the new position.
    if (IsAutoScrollChecked())
        ScrollToNeedle();
    UpdateCounters();
    m_pHost->InvalidateView(erase);
    m_pHost->MarkPictureStale();
}

// ---- the commands

void CStitchSimulatorDlg::OnToStart() {
    if (!SetActive(TRUE))
        return;
    Pause();
    m_nStitch = 0;
    m_nEntry = m_nSegment = m_nPoint = 0;
    m_bCounted = FALSE;
    AfterMove(TRUE);
}

void CStitchSimulatorDlg::OnToEnd() {
    if (!SetActive(TRUE))
        return;
    Pause();
    SeekToStitch(m_nTotalStitches);
    AfterMove(FALSE);
}

void CStitchSimulatorDlg::OnStepBack(UINT id) {
    // SetActive comes first in the test, so the simulator is activated even when there is no
    // stitch to go back to.
    if (!SetActive(TRUE) || m_nStitch < 1)
        return;
    // The first button of the row takes its step from m_nStepStitch, at least 1, in place of the
    // table's first value. The other buttons use the table.
    const int step = id == IDC_BACK_FIRST ? std::max(1, m_nStepStitch) : SimulatorStepOf(id, IDC_BACK_FIRST);
    SeekToStitch(std::max(0, m_nStitch - step));
    PauseOneSecond();
    AfterMove(FALSE);
}

void CStitchSimulatorDlg::OnStepForward(UINT id) {
    if (!SetActive(TRUE) || m_nStitch >= m_nTotalStitches)
        return;
    const int step = id == IDC_FORWARD_FIRST ? std::max(1, m_nStepStitch) : SimulatorStepOf(id, IDC_FORWARD_FIRST);
    SeekToStitch(std::min(m_nTotalStitches, m_nStitch + step));
    // Reaching the last stitch during playback ends it; any other step only holds it with
    // PauseOneSecond.
    if (m_nStitch >= m_nTotalStitches && m_bPlaying)
        EndPlayback();
    else
        PauseOneSecond();
    AfterMove(FALSE);
}

void CStitchSimulatorDlg::OnPrevEntry() {
    if (!SetActive(TRUE))
        return;
    // Inside an entry the first press returns to its start, and only a press at the start goes to
    // the previous one. From the end behind the last entry this leads to the last entry.
    if (m_nSegment == 0 && m_nPoint == 0 && m_nEntry > 0)
        SeekToEntry(m_nEntry - 1);
    else
        SeekToEntry(m_nEntry);
    PauseOneSecond();
    AfterMove(FALSE);
}

void CStitchSimulatorDlg::OnNextEntry() {
    if (!SetActive(TRUE) || m_nEntry >= int(m_PlayList.size()))
        return;
    // From the last entry this gives the list size, which is the end position.
    SeekToEntry(m_nEntry + 1);
    if (m_nEntry >= int(m_PlayList.size()) && m_bPlaying)
        EndPlayback();
    else
        PauseOneSecond();
    AfterMove(FALSE);
}

void CStitchSimulatorDlg::OnPrevPart() {
    if (!SetActive(TRUE))
        return;
    int target = -1;
    if (IsPartStart(m_nEntry) && m_nSegment == 0 && m_nPoint == 0 && m_nEntry > 0) {
        // m_PartStarts must be ascending, since the loop keeps the last start that fits. With
        // starts 0, 4 and 9, the first point of entry 9 leads to 4, while a later point in entry 9
        // leads back to 9 through the branch below.
        for (int start : m_PartStarts)
            if (start < m_nEntry)
                target = start;
        if (target < 0)
            target = 0;
    } else if (m_nEntry > 0) {
        for (int start : m_PartStarts)
            if (start <= m_nEntry)
                target = start;
    }
    if (target < 0)
        return;
    SeekToEntry(target);
    PauseOneSecond();
    AfterMove(FALSE);
}

void CStitchSimulatorDlg::OnNextPart() {
    const int entries = int(m_PlayList.size());
    if (!SetActive(TRUE) || m_nEntry >= entries)
        return;
    // Without a later part start the move goes to the end. With starts 0, 4 and 9, entry 5 leads
    // to 9, entry 4 also to 9, and entry 10 to the end.
    int target = entries;
    const auto first = std::find_if(m_PartStarts.begin(), m_PartStarts.end(), [&](int s) { return s >= m_nEntry; });
    if (first != m_PartStarts.end()) {
        if (*first > m_nEntry) {
            target = *first;
        } else {
            const auto next = std::find_if(first, m_PartStarts.end(), [&](int s) { return s > m_nEntry; });
            if (next != m_PartStarts.end())
                target = *next;
        }
    }
    SeekToEntry(target);
    if (m_nEntry >= entries && m_bPlaying)
        EndPlayback();
    else
        PauseOneSecond();
    AfterMove(FALSE);
}

BOOL CStitchSimulatorDlg::IsPartStart(int entry) const {
    return std::find(m_PartStarts.begin(), m_PartStarts.end(), entry) != m_PartStarts.end();
}

// Returns a zero-based part: with starts 0, 4 and 9, entry 6 gives 1 and entry 9 gives 2. The
// result is -1 when there are no parts or the entry lies before the first start, so check it
// before using it as an index.
int CStitchSimulatorDlg::GetCurrentPart() const {
    const int parts = int(m_PartStarts.size());
    for (int i = 0; i < parts; ++i)
        if (m_nEntry <= m_PartStarts[size_t(i)])
            return m_nEntry == m_PartStarts[size_t(i)] ? i : i - 1;
    return parts - 1;
}

// ---- typed positions

void CStitchSimulatorDlg::ApplyTypedPosition() {
    // Taking the focus from a field leaves it, which applies the fields again: once is enough.
    if (!m_bActive || !GetSafeHwnd() || m_bApplyingTyped)
        return;
    m_bApplyingTyped = TRUE;
    SetFocus();
    m_bApplyingTyped = FALSE;
    BOOL read = FALSE;
    // The fields are tried in the order stitch, entry, part, and the first that differs from the
    // current position decides; later ones are then ignored.
    const int stitch = int(GetDlgItemInt(IDC_STITCH, &read, TRUE));
    if (read && stitch != m_nStitch) {
        if (m_nStitch >= m_nTotalStitches)
            return;
        // A negative number means the first stitch: the position stays inside the play list.
        SeekToStitch(std::clamp(stitch, 0, m_nTotalStitches));
    } else {
        // The entry and part fields count from 1, the members from 0.
        const int entry = int(GetDlgItemInt(IDC_ENTRY, &read, TRUE)) - 1;
        if (read && entry != m_nEntry) {
            SeekToEntry(std::clamp(entry, 0, int(m_PlayList.size())));
        } else {
            if (!m_bPartMode)
                return;
            const int part = int(GetDlgItemInt(IDC_PART, &read, TRUE)) - 1;
            if (!read || part == GetCurrentPart())
                return;
            // A part number beyond the last goes to the end. OnToEnd does its own update, so
            // nothing more is done here.
            if (part >= int(m_PartStarts.size())) {
                OnToEnd();
                return;
            }
            SeekToEntry(m_PartStarts[size_t(std::max(part, 0))]);
        }
    }
    StopAtEnd();
    AfterMove(FALSE);
}

// ---- the position slider

void CStitchSimulatorDlg::OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
    // The speed and position sliders share this handler and are told apart by control id.
    const int id = scrollBar ? scrollBar->GetDlgCtrlID() : 0;
    if (id == int(IDC_SPEED)) {
        if (auto* speed = static_cast<CSliderCtrl*>(Item(IDC_SPEED)))
            SetSpeed(speed->GetPos());
        return;
    }
    if (id != int(IDC_POSITION) || m_nTotalStitches <= 0)
        return;
    if (!SetActive(TRUE))
        return;
    const int total = m_nTotalStitches;
    // One line or page step is a thousandth of the total, but at least one stitch: 25 for 25000
    // stitches, 1 for 400. It is added to m_nStitch and not to the slider's position, which is
    // rounded.
    const int line = std::max(1, total / kSimulatorSliderRange);
    switch (code) {
    case TB_PAGEUP:
    case TB_LINEUP:
        m_nStitch = std::max(0, m_nStitch - line);
        break;
    case TB_PAGEDOWN:
    case TB_LINEDOWN:
        m_nStitch = std::min(total, m_nStitch + line);
        break;
    case TB_THUMBPOSITION:
    case TB_THUMBTRACK:
        // pos holds the thumb position only for these two codes. Position 500 of 25000 stitches
        // gives 12500. The product is taken in 64 bits because a few million stitches times 1000
        // overflow an int.
        m_nStitch = int(std::clamp<long long>((long long)total * int(pos) / kSimulatorSliderRange, 0, total));
        break;
    case TB_TOP:
        m_nStitch = 0;
        break;
    case TB_BOTTOM:
        m_nStitch = total;
        break;
    default:
        break;
    }
    // Each case sets only the number, so entry, segment and point have to follow before anything
    // below reads them.
    SeekToCounter();
    if (IsAutoScrollChecked())
        ScrollToNeedle();
    UpdateCounters();
    StopAtEnd();
    // Scroll messages can repeat without changing the stitch, and the view is redrawn only when it
    // differs from the last one handled here.
    if (m_nStitch != m_nLastSliderStitch) {
        m_pHost->InvalidateView(FALSE);
        m_nLastSliderStitch = m_nStitch;
        m_bCounted = m_nPoint > 0;
        m_pHost->MarkPictureStale();
    }
}

// ---- counters and labels

void CStitchSimulatorDlg::UpdateCounters() {
    if (!GetSafeHwnd())
        return;
    const int entries = int(m_PlayList.size());
    SetDlgItemInt(IDC_STITCH, UINT(m_nStitch), TRUE);
    // Shown from 1. At the end m_nEntry equals the list size, so the minimum keeps the field at
    // the last entry; an empty list shows 0.
    SetDlgItemInt(IDC_ENTRY, UINT(std::min(m_nEntry + 1, entries)), TRUE);
    const int parts = int(m_PartStarts.size());
    int shown = parts;
    for (int i = 0; i < parts; ++i)
        if (m_nEntry <= m_PartStarts[size_t(i)]) {
            // Gives GetCurrentPart() + 1, so 0 stands for a position before the first part.
            shown = m_nEntry == m_PartStarts[size_t(i)] ? i + 1 : i;
            break;
        }
    SetDlgItemInt(IDC_PART, UINT(shown), TRUE);
    if (m_Slider.GetSafeHwnd()) {
        // The inverse of the scaling in OnHScroll, rounded down: stitch 1001 of 3000 gives 333,
        // which would turn back into 999. The slider is therefore only a display of m_nStitch. The
        // test for a positive total prevents a division by zero.
        const int position = m_nTotalStitches > 0
                                 ? int(std::clamp<long long>((long long)m_nStitch * kSimulatorSliderRange / m_nTotalStitches,
                                                             0, kSimulatorSliderRange))
                                 : 0;
        m_Slider.SetPos(position);
        m_Slider.Invalidate(FALSE);
    }
}

void CStitchSimulatorDlg::UpdateLabels() {
    if (!GetSafeHwnd())
        return;
    // Totals need at least one stitch and either an active simulator or a nonzero m_nLook outside
    // part mode; otherwise the labels show dashes.
    const bool counted = (m_bActive || (m_nLook != 0 && !m_bPartMode)) && m_nTotalStitches >= 1;
    const auto label = [&](UINT id, int value) {
        CString text;
        if (counted)
            text.Format("/%d", value);
        else
            text = "/---";
        SetDlgItemText(int(id), text);
    };
    label(IDC_STITCH_LABEL, m_nTotalStitches);
    label(IDC_ENTRY_LABEL, int(m_PlayList.size()));
    label(IDC_PART_LABEL, int(m_PartStarts.size()));
    // The fields depend on m_bActive alone, so they can be disabled while the labels still show
    // totals.
    for (UINT id : {IDC_STITCH, IDC_ENTRY, IDC_PART})
        if (CWnd* field = Item(id))
            field->EnableWindow(m_bActive);
}
