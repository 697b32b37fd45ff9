// CFillsmithDoc: the pattern maker's one document, one pattern on one tile: its lines and areas,
// the physical size of each pattern kind, the grid setting and the undo store. It opens and saves
// pattern files through the stitch library's reader and writer, turning its lists into pattern
// pieces and back; whether the pattern is a fill or a motif is the view's edit mode, which new
// documents and saving follow and opening switches. What it asks of the frame, the tools, the view
// and the dialogs goes through the program's host.
#pragma once

#include "patternmaker/model/AreaBuilder.h"
#include "patternmaker/model/FillsmithHost.h"
#include "patternmaker/model/PatternElements.h"

#include "shared/makerframe/UndoStore.h"

#include "platform/framework/Document.h"

class CFillsmithDoc : public CDocument, public IAreaBuildContext {
    DECLARE_DYNCREATE(CFillsmithDoc)
public:
    // Nothing lowers it: the undo list is in practice unbounded.
    static constexpr int kMaxUndoSteps = 2147483647;
    static constexpr int kTileSide = 1024;
    static constexpr WORD kDefaultFillSize = 750;
    static constexpr WORD kDefaultMotifSize = 500;

    CFillsmithDoc();
    ~CFillsmithDoc() override;

    // The program's host; until set, one that does nothing.
    void SetHost(IFillsmithHost* host) { m_pHost = host ? host : &m_NoHost; }
    IFillsmithHost& Host() { return *m_pHost; }

    // ---- The framework's part.
    // The lines as the framework's object list (the document's own open and save do not use it).
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    // Writes through a temporary that replaces the file only when complete.
    BOOL OnSaveDocument(LPCTSTR path) override;
    BOOL DoSave(LPCTSTR path, BOOL replace = TRUE) override;

    // The commands' states: Save, Save As, Open and New are refused while the line tool holds an
    // unfinished polyline; Save also while nothing changed.
    bool CanSave() { return !m_pHost->LineToolInProgress() && IsModified(); }
    bool CanSaveAsOpenOrNew() { return !m_pHost->LineToolInProgress(); }

    // ---- The pattern.
    // 128, 64, 32 or 1 tile units for the settings 0 to 3; any other setting as 1.
    int GetGridStep() const;
    // Areas, then the lines not selected (nor edited), the selection in its order, the edited line.
    void Draw(CDC* dc, const IPatternViewMap& view, const CObList& selection, const CLine* edited) const;
    void DrawLinesPlain(CDC* dc) const;
    // The topmost line the point hits; null when none.
    CLine* HitLine(const CPoint* point, const IPatternViewMap& view) const;
    // All lines, then all areas, as pattern pieces of the size word.
    CTilePat MakeTilePat(WORD size) const;
    CUndoStore& GetUndoStore() { return m_UndoStore; }

    // ---- What area builds reach.
    const CObList& Lines() const override { return m_LineList; }
    CObList& Areas() override { return m_AreaList; }
    void InvalidateTileRect(const CRect& rect) override { m_pHost->InvalidateTileRect(rect); }
    void OutOfMemory() override { m_pHost->Message(kMsgNoMemory); }

    CRect m_rcTile{0, 0, kTileSide, kTileSide};
    int m_nGrid = 1;
    CObList m_LineList; // of CLine*, drawing order
    CObList m_AreaList; // of CArea*, drawing order
    CString m_strSaveDir;
    WORD m_wFillSize = kDefaultFillSize;
    WORD m_wMotifSize = kDefaultMotifSize;

private:
    IFillsmithHost m_NoHost;
    IFillsmithHost* m_pHost = &m_NoHost;
    CUndoStore m_UndoStore{kMaxUndoSteps};
};
