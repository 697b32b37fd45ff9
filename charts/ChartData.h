// CChartData: one thread chart: its threads in display order, its names, whether it came from the
// system chart file, and its brand code for the machines' thread codes.
#pragma once

#include "charts/ThreadCol.h"

class CChartData {
public:
    CChartData() = default;
    CChartData(CString name, CString name2, int systemFlag, BYTE chartCode);

    int GetColNum() const { return int(m_Threads.GetSize()); }
    CString GetName() const { return m_Name; }
    CString GetName2() const { return m_Name2; }
    int GetSysFlag() const { return m_SysFlag; }
    BYTE GetChartCode() const { return m_ChartCode; }

    // Thread indexes outside the chart raise the invalid-argument exception and change nothing.
    void AddData(CThreadCol thread) { m_Threads.Add(thread); }
    void DelData(int i) { m_Threads.RemoveAt(Check(i)); }
    void SetData(int i, CThreadCol thread) { m_Threads[Check(i)] = std::move(thread); }
    void ExchangeData(int i, int j);

    CThreadCol GetData(int i) const { return m_Threads[i]; }
    CString GetCode(int i) const { return m_Threads[i].GetCode(); }
    COLORREF GetColor(int i) const { return m_Threads[i].GetColor(); }
    int GetStatus(int i) const { return m_Threads[i].GetStatus(); }
    CString GetDescription(int i) const { return m_Threads[i].GetDescription(); }
    CString GetChartName(int i) const { return m_Threads[i].GetChartName(); }
    UINT GetID(int i) const { return m_Threads[i].GetID(); }
    CThreadCol* GetPointer(int i) { return &m_Threads[i]; }
    const CThreadCol* GetPointer(int i) const { return &m_Threads[i]; }

    // The first thread with exactly that code, or nullptr.
    CThreadCol* GetPointer(const CString& code);
    // The first thread with exactly that description, or nullptr.
    CThreadCol* GetPointerMorvane(const CString& description);

private:
    INT_PTR Check(int i) const;

    CArray<CThreadCol, CThreadCol&> m_Threads;
    CString m_Name;
    CString m_Name2;
    int m_SysFlag = 0;
    BYTE m_ChartCode = 0;
};

// A chart has no archive form of its own.
template <>
void SerializeElements<CChartData>(CArchive& ar, CChartData* elements, INT_PTR count);
