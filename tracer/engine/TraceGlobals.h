// CTraceGlobals: the values that the tracing engine and the tracing program's view share, one
// object per program (owned by the program, handed to every engine it makes): the design page in
// millimetres and whether it is turned, the custom page, the view's scroll origin, the tracing
// precision, the transform from traced coordinates into the model, the progress shown in the
// status bar and the row counter of the message pump.
//
// The model space is 24000 x 24000 units of 1/20 mm with the page centred in it; the view's zoom
// is in thousandths.
#pragma once

#include "platform/core/base/Rect.h"

class CGeocore;
class ITraceProgram;

class CTraceGlobals {
public:
    static constexpr int kModelSize = 24000;
    static constexpr int kProgressLimit = 31;
    // Region-map half pixels per 1000 model units, the answer of the page-rectangle queries.
    static constexpr int kRegionMapScale = 200;

    explicit CTraceGlobals(ITraceProgram& program) : m_program(program) {}
    CTraceGlobals(const CTraceGlobals&) = delete;
    CTraceGlobals& operator=(const CTraceGlobals&) = delete;

    // The page: the chosen size turned when the turn flag is set, unless it is square or one of
    // the four pages that never turn.
    int GetEffectiveSheetWidth() const;
    int GetEffectiveSheetHeight() const;
    // (effective width, height) x 4, the page at four units per millimetre -> 4.
    int GetSheetExtent(CPoint* out) const;
    // (custom width, height) x 4, each truncated -> 4.
    int GetCustomSheetExtent(CPoint* out) const;
    // The page centred in the model; only the outputs given are written -> 200.
    int GetStandardSheetRectInModel(int* width, int* left, int* top, int* height) const;
    // The same for the custom page -> 200.
    int GetSheetRectInModel(int* height, int* width, int* left, int* top) const;

    // Each value is stored only when positive (the origin when given).
    void SetSheetSettings(int width, int height, const CPoint* origin, CGeocore* model, float precision);
    void SetSheetRotate90(int flag);
    void SetViewTransform(const CPoint* origin, CGeocore* model, float customWidth, float customHeight,
                          float precision);
    void SetCustomSheet(int on) { m_nCustomSheet = on; }

    // Traced coordinates (eight per image pixel) placed centred in the model at 5 x percent / 100
    // model units per image pixel.
    void SetImageTransform(const int size[2], float percent, float factor, int offsetX, int offsetY);
    // Both scales 0.621875; the offsets stay.
    void ResetImageTransform();

    // The progress display: a negative position advances by one, a positive range is stored,
    // both at most 31.
    void SetProgress(int range, int position);
    void UpdateProgressText();
    void EndProgress();
    // Long loops call this once per image row: one pending message is dispatched whenever the
    // counter, before it counts on, is a multiple of 32.
    void CountRowAndPump();

    // (x, y) turned about (cx, cy) by angle radians, rounded by adding a half and truncating.
    static void RotatePointAboutInt(int x, int y, int cx, int cy, double angle, int out[2]);
    // The same in double precision, stored as floats.
    static void RotateAbout(float x, float y, float cx, float cy, double angle, float& outX, float& outY);
    // The largest zoom the view accepts.
    static int GetSystemZoomLimit() { return 2000; }
    // Each edge rounded half away from zero; an empty width or height widened to 1.
    static RECT* RoundFloatRect(RECT* out, float left, float top, float right, float bottom);

    int GetSheetWidth() const { return m_nSheetWidth; }
    int GetSheetHeight() const { return m_nSheetHeight; }
    int GetSheetRotate90() const { return m_nSheetRotate90; }
    int GetCustomSheet() const { return m_nCustomSheet; }
    float GetCustomWidth() const { return m_fCustomWidth; }
    float GetCustomHeight() const { return m_fCustomHeight; }
    float GetPrecision() const { return m_fPrecision; }
    CPoint GetScrollOrigin() const { return m_ptScrollOrigin; }
    CGeocore* GetModel() const { return m_pModel; }
    float GetImageScaleX() const { return m_fImageScaleX; }
    float GetImageScaleY() const { return m_fImageScaleY; }
    int GetImageOffsetX() const { return m_nImageOffsetX; }
    int GetImageOffsetY() const { return m_nImageOffsetY; }
    float GetReductionFactor() const { return m_fReductionFactor; }
    int GetProgressRange() const { return m_nProgressRange; }
    int GetProgressPos() const { return m_nProgressPos; }
    int GetRowCounter() const { return m_nRowCounter; }

private:
    bool IsTurned() const;

    ITraceProgram& m_program;
    int m_nSheetWidth = 0;
    int m_nSheetHeight = 0;
    int m_nSheetRotate90 = 0;
    int m_nCustomSheet = 0;
    float m_fCustomWidth = 0.0f;
    float m_fCustomHeight = 0.0f;
    float m_fPrecision = 1.0f;
    CPoint m_ptScrollOrigin;
    CGeocore* m_pModel = nullptr;
    float m_fImageScaleX = 0.0f;
    float m_fImageScaleY = 0.0f;
    int m_nImageOffsetX = 0;
    int m_nImageOffsetY = 0;
    float m_fReductionFactor = 0.0f;
    int m_nProgressRange = 0;
    int m_nProgressPos = 0;
    int m_nRowCounter = 0;
};
