// CFKLink: joins the place where sewing leaves one column (its column-1 point) to the place where
// it enters the next (its column-2 point), with the connecting run the input had between them.
// In a link graph the column-1 column is the child and the column-2 column the parent.
#pragma once

#include "branching/FKCoPoint.h"
#include "branching/FKSew.h"
#include "branching/FKTypes.h"

#include "platform/core/collections/TypedArrays.h"

#include <memory>

class CFKColumnSet;

// Bits of CFKLink::m_Flags.
inline constexpr DWORD FKLINKF_FORWARD = 0x1;   // sewn from column 1 to column 2
inline constexpr DWORD FKLINKF_BACKWARD = 0x2;  // to be turned round (ChageToDir12)
inline constexpr DWORD FKLINKF_CONNECTED = 0x4; // the two columns belong to one tree
inline constexpr DWORD FKLINKF_KIND = 0x18;     // FKLinkKind
inline constexpr int FKLINKF_KIND_SHIFT = 3;

class CFKLink {
public:
    CFKLink() = default;
    CFKLink(const CFKLink&) = default;
    CFKLink& operator=(const CFKLink&) = default;
    // Does not unregister from the columns: the set empties the arrays it invalidates.
    virtual ~CFKLink() = default;

    // Each setter takes the link off its current column's array of its kind (every occurrence),
    // stores the point and lists the link on the new column's array; so the kind comes first.
    void SetColumn1LP(CFKCoPoint p);
    void SetColumn2LP(CFKCoPoint p);
    CFKCoPoint GetColumn1LP() const { return m_Column1LP; }
    CFKCoPoint GetColumn2LP() const { return m_Column2LP; }
    // Both points without column (and off their columns' arrays).
    void Detach();
    // A copy of another kind, registered on the copy's columns.
    std::unique_ptr<CFKLink> CopyAs(FKLinkKind kind) const;

    // 1 when the link already joins vertex 4 of its first column to vertex 1 of its second.
    int Check41Link();
    // Decides the two points (and trims the run) from the input run.
    void MakeLinkPointFromKT340PunchRule(CFKColumnSet* set);
    // Appends the run as run segments cut at the feeds, each reversed when reverse is nonzero.
    void CreateConnectionRun(CFKSew* out, int reverse) const;
    // Turns a backward link round into a forward one.
    void ChageToDir12();
    // Appends a short entry run into the second column to the run.
    void CreateEntryRun();
    // Re-attaches the link at the closest points of the two underlay trees it joins.
    void ChangeToClosestLink();

    FKLinkKind GetKind() const { return FKLinkKind((m_Flags & FKLINKF_KIND) >> FKLINKF_KIND_SHIFT); }
    void SetKind(FKLinkKind kind) {
        m_Flags = (m_Flags & ~FKLINKF_KIND) | (DWORD(kind) << FKLINKF_KIND_SHIFT);
    }
    BOOL IsForward() const { return (m_Flags & FKLINKF_FORWARD) != 0; }
    BOOL IsBackward() const { return (m_Flags & FKLINKF_BACKWARD) != 0 && !IsForward(); }
    BOOL IsConnected() const { return (m_Flags & FKLINKF_CONNECTED) != 0; }
    void SetFlag(DWORD flag, BOOL on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag); }
    CFKColumn* GetChild() const { return m_Column1LP.m_pColumn; }
    CFKColumn* GetParent() const { return m_Column2LP.m_pColumn; }
    // The link's point on a column: its column-1 point when that lies on the column, else its
    // column-2 point.
    CFKCoPoint PointOn(const CFKColumn* column) const;
    void SetPointOn(const CFKColumn* column, CFKCoPoint p);

    DWORD m_Flags = 0;
    CFKFPoints m_Run;   // column 1 -> column 2
    CWordArray m_Feeds; // a jump follows the run point with each of these indexes

protected:
    // The k-th feed index; the run's point count for k at or past the last feed; -1 for k < 0.
    int GetFeedIndex(int k) const;

private:
    CFKCoPoint m_Column1LP;
    CFKCoPoint m_Column2LP;
};

// Links a column knows of, or an ordered list of them; never owns them.
class CFKLinks : public CArray<CFKLink*, CFKLink*> {
    DECLARE_DYNAMIC(CFKLinks)
public:
    void RemoveEvery(const CFKLink* link);
};
