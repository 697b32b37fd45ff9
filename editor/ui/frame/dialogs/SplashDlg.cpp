#include "editor/ui/frame/dialogs/SplashDlg.h"

#include "platform/ui/resources/Resources.h"

// The edition comes from the resource library: language 1041 is Japanese, a brand other than the
// maker's own is a partner's.
CAboutDlg::CAboutDlg()
    : CProgramAboutDlg(EditorAbout, AfxLoadString(8845) == CString("1041"), AfxLoadString(8846) != CString("MORVANE")) {}
