// The stitch caches of the outline object: which list a request answers, when a list is built
// again, the joining of the under-sewing and the placeholder stitch of an empty part.
#include "editor/model/objects/path/EmbPath.h"

#include "geometry/Points.h"

namespace {

CSewSeg PlaceholderStitch(UINT color, const CPoint& at) {
    CPoints points;
    points.Add(at);
    points.Add(at);
    return CSewSeg(SewSegStitch, color, points, 1);
}

// Marks a list as in the making for as long as its generation runs, on every way out.
class CMaking {
public:
    explicit CMaking(bool& flag) : m_flag(flag) { m_flag = true; }
    CMaking(const CMaking&) = delete;
    CMaking& operator=(const CMaking&) = delete;
    ~CMaking() { m_flag = false; }

private:
    bool& m_flag;
};

// A fresh empty list in place of the old one.
CSew* Renew(std::unique_ptr<CSew>& list) {
    list = std::make_unique<CSew>();
    return list.get();
}

} // namespace

CSew* CEmbPath::GetLineStitches(int stopPattern) {
    if (!m_Sewing.m_bLineSew)
        return Renew(m_pLineSew);
    MakeLineStitches(stopPattern);
    return m_pLineSew ? m_pLineSew.get() : Renew(m_pLineSew);
}

CSew* CEmbPath::GetRegionStitches(int stopPattern) {
    if (!m_Sewing.m_bRegionSew || m_bOpen)
        return Renew(m_pRegionSew);
    MakeRegionStitches(stopPattern);
    return m_pRegionSew ? m_pRegionSew.get() : Renew(m_pRegionSew);
}

CSew* CEmbPath::GetRegion2Stitches(int stopPattern) {
    if (!IsPartSewn(EMB_PART_REGION2))
        return Renew(m_pRegion2Sew);
    MakeRegionStitches(stopPattern);
    return m_pRegion2Sew ? m_pRegion2Sew.get() : Renew(m_pRegion2Sew);
}

void CEmbPath::MakeLineStitches(int stopPattern) {
    if (m_bLineSewValid || m_bMakingLineSew)
        return;
    const CMaking making(m_bMakingLineSew);
    Renew(m_pLineSew);
    UpdateOutline();
    GenerateLineStitches(stopPattern, *m_pLineSew);
    if (m_pLineSew->GetSize() == 0)
        AddLinePlaceholderStitch();
    m_bLineSewValid = TRUE;
}

void CEmbPath::MakeRegionStitches(int stopPattern) {
    if (m_bRegionSewValid || m_bMakingRegionSew)
        return;
    const CMaking making(m_bMakingRegionSew);
    const RegionSewKind kind = m_Sewing.m_RegionKind;
    const bool kindWithUnderlay = kind < REGION_MOTIF || kind > REGION_NETFILL;
    if (m_Sewing.m_bRegionSew && !m_bOpen && m_Sewing.m_Attr.Get<PathAttr::RegionUndersew>() &&
        kindWithUnderlay)
        MakeRegionUnderlay(stopPattern);
    else
        Renew(m_pUnderSew);
    // The earlier list is let go of by the generation, on the worker that made it, or at the end.
    m_pRetiredRegionSew = std::move(m_pRegionSew);
    const struct Retired {
        std::unique_ptr<CSew>& list;
        ~Retired() { list.reset(); }
    } retired{m_pRetiredRegionSew};
    Renew(m_pRegionSew);
    Renew(m_pRegion2Sew);
    UpdateOutline();
    // A degenerate outline makes nothing and stays invalid, so every later request tries again.
    if (m_OutlineF.m_nCount <= 3 || IsRegionInvalid())
        return;
    CFRect bounds;
    m_OutlineF.GetBoundRect(&bounds);
    if (bounds.Width() != 0.0f && bounds.Height() != 0.0f)
        GenerateRegionStitches(stopPattern);
    if (m_pRegionSew->GetSize() == 0)
        AddRegionPlaceholderStitch();

    // The under-sewing becomes the front of the region list. Its list may be gone while its
    // valid flag is still set (after an earlier rebuild); it then counts as empty.
    if (m_pUnderSew && m_pUnderSew->GetSize() > 0) {
        const CPoint end = m_pUnderSew->GetEndPoint(), start = m_pRegionSew->GetStartPoint();
        if (end != start) {
            const CSewSeg last = m_pUnderSew->GetAt(m_pUnderSew->GetSize() - 1);
            CPoints join;
            join.Add(end);
            join.Add(start);
            m_pUnderSew->Add(CSewSeg(last.GetType(), last.GetColor(), join, 1));
        }
        CSew work;
        work.Append(*m_pUnderSew);
        work.Append(*m_pRegionSew);
        m_pRegionSew->RemoveAll();
        m_pRegionSew->Append(work);
    }
    m_pUnderSew.reset();
    m_bRegionSewValid = TRUE;
}

void CEmbPath::MakeRegionUnderlay(int) {
    if (m_bUnderSewValid)
        return;
    Renew(m_pUnderSew);
    GenerateRegionUnderlay();
    m_bUnderSewValid = TRUE;
}

void CEmbPath::AddLinePlaceholderStitch() {
    if (!m_pLineSew)
        Renew(m_pLineSew);
    m_pLineSew->Add(PlaceholderStitch(GetLineColor(FALSE), GetLineEntryPoint()));
}

void CEmbPath::AddRegionPlaceholderStitch() {
    if (!m_pRegionSew)
        Renew(m_pRegionSew);
    m_pRegionSew->Add(PlaceholderStitch(m_Sewing.m_nRegionColor, GetRegionEntryPoint()));
}
