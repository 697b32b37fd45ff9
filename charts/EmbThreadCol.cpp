/*
 * Fills, compares and stores a design's thread record while treating the id apart: SetData keeps
 * it, the comparison ignores it and Serialize neither writes nor reads it.
 */
#include "charts/EmbThreadCol.h"

CEmbThreadCol::CEmbThreadCol(CString code, COLORREF color, CString description, int status, CString chartName,
                             CString userChartName, UINT id)
    : CThreadCol(std::move(code), color, std::move(description), status, std::move(chartName), id),
      m_UserChartName(std::move(userChartName)) {}

void CEmbThreadCol::SetData(CThreadCol thread, CString userChart, int bNoUserChart) {
    // The base assignment copies the other thread's id too, so this one's is saved first and put
    // back after.
    const UINT id = m_ID;
    CThreadCol::operator=(thread);
    m_ID = id;
    m_UserChartName = bNoUserChart ? CString() : std::move(userChart);
}

int CEmbThreadCol::operator==(const CEmbThreadCol& other) const {
    return m_Code == other.m_Code && m_Color == other.m_Color && m_Description == other.m_Description &&
           m_Status == other.m_Status && m_ChartName == other.m_ChartName &&
           m_UserChartName == other.m_UserChartName;
}

void CEmbThreadCol::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_Code << DWORD(m_Color) << m_Status << m_Description << m_ChartName << m_UserChartName;
        return;
    }
    DWORD color = 0;
    ar >> m_Code >> color >> m_Status >> m_Description >> m_ChartName >> m_UserChartName;
    m_Color = color;
    // A basic-colour thread must carry its colour number; one that lost it is an ordinary user
    // thread.
    if ((m_Status == ThreadBasicFirstSet || m_Status == ThreadBasicSecondSet) && LeadingDecimal(m_Description) == 0 &&
        m_Description != "0")
        m_Status = ThreadUser;
}

template <>
void SerializeElements<CEmbThreadCol>(CArchive& ar, CEmbThreadCol* elements, INT_PTR count) {
    // Element by element, because the raw bytes of an element would hold its strings' pointers
    // instead of their text.
    for (INT_PTR i = 0; i < count; ++i)
        elements[i].Serialize(ar);
}
