// The view and the application as a design without a window sees them: nothing shown, nothing
// selected, one design unit per pixel, no tool; the language and the colour database are the
// caller's. Programs and tools that load, sew or draw designs headless (the design browser's
// thumbnails, the tracing program's hand-over, benchmarks, fuzz targets) pair them with a document
// of their own.
#pragma once

#include "editor/model/services/DesignServices.h"
#include "shared/generation/GenerationPool.h"

#include "charts/ColData.h"

class CWindowlessView : public IDesignView {
public:
    void LogicalToDevicePoint(CPoint&) const override {}
    void DeviceToLogicalPoint(CPoint&) const override {}
    void InvalidateObject(CEmbObj*) override {}
    int GetDisplayMode() const override { return 0; }
    void SetDisplayMode(int) override {}
    void InvalidateView() override {}
    void DrawMarkBitmap(UINT, int, int) override {}
    void GetViewZoom(int& horizontal, int& vertical) const override { horizontal = vertical = 100; }
    int GetMinimumZoom() const override { return 10; }
    CEmbObj* GetFirstSelected() const override { return nullptr; }
    void ClearSelection() override {}
    void SelectObjectOrGroup(CEmbObj*) override {}
    void UpdateSewingOrderWindow(BOOL, BOOL) override {}
    void RefreshThreadColorTab() override {}
    // Nothing is ever selected; the lists only hold what a caller puts in them itself.
    CObList& GetSelection() override { return m_Selection; }
    CObList& GetSelectedGroups() override { return m_SelectedGroups; }
    void AddToSelection(CEmbObj*, BOOL) override {}
    void RemoveFromSelection(CEmbObj*) override {}
    void SelectLinkedObjects(int) override {}
    BOOL GetTextFrameRect(CEmbObj*, CRect*) override { return FALSE; }
    CEmbObj* GetStampEditTarget() const override { return nullptr; }
    void SetCurrentStamp(const CStampInfo&, int) override {}
    void StopStampAnimation() override {}
    void ClearHighlightedObject() override {}
    void RefreshStampDialog() override {}
    void MarkPictureStale() override {}

private:
    CObList m_Selection;
    CObList m_SelectedGroups;
};

class CWindowlessApplication : public IDesignApplication {
public:
    // The database stays the caller's.
    CWindowlessApplication(int languageID, CColData& colData) : m_nLanguage(languageID), m_ColData(colData) {}

    int GetLanguageID() const override { return m_nLanguage; }
    UINT ConvToSewID(WORD basicColor) const override { return m_ColData.ConvToSewID(basicColor); }
    int ConvToBasicColor(UINT id) const override { return int(m_ColData.ConvToBasicColor(id)); }
    COLORREF GetRGBValue(UINT id) const override { return m_ColData.GetRGBValue(id); }
    CColData* GetColData() override { return &m_ColData; }
    void Beep() override {}
    void ShowMessage(UINT) override {}

    void SetStatusText(UINT) override {}
    void OnSelectionChanged() override {}
    void BackToSelect() override {}
    void SetProgressSource(int) override {}
    LONG_PTR SendProgressMessage(DWORD, DWORD, DWORD) override { return 0; }
    // No window to keep alive: the wait is all there is (each turn itself waits a little).
    void WaitWhileWorking(const std::function<bool()>& finished) override {
        while (!finished()) {
        }
    }
    CGenerationPool* GetGenerationPool() override { return &m_Pool; }
    int GetCurrentTool() const override { return 0; }
    // The program's default: the thread is cut after every new entry.
    int GetTrimSetting() const override { return 1; }
    void ShowWholePage() override {}

private:
    int m_nLanguage;
    CColData& m_ColData;
    // Its workers start with the first generation.
    CGenerationPool m_Pool;
};

// A document's design without a window: its services with the windowless view and application.
class CWindowlessServices {
public:
    // The document, the database and the fonts (none: the design has no letters to shape) stay
    // the caller's.
    CWindowlessServices(IDesignDocument& document, int languageID, CColData& colData,
                        IFontServices* fonts = nullptr)
        : m_Application(languageID, colData), m_Services{&document, &m_View, &m_Application, fonts} {}
    CWindowlessServices(const CWindowlessServices&) = delete;
    CWindowlessServices& operator=(const CWindowlessServices&) = delete;

    const CDesignServices& Services() const { return m_Services; }

private:
    CWindowlessView m_View;
    CWindowlessApplication m_Application;
    CDesignServices m_Services;
};
