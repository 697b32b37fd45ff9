// CColData: the thread colour database. A program loads the installed system charts and the
// user's charts into it once at start, then asks it everything about colour ids: the colour to
// draw, names, codes and brands, conversions to and from the machines' basic colour numbers, and
// nearest colours.
//
// Colour ids: 0-65 and 66-94 the basic colour numbers of the two sets, 95 none, 96-99 the cutwork
// needles, 100-102 the applique colours, 103 not defined, 104 red, from 105 on the charts'
// threads in load order (BasicColors.h holds the fixed tables).
#pragma once

#include "charts/BasicColors.h"
#include "charts/ChartData.h"
#include "charts/EmbThreadCol.h"
#include "platform/core/collections/TypedArrays.h"

#include <array>
#include <string_view>
#include <unordered_map>

class CColData {
public:
    // What a program shows when OutputUserChart fails.
    static constexpr const char* UserChartFailedText = "Failed to open User Chart File!";

    // Loads folder\chart1.qch (system charts) and folder\chart2.qch (user charts). 1 on success;
    // 0 with error 1 (system file) or 2 (user file) when a file is missing, damaged or truncated,
    // keeping what was read before the fault. A missing or empty user file is a first run: it is
    // created, and an unwritable folder only means it stays missing.
    int InitColorDB(CString folder, int& error);
    // The same with the system charts read from systemFolder (the installation's, read only) and
    // the user charts from userFolder (the user's own); a first run starts the user's file
    // there.
    int InitColorDB(CString systemFolder, CString userFolder, int& error);
    // The font maker's database: one system chart of a grey (id 120) and a black (id 121) thread.
    void InitColorDB_Glyphwright();
    // Writes the user charts to folder\chart2.qch, replacing the file only once the new one is
    // complete. 1 on success, 0 when it could not be written (the old file is kept).
    int OutputUserChart(CString folder);
    void Copy(const CColData* other);

    // The basic colours' names, entry n - 1 naming colour number n. The program fills it after
    // loading (BasicColors::Names are ours in English); SetDefaultColorNames puts those in.
    CStringArray& GetColorNames() { return m_ColorName; }
    const CStringArray& GetColorNames() const { return m_ColorName; }
    void SetDefaultColorNames();

    // Charts. Indexes outside the charts or threads raise the invalid-argument exception.
    int GetChartNum() const { return int(m_Charts.GetSize()); }
    int GetSysChartNum() const;
    int GetUserChartNum() const { return GetChartNum() - GetSysChartNum(); }
    CString GetChartName(int c) const { return m_Charts[c].GetName(); }
    CString GetChartName2(int c) const { return m_Charts[c].GetName2(); }
    int GetSysFlag(int c) const { return m_Charts[c].GetSysFlag(); }
    int GetThreadNum(int c) const { return m_Charts[c].GetColNum(); }
    // Index of the first matching chart, or -1.
    int IsChartExist(const CString& name) const;
    int IsSysChartExist(const CString& name2) const;
    int IsUserChartExist(const CString& name) const;
    // A new user chart with a black and a white thread, placed first among the user charts. The
    // colour-name list must name colours 20 and 29.
    void AddNewChart(CString name);
    void AddChart(int index, const CChartData* chart);
    // Removes a chart; its user threads are retired, so designs keep their colours.
    void DelChart(int c);
    int GetCurrentChart() const { return m_CurrentChart; }
    void SetCurrentChart(int c) { m_CurrentChart = c; }

    // Threads of chart c.
    CString GetCode(int c, int t) const { return m_Charts[c].GetCode(t); }
    COLORREF GetColor(int c, int t) const { return m_Charts[c].GetColor(t); }
    int GetStatus(int c, int t) const { return m_Charts[c].GetStatus(t); }
    CString GetDescription(int c, int t) const { return m_Charts[c].GetDescription(t); }
    CString GetChartName(int c, int t) const { return m_Charts[c].GetChartName(t); }
    UINT GetID(int c, int t) const { return m_Charts[c].GetID(t); }
    // Appends the thread as it is, id included.
    void AddData(int c, CThreadCol thread);
    // Appends the thread with the next free id.
    void AddNewData(int c, CThreadCol thread);
    // Replaces a thread by one with the next free id; a user thread replaced is retired.
    void ModifyData(int c, int t, CThreadCol thread);
    // Removes a thread; a user thread removed is retired.
    void DelData(int c, int t);
    void ExchangeData(int c, int t1, int t2);
    // For a basic-colour thread the name of its colour number, else its description.
    CString GetDesString(int c, int t) const;

    // Retired threads: user threads changed or deleted whose ids designs may still use, and the
    // threads registered for designs.
    int GetExColNum() const { return int(m_ExColors.GetSize()); }
    CString GetExCode(int i) const { return m_ExColors[i].GetCode(); }
    COLORREF GetExColor(int i) const { return m_ExColors[i].GetColor(); }
    int GetExStatus(int i) const { return m_ExColors[i].GetStatus(); }
    CString GetExDescription(int i) const { return m_ExColors[i].GetDescription(); }
    CString GetExChartName(int i) const { return m_ExColors[i].GetChartName(); }
    UINT GetExID(int i) const { return m_ExColors[i].GetID(); }

    UINT GetSysLastID() const { return m_SysLastID; }
    UINT GetNextID() const { return m_NextID; }
    UINT GetAllColorCount() const { return m_NextID - 1; }
    UINT GetNotDefinedColorID() const { return 68; }
    int IsConvertToBasicColor() const { return 0; }

    // Colour-id services. A chart thread is found through an index that gives the first thread
    // with the id in the order charts, then retired threads (user charts only for ids above the
    // last system id).
    // The colour to draw: a fixed colour or the thread's; 0 when the id is unknown.
    COLORREF GetColor(UINT id) const;
    COLORREF GetRGBValue(UINT id) const { return GetColor(id); }
    CString GetName(UINT id) const;
    CString GetColorName(UINT id) const { return GetName(id); }
    // Everything a thread list shows; any pointer may be null. An unknown id gives status 1 and
    // the not-defined grey.
    COLORREF GetData(UINT id, CString* code, CString* chartName, CString* desString, CString* colorName,
                     int* status) const;
    // Brand, code and chart code for the machines' thread codes; an unknown id gives chart code
    // 254 and the not-defined grey.
    COLORREF GetBrand(UINT id, CString* chartName, CString* code, BYTE* chartCode) const;
    // The record a design stores for the id; a default record for an unknown id.
    CEmbThreadCol GetEmbThreadCol(UINT id) const;
    // Gives a thread read from a design its id; registers a thread held nowhere as a retired
    // thread (unless bNoRegister) and then returns 1, else 0.
    int FindAndRegisterID(CEmbThreadCol& thread, int bNoRegister);
    // The id of a machine thread code (chart code and thread number); 0 when there is none.
    UINT GetID(BYTE chartCode, int number) const;
    // Basic colour number (machine data) to colour id; 103 when it has none.
    UINT ConvToSewID(WORD number) const;
    // Colour id to basic colour number; 0xFFFFFFFF for none.
    UINT ConvToBasicColor(UINT id) const;
    static UINT ConvCutworkToBasicColor(UINT id);
    // The nearest basic colour number (1-61, or 66-94 unless bFirstSetOnly).
    static int GetNearestSewColor(COLORREF color, int bFirstSetOnly);
    // The id of chart c's thread nearest to the colour; an empty chart raises the
    // invalid-argument exception.
    UINT GetNearestColorID(int c, COLORREF color) const;
    // The chart a colour read from a file is matched in: the first system chart whose first
    // thread has status 10, chart 0 when there is none; -1 without a usable chart.
    int GetFileColorChart() const;
    // The id a colour read from a file takes: a thread of exactly that colour (the charts in
    // order, then the retired threads), else the thread of GetFileColorChart nearest as the eye
    // sees it (CIE76). The id avoid is taken only when no other thread is left, so that a colour
    // block after one of that id stays a block of its own. 0 without a thread.
    UINT MatchFileColor(COLORREF color, UINT avoid = 0) const;
    // The light (r, g, b) and dark (r2, g2, b2) colours of the realistic stitch look; shadeA and
    // shadeB are the brightness and contrast settings.
    static void GetTruerenderColor(COLORREF color, int shadeA, int shadeB, int& r, int& g, int& b, int& r2,
                                   int& g2, int& b2);

private:
    // Where a thread with an id sits: a chart and thread, or retired thread `thread` (chart -1);
    // thread -1 when no thread has the id.
    struct Place {
        int chart = -1;
        int thread = -1;
        bool Found() const { return thread >= 0; }
        bool Retired() const { return chart < 0; }
    };
    Place Locate(UINT id) const;
    const CThreadCol& ThreadAt(Place place) const;
    // After every change to charts, threads, retired threads or the last system id.
    void RebuildIndex();
    void Retire(CThreadCol thread);
    UINT TakeNextID() { return m_NextID++; }
    CString ColorNameAt(int index) const { return m_ColorName[index]; }
    // Reads one chart file's text; FALSE when it is truncated or its structure is broken.
    bool ReadCharts(std::string_view text, bool system, UINT& counter);

    CStringArray m_ColorName;
    CArray<CChartData, CChartData&> m_Charts;
    CArray<CThreadCol, CThreadCol&> m_ExColors;
    UINT m_SysLastID = 0;
    UINT m_NextID = BasicColors::FirstChartID;
    int m_CurrentChart = 0;

    std::unordered_map<UINT, Place> m_SystemIndex; // charts before GetSysChartNum()
    std::unordered_map<UINT, Place> m_UserIndex;   // the charts from there on, then retired threads
    // Id of each basic colour number 0 to 94 in the basic-colour charts, 103 when none has it.
    std::array<UINT, BasicColors::SecondSetLast + 1> m_BasicIDs = [] {
        std::array<UINT, BasicColors::SecondSetLast + 1> none;
        none.fill(BasicColors::NotDefinedID);
        return none;
    }();
};
