// Auto punch in the editing view: the picture prepared in design proportions, the analysis with
// its settings dialog, and the regions and centre lines as grouped outline objects in one step.
#include "editor/ui/view/HoopdeskView.h"

#include "charts/ColData.h"
#include "editor/model/attrrules/colours/ChartNames.h"
#include "editor/model/commands/Age.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/image/autopunch/AutoPunchObjects.h"
#include "editor/ui/image/autopunch/FullAuto.h"
#include "editor/model/objects/group/GroupObject.h"
#include "geometry/EMath.h"
#include "photolines/bitmap/BitmapEx.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"

#include <cmath>
#include <vector>

namespace {

// Turns a picture into embroidery objects: the work area is cropped and resampled, analysed by
// CFullAuto, and the resulting regions and lines become objects that are grouped and pushed
// together as one edit step. RunAutoPunchWizard drives this, and the two Add methods forward each
// record to the AutoPunch functions with a context built here. The settings in m_ImageWizard go
// into the analysis and are written back before its result is judged, so they persist even when no
// objects are made.
AutoPunch::ObjectContext ApContext(CHoopdeskView& view, CHoopdeskDoc* document) {
    AutoPunch::ObjectContext context;
    context.document = document;
    IDesignApplication* application = document ? document->GetDesignServices().pApplication : nullptr;
    const CColData* colours = application ? application->GetColData() : nullptr;
    context.languageId = application ? application->GetLanguageID() : 0;
    context.secondColour = colours ? colours->GetNearestColorID(colours->GetCurrentChart(), RGB(255, 0, 0)) : 0;
    // Holds the view by reference, so a context must not outlive the view; the callers below use
    // it for a single call only.
    context.select = [&view](CEmbObj* object) { view.AddToSelection(object, FALSE); };
    return context;
}

} // namespace

void CHoopdeskView::AddRegionObjects(const APElement& record, CAge& step, UINT thread, CObList& objects) {
    AutoPunch::AddRegionObjects(ApContext(*this, GetHoopdeskDoc()), record, step, thread, objects);
}

void CHoopdeskView::AddThinLineObjects(const APElement& record, CAge& step, UINT thread, CObList& objects) {
    AutoPunch::AddThinLineObjects(ApContext(*this, GetHoopdeskDoc()), record, step, thread, objects);
}

// Returns 1 once the result has been turned into objects, -1 when the analysis reports -1, and 0
// when its result is 0 or there is no document, colour data or usable picture.
int CHoopdeskView::RunAutoPunchWizard(CBitmapEx& picture, CBitmapEx& mask, int showBack) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    IDesignApplication* application = document ? document->GetDesignServices().pApplication : nullptr;
    CColData* colours = application ? application->GetColData() : nullptr;
    if (!document || !colours || picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return 0;
    const CRect placed = m_Image.GetPlacedRect();
    const float W = float(placed.Width()), H = float(placed.Height());
    AutoPunch::Host host;
    host.mainWindow = m_pFrame->GetMainWindow();
    host.setProgressKind = [this](int kind) { m_pFrame->SetProgressKind(kind); };
    host.sendProgress = [this](UINT message, int wParam, int lParam) {
        m_pFrame->SendProgressMessage(message, wParam, lParam);
    };
    host.showText = [](const CString& text) { AfxMessageBox(text, MB_OK); };
    host.colours = colours;
    host.languageId = application->GetLanguageID();
    host.clothColour = GetDesignBackgroundRGB();
    host.outlineShape = GetPhotoOutlineShape();
    host.runSettings = m_AutoPunchSettingsRunner;

    // The analysis receives a pointer to host, so host has to be declared first and thus be
    // destroyed last.
    CFullAuto analysis(showBack, &host);
    CRect work = m_ImageArea.work;
    if (work.IsRectEmpty())
        work = CRect(0, 0, picture.GetWidth(), picture.GetHeight());
    const float pw = float(picture.GetWidth()), ph = float(picture.GetHeight());
    // Maps the work area from picture pixels to the placed rectangle, cutting off fractions. With
    // a 400 pixel wide picture placed at left 10 with width 200, a work left of 100 gives 100 *
    // 200 / 400 + 10 = 60.
    analysis.SetImageRealRect(float(int(work.left * W / pw + placed.left)), float(int(work.top * H / ph + placed.top)),
                              float(int(work.right * W / pw + placed.left)),
                              float(int(work.bottom * H / ph + placed.top)));
    // The chart list: user charts first, then the system charts.
    const int charts = colours->GetChartNum(), system = colours->GetSysChartNum();
    // Charts are numbered with the system ones first, so the list order differs from the chart
    // number. With 5 charts, 3 of them system, the list holds charts 3, 4, 0, 1, 2; indexes have
    // to be converted on the way in and out.
    CStringArray names;
    for (int c = system; c < charts; ++c)
        names.Add(colours->GetChartName(c));
    for (int c = 0; c < system; ++c) {
        CString name = colours->GetChartName(c);
        if (host.languageId == 1041)
            LocalizeMakerChartName(name);
        names.Add(name);
    }
    analysis.SetChartList(names, AutoPunch::ListIndexOfChart(m_ImageWizard.m_nChartIndex, charts, system));
    analysis.m_nNoiseLevel = m_ImageWizard.m_nNoiseLevel;
    analysis.m_nSensitivity = m_ImageWizard.m_nSensitivity;
    analysis.m_nFrameOutline = m_ImageWizard.m_bFrameOutline;

    // A picture whose pixel is smaller than a design unit is shrunk to its design size.
    float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    m_Image.GetTransform().Matrix(&m11, &m12, &m21, &m22, &dx, &dy);
    const float a = std::fabs(m11), b = std::fabs(m12), c = std::fabs(m21), d = std::fabs(m22);
    float sx = 0, sy = 0;
    if (c < a) {
        sx = a;
        sy = std::max(b, d);
    } else {
        sx = c;
        sy = b;
    }
    // One factor below 1 is enough, and then both are applied: 400 by 300 at 0.5 and 0.8 becomes
    // 200 by 240.
    const bool shrink = sx < 1.0f || sy < 1.0f;
    int w = work.Width(), h = work.Height();
    if (shrink) {
        w = CEMath::round(w * sx);
        h = CEMath::round(h * sy);
    }
    m_nAutoPunchWorkWidth = w;
    m_nAutoPunchWorkHeight = h;
    std::vector<int> maskWords;
    CBitmapEx frameMask;
    // A very small work area can round to a size of 0, in which case the mask is ignored and the
    // picture is still resampled to at least 1 by 1.
    const bool masked = mask.GetDIB() != nullptr && mask.GetWidth() > 0 && w >= 1 && h >= 1;
    if (masked) {
        // The whole mask is stretched to the working size while the picture is cropped, so the
        // mask is taken to cover just the work area.
        frameMask.ResamplingImage(mask, w, h, CRect(0, 0, mask.GetWidth(), mask.GetHeight()), nullptr, nullptr);
        const BYTE* bits = frameMask.FindBitmapBits();
        const int stride = frameMask.GetStride();
        // One int per working pixel: -1 where the third byte of the 3-byte mask pixel is below
        // 128, otherwise 0. Mask rows are stride bytes apart, but the words are packed: at w 50
        // and stride 152, pixel (10, 2) reads byte 336 and sets word 110.
        maskWords.assign(std::size_t(w) * std::size_t(h), 0);
        for (int y = 0; bits && y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (bits[std::size_t(y) * std::size_t(stride) + std::size_t(x) * 3 + 2] < 128)
                    maskWords[std::size_t(y) * std::size_t(w) + std::size_t(x)] = -1;
    }
    CBitmapEx working;
    // The source rectangle is measured from the opposite horizontal edge: in a picture 300 high, a
    // work area from 20 to 120 is read from 180 to 280.
    working.ResamplingImage(picture, std::max(w, 1), std::max(h, 1),
                            CRect(work.left, picture.GetHeight() - work.bottom, work.right, picture.GetHeight() - work.top),
                            masked ? &frameMask : nullptr, nullptr);
    APElementList regions, lines;
    int result = 1;
    if (working.GetDIB())
        analysis.AutoPunchAnalyze(working.GetDIB(), working.GetBlockSize(), masked ? maskWords.data() : nullptr,
                                  regions, lines, &result);
    else
        result = 0;

    // The choices stay whatever the outcome.
    int index = 0;
    analysis.GetChartIndex(&index);
    int chart = AutoPunch::ChartOfListIndex(index, charts, system);
    // An index outside the charts, or a chart without threads, falls back to chart 0. The thread
    // matching below uses this same chart.
    if (chart < 0 || chart >= charts || colours->GetThreadNum(chart) <= 0)
        chart = 0;
    m_ImageWizard.m_nChartIndex = chart;
    m_ImageWizard.m_nNoiseLevel = analysis.m_nNoiseLevel;
    m_ImageWizard.m_nSensitivity = analysis.m_nSensitivity;
    m_ImageWizard.m_bFrameOutline = analysis.m_nFrameOutline;
    if (result == -1)
        return -1;
    if (result == 0)
        return 0;

    SetImageDisplayMode(CEmbImage::kHidden);
    CWaitCursor wait;
    // Thread i belongs to colour i of the analysis, so a record's colour index can look it up
    // directly. The colour array is handed over to this code, which has to free it with delete[].
    auto threadsOf = [&](bool lineColours) {
        short count = 0;
        COLORREF* list = nullptr;
        if (lineColours)
            analysis.GetLineColorList(&count, &list, 1);
        else
            analysis.GetColorList(&count, &list, 1);
        std::vector<UINT> threads;
        for (int i = 0; i < count; ++i)
            threads.push_back(colours->GetNearestColorID(chart, list[i]));
        delete[] list;
        return threads;
    };
    const std::vector<UINT> regionThreads = threadsOf(false), lineThreads = threadsOf(true);
    // An index out of range takes the first thread, and an empty list gives 0.
    auto threadOf = [](const std::vector<UINT>& threads, int index) {
        return index >= 0 && index < int(threads.size()) ? threads[std::size_t(index)] : (threads.empty() ? 0u : threads[0]);
    };

    SortRegionOutlines(regions);
    ClearSelection();
    auto step = std::make_unique<CAge>();
    CObList objects;
    for (auto& record : regions) {
        AddRegionObjects(*record, *step, threadOf(regionThreads, record->m_nColorIndex), objects);
        // Frees each record as soon as it is converted; the list then holds empty pointers and
        // cannot be walked again.
        record.reset();
    }
    // At least one list is kept even without line colours; otherwise the clamp below would have an
    // upper bound of -1 and there would be nothing to index.
    std::vector<CObList> perColour(std::max<std::size_t>(lineThreads.size(), 1));
    for (auto& record : lines) {
        if (record->m_Polylines.GetSize() > 0) {
            const int colour = std::clamp(record->m_nColorIndex, 0, int(perColour.size()) - 1);
            AddThinLineObjects(*record, *step, threadOf(lineThreads, colour), perColour[std::size_t(colour)]);
        }
        record.reset();
    }
    CObList groups;
    // The command is carried out before it joins the step, so the next group is built on a
    // document that already holds this one. The step takes over the command.
    auto makeGroup = [&](const CObList& members, const CObList& subGroups) {
        auto group = std::make_unique<CGroupObject>();
        m_SelectGroupList.AddTail(group.get());
        auto command = std::make_unique<CGroupCmd>(group.get(), members, subGroups, document->GetObjList());
        command->DoWithGroups(document->GetObjList(), document->GetGroupList());
        step->AddTail(command.release());
        return group.release();
    };
    // Only two or more lines of a colour form a group. With 3 lines in one colour and 1 in
    // another, the first three become a subgroup and the single line joins the region objects.
    for (CObList& members : perColour) {
        if (members.GetCount() >= 2)
            groups.AddTail(makeGroup(members, CObList()));
        else if (members.GetCount() == 1)
            objects.AddTail(members.GetHead());
    }
    // The outer group comes last because it takes the colour groups as its subgroups. It is left
    // out when there is just one item, such as a lone region or a single colour group.
    if (objects.GetCount() + groups.GetCount() > 1)
        makeGroup(objects, groups);
    // Added after the grouping, so the frame outline is not among the members passed to the
    // groups. The flag is the value written back from the analysis above, not the one it started
    // with.
    if (m_ImageWizard.m_bFrameOutline) {
        AddImageFrameOutline(&picture, step.get());
        OptimizeEntryExitPoints(step.get());
    }
    // An empty step is not pushed, yet the view is still refreshed and the result is 1.
    if (!step->IsEmpty())
        PushEditStep(std::move(step), FALSE);
    m_pFrame->BackToSelect();
    InvalidateAll();
    m_pFrame->RedrawReferenceDesign();
    m_pFrame->OnSelectionChanged();
    return 1;
}
