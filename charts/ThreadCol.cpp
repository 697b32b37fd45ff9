/*
 * Builds and compares thread records, and reads the numbers that their texts carry. A thread
 * copied into another chart keeps the default id 0 until SetID gives it one.
 */
#include "charts/ThreadCol.h"

#include <climits>

CThreadCol::CThreadCol(CString code, COLORREF color, CString description, int status, CString chartName, UINT id)
    : m_Code(std::move(code)), m_Color(color), m_Status(status), m_Description(std::move(description)),
      m_ChartName(std::move(chartName)), m_ID(id) {}

CThreadCol::CThreadCol(const CThreadCol* source, CString chartName)
    : m_Code(source->m_Code), m_Color(source->m_Color), m_Status(source->m_Status),
      m_Description(source->m_Description), m_ChartName(std::move(chartName)) {}

int CThreadCol::operator==(const CThreadCol& other) const {
    return m_Code == other.m_Code && m_Color == other.m_Color && m_Status == other.m_Status &&
           m_Description == other.m_Description && m_ChartName == other.m_ChartName && m_ID == other.m_ID;
}

template <>
void SerializeElements<CThreadCol>(CArchive&, CThreadCol*, INT_PTR) {
    AfxThrowNotSupportedException();
}

int LeadingDecimal(const CString& text) {
    const std::string& s = text.Std();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        // The cap lies one above INT_MAX so that a negated value can still reach INT_MIN:
        // "-99999999999" stops at 2147483648 and gives -2147483648, while the same digits without
        // a sign clamp to 2147483647. It also keeps value * 10 within long long however many
        // digits follow.
        if (value > 1LL + INT_MAX)
            value = 1LL + INT_MAX;
    }
    value = negative ? -value : value;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
