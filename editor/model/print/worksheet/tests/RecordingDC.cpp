/*
 * Keeps a list of the texts in drawing order while still drawing them.
 */
#include "editor/model/print/worksheet/tests/RecordingDC.h"

CRecordingDC::CRecordingDC() {
    CreateCompatibleDC(nullptr);
    m_Bitmap.CreateBitmap(400, 400, 1, 32, nullptr);
    m_pOld = SelectObject(&m_Bitmap);
    m_bPrinting = TRUE;
}

CRecordingDC::~CRecordingDC() {
    // The bitmap member is destroyed before the base context, so it is selected out here.
    SelectObject(m_pOld);
}

BOOL CRecordingDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dx) {
    // The place is stored as passed, before any mapping, and count sets the length.
    texts.push_back({x, y, std::string(text, count)});
    return CDC::ExtTextOut(x, y, options, rect, text, count, dx);
}

// The pointer holds until the next text is drawn, which may move the list.
const CRecordingDC::Text* CRecordingDC::Find(const std::string& text) const {
    for (const Text& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

std::vector<std::string> CRecordingDC::At(int x, int y) const {
    std::vector<std::string> out;
    for (const Text& t : texts)
        if (t.x == x && t.y == y)
            out.push_back(t.text);
    return out;
}
