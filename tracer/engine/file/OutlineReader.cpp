// The outline design file's reader: every version from 10000 to 91000, with the record kinds of
// the old releases, checked as outside input before anything enters the model.
#include "tracer/engine/file/OutlineFile.h"
#include "tracer/engine/file/internal/CoordLimit.h"
#include "tracer/engine/file/internal/SewAttrFields.h"

#include "tracer/engine/top/Othc.h"

#include "charts/ColData.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {


// Bounds of what a sound file holds: beyond them a value is damage, not a design.
constexpr float kCoordLimit = kOutlineCoordLimit;
// Limits the magnitude only: zero and negative scales pass, and ReadBnode relies on the sign to
// choose the frame edge it measures from.
constexpr float kScaleLimit = 100000.0f;
constexpr int kPatternCoordLimit = 1024;
// An index read from the file decides how far a table grows, so this bounds the allocation: 99999
// may grow a table to 100000 entries, 100000 is refused.
constexpr int kMaxTableIndex = 100000;
constexpr int kMaxGradationSteps = 1000;

// Carries no data: Check throws it from any depth of a record, and ReadBody turns it into a plain
// false.
class ReadFailed {};

// Reads one opened file, record by record. ReadBody takes the keywords in file order and Record
// hands each to its reader; tiles, motifs and colours fill the model's tables, while areas and
// lines become items held in m_made and, when their number marks them as top-level, in m_work too.
// A failed Check abandons the whole read. No item enters the design until ValidateNetwork has
// passed the complete set; after that the model owns the items and the destructor finds nothing to
// free.
class OutlineReader {
public:
    // The version is taken from the file object here, so the file must be open before a reader is
    // made.
    OutlineReader(COthc& model, CColData& database, bool import)
        : m(model), f(model.m_file), v(model.m_file.m_nVersion), db(database), import(import) {}
    // After a successful read m_made is empty, so this frees items only when they did not enter
    // the model.
    ~OutlineReader() { FreeAll(); }

    bool ReadBody(SysenvRecord* sysenv);

private:
    // ---- Values ----
    bool Above(int threshold) const { return v > threshold; }
    // For fields known by the format number that introduced them; the version must lie above that
    // format's threshold, as with Above.
    bool FieldRead(int format) const { return v > VersionThresholdOfFormat(format); }
    void Check(bool ok) {
        if (!ok)
            throw ReadFailed();
    }
    // The error state is tested after each value, so no caller computes with the result of a
    // failed read.
    int Int() {
        const int value = f.ReadInt();
        Check(f.m_nError == 0);
        return value;
    }
    long Long() {
        const long value = f.ReadLong();
        Check(f.m_nError == 0);
        return value;
    }
    // NaN and infinities stop here, so the range checks and the minimum and maximum searches
    // further on see finite numbers.
    float Real() {
        const float value = f.ReadReal();
        Check(f.m_nError == 0 && std::isfinite(value));
        return value;
    }
    // Versions up to 60000 hold coordinates as whole numbers, later ones as reals; both give a
    // float under the same limit.
    float Coord() {
        const float value = Above(60000) ? Real() : float(Int());
        Check(std::fabs(value) <= kCoordLimit);
        return value;
    }
    // A count of values of at least minBytes characters each: never more than the file holds.
    int Count(int minBytes) {
        const int n = Int();
        // The product is formed in long long so that a huge count cannot wrap. One value of slack
        // is allowed: with minBytes 4 and 10 bytes left, 3 values pass (12 <= 14) and 4 do not (16
        // > 14).
        Check(n >= 0 && (long long)n * minBytes <= f.BytesLeft() + minBytes);
        return n;
    }
    // -1 means no entry and is let through, so callers must test for it before indexing. The bound
    // is the table's size at this moment, so a record can refer only to entries read before it.
    int Index(int bound) {
        const int i = Int();
        Check(i >= -1 && i < bound);
        return i;
    }
    // Files hold positions relative to 10000 in design space: a stored left of 25 becomes 10025.
    // The limit applies to the stored value, before the shift. Four separate statements keep the
    // reads in file order.
    CFRect Rect() {
        CFRect r;
        r.left = Coord() + 10000.0f;
        r.top = Coord() + 10000.0f;
        r.right = Coord() + 10000.0f;
        r.bottom = Coord() + 10000.0f;
        return r;
    }
    float Scale() {
        const float s = Real();
        Check(std::fabs(s) <= kScaleLimit);
        return s;
    }
    // An empty list gives null rather than an empty vector, so users of an item's points test the
    // pointer first. The points are local to the item and get no shift by 10000.
    std::unique_ptr<ItemPoints> Points() {
        const int n = Count(4);
        if (n == 0)
            return nullptr;
        auto points = std::make_unique<ItemPoints>();
        points->reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            const float x = Coord();
            const float y = Coord();
            points->emplace_back(x, y);
        }
        return points;
    }
    CPoints PatternPoints() {
        const int n = Count(4);
        CPoints points;
        for (int i = 0; i < n; ++i) {
            const int x = Int();
            const int y = Int();
            Check(x <= kPatternCoordLimit && y <= kPatternCoordLimit && x >= -kPatternCoordLimit &&
                  y >= -kPatternCoordLimit);
            points.Add(x, y);
        }
        return points;
    }
    int Colour();
    void LineSew(LineSewRecord& sew);
    void Stamps(AreaItem& area);
    void SewAttr(AreaItem& area);
    CTilePat& TablePattern(CTilePatArray& table, int index);

    // ---- Records ----
    void ReadSysenv(SysenvRecord& out);
    void ReadTile();
    void ReadTileLine();
    void ReadTileArea();
    void ReadMotif();
    void ReadColor();
    void ReadArea();
    void ReadBranch();
    void ReadOldLine(int kind);
    void ReadTree();
    void ReadBnode();
    void Record(int kind, SysenvRecord* sysenv);

    // ---- Links ----
    template <class T>
    T* Made(T* item) {
        // An item is recorded before its fields are read, so a record that breaks off halfway
        // still has its item freed by FreeAll.
        Check(item != nullptr);
        m_made.push_back(item);
        return item;
    }
    TraceItem* Lookup(int own) const {
        return own < 0 ? nullptr : FindObjectRecord(m.m_links, 0, own > 9999 ? own - 10000 : own);
    }
    void ResolveItemLinks(TraceItem* item, int next, int prev, int child, int parent);
    void ResolveJunctionLinks(LineItem* line, const long ids[4], const BYTE kinds[4]);
    // Widens the frame by half the drawn line width plus 1: a width of 10 gives d = 6, so a frame
    // from 100 to 200 extends from 94 to 206. Frame and line sewing values must be read before the
    // call.
    void SetExtent(TraceItem* item, const LineSewRecord& sew) {
        const float d = float(CGeocore::LineDrawWidth(sew, 1000)) * 0.5f + 1.0f;
        const CFRect& fr = item->frame;
        item->extent = MakeFrame(fr.left - d, fr.top - d, fr.right + d, fr.bottom + d);
    }
    // An item drawn beyond the coordinates a file holds (a scale blowing up its points) would be
    // written as values that no reader takes back.
    void CheckDrawnInFile(const TraceItem& item) {
        if (!item.points)
            return;
        for (const CFPoint& pt : *item.points) {
            CFPoint world;
            CGeocore::ItemToWorld(&item, world, pt.x, pt.y);
            Check(std::fabs(world.x - 10000.0f) <= kCoordLimit && std::fabs(world.y - 10000.0f) <= kCoordLimit);
        }
    }
    // The vector keeps file order for the model and the set answers membership for the checks; the
    // two must hold the same items.
    void AddToWork(TraceItem* item) {
        m_work.push_back(item);
        m_inWork.insert(item);
    }
    bool ValidateNetwork();
    bool MergedTreesFit(const std::vector<LineItem*>& lines,
                        const std::unordered_map<LineItem*, int>& index) const;
    void FreeAll();

    COthc& m;
    COd2ff& f;
    const int v;
    CColData& db;
    // In an import areas are passed over and the settings are not handed out; AddItemsToModel
    // receives the flag as well.
    const bool import;
    // Collected over the whole read, so the palette is rebuilt at most once, at the end, and not
    // for each new thread.
    bool m_newColour = false;
    std::vector<TraceItem*> m_made; // every item read, freed unless it enters the model
    std::vector<TraceItem*> m_work; // the items that enter the model, in file order
    std::unordered_set<TraceItem*> m_inWork;
    // One first line for each tree that has any. Merging starts from these, and only once the
    // items are in the model.
    std::vector<LineItem*> m_pendingHeads;
    std::unordered_set<const LineItem*> m_treeLines; // the lines of TREE records, merged at the end
    // The tree of the TREE and BNODE records.
    bool m_hasTree = false;
    // Still includes the 10000 that marks the tree's lines as entering the model; ReadBnode takes
    // it off to compare parents.
    int m_treeId = 0;
    float m_treeScaleX = 1.0f, m_treeScaleY = 1.0f;
    CFRect m_treeFrame = MakeFrame(0, 0, 0, 0), m_treeExtent = MakeFrame(0, 0, 0, 0);
    int m_treeColour = -1;
    // The first line of the current tree that is not its root. It stays null until such a line is
    // read, and further lines whose parent is not found hang on its start.
    LineItem* m_treeHead = nullptr;
};

// Above 40000 the value is an index into the colour table, so the colour record must come first.
// Older files hold a number one below the one the database takes: 0 asks for 1, and the limit of
// 65534 keeps the sum within a WORD. The result is lowered by one again. -1 means no colour in
// each case.
int OutlineReader::Colour() {
    const int value = Int();
    if (value == -1)
        return -1;
    if (Above(40000)) {
        Check(value >= 0 && value < int(m.m_colors.GetSize()));
        return m.GetColorIdAt(value);
    }
    Check(value >= 0 && value < 65535);
    UINT number = UINT(value + 1);
    if (m.GetProgram().GetLanguage() == kJapaneseLanguage) {
        number = db.ConvToBasicColor(number);
        if (number == 0xFFFFFFFFu || number > 65535u)
            return -1;
    }
    return int(db.ConvToSewID(WORD(number))) - 1;
}

// Fields that the version does not hold are not read and keep the value the record already has.
// The thresholds differ: a file between 56001 and 60000 has the halfStitch value but neither of
// its two neighbours. Bytes are read as whole numbers and cut to their low eight bits.
void OutlineReader::LineSew(LineSewRecord& sew) {
    sew.kind = BYTE(Int());
    sew.secondByte = BYTE(Int());
    sew.firstValue = Int();
    sew.secondValue = Int();
    sew.reserved = Int();
    if (Above(60000))
        sew.underlayOn = BYTE(Int());
    if (Above(56000))
        sew.halfStitch = BYTE(Int());
    if (Above(60000))
        sew.sharpCornerType = BYTE(Int());
}

void OutlineReader::Stamps(AreaItem& area) {
    if (!Above(56000))
        return;
    // A stamp is six whole numbers of at least two characters each, hence 12.
    const int n = Count(12);
    for (int i = 0; i < n; ++i) {
        CStampInfo stamp;
        stamp.m_nCenterX = Int();
        stamp.m_nCenterY = Int();
        stamp.m_nWidth = Int();
        stamp.m_nHeight = Int();
        stamp.m_nAngle = Int();
        // The tile table must already hold the pattern. With -1 the stamp keeps the pattern it was
        // constructed with.
        const int index = Index(int(m.m_tilePats.GetSize()));
        if (index >= 0)
            stamp.m_TilePat = m.m_tilePats[index];
        area.stamps.Add(stamp);
    }
}

// Reads the area's sewing attributes through a visitor: VisitSewAttrFields names the fields and
// the local Reader takes each one from the file if the version holds it. Afterwards patterns that
// the region kind does not use are replaced by the program's defaults. The area's frame must be
// set before, since old versions derive centres from it.
void OutlineReader::SewAttr(AreaItem& area) {
    struct Reader {
        OutlineReader& r;
        SewAttrRecord& rec;
        void Kind(BYTE& kind) { kind = BYTE(r.Int()); }
        void Byte(int format, BYTE& value) {
            if (r.FieldRead(format))
                value = BYTE(r.Int());
        }
        // Differs from Byte when the version lacks the field: the value becomes 0 instead of
        // keeping what the record held.
        void TurningByte(int format, BYTE& value) {
            if (r.FieldRead(format))
                value = BYTE(r.Int());
            else
                value = 0;
        }
        void Int(int format, int& value) {
            if (r.FieldRead(format))
                value = r.Int();
        }
        // The count must pass two bounds, the bytes left and kMaxGradationSteps, before the
        // pattern is sized. The percentages themselves are stored as read.
        void Gradation(int format, BYTE& on, CGradPat& pattern) {
            if (!r.FieldRead(format))
                return;
            on = BYTE(r.Int());
            const int n = r.Count(2);
            r.Check(n <= kMaxGradationSteps);
            pattern.SetParameterNum(n);
            for (int i = 0; i < n; ++i)
                pattern.SetPercentAt(i, r.Int());
        }
        void Pattern(int format, SewPattern which, CTilePat& pattern) {
            if (!r.FieldRead(format))
                return;
            CTilePatArray& table = which == SewPattern::Tile ? r.m.m_tilePats : r.m.m_motifPats;
            // The index applies to the table chosen by the kind of pattern. -1 stores an empty
            // pattern, which the motif defaults below then recognise by its size of 0.
            const int index = r.Index(int(table.GetSize()));
            if (index < 0)
                pattern = CTilePat();
            else
                pattern = table[index];
        }
    };
    SewAttrRecord& rec = area.regionSew;
    Reader reader{*this, rec};
    VisitSewAttrFields(rec, reader);
    const SewAttrRecord& def = m.GetProgram().GetDefaultSewAttr();
    if (rec.regionKind != TRACE_REGION_PROG)
        rec.tilePat = def.tilePat;
    // For a motif region a default steps in only where the use value is 0 and no pattern was
    // named; a pattern from the file stays. Other kinds take both defaults, whatever the file
    // held.
    if (rec.regionKind == TRACE_REGION_MOTIF) {
        if (rec.motif1Use == 0 && rec.motif1Pat.GetSize() == 0)
            rec.motif1Pat = def.motif1Pat;
        if (rec.motif2Use == 0 && rec.motif2Pat.GetSize() == 0)
            rec.motif2Pat = def.motif2Pat;
    } else {
        rec.motif1Pat = def.motif1Pat;
        rec.motif2Pat = def.motif2Pat;
    }
    if (!(rec.regionKind == TRACE_REGION_STIPPLING && rec.stipplingMotifUse != 0))
        rec.stipplingMotifPat = def.stipplingMotifPat;
    // Versions up to 56000 get the middle of the frame for both centres: edges at 10020 and 10060
    // give 10040. The frame is already in design space, so no shift is added.
    if (!Above(56000)) {
        const int cx = RoundHalfAway((area.frame.left + area.frame.right) * 0.5f);
        const int cy = RoundHalfAway((area.frame.top + area.frame.bottom) * 0.5f);
        rec.cCircleCenterX = rec.radialCenterX = cx;
        rec.cCircleCenterY = rec.radialCenterY = cy;
    }
}

// For records that name their own place in the table. The table grows to reach the index, leaving
// blank entries in any gap, and the check comes first so that a wild index allocates nothing.
CTilePat& OutlineReader::TablePattern(CTilePatArray& table, int index) {
    Check(index >= 0 && index < kMaxTableIndex);
    if (index >= int(table.GetSize()))
        table.SetSize(index + 1);
    return table[index];
}

// ---- Records ----

void OutlineReader::ReadSysenv(SysenvRecord& out) {
    // Values go into a local record and reach the caller only at the end, so a read that fails
    // midway leaves out unchanged.
    SysenvRecord r;
    r.multiSheet = Above(80000) ? Int() : 0;
    r.sheetWidth = Int();
    r.sheetHeight = Int();
    if (Above(71000)) {
        r.sheetRotated = Int();
    } else {
        // Up to 71000 a turned sheet shows only in its size: 180 by 130 becomes 130 by 180 with
        // sheetRotated 1. The swap must precede the multi-sheet test below: 200 by 300 becomes 300
        // by 200 here and is then found in that table.
        static const int turned[][2] = {{180, 130}, {260, 160}, {300, 180}, {200, 300}, {180, 100}};
        r.sheetRotated = 0;
        for (const auto& t : turned)
            if (r.sheetWidth == t[0] && r.sheetHeight == t[1]) {
                r.sheetRotated = 1;
                std::swap(r.sheetWidth, r.sheetHeight);
                break;
            }
    }
    // Version 60000 itself counts here, whereas Above(60000) would leave it out; the test for
    // 20000 below works the same way. Exchanging one form for the other would shift every later
    // value of the record for that version.
    if (v >= 60000) {
        r.customWidth = float(CustomSheetSide(Int()));
        r.customHeight = float(CustomSheetSide(Int()));
        r.customSheet = Int();
    } else {
        r.customWidth = 200.0f;
        r.customHeight = 200.0f;
        r.customSheet = 0;
    }
    if (v >= 20000) {
        r.pageColorIndex = Int();
        r.backColorIndex = Int();
    } else {
        r.pageColorIndex = 19;
        r.backColorIndex = 7;
    }
    r.stage = Int();
    r.zoom = Real();
    r.scrollX = Int();
    r.scrollY = Int();
    r.program = Int();
    // Up to 80000 certain sizes stand for a multi-sheet: 300 by 200 sets multiSheet to 1. If a
    // custom sheet is in use, the size falls back to 100 by 100 instead.
    if (v <= 80000) {
        static const int multi[][2] = {{300, 200}, {130, 50}, {130, 60}, {90, 80}};
        for (const auto& s : multi)
            if (r.sheetWidth == s[0] && r.sheetHeight == s[1]) {
                if (r.customSheet) {
                    r.sheetWidth = 100;
                    r.sheetHeight = 100;
                } else {
                    r.multiSheet = 1;
                }
                break;
            }
    }
    out = r;
}

// Adds one table entry and sizes it for the pieces that the line and area records fill in later.
// The number gives the place: 10003000 / 1000 - 10001 is entry 2, which needs at least three tiles
// read by then. Versions up to 82999 hold no size and get 750.
void OutlineReader::ReadTile() {
    const int size = Above(82999) ? Int() : 750;
    const int id = Int();
    const int pieces = Count(8);
    CTilePat empty;
    Check(int(m.m_tilePats.GetSize()) < kMaxTableIndex);
    m.m_tilePats.Add(empty);
    const int index = id / 1000 - 10001;
    Check(index >= 0 && index < int(m.m_tilePats.GetSize()));
    CTilePat& p = m.m_tilePats[index];
    p.SetSize(pieces);
    p.m_wSize = WORD(size);
}

// Pattern and piece share one number, 1001 + pattern * 1000 + piece: 3005 leaves 2004, so pattern
// 2, piece 4. Both must exist already, so the tile record has to come before its pieces.
void OutlineReader::ReadTileLine() {
    const int q = Int() - 1001;
    Check(q >= 0);
    const int pattern = q / 1000, piece = q % 1000;
    Check(pattern < int(m.m_tilePats.GetSize()) && piece < int(m.m_tilePats[pattern].GetSize()));
    CPoints points = PatternPoints();
    CPatData data(PolyTypeLine, &points, CPoint(0, 0));
    m.m_tilePats[pattern][piece] = data;
}

// Finds its piece by the same numbering as ReadTileLine, but holds several polygons and an origin.
// A type value of 1 gives PolyTypeArea2, any other PolyTypeArea.
void OutlineReader::ReadTileArea() {
    const int q = Int() - 1001;
    Check(q >= 0);
    const int pattern = q / 1000, piece = q % 1000;
    Check(pattern < int(m.m_tilePats.GetSize()) && piece < int(m.m_tilePats[pattern].GetSize()));
    const POLY_TYPE type = Int() == 1 ? PolyTypeArea2 : PolyTypeArea;
    const int sx = Int();
    const int sy = Int();
    const int polygons = Count(2);
    CArray<CPoints, CPoints&> polys;
    for (int i = 0; i < polygons; ++i) {
        CPoints p = PatternPoints();
        polys.Add(p);
    }
    CPatData data(type, &polys, CPoint(sx, sy));
    m.m_tilePats[pattern][piece] = data;
}

// A motif names its table index directly and has a single line piece. The entry is reset first, so
// a repeated index replaces the earlier motif instead of adding a second piece to it. Versions up
// to 82999 get size 500.
void OutlineReader::ReadMotif() {
    const int size = Above(82999) ? Int() : 500;
    const int index = Int();
    CPoints points = PatternPoints();
    CTilePat& p = TablePattern(m.m_motifPats, index);
    p = CTilePat();
    p.m_wSize = WORD(size);
    CPatData data(PolyTypeLine, &points, CPoint(0, 0));
    p.Add(data);
}

// A Japanese program translates the thread before the database looks for it, so the translated
// form is what gets registered and stored. The table may grow with gaps, since the index comes
// from the file.
void OutlineReader::ReadColor() {
    const int index = Int();
    CString code, description, chart, userChart;
    Check(f.ReadString(code));
    const int rgb = Int();
    const int status = Int();
    Check(f.ReadString(description) && f.ReadString(chart) && f.ReadString(userChart));
    CEmbThreadCol thread(code, COLORREF(rgb), description, status, chart, userChart, 0);
    if (m.GetProgram().GetLanguage() == kJapaneseLanguage)
        TranslateLanguageThread(thread, db);
    if (db.FindAndRegisterID(thread, 0))
        m_newColour = true;
    Check(index >= 0 && index < kMaxTableIndex);
    if (index >= int(m.m_colors.GetSize()))
        m.m_colors.SetSize(index + 1);
    m.m_colors[index] = thread;
}

void OutlineReader::ReadArea() {
    AreaItem* area = Made(m.NewAreaItem());
    // Numbers are stored times 1000, so -1000 becomes -1, no link. An own number above 9999 marks
    // a top-level item: 10007000 becomes 10007, is registered as 7 and enters the work list. 7000
    // is registered as 7 too, but such an area enters the model only through its parent's child
    // list.
    const long own = Long() / 1000, next = Long() / 1000, prev = Long() / 1000, child = Long() / 1000,
               parent = Long() / 1000;
    area->tag1 = Int();
    area->tag2 = Int();
    const int sx = Int(), sy = Int();
    // The seed point is a coordinate too (and one near the int limit would wrap below).
    Check(std::fabs(float(sx)) <= kCoordLimit && std::fabs(float(sy)) <= kCoordLimit);
    area->seedPoint = CPoint(sx + 10000, sy + 10000);
    area->scaleX = Scale();
    area->scaleY = Scale();
    area->frame = Rect();
    area->regionColour = Colour();
    area->lineColour = Colour();
    Stamps(*area);
    SewAttr(*area);
    LineSew(area->lineSew);
    area->points = Points();
    // Needs scale, frame and points together, so it cannot move further up.
    CheckDrawnInFile(*area);
    AppendObjectRecord(m.m_links, area, 4, 0, int(own > 9999 ? own - 10000 : own), int(next), int(prev),
                       int(child), int(parent), 0);
    SetExtent(area, area->lineSew);
    ResolveItemLinks(area, int(next), int(prev), int(child), int(parent));
    if (own > 9999)
        AddToWork(area);
}

void OutlineReader::ReadBranch() {
    LineItem* line = Made(m.NewLineItem());
    const long own = Long() / 1000, next = Long() / 1000, prev = Long() / 1000, child = Long() / 1000,
               parent = Long() / 1000;
    long junctions[4];
    for (long& j : junctions)
        j = Long() / 1000;
    // Bit 0 of a kind tells which end of the other line is met, 0 start and 1 end; bit 1 marks a
    // closing link. Hence the range 0 to 3.
    BYTE kinds[4];
    for (BYTE& k : kinds) {
        const int value = Int();
        Check(value >= 0 && value <= 3);
        k = BYTE(value);
    }
    line->scaleX = Scale();
    line->scaleY = Scale();
    line->frame = Rect();
    line->startSegment = Int();
    line->startFraction = Real();
    line->colour = Colour();
    LineSew(line->lineSew);
    line->points = Points();
    // A start position names a segment between two points: 5 points allow segments 0 to 3. With
    // one point or none, only 0 is accepted.
    const int n = int(line->PointCount());
    Check(line->startSegment >= 0 && line->startSegment <= std::max(n - 2, 0) && line->startFraction >= 0.0f &&
          line->startFraction <= 1.0f);
    CheckDrawnInFile(*line);
    // The line is registered before its junctions are resolved, because a closed line names itself
    // and must be found.
    AppendObjectRecord(m.m_links, line, 16, 0, int(own > 9999 ? own - 10000 : own), int(next), int(prev),
                       int(child), int(parent), 0);
    ResolveJunctionLinks(line, junctions, kinds);
    SetExtent(line, line->lineSew);
    ResolveItemLinks(line, int(next), int(prev), int(child), int(parent));
    if (own > 9999)
        AddToWork(line);
}

// Reads the older kinds of line, which carry an area's attributes as well. Those are read into a
// scratch area and dropped, only to bring the file to the line's own values; the three bare Int
// calls skip values in the same way. No junctions are read, so the line starts without links to
// others.
void OutlineReader::ReadOldLine(int kind) {
    LineItem* line = Made(m.NewLineItem());
    const long own = Long() / 1000, next = Long() / 1000, prev = Long() / 1000, child = Long() / 1000,
               parent = Long() / 1000;
    Int();
    Int();
    line->scaleX = Scale();
    line->scaleY = Scale();
    line->frame = Rect();
    Int();
    line->colour = Colour();
    AreaItem scratch;
    scratch.frame = line->frame;
    Stamps(scratch);
    SewAttr(scratch);
    LineSew(line->lineSew);
    line->points = Points();
    // A polygon becomes a closed line: its first point is repeated as the last, and its end is
    // joined to its own start by a closing link. Points A, B, C become A, B, C, A.
    if (kind == REC_POLY && line->points && !line->points->empty()) {
        line->points->push_back(line->points->front());
        SetLinkPair(line, 1, line, 0, true);
    }
    CheckDrawnInFile(*line);
    AppendObjectRecord(m.m_links, line, 16, 0, int(own > 9999 ? own - 10000 : own), int(next), int(prev),
                       int(child), int(parent), 0);
    SetExtent(line, line->lineSew);
    ResolveItemLinks(line, int(next), int(prev), int(child), int(parent));
    if (own > 9999)
        AddToWork(line);
}

// Makes no item: it keeps the scale, frame and colour that the following BNODE records apply to
// their points. The head of the tree before is put aside here, and that of the last tree in
// ReadBody, after its loop.
void OutlineReader::ReadTree() {
    const long id = Long() / 1000;
    for (int i = 0; i < 4; ++i)
        Long();
    m_treeScaleX = Scale();
    m_treeScaleY = Scale();
    m_treeFrame = Rect();
    m_treeExtent = Rect();
    m_treeColour = Colour();
    if (m_treeHead)
        m_pendingHeads.push_back(m_treeHead);
    m_treeHead = nullptr;
    m_treeId = int(id);
    m_hasTree = true;
}

// Turns one tree node into a line and joins it to its parent's end. Nodes come after their tree
// record and, to be joined correctly, after their parent, as only registered nodes are found.
void OutlineReader::ReadBnode() {
    Check(m_hasTree);
    LineItem* line = Made(m.NewLineItem());
    line->colour = m_treeColour;
    const long node = Long();
    const long parent = Long();
    // The parent's number holds the tree's in its thousands: for tree 10003, parent 3002 gives 3
    // and passes, while 4002 is refused.
    const int tree = m_treeId > 9999 ? m_treeId - 10000 : m_treeId;
    if (parent >= 0)
        Check(parent / 1000 == tree);
    Int();
    Int();
    LineSew(line->lineSew);
    line->points = Points();
    const int children = Count(6);
    // The list of children is read only to get past it; the joins are made from each child's
    // parent number.
    for (int i = 0; i < children; ++i) {
        Long();
        Int();
        Int();
    }
    // The check comes after the whole record is read, so the file stands at the next one. pop_back
    // removes the right item because this line was the last one made.
    if (parent < 0) {
        // The root stands for no line.
        m_made.pop_back();
        m.FreeItem(line);
        return;
    }
    Check(node >= 0 && node <= 2147483647L);
    // Registered under the tree's id rather than 0, so node numbers cannot be mistaken for those
    // of areas and lines.
    AppendObjectRecord(m.m_links, line, 16, m_treeId, int(node), -1, -1, -1, -1, 0);
    LineItem* from = nullptr;
    BYTE end = 1;
    TraceItem* p = FindObjectRecord(m.m_links, m_treeId, int(std::min<long>(parent, 2147483647L)));
    if (LineItem* pl = AsLine(p)) {
        from = pl;
        end = 1;
    } else if (m_treeHead) {
        from = m_treeHead;
        end = 0;
    } else {
        m_treeHead = line;
    }
    if (from) {
        // Lines meeting at one point form a chain of forward links, and a new line goes at its
        // end. With parent P and first child A, P's end leads to A's start; a second child B
        // starts at P's end, moves on to A's start and is linked there. The walk stops at a
        // closing link, and the guard refuses a chain that never ends.
        LineItem* x = from;
        for (int guard = 0;; ++guard) {
            Check(guard < 10000000);
            LineItem* next = ForwardLink(x, end);
            const BYTE k = ForwardKind(x, end);
            if (!next || k > 1)
                break;
            x = next;
            end = k;
        }
        SetLinkPair(x, end, line, 0, false);
    }
    // Into design space, then relative to the points' box.
    if (line->points && !line->points->empty()) {
        // A negative scale mirrors the points, so they are measured from the opposite edge: scale
        // -2, right edge 10100 and x 30 give 10040.
        const float ox = m_treeScaleX >= 0.0f ? m_treeFrame.left : m_treeFrame.right;
        const float oy = m_treeScaleY >= 0.0f ? m_treeFrame.top : m_treeFrame.bottom;
        float l = 3.0e38f, t = 3.0e38f, r = -3.0e38f, b = -3.0e38f;
        for (CFPoint& pt : *line->points) {
            pt.x = m_treeScaleX * pt.x + ox;
            pt.y = m_treeScaleY * pt.y + oy;
            l = std::min(l, pt.x);
            t = std::min(t, pt.y);
            r = std::max(r, pt.x);
            b = std::max(b, pt.y);
        }
        for (CFPoint& pt : *line->points) {
            pt.x -= l;
            pt.y -= t;
        }
        // The tree's scale may carry the points beyond what a file holds.
        Check(std::fabs(l - 10000.0f) <= kCoordLimit && std::fabs(t - 10000.0f) <= kCoordLimit &&
              std::fabs(r - 10000.0f) <= kCoordLimit && std::fabs(b - 10000.0f) <= kCoordLimit &&
              r - l <= kCoordLimit && b - t <= kCoordLimit);
        line->frame = MakeFrame(l, t, r, b);
    }
    // The scale is already worked into the points and the frame, so keeping it here would apply it
    // twice.
    line->scaleX = line->scaleY = 1.0f;
    SetExtent(line, line->lineSew);
    m_treeLines.insert(line);
    if (m_treeId > 9999)
        AddToWork(line);
}

void OutlineReader::Record(int kind, SysenvRecord* sysenv) {
    switch (kind) {
    case REC_SYSENV: {
        SysenvRecord r;
        // Read even in an import, where the result is dropped.
        ReadSysenv(r);
        if (!import && sysenv)
            *sysenv = r;
        break;
    }
    case REC_POLY:
    case REC_DIVL:
    case REC_LINE: ReadOldLine(kind); break;
    case REC_TREE: ReadTree(); break;
    case REC_BNODE: ReadBnode(); break;
    case REC_AREA:
        if (!import)
            ReadArea();
        break;
    case REC_TILE: ReadTile(); break;
    case REC_TILELINE: ReadTileLine(); break;
    case REC_TILEAREA: ReadTileArea(); break;
    case REC_MOTIF: ReadMotif(); break;
    case REC_COLOR: ReadColor(); break;
    case REC_BRANCH: ReadBranch(); break;
    default: break; // VERSION, UNIT, COOD, LOOP and unknown keywords
    }
}

// ---- Links ----

void OutlineReader::ResolveItemLinks(TraceItem* item, int next, int prev, int child, int parent) {
    // Sets a link on both sides as soon as both items are known. A number not found is skipped,
    // since its record may follow and complete the pair: if 3 names next 4 before 4 is read, 4
    // naming prev 3 later sets both. A reverse link already present is left alone, so
    // contradictions remain visible to ValidateNetwork.
    auto link = [&](int number, TraceItem*& own, TraceItem*& (*reverse)(TraceItem*)) {
        if (number < 0)
            return;
        TraceItem* other = FindObjectRecord(m.m_links, 0, number);
        if (!other)
            return;
        own = other;
        TraceItem*& back = reverse(other);
        if (!back)
            back = item;
    };
    link(next, item->next, [](TraceItem* o) -> TraceItem*& { return o->prev; });
    link(prev, item->prev, [](TraceItem* o) -> TraceItem*& { return o->next; });
    link(child, item->child, [](TraceItem* o) -> TraceItem*& { return o->parent; });
    link(parent, item->parent, [](TraceItem* o) -> TraceItem*& { return o->child; });
}

// Writes each junction link on both sides, overwriting what stands there; disagreements are left
// for ValidateNetwork to find. Numbers may carry the 10000 of top-level lines, which is taken off
// before the search.
void OutlineReader::ResolveJunctionLinks(LineItem* line, const long ids[4], const BYTE kinds[4]) {
    // startPrev, startNext, endPrev, endNext.
    for (int i = 0; i < 4; ++i) {
        long number = ids[i];
        if (number < 0)
            continue;
        if (number > 9999)
            number -= 10000;
        LineItem* other = AsLine(FindObjectRecord(m.m_links, 0, int(std::min<long>(number, 2147483647L))));
        if (!other)
            continue;
        const BYTE k = kinds[i];
        const int ownEnd = i < 2 ? 0 : 1;
        const bool forward = i == 1 || i == 3;
        const BYTE closing = IsClosingLink(k) ? 2 : 0;
        const int otherEnd = k & 1;
        // The reverse kind names this line's end and keeps the closing mark: an endNext link of
        // kind 2 meets the other line's start, and that start gets back kind 1 + 2 = 3.
        const BYTE back = BYTE(ownEnd + closing);
        if (forward) {
            ForwardLink(line, ownEnd) = other;
            ForwardKind(line, ownEnd) = k;
            BackLink(other, otherEnd) = line;
            BackKind(other, otherEnd) = back;
        } else {
            BackLink(line, ownEnd) = other;
            BackKind(line, ownEnd) = k;
            ForwardLink(other, otherEnd) = line;
            ForwardKind(other, otherEnd) = back;
        }
    }
}

// Decides whether the items read can enter the model, and gives later sub-areas their parent on
// the way. First it gathers the child lists, then checks the item links, then the junction links.
// The later steps and the merging in the model follow pointers freely, so nothing may be added
// before this returns true.
bool OutlineReader::ValidateNetwork() {
    // The items entering the model: the work list's and the sub-areas of its areas.
    std::unordered_set<TraceItem*> in(m_inWork);
    std::unordered_set<TraceItem*> children;
    for (TraceItem* item : m_work) {
        if (item->parent)
            return false; // a top-level item is nobody's child
        int guard = 0;
        for (TraceItem* c = item->child; c; c = c->next) {
            // No list can hold more items than were made, so a longer walk means a circle. Only
            // areas may have children, and those must be areas.
            if (++guard > int(m_made.size()) || item->kind != ITEM_AREA || c->kind != ITEM_AREA)
                return false;
            // Only the first sub-area's parent is named by its parent's record: the others get theirs.
            if ((c->parent && c->parent != item) || c->child || m_inWork.count(c) || !children.insert(c).second)
                return false;
            c->parent = item;
            in.insert(c);
        }
    }
    const size_t limit = in.size() + 1;
    for (TraceItem* item : in) {
        // A neighbour must be among the entering items, point back and be of the same kind. An
        // item left outside would be freed while this link still led to it.
        if (item->next && (!in.count(item->next) || item->next->prev != item || item->next->kind != item->kind))
            return false;
        if (item->prev && (!in.count(item->prev) || item->prev->next != item || item->prev->kind != item->kind))
            return false;
        // A parent must name the first of its children, or those before it would be missed.
        if (item->child && (!children.count(item->child) || item->child->prev))
            return false;
        if (item->parent && !in.count(item->parent))
            return false;
        // Next lists end.
        size_t steps = 0;
        // Walks each list to its end; more steps than there are entering items can only come from
        // a circle.
        for (TraceItem* x = item->next; x; x = x->next)
            if (++steps > limit)
                return false;
        // Children hang only in their parent's child list.
        if (children.count(item)) {
            bool found = false;
            int g = 0;
            for (TraceItem* c = item->parent ? item->parent->child : nullptr; c && g <= int(limit); c = c->next, ++g)
                if (c == item)
                    found = true;
            if (!found)
                return false;
        } else if (m_inWork.count(item) == 0) {
            return false;
        }
    }
    // Junction links: stored on both sides with matching kinds; tree links form trees.
    std::unordered_map<LineItem*, int> index;
    std::vector<LineItem*> lines;
    for (TraceItem* item : in)
        if (LineItem* l = AsLine(item)) {
            index.emplace(l, int(lines.size()));
            lines.push_back(l);
        }
    // Union-find over the lines: two lines with the same root are already connected by tree links.
    std::vector<int> root(lines.size());
    std::iota(root.begin(), root.end(), 0);
    auto find = [&](int x) {
        while (root[size_t(x)] != x) {
            // Halves the path while climbing, which keeps later searches short.
            root[size_t(x)] = root[size_t(root[size_t(x)])];
            x = root[size_t(x)];
        }
        return x;
    };
    for (LineItem* l : lines) {
        if (l->child || l->parent)
            return false;
        for (int end = 0; end < 2; ++end) {
            LineItem* fwd = ForwardLink(l, end);
            const BYTE fk = ForwardKind(l, end);
            if (fwd) {
                if (fk > 3 || !index.count(fwd))
                    return false;
                // The other line must name this one at the end that bit 0 gives, with this line's
                // end and the same closing bit: end 1 with kind 2 requires a back kind of 3.
                if (BackLink(fwd, fk & 1) != l || BackKind(fwd, fk & 1) != BYTE((end & 1) + (fk & 2)))
                    return false;
                // A tree link between lines already connected would make a loop: after A to B and
                // B to C, a tree link from C to A is refused. Such a join has to be a closing
                // link. Looking at forward links alone counts each join once.
                if (IsTreeLink(fk) && fwd != l) {
                    const int a = find(index[l]), b = find(index[fwd]);
                    if (a == b)
                        return false;
                    root[size_t(a)] = b;
                }
            }
            LineItem* bwd = BackLink(l, end);
            const BYTE bk = BackKind(l, end);
            if (bwd) {
                if (bk > 3 || !index.count(bwd))
                    return false;
                if (ForwardLink(bwd, bk & 1) != l || ForwardKind(bwd, bk & 1) != BYTE((end & 1) + (bk & 2)))
                    return false;
            }
        }
    }
    return MergedTreesFit(lines, index);
}

// The lines of a tree are merged where two of them meet once they are in the model: a merged line
// spans what its lines spanned together, and its points, relative to its frame, must still be
// values a file holds. So every group of linked lines that holds a tree's line must fit the
// coordinate limit as a whole, in the local units of each of its lines.
bool OutlineReader::MergedTreesFit(const std::vector<LineItem*>& lines,
                                   const std::unordered_map<LineItem*, int>& index) const {
    if (m_treeLines.empty())
        return true;
    std::vector<int> root(lines.size());
    std::iota(root.begin(), root.end(), 0);
    auto find = [&](int x) {
        while (root[size_t(x)] != x) {
            root[size_t(x)] = root[size_t(root[size_t(x)])];
            x = root[size_t(x)];
        }
        return x;
    };
    // Unlike the search above, this unites lines over closing links as well. The lookup with at
    // cannot fail, as the link checks have already found each forward line in the index.
    for (size_t i = 0; i < lines.size(); ++i)
        for (int end = 0; end < 2; ++end)
            if (LineItem* other = ForwardLink(lines[i], end))
                root[size_t(find(int(i)))] = find(index.at(other));
    struct Group {
        bool tree = false;
        float left = 3.0e38f, top = 3.0e38f, right = -3.0e38f, bottom = -3.0e38f;
        float scaleX = 3.0e38f, scaleY = 3.0e38f; // the smallest of its lines
    };
    std::unordered_map<int, Group> groups;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineItem* line = lines[i];
        Group& g = groups[find(int(i))];
        g.tree = g.tree || m_treeLines.count(line) != 0;
        // Local size is world size divided by scale, so the smallest scale of the group gives the
        // largest local values.
        g.scaleX = std::min(g.scaleX, std::fabs(line->scaleX));
        g.scaleY = std::min(g.scaleY, std::fabs(line->scaleY));
        if (!line->points)
            continue;
        for (const CFPoint& pt : *line->points) {
            CFPoint world;
            CGeocore::ItemToWorld(line, world, pt.x, pt.y);
            g.left = std::min(g.left, world.x);
            g.top = std::min(g.top, world.y);
            g.right = std::max(g.right, world.x);
            g.bottom = std::max(g.bottom, world.y);
        }
    }
    for (const auto& [id, g] : groups) {
        // A group without points keeps its starting bounds, with right below left, and has nothing
        // to measure.
        if (!g.tree || g.right < g.left)
            continue;
        const double width = double(g.right) - g.left, height = double(g.bottom) - g.top;
        // Multiplying instead of dividing also handles scale 0, where any width above 0 is
        // refused. A width of 3000 at scale 0.5 counts as 6000 local units.
        if (width > double(kCoordLimit) * g.scaleX || height > double(kCoordLimit) * g.scaleY)
            return false;
    }
    return true;
}

// Child and next are cut before each call, so freeing one item cannot lead on to another that this
// loop frees itself.
void OutlineReader::FreeAll() {
    for (TraceItem* item : m_made) {
        item->child = nullptr;
        item->next = nullptr;
        m.FreeItem(item);
    }
    m_made.clear();
    m_work.clear();
    m_inWork.clear();
}

// Runs the whole read: empties the tables, takes records until ReadKeyword gives a negative value,
// checks the network, then hands the items over or frees them. The tables serve only during the
// read and are emptied again on both ways out. Returns false for any damage, with no item added.
bool OutlineReader::ReadBody(SysenvRecord* sysenv) {
    m.m_tilePats.RemoveAll();
    m.m_motifPats.RemoveAll();
    EmptyThreadColorTable(m.m_colors);
    FreeObjectRecords(m.m_links);
    bool ok = true;
    try {
        for (int kind = f.ReadKeyword(); kind >= 0; kind = f.ReadKeyword())
            Record(kind, sysenv);
        if (m_treeHead)
            m_pendingHeads.push_back(m_treeHead);
        // Inside the try because the checks allocate sets and maps; running out of memory there
        // counts as a failed read too.
        ok = ValidateNetwork();
    } catch (const ReadFailed&) {
        ok = false;
    } catch (const CException&) {
        ok = false;
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (ok) {
        // Items not entering the model go; none of those entering it links to them (checked).
        std::unordered_set<TraceItem*> keep(m_inWork);
        // Sub-areas are not in the work list but belong to the items that are, so they must be
        // kept as well.
        for (TraceItem* item : m_work)
            for (TraceItem* c = item->child; c; c = c->next)
                keep.insert(c);
        std::vector<TraceItem*> drop;
        for (TraceItem* item : m_made)
            if (!keep.count(item))
                drop.push_back(item);
        CObjlst work;
        for (TraceItem* item : m_work)
            work.AppendEntry(0, 0, item, nullptr, STATE_NONE, nullptr);
        // From here the destructor must not touch the items: the kept ones go to the model and the
        // dropped ones are freed just below.
        m_made.clear();
        for (TraceItem* item : drop) {
            item->child = nullptr;
            item->next = nullptr;
            m.FreeItem(item);
        }
        m.AddItemsToModel(work, import);
        // Merging needs the lines in the model, so it comes after the hand-over. A head that was
        // dropped is already freed, and its pointer is only compared, not followed.
        for (LineItem* head : m_pendingHeads)
            if (keep.count(head))
                m.MergeThroughJunctions(head, 0);
        work.Empty();
        m_work.clear();
        m_inWork.clear();
    } else {
        FreeAll();
    }
    // The link table refers to items that are now the model's or freed, so it must not outlast the
    // read.
    FreeObjectRecords(m.m_links);
    m.m_tilePats.RemoveAll();
    m.m_motifPats.RemoveAll();
    EmptyThreadColorTable(m.m_colors);
    if (ok && m_newColour)
        m.GetProgram().RebuildThreadPalette();
    return ok;
}

void EmptyModel(COthc& model) {
    model.CollapseHistory();
    model.ClearHistory();
    model.ResetViewState();
}

} // namespace

unsigned OutlineFailureMessage(int version) {
    return IsKnownOutlineVersion(version) ? kOutlineDamagedMessage : kOutlineUnknownMessage;
}

// The version is handed back on failure too, since the caller needs it to choose the message.
int OpenDesignFile(const char* path, COthc& model, int& version, SysenvRecord& sysenv, CColData& database) {
    EmptyModel(model);
    if (!model.m_file.OpenForRead(path)) {
        version = model.m_file.m_nVersion;
        model.m_nFileVersion = version;
        return 0;
    }
    version = model.m_file.m_nVersion;
    model.m_nFileVersion = version;
    bool ok = false;
    {
        // The block ends the reader's life before the file is closed and the model emptied, so its
        // destructor still finds both as it left them.
        OutlineReader reader(model, database, false);
        ok = reader.ReadBody(&sysenv);
    }
    if (!ok) {
        model.m_file.CloseAfterError();
        EmptyModel(model);
        return 0;
    }
    model.m_file.CloseAfterRead();
    return 1;
}

// The present design stays. A file that does not open changes neither selection nor view; once it
// is open these are reset, even if the read then fails. The model's own m_nFileVersion is not set
// here.
int ImportDesignFile(const char* path, COthc& model, int& version, CColData& database) {
    if (!model.m_file.OpenForRead(path)) {
        version = model.m_file.m_nVersion;
        return 0;
    }
    version = model.m_file.m_nVersion;
    model.ClearSelectionInCurrentStep();
    model.ClearPickInCurrentStep();
    model.ResetViewState();
    bool ok = false;
    {
        OutlineReader reader(model, database, true);
        ok = reader.ReadBody(nullptr);
    }
    if (!ok) {
        model.m_file.CloseAfterError();
        return 0;
    }
    model.m_file.CloseAfterRead();
    model.RefreshSelectionState();
    return 1;
}
