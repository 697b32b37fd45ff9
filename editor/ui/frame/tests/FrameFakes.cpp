/*
 * Holds the longer bodies of the fakes and bundles them into the parts a frame is built from. One
 * CFakeEditor, reached through Fake(), carries both the prepared answers and the record of calls,
 * so a test sets fields, drives the frame and then reads what was recorded. FakeParts passes on
 * the run-time classes, the shared tools and the pane makers. The state lasts as long as the
 * process, so tests that must not affect one another need a Reset between them.
 */
#include "editor/ui/frame/tests/FrameFakes.h"

#include "shared/reference/ReferenceWindow.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/windows/ControlBar.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

IMPLEMENT_DYNCREATE(CFakeEditingView, CScrollView)
IMPLEMENT_DYNCREATE(CFakeEditorDoc, CDocument)

CFakeEditor& Fake() {
    static CFakeEditor fake;
    return fake;
}

bool CFakeEditor::Heard(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

void CFakeEditingView::ScrollToCenter(CPoint centre) {
    Note("ScrollToCenter " + std::to_string(centre.x) + " " + std::to_string(centre.y));
    CRect client;
    GetClientRect(&client);
    const CPoint middle = client.CenterPoint();
    // With a 200 x 100 client area, scale 2 and centre (500, 500), the middle (100, 50) gives the
    // origin (300, 400), and DeviceToLogicalPoint maps that middle back to (500, 500). The origin
    // is set before the reference window is told, so that the mapping is already the new one.
    Fake().viewOrigin =
        CPoint(centre.x - middle.x * Fake().viewScale, centre.y - middle.y * Fake().viewScale);
    if (CMainFrame* frame = GetMainFrame())
        if (CReferenceWindow* reference = frame->GetReferenceWindow())
            reference->UpdateVisibleArea();
}

void CFakeEditorDoc::DrawHoop(CDC* dc, const CRect& windowArea) {
    ++Fake().hoopDraws;
    Fake().lastHoopArea = windowArea;
    // The null brush keeps the inside of the page unpainted.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    const CRect page = GetPageRect();
    dc->Rectangle(&page);
    dc->SelectObject(static_cast<CPen*>(oldPen));
    dc->SelectObject(static_cast<CBrush*>(oldBrush));
}

BOOL CFakeEditorDoc::OnOpenDocument(LPCTSTR path) {
    // A null path is recorded as an empty string, since a std::string cannot be built from null.
    Fake().opened.push_back(path ? path : "");
    return TRUE;
}

BOOL CFakeEditorDoc::SaveCopyAs(LPCTSTR path) {
    const std::string target = path;
    const std::string temporary = target + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return FALSE;
        const std::string& bytes = Fake().designBytes;
        out.write(bytes.data(), std::streamsize(Fake().saveFails ? bytes.size() / 2 : bytes.size()));
        // The flush brings out a late write error while the temporary file can still be dropped;
        // the target is untouched so far.
        if (Fake().saveFails || !out.flush()) {
            out.close();
            std::remove(temporary.c_str());
            return FALSE;
        }
    }
    // The block above has closed the stream, as Windows does not rename a file that is open this
    // way.
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return FALSE;
    }
    Fake().saved.push_back(target);
    return TRUE;
}

CSize CFakeEditorDoc::GetSheetSize() const {
    return Fake().sheetSize;
}

BOOL CFakeEditorDoc::IsHoop2() const {
    return Fake().hoop2;
}

void CFakeSimulatorPane::StopSimulation(BOOL keep, BOOL final) {
    // The spaces are part of the entry: final without keep gives two spaces before "final", and
    // neither flag leaves one at the end.
    Fake().calls.push_back(std::string("simulator.Stop ") + (keep ? "keep" : "") + (final ? " final" : ""));
    if (final)
        m_bFinished = TRUE;
}

BOOL CFakeSimulatorPane::PausePlayback() {
    if (!m_bPlaying)
        return FALSE;
    m_bPlaying = FALSE;
    return TRUE;
}

void CFakeSimulatorPane::ResumePlayback() {
    m_bPlaying = TRUE;
}

namespace {

CFakeTools& SharedFakeTools() {
    static CFakeTools tools;
    return tools;
}

// A fixed pane that stands for a ruler.
class CFakeRuler : public CBasePane {
public:
    CSize CalcFixedLayout(BOOL, BOOL horizontal) override { return horizontal ? CSize(32767, 20) : CSize(20, 32767); }
};

} // namespace

std::unique_ptr<CBasePane> MakeFakeRuler(CWnd* frame, BOOL horizontal, UINT id) {
    auto ruler = std::make_unique<CFakeRuler>();
    const DWORD style = WS_CHILD | WS_VISIBLE | (horizontal ? CBRS_TOP : CBRS_LEFT);
    if (!ruler->CreateEx(0, nullptr, nullptr, style, CRect(0, 0, 20, 20), frame, id))
        return nullptr;
    return ruler;
}

CEditorParts FakeParts(bool withPanes) {
    CEditorParts parts;
    parts.pDocClass = RUNTIME_CLASS(CFakeEditorDoc);
    parts.pViewClass = RUNTIME_CLASS(CFakeEditingView);
    parts.pTools = &SharedFakeTools();
    if (withPanes) {
        parts.makeColorPane = [] { return std::make_unique<CFakeColorPane>(); };
        parts.makeSewAttrPane = [] { return std::make_unique<CFakeSewAttrPane>(); };
        parts.makeTextAttrPane = [] { return std::make_unique<CFakeTextAttrPane>(); };
        parts.makeSimulatorPane = [] { return std::make_unique<CFakeSimulatorPane>(); };
        parts.makeRuler = &MakeFakeRuler;
    }
    return parts;
}

