// CThreadCol: one thread of a thread chart: the brand's code, its colour, its kind (status), its
// description and the system chart it belongs to, with the colour id the database gave it.
#pragma once

#include "platform/core/collections/Array.h"
#include "platform/core/strings/String.h"

// Thread kinds (status values).
enum ThreadStatus : int {
    ThreadUser = 0,           // defined by the user in a user chart
    ThreadOrdinary = 1,       // an ordinary system thread; also what the database reports for an unknown id
    ThreadFixed = 2,          // one of the fixed colours, ids 96 to 104
    ThreadBasicFirstSet = 10, // stands for basic machine colour 1 to 65; the description holds the number
    ThreadBasicSecondSet = 11 // the same for the second set, 66 to 94
};

class CThreadCol {
public:
    CThreadCol() = default;
    CThreadCol(CString code, COLORREF color, CString description, int status, CString chartName, UINT id);
    // Code, colour, description and status of source, in the given chart, id 0.
    CThreadCol(const CThreadCol* source, CString chartName);

    CString GetCode() const { return m_Code; }
    COLORREF GetColor() const { return m_Color; }
    int GetStatus() const { return m_Status; }
    CString GetDescription() const { return m_Description; }
    CString GetChartName() const { return m_ChartName; }
    UINT GetID() const { return m_ID; }
    void SetID(UINT id) { m_ID = id; }
    CThreadCol* GetPointer() { return this; }

    // All six fields, strings exactly.
    int operator==(const CThreadCol& other) const;
    int operator!=(const CThreadCol& other) const { return !(*this == other); }

protected:
    CString m_Code;
    COLORREF m_Color = 0;
    int m_Status = ThreadUser;
    CString m_Description;
    CString m_ChartName;
    UINT m_ID = 0;
};

// A chart thread has no archive form of its own.
template <>
void SerializeElements<CThreadCol>(CArchive& ar, CThreadCol* elements, INT_PTR count);

// The leading decimal value of a text as the chart files and thread records read numbers:
// optional blanks and sign, then digits; 0 when there are none; clamped to the int range.
int LeadingDecimal(const CString& text);
