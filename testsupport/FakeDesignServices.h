// A recording fake of the services of a design (editor/model/services), for the tests of the file
// formats, the design objects and whatever stands above them: the document's tables and versions
// are plain members to set, the view maps m_nScale design units to a pixel, and every call that
// would show, select, repaint or report something is recorded for the test to look at. It stands
// on Seamcore (patterns, stitch segments) and Sharedbase (colour database), which a test using it
// links itself. The default sewing of new outline objects is the objects' own type: a test that
// makes outline objects points m_pDefaultSewing at one, a test that makes punched objects
// m_pPunchSewing.
#pragma once

#include "editor/model/services/DesignServices.h"

#include "charts/ColData.h"
#include "charts/EmbThreadColArray.h"
#include "stitch/patterns/FeatherPat.h"
#include "stitch/patterns/StampInfo.h"
#include "stitch/patterns/TilePat.h"

#include "platform/core/base/Exceptions.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

class FakeDesignServices : public IDesignDocument, public IDesignView, public IDesignApplication {
public:
    FakeDesignServices() = default;
    FakeDesignServices(const FakeDesignServices&) = delete;
    FakeDesignServices& operator=(const FakeDesignServices&) = delete;

    // All three parts answered by this fake.
    CDesignServices Services() { return CDesignServices{this, this, this}; }

    // ---- The document.
    const CPathSewing& GetDefaultSewing() const override {
        if (!m_pDefaultSewing)
            throw CNotSupportedException("the fake document has no default sewing");
        return *m_pDefaultSewing;
    }
    UINT GetThreadID(int index) const override {
        if (index < 0)
            AfxThrowInvalidArgException();
        return index < int(m_Threads.size()) ? m_Threads[size_t(index)] : 103;
    }
    int GetThreadIndex(UINT id) const override {
        for (size_t i = 0; i < m_Threads.size(); ++i)
            if (m_Threads[i] == id)
                return int(i);
        return int(m_Threads.size());
    }
    BOOL GetTilePat(int index, CTilePat* pattern) const override { return Copy(m_TilePats, index, pattern); }
    BOOL GetMotifPat(int index, CTilePat* pattern) const override {
        return Copy(m_MotifPats, index, pattern);
    }
    int GetTilePatID(const CTilePat& pattern) override { return TakeIn(m_TilePats, pattern); }
    int GetMotifPatID(const CTilePat& pattern) override { return TakeIn(m_MotifPats, pattern); }
    CTilePatArray* GetTilePatArray() override { return &m_TilePats; }
    int GetSaveVersion() const override { return m_nSaveVersion; }
    int GetLoadVersion() const override { return m_nLoadVersion; }
    CSewOrderList& GetSewOrderList() override { return m_SewOrder; }
    int GetCornerRadius() const override { return m_nCornerRadius; }
    // The thread list as the stitch segments see it: one thread per entry of m_Threads. Made
    // again only when it no longer is that (m_Threads or the list changed): every stored
    // segment asks for it.
    CEmbThreadColArray* GetThreadColArray() override {
        const CEmbThreadCol blank("", RGB(0, 0, 0), "", 0, "", "", 0);
        bool current = m_ThreadList.GetSize() == INT_PTR(m_Threads.size());
        for (size_t i = 0; current && i < m_Threads.size(); ++i) {
            const CEmbThreadCol& thread = m_ThreadList[INT_PTR(i)];
            current = thread.GetID() == m_Threads[i] && thread == blank;
        }
        if (current)
            return &m_ThreadList;
        m_ThreadList.RemoveAll();
        for (UINT id : m_Threads) {
            CEmbThreadCol thread("", RGB(0, 0, 0), "", 0, "", "", id);
            m_ThreadList.Add(thread);
        }
        return &m_ThreadList;
    }
    void SetPointEditResult(int result) override { m_nPointEditResult = result; }
    BOOL IsMultiNeedleHoop() const override { return m_bMultiNeedle; }
    BOOL IsDesignTurned90() const override { return m_bTurned90; }
    BOOL IsDividerMessageSuppressed() const override { return m_bDividerMessageOff; }
    // Punched objects.
    const CPunchSewing& GetPunchSewing() const override {
        if (!m_pPunchSewing)
            throw CNotSupportedException("the fake document has no punch sewing");
        return *m_pPunchSewing;
    }
    BOOL GetFeatherPat(int index, CFeatherPat* pattern) const override {
        if (index < 0 || index >= m_FeatherPats.GetSize())
            return FALSE;
        *pattern = m_FeatherPats.GetAt(index);
        return TRUE;
    }
    int GetFeatherPatID(const CFeatherPat& pattern) override {
        const int index = m_FeatherPats.GetFeatherPatID(pattern);
        if (index == m_FeatherPats.GetSize()) {
            CFeatherPat copy(pattern);
            m_FeatherPats.Add(copy);
        }
        return index;
    }
    void InvalidateOrderStitchData() override { ++m_nOrderStitchInvalidations; }
    // Lettering.
    void GetLetterPatterns(BOOL monogram, CTilePat* fill, CTilePat* motif) const override {
        *fill = monogram ? m_MonogramFill : m_LetterFill;
        *motif = monogram ? m_MonogramMotif : m_LetterMotif;
    }
    // The object list is the test's: without m_AppendObject the fake takes no objects.
    BOOL AppendObject(CEmbObj* object) override { return m_AppendObject ? m_AppendObject(object) : FALSE; }

    // ---- The view: m_nScale design units per pixel, design (0, 0) at pixel (0, 0).
    void LogicalToDevicePoint(CPoint& p) const override { p = CPoint(p.x / m_nScale, p.y / m_nScale); }
    void DeviceToLogicalPoint(CPoint& p) const override { p = CPoint(p.x * m_nScale, p.y * m_nScale); }
    void InvalidateObject(CEmbObj* object) override { m_Invalidated.push_back(object); }
    int GetDisplayMode() const override { return m_nDisplayMode; }
    void SetDisplayMode(int mode) override { m_nDisplayMode = mode; }
    void InvalidateView() override { ++m_nViewInvalidations; }
    void DrawMarkBitmap(UINT id, int x, int y) override { m_Pictures.push_back({id, x, y}); }
    void GetViewZoom(int& h, int& v) const override {
        h = m_nZoomH;
        v = m_nZoomV;
    }
    int GetMinimumZoom() const override { return m_nMinimumZoom; }
    CEmbObj* GetFirstSelected() const override { return m_pSelected; }
    void ClearSelection() override { m_pSelected = nullptr; }
    void SelectObjectOrGroup(CEmbObj* object) override { m_pSelected = object; }
    void UpdateSewingOrderWindow(BOOL keep, BOOL refresh) override {
        m_OrderUpdates.push_back({keep, refresh});
    }
    void RefreshThreadColorTab() override { ++m_nColorTabRefreshes; }
    // The selection lists are plain members; the calls that change the selection are recorded
    // (a fake that knows the design objects keeps m_Selection from them).
    CObList& GetSelection() override { return m_Selection; }
    CObList& GetSelectedGroups() override { return m_SelectedGroups; }
    void AddToSelection(CEmbObj* object, BOOL pointEdit) override {
        m_AddedToSelection.push_back({object, pointEdit});
    }
    void RemoveFromSelection(CEmbObj* object) override { m_RemovedFromSelection.push_back(object); }
    void SelectLinkedObjects(int mode) override { m_LinkedSelections.push_back(mode); }
    BOOL GetTextFrameRect(CEmbObj* object, CRect* rect) override {
        const auto frame = m_TextFrames.find(object);
        if (frame == m_TextFrames.end())
            return FALSE;
        *rect = frame->second;
        return TRUE;
    }
    CEmbObj* GetStampEditTarget() const override { return m_pStampEditTarget; }
    // The view's client area: a context the test makes (none: a view without a window).
    std::unique_ptr<CDC> GetClientDC() override { return m_MakeClientDC ? m_MakeClientDC() : nullptr; }
    // What the undo store changes of the view.
    void SetCurrentStamp(const CStampInfo& stamp, int index) override {
        m_CurrentStamp = stamp;
        m_nCurrentStamp = index;
        ++m_nCurrentStampSets;
    }
    void StopStampAnimation() override { ++m_nStampAnimationStops; }
    void ClearHighlightedObject() override { ++m_nHighlightClears; }
    void RefreshStampDialog() override { ++m_nStampDialogRefreshes; }
    void MarkPictureStale() override { ++m_nPictureStaleMarks; }

    // ---- The application.
    int GetLanguageID() const override { return m_nLanguage; }
    // Recognisable stand-ins for the colour database's conversions: basic number n is id
    // 1000 + n, and id i is basic number i + 7.
    UINT ConvToSewID(WORD basic) const override { return 1000u + basic; }
    int ConvToBasicColor(UINT id) const override { return int(id) + 7; }
    COLORREF GetRGBValue(UINT id) const override { return RGB(BYTE(id), 0, 1); }
    // By default an empty database: every thread is drawn black, and no basic colour has a
    // thread. A test that stores basic colours points it at a real chart.
    CColData* GetColData() override { return m_pColData; }
    void Beep() override { ++m_nBeeps; }
    void ShowMessage(UINT id) override { m_Messages.push_back(id); }
    void SetStatusText(UINT id) override { m_StatusTexts.push_back(id); }
    void OnSelectionChanged() override { ++m_nSelectionChanges; }
    void BackToSelect() override { ++m_nBackToSelect; }
    void SetProgressSource(int source) override { m_nProgressSource = source; }
    LONG_PTR SendProgressMessage(DWORD message, DWORD w, DWORD l) override {
        m_Progress.push_back({message, w, l});
        return 0;
    }
    // Counts the turns of the wait, in which a window would handle its messages.
    void WaitWhileWorking(const std::function<bool()>& finished) override {
        ++m_nWaits;
        while (!finished())
            ++m_nWaitTurns;
    }
    int GetCurrentTool() const override { return m_nTool; }
    int GetTrimSetting() const override { return m_nTrimSetting; }
    void ShowWholePage() override { ++m_nWholePageShows; }

    struct Picture {
        UINT id;
        int x, y;
        bool operator==(const Picture&) const = default;
    };

    // The document.
    const CPathSewing* m_pDefaultSewing = nullptr;
    std::vector<UINT> m_Threads;
    CTilePatArray m_TilePats;
    CTilePatArray m_MotifPats;
    int m_nSaveVersion = 92;
    int m_nLoadVersion = 92;
    CSewOrderList m_SewOrder;
    int m_nCornerRadius = 100;
    int m_nPointEditResult = -1;
    BOOL m_bMultiNeedle = FALSE;
    BOOL m_bTurned90 = FALSE;
    BOOL m_bDividerMessageOff = FALSE;
    CEmbThreadColArray m_ThreadList;
    // Punched objects.
    const CPunchSewing* m_pPunchSewing = nullptr;
    CFeatherPatArray m_FeatherPats;
    int m_nOrderStitchInvalidations = 0;
    std::function<BOOL(CEmbObj*)> m_AppendObject;
    // Lettering: the current patterns of letters and of monograms.
    CTilePat m_LetterFill, m_LetterMotif, m_MonogramFill, m_MonogramMotif;
    // The view.
    int m_nScale = 1;
    int m_nDisplayMode = 0;
    int m_nViewInvalidations = 0;
    int m_nZoomH = 100;
    int m_nZoomV = 100;
    int m_nMinimumZoom = 10;
    CEmbObj* m_pSelected = nullptr;
    std::vector<std::pair<BOOL, BOOL>> m_OrderUpdates;
    int m_nColorTabRefreshes = 0;
    std::vector<CEmbObj*> m_Invalidated;
    std::vector<Picture> m_Pictures;
    CObList m_Selection;
    CObList m_SelectedGroups;
    std::vector<std::pair<CEmbObj*, BOOL>> m_AddedToSelection;
    std::vector<CEmbObj*> m_RemovedFromSelection;
    std::vector<int> m_LinkedSelections;
    std::map<CEmbObj*, CRect> m_TextFrames; // the frames GetTextFrameRect answers
    CEmbObj* m_pStampEditTarget = nullptr;
    std::function<std::unique_ptr<CDC>()> m_MakeClientDC;
    CStampInfo m_CurrentStamp;
    int m_nCurrentStamp = -1;
    int m_nCurrentStampSets = 0;
    int m_nStampAnimationStops = 0;
    int m_nHighlightClears = 0;
    int m_nStampDialogRefreshes = 0;
    int m_nPictureStaleMarks = 0;
    // The application.
    int m_nLanguage = 0;
    int m_nBeeps = 0;
    std::vector<UINT> m_Messages;
    std::vector<UINT> m_StatusTexts;
    int m_nSelectionChanges = 0;
    int m_nBackToSelect = 0;
    int m_nProgressSource = 0;
    std::vector<std::array<DWORD, 3>> m_Progress;
    int m_nWaits = 0;
    int m_nWaitTurns = 0;
    int m_nTool = 0;
    int m_nTrimSetting = 1;
    int m_nWholePageShows = 0;
    CColData m_ColData;
    CColData* m_pColData = &m_ColData;

private:
    static BOOL Copy(const CTilePatArray& table, int index, CTilePat* pattern) {
        if (index < 0 || index >= table.GetSize())
            return FALSE;
        *pattern = table.GetAt(index);
        return TRUE;
    }
    static int TakeIn(CTilePatArray& table, const CTilePat& pattern) {
        for (INT_PTR i = 0; i < table.GetSize(); ++i)
            if (table.GetAt(i) == pattern)
                return int(i);
        CTilePat copy(pattern);
        return int(table.Add(copy));
    }
};

} // namespace testsupport
