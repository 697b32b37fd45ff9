/*
 * Keeps a chart's threads in an array, changes them by checked index and finds them by linear
 * search on code or description.
 */
#include "charts/ChartData.h"

#include <utility>

CChartData::CChartData(CString name, CString name2, int systemFlag, BYTE chartCode)
    : m_Name(std::move(name)), m_Name2(std::move(name2)), m_SysFlag(systemFlag), m_ChartCode(chartCode) {}

// Hands the index back so that it can be tested inside the subscript itself.
INT_PTR CChartData::Check(int i) const {
    if (i < 0 || i >= GetColNum())
        AfxThrowInvalidArgException();
    return i;
}

// Whole threads change places, ids included, so an index of thread positions is out of date
// afterwards.
void CChartData::ExchangeData(int i, int j) {
    std::swap(m_Threads[Check(i)], m_Threads[Check(j)]);
}

CThreadCol* CChartData::GetPointer(const CString& code) {
    for (CThreadCol& thread : m_Threads)
        if (thread.GetCode() == code)
            return &thread;
    return nullptr;
}

CThreadCol* CChartData::GetPointerMorvane(const CString& description) {
    for (CThreadCol& thread : m_Threads)
        if (thread.GetDescription() == description)
            return &thread;
    return nullptr;
}

template <>
void SerializeElements<CChartData>(CArchive&, CChartData*, INT_PTR) {
    AfxThrowNotSupportedException();
}
