// CPageGeometry: the design page as the tracing engine and the tracing program's view share it,
// one object per program (owned by the program, handed to every engine it makes): the page in
// millimetres and whether it is turned, the custom page, the view's scroll origin, the tracing
// precision and the transform from traced coordinates into the model.
//
// The model space is 24000 x 24000 units of 1/20 mm with the page centred in it; the view's zoom
// is in thousandths.
#pragma once

#include "platform/core/base/Rect.h"

class CGeocore;

class CPageGeometry {
public:
    static constexpr int kModelSize = 24000;
    // Region-map half pixels per 1000 model units, the answer of the page-rectangle queries.
    static constexpr int kRegionMapScale = 200;

    CPageGeometry() = default;
    CPageGeometry(const CPageGeometry&) = delete;
    CPageGeometry& operator=(const CPageGeometry&) = delete;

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

private:
    bool IsTurned() const;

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
};
