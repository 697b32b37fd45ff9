// The browser's print settings, which the application keeps ("PrintLayout", "PrintName" of
// "Sysenv") and the print layout dialog edits: the layout (0, 1, 2 grids of 1, 4, 12 designs, 3
// design sheets), the thread text (1 colour names, 0 chart and thread numbers), and whether the
// job in progress came from the print layout dialog.
#pragma once

class CColData;

struct VaultPrintSettings {
    int layout = 1;
    int printName = 1;
    int printFromSetup = 0;
};

// What the print parts ask of the running application, which hands itself to the frame as this.
class IVaultPrintHost {
public:
    virtual VaultPrintSettings& PrintSettings() = 0;
    // The write panel below the panes: hidden while a preview is shown.
    virtual void ShowWritePanel(int show) = 0;
    // The thread colour database as the drawing routines take it.
    virtual CColData* DrawingColorData() = 0;

protected:
    ~IVaultPrintHost() = default;
};
