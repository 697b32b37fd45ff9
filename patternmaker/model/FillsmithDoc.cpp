/*
 * Keeps, draws, opens and saves one pattern held as two owning lists, one of lines and one of
 * areas. Opening empties the lists and turns each piece from the pattern reader into a line or an
 * area; saving goes the other way through MakeTilePat and the writer. DoSave asks for a name and
 * size when no path is given, stores the size in the document and calls OnSaveDocument, which
 * reads it from there. Undo steps and the tool's selection can refer to the same lines, so
 * DeleteContents drops both before it deletes the lists.
 */
#include "patternmaker/model/FillsmithDoc.h"

#include "stitch/patterns/PatternFile.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/base/UnitConversions.h"
#include "platform/core/files/SystemPath.h"

#include <cerrno>
#include <strings.h>
#include <unistd.h>

IMPLEMENT_DYNCREATE(CFillsmithDoc, CDocument)

namespace {

constexpr const char* kSection = "Sysenv";

// The extension of the path's last name, with its dot; empty when it has none.
CString ExtensionOf(const CString& path) {
    // The later of the two separators counts, so a dot in a folder name is not taken for an
    // extension: in a.b/c the dot is at 1 and the slash at 3, and the result is empty. With
    // neither found both are -1, which also gives empty.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const int dot = path.ReverseFind('.');
    return dot > slash ? path.Mid(dot) : CString();
}

CString FolderOf(const CString& path) {
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash >= 0 ? path.Left(slash) : CString();
}

} // namespace

CFillsmithDoc::CFillsmithDoc() = default;

CFillsmithDoc::~CFillsmithDoc() {
    // The steps go with the commands that own lines; the lists hold what is left.
    m_UndoStore.ClearAll();
    while (!m_LineList.IsEmpty())
        delete static_cast<CLine*>(m_LineList.RemoveHead());
    while (!m_AreaList.IsEmpty())
        delete static_cast<CArea*>(m_AreaList.RemoveHead());
}

void CFillsmithDoc::Serialize(CArchive& ar) {
    m_LineList.Serialize(ar);
}

int CFillsmithDoc::GetGridStep() const {
    const int width = m_rcTile.right - m_rcTile.left;
    switch (m_nGrid) {
    case 0: return width / 8;
    case 2: return width / 32;
    case 3: return 1;
    default: return width / 16;
    }
}

void CFillsmithDoc::Draw(CDC* dc, const IPatternViewMap& view, const CObList& selection, const CLine* edited) const {
    for (POSITION pos = m_AreaList.GetHeadPosition(); pos;)
        static_cast<const CArea*>(m_AreaList.GetNext(pos))->Draw(dc, view);
    for (POSITION pos = m_LineList.GetHeadPosition(); pos;) {
        const auto* line = static_cast<const CLine*>(m_LineList.GetNext(pos));
        if (line != edited && !selection.Find(const_cast<CLine*>(line)))
            line->Draw(dc, view, FALSE);
    }
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        static_cast<const CLine*>(selection.GetNext(pos))->Draw(dc, view, FALSE);
    if (edited)
        edited->Draw(dc, view, FALSE);
}

void CFillsmithDoc::DrawLinesPlain(CDC* dc) const {
    const IPatternViewMap plain;
    for (POSITION pos = m_LineList.GetHeadPosition(); pos;)
        static_cast<const CLine*>(m_LineList.GetNext(pos))->Draw(dc, plain, TRUE);
}

CLine* CFillsmithDoc::HitLine(const CPoint* point, const IPatternViewMap& view) const {
    // Drawing runs from head to tail, so the search runs from the tail: of two lines under the
    // point the later one wins.
    for (POSITION pos = m_LineList.GetTailPosition(); pos;) {
        auto* line = static_cast<CLine*>(m_LineList.GetPrev(pos));
        if (line->HitTest(view, point))
            return line;
    }
    return nullptr;
}

CTilePat CFillsmithDoc::MakeTilePat(WORD size) const {
    CTilePat pattern;
    pattern.m_wSize = size;
    for (POSITION pos = m_LineList.GetHeadPosition(); pos;) {
        CPatData piece = PieceOf(*static_cast<const CLine*>(m_LineList.GetNext(pos)));
        pattern.Add(piece);
    }
    for (POSITION pos = m_AreaList.GetHeadPosition(); pos;) {
        CPatData piece = PieceOf(*static_cast<const CArea*>(m_AreaList.GetNext(pos)));
        pattern.Add(piece);
    }
    return pattern;
}

void CFillsmithDoc::DeleteContents() {
    // The order matters: the undo steps go while the lines still exist, and the tool drops its
    // selection before the lines it may point to are deleted.
    m_UndoStore.ClearAll();
    m_pHost->DeactivateCurrentTool();
    while (!m_LineList.IsEmpty())
        delete static_cast<CLine*>(m_LineList.RemoveHead());
    while (!m_AreaList.IsEmpty())
        delete static_cast<CArea*>(m_AreaList.RemoveHead());
}

BOOL CFillsmithDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (!m_pHost->HasMainFrame())
        return TRUE;
    const int mode = m_pHost->GetEditMode();
    if (mode == 1) {
        // A motif starts with one horizontal line across the tile: with a side of 1024 it runs
        // from (0, 512) to (1024, 512). A fill gets no starting line.
        const int middle = (m_rcTile.bottom - m_rcTile.top) / 2;
        CPoints points;
        points.Add(CPoint(0, middle));
        points.Add(CPoint(m_rcTile.right - m_rcTile.left, middle));
        m_LineList.AddTail(new CLine(points));
    }
    m_pHost->SetRibbonState(mode == 1 ? 1 : 0);
    m_pHost->RepaintPreview();
    return TRUE;
}

BOOL CFillsmithDoc::OnOpenDocument(LPCTSTR path) {
    // The old pattern goes before the new file is even looked at, so both failure exits below send
    // the New command before they report.
    DeleteContents();
    const CString extension = ExtensionOf(CString(path));
    if (!extension.IsEmpty() && extension.CompareNoCase(".vfp") != 0 && extension.CompareNoCase(".vmp") != 0) {
        m_pHost->SendNewCommand();
        m_pHost->Message(kMsgNotAPattern);
        return FALSE;
    }
    CPatternFile file;
    CTilePat pattern;
    WORD size = 0;
    int grid = 1, version = CPatternFile::kMaxVersion;
    CFileException error;
    std::string systemPath;
    try {
        // A path that cannot be converted is treated like a failed read; error then holds no
        // cause, so the user gets a plain message instead of a report.
        systemPath = ToSystemPath(path);
    } catch (CException&) {
        systemPath.clear();
    }
    if (systemPath.empty() ||
        !ReadPatternFile(systemPath.c_str(), file, &pattern, &size, &grid, &version, &error)) {
        m_pHost->SendNewCommand();
        if (error.m_cause != CFileException::none)
            m_pHost->ReportSaveLoad(path, &error, FALSE, kPromptFailedToOpen);
        else
            m_pHost->Message(file.VersionRefused() ? kMsgOtherVersion : kMsgNotAPattern);
        return FALSE;
    }
    const bool motif = IsMotifPatternPath(systemPath.c_str());
    (motif ? m_wMotifSize : m_wFillSize) = size;
    // An out-of-range setting from the file becomes 1, which keeps the slider position 3 - m_nGrid
    // within 0 to 3.
    m_nGrid = grid >= 0 && grid <= 3 ? grid : 1;
    for (INT_PTR i = 0; i < pattern.GetSize(); ++i) {
        const CPatData& piece = pattern.GetAt(i);
        if (piece.GetType() == PolyTypeLine)
            m_LineList.AddTail(NewLineOf(piece));
        else
            m_AreaList.AddTail(NewAreaOf(piece));
    }
    m_pHost->SwitchEditMode(motif ? 1 : 0);
    SetModifiedFlag(FALSE);
    m_pHost->SetGridSlider(3 - m_nGrid);
    m_pHost->RepaintPreview();
    return TRUE;
}

BOOL CFillsmithDoc::OnSaveDocument(LPCTSTR path) {
    for (POSITION pos = m_LineList.GetHeadPosition(); pos;) {
        // The edge itself belongs to the tile: a rectangle reaching exactly 1024 passes, one
        // reaching 1025 stops the save before anything is written. Areas are not checked.
        const CRect rect = static_cast<const CLine*>(m_LineList.GetNext(pos))->GetRect();
        if (rect.left < m_rcTile.left || rect.top < m_rcTile.top || rect.right > m_rcTile.right ||
            rect.bottom > m_rcTile.bottom) {
            m_pHost->Message(kMsgLineOffTile);
            return FALSE;
        }
    }
    // The defaults in either unit (500 and 750 mm/100, 0.20 and 0.30 inch) are written as 0.
    WORD size;
    if (m_pHost->GetEditMode() == 1)
        size = m_wMotifSize == 500 || m_wMotifSize == 508 ? 0 : m_wMotifSize;
    else
        size = m_wFillSize == 750 || m_wFillSize == 762 ? 0 : m_wFillSize;
    const CTilePat pattern = MakeTilePat(size);
    CPatternFile file;
    CFileException error;
    std::string systemPath;
    try {
        systemPath = ToSystemPath(path);
    } catch (CException&) {
        systemPath.clear();
    }
    if (!systemPath.empty() && WritePatternFile(pattern, systemPath.c_str(), file, m_nGrid, &error)) {
        SetModifiedFlag(FALSE);
        return TRUE;
    }
    // The previous file is untouched: the writer replaces it only when complete. A file we may not
    // write, or whose attributes cannot be read, is read-only; one that is not there is not, and
    // its failure (a missing folder, a full disk) is reported with its cause.
    const bool readOnly = systemPath.empty() ||
                          (::access(systemPath.c_str(), W_OK) != 0 && errno != ENOENT && errno != ENOTDIR);
    // errno is read right after the failing access call, before another call can change it; an
    // unconvertible path counts as read-only without that call. EACCES, for example, leads to the
    // read-only message and ENOENT to the report.
    if (readOnly)
        m_pHost->Message(kMsgReadOnly);
    else
        m_pHost->ReportSaveLoad(path, error.m_cause != CFileException::none ? &error : nullptr, TRUE,
                                kPromptFailedToSave);
    return FALSE;
}

BOOL CFillsmithDoc::DoSave(LPCTSTR path, BOOL replace) {
    // A given path is saved at once with the current size and no dialog; replace has no effect
    // then.
    if (path && *path)
        return OnSaveDocument(path);
    const bool motif = m_pHost->GetEditMode() == 1;
    PatternSaveValues values;
    CString name = GetTitle();
    // The title is cut at the first character of the set: Leaf #2 becomes Leaf, cut at the space.
    // A title with a dot then keeps its own ending; otherwise the one of the edit mode is added.
    for (int i = 0; i < name.GetLength(); ++i)
        if (CString(" #%;/\\").Find(name[i]) >= 0) {
            name = name.Left(i);
            break;
        }
    if (name.Find('.') < 0)
        name += motif ? ".vmp" : ".vfp";
    values.fileName = name;
    values.extension = motif ? "vmp" : "vfp";
    values.filter = m_pHost->LoadString(motif ? kStrMotifFilter : kStrFillFilter) + (motif ? "|*.vmp||" : "|*.vfp||");
    // Kept as read, empty included, so that the comparison after the dialog writes the profile
    // only when the folder changed.
    const CString remembered = m_pHost->GetProfileString(kSection, "SaveDirectory", "");
    values.folder = remembered.IsEmpty() ? m_pHost->GetPatternFolder() : remembered;
    values.unit = m_pHost->GetProfileInt(kSection, "DefaultSizeUnit", 0);
    const int size = motif ? m_wMotifSize : m_wFillSize;
    values.sizeMM = size;
    if (motif && size == 500)
        values.sizeInch = 20;
    else if (!motif && size == 750)
        values.sizeInch = 30;
    else
        values.sizeInch = Units::RoundHalfUp(Units::MmToInches(size));
    if (motif) {
        // These limits are in millimetres and inches, while the sizes are in hundredths. The inch
        // limits are rounded to two places: 100 / 25.4 = 3.937 gives 3.94.
        values.minMM = 2.0, values.maxMM = 100.0, values.minInch = 0.08, values.maxInch = 3.94;
    } else {
        values.minMM = 5.0, values.maxMM = 10.0, values.minInch = 0.2, values.maxInch = 0.39;
    }
    if (!m_pHost->RunSaveDialog(values))
        return FALSE;
    // An inch choice is converted back: 20 gives 508 and 30 gives 762, which OnSaveDocument also
    // takes for defaults. The member is set before the save because OnSaveDocument reads it, and
    // it stays set when the save fails.
    const WORD chosen =
        WORD(values.unit == 0 ? values.sizeMM : Units::RoundHalfUp(Units::InchesToMm(values.sizeInch)));
    (motif ? m_wMotifSize : m_wFillSize) = chosen;
    m_pHost->WriteProfileInt(kSection, "DefaultSizeUnit", values.unit);
    const CString folder = FolderOf(values.path);
    if (folder != remembered)
        m_pHost->WriteProfileString(kSection, "SaveDirectory", folder);
    m_pHost->BeginWaitCursor();
    const BOOL saved = OnSaveDocument(values.path);
    // Without replace a copy has been written and the document keeps its own path. The FALSE keeps
    // SetPathName from adding to the recent files, which the host does next.
    if (saved && replace) {
        SetPathName(values.path, FALSE);
        m_pHost->AddToRecentFileList(values.path);
    }
    m_pHost->EndWaitCursor();
    return saved;
}
