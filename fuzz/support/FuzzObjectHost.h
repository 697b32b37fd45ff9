// The editor's services as the design objects see them while a design loads: the design's
// thread list and pattern tables (copies of the stitch settings', so that taking a pattern in
// changes nothing between inputs), the file version and language the input chooses, and a view
// at one design unit per pixel.
#pragma once

#include "fuzz/support/StitchSettings.h"

#include "editor/objects/base/WindowlessObjectHost.h"
#include "editor/objects/path/PathAttributes.h"

class CFuzzObjectHost : public CWindowlessObjectHost {
public:
    CFuzzObjectHost(int version, int language)
        : m_nVersion(version), m_nLanguage(language), m_TilePats(stitchsettings::PatternTable()),
          m_MotifPats(stitchsettings::PatternTable()) {
        m_Default.m_Attr = CPathAttributes::BuiltIn(language);
        m_ThreadList.Copy(stitchsettings::ThreadList());
        for (const CEmbThreadCol& thread : stitchsettings::ThreadList())
            m_Threads.push_back(thread.GetID());
        m_previous = SetObjectHost(this);
    }
    ~CFuzzObjectHost() override { SetObjectHost(m_previous); }
    CFuzzObjectHost(const CFuzzObjectHost&) = delete;
    CFuzzObjectHost& operator=(const CFuzzObjectHost&) = delete;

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
    BOOL GetMotifPat(int index, CTilePat* pattern) const override { return Copy(m_MotifPats, index, pattern); }
    int GetTilePatID(const CTilePat& pattern) override { return TakeIn(m_TilePats, pattern); }
    int GetMotifPatID(const CTilePat& pattern) override { return TakeIn(m_MotifPats, pattern); }
    CTilePatArray* GetTilePatArray() override { return &m_TilePats; }
    int GetSaveVersion() const override { return m_nVersion; }
    int GetLoadVersion() const override { return m_nVersion; }
    CSewOrderList& GetSewOrderList() override { return m_SewOrder; }
    CEmbThreadColArray* GetThreadColArray() override { return &m_ThreadList; }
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

    int GetLanguageID() const override { return m_nLanguage; }
    UINT ConvToSewID(WORD basic) const override { return SystemColorDB().ConvToSewID(basic); }
    int ConvToBasicColor(UINT id) const override { return int(SystemColorDB().ConvToBasicColor(id)); }
    COLORREF GetRGBValue(UINT id) const override { return SystemColorDB().GetRGBValue(id); }
    CColData* GetColData() override { return &SystemColorDB(); }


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
    int m_nLanguage;
    CPathSewing m_Default;
    std::vector<UINT> m_Threads;
    CEmbThreadColArray m_ThreadList;
    CTilePatArray m_TilePats;
    CTilePatArray m_MotifPats;
    CSewOrderList m_SewOrder;
    CObjectHost* m_previous = nullptr;
};
