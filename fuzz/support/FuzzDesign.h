// A design as the design objects see it while it loads: the document's thread list and pattern
// tables (copies of the stitch settings', so that taking a pattern in changes nothing between
// inputs), the file version and language the input chooses, the windowless view and application
// over the system colour chart, and fonts whose letters are placeholder boxes. While it lives,
// every archive that Media.h makes carries its services as well as the stitch settings, as a
// document's archives carry its own.
#pragma once

#include "fuzz/support/FuzzFonts.h"
#include "fuzz/support/StitchSettings.h"

#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/punch/PunchAttributes.h"
#include "editor/model/services/WindowlessServices.h"
#include "stitch/patterns/TilePat.h"

#include <functional>
#include <vector>

class CFuzzDesign : public IDesignDocument {
public:
    CFuzzDesign(int version, int language)
        : m_nVersion(version), m_TilePats(stitchsettings::PatternTable()),
          m_MotifPats(stitchsettings::PatternTable()),
          m_Windowless(*this, language, SystemColorDB(), &m_Fonts),
          m_PreviousSetup(fuzzmedia::ArchiveSetup()) {
        m_Default.m_Attr = CPathAttributes::BuiltIn(language);
        // Two feather patterns in the table, so that an index of either reads back.
        for (int preset : {0, 3}) {
            CFeatherPat feather(preset);
            m_FeatherPats.Add(feather);
        }
        m_ThreadList.Copy(stitchsettings::ThreadList());
        for (const CEmbThreadCol& thread : stitchsettings::ThreadList())
            m_Threads.push_back(thread.GetID());
        fuzzmedia::ArchiveSetup() = [previous = m_PreviousSetup, services = Services()](CArchive& ar) {
            if (previous)
                previous(ar);
            CDesignServices::Of(ar) = services;
        };
    }
    ~CFuzzDesign() override { fuzzmedia::ArchiveSetup() = m_PreviousSetup; }
    CFuzzDesign(const CFuzzDesign&) = delete;
    CFuzzDesign& operator=(const CFuzzDesign&) = delete;

    const CDesignServices& Services() const { return m_Windowless.Services(); }

    const CPathSewing& GetDefaultSewing() const override { return m_Default; }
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
    int GetSaveVersion() const override { return m_nVersion; }
    int GetLoadVersion() const override { return m_nVersion; }
    CSewOrderList& GetSewOrderList() override { return m_SewOrder; }
    int GetCornerRadius() const override { return 100; }
    CEmbThreadColArray* GetThreadColArray() override { return &m_ThreadList; }
    void SetPointEditResult(int) override {}
    BOOL IsMultiNeedleHoop() const override { return FALSE; }
    BOOL IsDesignTurned90() const override { return FALSE; }
    BOOL IsDividerMessageSuppressed() const override { return TRUE; }
    const CPunchSewing& GetPunchSewing() const override { return m_Punch; }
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
    void InvalidateOrderStitchData() override {}
    void GetLetterPatterns(BOOL, CTilePat* fill, CTilePat* motif) const override {
        *fill = CTilePat();
        *motif = CTilePat();
    }

    // The version of the file being loaded and saved from now on.
    void SetVersion(int version) { m_nVersion = version; }
    // Takes a thread into the design's thread list, as a document does with the colours of an
    // old file's objects before it saves them in a newer version.
    void AddThread(UINT id) {
        if (GetThreadIndex(id) < int(m_Threads.size()))
            return;
        m_Threads.push_back(id);
        CEmbThreadCol thread("", RGB(0, 0, 0), "", ThreadUser, "", "", id);
        m_ThreadList.Add(thread);
    }

private:
    static BOOL Copy(const CTilePatArray& table, int index, CTilePat* pattern) {
        if (index < 0 || index >= table.GetSize())
            return FALSE;
        *pattern = table.GetAt(index);
        return TRUE;
    }
    static int TakeIn(CTilePatArray& table, const CTilePat& pattern) {
        const int index = table.GetTilePatID(pattern);
        if (index == table.GetSize()) {
            CTilePat copy(pattern);
            table.Add(copy);
        }
        return index;
    }

    int m_nVersion;
    CPathSewing m_Default;
    CPunchSewing m_Punch;
    CFeatherPatArray m_FeatherPats;
    std::vector<UINT> m_Threads;
    CEmbThreadColArray m_ThreadList;
    CTilePatArray m_TilePats;
    CTilePatArray m_MotifPats;
    CSewOrderList m_SewOrder;
    CFuzzFonts m_Fonts;
    CWindowlessServices m_Windowless;
    std::function<void(CArchive&)> m_PreviousSetup;
};
