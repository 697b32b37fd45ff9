// The printing dialogs as the program has them: the print options dialog over the editing view
// with the application's printer, and the editor's print preview view.
#include "editor/ui/frame/program/EditorAssembly.h"

#include "editor/ui/dialogs/options/RealSimuOptDialog.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/print/EmbPrintDialog.h"
#include "editor/ui/print/EmbedPreviewView.h"
#include "editor/ui/view/HoopdeskView.h"

namespace {

// The print options dialog with the settings record of the application.
class CProgramPrintDialog : public CEmbPrintDialog, public IPrintSettingsDialog {
public:
    using CEmbPrintDialog::CEmbPrintDialog;

    // Loads the dialog's fields from the record. Some names differ between the two sides: nType
    // goes to m_nPrintType, and nImagePosX and nImagePosY go to the image offsets. GetSettings
    // copies the same thirteen fields back, so a new setting needs a line in both methods or it is
    // lost on the way.
    void SetSettings(const CPrintSettings& s) override {
        m_bActualSize = s.bActualSize;
        m_bAreaBoxAxes = s.bAreaBoxAxes;
        m_bSnowman = s.bSnowman;
        m_bTemplateGrid = s.bTemplateGrid;
        m_bPartialAreaLine = s.bPartialAreaLine;
        m_bDivide2Pages = s.bDivide2Pages;
        m_bReal = s.bReal;
        m_bImage = s.bImage;
        m_nPrintType = s.nType;
        m_nImageType = s.nImageType;
        m_nImageOffsetX = s.nImagePosX;
        m_nImageOffsetY = s.nImagePosY;
        m_bFlipImage = s.bFlipImage;
    }
    CPrintSettings GetSettings() const override {
        CPrintSettings s;
        s.bActualSize = m_bActualSize;
        s.bAreaBoxAxes = m_bAreaBoxAxes;
        s.bSnowman = m_bSnowman;
        s.bTemplateGrid = m_bTemplateGrid;
        s.bPartialAreaLine = m_bPartialAreaLine;
        s.bDivide2Pages = m_bDivide2Pages;
        s.bReal = m_bReal;
        s.bImage = m_bImage;
        s.nType = m_nPrintType;
        s.nImageType = m_nImageType;
        s.nImagePosX = m_nImageOffsetX;
        s.nImagePosY = m_nImageOffsetY;
        s.bFlipImage = m_bFlipImage;
        return s;
    }
    // The action is no part of CPrintSettings, so a caller has to read it separately from the
    // settings.
    int GetAction() const override { return m_nAction; }

protected:
    // The realistic settings' print form, over the application's print values; OK stores them.
    void EditRealisticPrintValues() override {
        auto* app = dynamic_cast<CHoopdeskApp*>(AfxGetApp());
        if (!app)
            return;
        CRealSimuOptDialog dialog(this);
        dialog.m_bPrint = 1;
        dialog.m_nLineWidth = app->m_nRPLineWidth;
        dialog.m_nContrast = app->m_nRPContrast;
        dialog.m_nBrightness = app->m_nRPBrightness;
        // Any result but OK leaves both the application's values and the profile entries as they
        // were.
        if (dialog.DoModal() != IDOK)
            return;
        // The members serve the running program and the profile entries outlast it, so each value
        // is written to both to keep them in agreement.
        app->m_nRPLineWidth = dialog.m_nLineWidth;
        app->m_nRPContrast = dialog.m_nContrast;
        app->m_nRPBrightness = dialog.m_nBrightness;
        app->WriteProfileInt("Hoopdesk", "RPLineWidth", dialog.m_nLineWidth);
        app->WriteProfileInt("Hoopdesk", "RPContrast", dialog.m_nContrast);
        app->WriteProfileInt("Hoopdesk", "RPBrightness", dialog.m_nBrightness);
    }
    // The application's paper size takes the place of the base dialog's answer, which remains the
    // fallback when there is no application object.
    CSize GetPrinterPaperSize() override {
        auto* app = dynamic_cast<CHoopdeskApp*>(AfxGetApp());
        return app ? app->GetPrinterPaperSize() : CEmbPrintDialog::GetPrinterPaperSize();
    }
};

} // namespace

void AddPrinting(CEditorParts& parts) {
    // The lambda captures nothing and looks up the application and view on each call, so a dialog
    // gets the view being edited at that moment. The view may be null, and the dialog is then made
    // with a null argument.
    parts.makePrintSettingsDialog = []() -> std::unique_ptr<CPrintDialog> {
        auto* app = dynamic_cast<CHoopdeskApp*>(AfxGetApp());
        auto* view = app ? dynamic_cast<CHoopdeskView*>(app->GetEditingView()) : nullptr;
        return std::make_unique<CProgramPrintDialog>(view);
    };
}

const CRuntimeClass* EditorPreviewViewClass() {
    return RUNTIME_CLASS(CEmbedPreviewView);
}
