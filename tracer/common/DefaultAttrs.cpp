/*
 * Fills two member records, m_region and m_line, with default sewing attributes read as key and
 * text lines from the chosen attribute set. ChosenSetIndex picks the set, LoadDefaultAttrSet
 * passes its lines to the region or the line parser, and each parser stores the keys it knows and
 * drops the rest. The region record is kept while its density is nonzero, whereas the line record
 * is read again on each request. m_line holds the two values of one line kind at a time; pairs for
 * run, zigzag and triple wait in their own members and SetDefaultLineKind swaps them. The key
 * tables also serve access to any record by key name.
 */
#include "tracer/common/DefaultAttrs.h"

#include "editor/model/attrsets/AttrSetFile.h"
#include "editor/model/attrsets/AttrSetValues.h"

#include <climits>
#include <string>

namespace {

// The region keys that are plain numbers, with the field each fills.
struct IntKey {
    const char* key;
    int SewAttrRecord::*field;
};
// Kept apart from IntKey because a pointer to member is typed by its field: values for these
// fields are cut to the low eight bits before they are stored.
struct ByteKey {
    const char* key;
    BYTE SewAttrRecord::*field;
};
// The number goes into the pattern's m_wSize before the text of the key is parsed.
struct PatternKey {
    const char* key;
    CTilePat SewAttrRecord::*field;
    WORD number;
};

// Reading, getting and setting by key all walk these tables, so a row added here works in all
// three. The density key is absent because its name depends on the language, and each function
// tests it before the tables.
constexpr ByteKey kByteKeys[] = {
    {"PathRegionDirectionType", &SewAttrRecord::directionType},
    {"PathRegionGradation", &SewAttrRecord::gradationOn},
    {"PathRegionFillFrequency", &SewAttrRecord::fillFrequency},
    {"PathRegionUndersew", &SewAttrRecord::underlayOn},
    {"PathRegionUndersewType", &SewAttrRecord::underlayType},
    {"PathRegionUndersewDens", &SewAttrRecord::underlayDensity},
    {"PathRegionRunningRouteType", &SewAttrRecord::runningRouteType},
    {"PathRegionFillTurningType", &SewAttrRecord::fillTurningType},
    {"PathRegionHalfStitch", &SewAttrRecord::halfStitch},
    {"PathRegionTileOffsetDir", &SewAttrRecord::tileOffsetDir},
    {"PathRegionTileRowOffset", &SewAttrRecord::tileRowOffset},
    {"PathRegionTileColumnOffset", &SewAttrRecord::tileColumnOffset},
    {"PathRegionTileBaseSew", &SewAttrRecord::tileBaseSew},
};

constexpr IntKey kIntKeys[] = {
    {"PathRegionDirectionAngle", &SewAttrRecord::directionAngle},
    {"PathRegionFillPitch10_mm", &SewAttrRecord::fillPitch},
    {"PathRegionTileWidth10_mm", &SewAttrRecord::tileWidth},
    {"PathRegionTileHeight10_mm", &SewAttrRecord::tileHeight},
    {"PathRegionTileDirection", &SewAttrRecord::tileDirection},
    {"PathRegionPullCompensation10_mm", &SewAttrRecord::pullCompensation},
    {"PathRegionMotif1Use", &SewAttrRecord::motif1Use},
    {"PathRegionMotif1Width10_mm", &SewAttrRecord::motif1Width},
    {"PathRegionMotif1Height10_mm", &SewAttrRecord::motif1Height},
    {"PathRegionMotif1HArrange", &SewAttrRecord::motif1HArrange},
    {"PathRegionMotif1VArrange", &SewAttrRecord::motif1VArrange},
    {"PathRegionMotif1HInterval10_mm", &SewAttrRecord::motif1HInterval},
    {"PathRegionMotif1VInterval10_mm", &SewAttrRecord::motif1VInterval},
    {"PathRegionMotif2Use", &SewAttrRecord::motif2Use},
    {"PathRegionMotif2Width10_mm", &SewAttrRecord::motif2Width},
    {"PathRegionMotif2Height10_mm", &SewAttrRecord::motif2Height},
    {"PathRegionMotif2HArrange", &SewAttrRecord::motif2HArrange},
    {"PathRegionMotif2VArrange", &SewAttrRecord::motif2VArrange},
    {"PathRegionMotif2HInterval10_mm", &SewAttrRecord::motif2HInterval},
    {"PathRegionMotif2VInterval10_mm", &SewAttrRecord::motif2VInterval},
    {"PathRegionMotifRowOffset10_mm", &SewAttrRecord::motifRowOffset},
    {"PathRegionMotifDirection", &SewAttrRecord::motifDirection},
    {"PathRegionMotifRunPitch10_mm", &SewAttrRecord::motifRunPitch},
    {"PathRegionCrossSize10_mm", &SewAttrRecord::crossSize},
    {"PathRegionCrossTime", &SewAttrRecord::crossTimes},
    {"PathRegionCCircleDensity10_mm", &SewAttrRecord::cCircleDensity},
    {"PathRegionCCirclePitch10_mm", &SewAttrRecord::cCirclePitch},
    {"PathRegionRadialDensity10_mm", &SewAttrRecord::radialDensity},
    {"PathRegionRadialPitch10_mm", &SewAttrRecord::radialPitch},
    {"PathRegionSpiralDensity10_mm", &SewAttrRecord::spiralDensity},
    {"PathRegionSpiralPitch10_mm", &SewAttrRecord::spiralPitch},
    {"PathRegionStipplingPitch10_mm", &SewAttrRecord::stipplingPitch},
    {"PathRegionStipplingSpace10_mm", &SewAttrRecord::stipplingSpace},
    {"PathRegionStipplingMotifUse", &SewAttrRecord::stipplingMotifUse},
    {"PathRegionStipplingMotifWidth10_mm", &SewAttrRecord::stipplingMotifWidth},
    {"PathRegionStipplingMotifHeight10_mm", &SewAttrRecord::stipplingMotifHeight},
    {"PathRegionStipplingMotifHArrange", &SewAttrRecord::stipplingMotifHArrange},
    {"PathRegionStipplingMotifVArrange", &SewAttrRecord::stipplingMotifVArrange},
    {"PathRegionStipplingMotifInterval10_mm", &SewAttrRecord::stipplingMotifInterval},
    {"PathRegionStipplingMotifRunPitch10_mm", &SewAttrRecord::stipplingMotifRunPitch},
};

constexpr PatternKey kPatternKeys[] = {
    {"PathRegionTilePat", &SewAttrRecord::tilePat, 750},
    {"PathRegionMotif1Pat", &SewAttrRecord::motif1Pat, 500},
    {"PathRegionMotif2Pat", &SewAttrRecord::motif2Pat, 500},
    {"PathRegionStipplingMotifPat", &SewAttrRecord::stipplingMotifPat, 500},
};

// Odd run times are raised by one, so that a run ends where it began; the largest int, which
// cannot be raised, is lowered instead.
int EvenRunTime(int value) {
    // Zero and negative numbers pass through the same test: 3 becomes 4, 4 stays, and -3 becomes
    // -2, since its remainder of -1 also counts as odd.
    if (value % 2 == 0)
        return value;
    return value == INT_MAX ? value - 1 : value + 1;
}

} // namespace

// An unset readSetName callback and an empty name both end in the factory set's name. The name is
// looked up in the file that SetFilePath gives for index 1, and the factory name goes along as the
// lookup's third argument.
int CTraceDefaultAttrs::ChosenSetIndex() const {
    CString name = m_host.readSetName ? m_host.readSetName() : CString();
    if (name.IsEmpty())
        name = m_host.factorySetName;
    const std::string userFile = CAttrSetFile::SetFilePath(1, m_host.installFolder, m_host.userDataFolder);
    return CAttrSetFile::FindSetIndex(userFile.c_str(), name, m_host.factorySetName);
}

// Returns the member itself, so a caller's changes stay in the defaults that later calls hand out.
SewAttrRecord& CTraceDefaultAttrs::GetDefaultSewAttr() {
    // A nonzero density marks the record as filled. A set chosen later is therefore not picked up
    // until the density is 0 again.
    if (m_region.density != 0)
        return m_region;
    // The reset comes before the load, so that a key missing from the set keeps its reset value;
    // in the other order the loaded values would be overwritten.
    ResetSewAttr(m_region, m_host.language);
    LoadDefaultAttrSet(ChosenSetIndex(), false);
    return m_region;
}

// Nothing is reset first: a key that the set lacks leaves the earlier value in m_line or in the
// kind's pair, and one that it has overwrites a caller's change.
LineAttrRecord& CTraceDefaultAttrs::GetDefaultLineAttr() {
    LoadDefaultAttrSet(ChosenSetIndex(), true);
    return m_line;
}

void CTraceDefaultAttrs::LoadDefaultAttrSet(int index, bool lineKeys) {
    const std::string path = CAttrSetFile::SetFilePath(index, m_host.installFolder, m_host.userDataFolder);
    // Without a path the records stay as they were, which for a region means the values of
    // ResetSewAttr.
    if (path.empty())
        return;
    CAttrSetFile::ReadSet(path.c_str(), index, [&](std::string_view line) {
        if (lineKeys)
            ParseDefaultLineKey(m_line.kind, line);
        else
            ParseDefaultRegionKey(line);
    });
}

// Null for a kind that keeps no pair, TRACE_LINE_NONE among them, so a caller with an arbitrary
// kind must test the result.
CTraceDefaultAttrs::Pair* CTraceDefaultAttrs::PairOf(int kind) {
    switch (kind) {
    case TRACE_LINE_RUN:
        return &m_run;
    case TRACE_LINE_ZIGZAG:
        return &m_zigzag;
    case TRACE_LINE_TRIPLE:
        return &m_triple;
    default:
        return nullptr;
    }
}

// Each kind uses the same two slots in its own way: run keeps time and pitch, zigzag density and
// width, and triple has only its second slot filled from the set. With zigzag current, a run time
// of 3 goes to m_run.first as 4; with run current it goes to m_line.firstValue.
void CTraceDefaultAttrs::ParseDefaultLineKey(int currentKind, std::string_view line) {
    std::string_view key, text;
    if (!CAttrSetFile::SplitLine(line, key, text))
        return;
    const int value = CAttrSetValues::Atoi(text);
    // The value is the record's while its kind is current, else its kind's memory.
    auto store = [&](int kind, bool first, int v) {
        // PairOf needs no null test here, because the calls below pass only run, zigzag and
        // triple.
        if (currentKind == kind)
            (first ? m_line.firstValue : m_line.secondValue) = v;
        else
            (first ? PairOf(kind)->first : PairOf(kind)->second) = v;
    };
    if (key == "PathLineRunTime")
        store(TRACE_LINE_RUN, true, EvenRunTime(value));
    else if (key == "PathLineRunPitch10_mm")
        store(TRACE_LINE_RUN, false, value);
    else if (key == "PathLineTriplePitch10_mm")
        store(TRACE_LINE_TRIPLE, false, value);
    else if (key == "PathLineZigzagWidth10_mm")
        store(TRACE_LINE_ZIGZAG, false, value);
    else if (key == (Japanese() ? "PathLineZigzagDensity10_mm_J" : "PathLineZigzagDensity10_mm"))
        store(TRACE_LINE_ZIGZAG, true, value);
    else if (key == "PathLineHalfStitch")
        m_line.halfStitch = BYTE(value & 0xFF);
    else if (key == "PathLineUndersew")
        m_line.underlayOn = BYTE(value & 0xFF);
    else if (key == "PathLineSharpCornerType")
        m_line.sharpCornerType = BYTE(value & 0xFF);
}

void CTraceDefaultAttrs::ParseDefaultRegionKey(std::string_view line) {
    std::string_view key, text;
    if (!CAttrSetFile::SplitLine(line, key, text))
        return;
    // Only the density key of the current language matches; the other spelling finds no table row
    // either and is ignored.
    if (key == (Japanese() ? "PathRegionDensity10_mm_J" : "PathRegionDensity10_mm")) {
        m_region.density = CAttrSetValues::Atoi(text);
        return;
    }
    if (key == "PathRegionGradationPat") {
        CAttrSetValues::ParseGradPat(m_region.gradationPat, text);
        return;
    }
    for (const ByteKey& k : kByteKeys)
        if (key == k.key) {
            // The mask keeps the low byte, so 300 is stored as 44 and -1 as 255.
            m_region.*k.field = BYTE(CAttrSetValues::Atoi(text) & 0xFF);
            return;
        }
    for (const IntKey& k : kIntKeys)
        if (key == k.key) {
            m_region.*k.field = CAttrSetValues::Atoi(text);
            return;
        }
    for (const PatternKey& k : kPatternKeys)
        if (key == k.key) {
            CTilePat& pattern = m_region.*k.field;
            pattern.m_wSize = k.number;
            ParsePatternValue(text, pattern);
            return;
        }
}

void CTraceDefaultAttrs::ParsePatternValue(std::string_view text, CTilePat& pattern) {
    // Clearing first keeps entries of an earlier value from mixing with the new ones.
    pattern.RemoveAll();
    CAttrSetValues::ParseTilePat(pattern, text);
}

// Gathers the values of all three kinds without changing any state, starting from the waiting
// pairs.
CTraceDefaultAttrs::LineValues CTraceDefaultAttrs::GetDefaultLineValues() const {
    LineValues v;
    v.runTime = m_run.first;
    v.runPitch = m_run.second;
    v.zigzagDensity = m_zigzag.first;
    v.zigzagWidth = m_zigzag.second;
    v.tripleFirst = m_triple.first;
    v.triplePitch = m_triple.second;
    // The pair of m_lastKind may be out of date, since it is written only when the kind is left,
    // so the record's own values replace it. With run last, m_run at 2 and 20 and the record at 4
    // and 25, the result is 4 and 25.
    switch (m_lastKind) {
    case TRACE_LINE_RUN:
        v.runTime = m_line.firstValue;
        v.runPitch = m_line.secondValue;
        break;
    case TRACE_LINE_ZIGZAG:
        v.zigzagDensity = m_line.firstValue;
        v.zigzagWidth = m_line.secondValue;
        break;
    case TRACE_LINE_TRIPLE:
        v.tripleFirst = m_line.firstValue;
        v.triplePitch = m_line.secondValue;
        break;
    default:
        break;
    }
    v.underlayOn = m_line.underlayOn;
    v.halfStitch = m_line.halfStitch;
    v.sharpCornerType = m_line.sharpCornerType;
    return v;
}

// Saves the record's two values to the kind being left and brings in those of the new kind, so
// that each kind gets its own numbers back when chosen again.
void CTraceDefaultAttrs::SetDefaultLineKind(BYTE kind) {
    m_line.kind = kind;
    // TRACE_LINE_NONE is noted in the record but not in m_lastKind, as the two values still belong
    // to the kind before it. Going from run to none to zigzag thus saves them to m_run on the last
    // step, and going back to run needs no swap.
    if (kind == TRACE_LINE_NONE || kind == m_lastKind)
        return;
    if (Pair* incoming = PairOf(kind)) {
        // The outgoing pair must be saved before the next two lines overwrite the record.
        if (Pair* outgoing = PairOf(m_lastKind))
            *outgoing = Pair{m_line.firstValue, m_line.secondValue};
        m_line.firstValue = incoming->first;
        m_line.secondValue = incoming->second;
    }
    m_lastKind = kind;
}

// Works on the record passed in and not on the defaults. Pattern keys and unknown keys give false
// and leave value untouched.
bool CTraceDefaultAttrs::GetRegionNumber(const SewAttrRecord& record, std::string_view key, bool japanese,
                                         int& value) {
    if (key == (japanese ? "PathRegionDensity10_mm_J" : "PathRegionDensity10_mm")) {
        value = record.density;
        return true;
    }
    for (const ByteKey& k : kByteKeys)
        if (key == k.key) {
            value = record.*k.field;
            return true;
        }
    for (const IntKey& k : kIntKeys)
        if (key == k.key) {
            value = record.*k.field;
            return true;
        }
    return false;
}

// Takes the same keys as GetRegionNumber; false means that the record is unchanged.
bool CTraceDefaultAttrs::SetRegionNumber(SewAttrRecord& record, std::string_view key, bool japanese, int value) {
    if (key == (japanese ? "PathRegionDensity10_mm_J" : "PathRegionDensity10_mm")) {
        record.density = value;
        return true;
    }
    for (const ByteKey& k : kByteKeys)
        if (key == k.key) {
            // A byte field may read back differently from what was set: 256 becomes 0.
            record.*k.field = BYTE(value & 0xFF);
            return true;
        }
    for (const IntKey& k : kIntKeys)
        if (key == k.key) {
            record.*k.field = value;
            return true;
        }
    return false;
}

// The pointer leads into the caller's record and is valid only as long as that record.
// PathRegionGradationPat is not in the table and gives null.
CTilePat* CTraceDefaultAttrs::RegionPattern(SewAttrRecord& record, std::string_view key) {
    for (const PatternKey& k : kPatternKeys)
        if (key == k.key)
            return &(record.*k.field);
    return nullptr;
}
