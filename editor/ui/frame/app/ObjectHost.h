// The frame's side of the services through which the design objects reach the application and
// its main frame (IDesignApplication): the colour database, the language, messages, the status
// text, the selection notice, progress and the current tool. The application owns one and hands
// it to every design it makes.
#pragma once

#include "editor/model/services/DesignServices.h"
#include "shared/generation/GenerationPool.h"

class CHoopdeskApp;

class CFrameObjectHost : public IDesignApplication {
public:
    explicit CFrameObjectHost(CHoopdeskApp& app) : m_app(app) {}

    int GetLanguageID() const override;
    UINT ConvToSewID(WORD basicColor) const override;
    int ConvToBasicColor(UINT id) const override;
    COLORREF GetRGBValue(UINT id) const override;
    CColData* GetColData() override;
    void Beep() override;
    void ShowMessage(UINT stringID) override;
    void SetStatusText(UINT stringID) override;
    void OnSelectionChanged() override;
    void BackToSelect() override;
    void SetProgressSource(int source) override;
    LONG_PTR SendProgressMessage(DWORD message, DWORD wParam, DWORD lParam) override;
    void WaitWhileWorking(const std::function<bool()>& finished) override;
    CGenerationPool* GetGenerationPool() override { return &m_Pool; }
    int GetCurrentTool() const override;
    int GetTrimSetting() const override;
    void ShowWholePage() override;

    // The generator whose progress the frame shows (12: stippling).
    int GetProgressSource() const { return m_nProgressSource; }

private:
    CHoopdeskApp& m_app;
    int m_nProgressSource = 0;
    // The generations' workers, joined when the application ends.
    CGenerationPool m_Pool;
};
