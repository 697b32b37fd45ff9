// The design document as the frame reaches it: CDocumentAdapter answers the frame's interfaces
// of the document (IEditorDocument, IReferenceDesign, IDesignHandOff, IDesignOutput) over the one
// CHoopdeskDoc, which knows
// nothing of the frame. The ribbon's defaults have no copy here: every read takes them from the
// document's members and every change writes them back there.
#pragma once

#include "editor/ui/parts/EditorParts.h"

class CDocument;
class CHoopdeskDoc;

// The ribbon's defaults read from the document's members, and written back to them.
CSewDefaults SewDefaultsOf(const CHoopdeskDoc& document);
void StoreSewDefaults(CHoopdeskDoc& document, const CSewDefaults& defaults);

class CDocumentAdapter : public IEditorDocument, public IReferenceDesign, public IDesignHandOff, public IDesignOutput {
public:
    CDocumentAdapter() = default;
    explicit CDocumentAdapter(CHoopdeskDoc& document) : m_pDoc(&document) {}
    CDocumentAdapter(const CDocumentAdapter&) = delete;
    CDocumentAdapter& operator=(const CDocumentAdapter&) = delete;

    // Over the document when it is the design document; FALSE, over none, for any other.
    BOOL Attach(CDocument* document);
    CHoopdeskDoc* GetDocument() const { return m_pDoc; }

    // ---- IEditorDocument
    void InvalidateStitchData() override;
    void ResetDesignProperties() override;
    void UpdateStatusText(CString& out) override;
    int GetDisplayMode() const override;
    CRect GetPageRect() const override;
    void SetTextLogFont(const LOGFONT* font) override;
    void SetMonogramLogFont(const LOGFONT* font) override;
    void ResetSmallTextLogFont() override;
    CSize GetSheetSize() const override;
    BOOL IsHoop2() const override;
    BOOL IsMultiNeedleHoop() const override;
    CSewDefaults GetSewDefaults() const override;
    void SetSewDefaults(const CSewDefaults& defaults) override;

    // ---- IReferenceDesign
    BOOL GetObjectsBoundRect(CRect& bounds) const override;
    COLORREF GetPageBackColor() const override;
    COLORREF GetHoopColor() const override;
    void DrawHoop(CDC* dc, const CRect& windowArea) override;
    void DrawStitches(CDC* dc, CView* editingView, BOOL objects) override;

    // ---- IDesignHandOff
    void OnImportFromTraceforge() override;
    HWND GetAwaitedSender() const override;
    void SetSharedMemorySize(int width, int height) override;
    void SetSharedMemoryData(const BYTE* bytes, size_t size) override;
    BOOL ImportFileFromPath(LPCTSTR path) override;
    BOOL ReadStitchFileAsDesign(LPCTSTR path) override;
    void ImportCardDesign(CMExeEmb* design) override;

    // ---- IDesignOutput
    CString GetDesignTitle() const override;
    BOOL SaveCopyAs(LPCTSTR path) override;
    BOOL HasCutworkLines() const override;
    BOOL IsCustomPage() const override;
    BOOL IsLinkRefusedHoop() const override;

private:
    CHoopdeskDoc* m_pDoc = nullptr;
};
