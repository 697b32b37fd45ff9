/*
 * Keeps a clamped progress position and range and mirrors them to the program's status bar as text
 * and a progress element. Setting progress stores the values first, then creates the element if
 * there is room, and finally writes the percentage.
 */
#include "tracer/engine/TraceProgress.h"

#include "tracer/engine/TraceProgram.h"

#include "platform/core/strings/String.h"

#include <algorithm>

namespace {

constexpr UINT kProgressTextId = 8051;
constexpr int kProgressMaxWidth = 150;
constexpr int kProgressHeight = 22;
constexpr int kProgressMinOffer = 20;
constexpr int kPumpRows = 32;

} // namespace

void CTraceProgress::SetProgress(int range, int position) {
    if (position < 0)
        m_nProgressPos = std::min(m_nProgressPos + 1, kProgressLimit);
    else
        m_nProgressPos = std::min(position, kProgressLimit);
    // A range of zero or less keeps the earlier one, so a caller can advance by position alone.
    if (range > 0)
        m_nProgressRange = std::min(range, kProgressLimit);
    CString text;
    text.LoadString(kProgressTextId);
    text += "    ";
    m_program.SetStatusPaneText(text);
    const int offered = m_program.GetProgressOfferedWidth();
    if (offered >= kProgressMinOffer &&
        m_program.FindOrCreateProgress(std::min(offered, kProgressMaxWidth), kProgressHeight)) {
        m_program.SetProgressRange(m_nProgressRange);
        m_program.SetProgressPos(m_nProgressPos);
        m_program.RecalcStatusBarAndRedraw();
    }
    UpdateProgressText();
}

void CTraceProgress::UpdateProgressText() {
    if (!m_program.HasProgress())
        return;
    const int range = m_program.GetProgressRange();
    // Avoids dividing by zero and showing more than 100%; position 7 of range 20 gives 35%.
    if (range <= 0 || range < m_nProgressPos)
        return;
    CString text;
    text.LoadString(kProgressTextId);
    text.AppendFormat("%2d%%", m_nProgressPos * 100 / range);
    m_program.SetStatusPaneText(text);
    m_program.SetProgressPos(m_nProgressPos);
    m_program.RecalcStatusBarAndRedraw();
}

void CTraceProgress::EndProgress() {
    // Cleared so that the next run's advance by one starts from zero.
    m_nProgressPos = 0;
    m_nProgressRange = 0;
    m_program.RemoveProgress();
    m_program.SetStatusPaneText("");
    m_program.RecalcStatusBarAndRedraw();
}

void CTraceProgress::CountRowAndPump() {
    // Tested before counting, so the first call pumps, then the 33rd.
    if (m_nRowCounter++ % kPumpRows == 0)
        m_program.PumpOneMessage();
}
