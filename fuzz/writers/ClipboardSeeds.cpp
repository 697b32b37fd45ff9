// Seeds of the blocks the editor takes from the clipboard and from the tracing program: a copy of
// stitch data in two threads and a grouped rectangle and circle, one mirrored; and a traced design
// of two threads with a feed between them.
#include "fuzz/writers/Seeds.h"

#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/Media.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/WindowlessServices.h"

#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"

namespace {

// Two runs of stitches in threads 110 and 111, the second after a feed.
CSew ClipboardSeedStitches() {
    CSew stitches;
    for (int i = 0; i < 2; ++i) {
        CPoints run;
        // Four points, 20 apart: the first run goes from x 0 to 60 at y 0, the second from x 100
        // to 160 at y 40.
        for (int x = 0; x <= 60; x += 20)
            run.Add(CPoint(x + 100 * i, 40 * i));
        stitches.Add(CSewSeg(SewSegStitch, UINT(110 + i), run, 1));
    }
    return stitches;
}

} // namespace

// Fills one document and writes it twice. The objects and their selection stay the same for both
// seeds; only the list of selected groups differs.
SeedList ClipboardBlockSeeds() {
    CColData colData(SystemColorDB());
    CWindowlessDocServices host;
    CHoopdeskDoc doc;
    // Built on doc and colData and declared after them, so it is destroyed before either.
    CWindowlessServices services(doc, 1033, colData);
    doc.SetDocServices(host);
    doc.SetDesignServices(services.Services());
    doc.DeleteContents();

    const CSew stitches = ClipboardSeedStitches();
    CRect box;
    stitches.GetMinRect(&box, 1);
    CMask mask;
    // The mask takes the bounding box of the stitches themselves, so box has to be filled first.
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    auto* one = new CEmbOne(services.Services(), stitches, mask, 1);
    auto* rect = new CEmbRect(services.Services(), CRect(200, 200, 400, 300), FALSE);
    auto* circle = new CEmbCirc(services.Services(), CRect(500, 200, 600, 300), 0);
    for (CEmbPath* path : {static_cast<CEmbPath*>(rect), static_cast<CEmbPath*>(circle)}) {
        path->SetLineColor(112);
        path->SetRegionColor(113);
        path->SetRegionColor2(113);
        path->SetLineKind(LINE_RUN);
        path->SetRegionSew(FALSE, FALSE);
    }
    circle->SetHMirror(TRUE);
    CObList& selection = services.Services().pView->GetSelection();
    for (CEmbObj* object : {static_cast<CEmbObj*>(one), static_cast<CEmbObj*>(rect), static_cast<CEmbObj*>(circle)}) {
        // Each object goes into the document's list and, as the same pointer, into the selection.
        // The sewing order gets one entry per part, numbered from 0.
        doc.m_ObjList.AddTail(object);
        selection.AddTail(object);
        for (int part = 0; part < object->GetPartCount(90); ++part)
            doc.m_SewOrderList.AddTail(CSewOrderElement(object, part));
    }
    auto* group = new CGroupObject;
    CObList members, none;
    // The members are the very objects already in the document's list, not copies; the stitch data
    // object stays outside the group.
    members.AddTail(rect);
    members.AddTail(circle);
    group->SetMembers(members, none);
    doc.m_GroupList.AddTail(group);

    SeedList seeds;
    // The group is in the document by now but not yet selected, which is what sets this block
    // apart from the next.
    const auto ungrouped = StoreOn(Medium::Memory, [&](CArchive& ar) { doc.WriteClipboardBlock(ar); });
    seeds.push_back({"objects", ungrouped.value()});
    services.Services().pView->GetSelectedGroups().AddTail(group);
    const auto grouped = StoreOn(Medium::Memory, [&](CArchive& ar) { doc.WriteClipboardBlock(ar); });
    seeds.push_back({"grouped", grouped.value()});
    // Both lists hold plain pointers to the document's objects and group, so they are emptied
    // before the document drops its contents.
    services.Services().pView->GetSelectedGroups().RemoveAll();
    selection.RemoveAll();
    doc.DeleteContents();
    return seeds;
}

SeedList HandOffBlockSeeds() {
    CColData colData(SystemColorDB());
    CWindowlessDocServices host;
    CHoopdeskDoc doc;
    CWindowlessServices services(doc, 1033, colData);
    doc.SetDocServices(host);
    doc.SetDesignServices(services.Services());
    // The stitches are passed straight to the writer, so unlike the clipboard seeds this needs no
    // objects, selection or sewing order in the document.
    const auto bytes = StoreOn(Medium::Memory, [&](CArchive& ar) { doc.WriteHandOffBlock(ar, ClipboardSeedStitches()); });
    return {{"traced", bytes.value()}};
}
