// Keeps a context's pen, brush and font and selects them back when it goes, so that a painter
// leaves none of its own objects selected on any path out.
#pragma once

class CBrush;
class CDC;
class CFont;
class CPen;

class CSavedDrawTools {
public:
    explicit CSavedDrawTools(CDC* dc);
    ~CSavedDrawTools();
    CSavedDrawTools(const CSavedDrawTools&) = delete;
    CSavedDrawTools& operator=(const CSavedDrawTools&) = delete;
    // The pen that was selected when the object was made.
    CPen* Pen() const { return m_pPen; }

private:
    CDC* m_pDC;
    CPen* m_pPen;
    CBrush* m_pBrush;
    CFont* m_pFont;
};
