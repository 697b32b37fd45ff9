// The drawing attributes of the parts objects, and the panel of default attributes that each
// parts class keeps in the program's panel list: a new parts object starts from its class's
// panel, and a finished face goes back into it for the next one. Only the montage panel is saved
// (at exit, section "face").
#pragma once

#include "editor/ui/dialogs/montage/FaceLayout.h"
#include "editor/ui/parts/PartInterfaces.h"

#include "platform/core/base/Object.h"
#include "platform/gdi/objects/GdiTypes.h"

class IPartsHost;

// Attribute groups, by mask bit.
constexpr int kPtBrush = 1;
constexpr int kPtPen = 2;
constexpr int kPtColours = 8;
constexpr int kPtMixMode = 16;
constexpr int kPtRotation = 32;
constexpr int kPtArrows = 64;
// The mask of every group that -1 and 0x80000000 stand for in LoadAttributes and StoreAttributes.
constexpr int kPtAllGroups = kPtBrush | kPtPen | kPtColours | kPtMixMode;
constexpr int kPtLayoutOnly = int(0x80000000u);

struct PtAttributes {
    int PenStyle = 6;
    int PenWidth = 5;
    int PenWidth2 = 5;
    COLORREF PenColor = 0;
    int BrushStyle = 3;
    COLORREF BrushColor = 0x00F0F0;
    int BrushHatch = 0;
    COLORREF BkColor = 0xF0E1FF;
    COLORREF EyeColor = 0xFF0000;
    COLORREF MouColor = 0x0000FF;
    COLORREF BrowsColor = 0x00F0F0;
    COLORREF TacheColor = 0;
    int ROPMode = 13;
    BYTE PenArrowBgn = 0;
    BYTE PenArrowEnd = 0;

    // The defaults of the parts objects for a language (1041: the Japanese edition's colours).
    static PtAttributes Defaults(int languageId);
    // Copies one group (a single mask bit) from other.
    void CopyGroup(const PtAttributes& other, int group);
};

class CPtPanel : public CObject, public PtAttributes, public IFacePanel {
    DECLARE_DYNCREATE(CPtPanel)
public:
    CPtPanel() = default;
    explicit CPtPanel(IPartsHost* host) : m_pHost(host) {}
    // Copies the fourteen attributes (never the montage layout).
    CPtPanel& operator=(const CPtPanel& other);
    CPtPanel(const CPtPanel&) = delete;

    // The pen, brush, background colour, mix mode and arrows (not the feature colours).
    void Serialize(CArchive& ar) override;
    // The seven colours into section "face".
    virtual void SaveProfile();
    // From a panel of this family already in the program's list, else from section "face".
    virtual void LoadProfile();

    BOOL IsMontagePanel() const override { return FALSE; }
    void SaveSettings() override { SaveProfile(); }

    IPartsHost* Host() const { return m_pHost; }
    void SetHost(IPartsHost* host) { m_pHost = host; }

protected:
    IPartsHost* m_pHost = nullptr;
};

class CMontagePanel : public CPtPanel {
    DECLARE_DYNCREATE(CMontagePanel)
public:
    CMontagePanel() = default;
    explicit CMontagePanel(IPartsHost* host) : CPtPanel(host) {}
    using CPtPanel::operator=;

    // The layout only; the inherited attributes are not written.
    void Serialize(CArchive& ar) override;
    void SaveProfile() override;
    void LoadProfile() override;
    BOOL IsMontagePanel() const override { return TRUE; }

    FaceLayout m_layout;
};
