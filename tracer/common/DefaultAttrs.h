// The tracing program's default sewing attributes: the region and line records every new area
// and line starts with, filled from the attribute set the user chose (the factory set
// "Settings/sastd.txt" beside the programs or one of the user's sets in "Settings/sastu.txt"),
// and the memory of each line kind's pair of values, so that switching the default line kind
// and back loses nothing.
#pragma once

#include "tracer/common/TraceHost.h"
#include "tracer/engine/SewAttrRecord.h"

#include <string_view>

class CTraceDefaultAttrs {
public:
    explicit CTraceDefaultAttrs(const TraceHostRecord& host) : m_host(host) {}
    CTraceDefaultAttrs(const CTraceDefaultAttrs&) = delete;
    CTraceDefaultAttrs& operator=(const CTraceDefaultAttrs&) = delete;

    // The region record; while its density is 0 (at the first call, or after a set that gave
    // density 0) it is reset to the built-in values and the chosen set is loaded again.
    SewAttrRecord& GetDefaultSewAttr();
    // The line record with the chosen set's line keys loaded again.
    LineAttrRecord& GetDefaultLineAttr();
    // The records as they are, nothing loaded.
    SewAttrRecord& RegionRecord() { return m_region; }
    LineAttrRecord& LineRecord() { return m_line; }
    const LineAttrRecord& LineRecord() const { return m_line; }

    // Set index of the set files into the line record (lineKeys) or the region record. A file
    // that cannot be read or holds no such set changes nothing.
    void LoadDefaultAttrSet(int index, bool lineKeys);

    struct LineValues {
        int zigzagDensity = 0;
        int zigzagWidth = 0;
        int runPitch = 0;
        int runTime = 0;
        int tripleFirst = 0;
        int triplePitch = 0;
        BYTE underlayOn = 0;
        BYTE halfStitch = 0;
        BYTE sharpCornerType = 0;
    };
    // Every kind's pair: the memory's, and for the last non-zero kind the record's own values.
    LineValues GetDefaultLineValues() const;
    // Makes kind current: the record's pair goes to the memory of the kind it belonged to and the
    // new kind's pair comes back. Kind 0 (not sewn) only clears the record's kind.
    void SetDefaultLineKind(BYTE kind);
    int GetLastLineKind() const { return m_lastKind; }

    // One "key=value" line of a set, for the line record while currentKind is its kind (values
    // of the other kinds go to their memory); lines without "=" and other keys are ignored.
    void ParseDefaultLineKey(int currentKind, std::string_view line);
    void ParseDefaultRegionKey(std::string_view line);
    // A pattern value: the items emptied, then an optional "D<number>" for the pattern's number
    // and the items. A value whose counts its numbers cannot meet leaves the pattern without
    // items (nothing is sized from a count).
    static void ParsePatternValue(std::string_view text, CTilePat& pattern);

    // The region record's field of a set key, as the attribute page reads and writes it (the
    // density under the edition's key, bytes through their low byte); false for another key.
    static bool GetRegionNumber(const SewAttrRecord& record, std::string_view key, bool japanese, int& value);
    static bool SetRegionNumber(SewAttrRecord& record, std::string_view key, bool japanese, int value);
    // The region record's pattern of a set key; null for another key.
    static CTilePat* RegionPattern(SewAttrRecord& record, std::string_view key);

private:
    struct Pair {
        int first = 0;
        int second = 20;
    };
    Pair* PairOf(int kind);
    bool Japanese() const { return m_host.language == kJapaneseLanguage; }
    int ChosenSetIndex() const;

    const TraceHostRecord& m_host;
    SewAttrRecord m_region = ZeroDensity();
    LineAttrRecord m_line;
    int m_lastKind = TRACE_LINE_RUN;
    Pair m_run;
    Pair m_zigzag;
    Pair m_triple;

    static SewAttrRecord ZeroDensity() {
        SewAttrRecord r;
        r.density = 0; // built at the first use
        return r;
    }
};
