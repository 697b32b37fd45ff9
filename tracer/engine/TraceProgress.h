// CTraceProgress: where the tracing engine's long steps report: the progress shown in the status
// bar of the program that made the engine (through ITraceProgram) and the row counter of its
// message pump. One object per program, handed to every engine it makes beside the page.
#pragma once

class ITraceProgram;

class CTraceProgress {
public:
    static constexpr int kProgressLimit = 31;

    explicit CTraceProgress(ITraceProgram& program) : m_program(program) {}
    CTraceProgress(const CTraceProgress&) = delete;
    CTraceProgress& operator=(const CTraceProgress&) = delete;

    // The progress display: a negative position advances by one, a positive range is stored,
    // both at most 31.
    void SetProgress(int range, int position);
    void UpdateProgressText();
    void EndProgress();
    // Long loops call this once per image row: one pending message is dispatched whenever the
    // counter, before it counts on, is a multiple of 32.
    void CountRowAndPump();

    int GetProgressRange() const { return m_nProgressRange; }
    int GetProgressPos() const { return m_nProgressPos; }
    int GetRowCounter() const { return m_nRowCounter; }

private:
    ITraceProgram& m_program;
    int m_nProgressRange = 0;
    int m_nProgressPos = 0;
    int m_nRowCounter = 0;
};
