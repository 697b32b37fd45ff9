// What the design objects and the design's records ask of the editor around them, in three parts
// by who answers: the document that holds the design (its tables, versions, defaults and sewing
// order), the view that shows it (device mapping, selection, repaints) and the application with
// its main frame (colour database, language, messages, status, progress, the current tool).
//
// The services are handed over, never found: an object gets them when it is made or joins a
// design and passes them on to its copies; an archive carries the services of the design it reads
// or writes in its serialisation context, and objects read from it take them from there. So a
// design loaded on a worker thread (a thumbnail, a design handed over by another program) talks
// only to the services its loader gave, and two designs never share anything behind their backs.
//
// This header sits below both the file formats and the design objects, which name each other's
// types here only by declaration; neither links the other through it.
#pragma once

#include "editor/model/services/SewOrderElement.h"
#include "shared/generation/GenerationHost.h"
#include "shared/letters/LetterServices.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/collections/TypedLists.h"
#include "platform/gdi/dc/DC.h"

#include <functional>
#include <memory>
#include <string>

class CColData;
class CEmbObj;
class CFeatherPat;
class CEmbThreadColArray;
class IFontServices;
class CStampInfo;
class CTilePat;
class CTilePatArray;
struct CPathSewing;
struct CPunchSewing;
class CAge;
class IDocumentCommandView;
class IDesignView;

// The document (and its design page) as the design's objects and records see it.
class IDesignDocument {
public:
    virtual ~IDesignDocument() = default;

    // The default sewing of new outline objects: switches, kinds, current colours, attributes
    // and the current default patterns.
    virtual const CPathSewing& GetDefaultSewing() const = 0;
    // The id of the thread at an index of the design's thread list; 103 at or past the end. A
    // negative index raises the invalid-argument exception.
    virtual UINT GetThreadID(int index) const = 0;
    // The index of the thread with the id in the design's thread list.
    virtual int GetThreadIndex(UINT id) const = 0;
    // Copies a pattern out of the document's tile or motif pattern table; FALSE (and the pattern
    // untouched) for an index the table does not hold.
    virtual BOOL GetTilePat(int index, CTilePat* pattern) const = 0;
    virtual BOOL GetMotifPat(int index, CTilePat* pattern) const = 0;
    // The index of the pattern in the table; a pattern the table does not hold yet is taken in.
    virtual int GetTilePatID(const CTilePat& pattern) = 0;
    virtual int GetMotifPatID(const CTilePat& pattern) = 0;
    // The tile pattern table that stamp records refer to.
    virtual CTilePatArray* GetTilePatArray() = 0;
    // The design-file version being saved, and the one of the file being loaded (10 stands for
    // "0001", then 20, 25, 30, 40, 50, 55, 56, 60, 70, 71, 80, 90-93).
    virtual int GetSaveVersion() const = 0;
    virtual int GetLoadVersion() const = 0;
    // The design's sewing order.
    virtual CSewOrderList& GetSewOrderList() = 0;
    // ---- Rectangles and groups.
    // The corner radius of new rounded rectangles, in design units (100 in a new document).
    virtual int GetCornerRadius() const = 0;
    // The design's thread list, through which stitch segments store their colours.
    virtual CEmbThreadColArray* GetThreadColArray() = 0;
    // The outcome of the last stitch-point deletion: 1 done, 0 refused.
    virtual void SetPointEditResult(int result) = 0;
    // The design page's hoop belongs to the multi-needle family (no forced division then).
    virtual BOOL IsMultiNeedleHoop() const = 0;
    // The page can turn the design by 90 degrees and does: the cutwork needles of the two angle
    // pairs swap.
    virtual BOOL IsDesignTurned90() const = 0;
    // While set, a refused region division shows no message box.
    virtual BOOL IsDividerMessageSuppressed() const = 0;

    // ---- Punched objects.
    // The current punch sewing (block kind, colour and the 50 punch attributes with their
    // patterns) that new punched objects take, and whose patterns stand in for those a loaded
    // punched object's kind does not use.
    virtual const CPunchSewing& GetPunchSewing() const = 0;
    // Copies a pattern out of the document's feather pattern table; FALSE (and the pattern
    // untouched) for an index the table does not hold.
    virtual BOOL GetFeatherPat(int index, CFeatherPat* pattern) const = 0;
    // The index of the pattern in the feather table; a pattern the table does not hold yet is
    // taken in.
    virtual int GetFeatherPatID(const CFeatherPat& pattern) = 0;
    // The stitches the document keeps for its sewing order are out of date (the group selection
    // changed).
    virtual void InvalidateOrderStitchData() = 0;

    // ---- Lettering.
    // Copies of the current programmable-fill and motif patterns that letters read from a design
    // file take for the patterns their kinds do not use; monogram TRUE gives the monogram pair.
    virtual void GetLetterPatterns(BOOL monogram, CTilePat* fill, CTilePat* motif) const = 0;
    // Takes the object over and appends it to the design's object list (a monogram's ornament
    // split off after loading; its sewing-order place is the caller's, in GetSewOrderList).
    // FALSE, the object still the caller's, for a document without an object list.
    virtual BOOL AppendObject(CEmbObj* /*object*/) { return FALSE; }

    // ---- The view the document is shown in now: its objects reach it through their services
    // (CDesignServices::View) from the moment the view is made until it goes; null meanwhile and
    // for a design without a window.
    virtual IDesignView* GetShownView() const { return nullptr; }

    // ---- Reading a design: what the record readers note for the document to report once the
    // design is read. Load warnings (bits): kLoadWarningFontReplaced a built-in font was replaced
    // by font 5, kLoadWarningFontMissing a font file is missing, kLoadWarningMonogramFontReplaced
    // a monogram font by font 400, kLoadWarningSmallFontReplaced a small-text font by font 300.
    // The font substitution word's bit kFontSubstituted: a letter's font was missing and
    // replaced, which the name fields check after loading. Both words belong to the document;
    // a document that keeps them elsewhere replaces these.
    static constexpr DWORD kLoadWarningFontReplaced = 0x1;
    static constexpr DWORD kLoadWarningFontMissing = 0x10;
    static constexpr DWORD kLoadWarningMonogramFontReplaced = 0x1000;
    static constexpr DWORD kLoadWarningSmallFontReplaced = 0x10000;
    static constexpr DWORD kFontSubstituted = 0x1;
    virtual void AddLoadWarnings(DWORD bits) { m_dwLoadWarnings |= bits; }
    virtual DWORD GetLoadWarnings() const { return m_dwLoadWarnings; }
    virtual void ClearLoadWarnings() { m_dwLoadWarnings = 0; }
    virtual void AddFontSubstitution(DWORD bits) { m_dwFontSubstitution |= bits; }
    virtual DWORD GetFontSubstitution() const { return m_dwFontSubstitution; }
    virtual void ClearFontSubstitution() { m_dwFontSubstitution = 0; }

protected:
    IDesignDocument() = default;
    IDesignDocument(const IDesignDocument&) = default;
    IDesignDocument& operator=(const IDesignDocument&) = default;

private:
    DWORD m_dwLoadWarnings = 0;
    DWORD m_dwFontSubstitution = 0;
};

// The active view on the design. The letter figures' view is part of it (the device mapping
// between design points and device pixels, the zoom; figures always show solid).
class IDesignView : public ILetterView {
public:
    ~IDesignView() override = default;

    // Repaints the object's frame rectangle.
    virtual void InvalidateObject(CEmbObj* object) = 0;
    // The view's display mode (1: entry and exit marks are drawn without inversion).
    virtual int GetDisplayMode() const = 0;
    virtual void SetDisplayMode(int mode) = 0;
    // Repaints the whole view, background included.
    virtual void InvalidateView() = 0;
    // Draws one of the editor's 16 x 16 mark pictures (by resource id) transparently on the
    // view's client area, its top-left corner at a device point.
    virtual void DrawMarkBitmap(UINT bitmapID, int x, int y) = 0;
    // The first object of the view's selection; null when nothing is selected.
    virtual CEmbObj* GetFirstSelected() const = 0;
    virtual void ClearSelection() = 0;
    // Selects the object, or the top-most group it belongs to.
    virtual void SelectObjectOrGroup(CEmbObj* object) = 0;
    // Rebuilds the sewing-order window (keeping each frame's state and the scroll position when
    // asked) and refreshes the reference window.
    virtual void UpdateSewingOrderWindow(BOOL keep, BOOL refresh) = 0;
    // Refreshes the enabled state of the thread-colour tab's buttons.
    virtual void RefreshThreadColorTab() = 0;
    // ---- The selection as groups see it, and the stamp editing.
    // The selected design objects in selection order, and the selected groups (CGroupObject
    // pointers); neither list owns what it holds.
    virtual CObList& GetSelection() = 0;
    virtual CObList& GetSelectedGroups() = 0;
    // Appends the object to the selection, unless the sewing-order window keeps it from being
    // selected (its marker is set); pointEdit selects it for point editing.
    virtual void AddToSelection(CEmbObj* object, BOOL pointEdit) = 0;
    virtual void RemoveFromSelection(CEmbObj* object) = 0;
    // Adds the linked partners of the selected objects (a text on a path and its path).
    virtual void SelectLinkedObjects(int mode) = 0;
    // The frame of a plain text that has one; FALSE, and the rectangle untouched, for any other
    // object.
    virtual BOOL GetTextFrameRect(CEmbObj* object, CRect* rect) = 0;
    // The object whose stamps are being edited, null when none: while set, only it draws its
    // stamps, and unclipped.
    virtual CEmbObj* GetStampEditTarget() const = 0;
    // ---- What the undo store changes of the view after an edit, an undo or a redo.
    // The stamp the stamp tools edit and its index among the selected region's stamps (-1:
    // none).
    virtual void SetCurrentStamp(const CStampInfo& stamp, int index) = 0;
    // Stops the marching-ants outline of the stamp target (timer 2).
    virtual void StopStampAnimation() = 0;
    // No object's outermost group frame is shown highlighted any more.
    virtual void ClearHighlightedObject() = 0;
    // The stamp dialog shows the view's current stamp again.
    virtual void RefreshStampDialog() = 0;
    // The off-screen picture of the design is stale: the next paint rebuilds it.
    virtual void MarkPictureStale() = 0;
    // ---- Lettering.
    // A device context on the view's client area, in device pixels, for feedback drawn with the
    // not-XOR mix (drawn twice it restores every pixel); null when the view has no window.
    virtual std::unique_ptr<CDC> GetClientDC() { return nullptr; }
    // The view's TrueType conversion: its text and font edits mark it good before they convert
    // TrueType letters; a glyph that cannot be made marks it failed, and the view then stops its
    // edit.
    virtual void SetTrueTypeConversionOK(BOOL ok) { m_bTrueTypeConversionOK = ok; }
    virtual BOOL IsTrueTypeConversionOK() const { return m_bTrueTypeConversionOK; }

    // ---- What the document's copy commands ask of the view. A view without the edits (one
    // that only shows a design) refuses them with the not-supported exception.
    // Into an empty selection: the objects in their order, as they are (new objects are in no
    // document order yet). A selection that holds anything is left as it is.
    virtual void AddObjectsToSelection(const CObArray& objects) {
        if (!GetSelection().IsEmpty())
            return;
        for (INT_PTR i = 0; i < objects.GetSize(); ++i)
            GetSelection().AddTail(objects[i]);
    }
    // The selected objects and groups as new objects, with an optional complete new sewing
    // order: as one undo step, or appended to the step.
    virtual void AddNewObjects(const CSewOrderList* /*newOrder*/) { AfxThrowNotSupportedException(); }
    virtual void AppendNewObjectCommands(CAge& /*step*/, const CSewOrderList* /*newOrder*/) {
        AfxThrowNotSupportedException();
    }
    // Deletes the selected objects (the selected groups dissolved first); with no step as its
    // own step.
    virtual void DeleteObjects(CAge* /*step*/) { AfxThrowNotSupportedException(); }
    // Adds the entry and exit optimisation of the design to the step, when the design asks for it.
    virtual void OptimizeEntryExitPoints(CAge* /*step*/) {}
    // The selection's frame in device pixels; empty when nothing is selected.
    virtual CRect GetSelectionDeviceRect() const { return CRect(); }
    // Repaints the rectangle (device pixels; the whole view for null); referenceWindow as the
    // editing view's own.
    virtual void InvalidateViewRect(BOOL /*referenceWindow*/, const RECT* /*rect*/) { InvalidateView(); }
    // ---- What the document's undo and redo restore of the stamp tools: the outline list back
    // to the selected object's shape, and the marching-ants outline of the stamp target (timer
    // 2) started.
    virtual void ResetOutlineToSelection() {}
    virtual void StartStampAnimation() {}
    // ---- The document's commands: the view's edits and predicates they use; null for a view
    // without them.
    virtual IDocumentCommandView* GetDocumentCommandView() { return nullptr; }

    // ---- What the document's clipboard commands ask of the view.
    // Removes the background picture when it is shown (no undo step); FALSE when none was shown.
    virtual BOOL RemoveShownBackgroundImage() { return FALSE; }
    // The stamp-edit tool's current stamp deleted as one undo step.
    virtual void DeleteEditedStamp() {}
    // The cutwork check for the design page's hoop, appended to the step (its own step for null);
    // TRUE when it converted lines.
    virtual BOOL ConvertCutLinesForHoop(BOOL /*ask*/, CAge* /*step*/) { return FALSE; }

protected:
    IDesignView() = default;
    IDesignView(const IDesignView&) = default;
    IDesignView& operator=(const IDesignView&) = default;

private:
    BOOL m_bTrueTypeConversionOK = TRUE;
};

// The application object and its main frame.

// The letter figures' application is part of it (language, colour database; figures drawn
// filled black), and so is the host of the generations on worker threads.
class IDesignApplication : public ILetterApplication, public IGenerationHost {
public:
    ~IDesignApplication() override = default;

    // The thread colour database's conversions between colour ids and machine basic colours,
    // and the colour a thread is drawn in.
    virtual UINT ConvToSewID(WORD basicColor) const = 0;
    virtual int ConvToBasicColor(UINT id) const = 0;
    virtual COLORREF GetRGBValue(UINT id) const = 0;
    // The database itself (GetColData) also draws stitches and serves the stitch segments'
    // colour forms.
    // The default beep of a refused edit.
    virtual void Beep() = 0;
    // A message box with an OK button showing one of the editor's strings.
    virtual void ShowMessage(UINT stringID) = 0;

    // One of the editor's strings in the status bar's information pane.
    virtual void SetStatusText(UINT stringID) = 0;
    // Refreshes the sewing-order window, the contextual ribbon and the rulers after the selection
    // changed.
    virtual void OnSelectionChanged() = 0;
    // Back to the select tool.
    virtual void BackToSelect() = 0;
    // Which generator reports progress (12: stippling), for the frame's progress bar.
    virtual void SetProgressSource(int source) = 0;
    // The generations' part (progress messages, the wait that keeps the window alive, the
    // workers) is IGenerationHost's.

    // The program's current editing tool.
    virtual int GetCurrentTool() const = 0;
    // The trim setting that new sewing-order entries take (1: the thread is cut after them).
    virtual int GetTrimSetting() const = 0;
    // Zooms the active view out to the whole design page.
    virtual void ShowWholePage() = 0;
    // Tools whose id the design objects test.
    static constexpr int ToolStampSet = 16;
    static constexpr int ToolStampEdit = 17;

protected:
    IDesignApplication() = default;
    IDesignApplication(const IDesignApplication&) = default;
    IDesignApplication& operator=(const IDesignApplication&) = default;
};

// The services of one design, borrowed: whoever hands them over keeps them alive for as long as
// the objects and archives that hold them. A part may be missing (a design without a window has
// no view); asking for a missing part raises the not-supported exception, as the objects were
// then used outside the editor.
//
// The view is the document's: a design shown in a window reaches the view it is shown in through
// its document (IDesignDocument::GetShownView), so the objects' copies of the services follow the
// view as it comes and goes. pView names a view of its own only where no document shows the
// design (a design drawn without a document window, the tests).
struct CDesignServices {
    IDesignDocument* pDocument = nullptr;
    IDesignView* pView = nullptr;
    IDesignApplication* pApplication = nullptr;
    // The font subsystem (editor/model/lettering/FontServices.h), which the font library implements.
    IFontServices* pFonts = nullptr;

    bool IsEmpty() const { return !pDocument && !pView && !pApplication && !pFonts; }
    IDesignDocument& Document() const { return Checked(pDocument, "document"); }
    // The view of the services, else the one the document is shown in now; null without either.
    IDesignView* ViewIfAny() const { return pView ? pView : pDocument ? pDocument->GetShownView() : nullptr; }
    IDesignView& View() const { return Checked(ViewIfAny(), "view"); }
    IDesignApplication& Application() const { return Checked(pApplication, "application"); }
    IFontServices& Fonts() const { return Checked(pFonts, "fonts"); }

    // The services of the design the archive reads or writes, part of its serialisation context:
    // empty until the archive's owner sets them (directly, or for one scope with
    // CArchiveContextScope<CDesignServices>).
    static CDesignServices& Of(CArchive& ar) { return ar.Context<CDesignServices>(); }

private:
    template <class Part> static Part& Checked(Part* part, const char* what) {
        if (!part)
            throw CNotSupportedException(std::string("the design objects are used without the editor's ") +
                                         what);
        return *part;
    }
};
