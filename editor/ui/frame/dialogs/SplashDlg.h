// The editor's splash window (the suite's, with the editor's resources) that the frame shows at its
// first activation, and the About box: both draw the version texts over the program's picture
// (bitmap 2161).
#pragma once

#include "shared/shell/AboutDlg.h"
#include "shared/shell/SplashDlg.h"

// The editor's splash window: template 2242, picture 2161 in control 2243, the texts 2253 and 2254
// around the product version.
inline constexpr SplashResources EditorSplash{2242, 2161, 2243, 2253, 2254};

// The editor's About box: the suite's, with template 100, picture 2161, link 1680 showing string
// 1681 (sized to its text), the texts 2253 and 2254 around the product version, 2252 above the
// program version and the notices 2250 and 2251.
inline constexpr AboutResources EditorAbout{100, 2161, 1680, 1681, 2253, 2252, 2250, 2251, 2254, true};

class CAboutDlg : public CProgramAboutDlg {
public:
    enum { IDD = 100 };
    CAboutDlg();
};
