/*
 * Routes the print options command to the test application's counting handler.
 */
#include "editor/ui/print/tests/PrintUiTestSupport.h"

namespace printuitest {

BEGIN_MESSAGE_MAP(CPrintTestApp, CWinApp)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CPrintTestApp::OnSetupCommand)
END_MESSAGE_MAP()

} // namespace printuitest
