/*
 * Runs one photo stitch session from picture to stitch segments along two routes: sketch lines
 * from m_Generator and hatch lines from m_Hatch. On the sketch route the generator needs the
 * colour table, picture, working rectangle, mask and feature image, in that order, before the
 * dialog opens; the hatch route goes straight to its dialog. The dialogs work directly on the
 * wizard's engine and the caller's parameters, while the Fill and Take templates carry the other
 * settings in and out. On IDOK the engine's lines go through MakeSewFromLines into the CSew.
 * m_rcWork has to be set before a run, because both routes place their lines by it.
 */
#include "editor/ui/image/photo/PhotoWizard.h"

#include "charts/ColData.h"
#include "editor/ui/attributes/colours/ColourListDlg.h"
#include "editor/ui/image/photo/BlindParamsDlg.h"
#include "editor/ui/image/photo/PhotoThreads.h"
#include "editor/ui/image/photo/SketchParamsDlg.h"

#include "stitch/expander/FastenStitch.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewSeg.h"
#include "platform/core/base/UnitConversions.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/MessageMap.h"

#include <algorithm>
#include <cmath>

using namespace PhotoStitch;

namespace {

constexpr UINT kNoFeatureImage = 8850;

// The thread colour list, as both one-colour dialogs open it.
BOOL ChooseThreadInList(CWnd* parent, CColData* colours, int languageId, UINT& thread) {
    // The list opens on the thread passed in. Cancelling, or leaving without a colour, returns
    // FALSE and keeps the caller's thread as it was.
    CColourListDlg list(parent, colours, languageId);
    list.m_bSelection = TRUE;
    list.m_nColorId = thread;
    if (list.DoModal() != IDOK || list.m_nColorId == CColourListDlg::kNoColor)
        return FALSE;
    thread = list.m_nColorId;
    return TRUE;
}

CPoint PointOf(const CPoints& points, int i) {
    CPoint p;
    points.GetAt(i, &p);
    return p;
}

} // namespace

BEGIN_MESSAGE_MAP(CPhotoWizard, CStatic)
    ON_MESSAGE(CPhotoWizard::WM_PHOTOWIZARD_GETCOLORINDEX, &CPhotoWizard::OnGetColorIndex)
END_MESSAGE_MAP()

CPhotoWizard::CPhotoWizard(CColData* colours, int inch, COLORREF background, const Host* host)
    : m_bInch(inch), m_pColData(colours), m_pHost(host), m_Progress(host) {
    // m_Progress is declared before m_Generator, so it is built first and destroyed last, and the
    // pointer handed over here outlives the generator.
    m_Generator.SetMainFrame(&m_Progress);
    m_nThreads = colours ? PhotoStitch::ThreadTotal(*colours) : 0;
    // N thread colours plus two extra entries: N is the background, N + 1 a near-white. With 3
    // threads the table has 5 entries, the extra ones at 3 and 4; without colour data it has just
    // those two. The vector keeps this size from here on, so the data() pointers given to the
    // dialogs stay valid.
    m_ColorTable.assign(size_t(m_nThreads) + 2, RGBQUAD{0, 0, 0, 0});
    FillDimmedColors(m_ColorTable.data());
    m_ColorTable[size_t(m_nThreads)] = Quad(background);
    m_ColorTable[size_t(m_nThreads) + 1] = RGBQUAD{254, 254, 254, 0};
    m_Generator.SetUsableColor(m_nThreads + 2, m_nThreads + 1, m_nThreads, m_nThreads + 1, m_ColorTable.data());
    if (colours)
        m_nChart = colours->GetCurrentChart();
}

CPhotoWizard::~CPhotoWizard() = default;

// Writes the threads chart after chart, the same flat order in which IdOfIndex turns an index back
// into a thread id. The table needs room for ThreadTotal entries. Each channel is cut to 95
// percent, 200 becoming 190 and 255 becoming 242, so no thread entry can equal the 254 of entry N
// + 1 or pure white.
void CPhotoWizard::FillDimmedColors(RGBQUAD* table) {
    if (!m_pColData)
        return;
    int i = 0;
    for (int c = 0; c < m_pColData->GetChartNum(); ++c)
        for (int t = 0; t < m_pColData->GetThreadNum(c); ++t) {
            const COLORREF colour = m_pColData->GetRGBValue(m_pColData->GetID(c, t));
            table[i++] = RGBQUAD{BYTE(GetBValue(colour) * 95 / 100), BYTE(GetGValue(colour) * 95 / 100),
                                 BYTE(GetRValue(colour) * 95 / 100), 0};
        }
}

// Position N still goes to the generator; negative or larger positions give N, the background
// index, for which IdOfIndex returns thread 0.
int CPhotoWizard::ColorIndexAt(int position) {
    if (position < 0 || position > m_nThreads)
        return m_nThreads;
    return m_Generator.GetUseIndex(position);
}

// The cast back to int restores a negative position sent as WPARAM, so that ColorIndexAt can catch
// it.
LRESULT CPhotoWizard::OnGetColorIndex(WPARAM position, LPARAM) {
    return LRESULT(ColorIndexAt(int(position)));
}

// Keeps an existing feature image when the rectangle asked for is the working one. Otherwise it
// builds one for m_rcWork and writes that rectangle back into rect. An empty working rectangle
// returns 0 silently; a failed conversion returns 0 after telling the user.
int CPhotoWizard::PrepareFeatureImage(CRect& rect, RotateLineParam* param) {
    if (m_Generator.GetLAPpDIB() && rect == m_rcWork)
        return 1;
    m_Generator.SetBMPOrgRect(m_rcWork);
    rect = m_rcWork;
    const int w = m_rcWork.Width(), h = m_rcWork.Height();
    if (w <= 0 || h <= 0)
        return 0;
    // One eightieth of the shorter side, at least 3: a 1200 by 800 area gives 10, while 200 by 160
    // gives 2 and is raised to 3.
    param->windowSize = std::max(3, std::min(w, h) / 80);
    if (m_pHost)
        m_pHost->Begin(kKindFeature, h);
    // A tenth of the height per progress step; below 10 rows the division would give 0, so the
    // step is 1.
    m_Generator.m_nProgressStep = h < 10 ? 1 : h / 10;
    m_Generator.ConvertToBmpLaplace(param->windowSize, param->angleStep, 0);
    if (m_pHost)
        m_pHost->End();
    if (m_Generator.GetLAPpDIB())
        return 1;
    TellUser(m_pHost, kNoFeatureImage);
    return 0;
}

void CPhotoWizard::ConnectRotateLines(RotateLineParam* param) {
    if (m_pHost)
        m_pHost->Begin(kKindJoin, 100);
    m_Generator.m_nProgressStep = 10;
    m_Generator.ConnectLines(param);
    if (m_pHost)
        m_pHost->End();
}

int CPhotoWizard::RunRotateLineWizard(CBitmapEx& picture, CBitmapEx& mask, RotateLineParam* param, int width,
                                      int height, int type, CSew& sew) {
    m_Generator.FreeMembers(1);
    // One-colour sketches use a fixed pair: a white background and black in entry 0, the one entry
    // RunMonoParamsDlg flags as used. The real thread comes in only when the stitches are made,
    // from m_nSingleThread. The generator is given the table again after the change.
    if (type == 1) {
        m_ColorTable[size_t(m_nThreads)] = RGBQUAD{255, 255, 255, 0};
        if (m_nThreads > 0)
            m_ColorTable[0] = RGBQUAD{0, 0, 0, 0};
        m_Generator.SetUsableColor(m_nThreads + 2, m_nThreads + 1, m_nThreads, m_nThreads + 1, m_ColorTable.data());
    }
    m_Generator.SetBMPOrg(&picture);
    m_Generator.SetBMPOrgRect(m_rcWork);
    int prepared = 0;
    {
        CWaitCursor wait;
        // A mask without a picture in it is passed on as no mask at all.
        m_Generator.SetBMPMask(mask.GetDIB() ? &mask : nullptr);
        CRect rect = m_rcWork;
        prepared = PrepareFeatureImage(rect, param);
        m_Generator.SetBMPOrgRect(m_rcWork);
    }
    int result = 0;
    // Without a feature image the dialog would compute on nothing: the run ends here.
    if (prepared) {
        // RunMonoParamsDlg forces useBackground to 0; the caller's value is put back below, so a
        // one-colour run does not change that setting.
        const int savedBackground = param->useBackground;
        const int answer = type == 1 ? RunMonoParamsDlg(picture, mask, param) : RunColorParamsDlg(picture, mask, param);
        m_nLastDialog = answer;
        if (answer == IDOK) {
            CWaitCursor wait;
            // The lines are joined before MakeSewFromLines reads them from the generator.
            // param->pitch already holds the dialog's value, stored by TakeSketchDialog before the
            // answer came back.
            ConnectRotateLines(param);
            MakeSewFromLines(picture, type, sew, width, height, param->pitch, nullptr);
            result = 1;
        } else if (answer == kBackResult) {
            result = -1;
        }
        if (type == 1)
            param->useBackground = savedBackground;
    }
    m_Generator.FreeMembers(1);
    return result;
}

int CPhotoWizard::RunHatchWizard(CBitmapEx& picture, CBitmapEx& mask, HatchParams* param, int width, int height,
                                 int type, CSew& sew) {
    // Every type other than 6 gets the one-colour dialog.
    const int answer = type == 6 ? RunHatchColorDlg(picture, mask, param, width, height)
                                 : RunHatchMonoDlg(picture, mask, param, width, height);
    m_nLastDialog = answer;
    if (answer == IDOK) {
        MakeSewFromLines(picture, type, sew, width, height, kHatchPitch, param);
        return 1;
    }
    return answer == kBackResult ? -1 : 0;
}

void CPhotoWizard::MakeSewFromLines(CBitmapEx& picture, int type, CSew& sew, int width, int height, int pitch,
                                    const HatchParams* hatch) {
    const RotateLines* lines = type >= 5 ? m_Hatch.GetRLines() : m_Generator.GetRLines();
    if (lines)
        MakeSewFromLines(*lines, picture, type, sew, width, height, pitch, hatch);
}

// Builds a chain of feed and stitch segments. After each line, pending keeps that line's end; the
// next line's start completes the feed, and pending is then refilled with fasten points, stitches
// and closing fasten points. A line of fewer than two points is skipped without breaking the
// chain, so the feed then runs to the next usable line. No feed comes before the first line or
// after the last.
void CPhotoWizard::MakeSewFromLines(const RotateLines& lines, CBitmapEx& picture, int type, CSew& sew, int width,
                                    int height, int pitch, const HatchParams* hatch) {
    const int pw = picture.GetWidth(), ph = picture.GetHeight();
    if (pw <= 0 || ph <= 0 || pitch <= 0)
        return;
    // The working rectangle's corner, scaled from picture pixels to the placed size, is added to
    // every point: left 50 in a picture 200 wide, placed 1000 wide, shifts x by 250. The points
    // themselves are not scaled, so they must already be in placed units, measured from that
    // corner.
    const float sx = float(m_rcWork.left) * float(width) / float(pw);
    const float sy = float(m_rcWork.top) * float(height) / float(ph);
    CPoints pending;
    for (int g = 0; g < lines.count; ++g) {
        const RotateLineGroup& group = lines.groups[g];
        UINT thread = 0;
        if (type == 1 || type == 5) {
            thread = m_nSingleThread;
        } else if (type == 6) {
            // Positions count from 1 here: 1 to 4 pick threads[0] to threads[3], and anything else
            // gives thread 0.
            const int slot = group.usePosition - 1;
            thread = hatch && slot >= 0 && slot < 4 ? hatch->threads[slot] : 0;
        } else if (m_pColData) {
            // Two lookups: the generator's colour order gives a table index, and the index gives
            // the thread id.
            thread = PhotoStitch::IdOfIndex(*m_pColData, m_Generator.GetUseIndex(group.usePosition));
        }
        for (int j = 0; j < group.polylineCount; ++j) {
            const CFLPointArray& line = group.polylines[j];
            const int n = line.GetSize();
            if (n < 2)
                continue;
            auto at = [&](int i) {
                const CFLPoint p = line.GetAt(i);
                return CPoint(int(p.x + sx), int(p.y + sy));
            };
            const CPoint first = at(0);
            // The feed carries the new line's thread, not that of the line it leaves.
            if (pending.GetSize() > 0) {
                pending.Add(first);
                sew.Add(CSewSeg(SewSegFeed, thread, pending, 1));
                pending.RemoveAll();
            }
            pending.Add(first);
            CPoints head, fasten;
            head.Add(first);
            head.Add(at(1));
            GetFirstFastenPoints(head, FastenShort, fasten);
            for (int i = 0; i < fasten.GetSize(); ++i)
                pending.Add(PointOf(fasten, i));
            // Back to the start after the fasten points, so that the first stitch leaves from the
            // line's own first point.
            pending.Add(first);
            CPoint previous = first;
            for (int i = 1; i < n; ++i) {
                const CPoint p = at(i);
                // Splits a distance only when nine tenths of it exceed the pitch, which avoids
                // tiny leftover stitches. At pitch 30 a distance of 33 stays whole (29.7), 34
                // gives m = 2, and 100 gives m = 4 with three points added between. Each point is
                // reckoned from the two line points, so rounding does not add up.
                const int d = int(std::hypot(double(p.x - previous.x), double(p.y - previous.y)));
                if (double(pitch) < 0.9 * d) {
                    const int m = d / pitch + (d % pitch ? 1 : 0);
                    for (int q = 1; q < m; ++q)
                        pending.Add(CPoint(previous.x + (p.x - previous.x) * q / m,
                                           previous.y + (p.y - previous.y) * q / m));
                }
                pending.Add(p);
                previous = p;
            }
            CPoints tail, end;
            // These two may be split points rather than points of the line, so the closing fasten
            // follows the last stitch actually made. At least three points are pending here: the
            // start twice and one more.
            tail.Add(PointOf(pending, pending.GetSize() - 2));
            tail.Add(PointOf(pending, pending.GetSize() - 1));
            GetLastFastenPoints(tail, FastenShort, end);
            for (int i = 0; i < end.GetSize(); ++i)
                pending.Add(PointOf(end, i));
            sew.Add(CSewSeg(SewSegStitch, thread, pending, 1));
            pending.RemoveAll();
            pending.Add(at(n - 1));
        }
    }
}

// ---- the dialogs: the wizard's fields in, the dialog's back out, whatever the result

template <class Dialog>
void CPhotoWizard::FillSketchDialog(Dialog& dialog, CBitmapEx& picture, CBitmapEx& mask, RotateLineParam* param) {
    dialog.m_fPitch = ShownPitch(param->pitch, m_bInch);
    dialog.m_bInch = m_bInch;
    // The choice runs opposite to the field: 0 for a nonzero colorSampleWidth, 1 for zero. On the
    // way back choice 0 is stored as 1, whatever width went in.
    dialog.m_nSampling = param->colorSampleWidth ? 0 : 1;
    dialog.m_nLineMode = m_nLineMode;
    dialog.m_nScalePos = m_nScalePosition;
    dialog.m_nTone1 = m_nTone1;
    dialog.m_nTone2 = m_nTone2;
    dialog.m_bOutline = m_bOutline;
    dialog.m_nWindowX = m_nWindowX, dialog.m_nWindowY = m_nWindowY;
    dialog.m_nWindowWidth = m_nWindowWidth, dialog.m_nWindowHeight = m_nWindowHeight;
    dialog.m_pColData = m_pColData;
    dialog.m_pGenerator = &m_Generator;
    dialog.m_pParam = param;
    dialog.m_pSource = &picture;
    dialog.m_pMask = &mask;
    dialog.m_pWorkRect = &m_rcWork;
    dialog.m_pColorTable = m_ColorTable.data();
    dialog.m_nThreadTotal = m_nThreads;
    dialog.m_pHost = m_pHost;
    dialog.m_pWizard = this;
}

template <class Dialog>
void CPhotoWizard::TakeSketchDialog(Dialog& dialog, RotateLineParam* param) {
    param->pitch = StoredPitch(dialog.m_fPitch, m_bInch);
    param->colorSampleWidth = dialog.m_nSampling == 0 ? 1 : 0;
    m_nLineMode = dialog.m_nLineMode;
    param->reduceJumps = m_nLineMode == 1;
    m_nTone1 = dialog.m_nTone1;
    m_nTone2 = dialog.m_nTone2;
    m_bOutline = dialog.m_bOutline;
    m_nScalePosition = dialog.m_nScalePos;
    // Half steps up from 2.5: the default position 2 gives 3.5.
    param->outputScale = double(float(2.5 + 0.5 * m_nScalePosition));
    m_nWindowX = dialog.m_nWindowX, m_nWindowY = dialog.m_nWindowY;
    m_nWindowWidth = dialog.m_nWindowWidth, m_nWindowHeight = dialog.m_nWindowHeight;
}

int CPhotoWizard::RunMonoParamsDlg(CBitmapEx& picture, CBitmapEx& mask, RotateLineParam* param) {
    CSketchMonoParamsDlg dialog(nullptr);
    FillSketchDialog(dialog, picture, mask, param);
    // Only entry 0 is in use, the one RunRotateLineWizard made black. The caller's own use flags
    // are left alone.
    dialog.m_UseFlags.assign(size_t(m_nThreads), 0);
    if (m_nThreads > 0)
        dialog.m_UseFlags[0] = 1;
    param->useBackground = 0;
    dialog.m_nThread = m_nSingleThread;
    dialog.m_bDarkestFirst = m_bDarkestFirst;
    const int languageId = m_pHost ? m_pHost->languageId : 0;
    dialog.chooseThread = [&dialog, this, languageId](UINT& thread) {
        return ChooseThreadInList(&dialog, m_pColData, languageId, thread);
    };
    const int result = int(dialog.DoModal());
    TakeSketchDialog(dialog, param);
    // Cleared again, because the dialog worked on param itself.
    param->useBackground = 0;
    m_nSingleThread = dialog.m_nThread;
    m_bDarkestFirst = dialog.m_bDarkestFirst;
    return result;
}

int CPhotoWizard::RunColorParamsDlg(CBitmapEx& picture, CBitmapEx& mask, RotateLineParam* param) {
    CSketchParamsDlg dialog(nullptr);
    FillSketchDialog(dialog, picture, mask, param);
    // The dialog gets N flags, without the background entry; whether the background is sewn
    // travels separately in useBackground.
    dialog.m_UseFlags.assign(size_t(m_nThreads), 0);
    if (param->useFlags)
        std::copy(param->useFlags, param->useFlags + m_nThreads, dialog.m_UseFlags.begin());
    dialog.m_bSewBackground = param->useBackground;
    dialog.m_bAutoColor = param->unread9 ? 1 : 0;
    dialog.m_nColorCount = m_nColorCount;
    dialog.m_nChart = m_nChart;
    dialog.m_bAutoColorsFirst = m_bAutoColorsFirst;
    const int result = int(dialog.DoModal());
    TakeSketchDialog(dialog, param);
    if (param->useFlags)
        std::copy(dialog.m_UseFlags.begin(), dialog.m_UseFlags.end(), param->useFlags);
    param->useBackground = dialog.m_bSewBackground;
    param->unread9 = dialog.m_bAutoColor;
    m_nColorCount = dialog.m_nColorCount;
    m_nChart = dialog.m_nChart;
    m_bAutoColorsFirst = dialog.m_bAutoColorsFirst;
    return result;
}

template <class Dialog>
void CPhotoWizard::FillHatchDialog(Dialog& dialog, CBitmapEx& picture, CBitmapEx& mask, HatchParams* param,
                                   int width, int height) {
    // In inch mode the dialog shows lines per inch and inches: 4 lines per millimetre appear as
    // 101.6, a length of 2.54 mm as 0.1.
    dialog.m_fDensity = m_bInch ? float(Units::PerMmToPerInch(param->density)) : param->density;
    dialog.m_fLength = m_bInch ? float(Units::MmToInches(param->length)) : param->length;
    dialog.m_nAngle = param->angle;
    dialog.m_bOutline = m_bOutline;
    dialog.m_nWindowX = m_nWindowX, dialog.m_nWindowY = m_nWindowY;
    dialog.m_nWindowWidth = m_nWindowWidth, dialog.m_nWindowHeight = m_nWindowHeight;
    dialog.m_bInch = m_bInch;
    dialog.m_pColData = m_pColData;
    dialog.m_nTone1 = m_nTone1, dialog.m_nTone2 = m_nTone2;
    dialog.m_pEngine = &m_Hatch;
    dialog.m_pParams = param;
    dialog.m_pWorkRect = &m_rcWork;
    dialog.m_pMask = &mask;
    dialog.m_pSource = &picture;
    dialog.m_nPlacedWidth = width, dialog.m_nPlacedHeight = height;
    dialog.m_pHost = m_pHost;
    const int languageId = m_pHost ? m_pHost->languageId : 0;
    // The callback refers to the very dialog that stores it, so that dialog must not be copied or
    // moved.
    dialog.chooseThread = [&dialog, this, languageId](UINT& thread) {
        return ChooseThreadInList(&dialog, m_pColData, languageId, thread);
    };
}

template <class Dialog>
void CPhotoWizard::TakeHatchDialog(Dialog& dialog, HatchParams* param) {
    // Converted values are held to the metric limits: 130 lines per inch is about 5.12 per
    // millimetre and becomes 5.0, and 0.04 inch is about 1.02 mm and becomes 1.2. Metric entries
    // are taken as the dialog left them.
    if (m_bInch) {
        param->density = std::clamp(float(Units::PerInchToPerMm(dialog.m_fDensity)), 2.5f, 5.0f);
        param->length = std::clamp(float(Units::InchesToMm(dialog.m_fLength)), 1.2f, 5.0f);
    } else {
        param->density = dialog.m_fDensity;
        param->length = dialog.m_fLength;
    }
    param->angle = dialog.m_nAngle;
    m_bOutline = dialog.m_bOutline;
    m_nTone1 = dialog.m_nTone1, m_nTone2 = dialog.m_nTone2;
    m_nWindowX = dialog.m_nWindowX, m_nWindowY = dialog.m_nWindowY;
    m_nWindowWidth = dialog.m_nWindowWidth, m_nWindowHeight = dialog.m_nWindowHeight;
}

// The four slot threads are not among the fields copied here: the dialog has param itself, and
// MakeSewFromLines reads them from the same HatchParams.
int CPhotoWizard::RunHatchColorDlg(CBitmapEx& picture, CBitmapEx& mask, HatchParams* param, int width, int height) {
    CBlindColParamsDlg dialog(m_pHost ? m_pHost->mainWindow : nullptr);
    FillHatchDialog(dialog, picture, mask, param, width, height);
    dialog.m_nColorMode = m_nHatchColorMode;
    dialog.m_nChart = m_nChart;
    dialog.m_bHatchRecompute = m_bHatchRecompute;
    dialog.m_pColorTable = m_ColorTable.data();
    dialog.m_nThreadTotal = m_nThreads;
    const int result = int(dialog.DoModal());
    TakeHatchDialog(dialog, param);
    m_nHatchColorMode = dialog.m_nColorMode;
    m_nChart = dialog.m_nChart;
    m_bHatchRecompute = dialog.m_bHatchRecompute;
    return result;
}

// m_nSingleThread is the thread type 5 sews every line with. It and m_bDarkestFirst are shared
// with the one-colour sketch dialog.
int CPhotoWizard::RunHatchMonoDlg(CBitmapEx& picture, CBitmapEx& mask, HatchParams* param, int width, int height) {
    CBlindMonoParamsDlg dialog(m_pHost ? m_pHost->mainWindow : nullptr);
    FillHatchDialog(dialog, picture, mask, param, width, height);
    dialog.m_nThread = m_nSingleThread;
    dialog.m_bDarkestFirst = m_bDarkestFirst;
    const int result = int(dialog.DoModal());
    TakeHatchDialog(dialog, param);
    m_nSingleThread = dialog.m_nThread;
    m_bDarkestFirst = dialog.m_bDarkestFirst;
    return result;
}
