// The application's note that the print job or preview in hand was started from the print options
// dialog: whoever ends such a job without printing opens that dialog again. The application
// implements it; whoever takes the note clears it (the print preview, from the running application).
#pragma once

#include "platform/core/base/Types.h"

class IPrintSetupReopen {
public:
    virtual ~IPrintSetupReopen() = default;
    // Whether the note was set; it is cleared.
    virtual BOOL TakeReopenPrintSetup() = 0;

protected:
    IPrintSetupReopen() = default;
    IPrintSetupReopen(const IPrintSetupReopen&) = default;
    IPrintSetupReopen& operator=(const IPrintSetupReopen&) = default;
};

