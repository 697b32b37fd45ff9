// The application's printer services: the print settings command, the paper size of the current
// printer and the orientation that actual-size printing of the tall hoop needs.
#include "editor/ui/frame/app/HoopdeskApp.h"

#include "geometry/Units.h"

#include "editor/ui/frame/mainframe/MainFrame.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/printing/PrintDialog.h"

#include <cmath>
#include <cstring>

namespace {

constexpr const char* kPrintSection = "Hoopdesk";
constexpr UINT kPrintSetupTemplate = 1540;

// Device pixels at the given resolution to whole millimetres, halves rounded up.
LONG PrinterPixelsToMillimetres(int pixels, int dotsPerInch) {
    return LONG(std::floor(Units::DotsToMm(pixels, dotsPerInch) + 0.5));
}

} // namespace

CPrintSettings CHoopdeskApp::GetPrintSettings() const {
    CPrintSettings s;
    s.bActualSize = m_bPrintActualSize;
    s.bAreaBoxAxes = m_bPrintAreaBoxAxes;
    s.bSnowman = m_bPrintSnowman;
    s.bTemplateGrid = m_bPrintTemplateGrid;
    s.bPartialAreaLine = m_bPrintPartialAreaLine;
    s.bDivide2Pages = m_bPrintDivide2Pages;
    s.bReal = m_bPrintReal;
    s.bImage = m_bPrintImage;
    s.nType = m_nPrintType;
    s.nImageType = m_nPrintImageType;
    s.nImagePosX = m_nPrintImagePosX;
    s.nImagePosY = m_nPrintImagePosY;
    s.bFlipImage = m_bPrintFlipImage;
    s.nRPLineWidth = m_nRPLineWidth;
    s.nRPContrast = m_nRPContrast;
    s.nRPBrightness = m_nRPBrightness;
    return s;
}

void CHoopdeskApp::SetPrintSettings(const CPrintSettings& s) {
    m_bPrintActualSize = s.bActualSize;
    m_bPrintAreaBoxAxes = s.bAreaBoxAxes;
    m_bPrintSnowman = s.bSnowman;
    m_bPrintTemplateGrid = s.bTemplateGrid;
    m_bPrintPartialAreaLine = s.bPartialAreaLine;
    m_bPrintDivide2Pages = s.bDivide2Pages;
    m_bPrintReal = s.bReal;
    m_bPrintImage = s.bImage;
    m_nPrintType = s.nType;
    m_nPrintImageType = s.nImageType;
    m_nPrintImagePosX = s.nImagePosX;
    m_nPrintImagePosY = s.nImagePosY;
    m_bPrintFlipImage = s.bFlipImage;
    m_nRPLineWidth = s.nRPLineWidth;
    m_nRPContrast = s.nRPContrast;
    m_nRPBrightness = s.nRPBrightness;
}

BOOL CHoopdeskApp::TakeReopenPrintSetup() {
    const BOOL chosen = m_bPrintChosen != 0;
    m_bPrintChosen = 0;
    return chosen;
}

void CHoopdeskApp::OnFilePrintSetup() {
    StopSimulation();
    std::unique_ptr<CPrintDialog> dialog;
    if (m_Parts.makePrintSettingsDialog)
        dialog = m_Parts.makePrintSettingsDialog();
    if (!dialog)
        dialog = std::make_unique<CPrintDialog>(TRUE);
    // The settings dialog shows the program's part from the resource library; the window
    // layer's own setup dialog (before it lands) keeps its own layout.
    auto* settingsDialog = dynamic_cast<IPrintSettingsDialog*>(dialog.get());
    dialog->m_pd.Flags |= PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE;
    dialog->m_pd.hwndOwner = nullptr;
    if (settingsDialog) {
        dialog->m_pd.Flags |= PD_ENABLESETUPTEMPLATE;
        dialog->m_pd.hInstance = m_hResourceLibrary;
        dialog->m_pd.lpSetupTemplateName = MAKEINTRESOURCE(kPrintSetupTemplate);
        settingsDialog->SetSettings(GetPrintSettings());
    }
    if (DoPrintDialog(dialog.get()) != IDOK) {
        m_bPrintChosen = 0;
        return;
    }
    if (!settingsDialog)
        return;
    SetPrintSettings(settingsDialog->GetSettings());
    WriteProfileInt(kPrintSection, "PrintActualSize", m_bPrintActualSize);
    WriteProfileInt(kPrintSection, "PrintAreaBoxAxes", m_bPrintAreaBoxAxes);
    WriteProfileInt(kPrintSection, "PrintSnowman", m_bPrintSnowman);
    WriteProfileInt(kPrintSection, "PrintTemplateGrid", m_bPrintTemplateGrid);
    WriteProfileInt(kPrintSection, "PrintPartialAreaLine", m_bPrintPartialAreaLine);
    WriteProfileInt(kPrintSection, "PrintDivide2Pages", m_bPrintDivide2Pages);
    WriteProfileInt(kPrintSection, "PrintReal", m_bPrintReal);
    WriteProfileInt(kPrintSection, "PrintImage", m_bPrintImage);
    WriteProfileInt(kPrintSection, "PrintType", m_nPrintType);
    WriteProfileInt(kPrintSection, "PrintImageType", m_nPrintImageType);
    WriteProfileInt(kPrintSection, "PrintFlipImage", m_bPrintFlipImage);
    // The image offsets stay in memory only.
    const int action = settingsDialog->GetAction();
    if (action == 1) {
        m_bPrintChosen = 1;
        if (m_pMainWnd)
            m_pMainWnd->PostMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    } else if (action == 2) {
        m_bPrintChosen = 1;
        if (m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    }
}

CSize CHoopdeskApp::GetPrinterPaperSize() {
    CDC dc;
    if (!CreatePrinterDC(dc))
        return CSize(210, 297);
    const int dpiX = dc.GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    const int width = dc.GetDeviceCaps(PHYSICALWIDTH);
    const int height = dc.GetDeviceCaps(PHYSICALHEIGHT);
    // A printer that reports no resolution or page counts as none.
    if (dpiX <= 0 || dpiY <= 0 || width <= 0 || height <= 0)
        return CSize(210, 297);
    return CSize(PrinterPixelsToMillimetres(width, dpiX), PrinterPixelsToMillimetres(height, dpiY));
}

void CHoopdeskApp::AdjustPrintOrientation() {
    IEditorDocument* document = GetEditorDocument();
    if (!document || !document->IsHoop2() || !m_bPrintActualSize || !m_hDevMode)
        return;
    // The block passes through other hands: read only what it really holds.
    if (GlobalSize(m_hDevMode) < sizeof(DEVMODE))
        return;
    auto* mode = static_cast<DEVMODE*>(GlobalLock(m_hDevMode));
    if (!mode)
        return;
    if (mode->dmFields & DM_ORIENTATION) {
        const CSize sheet = document->GetSheetSize();
        if (sheet == CSize(160, 260) && mode->dmOrientation == DMORIENT_LANDSCAPE)
            mode->dmOrientation = DMORIENT_PORTRAIT;
        else if (sheet == CSize(260, 160) && mode->dmOrientation == DMORIENT_PORTRAIT)
            mode->dmOrientation = DMORIENT_LANDSCAPE;
    }
    GlobalUnlock(m_hDevMode);
}
