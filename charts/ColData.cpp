/*
 * Holds the thread colour database: it loads the system and user charts, gives threads their ids
 * and answers lookups by id, colour and machine code. Loading puts the system charts first and
 * counts ids upward from 105, so user charts can refer to system threads and the number of system
 * charts is also the index of the first user chart. Lookups by id go through an index of
 * positions, which is rebuilt after each change to the charts or the retired threads. User threads
 * that are deleted or changed move to the retired list, so their ids still resolve.
 */
#include "charts/ColData.h"

#include "charts/ColorDistance.h"

#include "charts/ChartText.h"
#include "platform/compress/Compress.h"
#include "platform/core/files/File.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Also what GetBrand reports for a thread without a brand. GetID answers 0 for it, so such a code
// can't be turned back into an id.
constexpr BYTE UserChartCode = 254;
// Chart files are a few hundred kilobytes; anything far beyond is not a chart file.
constexpr ULONGLONG MaxChartFileSize = 16u << 20;

const char* const SystemChartFile = "\\chart1.qch";
const char* const UserChartFile = "\\chart2.qch";

// Threads of these two kinds carry a basic colour number as their description, which is why they
// are matched and named by description and not by code.
bool IsBasicStatus(int status) { return status == ThreadBasicFirstSet || status == ThreadBasicSecondSet; }

// Missing and Bad are kept apart because InitColorDB writes a new user file for the first and must
// leave the second alone.
enum class FileState { Read, Missing, Bad };

// The expanded text of a chart file. An empty file counts as missing.
FileState ReadChartFile(const CString& path, std::string& text) {
    CFile file;
    CFileException error;
    // Any failure other than "file not found" is Bad, so a user's file that is there but can't be
    // opened isn't replaced by an empty one.
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &error))
        return error.m_cause == CFileException::fileNotFound ? FileState::Missing : FileState::Bad;
    try {
        const ULONGLONG length = file.GetLength();
        if (length == 0)
            return FileState::Missing;
        if (length > MaxChartFileSize)
            return FileState::Bad;
        std::vector<BYTE> packed(static_cast<size_t>(length));
        if (file.Read(packed.data(), UINT(length)) != length)
            return FileState::Bad;
        const auto expanded = Compress::Unpack(packed);
        if (!expanded)
            return FileState::Bad;
        text.assign(expanded->begin(), expanded->end());
        return FileState::Read;
    } catch (const CException&) {
        return FileState::Bad;
    }
}

bool IsComment(std::string_view line) { return line.starts_with("//"); }

// A colour byte or chart code out of range is brought into it rather than dropped: ids are given
// in load order, so a dropped record would change the colour of every later thread in designs.
BYTE ClampByte(int v) { return BYTE(std::clamp(v, 0, 255)); }

// The basic colour number n of a basic-colour thread's description as the machines know it.
UINT BasicNumberToFirstSet(int n) {
    // Numbers 0 to 65 pass through unchanged, the fixed colours 62 to 65 among them.
    if (n >= 0 && n < BasicColors::SecondSetFirst)
        return UINT(n);
    if (n >= BasicColors::SecondSetFirst && n <= BasicColors::SecondSetLast)
        return UINT(BasicColors::SecondSetToFirstSet[size_t(n - BasicColors::SecondSetFirst)]);
    // The same value ConvToBasicColor gives for the "none" id.
    return 0xFFFFFFFF;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Loading and saving

int CColData::InitColorDB(CString folder, int& error) {
    return InitColorDB(folder, folder, error);
}

// Returns 1 on success. On failure it returns 0 and sets error to 1 for the system file or 2 for
// the user file; on success error is left as it was. The system file has to be read first, as the
// user's charts look up their system threads in it and continue its id count. Charts read before a
// failure stay loaded.
int CColData::InitColorDB(CString systemFolder, CString userFolder, int& error) {
    m_CurrentChart = 0;
    m_Charts.RemoveAll();
    m_ExColors.RemoveAll();
    m_SysLastID = 0;
    UINT counter = BasicColors::FirstChartID;
    // Every way out goes through here, so the next free id and the index fit whatever was loaded,
    // even after a failure.
    auto finish = [&](int result, int code) {
        m_NextID = counter;
        RebuildIndex();
        if (!result)
            error = code;
        return result;
    };

    std::string text;
    if (ReadChartFile(systemFolder + SystemChartFile, text) != FileState::Read)
        return finish(0, 1);
    const bool systemRead = ReadCharts(text, true, counter);
    // Set before the result is tested, so that system threads from a file that ends early are
    // still covered. With no threads read it is 104.
    m_SysLastID = counter - 1;
    if (!systemRead)
        return finish(0, 1);

    switch (ReadChartFile(userFolder + UserChartFile, text)) {
    case FileState::Read:
        if (!ReadCharts(text, false, counter))
            return finish(0, 2);
        break;
    case FileState::Missing:
        // First run: start the user's file. A read-only folder only leaves it missing.
        OutputUserChart(userFolder);
        break;
    case FileState::Bad:
        return finish(0, 2);
    }
    return finish(1, 0);
}

// The first line gives the number of charts. Each chart then has a head line (thread count, name,
// and for system charts the second name and chart code) and one line for each thread: code, red,
// green, blue, status, description, chart name. A text without lines is a valid file with no
// charts. A negative count or an early end gives false, with the charts added so far kept.
bool CColData::ReadCharts(std::string_view text, bool system, UINT& counter) {
    ChartText::CLineReader lines(text);
    std::string_view line;
    if (!lines.Next(line))
        return true;
    const int chartCount = ChartText::CFields(line).Number(0);
    if (chartCount < 0)
        return false;
    for (int c = 0; c < chartCount; ++c) {
        // Comment lines are passed over just here, ahead of a head line; within a chart every line
        // counts as a thread.
        do {
            if (!lines.Next(line))
                return false;
        } while (IsComment(line));
        const ChartText::CFields head(line);
        const int threadCount = head.Number(0);
        if (threadCount < 0)
            return false;
        // An impossible chart code becomes 0 or 255, which name no brand.
        const BYTE chartCode = system ? ClampByte(head.Number(3)) : UserChartCode;
        CChartData chart(head.Text(1), system ? head.Text(2) : CString(), system ? 1 : 0, chartCode);
        // The file ends early: keep what it held and report it.
        bool complete = true;
        for (int t = 0; t < threadCount; ++t) {
            if (!lines.Next(line)) {
                complete = false;
                break;
            }
            const ChartText::CFields f(line);
            const int status = f.Number(4);
            // The colour in such a line is ignored and the thread copied from the system chart, so
            // it follows the system file. A reference that finds no chart or thread is left out
            // and uses up no id.
            if (!system && status != 0) {
                // A user chart holds system threads by reference, with their ids.
                const int s = IsSysChartExist(f.Text(6));
                if (s < 0)
                    continue;
                CChartData& source = m_Charts[s];
                const CThreadCol* found =
                    IsBasicStatus(status) ? source.GetPointerMorvane(f.Text(5)) : source.GetPointer(f.Text(0));
                if (found)
                    chart.AddData(*found);
                continue;
            }
            const COLORREF color = RGB(ClampByte(f.Number(1)), ClampByte(f.Number(2)), ClampByte(f.Number(3)));
            // A system thread takes its chart's second name as its chart name. OutputUserChart
            // writes that name into field 6, where IsSysChartExist looks for it on the next load.
            chart.AddData(CThreadCol(f.Text(0), color, f.Text(5), status, system ? chart.GetName2() : f.Text(6),
                                     counter++));
        }
        m_Charts.Add(chart);
        if (!complete)
            return false;
    }
    return true;
}

// Writes the form that ReadCharts takes back, packed, and returns 1, or 0 if packing or writing
// fails. Ids aren't written: the next load numbers the user's own threads anew in file order. Each
// field ends with a comma, so a line reads back with one extra empty field, which nothing asks
// for.
int CColData::OutputUserChart(CString folder) {
    // Field by field rather than through a format, which would cut a text read with a NUL in it.
    std::string text;
    auto field = [&](const CString& value) { (text += ChartText::Encode(value).Std()) += ','; };
    auto number = [&](int value) { (text += std::to_string(value)) += ','; };
    text = std::to_string(GetUserChartNum()) + "\r\n";
    // Starts at the count of system charts, which is right as long as those lead the list.
    for (int c = GetSysChartNum(); c < GetChartNum(); ++c) {
        const CChartData& chart = m_Charts[c];
        number(chart.GetColNum());
        field(chart.GetName());
        text += "\r\n";
        for (int t = 0; t < chart.GetColNum(); ++t) {
            const CThreadCol* thread = chart.GetPointer(t);
            const COLORREF color = thread->GetColor();
            field(thread->GetCode());
            // This order must match fields 1 to 4 in ReadCharts.
            for (int v : {int(GetRValue(color)), int(GetGValue(color)), int(GetBValue(color)), thread->GetStatus()})
                number(v);
            field(thread->GetDescription());
            field(thread->GetChartName());
            text += "\r\n";
        }
    }
    try {
        const std::vector<BYTE> packed =
            Compress::Pack(std::span(reinterpret_cast<const BYTE*>(text.data()), text.size()));
        // A created file replaces the old one only when it is closed complete.
        CFile file;
        if (!file.Open(folder + UserChartFile, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
            return 0;
        file.Write(packed.data(), UINT(packed.size()));
        file.Close();
        return 1;
    } catch (const CException&) {
        return 0;
    }
}

// Adds a system chart with preset ids instead of counted ones. The last system id has to be raised
// to 121, since Locate looks in the system index only up to that id. Charts already loaded stay.
void CColData::InitColorDB_Glyphwright() {
    CChartData chart("Glyphwright", "Font", 1, 0);
    chart.AddData(CThreadCol("0", 0xA0A0A0, "", ThreadUser, "", 120));
    chart.AddData(CThreadCol("0", 0x000000, "", ThreadUser, "", 121));
    m_Charts.Add(chart);
    m_SysLastID = 121;
    RebuildIndex();
}

void CColData::Copy(const CColData* other) {
    if (other != this)
        *this = *other;
}

// Entry n - 1 names colour number n, the order that GetDesString and the fixed rows' name indexes
// count on.
void CColData::SetDefaultColorNames() {
    m_ColorName.RemoveAll();
    for (const char* name : BasicColors::Names)
        m_ColorName.Add(name);
}

// ---------------------------------------------------------------------------------------------
// Charts and threads

int CColData::GetSysChartNum() const {
    // Counts flags wherever they stand, while callers also use the result as the position of the
    // first user chart. Both agree only while no user chart comes before a system chart.
    return int(std::count_if(m_Charts.begin(), m_Charts.end(), [](const CChartData& c) { return c.GetSysFlag() != 0; }));
}

int CColData::IsChartExist(const CString& name) const {
    for (int c = 0; c < GetChartNum(); ++c)
        if (m_Charts[c].GetName() == name)
            return c;
    return -1;
}

// Compares the second name, since that is what system threads carry as their chart name.
int CColData::IsSysChartExist(const CString& name2) const {
    for (int c = 0; c < GetChartNum(); ++c)
        if (m_Charts[c].GetSysFlag() && m_Charts[c].GetName2() == name2)
            return c;
    return -1;
}

int CColData::IsUserChartExist(const CString& name) const {
    for (int c = 0; c < GetChartNum(); ++c)
        if (!m_Charts[c].GetSysFlag() && m_Charts[c].GetName() == name)
            return c;
    return -1;
}

// Starts the chart with a black and a white thread, named by entries 19 and 28 of the name list
// (numbers 20 and 29). It goes in front of the other user charts, whose indexes all move up by
// one.
void CColData::AddNewChart(CString name) {
    const CString black = ColorNameAt(19), white = ColorNameAt(28);
    CChartData chart(std::move(name), CString(), 0, UserChartCode);
    chart.AddData(CThreadCol("001", 0x000000, black, ThreadUser, "", TakeNextID()));
    chart.AddData(CThreadCol("002", 0xF0F0F0, white, ThreadUser, "", TakeNextID()));
    m_Charts.InsertAt(GetSysChartNum(), chart);
    RebuildIndex();
}

// The copied threads keep their ids, so where an id is already in use the index points to
// whichever thread comes first.
void CColData::AddChart(int index, const CChartData* chart) {
    // Past the end the framework would insert empty charts before it.
    if (!chart || index < 0 || index > GetChartNum())
        AfxThrowInvalidArgException();
    CChartData copy = *chart;
    m_Charts.InsertAt(index, copy);
    RebuildIndex();
}

void CColData::DelChart(int c) {
    const CChartData& chart = m_Charts[c];
    // Must run before the chart is removed. Only user threads are retired: a system thread held
    // here by reference still has its place in the system chart.
    for (int t = 0; t < chart.GetColNum(); ++t)
        if (chart.GetStatus(t) == ThreadUser)
            Retire(*chart.GetPointer(t));
    m_Charts.RemoveAt(c);
    RebuildIndex();
}

// Keeps the id the thread came with, as suits a system thread put into a user chart; AddNewData
// gives a new one.
void CColData::AddData(int c, CThreadCol thread) {
    m_Charts[c].AddData(std::move(thread));
    RebuildIndex();
}

void CColData::AddNewData(int c, CThreadCol thread) {
    CChartData& chart = m_Charts[c];
    thread.SetID(TakeNextID());
    chart.AddData(std::move(thread));
    RebuildIndex();
}

// The changed thread gets a new id and the old one stays with the retired copy, so a design that
// uses the old id keeps its colour.
void CColData::ModifyData(int c, int t, CThreadCol thread) {
    CChartData& chart = m_Charts[c];
    // A copy, not a pointer, because the array entry is overwritten below.
    const CThreadCol old = chart.GetData(t);
    if (old.GetStatus() == ThreadUser)
        Retire(old);
    thread.SetID(TakeNextID());
    chart.SetData(t, std::move(thread));
    RebuildIndex();
}

void CColData::DelData(int c, int t) {
    CChartData& chart = m_Charts[c];
    const CThreadCol old = chart.GetData(t);
    if (old.GetStatus() == ThreadUser)
        Retire(old);
    chart.DelData(t);
    RebuildIndex();
}

// The index stores positions, so even a plain swap calls for a rebuild.
void CColData::ExchangeData(int c, int t1, int t2) {
    m_Charts[c].ExchangeData(t1, t2);
    RebuildIndex();
}

// Turns a basic thread's number into the name from the current list: with the default names "20"
// reads entry 19, "Black". Other threads return their description as it is.
CString CColData::GetDesString(int c, int t) const {
    const CThreadCol* thread = m_Charts[c].GetPointer(t);
    if (IsBasicStatus(thread->GetStatus())) {
        // A damaged chart's number outside the names keeps its description rather than failing
        // every list that shows the chart.
        const int n = LeadingDecimal(thread->GetDescription());
        if (n >= 1 && n <= m_ColorName.GetSize())
            return m_ColorName[n - 1];
    }
    return thread->GetDescription();
}

// Leaves the index out of date, so the caller must rebuild it once its own change is done.
void CColData::Retire(CThreadCol thread) { m_ExColors.Add(thread); }

// ---------------------------------------------------------------------------------------------
// Colour-id services

void CColData::RebuildIndex() {
    // Starts from nothing each time, since one insertion or removal can move the positions of many
    // threads. The basic-colour ids are found on the same pass.
    m_SystemIndex.clear();
    m_UserIndex.clear();
    // The "not defined" id doubles as the mark of a free slot: the test below fills a slot only
    // while it still holds this value, so the first thread for a number wins.
    m_BasicIDs.fill(BasicColors::NotDefinedID);
    const int systemCharts = GetSysChartNum();
    for (int c = 0; c < GetChartNum(); ++c) {
        const CChartData& chart = m_Charts[c];
        auto& index = c < systemCharts ? m_SystemIndex : m_UserIndex;
        for (int t = 0; t < chart.GetColNum(); ++t)
            index.emplace(chart.GetID(t), Place{c, t}); // the first thread with an id wins
        // The basic-colour charts: a system chart whose first thread stands for a basic colour.
        // One without threads is passed over.
        if (!chart.GetSysFlag() || chart.GetColNum() == 0 || !IsBasicStatus(chart.GetStatus(0)))
            continue;
        const bool firstSet = chart.GetStatus(0) == ThreadBasicFirstSet;
        for (int t = 0; t < chart.GetColNum(); ++t) {
            const int n = LeadingDecimal(chart.GetDescription(t));
            // Numbers 62 to 65 belong to neither set, so their slots stay "not defined";
            // ConvToSewID answers them before it reads the slots.
            const bool inSet = firstSet ? n >= 0 && n <= 61
                                        : n >= BasicColors::SecondSetFirst && n <= BasicColors::SecondSetLast;
            if (inSet && m_BasicIDs[size_t(n)] == BasicColors::NotDefinedID)
                m_BasicIDs[size_t(n)] = chart.GetID(t);
        }
    }
    // Added after the charts, so a thread still in a user chart wins over a retired one with the
    // same id. Chart -1 marks the place as one in the retired list.
    for (int i = 0; i < GetExColNum(); ++i)
        m_UserIndex.emplace(m_ExColors[i].GetID(), Place{-1, i});
}

// A system thread held in a user chart has the same id in both indexes. Asking the system index
// first yields its own chart, and with it the right chart code. An id up to the last system one
// that isn't found there is still tried among the user's.
CColData::Place CColData::Locate(UINT id) const {
    if (id <= m_SysLastID) {
        if (auto it = m_SystemIndex.find(id); it != m_SystemIndex.end())
            return it->second;
    }
    if (auto it = m_UserIndex.find(id); it != m_UserIndex.end())
        return it->second;
    return {};
}

// The place must have been found. The reference points into the arrays, so don't keep it across a
// change to the charts or the retired list.
const CThreadCol& CColData::ThreadAt(Place place) const {
    return place.Retired() ? m_ExColors[place.thread] : *m_Charts[place.chart].GetPointer(place.thread);
}

// An unknown id gives 0, the same as black, whereas GetData and GetBrand give the "not defined"
// colour.
COLORREF CColData::GetColor(UINT id) const {
    if (const auto* fixed = BasicColors::FindFixed(id))
        return fixed->color;
    const Place place = Locate(id);
    return place.Found() ? ThreadAt(place).GetColor() : 0;
}

CString CColData::GetName(UINT id) const {
    const Place place = Locate(id);
    if (!place.Found())
        return CString();
    // A retired thread has no chart position, so its description is used directly.
    return place.Retired() ? ThreadAt(place).GetDescription() : GetDesString(place.chart, place.thread);
}

// Each output pointer may be null. The results are gathered in locals first, so an unknown id
// still fills all outputs: empty texts, the ordinary status and the "not defined" colour.
COLORREF CColData::GetData(UINT id, CString* code, CString* chartName, CString* desString, CString* colorName,
                           int* status) const {
    CString outCode, outChart, outDes, outColor;
    int outStatus = ThreadOrdinary;
    COLORREF color = BasicColors::NotDefinedColor;
    if (const auto* fixed = BasicColors::FindFixed(id)) {
        outCode = fixed->code;
        outDes = outColor = ColorNameAt(fixed->colorNameIndex);
        outStatus = ThreadFixed;
        color = fixed->color;
    } else if (const Place place = Locate(id); place.Found()) {
        const CThreadCol& thread = ThreadAt(place);
        outCode = thread.GetCode();
        outChart = thread.GetChartName();
        outStatus = thread.GetStatus();
        color = thread.GetColor();
        outDes = place.Retired() ? thread.GetDescription() : GetDesString(place.chart, place.thread);
        // The two basic-colour charts name themselves; every other thread by its nearest basic colour.
        outColor = !place.Retired() && place.chart <= 1 ? outDes
                                                          : ColorNameAt(GetNearestSewColor(color, 1) - 1);
    }
    if (code)
        *code = outCode;
    if (chartName)
        *chartName = outChart;
    if (desString)
        *desString = outDes;
    if (colorName)
        *colorName = outColor;
    if (status)
        *status = outStatus;
    return color;
}

// Gives chart name and chart code for threads that are in a chart and aren't the user's own. User,
// retired and unknown threads get 254 and an empty chart name; the first two still give code and
// colour.
COLORREF CColData::GetBrand(UINT id, CString* chartName, CString* code, BYTE* chartCode) const {
    CString outChart, outCode;
    BYTE outChartCode = UserChartCode;
    COLORREF color = BasicColors::NotDefinedColor;
    if (const auto* fixed = BasicColors::FindFixed(id)) {
        outCode = fixed->code;
        outChartCode = fixed->chartCode;
        color = fixed->color;
    } else if (const Place place = Locate(id); place.Found()) {
        const CThreadCol& thread = ThreadAt(place);
        if (!place.Retired() && thread.GetStatus() != ThreadUser) {
            outChart = thread.GetChartName();
            outChartCode = m_Charts[place.chart].GetChartCode();
        }
        outCode = thread.GetCode();
        color = thread.GetColor();
    }
    if (chartName)
        *chartName = outChart;
    if (code)
        *code = outCode;
    if (chartCode)
        *chartCode = outChartCode;
    return color;
}

// The self-contained form of a thread, which FindAndRegisterID can turn back into an id. A fixed
// id travels as the text of its code: 103 becomes "103" and is read back from there.
CEmbThreadCol CColData::GetEmbThreadCol(UINT id) const {
    if (BasicColors::FindFixed(id)) {
        CString code;
        code.Format("%u", id);
        return CEmbThreadCol(code, 0, "", ThreadFixed, "", "", id);
    }
    const Place place = Locate(id);
    if (!place.Found())
        return CEmbThreadCol();
    const CThreadCol& thread = ThreadAt(place);
    // Left empty for a retired thread, which no longer has a chart to name.
    const CString userChart =
        place.Retired() || thread.GetStatus() != ThreadUser ? CString() : m_Charts[place.chart].GetName();
    return CEmbThreadCol(thread.GetCode(), thread.GetColor(), thread.GetDescription(), thread.GetStatus(),
                         thread.GetChartName(), userChart, thread.GetID());
}

// Sets the thread's id to that of a matching known thread, or registers it as new. Returns 1 only
// when it registered one; the index has then been rebuilt and a new id used.
int CColData::FindAndRegisterID(CEmbThreadCol& thread, int bNoRegister) {
    if (thread.GetStatus() == ThreadFixed) {
        thread.SetID(UINT(LeadingDecimal(thread.GetCode())));
        return 0;
    }
    // A user's thread has no number that identifies it, so colour, code, chart name and
    // description must all agree.
    auto sameUserThread = [&](const CThreadCol& t) {
        return t.GetColor() == thread.GetColor() && t.GetCode() == thread.GetCode() &&
               t.GetChartName() == thread.GetChartName() && t.GetDescription() == thread.GetDescription();
    };
    for (const CChartData& chart : m_Charts) {
        const bool system = chart.GetSysFlag() != 0;
        // System threads are looked for in system charts by second name, the user's own in user
        // charts by name.
        if (thread.GetStatus() != ThreadUser ? !system || chart.GetName2() != thread.GetChartName()
                                             : system || chart.GetName() != thread.GetUserChartName())
            continue;
        for (int t = 0; t < chart.GetColNum(); ++t) {
            const CThreadCol& candidate = *chart.GetPointer(t);
            bool match;
            if (thread.GetStatus() == ThreadUser)
                match = sameUserThread(candidate);
            else if (IsBasicStatus(candidate.GetStatus()))
                match = candidate.GetDescription() == thread.GetDescription();
            else
                match = candidate.GetCode() == thread.GetCode();
            if (match) {
                thread.SetID(candidate.GetID());
                return 0;
            }
        }
    }
    // Reached for system threads too: one whose chart isn't loaded may have been registered here
    // earlier, and finding it avoids a second id for the same thread.
    for (const CThreadCol& retired : m_ExColors) {
        if (sameUserThread(retired)) {
            thread.SetID(retired.GetID());
            return 0;
        }
    }
    // Returns 0 just as a match does, but the thread keeps the id it came with.
    if (bNoRegister)
        return 0;
    // The new thread goes to the retired list and not into a chart, so its id resolves without
    // changing what the charts show.
    thread.SetID(TakeNextID());
    Retire(thread);
    RebuildIndex();
    return 1;
}

// From a machine's chart code and thread number to an id, with 0 for no match. Code 249 with
// numbers 0 to 3 gives the cutwork needles 96 to 99. Codes 250 to 253 give 100 to 103 whatever the
// number, so 251 gives 101.
UINT CColData::GetID(BYTE chartCode, int number) const {
    if (chartCode == 249)
        return number >= 0 && number <= 3 ? UINT(96 + number) : 0;
    if (chartCode >= 250 && chartCode <= 253)
        return UINT(100 + (chartCode - 250));
    // Codes 0, 1, 14, 15, 254 and 255 name no brand.
    if (chartCode < 2 || chartCode == 14 || chartCode == 15 || chartCode > 248)
        return 0;
    for (const CChartData& chart : m_Charts) {
        if (!chart.GetSysFlag() || chart.GetChartCode() != chartCode)
            continue;
        for (int t = 0; t < chart.GetColNum(); ++t)
            if (LeadingDecimal(chart.GetCode(t)) == number)
                return chart.GetID(t);
        // The first system chart with the code decides; a later one with the same code isn't
        // searched.
        return 0;
    }
    return 0;
}

// Basic numbers go through the table built by RebuildIndex, except the fixed colours: 63 gives
// 101. From 96 up to the last id given out, the number already is an id and is returned unchanged.
// The rest, 95 included, become "not defined".
UINT CColData::ConvToSewID(WORD number) const {
    if (number >= 62 && number <= 65)
        return UINT(100 + (number - 62));
    if (number <= BasicColors::SecondSetLast)
        return m_BasicIDs[number];
    if (number >= BasicColors::FirstFixedID && number < m_NextID)
        return number;
    return BasicColors::NotDefinedID;
}

// An id up to 94 is taken as a basic colour number itself. The result is a first-set number, 62 to
// 65 for a fixed colour, or 0xFFFFFFFF where there is none.
UINT CColData::ConvToBasicColor(UINT id) const {
    if (id <= UINT(BasicColors::SecondSetLast))
        return BasicNumberToFirstSet(int(id));
    if (id == BasicColors::NoneID)
        return 0xFFFFFFFF;
    if (id >= 100 && id <= 102)
        return 62 + (id - 100);
    // What is left of the fixed ids here is 96 to 99, 103 and 104.
    if (BasicColors::FindFixed(id))
        return 65;
    const Place place = Locate(id);
    // An id the database does not hold sews as "not defined".
    if (!place.Found())
        return 65;
    const CThreadCol& thread = ThreadAt(place);
    // A basic thread is converted by its number, not by its colour: "68" gives 59. Other threads
    // take the nearest colour of the first set.
    if (IsBasicStatus(thread.GetStatus()))
        return BasicNumberToFirstSet(LeadingDecimal(thread.GetDescription()));
    return UINT(GetNearestSewColor(thread.GetColor(), 1));
}

// Id 99 gets 12 through the default, as does any id that isn't a cutwork needle.
UINT CColData::ConvCutworkToBasicColor(UINT id) {
    switch (id) {
    case 96: return 32;
    case 97: return 9;
    case 98: return 37;
    default: return 12;
    }
}

namespace {

// At most 3 * 255 * 255 = 195075, so it fits an int and stays below the INT_MAX the searches start
// from.
int SquaredDistance(COLORREF a, COLORREF b) {
    const int dr = GetRValue(a) - GetRValue(b), dg = GetGValue(a) - GetGValue(b), db = GetBValue(a) - GetBValue(b);
    return dr * dr + dg * dg + db * db;
}

} // namespace

// Returns a colour number, one more than the table index; on a tie the lower number wins. For pure
// blue, 0xFF0000, the whole table gives 67 at distance 0, while the first set gives 2 at 10² + 85²
// + 92² = 15789.
int CColData::GetNearestSewColor(COLORREF color, int bFirstSetOnly) {
    const int end = bFirstSetOnly ? BasicColors::FirstSetEntries : BasicColors::TableSize;
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i < end; ++i) {
        if (i >= BasicColors::FirstFixedEntry && i <= BasicColors::LastFixedEntry)
            continue;
        const int d = SquaredDistance(color, BasicColors::Table[size_t(i)]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best + 1;
}

// Raises the invalid-argument exception for a chart without threads, as there is no id to return.
// On a tie the earlier thread wins.
UINT CColData::GetNearestColorID(int c, COLORREF color) const {
    const CChartData& chart = m_Charts[c];
    if (chart.GetColNum() == 0)
        AfxThrowInvalidArgException();
    int best = 0, bestDistance = INT_MAX;
    for (int t = 0; t < chart.GetColNum(); ++t) {
        const int d = SquaredDistance(color, chart.GetColor(t));
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return chart.GetID(best);
}

// Takes the first system chart whose first thread has status 10, or else chart 0. It gives -1 when
// the chosen chart is absent or empty, so a caller with an index can count on at least one thread.
int CColData::GetFileColorChart() const {
    int chart = 0;
    for (int c = 0; c < GetSysChartNum(); ++c) {
        if (m_Charts[c].GetColNum() > 0 && m_Charts[c].GetStatus(0) == 10) {
            chart = c;
            break;
        }
    }
    return chart < GetChartNum() && m_Charts[chart].GetColNum() > 0 ? chart : -1;
}

// Tries an exact colour in the charts, then among the retired threads, and last the nearest colour
// in the file-colour chart. The avoided id is passed over in all three, and 0 means that there was
// no chart to fall back on.
UINT CColData::MatchFileColor(COLORREF color, UINT avoid) const {
    for (const CChartData& chart : m_Charts)
        for (int t = 0; t < chart.GetColNum(); ++t)
            if (chart.GetColor(t) == color && chart.GetID(t) != avoid)
                return chart.GetID(t);
    for (const CThreadCol& retired : m_ExColors)
        if (retired.GetColor() == color && retired.GetID() != avoid)
            return retired.GetID();
    const int c = GetFileColorChart();
    if (c < 0)
        return 0;
    const CChartData& chart = m_Charts[c];
    std::vector<COLORREF> colors(size_t(chart.GetColNum()));
    int skip = -1;
    for (int t = 0; t < chart.GetColNum(); ++t) {
        colors[size_t(t)] = chart.GetColor(t);
        if (chart.GetID(t) == avoid)
            skip = t;
    }
    int best = ColorDistance::Nearest(color, colors, skip);
    // When the search without the avoided thread finds nothing, as may happen if it is the chart's
    // only one, that thread is accepted after all.
    if (best < 0)
        best = ColorDistance::Nearest(color, colors);
    return chart.GetID(best);
}

// Works out a thread's main tone in r, g, b and its darker tone in r2, g2, b2. Black with both
// shades at 5 is lifted to 50, c is 0.35 and k is 0.9 * 1.35 = 1.215, which gives 61 and 39.
void CColData::GetTruerenderColor(COLORREF color, int shadeA, int shadeB, int& r, int& g, int& b, int& r2, int& g2,
                                  int& b2) {
    int R = GetRValue(color), G = GetGValue(color), B = GetBValue(color);
    // Dark threads are lifted so their sheen still shows.
    if (R < 150 && G < 150 && B < 150) {
        // Maps 0 to 149 onto 50 to 99. One channel of 150 or more is enough to leave the colour as
        // it is.
        R = R / 3 + 50;
        G = G / 3 + 50;
        B = B / 3 + 50;
    }
    const int m = std::max({R, G, B});
    // The factor that takes the strongest channel to 255. As the upper limit of k it stops bright
    // colours from clipping and so shifting in hue.
    double k = m == 0 ? 255.0 : 255.0 / m;
    const double c = shadeB * 0.05 + 0.1;
    k = std::min(k, (shadeA * 0.1 + 0.4) * (c + 1));
    auto level = [](double v) { return int(std::clamp(std::lround(v), 0L, 255L)); };
    r = level(R * k);
    g = level(G * k);
    b = level(B * k);
    // Taken from the unrounded product, so the rounding of the main tone doesn't carry over into
    // the darker one.
    r2 = level(R * k * (1 - c));
    g2 = level(G * k * (1 - c));
    b2 = level(B * k * (1 - c));
}
