// CHoopdeskDoc: the editor's one design document. It holds the design's objects, their groups and
// sewing order, the design page, the thread list and, while a design is written or read, the
// pattern tables; it gives new objects their default sewing. It exists once, from start-up to
// shut-down: new and opened designs empty and refill it.
//
// It runs without a window: everything outside the design (profile, view, tools, main frame) it
// reaches through the IHoopdeskDocServices that the frame installs after the document template
// made it (a windowless set until then). The design objects reach it as their IDesignDocument,
// its undo store and the edit commands as their IEditDocument.
#pragma once

#include "editor/model/commands/EditDocument.h"
#include "editor/model/commands/UndoManager.h"
#include "editor/model/document/DocumentServices.h"
#include "editor/model/document/StitchDataTypes.h"
#include "editor/model/document/LetterDefaults.h"
#include "editor/model/document/WrkSheet.h"
#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/punch/PunchAttributes.h"
#include "editor/model/services/DesignServices.h"

#include "charts/EmbThreadColArray.h"
#include "stitch/expander/Expander2Enums.h"
#include "stitch/patterns/FeatherPat.h"
#include "stitch/patterns/TilePat.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/collections/TypedLists.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/framework/Document.h"

#include <array>
#include <memory>
#include <vector>

class CCmdUI;
class CColData;
class CDC;
class CMExeEmb;
class CMorvSew;
enum class CodingStatus;
class CEmbOne;
class CStitchFilter;
class CGroupObject;
class CEmbPath;
class CPoints;
struct AttrSetKey;

class CHoopdeskDoc : public CDocument, public IDesignDocument, public IServicedDocument, public IEditDocument {
    DECLARE_DYNCREATE(CHoopdeskDoc)
public:
    static constexpr const char* kSection = "Hoopdesk";
    static constexpr UINT kFallbackThreadID = 103;
    static constexpr int kMaxUndoSteps = 20;

    CHoopdeskDoc();
    ~CHoopdeskDoc() override;
    CHoopdeskDoc(const CHoopdeskDoc&) = delete;
    CHoopdeskDoc& operator=(const CHoopdeskDoc&) = delete;

    // Installs the editor's services (borrowed: they outlive the document) and takes the profile's
    // defaults through them: the current colours, fonts and the default attribute set.
    void SetDocServices(IHoopdeskDocServices& services);
    IHoopdeskDocServices& DocServices() { return *m_pServices; }

    // Both services, then the profile's defaults (the editor's template calls it).
    void InstallServices(IHoopdeskDocServices& services, const CDesignServices& design) override;

    // Takes the profile's defaults once both services are installed: the built-in sewing of the
    // program's edition, the current colours (which the destructor writes back from then on), the
    // design properties reset, and the attribute set the profile names ("SADVTableName").
    void LoadProfileDefaults();

    // ---- Current thread colours, TrueType fonts, design properties.
    void LoadCurrentColors();
    void SaveCurrentColors();
    // 0 for a missing or unusable value.
    UINT LoadColorFromProfile(LPCTSTR key);
    void SaveColorToProfile(LPCTSTR key, UINT id);
    // A thread's profile text: code, colour, status, description, chart, user chart, joined by
    // commas; commas and backslashes inside a field are escaped by a backslash. Parsing takes
    // escaped and older unescaped texts alike; FALSE when a field is missing.
    static CString FormatColorProfileText(const CEmbThreadCol& thread);
    static BOOL ParseColorProfileText(const CString& text, CEmbThreadCol* thread);
    void SetTextLogFont(const LOGFONT* font);
    void SetMonogramLogFont(const LOGFONT* font);
    void ResetTextLogFont();
    void ResetSmallTextLogFont();
    void ResetMonogramLogFont();
    static void ResetLogFont(LOGFONT& font);
    void ResetDesignProperties();
    static constexpr UINT ID_CHOOSE_TRUETYPE_FONT = 32844;
    void OnChooseTrueTypeFont();

    // ---- Default sewing of new objects: built in, then the attribute set the profile names.
    // The built-in defaults of the language's edition, the font types from the profile and the
    // three TrueType fonts reset.
    void FillBuiltInSewDefaults(int languageID);
    // The set's number (0: the installed default set) by its name in the user's set file.
    int FindDefaultSetIndex(const CString& name);
    // Reads the set into the defaults; keys the set does not name keep their values, and a
    // missing file or set changes nothing.
    void LoadDefaultSewAttrs(int index);
    // One "key=value" line of a set. Unknown keys, inch keys and the other edition's densities
    // are ignored; a list value whose counts its numbers cannot meet leaves the key as it was.
    void ParseDefaultSewAttrLine(const CString& line);
    static BOOL ParsePatternValue(CTilePat& pattern, const CString& value);
    static BOOL ParseGradationValue(CGradPat& gradation, const CString& value);
    static BOOL ParseWordListValue(CFeatherPat& list, const CString& value);
    // A default by its attribute-set key (an inch key reaches its metric partner's value).
    int GetDefaultSewNumber(const AttrSetKey& key) const;
    void SetDefaultSewNumber(const AttrSetKey& key, int value);
    CTilePat& DefaultSewPattern(const AttrSetKey& key);
    CGradPat& DefaultSewGradation();
    CFeatherPat& DefaultSewWordList(const AttrSetKey& key);
    static constexpr UINT IDS_DEFAULT_SET_NAME = 1764;

    // ---- Lifecycle.
    void DeleteContents() override;
    // The view the design is shown in is the one the editor's services name (the active editing
    // view), which the design's objects reach through their services.
    IDesignView* GetShownView() const override { return m_pServices->GetDesignView(); }
    BOOL OnOpenDocument(LPCTSTR path) override;
    // The framework's opening without the checks: empty, read, modified flag cleared.
    BOOL BaseOnOpenDocument(LPCTSTR path);
    void InvalidateOrderStitchData() override;
    // Whether a drawing operation is unfinished, so that the design cannot be replaced now.
    BOOL IsDrawingUnfinished();

    // A pair of yes/no values as one code 0..3 (first value the high bit) and back; every code
    // above 2 unpacks to (1, 1).
    static int PackFlagPair(int a, int b);
    static void UnpackFlagPair(int code, int* a, int* b);

    // ---- The design's thread list.
    // Appends the colours of the objects (the view's selection when fromSelection is set, else
    // the whole design) that the list does not hold yet.
    void BuildThreadList(int fromSelection);
    void WriteThreadList(CArchive& ar, int fromSelection);
    // A count of 0 or below keeps the list; a truncated block raises the archive exception and
    // leaves the list as it was.
    void ReadThreadList(CArchive& ar);
    void ClearThreadList() { m_EmbThreadColArray.RemoveAll(); }

    // ---- The design file's pattern tables, in file order; a write collects the table from the
    // objects first. The tile patterns' form is the archive's (CDesignSerialContext sets it).
    void CollectTilePats();
    void CollectMotifPats();
    void CollectFeatherPats();
    void WriteTilePatTable(CArchive& ar);
    void WriteMotifPatTable(CArchive& ar);
    void WriteFeatherPatTable(CArchive& ar);
    // A count of 0 or below reads as an empty table; patterns of files without their size keep
    // 750 (fill) or 500 (motif).
    void ReadTilePatTable(CArchive& ar);
    void ReadMotifPatTable(CArchive& ar);
    void ReadFeatherPatTable(CArchive& ar);
    void ClearPatternTables();

    // ---- IDesignDocument.
    const CPathSewing& GetDefaultSewing() const override { return m_PathSewing; }
    UINT GetThreadID(int index) const override;
    int GetThreadIndex(UINT id) const override;
    BOOL GetTilePat(int index, CTilePat* pattern) const override;
    BOOL GetMotifPat(int index, CTilePat* pattern) const override;
    int GetTilePatID(const CTilePat& pattern) override;
    int GetMotifPatID(const CTilePat& pattern) override;
    CTilePatArray* GetTilePatArray() override { return &m_TilePatArray; }
    int GetSaveVersion() const override { return m_nSaveVersion; }
    int GetLoadVersion() const override { return m_nLoadVersion; }
    CSewOrderList& GetSewOrderList() override { return m_SewOrderList; }
    int GetCornerRadius() const override { return m_nCornerRadius; }
    CEmbThreadColArray* GetThreadColArray() override { return &m_EmbThreadColArray; }
    void SetPointEditResult(int result) override { m_nPointEditResult = result; }
    BOOL IsMultiNeedleHoop() const override;
    BOOL IsDesignTurned90() const override;
    BOOL IsDividerMessageSuppressed() const override { return m_bDividerMessageOff; }
    const CPunchSewing& GetPunchSewing() const override { return m_PunchSewing; }
    BOOL GetFeatherPat(int index, CFeatherPat* pattern) const override;
    int GetFeatherPatID(const CFeatherPat& pattern) override;
    void GetLetterPatterns(BOOL monogram, CTilePat* fill, CTilePat* motif) const override;
    BOOL AppendObject(CEmbObj* object) override;

    // ---- The design's stitch data (HoopdeskDocStitch*.cpp, HoopdeskDocHoopParts.cpp,
    // HoopdeskDocMarks.cpp, HoopdeskDocStatus.cpp). What they read of the view and the frame
    // comes through the document's services.
    // The list's stitches appended to out with fasten stitches; with decideTrims the thread cuts
    // are decided first, inside the objects' own stitch lists. *allIncluded becomes 0 when a
    // stitch-data object that may not be scaled took part (ObjectsToStitches sets it to 1 first).
    void ObjectsToStitches(const CSewOrderList& list, CSew* out, int* allIncluded, BOOL decideTrims);
    void ConvertObjectsToStitches(const CSewOrderList& list, CSew* out, int* allIncluded, BOOL decideTrims);
    // The outline objects of the list whose stitches are invalid, made together on the
    // application's generation pool (CDesignRegeneration), a long run with the frame's progress.
    // A cancellable run shows Cancel beside its progress; FALSE when the user stopped it, every
    // object's stitches as invalid as before.
    BOOL RegenerateInvalidObjects(const CSewOrderList& list, BOOL cancellable = FALSE);
    // The user stopped the making of the stitches for the display: until the design changes
    // (InvalidateStitchData), the display makes none and shows the outlines of the objects
    // without stitches.
    BOOL m_bStitchMakingStopped = FALSE;
    // Where an element's part gets fasten stitches, and whether it joins its sewn neighbours.
    STOP_PATTERN GetStopPattern(const CSewOrderElement& element, int* joinsPrevious, int* joinsNext);
    // The nearest element of the document's sewing order before (after) the element's own
    // place whose part is sewn and holds a stitch; null when none.
    CSewOrderElement* FindPreviousSewnElement(const CSewOrderElement& element);
    CSewOrderElement* FindNextSewnElement(const CSewOrderElement& element);
    // A custom page or hoop 19 split into hoop parts through the view's clip; FALSE with
    // *outside the first object off the page.
    BOOL BuildPartStitches(const CSewOrderList& list, int allowance, CSew* all, CSewArray& parts,
                           CWordArray* tileIndexes, CTileCellArray& tileCells, int* allIncluded,
                           CEmbObj** outside);
    // A multi-position hoop split into hoopings; FALSE with *outside the first object that fits
    // no position (null when every part is empty).
    BOOL BuildPositionStitches(const CSewOrderList& list, CSewArray& hoopings, CAreaTypeArray& positions,
                               CSewOrderListArray& hoopingLists, int* allIncluded, CEmbObj** outside);
    // Empties the three caches and the per-part data; every cache is stale.
    void InvalidateStitchData() override;
    // Each rebuilds its cache when it is stale; TRUE when the cache is valid.
    BOOL BuildDisplayStitchData();
    // Whether a design object's stitches are being made now (a paint or a status in the middle
    // of it); the caches wait for it, and the view is drawn again once it is done.
    bool IsObjectBeingMade() const;
    // Whether an object's frame reaches beyond the design page (the hoop).
    bool AnyObjectOutsidePage();
    bool DeferredWhileMaking();
    void RedrawIfStitchesMade();
    // stoppable: what the window shows by itself (the status bar's size and count, the
    // simulator's setup): the making of the objects' stitches may be stopped by the user, as the
    // display's, and once stopped none are made for it until the design changes.
    BOOL BuildHoopStitchData(CEmbObj** outside, BOOL stoppable = FALSE);
    BOOL BuildOrderStitchData(BOOL stoppable = FALSE);
    CRect GetDesignStitchRect();
    // The stitches of the current part (all parts for -1) appended to out.
    void GetPrintStitches(CSew* out);
    // The position of a hooping and the tile of a hoop part; -1 when there is no such part.
    int GetPartPosition(int part) const;
    int GetPartTileIndex(int part) const;
    void DrawStitches(CDC* dc, BOOL objects);
    void DrawDesignStitches(CDC* dc);
    void ClearMoveMarks();
    void DrawObjectList(CDC* dc, BOOL objects, const CSewOrderList& list);
    // The object sewn last whose stitches the point hits; null when none.
    CEmbObj* FindObjectAt(const CPoint& point);
    // Red alignment marks along the edges of each part's tile that face a neighbouring part.
    void AddAlignmentMarks(CSewArray& parts, const CWordArray& tileIndexes, const CTileCellArray& tileCells);
    // 1 when the cells hold the neighbour of cell in the direction (0 left, 1 up, 2 right, other
    // down).
    static int HasNeighbourPart(const CPoint& cell, const CTileCellArray& cells, int direction);
    void AddPartMarks(CSew& sew, int tileIndex, int left, int top, int right, int bottom);
    // The status bar's size and stitch count of the design or the selection; a note about the
    // selection follows the count, before the hint that part of the design lies outside the hoop.
    CString UpdateStatusText() override { return UpdateStatusText(CString()); }
    CString UpdateStatusText(const CString& selectionNote);

    CSewArray m_DisplaySewArray;
    CSewArray m_HoopSewArray;
    CSewArray m_SelectionSewArray;
    CAreaTypeArray m_HoopingPositions;
    CSewOrderListArray m_HoopingLists;
    CWordArray m_PartTileIndexes;

    // ---- The native design file, its machine data and the save (HoopdeskDocSerialize.cpp,
    // HoopdeskDocOldVersions.cpp, MachineData.cpp, HoopdeskDocSave.cpp, HoopdeskDocReadSteps.cpp).
    // Writes or reads the design up to the machine section. A file this reader refuses is
    // reported here and leaves the document empty with m_strReadPath emptied; an archive exception
    // in the middle of the body (a file that ends early) passes to the caller with the document
    // emptied and its serialisation state put back.
    void Serialize(CArchive& ar) override;
    // The framework's report of a file that could not be read or written, through the services.
    void ReportSaveLoadException(LPCTSTR path, const CException* e, BOOL saving, UINT defaultPromptId) override;
    // Writes the native file through a new file that takes the old one's place only when complete.
    BOOL OnSaveDocument(LPCTSTR path) override;
    // The save, without removing anything when the save fails: the file of that name
    // is then still the user's, untouched.
    BOOL DoSave(LPCTSTR path, BOOL replace = TRUE) override;
    // Saves a copy; path, title, modified flag and the process's folder stay as they were.
    BOOL SaveCopyAs(const CString& path);
    // One design of the name-drop output to a folder (mode 103), reported with its number.
    BOOL ExportNameDropDesign(const CString& path, int number, HWND owner);
    void NotifySmallNameDropText();
    // The machine stitch blocks of the design: modes 100 card, 101 save, 102 copy, 103 name-drop
    // design. TRUE with the blocks, TRUE with none when the user chose to save without machine
    // data, FALSE when the save or write is to stop (the user has been told).
    BOOL BuildMachineData(const CString& path, int mode, std::vector<std::unique_ptr<CMExeEmb>>& blocks,
                          CWordArray* tileIndexes);
    // One block from one stitch list: the eight control values in the order byte 36, 37, 38, 39,
    // 40, word 41, word 43 and the alternative byte 40. FALSE, nothing shown, when the stitches
    // give no codes a reader would take back (*status, when asked for, tells why). forFile: the
    // block goes into a design file, where one without stitches takes the design's first colour.
    BOOL BuildMachineStitchBlock(const CString& path, int allIncluded, const std::array<int, 8>& control,
                                 CMorvSew* design, CMExeEmb* block, BOOL keepColors,
                                 CodingStatus* status = nullptr, BOOL forFile = FALSE);
    // The machine section of the native file after the objects, by the save version.
    void WriteMachineSection(CArchive& ar, const std::vector<std::unique_ptr<CMExeEmb>>& blocks);
    BOOL HasCutworkLines();
    BOOL HasNetFillRegions();
    // Text fix-ups after objects were read (files "0090" on), the read warnings cleared, and with
    // syncNames every name-drop text in the first one's name-drop state.
    void RefreshFrameTexts(CObList* objects, BOOL syncNames);
    // The object check of a read or an imported object list: FALSE for an object without shape;
    // thread colours outside the database become 65 (message 3001).
    BOOL ValidateImportedObjects(CObList* objects);
    // The object that check refuses: no text, an empty shape or bound rectangle, and not a
    // stitch-data object, whose mask can be made again.
    static BOOL IsRefusedOnRead(CEmbObj& object);
    // What a read does after the object block: warnings, glyphs, frame texts (paste and import run
    // the same with the version they read as).
    void RunPostReadSteps(CObList& objects, int version);
    // The sewing order of files without one: each object's own parts in object order; then every
    // object's stitches brought up to date.
    void BuildSewOrderFromObjects();
    void UpdateObjectsOfKinds();
    // Monogram frames, and the circle texts of "0080" files as texts on a circle path.
    void FixMonogramFrames(CObList& objects, CSewOrderList& order);
    void ConvertCircleTexts(CObList& objects, CSewOrderList& order, CObList& groups);
    // In the group and its sub-groups: the replacement takes old's place among the members and
    // added becomes the last member.
    static void ReplaceGroupMember(CGroupObject* group, CEmbObj* old, CEmbObj* added, CEmbObj* replacement);
    // AddLoadWarnings and its kin keep their bits in m_nReadWarnings.
    void AddLoadWarnings(DWORD bits) override { m_nReadWarnings |= int(bits); }
    DWORD GetLoadWarnings() const override { return DWORD(m_nReadWarnings); }
    void ClearLoadWarnings() override { m_nReadWarnings = 0; }
    // A replaced letter font is also a read warning (message 321); the word itself stays for
    // the name fields' refit after the read.
    void AddFontSubstitution(DWORD bits) override {
        m_nReadWarnings |= int((bits & kFontSubstituted) != 0 ? kLoadWarningFontReplaced : 0);
        IDesignDocument::AddFontSubstitution(bits);
    }
    // After a read of a file "0090" on: every name field's frame letters laid out and its frame
    // refitted when its font was replaced; then the font-substitution word is cleared.
    void RefitFrameTextsAfterLoad(int version);
    int m_bSerializing = 0;
    // The name-drop output's design number and the window that owns its messages (mode 103).
    int m_nFolderOutputNumber = 0;
    HWND m_hFolderOutputOwner = nullptr;
    static constexpr const char* kNameDropNoticeValue = "MorvaneInVeldtoFolder";

    // The services the design's objects and archives get: this document, with the view, the
    // application and the fonts the frame gives.
    void SetDesignServices(const CDesignServices& services);
    const CDesignServices& GetDesignServices() const override { return m_DesignServices; }

    // ---- What the undo store and the edit commands ask of the document (HoopdeskDocUndo.cpp);
    // the sewing order, the services, the stitch data and the status text are above.
    CObList& GetObjList() override { return m_ObjList; }
    CObList& GetGroupList() override { return m_GroupList; }
    CObList& GetNameDropList() override { return m_NameDropList; }
    void SetModifiedFlag(BOOL modified = TRUE) override;
    void ReselectGroups(const CObList& groups) override;
    void GetSheet(int* custom, int* sheetId, UserHoopInfo* userHoop, int* rotate, CSize* customSize,
                  int* partialHoopId, float* overlap, int* bkColor, int* pgColor) const override;
    void SetSheet(int custom, int sheetId, UserHoopInfo userHoop, int rotate, int customWidth, int customHeight,
                  int partialHoopId, float overlap, int bkColor, int pgColor) override;
    void WriteProfileInt(LPCTSTR section, LPCTSTR key, int value) override;
    void WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value) override;

    // ---- Hit tests of the tools (HoopdeskDocCommands.cpp): the element sewn last whose part's
    // stitches the design point hits, and the object sewn last whose region holds it; null when
    // none.
    CSewOrderElement* FindSewOrderElementAt(const CPoint& point);
    CEmbObj* FindObjectAt2(const CPoint& point);

    // ---- Undo and redo (HoopdeskDocCommands.cpp): the newest step reversed or applied again on
    // the active view's selection, the current tool's state restored and everything refreshed.
    static constexpr UINT ID_EDIT_UNDO = 57643;
    static constexpr UINT ID_EDIT_REDO = 57644;
    void OnEditUndo();
    void OnEditRedo();
    // Enabled with a view, a step to take and the editor idle.
    void OnUpdateEditUndo(CCmdUI* cmdUI);
    void OnUpdateEditRedo(CCmdUI* cmdUI);
    // No curve, punch or layout-copy drag in progress and the split mode off.
    BOOL IsEditorIdle();
    void RestoreToolStateAfterUndo(IDesignView& view);
    void RefreshAfterUndo(IDesignView& view);

    // ---- Copies of the selection inside the design (HoopdeskDocDuplicate.cpp). Each is one undo
    // step on the active view's selection, which the copies become; without a view nothing
    // happens.
    static constexpr UINT ID_EDIT_DUPLICATE = 8231;
    void OnEditDuplicate();
    // One copy of the selection moved by (dx, dy) design units.
    void DuplicateSelection(int dx, int dy);
    // A copy of the selection at each point, moved by the point less the reference point and
    // turned by its angle about the point, mirrored by the options (0x01 every copy vertically,
    // 0x02 every second, 0x04 and 0x08 horizontally); the sources are kept or replaced. An angle
    // list shorter than the points raises the invalid-argument exception with nothing changed.
    static constexpr BYTE kLayoutMirrorVertical = 0x01;
    static constexpr BYTE kLayoutMirrorVerticalAlternate = 0x02;
    static constexpr BYTE kLayoutMirrorHorizontal = 0x04;
    static constexpr BYTE kLayoutMirrorHorizontalAlternate = 0x08;
    void LayoutCopy(const CPoints* points, int refX, int refY, const CWordArray* angles, BYTE options, BOOL keep);

    // ---- Clipboard: copy, cut, delete and paste (HoopdeskDocClipboard.cpp). The block travels
    // under the registered format kClipboardFormat; a paste reads a private copy of it.
    static constexpr UINT ID_EDIT_COPY = 57634;
    static constexpr UINT ID_EDIT_CUT = 57635;
    static constexpr UINT ID_EDIT_DELETE = 8230;
    static constexpr UINT ID_EDIT_PASTE = 57637;
    static constexpr const char* kClipboardFormat = "Hoopdesk Version 9.2";
    void OnEditCopy();
    void OnEditCut();
    void OnEditDelete();
    void OnEditPaste();
    // The clipboard's objects into the active view's selection and its groups, with order the
    // document's sewing order followed by theirs; FALSE when nothing was pasted. A damaged block
    // raises the archive exception with nothing added.
    BOOL ReadClipboardObjects(CSewOrderList& order);
    // The block of the design view's selection and selected groups (the thread list rebuilt for
    // them, the objects, their sewing order).
    void WriteClipboardBlock(CArchive& ar);
    // One block read: the new objects and groups go to the lists (the caller's from then on), their
    // sewing-order elements to elements. Raises the archive exception with nothing made left alive.
    void ReadClipboardBlock(CArchive& ar, CObList& objects, CObList& groups, CSewOrderList& elements);

    // ---- Hand-off from the tracing program and the design browser (HoopdeskDocHandOff.cpp).
    static constexpr UINT ID_IMPORT_FROM_TRACEFORGE = 32786;
    static constexpr const char* kTraceforgeClass = "TraceforgeClass";
    void OnImportFromTraceforge();
    // The tracing program's answers, stored while a hand-off waits for them (the main frame's
    // handlers call them only then).
    void SetSharedMemorySize(int width, int height);
    void SetSharedMemoryData(const BYTE* bytes, size_t size);
    // The tracing program's window while a hand-off waits for its answers, else null.
    HWND GetAwaitedSender() const;
    // The design browser's path: imported only when it names a regular file of a kind ImportFile
    // reads, else the load-failure report. TRUE when the design gained the file's stitches.
    BOOL ImportFileFromPath(LPCTSTR path);
    // A stitch file read as the design (into the new, empty one): the import leaves no undo step
    // and no modified flag, as a read.
    BOOL ReadStitchFileAsDesign(LPCTSTR path);
    static BOOL IsImportableDesignPath(const CString& path);
    // The hand-off's data block: the design thread list, then one stitch list whose colours are
    // indexes into it. Raises the archive exception for a damaged block.
    void ReadHandOffBlock(CArchive& ar, CSew& stitches);
    // The block as the tracing program writes it: the thread list of the stitches' colours, then
    // the stitches.
    void WriteHandOffBlock(CArchive& ar, const CSew& stitches);
    BOOL m_bAwaitingTraceforge = FALSE;

    // ---- Members (the design and its settings).
    CObList m_ObjList;      // owned design objects, in drawing order
    CObList m_GroupList;    // owned groups
    CObList m_NameDropList; // points into m_ObjList
    CSewOrderList m_SewOrderList;
    CWrkSheet m_WrkSheet;
    CEmbThreadColArray m_EmbThreadColArray;
    CTilePatArray m_TilePatArray;
    CTilePatArray m_MotifPatArray;
    CFeatherPatArray m_FeatherPatArray;

    int m_nSaveVersion = 90;
    int m_nLoadVersion = 90;
    int m_nReadWarnings = 0;
    CString m_strSaveDirectory;
    CString m_strReadPath;
    int m_nMaskType = 1;
    int m_nOptimizeHoopChange = 0;
    int m_nCurrentPart = -1;
    int m_nMachinePartCount = 0;
    int m_nMinimumThreadCutLength = 10;
    void* m_hSharedMemory = nullptr;
    void* m_hTraceforgeWnd = nullptr;
    int m_nSharedWidth = 0;
    int m_nSharedHeight = 0;
    int m_bBuildingMachineData = 0;
    int m_nOptimizeEntryExitPoint = 0;
    // The sewing default of new objects; the editing view copies its own in at each tool change.
    int m_nNewObjSewDefault = 2;
    int m_bNoImagePath = 0;
    int m_bRebuildDisplay = 1;
    BOOL m_bRedrawWhenMade = FALSE;
    int m_bRebuildHoop = 1;
    int m_bRebuildSelection = 1;
    int m_nSaveMode = 101;
    int m_bCardWritten = 0;
    int m_nCornerRadius = 100;
    int m_nPointEditResult = 0;
    BOOL m_bDividerMessageOff = FALSE;
    // Fit-text-to-path dialog's last settings.
    int m_nFitTextSettings[4] = {1, 0, 0, 0};
    // How a new text lies against the point the text tools clicked: the tools hand it to the text
    // input dialog, which alone gives it its meaning.
    BOOL m_bNewTextPlacement = FALSE;
    // Default sewing of new outline and punched objects (their current colours among it) and of
    // new letters.
    CPathSewing m_PathSewing;
    CPunchSewing m_PunchSewing;
    CLetterSewDefaults m_TextSewing;
    CLetterSewDefaults m_MonogramSewing;
    CTextDefaults m_TextDefaults;
    // Current thread colours of new letters (colour database ids).
    UINT m_nTextLineColor = 0;
    UINT m_nMonogramLineColor = 0;
    UINT m_nTextRegionColor = 0;
    UINT m_nMonogramRegionColor = 0;
    UINT m_nSmallTextRegionColor = 0;
    LOGFONT m_TextLogFont{};
    LOGFONT m_SmallTextLogFont{};
    LOGFONT m_MonogramLogFont{};
    CString m_strDesignProperty[5];
    CUndoManager m_UndoManager{kMaxUndoSteps};
    BYTE m_bNoRecentFile = 0;
    BYTE m_bSavingCopy = 0;

    // ---- Vector clip art (HoopdeskDocClipArt.cpp): SVG clip art imported as outline objects,
    // one undo step, grouped when it makes more than one object.
    static constexpr UINT ID_IMPORT_VECTOR_IMAGE = 8963;
    static constexpr const char* kVectorImageDirectory = "VectorImageDirectory";
    static constexpr const char* kVectorImagePreview = "VectorImagePreview";
    void OnImportVectorImage();
    // The import of a chosen clip-art file (the command once the dialog has answered).
    void ImportVectorImage(const CString& path);
    // Where a picture of the size (tenths of a millimetre) goes on the page.
    static CRect GetClipArtTargetRect(const CRect& page, int width, int height);
    // The sewing attributes every imported region gets, for the edition's language, its
    // second colour and its stitch direction.
    static CPathAttributes ClipArtSewAttributes(int languageID, UINT secondColor, int directionAngle);
    // ---- Imports and exports (HoopdeskDocImport*.cpp, HoopdeskDocExport.cpp).
    // Adds the design of a file to the open one as one undo step, its objects selected; the reader
    // goes by the path's last three characters. With a drop point the design is centred on it,
    // else on the page; fit mode and target are for native files only (0 none, 1 stretched, 2 one
    // common factor). Failures are reported unless m_bQuietImport is set; the design is then
    // unchanged.
    void ImportFile(const CString& path, CPoint* dropPoint, int fitMode, CRect* target);
    BOOL ImportHusFile(const CString& path, CPoint* dropPoint);
    BOOL ImportWithFilter(CArchive& ar, CStitchFilter* filter, CPoint* dropPoint);
    // 0 not such a file or unreadable (the caller reports), 10 imported, 20 refused and reported.
    static constexpr int kImportFailed = 0;
    static constexpr int kImportDone = 10;
    static constexpr int kImportRefused = 20;
    int ImportPesFile(CArchive& ar, CPoint* dropPoint, int fitMode, CRect* target);
    int ImportPecFile(CArchive& ar, CPoint* dropPoint);
    BOOL AddImportedStitches(CMExeEmb* block, CPoint* dropPoint);
    // The import dialog's card design at the page's centre, as one undo step, under the wait
    // cursor; a design that cannot be decoded is reported. The dialog keeps the design.
    void ImportCardDesign(CMExeEmb* block);
    int m_bQuietImport = 0;
    // The read of a design of its own that finds out whether a file reads whole before it
    // replaces the open one: its TrueType letters get no glyphs.
    BOOL m_bTrialRead = FALSE;
    // The objects of a file's object block as a trial read found them, before any step after
    // the block changed them: the read of the same file that follows takes them instead of
    // reading the block again. Where the trial stopped and what it left for that read is told
    // in HoopdeskDocSerialize.cpp.
    struct CObjectBlockReadAhead {
        CObjectBlockReadAhead() = default;
        CObjectBlockReadAhead(const CObjectBlockReadAhead&) = delete;
        CObjectBlockReadAhead& operator=(const CObjectBlockReadAhead&) = delete;
        // Deletes what no read took.
        ~CObjectBlockReadAhead();
        // The file as the trial found it before it read: a file changed since is read anew.
        CString path;
        ULONGLONG size = 0;
        long long modified = 0;
        // Set once the trial kept the block.
        BOOL kept = FALSE;
        int version = 0;
        // The block's place in the file: from the first object record to the sewing order.
        ULONGLONG begin = 0;
        ULONGLONG end = 0;
        CObList objects;  // owned
        CObList groups;   // owned
        CObList nameDrop; // points into objects
        // What the records told the document as they were read.
        int readWarnings = 0;
        DWORD fontSubstitution = 0;
    };
    // The export command: a file name and format asked for, the whole design written as one
    // stitch list. The export operations build that list and hand it to a filter.
    static constexpr UINT ID_FILE_EXPORT = 32827;
    void OnFileExport();
    BOOL ExportWithFilter(CArchive& ar, CStitchFilter* filter);
    BOOL ExportHus(const CString& path);

    // ---- Edit commands on the selection (HoopdeskDocEditCommands.cpp). Without an editing view
    // they do nothing.
    void OnMirrorVertical();
    void OnMirrorHorizontal();
    void OnAlignLeft();
    void OnAlignCenter();
    void OnAlignRight();
    void OnAlignTop();
    void OnAlignMiddle();
    void OnAlignBottom();
    // A factor of 0 or below is refused (nothing could scale the selection back).
    void OnNumericSize();
    void OnNumericRotate();
    void OnCenterOnPage();
    void OnGroupSelection();
    void OnUngroupSelection();
    void OnToStraightLine();
    void OnToCurvedLine();
    void OnToSmoothPoint();
    void OnToSymmetryPoint();
    void OnToCuspPoint();
    void OnDeletePoints();
    void OnConvertToStitches();
    // The size dialog's factors: percentages, or new over old sizes (1.0 for an old size of 0),
    // averaged with keep proportions when both old sizes are above 0.
    static void ComputeNumericSizeFactors(const CNumericSizeAnswer& answer, float* sx, float* sy);

    // ---- Design settings (HoopdeskDocDesignSettings.cpp).
    static constexpr UINT IDS_DESIGN_SETTINGS_CAPTION = 8853;
    void OnDesignSettings();
    // The sheet's entries back in the document's units: a custom side in whole millimetres, the
    // overlap in millimetres, the thread-cut length in tenths of a millimetre.
    static int CustomSideFromEntry(float entered, int unit);
    static float OverlapFromEntry(float entered, int unit);
    static int ThreadCutFromEntry(float entered, int unit);

    // ---- The small commands of the command block (HoopdeskDocSmallCommands.cpp).
    void OnFileSave();
    void OnFileSaveAs();
    void OnEditSelectedText();
    void OnConvertStitchesToBlocks();
    void OnOptimizeEntryExitPoint();
    void OnSplitStitchObjects();
    void OnConvertTextToOutlines();
    void OnImportDecorativePattern();
    // Command 8952 belongs to the main frame.
    void OnPassToMainFrame();

    // ---- Enabling rules of the document's commands (HoopdeskDocCommandRules.cpp): one table
    // of rules by command id that every update handler reads. Cheap and without side effects:
    // they run for every visible element at idle.
    // The rule's answer for the command: 1 enabled, 0 disabled, -1 no rule. check receives the
    // check mark where the rule sets one (-1 otherwise).
    int EvaluateCommandRule(UINT id, int* check = nullptr);
    void ApplyCommandRule(CCmdUI* cmdUI);
    void OnUpdateNeedsSelection(CCmdUI* cmdUI);
    void OnUpdateDelete(CCmdUI* cmdUI);
    void OnUpdateMirror(CCmdUI* cmdUI);
    void OnUpdateEditPaste(CCmdUI* cmdUI);
    void OnUpdateAlign(CCmdUI* cmdUI);
    void OnUpdateNumericSize(CCmdUI* cmdUI);
    void OnUpdateNumericRotate(CCmdUI* cmdUI);
    void OnUpdateFitTextToPath(CCmdUI* cmdUI);
    void OnUpdateReleaseTextFromPath(CCmdUI* cmdUI);
    void OnUpdateFileSave(CCmdUI* cmdUI);
    void OnUpdateFileSaveAs(CCmdUI* cmdUI);
    void OnUpdateEditSelectedText(CCmdUI* cmdUI);
    void OnUpdateTrueTypeFont(CCmdUI* cmdUI);
    void OnUpdateStitchObjects(CCmdUI* cmdUI);
    void OnUpdateFileExport(CCmdUI* cmdUI);
    void OnUpdateTextToOutlines(CCmdUI* cmdUI);
    void OnUpdateOptimizeEntryExitPoint(CCmdUI* cmdUI);
    void OnUpdateGroup(CCmdUI* cmdUI);
    void OnUpdateConvertTextToOutlines(CCmdUI* cmdUI);
    void OnUpdateStitchObjectsOrHighlight(CCmdUI* cmdUI);
    void OnUpdateDecorativePattern(CCmdUI* cmdUI);
    void OnUpdateGroupSelection(CCmdUI* cmdUI);
    void OnUpdateUngroupSelection(CCmdUI* cmdUI);
    void OnUpdateToStraightLine(CCmdUI* cmdUI);
    void OnUpdateToCurvedLine(CCmdUI* cmdUI);
    void OnUpdateToSmoothPoint(CCmdUI* cmdUI);
    void OnUpdateToSymmetryPoint(CCmdUI* cmdUI);
    void OnUpdateToCuspPoint(CCmdUI* cmdUI);
    void OnUpdateDeletePoints(CCmdUI* cmdUI);
    void OnUpdateConvertToStitches(CCmdUI* cmdUI);
    void OnUpdateImportFromTraceforge(CCmdUI* cmdUI);
    void OnUpdateOffsetOutlines(CCmdUI* cmdUI);
    void OnUpdateStampFromSelection(CCmdUI* cmdUI);
    void OnUpdateNeedsEditingView(CCmdUI* cmdUI);

    // ---- Text on a path (HoopdeskDocTextPath.cpp): only with the select tool and a selection.
    void OnFitTextToPath();
    void OnReleaseTextFromPath();

    // ---- Outline conversions (HoopdeskDocOutlines.cpp).
    void OnTextToOutlines();
    void OnOffsetOutlines();
    // Offsets of the first object's outline at k x distance (tenths of a millimetre, k = 1 to
    // count); FALSE as soon as one yields nothing (earlier objects stay), else TRUE with at least
    // one object. Results not strictly inside -4000..6000 are dropped.
    BOOL CreateOffsetOutlines(const CObList& selection, float distance, int count, int mode, CObList& out);
    // The dialog's preview: distance in millimetres; the commands run directly and go to commands.
    BOOL PreviewOffsetOutlines(float distance, int count, int mode, CObList& commands, CObList& objects);
    // One outline object per letter contour of the selected texts (holes attached to the outer
    // contour before them), with the number of contours per letter.
    void MakeTextContourOutlines(const CObList& selection, CObList& out, CWordArray& counts);

    // ---- Stamps from the selection (HoopdeskDocStamp.cpp).
    static constexpr UINT IDS_STAMP_REFUSED = 642;
    void OnStampFromSelectionLine();
    void OnStampFromSelectionArea1();
    void OnStampFromSelectionArea2();
    void MakeStampFromSelection(int mode);
    BOOL FindStampPair(IDesignView& view, CEmbObj** target, CEmbObj** source, BOOL* hasLine, BOOL* hasRegion);
    // The outline mapped into the stamp's 1024 x 1024 space; with computeRect the rectangle is the
    // outline's bounding box, else the given one. A closed outline repeats its first point.
    static void GetNormalizedOutline(CEmbPath* path, CPoints& out, BOOL computeRect, CRect& rect);

    // ---- Writing the design to a card (HoopdeskDocCardWrite.cpp): one machine stitch block per
    // hoop part, checked against the card in the writer (a divided design that does not fit
    // offers its parts), then written; a successful write sets m_bCardWritten.
    void OnWriteToCard();
    void OnUpdateWriteToCard(CCmdUI* cmdUI);
    // Clears the card-written flag, runs the command and gives the flag.
    BOOL WriteToCardWithResult();

private:
    // The stitches DrawDesignStitches collected last from stitch-data objects alone, beside
    // copies of the lists it collected them from (every present part's, those without needle
    // moves too): the same lists unchanged give the same stitches, and a list changed since is
    // no longer the copy's.
    struct CDrawnCollection {
        std::vector<CSew> from;
        CSew collected;
    };
    CDrawnCollection m_DrawnCollection;

    void ReadPageFromProfile();
    int LanguageID() const;
    // The framework's reading of a design file, without asking to save the design first.
    BOOL ReadDesignFile(LPCTSTR path);
    // FALSE, with what the read told told to the user, when the file does not read whole.
    BOOL ReadsWhole(LPCTSTR path);
    BOOL ReadDesignFileHere(LPCTSTR path);
    // The settings of this design that the objects' records consult as they are read (the
    // default sewings whose patterns a record takes, the corner radius...), given to a trial.
    void CopyReadSettingsTo(CHoopdeskDoc& trial) const;
    // The trial's side: the block's objects kept aside after the checks that refuse a file,
    // then the trial ends (TRUE). FALSE when this read keeps nothing.
    BOOL KeepObjectBlock(CArchive& ar, int version, ULONGLONG begin, CObList& read);
    // The read's side: the trial's objects taken into read, joined to this design, the archive
    // past their block; FALSE (read the block) when there are none for this file and place.
    BOOL TakeObjectBlock(CArchive& ar, int version, CObList& read);
    // A trial's block handed to this design: its objects join this design's services at once,
    // the trial's going with the trial.
    void TakeReadAhead(std::unique_ptr<CObjectBlockReadAhead> ahead);
    void WriteNativeFile(CArchive& ar);
    void ReadNativeFile(CArchive& ar);
    // A refused file: reported (message 323, or the framework's report of a damaged file), the
    // document emptied and the read path cleared.
    void RefuseNativeFile(CArchive& ar, BOOL unknownVersion);
    const CPathAttributes& DefaultPathRecord(const AttrSetKey& key) const;
    CPathAttributes& DefaultPathRecord(const AttrSetKey& key);

    CWindowlessDocServices m_OwnServices; // until the frame installs its own
    IHoopdeskDocServices* m_pServices = &m_OwnServices;
    CDesignServices m_DesignServices;
    bool m_bColorsLoaded = false;
    // A trial's block: the trial fills it, the read that follows takes it (CObjectBlockReadAhead).
    std::unique_ptr<CObjectBlockReadAhead> m_pReadAhead;

    // ---- Imports and exports.
    // The object placed on the drop point (else the page's centre), selected and added as one
    // undo step; then the select tool.
    void AddImportedStitchObject(std::unique_ptr<CEmbOne> object, CPoint* dropPoint);
    // Every object's stitches in sewing order, with the design's box as their mask.
    void BuildExportStitches(CMorvSew& sew);

    // ---- The document's message map (HoopdeskDocMessageMap.cpp).
    DECLARE_MESSAGE_MAP()
};
