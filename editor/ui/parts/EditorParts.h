// The parts of the editor that the application object and the main frame reach but that other
// subsystems build: the editing view, the design document, the editing tools, the docking panes,
// the rulers, the stamp dialog and the ribbon's own element classes. Each is reached through the
// calls the frame makes of it, declared as a small interface that the part's class implements besides
// its framework base (CHoopdeskView : CScrollView, IEditingView; CTabColor : CPaneDialog,
// IColorPane; ...), in editor/ui/parts/PartInterfaces.h below the frame.
//
// Which parts exist is one table, CEditorParts, that the program's assembly fills
// (editor/ui/frame/program/EditorAssembly.cpp) and hands to the application. The frame's own tests leave parts
// empty: no pane, a plain document and a view of an empty page, a ribbon element of the
// platform's base class. In the program every part is set but those of the subsystems still to
// come, which the table of waiting seams names (editor/ui/frame/WaitingSeams.h).
#pragma once

// The parts' interfaces lie below the frame, with the parts that implement them.
#include "editor/ui/parts/PartInterfaces.h"

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/windows/UiTypes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class CBasePane;
class CCardSession;
class CColData;
class CMachineFormatConverters;
class CDocManager;
class CDockablePane;
class IDesignApplication;
class IFontServices;
class CMFCRibbonBaseElement;
class CPaneDialog;
class CPrintDialog;
class CPropertyPage;
struct CRuntimeClass;
class CWnd;
struct CNumericSizeAnswer;
struct COffsetDialogValues;

// ---- the table of parts ----
struct CEditorParts {
    // The document template's classes; null: the plain document and the page view.
    const CRuntimeClass* pDocClass = nullptr;
    const CRuntimeClass* pViewClass = nullptr;
    // The document manager; empty: CShellDocManager.
    std::function<CDocManager*()> makeDocManager;
    // The tools; null: CNoEditorTools.
    IEditorTools* pTools = nullptr;
    // A card session over the program's card writer, initialised for the program's language;
    // empty: no writer, and the import dialog's card mode lists nothing.
    std::function<std::unique_ptr<CCardSession>()> makeCardSession;

    // The panes, made before the frame creates their windows; empty: no pane. Each object
    // implements the interface of its kind above.
    std::function<std::unique_ptr<CPaneDialog>()> makeColorPane;
    std::function<std::unique_ptr<CPaneDialog>()> makeSewAttrPane;
    std::function<std::unique_ptr<CPaneDialog>()> makeTextAttrPane;
    std::function<std::unique_ptr<CDockablePane>()> makeSewingOrderWindow;
    std::function<std::unique_ptr<CPaneDialog>()> makeSimulatorPane;
    // The rulers, made and created by the factory as the frame's children (horizontal: id
    // 59402 at the top; vertical: 59399 at the left); null when they could not be made.
    std::function<std::unique_ptr<CBasePane>(CWnd* frame, BOOL horizontal, UINT id)> makeRuler;
    // The stamp dialog in its mode (0 placing, 1 editing), a modeless child of parent.
    std::function<IStampDialog*(int mode, CWnd* parent)> makeStampDialog;
    // The print settings dialog with the setup flags, the template's module and name set, no
    // parent; the object implements IPrintSettingsDialog. Empty: the window layer's print setup
    // dialog, which keeps the settings as they are.
    std::function<std::unique_ptr<CPrintDialog>()> makePrintSettingsDialog;
    // The editor's option pages, in the order the options sheet lists them after
    // the customisation page: DST conversion, trim setting, unit, screen calibration, style.
    std::function<std::vector<std::unique_ptr<CPropertyPage>>()> makeOptionPages;
    // The font services (editor/model/lettering/FontServices.h) over the catalogue of the
    // installation's fonts and the user's, made at start-up step 25 before any document from the
    // installation folder and the user data folder; they show the progress of their conversions
    // through the application's object host, which outlives them. Empty or null: no fonts.
    std::function<std::unique_ptr<IFontServices>(const CString& installFolder, const CString& userDataFolder,
                                                 IDesignApplication& host)>
        makeFontServices;

    // The question asked when the design's file exists on a drive (the copy dialog with its
    // check box): TRUE when closed with OK, choice 0 overwrite, 2 a new name. Empty:
    // nothing is written over an existing file.
    std::function<BOOL(CWnd* parent, const CString& fileName, int& choice)> askExistingFile;

    // The ribbon's element kinds whose classes come from other subsystems; empty: the plain
    // element of the base class (CMFCRibbonEdit, CMFCRibbonComboBox, CMFCRibbonSlider,
    // CMFCRibbonButton).
    // A length edit in tenths of a millimetre, spinning from min to max, holding value.
    std::function<CMFCRibbonBaseElement*(UINT id, int width, LPCTSTR label, int min, int max, int value)> makeLengthEdit;
    std::function<CMFCRibbonBaseElement*(UINT id, int listType, int width)> makeSewKindCombo;
    // A slider with zoom buttons, its range, page size and position.
    std::function<CMFCRibbonBaseElement*(UINT id, int width, int min, int max, int page, int pos)> makeSlider;
    std::function<CMFCRibbonBaseElement*(UINT id, LPCTSTR text, int smallImage, int largeImage)> makeThreadButton;
    std::function<CMFCRibbonBaseElement*(UINT id, int width)> makeFontCombo;

    // The user chart editor over a working copy of the colour database: TRUE when
    // the user left it with OK, the copy then holding the changed charts. Empty: the command is
    // disabled.
    std::function<BOOL(CWnd* parent, CColData& working)> editUserCharts;

    // Imports: the size choice of a stitch block file with several sizes (available: 1 sizes 0
    // and 2, 2 all three), the option last chosen whatever closed it. Empty: the first size.
    std::function<int(CWnd* parent, int available)> chooseStitchBlockSize;

    // The document's stitch-to-block conversion of the view's selected stitch-data objects (its
    // parameter dialog, the new punched objects as one undo step).
    std::function<void(IEditingView& view)> convertStitchesToBlocks;

    // The zoom dialog behind the status bar's percentage: TRUE on OK with the
    // percentage entered.
    std::function<BOOL(CWnd* parent, int& percent)> runZoomDialog;

    // The document's numeric dialogs over the active editing view, with their previews: TRUE on
    // OK with the answer filled. Empty: Cancel.
    std::function<BOOL(CWnd* parent, CNumericSizeAnswer& answer)> runNumericSizeDialog;
    std::function<BOOL(CWnd* parent, int& angle)> runNumericRotateDialog;
    std::function<BOOL(CWnd* parent, COffsetDialogValues& values)> runOffsetDialog;

    // The converters of the further machine formats, registered by extension while the program
    // holds them; null: none is linked in, and the import and export lists leave their formats out.
    std::shared_ptr<const CMachineFormatConverters> converters;
};

