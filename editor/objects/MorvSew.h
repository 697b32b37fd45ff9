// CMorvSew: a design's stitch data together with the extents box that machine formats carry
// with it. The file filters fill one when they import; the stitch-data object is built from one.
#pragma once

#include "stitch/Mask.h"
#include "stitch/Sew.h"

#include "platform/core/Object.h"

class CMorvSew : public CObject {
    DECLARE_DYNCREATE(CMorvSew)
public:
    CMorvSew() = default;
    CMorvSew(const CSew& sew, const CMask& mask) : m_Sew(sew), m_Mask(mask) {}
    CMorvSew(const CMorvSew& other) = default;
    CMorvSew& operator=(const CMorvSew& other) = default;
    ~CMorvSew() override = default;

    // Replaces both.
    void SetSewAndMask(CSew sew, CMask mask) {
        m_Sew = sew;
        m_Mask = mask;
    }

    CSew& GetSew() { return m_Sew; }
    const CSew& GetSew() const { return m_Sew; }
    CMask& GetMask() { return m_Mask; }
    const CMask& GetMask() const { return m_Mask; }

private:
    CSew m_Sew;
    CMask m_Mask;
};
