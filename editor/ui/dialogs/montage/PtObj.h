// CPtObj: a drawable parts object, a rectangle with an angle and a full set of drawing
// attributes, which starts from its class's panel of defaults. CPtGdi prepares a device context
// for one object and puts it back afterwards.
#pragma once

#include "editor/ui/dialogs/montage/PartsHost.h"
#include "editor/ui/dialogs/montage/PtPanel.h"

#include "platform/core/base/Rect.h"
#include "platform/framework/CmdTarget.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"

#include <array>
#include <typeinfo>
#include <memory>

class CDC;
class CGdiObject;
class IPartsHost;

// The seven colours as the colour page holds them: fill, background, line, eye, mouth, brows,
// moustache.
using PtColourSlots = std::array<COLORREF, 7>;

class CPtObj : public CCmdTarget, public PtAttributes {
    DECLARE_DYNCREATE(CPtObj)
public:
    // host: the program the object's panel lives in; null keeps a panel of the object's own.
    explicit CPtObj(IPartsHost* host = nullptr);
    CPtObj(IPartsHost* host, const RECT& rect);
    ~CPtObj() override;

    virtual BOOL Create(const RECT& rect, int = 0, int = 0);
    virtual void GetTypeName(CString& name) const;
    virtual CPtPanel* GetPanel();
    virtual int GetAttributeMask(int mask) const { return mask & 127; }
    virtual BOOL CopyAttributes(const CPtObj& source, int mask);
    virtual BOOL LoadAttributes(int mask, int which, CPtPanel* panel);
    virtual BOOL StoreAttributes(int mask, int which, CPtPanel* panel);
    virtual void SetTag(int tag) { m_tag = tag; }
    virtual std::unique_ptr<CPtObj> Clone() const;
    virtual void Draw(CDC* dc, int flags);
    virtual void DrawRect(CDC* dc, const RECT& rect);
    virtual BOOL Offset(int dx, int dy);
    virtual void SetRectFitted(const RECT& rect, int mode, int anchor);
    virtual BOOL SetRect(const RECT& rect);
    virtual BOOL SetAngle(int degrees);
    virtual void OnPropertiesApplied(int) {}
    virtual int GetProperty(int id, int argument, RECT* out) const;
    virtual void GetText(CString& text, int) const { text.Empty(); }

    void CopyFrom(const CPtObj& source);
    COLORREF GetRoleColor(int role) const;
    // direction 0: the object's colours into the slots; 1: the slots into the object.
    void ExchangeColours(PtColourSlots& page, int direction);
    // Draws on the design's background colour (the fill rectangle filled with it first).
    void DrawWithBackground(CDC* dc, const RECT* fill);
    COLORREF BackgroundColour() const;

    IPartsHost* Host() const { return m_pHost; }
    int GetTag() const { return m_tag; }

    CRect m_rect;
    int m_angle = 0;

protected:
    // The panel of the class: found in the program's list by its class, else made, loaded and
    // added there.
    template <class Panel> Panel* FindOrMakePanel();
    void Reset();

    IPartsHost* m_pHost = nullptr;
    int m_unused1 = 0;
    int m_tag = 0;
    int m_unused2 = 0;
    BYTE m_flag1 = 0;
    BYTE m_flag2 = 0;
    CString m_name;
    // Without a program: the panel the object keeps for itself.
    std::unique_ptr<CPtPanel> m_ownPanel;
};

// The anchor point (1..9) of a rectangle: top-left, top-centre, top-right, middle-left,
// middle-right, bottom-left, bottom-centre, bottom-right, centre; anything else top-left.
CPoint PtAnchorPoint(const CRect& rect, int anchor);

class CPtGdi {
public:
    virtual ~CPtGdi() = default;
    void Select(CDC* dc, const CPtObj& obj);
    void Restore(CDC* dc);

private:
    CBrush m_brush;
    CPen m_pen;
    CGdiObject* m_pOldBrush = nullptr;
    CGdiObject* m_pOldPen = nullptr;
    int m_nOldRop = R2_COPYPEN;
    COLORREF m_crOldText = 0;
    COLORREF m_crOldBk = 0xFFFFFF;
};

template <class Panel> Panel* CPtObj::FindOrMakePanel() {
    if (m_pHost) {
        IFacePanel* found = m_pHost->FindPanel([](IFacePanel& p) { return typeid(p) == typeid(Panel); });
        if (found)
            return dynamic_cast<Panel*>(found);
        auto panel = std::make_unique<Panel>(m_pHost);
        panel->LoadProfile();
        Panel* kept = panel.get();
        m_pHost->AddPanel(panel.release());
        return kept;
    }
    if (!dynamic_cast<Panel*>(m_ownPanel.get())) {
        m_ownPanel = std::make_unique<Panel>(nullptr);
        m_ownPanel->LoadProfile();
    }
    return static_cast<Panel*>(m_ownPanel.get());
}
