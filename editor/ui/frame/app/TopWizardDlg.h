// The start-up wizard is the suite's shell dialog; the editor's application runs it.
#pragma once

#include "shared/shell/TopWizardDlg.h"
