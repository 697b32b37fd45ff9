// CCdpnts: what the point-run reductions are called through. It carries the engine's reduction
// tolerance and the working tolerance word, which holds 102 until a reduction of a run long
// enough to be reduced overwrites it with the tolerance times 128.
#pragma once

class CCdpnts {
public:
    explicit CCdpnts(float tolerance) : m_fTolerance(tolerance) {}
    virtual ~CCdpnts() = default;

    float m_fTolerance;
    int m_nWord = 102;
};
