// The sewing-order lists: all items of one thread colour before the next colour, the colours in
// order of first appearance with the default colour last, connected lines of a colour as one run.
#include "tracer/engine/TraceProgram.h"
#include "tracer/engine/model/Trnw.h"

#include <algorithm>
#include <unordered_set>

// 1041 is the Windows language identifier for Japanese.
int CTrnw::DefaultColourId() const {
    return m_program.GetLanguage() == 1041 ? 65 : 94;
}

// An area of region kind 0 counts as colourless even when its regionColour is set: it is ordered
// under the default.
int CTrnw::OrderColour(const TraceItem* item) const {
    int colour = -1;
    if (const LineItem* line = AsLine(item))
        colour = line->colour;
    else if (const AreaItem* area = AsArea(item))
        colour = area->regionSew.regionKind != 0 ? area->regionColour : -1;
    return colour < 0 ? DefaultColourId() : colour;
}

// With default 94, adding 94, 5 and 7 in turn gives {94}, {5, 94} and {5, 7, 94}.
int CTrnw::AddColourOnce(int count, int colour, std::vector<int>& list) const {
    // The count rules over the list's own length: surplus entries are cut off, missing ones filled
    // with 0, and a negative count empties the list.
    list.resize(size_t(std::max(count, 0)));
    if (std::find(list.begin(), list.end(), colour) != list.end())
        return count;
    const int fallback = DefaultColourId();
    if (!list.empty() && list.back() == fallback) {
        list.back() = colour;
        list.push_back(fallback);
    } else {
        list.push_back(colour);
    }
    return int(list.size());
}

// One pass collects the colours, then the model is scanned once per colour. Results are appended;
// what out already holds stays.
int CTrnw::OrderAreasByColour(const CObjlst& model, CObjlst& out) const {
    std::vector<int> colours;
    int count = 0;
    for (int i = 0; i < model.GetCount(); ++i)
        if (AsArea(model.Entry(i).item) && !model.Entry(i).IsDeleted())
            count = AddColourOnce(count, OrderColour(model.Entry(i).item), colours);
    for (int colour : colours)
        for (int i = 0; i < model.GetCount(); ++i) {
            const ObjectEntry& entry = model.Entry(i);
            if (AsArea(entry.item) && !entry.IsDeleted() && OrderColour(entry.item) == colour)
                out.AppendEntry(0, 0, entry.item, entry.edit, STATE_NONE, nullptr);
        }
    return 1;
}

// Collects the colours as OrderAreasByColour does, but expands a line into its whole colour run,
// so lines of one run come out together even when they are scattered in the model.
int CTrnw::OrderLinesByColour(const CObjlst& model, CObjlst& out, bool sewnOnly) const {
    std::vector<int> colours;
    int count = 0;
    for (int i = 0; i < model.GetCount(); ++i)
        if (AsLine(model.Entry(i).item) && !model.Entry(i).IsDeleted())
            count = AddColourOnce(count, OrderColour(model.Entry(i).item), colours);
    for (int colour : colours) {
        // Made anew per colour: runs of other colours are walked too and mark their lines here
        // without appending anything.
        std::unordered_set<const TraceItem*> met;
        for (int i = 0; i < model.GetCount(); ++i) {
            const ObjectEntry& entry = model.Entry(i);
            LineItem* line = AsLine(entry.item);
            if (!line || entry.IsDeleted() || met.count(line))
                continue;
            auto visit = [&](LineItem* item, BYTE) {
                if (!met.insert(item).second)
                    return;
                if (OrderColour(item) == colour)
                    out.AppendEntry(0, 0, item, entry.edit, STATE_NONE, nullptr);
            };
            // With sewnOnly a line without a kind stands alone and is not expanded into a run.
            if (sewnOnly && line->lineSew.kind == 0) {
                visit(line, 0);
                continue;
            }
            BYTE end = 0;
            LineItem* head = FindColourRunHead(line, sewnOnly, end);
            if (!head) {
                visit(line, 0);
                continue;
            }
            ForEachInColourRun(head, end, sewnOnly, visit);
            met.insert(line);
        }
    }
    return 1;
}

// Scans on from the cursor, passing over deleted entries and lines that belong to the given line's
// colour run. Anything that is not a line of the same colour is returned at once.
TraceItem* CTrnw::NextRunStart(CObjlst& list, const CObjlst* other, TraceItem* given, bool sewnOnly) const {
    LineItem* givenLine = AsLine(given);
    if (!givenLine)
        return list.GetNextObject();
    BYTE end = 0;
    const LineItem* head = FindColourRunHead(givenLine, sewnOnly, end);
    // False only for a given line without a kind under sewnOnly; then no runs are passed over and
    // the next live entry is the answer.
    const bool passRuns = givenLine->lineSew.kind != 0 || !sewnOnly;
    while (list.GetCursor() >= 0 && list.GetCursor() < list.GetCount()) {
        const ObjectEntry& entry = list.Entry(list.GetCursor());
        // Moved on before the tests, so the next call resumes behind the returned entry and
        // skipped ones are not met again.
        list.SetCursor(list.GetCursor() + 1);
        LineItem* line = AsLine(entry.item);
        if (line && line->colour == givenLine->colour && passRuns) {
            BYTE e = 0;
            const LineItem* own = FindColourRunHead(line, sewnOnly, e);
            // With sewnOnly, a run whose head is already in the other list is passed over as well.
            if (own == head || (sewnOnly && other && other->Contains(own)))
                continue;
        }
        if (!entry.IsDeleted())
            return entry.item;
    }
    return nullptr;
}
