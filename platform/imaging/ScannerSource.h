// CScannerSource: where the imaging control takes a scanned picture from. This platform has no
// scanner device layer, so the class itself is the answer when there is none: no device, nothing
// to choose, nothing acquired. A device layer derives from it; tests derive from it to hand in a
// picture as a scanner would.
#pragma once

#include "platform/core/base/Types.h"

#include <QImage>

class CScannerSource {
public:
    CScannerSource() = default;
    virtual ~CScannerSource() = default;
    CScannerSource(const CScannerSource&) = delete;
    CScannerSource& operator=(const CScannerSource&) = delete;

    // Whether a scanner can be reached at all.
    virtual BOOL IsAvailable() const { return FALSE; }
    // Lets the user choose the scanner to use: 0 when chosen, else an imaging error code
    // (CImagingControl::Error).
    virtual int SelectSource() { return kNoDevice; }
    // Scans one picture: 0 with the picture and its resolution in dots per inch, else an error
    // code; a cancelled scan is an error too, and leaves the arguments alone.
    virtual int Acquire(QImage& /*picture*/, short& /*xRes*/, short& /*yRes*/) { return kNoDevice; }

protected:
    // CImagingControl::kUnsupported: no such device here.
    static constexpr int kNoDevice = 7;
};
