/*
 * Runs a modal font chooser: controls filled from the installed fonts are turned into a LOGFONT,
 * and on OK the result is written through the pointers in m_cf. DoModal creates a FontState that
 * lives as long as the dialog runs; OnFontInit fills it and the boxes, DefWindowProc follows the
 * user's changes, and OnOK checks and stores them. Current is the one place where controls and
 * state become a LOGFONT, used by the sample, by GetCurrentFont while the dialog is up and by
 * OnOK. Box rows and the vectors in FontState share their indexes, so both must be refilled
 * together. The getters read m_cf, not the controls, and ChooseFont wraps the class for callers
 * that have just a CHOOSEFONT.
 */
#include "platform/ui/commondialogs/FontDialog.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/commondialogs/internal/CommonDialogs.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/internal/DialogBuilder.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <QFont>
#include <QFontDatabase>
#include <QList>
#include <QStringList>
#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace FontDialogInternal {

// One row of the style box. The weight and slant go into the LOGFONT; the name is for display, for
// lpszStyle and for telling drawn styles from the face's own.
struct Style {
    QString name;
    int weight = 400;
    bool italic = false;
};

// Working data of one run of the dialog. Row n of the face, style, size and script boxes is
// element n of the matching vector, so a box must not be sorted or filled on its own.
struct FontState {
    std::vector<QString> faces; // the face box's rows
    QString face;               // the face chosen (also without a face box)
    std::vector<Style> styles;
    std::vector<int> sizes; // points
    std::vector<BYTE> scripts;
    LOGFONT initial{}; // what the program gave; what the user leaves alone comes back
    int tenths = 100;  // the size
    // Set once the user enters another size. Until then Current hands back the program's own
    // lfHeight instead of one recomputed from points.
    bool sizeTouched = false;
    int dpi = 96;
    // Above zero while FillSizes rewrites the size box, so that DefWindowProc does not take the
    // notifications for the user's typing.
    int updating = 0;
    // Owns the font the sample control is drawing with, so it has to stay alive until the control
    // has been given another.
    CFont sample;
};

} // namespace FontDialogInternal

namespace {

using FontDialogInternal::FontState;
using FontDialogInternal::Style;

// The scripts a face may write, by the character set the programs store, in the order shown.
struct ScriptKind {
    BYTE charset;
    QFontDatabase::WritingSystem system;
};
// The row number is also the offset from kFirstScript of the script's name, so rows and strings
// must keep the same order. Several character sets share one writing system: a face that writes
// Latin gets the rows for 0, 238, 162 and 186.
constexpr ScriptKind kScripts[] = {
    {0, QFontDatabase::Latin},
    {238, QFontDatabase::Latin},
    {204, QFontDatabase::Cyrillic},
    {161, QFontDatabase::Greek},
    {162, QFontDatabase::Latin},
    {186, QFontDatabase::Latin},
    {163, QFontDatabase::Vietnamese},
    {177, QFontDatabase::Hebrew},
    {178, QFontDatabase::Arabic},
    {222, QFontDatabase::Thai},
    {128, QFontDatabase::Japanese},
    {129, QFontDatabase::Korean},
    {134, QFontDatabase::SimplifiedChinese},
    {136, QFontDatabase::TraditionalChinese},
    {2, QFontDatabase::Symbol},
};

// The sizes a scalable face offers, in points.
constexpr int kScalableSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The weights of the four plain styles in the order of the strings from kStyleRegular on; odd
// indexes are the italic ones. OnOK computes its index into those strings by the same order.
constexpr int kWeights[4] = {400, 400, 700, 700};

// Null when the layout has no such control or it is of another class. A program's own template may
// leave boxes out, so the result needs a test.
CComboBox* ComboOf(CWnd& dialog, int id) {
    CWnd* box = dialog.GetDlgItem(id);
    return box && box->IsKindOf(RUNTIME_CLASS(CComboBox)) ? static_cast<CComboBox*>(box) : nullptr;
}

// Whole sizes are shown without a fraction: 120 gives "12", 105 gives "10.5".
CString SizeText(int tenths) {
    CString text;
    if (tenths % 10 == 0)
        text.Format("%d", tenths / 10);
    else
        text.Format("%d.%d", tenths / 10, tenths % 10);
    return text;
}

// A size the user typed, in tenths of a point; -1 when it is not a number.
int ParseSize(const CString& text) {
    CString t = text;
    t.Trim();
    if (t.IsEmpty())
        return -1;
    // The whole text must be a number: for "12pt" the end pointer stops at the p and the size is
    // refused. Writing the test as !(points > 0) turns away NaN as well as zero and negatives.
    char* end = nullptr;
    const double points = std::strtod(t.GetString(), &end);
    if (!end || *end || !(points > 0) || points > 3276)
        return -1;
    // A tiny size can pass the test above and still round to 0 (0.04 gives 0.4, then 0), so
    // callers ask for a result above 0 rather than compare with -1.
    return int(std::lround(points * 10));
}

// Decides whether a family gets a row in the face box. The flags add up: a family must meet each
// restriction that is set.
bool FaceListed(const QString& family, DWORD flags) {
    if (QFontDatabase::isPrivateFamily(family))
        return false;
    if ((flags & CF_TTONLY) && !QFontDatabase::isSmoothlyScalable(family))
        return false;
    if ((flags & CF_SCALABLEONLY) && !QFontDatabase::isScalable(family))
        return false;
    if ((flags & CF_FIXEDPITCHONLY) && !QFontDatabase::isFixedPitch(family))
        return false;
    if ((flags & CF_SCRIPTSONLY) && !QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin))
        return false;
    return true;
}

// Lists the styles of a family that a LOGFONT can tell apart, lightest first and upright before
// italic. With simulations the result has at least the four plain styles, even for a family the
// font database knows nothing of.
std::vector<Style> StylesOf(const QString& family, bool simulations) {
    // A LOGFONT holds a weight and a slant: one style each (the shortest name, so "Bold" rather
    // than "Condensed Bold", which a LOGFONT could not give back). Oblique counts as italic.
    std::vector<Style> styles;
    for (const QString& name : QFontDatabase::styles(family)) {
        const Style style{name, QFontDatabase::weight(family, name),
                          QFontDatabase::font(family, name, 12).style() != QFont::StyleNormal};
        const auto same = std::find_if(styles.begin(), styles.end(), [&](const Style& s) {
            return s.weight == style.weight && s.italic == style.italic;
        });
        // The weight and slant pair is the key. A later style replaces an earlier one with the
        // same key only if its name is strictly shorter; at equal length the first stays.
        if (same == styles.end())
            styles.push_back(style);
        else if (name.size() < same->name.size())
            *same = style;
    }
    // The four plain styles are drawn by the font engine when the face has not got them.
    if (simulations)
        for (int i = 0; i < 4; ++i) {
            // Presence is an exact match of weight and slant. A face with just weights 300 and 500
            // therefore gains all four plain styles beside its own.
            const bool italic = (i % 2) == 1;
            const bool present = std::any_of(styles.begin(), styles.end(), [&](const Style& s) {
                return s.weight == kWeights[i] && s.italic == italic;
            });
            if (!present)
                styles.push_back(
                    Style{CommonDialogs::ToSystem(AfxLoadString(CommonDialogs::kStyleRegular + UINT(i))),
                          kWeights[i], italic});
        }
    // Sorted after the drawn styles are added, so they fall in between the face's own. The order
    // also settles ties in NearestStyle.
    std::stable_sort(styles.begin(), styles.end(), [](const Style& a, const Style& b) {
        return a.weight != b.weight ? a.weight < b.weight : (a.italic ? 1 : 0) < (b.italic ? 1 : 0);
    });
    return styles;
}

// Returns the row closest to the wanted weight and slant, or -1 for an empty list. A wrong slant
// costs 10000, far more than ordinary weight differences: for 700 italic, a 400 italic (score 300)
// beats a 700 upright (score 10000). On a tie the earlier row wins, so 500 between 400 and 600
// gives 400.
int NearestStyle(const std::vector<Style>& styles, int weight, bool italic) {
    int best = -1, bestScore = 0;
    for (size_t i = 0; i < styles.size(); ++i) {
        const int score = (styles[i].italic != italic ? 10000 : 0) + std::abs(styles[i].weight - weight);
        if (best < 0 || score < bestScore) {
            best = int(i);
            bestScore = score;
        }
    }
    return best;
}

// The size in tenths of a point of a LOGFONT's height: character height when negative, cell
// height when positive.
int TenthsOf(const LOGFONT& lf, const QString& family, int dpi) {
    // A point is 1/72 inch, so tenths are pixels * 720 / dpi: -16 at 96 dpi gives 120 (12 points),
    // and -13 gives 97.5, rounded to 98.
    if (lf.lfHeight < 0)
        return int(std::lround(-double(lf.lfHeight) * 720.0 / dpi));
    // A cell height includes room beyond the character height, so the face is measured at 100
    // pixels to get the ratio. If ascent and descent add up to 125, a cell of 20 means 16 pixels,
    // which is 120 tenths at 96 dpi. The lower bound of 1.0 keeps a face without metrics from
    // dividing by zero.
    if (lf.lfHeight > 0) {
        QFont font(family);
        font.setPixelSize(100);
        const QFontMetricsF metrics(font);
        const double cell = std::max(metrics.ascent() + metrics.descent(), 1.0);
        return int(std::lround(double(lf.lfHeight) * 100.0 / cell * 720.0 / dpi));
    }
    // A height of 0 asks for a default size; here that is 10 points.
    return 100;
}

} // namespace

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CFontDialog, CCommonDialog)
ON_MESSAGE(WM_INITDIALOG, &CFontDialog::OnFontInit)
END_MESSAGE_MAP()

CFontDialog::CFontDialog(LPLOGFONT initial, DWORD flags, CDC* printer, CWnd* parent) : CCommonDialog(parent) {
    // m_cf is given pointers to m_lf and m_styleName, so what OnOK writes through it lands in this
    // object unless the pointers are redirected, as ChooseFont does.
    std::memset(&m_lf, 0, sizeof m_lf);
    std::memset(m_styleName, 0, sizeof m_styleName);
    m_cf.hwndOwner = parent ? parent->m_hWnd : nullptr;
    m_cf.hDC = printer ? printer->GetSafeHdc() : nullptr;
    m_cf.Flags = flags;
    m_cf.lpLogFont = &m_lf;
    m_cf.lpszStyle = m_styleName;
    // The flag is what makes OnFontInit read the LOGFONT; without it the dialog starts from an
    // empty one of weight 400.
    if (initial) {
        m_lf = *initial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
}

CFontDialog::~CFontDialog() = default;

INT_PTR CFontDialog::DoModal() {
    const Res::Dialog* layout = (m_cf.Flags & CF_ENABLETEMPLATE)
                                    ? CommonDialogs::ProgramLayout(m_cf.hInstance, m_cf.lpTemplateName)
                                    : CommonDialogs::OwnLayout(CommonDialogs::kFontLayout);
    if (!layout)
        return IDCANCEL;
    // Must exist before the dialog runs, since OnFontInit uses it without a test. It is dropped
    // afterwards, and from then on GetCurrentFont answers from the stored LOGFONT.
    m_state = std::make_unique<FontState>();
    CWnd* parent = m_pParentWnd ? m_pParentWnd : CWnd::FromHandle(m_cf.hwndOwner);
    const INT_PTR result = DialogBuilder::RunModal(this, *layout, parent);
    m_state.reset();
    return result == IDOK ? IDOK : IDCANCEL;
}

namespace {

// Rebuilds the style list for s.face, which must be set first, and selects the row nearest to the
// weight and slant given. With CF_NOSTYLESEL no row is selected, and Current then keeps the
// program's weight and slant until the user picks one.
void FillStyles(CFontDialog& dialog, FontState& s, int weight, bool italic, DWORD flags) {
    s.styles = StylesOf(s.face, !(flags & CF_NOSIMULATIONS));
    if (CComboBox* box = ComboOf(dialog, cmb2)) {
        box->ResetContent();
        for (const Style& style : s.styles)
            box->AddString(CommonDialogs::ShownName(style.name));
        if (!(flags & CF_NOSTYLESEL))
            box->SetCurSel(NearestStyle(s.styles, weight, italic));
    }
}

// Rebuilds the size list for s.face and shows s.tenths, whether or not the list has it. The size
// itself is not changed here, so it survives a change of face.
void FillSizes(CFontDialog& dialog, const CHOOSEFONT& cf, FontState& s) {
    s.sizes.clear();
    if (QFontDatabase::isScalable(s.face)) {
        s.sizes.assign(std::begin(kScalableSizes), std::end(kScalableSizes));
    } else {
        for (int size : QFontDatabase::pointSizes(s.face))
            s.sizes.push_back(size);
    }
    // The limits are whole points and both ends are allowed. The list may end up empty; the size
    // then appears as text alone.
    if (cf.Flags & CF_LIMITSIZE)
        s.sizes.erase(std::remove_if(s.sizes.begin(), s.sizes.end(),
                                     [&](int p) { return p < cf.nSizeMin || p > cf.nSizeMax; }),
                      s.sizes.end());
    CComboBox* box = ComboOf(dialog, cmb3);
    if (!box)
        return;
    ++s.updating;
    box->ResetContent();
    for (int size : s.sizes)
        box->AddString(SizeText(size * 10));
    // The division drops the fraction, so 105 would find the row of 10. The test for a whole size
    // below stops that, and "10.5" goes into the edit field instead.
    const auto it = std::find(s.sizes.begin(), s.sizes.end(), s.tenths / 10);
    if (s.tenths % 10 == 0 && it != s.sizes.end())
        box->SetCurSel(int(it - s.sizes.begin()));
    else
        box->SetWindowText(SizeText(s.tenths));
    --s.updating;
}

// Rebuilds the scripts s.face can write and selects the one of the given character set, or the
// first row when the face lacks it. In that case Current reports the first row's character set
// from then on.
void FillScripts(CFontDialog& dialog, FontState& s, BYTE charset) {
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(s.face);
    s.scripts.clear();
    CComboBox* box = ComboOf(dialog, cmb5);
    if (box)
        box->ResetContent();
    for (size_t i = 0; i < std::size(kScripts); ++i)
        if (systems.contains(kScripts[i].system)) {
            s.scripts.push_back(kScripts[i].charset);
            if (box)
                box->AddString(AfxLoadString(CommonDialogs::kFirstScript + UINT(i)));
        }
    // Keeps at least one row, so that selecting row 0 below is valid for a face with no known
    // writing system.
    if (s.scripts.empty()) {
        s.scripts.push_back(0);
        if (box)
            box->AddString(AfxLoadString(CommonDialogs::kFirstScript));
    }
    const auto it = std::find(s.scripts.begin(), s.scripts.end(), charset);
    if (box)
        box->SetCurSel(it == s.scripts.end() ? 0 : int(it - s.scripts.begin()));
}

// The font as the controls show it, over what the program gave.
LOGFONT Current(CFontDialog& dialog, FontState& s, const CHOOSEFONT& cf, bool strictName, bool* nameHeld) {
    // Starting from the program's LOGFONT carries over the fields no control shows, such as
    // quality and pitch.
    LOGFONT lf = s.initial;
    // A stretched or rotated font comes back with normal width and upright on the line.
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    // Recomputing an untouched size would alter it: a cell height of 20 that measures as 120
    // tenths would come back as -16 at 96 dpi. A height of 0 holds no size, so it is always filled
    // in.
    if (s.sizeTouched || lf.lfHeight == 0)
        lf.lfHeight = -MulDiv(s.tenths, s.dpi, 720);
    // Without a box or a selected row, the weight and slant of the initial LOGFONT stand.
    if (CComboBox* box = ComboOf(dialog, cmb2)) {
        const int row = box->GetCurSel();
        if (row >= 0 && size_t(row) < s.styles.size()) {
            lf.lfWeight = s.styles[size_t(row)].weight;
            lf.lfItalic = s.styles[size_t(row)].italic ? TRUE : FALSE;
        }
    }
    if ((cf.Flags & CF_EFFECTS) && dialog.GetDlgItem(chx1))
        lf.lfStrikeOut = dialog.IsDlgButtonChecked(chx1) ? TRUE : FALSE;
    if ((cf.Flags & CF_EFFECTS) && dialog.GetDlgItem(chx2))
        lf.lfUnderline = dialog.IsDlgButtonChecked(chx2) ? TRUE : FALSE;
    if (CComboBox* box = ComboOf(dialog, cmb5)) {
        const int row = box->GetCurSel();
        if (row >= 0 && size_t(row) < s.scripts.size())
            lf.lfCharSet = s.scripts[size_t(row)];
    }
    // The face's name in the program's code page, whole; shown with '?' while the dialog runs.
    const std::optional<CString> held = CommonDialogs::ToProgram(s.face);
    // LF_FACESIZE counts the terminating zero, hence less than and not equal. When the name does
    // not fit, a strict caller gets an empty name and learns of it through nameHeld, while the
    // others get a shortened one for display.
    const bool fits = held && held->GetLength() < LF_FACESIZE;
    if (nameHeld)
        *nameHeld = fits;
    const CString name =
        fits ? *held : (strictName ? CString() : CommonDialogs::ShownName(s.face).Left(LF_FACESIZE - 1));
    // Clearing the field first supplies the terminating zero, as the copy takes at most
    // LF_FACESIZE - 1 bytes.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::memcpy(lf.lfFaceName, name.GetString(), size_t(std::min(name.GetLength(), LF_FACESIZE - 1)));
    return lf;
}

void ShowSample(CFontDialog& dialog, FontState& s, const CHOOSEFONT& cf) {
    CWnd* sample = dialog.GetDlgItem(stc5);
    if (!sample)
        return;
    LOGFONT lf = Current(dialog, s, cf, false, nullptr);
    // The sample draws the face itself, whatever the program can store of its name.
    const CString shown = CommonDialogs::ShownName(s.face);
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::memcpy(lf.lfFaceName, shown.GetString(), size_t(std::min(shown.GetLength(), LF_FACESIZE - 1)));
    // The order matters: the control gets the new font before the old one is deleted, so it is
    // never left with a dead handle. Detach moves the handle to s.sample; otherwise the local
    // CFont would delete it on return.
    CFont font;
    font.CreateFontIndirect(&lf);
    sample->SetFont(&font);
    s.sample.DeleteObject();
    s.sample.Attach(font.Detach());
}

} // namespace

// Fills state and controls in order of need: the resolution before the size, the face before its
// styles, sizes and scripts, and the sample last, because it reads them all. OnInitDialog comes at
// the very end, so an override finds the controls filled.
LRESULT CFontDialog::OnFontInit(WPARAM, LPARAM) {
    FontState& s = *m_state;
    {
        CClientDC screen(this);
        // At least 1, because TenthsOf divides by it.
        s.dpi = std::max(screen.GetDeviceCaps(LOGPIXELSY), 1);
    }
    LOGFONT given{};
    if ((m_cf.Flags & CF_INITTOLOGFONTSTRUCT) && m_cf.lpLogFont)
        given = *m_cf.lpLogFont;
    else
        given.lfWeight = 400;
    s.initial = given;

    // The faces, and the one to start on: the given face, what the system draws for it when it
    // is not installed, else the application's.
    for (const QString& family : QFontDatabase::families())
        if (FaceListed(family, m_cf.Flags))
            s.faces.push_back(family);
    std::sort(s.faces.begin(), s.faces.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const auto findFace = [&](const QString& family) {
        return std::find_if(s.faces.begin(), s.faces.end(),
                            [&](const QString& f) { return f.compare(family, Qt::CaseInsensitive) == 0; });
    };
    const QString wanted = CommonDialogs::ToSystem(given.lfFaceName);
    auto at = wanted.isEmpty() ? s.faces.end() : findFace(wanted);
    if (at == s.faces.end() && !wanted.isEmpty())
        at = findFace(QFontInfo(QFont(wanted)).family());
    if (at == s.faces.end())
        at = findFace(QFontInfo(QFont()).family());
    // Last resort is the first face listed. With no faces at all, the name asked for is kept, and
    // it may be empty.
    if (at == s.faces.end())
        at = s.faces.begin();
    s.face = at == s.faces.end() ? wanted : *at;
    if (CComboBox* box = ComboOf(*this, cmb1)) {
        for (const QString& family : s.faces)
            box->AddString(CommonDialogs::ShownName(family));
        if (at != s.faces.end() && !(m_cf.Flags & CF_NOFACESEL))
            box->SetCurSel(int(at - s.faces.begin()));
    }
    s.tenths = TenthsOf(given, s.face, s.dpi);
    // std::clamp needs its low bound not above the high one, so reversed limits are evened out: 20
    // and 10 both become 200 tenths.
    if (m_cf.Flags & CF_LIMITSIZE)
        s.tenths = std::clamp(s.tenths, m_cf.nSizeMin * 10, std::max(m_cf.nSizeMin, m_cf.nSizeMax) * 10);
    // Weight 0 means "don't care" in a LOGFONT and is matched as regular.
    FillStyles(*this, s, given.lfWeight == 0 ? 400 : given.lfWeight, given.lfItalic != 0, m_cf.Flags);
    FillSizes(*this, m_cf, s);
    FillScripts(*this, s, given.lfCharSet);

    // Effects and colour only with CF_EFFECTS; Apply and Help only when asked for.
    const bool effects = (m_cf.Flags & CF_EFFECTS) != 0;
    // The controls are only hidden and GetDlgItem still finds them, which is why Current and OnOK
    // test CF_EFFECTS for themselves.
    for (int id : {chx1, chx2, grp1, cmb4, 1091})
        if (CWnd* control = GetDlgItem(id); control && !effects)
            control->ShowWindow(SW_HIDE);
    if (effects) {
        CheckDlgButton(chx1, given.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(chx2, given.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
        if (CComboBox* colors = ComboOf(*this, cmb4)) {
            // In the order of the colour names from kFirstColorName on. Each row carries its
            // colour as item data, and OnOK reads that back rather than the row number.
            static constexpr COLORREF kColors[16] = {
                RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(128, 128, 128),
                RGB(192, 192, 192), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
            int chosen = -1;
            for (int i = 0; i < 16; ++i) {
                colors->AddString(AfxLoadString(CommonDialogs::kFirstColorName + UINT(i)));
                colors->SetItemData(i, kColors[i]);
                if (kColors[i] == (m_cf.rgbColors & 0xFFFFFF))
                    chosen = i;
            }
            // A colour outside the sixteen gets a row of its own, so that it can be selected and
            // comes back unchanged: RGB(10, 20, 30) appears as "#0A141E".
            if (chosen < 0) {
                CString text;
                text.Format("#%02X%02X%02X", GetRValue(m_cf.rgbColors), GetGValue(m_cf.rgbColors),
                            GetBValue(m_cf.rgbColors));
                chosen = colors->AddString(text);
                colors->SetItemData(chosen, m_cf.rgbColors & 0xFFFFFF);
            }
            colors->SetCurSel(chosen);
        }
    }
    if (CWnd* apply = GetDlgItem(psh3); apply && !(m_cf.Flags & CF_APPLY))
        apply->ShowWindow(SW_HIDE);
    if (CWnd* help = GetDlgItem(pshHelp); help && !(m_cf.Flags & CF_SHOWHELP))
        help->ShowWindow(SW_HIDE);
    if (CWnd* sample = GetDlgItem(stc5))
        sample->SetWindowText(AfxLoadString(CommonDialogs::kSample));
    ShowSample(*this, s, m_cf);
    return OnInitDialog();
}

// Answers the request for the current font and reacts to the boxes and check buttons. A
// notification handled here returns 0 and goes no further; everything else reaches the base class.
LRESULT CFontDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_state || !m_hWnd)
        return CCommonDialog::DefWindowProc(message, wParam, lParam);
    FontState& s = *m_state;
    // lParam is the caller's LOGFONT to fill in, as GetCurrentFont sends it.
    if (message == WM_CHOOSEFONT_GETLOGFONT) {
        if (auto* out = reinterpret_cast<LOGFONT*>(lParam))
            *out = Current(*this, s, m_cf, false, nullptr);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return CCommonDialog::DefWindowProc(message, wParam, lParam);
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case cmb1:
        if (code == CBN_SELCHANGE) {
            const int row = ComboOf(*this, cmb1)->GetCurSel();
            if (row >= 0 && size_t(row) < s.faces.size()) {
                // The style, size and script stay as near as the new face allows.
                const LOGFONT before = Current(*this, s, m_cf, false, nullptr);
                // The snapshot above has to be taken before this line: the fills below empty the
                // boxes and replace the vectors it was read from.
                s.face = s.faces[size_t(row)];
                FillStyles(*this, s, before.lfWeight, before.lfItalic != 0, m_cf.Flags);
                FillSizes(*this, m_cf, s);
                FillScripts(*this, s, before.lfCharSet);
                ShowSample(*this, s, m_cf);
            }
            return 0;
        }
        break;
    case cmb3:
        if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) {
            if (s.updating)
                return 0;
            CString text;
            CComboBox* box = ComboOf(*this, cmb3);
            const int row = box->GetCurSel();
            // At CBN_SELCHANGE the edit field still holds the old text, so the chosen row's text
            // is read instead. While typing, the edit field is what counts.
            if (code == CBN_SELCHANGE && row >= 0)
                box->GetLBText(row, text);
            else
                box->GetWindowText(text);
            const int tenths = ParseSize(text);
            // Half-typed or invalid text leaves the last good size and the sample alone; OnOK is
            // where it gets refused.
            if (tenths > 0) {
                s.tenths = tenths;
                s.sizeTouched = true;
                ShowSample(*this, s, m_cf);
            }
            return 0;
        }
        break;
    case cmb2:
    case cmb4:
    case cmb5:
        if (code == CBN_SELCHANGE) {
            ShowSample(*this, s, m_cf);
            return 0;
        }
        break;
    case chx1:
    case chx2:
        if (code == BN_CLICKED) {
            ShowSample(*this, s, m_cf);
            return 0;
        }
        break;
    default:
        break;
    }
    return CCommonDialog::DefWindowProc(message, wParam, lParam);
}

// Checks face, size and name first and stores nothing until all have passed. Each refusal returns
// without EndDialog, so the dialog stays open with the program's data untouched.
void CFontDialog::OnOK() {
    if (!m_state) {
        CCommonDialog::OnOK();
        return;
    }
    FontState& s = *m_state;
    const UINT warn = MB_OK | MB_ICONEXCLAMATION;
    // No row is selected when the dialog was opened with CF_NOFACESEL and the user has not picked
    // a face.
    if (CComboBox* faces = ComboOf(*this, cmb1); faces && faces->GetCurSel() < 0) {
        CommonDialogs::Tell(this, CommonDialogs::kNoSuchFont, QString(), warn);
        GotoDlgCtrl(faces);
        return;
    }
    if (CComboBox* sizes = ComboOf(*this, cmb3)) {
        CString text;
        sizes->GetWindowText(text);
        const int tenths = ParseSize(text);
        if (tenths <= 0) {
            CommonDialogs::Tell(this, CommonDialogs::kSizeNotNumber, QString(), warn);
            GotoDlgCtrl(sizes);
            return;
        }
        // Compared in tenths, so fractions count: with a maximum of 72, 720 passes and 72.5 (725)
        // is refused.
        if ((m_cf.Flags & CF_LIMITSIZE) && (tenths < m_cf.nSizeMin * 10 || tenths > m_cf.nSizeMax * 10)) {
            CString message, low, high;
            low.Format("%d", m_cf.nSizeMin);
            high.Format("%d", m_cf.nSizeMax);
            AfxFormatString2(message, CommonDialogs::kSizeOutOfRange, low, high);
            MessageBox(message, nullptr, warn);
            GotoDlgCtrl(sizes);
            return;
        }
        // Text that still says what FillSizes showed does not count as a change. A given height of
        // -13 at 96 dpi appears as "9.8", parses back to 98, and the program gets its -13 again.
        if (tenths != s.tenths) {
            s.tenths = tenths;
            s.sizeTouched = true;
        }
    }
    bool held = false;
    const LOGFONT chosen = Current(*this, s, m_cf, true, &held);
    if (!held) {
        CommonDialogs::Tell(this, CommonDialogs::kFontNameNotHeld, s.face, warn);
        return;
    }
    m_lf = chosen;
    if (m_cf.lpLogFont)
        *m_cf.lpLogFont = chosen;
    // In tenths of a point, worked out from the returned height when the user left the size alone.
    m_cf.iPointSize = s.sizeTouched ? s.tenths : TenthsOf(chosen, s.face, s.dpi);
    if (CComboBox* colors = ComboOf(*this, cmb4);
        colors && (m_cf.Flags & CF_EFFECTS) && colors->GetCurSel() >= 0)
        m_cf.rgbColors = COLORREF(colors->GetItemData(colors->GetCurSel()));
    WORD type = SCREEN_FONTTYPE;
    // Bold starts at 600, the same limit as in IsBold and in the choice of a plain style name
    // below.
    type |= chosen.lfWeight >= 600 ? BOLD_FONTTYPE : REGULAR_FONTTYPE;
    if (chosen.lfItalic)
        type |= ITALIC_FONTTYPE;
    CComboBox* styles = ComboOf(*this, cmb2);
    const int styleRow = styles ? styles->GetCurSel() : -1;
    if (styleRow >= 0 && size_t(styleRow) < s.styles.size()) {
        const Style& style = s.styles[size_t(styleRow)];
        // A name missing from the face's own styles is one that StylesOf added, so the font engine
        // draws it.
        if (!QFontDatabase::styles(s.face).contains(style.name))
            type |= SIMULATED_FONTTYPE;
        if (m_cf.lpszStyle) {
            // A style name the code page cannot hold is given by the plain style it is nearest.
            const int plain = (chosen.lfWeight >= 600 ? 2 : 0) + (chosen.lfItalic ? 1 : 0);
            const CString name = CommonDialogs::ToProgram(style.name)
                                     .value_or(AfxLoadString(CommonDialogs::kStyleRegular + UINT(plain)));
            // The buffer must hold LF_FACESIZE bytes. strncpy writes no terminating zero when the
            // name fills the space, so the last byte is set by hand.
            std::strncpy(m_cf.lpszStyle, name.GetString(), LF_FACESIZE - 1);
            m_cf.lpszStyle[LF_FACESIZE - 1] = '\0';
        }
    }
    m_cf.nFontType = type;
    EndDialog(IDOK);
}

// While the dialog is up this reports what the controls show, accepted or not; before and after,
// it gives the stored LOGFONT. A null pointer is ignored.
void CFontDialog::GetCurrentFont(LPLOGFONT logFont) {
    if (!logFont)
        return;
    if (m_hWnd && m_state)
        SendMessage(WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(logFont));
    else
        *logFont = m_cf.lpLogFont ? *m_cf.lpLogFont : m_lf;
}

// Reads through m_cf.lpLogFont first, because that may point to a caller's structure instead of
// m_lf. Like the other getters it changes on OK, not while the user is choosing.
CString CFontDialog::GetFaceName() const {
    return CString(m_cf.lpLogFont ? m_cf.lpLogFont->lfFaceName : m_lf.lfFaceName);
}

CString CFontDialog::GetStyleName() const {
    return m_cf.lpszStyle ? CString(m_cf.lpszStyle) : CString();
}

// Tenths of a point: 120 for 12 points.
int CFontDialog::GetSize() const {
    return m_cf.iPointSize;
}

COLORREF CFontDialog::GetColor() const {
    return m_cf.rgbColors;
}

int CFontDialog::GetWeight() const {
    return int(m_cf.lpLogFont ? m_cf.lpLogFont->lfWeight : m_lf.lfWeight);
}

BOOL CFontDialog::IsStrikeOut() const {
    return (m_cf.lpLogFont ? m_cf.lpLogFont->lfStrikeOut : m_lf.lfStrikeOut) ? TRUE : FALSE;
}

BOOL CFontDialog::IsUnderline() const {
    return (m_cf.lpLogFont ? m_cf.lpLogFont->lfUnderline : m_lf.lfUnderline) ? TRUE : FALSE;
}

BOOL CFontDialog::IsBold() const {
    return GetWeight() >= 600 ? TRUE : FALSE;
}

BOOL CFontDialog::IsItalic() const {
    return (m_cf.lpLogFont ? m_cf.lpLogFont->lfItalic : m_lf.lfItalic) ? TRUE : FALSE;
}

BOOL ChooseFont(LPCHOOSEFONT cf) {
    if (!cf)
        return FALSE;
    CFontDialog dialog(nullptr, cf->Flags, nullptr, CWnd::FromHandle(cf->hwndOwner));
    // Replaces everything the constructor set up, so the log font and style pointers are now the
    // caller's and may be null.
    dialog.m_cf = *cf;
    // OnOK needs no LOGFONT from the caller, but with the dialog's own in its place the chosen one
    // is lost on return; only the size, colour and type reach the caller.
    if (!dialog.m_cf.lpLogFont)
        dialog.m_cf.lpLogFont = &dialog.m_lf;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // OnOK has already written the LOGFONT and style name through the caller's pointers, so just
    // these plain values need copying. On cancel they keep what the caller had.
    cf->iPointSize = dialog.m_cf.iPointSize;
    cf->rgbColors = dialog.m_cf.rgbColors;
    cf->nFontType = dialog.m_cf.nFontType;
    return TRUE;
}
