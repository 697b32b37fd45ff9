// CEmbThreadCol: a thread as a design uses it: a chart thread and the user chart it was picked
// from. This is what design files store for each thread colour; the id is found again on loading.
#pragma once

#include "charts/ThreadCol.h"

class CEmbThreadCol : public CThreadCol {
public:
    CEmbThreadCol() = default;
    CEmbThreadCol(CString code, COLORREF color, CString description, int status, CString chartName,
                  CString userChartName, UINT id);

    CString GetUserChartName() const { return m_UserChartName; }
    // Takes everything but the id from thread; the user chart name stays empty when bNoUserChart.
    void SetData(CThreadCol thread, CString userChart, int bNoUserChart);

    // Compares everything but the id.
    int operator==(const CEmbThreadCol& other) const;
    int operator!=(const CEmbThreadCol& other) const { return !(*this == other); }

    // Code, colour (u32), status (u32), description, chart name, user chart name.
    void Serialize(CArchive& ar);

private:
    CString m_UserChartName;
};

template <>
void SerializeElements<CEmbThreadCol>(CArchive& ar, CEmbThreadCol* elements, INT_PTR count);
