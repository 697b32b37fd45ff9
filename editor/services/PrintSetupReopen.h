// The application's note that the print job or preview in hand was started from the print options
// dialog: whoever ends such a job without printing opens that dialog again. The application
// implements it; whoever takes the note clears it.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/ui/app/WinApp.h"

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

// The note of the running application; FALSE when it keeps none.
inline BOOL TakeApplicationReopenPrintSetup() {
    auto* note = dynamic_cast<IPrintSetupReopen*>(AfxGetApp());
    return note ? note->TakeReopenPrintSetup() : FALSE;
}
