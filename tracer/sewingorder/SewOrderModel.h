// The sewing-order window's model, without windows: the order list of the traced design (every
// sewn area, then every sewn line, each with its colour and group number), its frames in the
// colour tab (one per group, a separator before the first line group) and the part tab (one per
// area or line chain of one colour group), the selection, the moves of the four buttons and of a
// drag, and the order handed to the engine on OK. Area groups always stay before line groups.
#pragma once

#include <optional>
#include <vector>

class COthc;
struct TraceItem;

struct SewOrderEntry {
    TraceItem* object = nullptr;
    int colour = -1;
    int group = 0;
    bool area = false;
};

class CSewOrderModel {
public:
    // Strip geometry: margins, frame side and gap, the separator's extra width.
    static constexpr int kMargin = 10, kFrame = 60, kGap = 10, kSeparator = 20;
    // The largest scroll range the window system keeps; wider strips scale their positions.
    static constexpr int kMaxScroll = 32767;

    struct Frame {
        std::vector<SewOrderEntry> entries;
        bool selected = false;
    };

    // The order list from the engine's work lists, ordered as the stitches are sewn; false when
    // the engine cannot order its design.
    bool Build(COthc& engine);
    const std::vector<SewOrderEntry>& Order() const { return m_order; }

    // The colour tab's frames from the order list.
    void ShowColours();
    // The part tab's frames of the one selected colour frame; false (the colour tab stays) unless
    // exactly one colour frame is selected.
    bool ShowParts(COthc& engine);
    bool InColourTab() const { return m_bColourTab; }
    std::vector<Frame>& Frames() { return m_frames; }
    const std::vector<Frame>& Frames() const { return m_frames; }
    // The index of the last area frame (-1 none), and the separator's x (-100 none), colour tab.
    int LastAreaFrame() const { return m_nLastArea; }
    int SeparatorX() const { return m_nSeparatorX; }
    // A frame's left edge in the strip.
    int FrameLeft(int index) const;
    // The strip's width: the left margin and 70 pixels a frame, with the separator's 20.
    int TotalWidth() const;
    int Current() const { return m_nCurrent; }

    // A click: alone, toggled (Ctrl) or extended from the current frame (Shift).
    void Click(int index, bool ctrl, bool shift);
    // A rubber band over strip x from left to right: frames whose centre lies inside are
    // selected; without keep every other frame is deselected.
    void SelectInBand(int left, int right, bool keep);
    void DeselectAll();
    // The objects of the selected frames in strip order, each once.
    std::vector<TraceItem*> SelectedObjects() const;
    // The part tab opens for exactly one selected colour frame.
    bool OneColourFrameSelected() const;
    // 0 none, 1 areas only, 2 lines only, 3 both (colour tab only; the part tab reports 0 or 1).
    int SelectionKind() const;
    bool CanMoveFront() const;
    bool CanMoveBack() const;

    // The move buttons: to the front (312), one forward (313), one back (314), to the back (315).
    void MoveToFront();
    void MoveForward();
    void MoveBackward();
    void MoveToBack();
    // Where a drag of the selection released at strip x would insert: after the frame given, -1
    // at the front; none where the selection may not go. The marker stands 5 pixels left of
    // the frame it goes before, or 5 right of the frame it goes after.
    struct Insertion {
        int anchor = -1;
        int markerX = 0;
    };
    std::optional<Insertion> InsertionFor(int x) const;
    std::optional<int> InsertionAt(int x) const;
    // The selection taken out in order and put after the anchor frame (-1: at the front).
    void MoveAfter(int anchor);

    // A strip wider than the scroll range: strip pixels per scroll unit, (total - page) /
    // (maximum - page); 1 otherwise.
    static double ScrollRatio(int total, int page, int maximum);
    // Where a frame at client x stands: far outside the client area it is parked at -200 or at
    // the client width + 100, so that no window coordinate outgrows 16 bits.
    static int ParkedLeft(int left, int clientWidth);

    // OK: the order goes to the engine, which writes it into the design. Cancel leaves it.
    void Apply(COthc& engine) const;

private:
    bool Packed(bool front) const;
    void Relayout();
    void RebuildOrder();

    std::vector<SewOrderEntry> m_order;
    std::vector<Frame> m_frames;
    bool m_bColourTab = true;
    int m_nKeyGroup = -1;
    int m_nLastArea = -1;
    int m_nSeparatorX = -100;
    int m_nCurrent = -1;
};
