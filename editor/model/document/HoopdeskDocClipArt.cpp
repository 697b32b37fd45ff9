// Vector clip art imported as outline objects: each painted path of the picture becomes a
// free-form line object sewn in the path's colours, its inner contours the object's holes.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/commands/UndoManager.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "shared/generation/GenerationRunner.h"
#include "editor/model/print/AutoDirectionAngle.h"
#include "editor/model/services/DialogFolders.h"

#include "makerlibs/vectorread/Vectorread.h"

#include "charts/ColData.h"
#include "geometry/Points.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SystemPath.h"
#include "platform/framework/MessageBoxTypes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// The title and filter texts go to the file dialog. The third text is shown when the picture
// cannot be read or the import ends with a zero result, the fourth when a single outline object
// cannot be built, after which the import goes on.
constexpr UINT ClipArtTitleText = 5228;
constexpr UINT ClipArtFilterText = 5229;
constexpr UINT ClipArtFailedText = 8982;
constexpr UINT ClipArtObjectFailedText = 8850;
// Pictures up to this size (tenths of a millimetre) on both sides are fitted to the whole page.
constexpr int ClipArtSmallSide = 50;
// Taken off all four sides of the page when the picture is as wide or as high as the page, or
// larger.
constexpr int ClipArtPageMargin = 20;
// Stroke width, in tenths of a millimetre, from which a line is sewn as a zig-zag. Widths of 1 to
// 9 become a running line, and below 1 the line is not sewn.
constexpr int ClipArtZigzagFrom = 10;
// The longest the import waits for the reader before it gives up on the picture.
constexpr std::chrono::milliseconds ClipArtTimeLimit{60'000};

// The eight defaults of new outline objects the import changes, and their restoration on every
// way out of it.
class CClipArtDefaultsKeeper {
public:
    // The values are copied here, so the keeper has to be built before the import changes the
    // first default.
    explicit CClipArtDefaultsKeeper(CPathSewing& sewing)
        : m_Sewing(sewing), m_LineSew(sewing.m_bLineSew), m_LineKind(sewing.m_LineKind),
          m_LineColor(sewing.m_nLineColor), m_ZigzagWidth(sewing.m_Attr.Get<PathAttr::LineZigzagWidth>()),
          m_RegionSew(sewing.m_bRegionSew), m_RegionKind(sewing.m_RegionKind), m_RegionColor(sewing.m_nRegionColor),
          m_PullCompensation(sewing.m_Attr.Get<PathAttr::RegionPullCompensation>()) {}
    // Runs on an exception as well. Without it the next outline drawn by hand would start with the
    // colours and kinds of the last imported path.
    ~CClipArtDefaultsKeeper() {
        m_Sewing.m_bLineSew = m_LineSew;
        m_Sewing.m_LineKind = m_LineKind;
        m_Sewing.m_nLineColor = m_LineColor;
        m_Sewing.m_Attr.Get<PathAttr::LineZigzagWidth>() = m_ZigzagWidth;
        m_Sewing.m_bRegionSew = m_RegionSew;
        m_Sewing.m_RegionKind = m_RegionKind;
        m_Sewing.m_nRegionColor = m_RegionColor;
        m_Sewing.m_Attr.Get<PathAttr::RegionPullCompensation>() = m_PullCompensation;
    }
    CClipArtDefaultsKeeper(const CClipArtDefaultsKeeper&) = delete;
    CClipArtDefaultsKeeper& operator=(const CClipArtDefaultsKeeper&) = delete;

private:
    CPathSewing& m_Sewing;
    BOOL m_LineSew;
    LineSewKind m_LineKind;
    UINT m_LineColor;
    int m_ZigzagWidth;
    BOOL m_RegionSew;
    RegionSewKind m_RegionKind;
    UINT m_RegionColor;
    int m_PullCompensation;
};

// The region record as the reader fills it, its arrays freed with the reader's own function.
struct CClipArtRecord {
    tagREGIONINFO info;
    CClipArtRecord() = default;
    // Two copies would share the same arrays and free them twice.
    CClipArtRecord(const CClipArtRecord&) = delete;
    CClipArtRecord& operator=(const CClipArtRecord&) = delete;
    ~CClipArtRecord() { VectorreadFreeRegionInfo(&info); }
};

// The objects made so far, the caller's until the new-object commands take them.
struct CClipArtMade {
    // Owning pointers, held raw because the commands take them over later. The view has to be set
    // before the first object is added, since the destructor uses it.
    std::vector<CEmbObj*> objects;
    IDesignView* view = nullptr;
    ~CClipArtMade() {
        if (objects.empty())
            return;
        // The view may have these objects selected, so the selection is emptied before they are
        // deleted and left dangling.
        view->ClearSelection();
        for (CEmbObj* object : objects)
            delete object;
    }
    // Gives up ownership without deleting. The destructor then finds the list empty and leaves the
    // selection alone.
    void Release() { objects.clear(); }
};

// A null array or a count of zero gives an empty list.
CPoints ClipArtPoints(const POINT* points, int count) {
    CPoints list;
    for (int i = 0; points && i < count; ++i)
        list.Add(int(points[i].x), int(points[i].y));
    return list;
}

// The slash itself is dropped: "/art/cat.wmf" gives "/art". A name without a slash, or a file
// directly under the root, gives an empty string.
CString ClipArtFolderOf(const CString& path) {
    const int slash = path.ReverseFind('/');
    return slash < 0 ? CString() : path.Left(slash);
}

} // namespace

// Chooses one of three places for the picture, sizes in tenths of a millimetre. On a page of 1000
// x 1000 from the origin, 40 x 50 gets the whole page, 300 x 200 is centred at its own size as
// (350, 400, 650, 600), and 1200 x 500 gets the page less its margin, (20, 20, 980, 980). A side
// equal to the page's already falls into the last case. The picture's proportions play no part in
// the rectangle.
CRect CHoopdeskDoc::GetClipArtTargetRect(const CRect& page, int width, int height) {
    CRect target = page;
    if (width <= ClipArtSmallSide && height <= ClipArtSmallSide)
        return target;
    if (width < page.Width() && height < page.Height()) {
        const int left = page.left + (page.Width() - width) / 2;
        const int top = page.top + (page.Height() - height) / 2;
        return CRect(left, top, left + width, top + height);
    }
    target.DeflateRect(ClipArtPageMargin, ClipArtPageMargin);
    return target;
}

// Builds a complete attribute set, so that an imported object does not depend on what the user
// last set for outlines. Only the density, the second colour and the direction vary between calls.
CPathAttributes CHoopdeskDoc::ClipArtSewAttributes(int languageID, UINT secondColor, int directionAngle) {
    const bool japanese = languageID == kJapaneseLanguageID;
    const int density = japanese ? 40 : 45;
    // In the order of the attributes, patterns (empty) and the gradation (empty) marked apart.
    constexpr int Pattern = -1000, Gradation = -1001, SecondColor = -1002, Direction = -1003, Density = -1004;
    // Entry i belongs to kPathAttrTable[i], so the two orders must change together; the numbers at
    // the row ends count from 1. An entry missing at the end would silently become 0, as the
    // array's size is fixed by kPathAttrCount. The negative markers stand in for values known only
    // at run time or not held as integers, and no real value here may equal one of them.
    static constexpr int values[kPathAttrCount] = {
        0, 20, Density, 20, 1, 20, 0, 0, Pattern, 50,                                    // 1-10
        50, 0, 0, 0, 0, 100, 0, 0, 50, 25,                                               // 11-20
        20, 1, 1, 0, 20, 15, 45, 1, 0, 1,                                                // 21-30
        50, 10, 0, 1, 0, 1, 0, 1, 0, Density,                                            // 31-40
        0, Gradation, 0, SecondColor, 0, Direction, 40, 30, 1, 0,                        // 41-50
        Pattern, 75, 75, 0, 0, 0, 0, 0, 3, 1,                                            // 51-60
        Pattern, 50, 50, 0, 0, 0, 0, 0, 0, 0,                                            // 61-70
        Pattern, 50, 50, 0, 0, 0, 0, 0, 0, 0,                                            // 71-80
        0, 100, 25, 2, 20, 20, 20, 20, 20, 20,                                           // 81-90
        20, 50, 0, 10, 40, 30, 0, 0, Pattern, 50,                                        // 91-100
        50, 0, 0, 0, 50, 100, 0, 30, 0,                                                  // 101-109
    };
    CPathAttributes attributes;
    for (int i = 0; i < kPathAttrCount; ++i) {
        const PathAttr attr = kPathAttrTable[i].attr;
        switch (values[i]) {
        case Pattern: attributes.GetPattern(attr) = CTilePat(); break;
        case Gradation: attributes.GetGradation() = CGradPat(); break;
        case SecondColor: attributes.SetInt(attr, int(secondColor)); break;
        case Direction: attributes.SetInt(attr, directionAngle); break;
        case Density: attributes.SetInt(attr, density); break;
        default: attributes.SetInt(attr, values[i]); break;
        }
    }
    return attributes;
}

// Asks for the picture and remembers the folder and the preview choice; the import itself is left
// to ImportVectorImage, which takes just a path.
void CHoopdeskDoc::OnImportVectorImage() {
    if (!m_pServices->GetDesignView())
        return;
    m_pServices->StopStitchSimulation(TRUE);

    // With no folder stored yet, the default one is written at once, even if the dialog is then
    // cancelled.
    CString folder = m_pServices->GetProfileString(kSection, kVectorImageDirectory, "");
    if (folder.IsEmpty()) {
        folder = m_pServices->GetInstallFolder() + "/ClipArt/Vector Image";
        m_pServices->WriteProfileString(kSection, kVectorImageDirectory, folder);
    }
    BOOL preview = m_pServices->GetProfileInt(kSection, kVectorImagePreview, 1) != 0;
    // A remembered folder that has gone opens the dialog in the program's folder of the user's
    // documents.
    const CString start = dialogfolders::StartFolder(folder, m_pServices->GetDocumentsFolder());

    CString path;
    if (!m_pServices->PromptVectorImageFile(start, m_pServices->LoadResourceString(ClipArtTitleText),
                                            m_pServices->LoadResourceString(ClipArtFilterText), &preview, &path))
        return;
    // Compared with the remembered folder, not with the one the dialog opened in. If the
    // remembered one has gone, the new choice therefore replaces it.
    const CString chosenFolder = ClipArtFolderOf(path);
    if (chosenFolder != folder)
        m_pServices->WriteProfileString(kSection, kVectorImageDirectory, chosenFolder);
    m_pServices->WriteProfileInt(kSection, kVectorImagePreview, preview ? 1 : 0);
    ImportVectorImage(path);
}

// Loads the picture, lets the reader split it into regions under a time limit, turns them into
// outline objects through the changed sewing defaults, and puts creation, grouping and entry and
// exit points into a single undo step.
void CHoopdeskDoc::ImportVectorImage(const CString& path) {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view)
        return;
    const CDesignServices& services = m_DesignServices;

    // Declared outside the try block because the reader needs the same path again for
    // ProcessMetafile.
    std::string systemPath;
    CVectorread reader;
    bool loaded = false;
    try {
        systemPath = ToSystemPath(path);
        loaded = reader.LoadPicture(systemPath.c_str()) != FALSE;
    } catch (const CFileException&) {
        loaded = false;
    }
    // This exit comes before the progress display, the wait cursor and the changed defaults, so
    // there is nothing to undo.
    if (!loaded) {
        m_pServices->ShowMessageBox(ClipArtFailedText, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const SIZE size = reader.GetPictureSize();
    // The reader's size is divided by ten to get tenths of a millimetre, the unit of the sheet:
    // 3000 becomes 300. The division drops the remainder.
    const CRect target = GetClipArtTargetRect(m_WrkSheet.GetSheetRect(), size.cx / 10, size.cy / 10);

    // From here on the import ends through the same steps, however it ends.
    struct Ending {
        CHoopdeskDoc& doc;
        ~Ending() {
            doc.m_pServices->SendProgressMessage(IHoopdeskDocServices::ProgressEnd, 0, 0);
            doc.m_pServices->EndWaitCursor();
        }
    };
    // Locals are destroyed in reverse order: first the progress and wait cursor end, then the
    // keeper restores the defaults, and last this one reports the selection and returns to the
    // select tool. Moving a declaration changes that order.
    struct Farewell {
        CHoopdeskDoc& doc;
        ~Farewell() {
            doc.m_pServices->OnSelectionChanged();
            doc.m_pServices->BackToSelect();
        }
    } farewell{*this};
    CClipArtDefaultsKeeper keeper(m_PathSewing);
    m_pServices->SetProgressKind(IHoopdeskDocServices::ProgressClipArt);
    m_pServices->SendProgressMessage(IHoopdeskDocServices::ProgressBegin, 0, 0);
    m_pServices->SendProgressMessage(IHoopdeskDocServices::ProgressRange, 0, 100);
    m_pServices->SendProgressMessage(IHoopdeskDocServices::ProgressPosition, 0, 0);
    m_pServices->BeginWaitCursor();
    Ending ending{*this};
    m_PathSewing.m_RegionKind = REGION_FILL;
    m_PathSewing.m_Attr.Get<PathAttr::RegionPullCompensation>() = 2;

    int result = 0;
    CGenerationRunner runner(ClipArtTimeLimit, services.pApplication);
    // The cancel flag is handed on to the reader so that it can stop when the runner gives up on
    // it.
    const CGenerationRunner::End end = runner.Run([&](const std::atomic<bool>* cancel) {
        result = reader.ProcessMetafile(systemPath.c_str(), target, cancel);
    });
    // A run that was cut off counts as failed, whatever the reader had stored in the result by
    // then.
    if (end != CGenerationRunner::End::Finished)
        result = 0;
    m_pServices->SendProgressMessage(IHoopdeskDocServices::ProgressPosition, 100, 0);

    // Regions are read only after a finished run. The result is not asked here: a finished run
    // with a zero result still yields the objects it has, and the failure message follows at the
    // end.
    const int count = end == CGenerationRunner::End::Finished ? reader.GetRegionNumber() : 0;
    if (count > 0) {
        // The new objects are gathered in the selection, from which the commands are built below,
        // so nothing selected earlier may remain in it.
        view->ClearSelection();
        CColData* colData = services.pApplication ? services.pApplication->GetColData() : nullptr;
        // Without an application or colour data every colour gets the fallback thread.
        const auto nearest = [&](COLORREF color) {
            return colData ? colData->GetNearestColorID(colData->GetCurrentChart(), color) : kFallbackThreadID;
        };
        const UINT secondColor = nearest(RGB(255, 0, 0));
        const int language = LanguageID();
        CClipArtMade made;
        made.view = view;
        // A new line takes its sewing from the defaults in m_PathSewing, so these must be set
        // before the call. The pointer is listed before it is released: if the list cannot grow,
        // the unique_ptr still deletes the line. On failure the user is told and null comes back.
        const auto makeLine = [&](const RECT& rect, const POINT* points, int n, int closed) -> CEmbLine* {
            try {
                auto line = std::make_unique<CEmbLine>(services, CRect(rect), ClipArtPoints(points, n), !closed);
                made.objects.push_back(line.get());
                return line.release();
            } catch (const CException&) {
            } catch (const std::bad_alloc&) {
            }
            m_pServices->ShowMessageBox(ClipArtObjectFailedText, MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        };
        // Needed before deleting an object by hand, or the destructor of the list would delete it
        // again.
        const auto forget = [&](CEmbObj* object) { std::erase(made.objects, object); };

        for (int i = 0; i < count; ++i) {
            // One record per pass, so its arrays are freed on the early continues too. Points
            // needed later must be copied out.
            CClipArtRecord record;
            bool unused = false;
            if (!reader.GetOneRegionInfo(i, &record.info, &unused))
                continue;
            const tagREGIONINFO& info = record.info;
            // All of this applies to the object made just below. A width of 15 gives a zig-zag 1.5
            // mm wide, a width of 4 a running line, and a width of 0 leaves the line unsewn.
            m_PathSewing.m_nLineColor = nearest(info.crLine);
            m_PathSewing.m_bLineSew = info.nLineWidth >= 1;
            m_PathSewing.m_nRegionColor = nearest(info.crFill);
            m_PathSewing.m_bRegionSew = info.crFill != kVectorreadNoFill;
            if (info.nLineWidth >= ClipArtZigzagFrom) {
                m_PathSewing.m_LineKind = LINE_ZIGZAG;
                m_PathSewing.m_Attr.Get<PathAttr::LineZigzagWidth>() = info.nLineWidth;
            } else {
                m_PathSewing.m_LineKind = LINE_RUN;
            }

            CEmbLine* object = makeLine(info.rect, info.pPoints, info.nPoints, info.bClosed);
            if (!object)
                continue;
            // Read beforehand, since the next call can take the region away.
            const BOOL regionWasOn = object->GetRegionSew();
            // An open path that loses its fill marks the import as incomplete; the object stays,
            // and the message comes at the end.
            if (object->RemoveRegionIfInvalid() && regionWasOn && !info.bClosed)
                result = 0;

            std::vector<CEmbLine*> copies;
            if (info.nSubRegions > 0 && info.pSubRegions) {
                // Holes are built with neither line nor region sewn. The owner already exists, and
                // the next region sets both switches anew.
                m_PathSewing.m_bRegionSew = FALSE;
                m_PathSewing.m_bLineSew = FALSE;
                CObList holes;
                for (int k = 0; k < info.nSubRegions; ++k) {
                    const tagSUBREGIONINFO& sub = info.pSubRegions[k];
                    // A hole that cannot be built is skipped and the others are still added.
                    if (CEmbLine* hole = makeLine(sub.rect, sub.pPoints, sub.nPoints, sub.bClosed)) {
                        hole->RemoveRegionIfInvalid();
                        holes.AddTail(hole);
                    }
                }
                object->SetDoughnut(holes);
                CObList members;
                object->GetDoughnutMembers(members);
                // A hole that does not lie properly inside stays as an object of its own.
                for (POSITION pos = members.GetTailPosition(); pos;) {
                    // GetPrev moves on before the hole may be deleted, and the walk uses a
                    // separate list, so taking the hole out of its owner does not disturb it.
                    auto* hole = static_cast<CEmbLine*>(members.GetPrev(pos));
                    if (hole->IsHoleInsideOwner())
                        continue;
                    // The copy replaces the hole as an independent object. The original must leave
                    // its owner and the list of made objects before it is deleted, or both would
                    // keep a dead pointer.
                    auto copy = std::make_unique<CEmbLine>(*hole);
                    made.objects.push_back(copy.get());
                    copies.push_back(copy.release());
                    CObList only;
                    only.AddTail(hole);
                    object->ClearDoughnut(only);
                    forget(hole);
                    delete hole;
                }
            }

            std::vector<CPoint> corners(static_cast<size_t>(info.nPoints));
            for (int k = 0; k < info.nPoints; ++k)
                corners[size_t(k)] = CPoint(info.pPoints[k].x, info.pPoints[k].y);
            // The direction comes from the outer contour alone; the holes have no influence on it.
            const int direction = GetAutoDirectionAngle(corners.data(), int(corners.size()));
            CPathAttributes attributes = ClipArtSewAttributes(language, secondColor, direction);
            // The zig-zag width of a wide stroke is the stroke's: the fixed 2.0 mm of the others
            // would undo what the line's width chose.
            if (info.nLineWidth >= ClipArtZigzagFrom)
                attributes.Get<PathAttr::LineZigzagWidth>() = info.nLineWidth;
            object->SetSewAttributes(attributes, CPathAttrSet::All());
            object->UpdateShapeRect();

            // Owner, holes and separated copies all join the selection, so that all of them become
            // part of the new-object commands.
            view->AddToSelection(object, FALSE);
            CObList members;
            object->GetDoughnutMembers(members);
            for (POSITION pos = members.GetTailPosition(); pos;)
                view->AddToSelection(static_cast<CEmbObj*>(members.GetPrev(pos)), FALSE);
            for (CEmbLine* copy : copies)
                view->AddToSelection(copy, FALSE);
        }

        auto step = std::make_unique<CAge>();
        view->AppendNewObjectCommands(*step, nullptr);
        // From here the commands own the objects. Released any earlier, they would leak on an
        // exception; left in the list, they would be deleted at the end of the block while still
        // in use.
        made.Release();
        CObList& selection = view->GetSelection();
        // Holes are counted too, as they were selected with their owners. A single object is left
        // ungrouped.
        if (selection.GetCount() >= 2) {
            // Copied because the selection is cleared further down.
            CObList members, topGroups;
            for (POSITION pos = selection.GetHeadPosition(); pos;)
                members.AddTail(selection.GetNext(pos));
            const CObList& groups = view->GetSelectedGroups();
            for (POSITION pos = groups.GetHeadPosition(); pos;) {
                auto* group = static_cast<CGroupObject*>(groups.GetNext(pos));
                // Nested groups are left out, as they come along with their parent.
                if (!group->GetParentGroup())
                    topGroups.AddTail(group);
            }
            auto group = std::make_unique<CGroupObject>();
            auto command = std::make_unique<CGroupCmd>(group.get(), members, topGroups, m_ObjList);
            // Applied here and then added to the same step, so that one undo takes back both the
            // grouping and the new objects. Until the release below, the unique_ptr deletes the
            // group if something throws.
            command->Apply(*this);
            step->AddTail(command.release());
            view->ClearSelection();
            group.release()->Select(services, TRUE);
        }
        view->InvalidateViewRect(TRUE, nullptr);
        m_pServices->OnSelectionChanged();
        // If no object could be made, the step is empty, and neither an undo entry nor the
        // modified flag is wanted.
        if (!step->IsEmpty()) {
            // Has to come before the step is moved into the undo manager, because it is given that
            // step to work with.
            view->OptimizeEntryExitPoints(step.get());
            m_UndoManager.PushAction(std::move(step), *this, FALSE, FALSE, FALSE);
            SetModifiedFlag(TRUE);
        }
    }
    // Covers a reader failure, a run over the time limit and an open path that lost its fill, so
    // it can appear although objects were added.
    if (result == 0)
        m_pServices->ShowMessageBox(ClipArtFailedText, MB_OK | MB_ICONEXCLAMATION);
}
