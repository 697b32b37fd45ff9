// A memory context over a white bitmap that records every text drawn on it with its place, for
// checking where the work-sheet painters put their texts.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

#include <string>
#include <vector>

class CRecordingDC : public CDC {
public:
    struct Text {
        int x, y;
        std::string text;
    };
    CRecordingDC();
    ~CRecordingDC() override;
    CRecordingDC(const CRecordingDC&) = delete;
    CRecordingDC& operator=(const CRecordingDC&) = delete;

    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dx) override;
    // The first text drawn that equals text; null when none.
    const Text* Find(const std::string& text) const;
    // The texts drawn at the point.
    std::vector<std::string> At(int x, int y) const;

    std::vector<Text> texts;

private:
    CBitmap m_Bitmap;
    CBitmap* m_pOld = nullptr;
};
