// The start-up wizard is the suite's shell dialog; the editor's application runs it.
#pragma once

#include "shared/shell/TopWizardDlg.h"

// The editor's wizard before it shows: its recent designs, its language and the texts that say
// why its Open is greyed.
void SetUpEditorWizard(CTopWizardDlg& wizard, CRecentFileList* recentFiles, BOOL japanese);
