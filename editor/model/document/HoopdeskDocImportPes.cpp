// The import of another native design file: its objects, groups and sewing order join the open
// design as one undo step, read by the native reader's own pieces with the file's version. The
// design page, the picture and the settings of the file are read past, never taken.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/commands/internal/MovedMarks.h"
#include "editor/model/document/DesignSerialContext.h"
#include "editor/model/document/NativeFileRules.h"
#include "editor/model/document/ObjectBlock.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "shared/NativeFileVersions.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/framework/MessageBoxTypes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kImportPesUnknownVersionMessage = 323;
constexpr UINT kImportPesObjectCheckMessage = 3000;

// The objects and groups read, deleted unless the undo step took them; groups first, as they
// point at their members.
struct CImportPesRead {
    CObList objects;
    CObList groups;
    CObList nameDrop;
    ~CImportPesRead() {
        for (POSITION pos = groups.GetHeadPosition(); pos;)
            delete groups.GetNext(pos);
        for (POSITION pos = objects.GetHeadPosition(); pos;)
            delete objects.GetNext(pos);
    }
    void Release() {
        objects.RemoveAll();
        groups.RemoveAll();
        nameDrop.RemoveAll();
    }
};

// The document's load version is the file's for the read only.
class CImportPesLoadVersion {
public:
    CImportPesLoadVersion(int& loadVersion, int version) : m_Value(loadVersion), m_Saved(loadVersion) {
        m_Value = version;
    }
    ~CImportPesLoadVersion() { m_Value = m_Saved; }
    CImportPesLoadVersion(const CImportPesLoadVersion&) = delete;
    CImportPesLoadVersion& operator=(const CImportPesLoadVersion&) = delete;

private:
    int& m_Value;
    int m_Saved;
};

int ImportPesField(CArchive& ar) {
    short value = 0;
    ar >> value;
    return value;
}

void ImportPesSkipFields(CArchive& ar, int count) {
    for (int i = 0; i < count; ++i)
        ImportPesField(ar);
}

void ImportPesSkipString(CArchive& ar) {
    CString text;
    ar >> text;
}

void ImportPesSkipTransform(CArchive& ar) {
    CAffineTrans trans;
    trans.Serialize(ar);
}

// The header of the version read past as the native reader lays it out; what is kept is the
// image frame of the first picture block and its flag.
void ImportPesReadHeader(CArchive& ar, int version, int* imageFlag, CRect* imageFrame) {
    for (const NativeFile::HeaderField field : NativeFile::HeaderLayout(version)) {
        using NativeFile::HeaderField;
        switch (field) {
        case HeaderField::HoopClass: {
            BYTE code[2];
            if (ar.Read(code, 2) < 2)
                AfxThrowArchiveException(CArchiveException::endOfFile);
            break;
        }
        case HeaderField::Properties:
            for (int i = 0; i < 5; ++i)
                ImportPesSkipString(ar);
            break;
        case HeaderField::UserHoop:
            ImportPesSkipFields(ar, 4);
            ImportPesSkipString(ar);
            break;
        case HeaderField::CustomSize:
        case HeaderField::Colors:
        case HeaderField::HoopSizeTurned:
        case HeaderField::HoopSize:
        case HeaderField::PartialHoopSize:
            ImportPesSkipFields(ar, 2);
            break;
        case HeaderField::Grid:
            ImportPesSkipFields(ar, 4);
            break;
        case HeaderField::ImageA: {
            *imageFlag = ImportPesField(ar);
            ImportPesSkipString(ar);
            ImportPesSkipTransform(ar);
            const int left = ImportPesField(ar), right = ImportPesField(ar);
            const int top = ImportPesField(ar), bottom = ImportPesField(ar);
            imageFrame->SetRect(left, top, right, bottom);
            ImportPesField(ar);
            break;
        }
        case HeaderField::ImageB:
            ImportPesSkipString(ar);
            ImportPesSkipTransform(ar);
            ImportPesField(ar);
            break;
        case HeaderField::ImageC:
        case HeaderField::ImageD:
            ImportPesSkipString(ar);
            ImportPesSkipTransform(ar);
            break;
        default:
            ImportPesField(ar);
            break;
        }
    }
}

CPoint ImportPesCentre(const CRect& r) {
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Linked outlines carry each other along and mark themselves moved so that no member moves
// twice in one pass; the marks go once the pass is over.
void ImportPesClearMovedMarks(const CObList& objects) {
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        commands_internal::ClearMovedMarkOf(static_cast<CEmbObj*>(objects.GetNext(pos)), TRUE);
}

void ImportPesMoveAll(const CObList& objects, int dx, int dy) {
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        static_cast<CEmbObj*>(objects.GetNext(pos))->Move(dx, dy);
    ImportPesClearMovedMarks(objects);
}

CRect ImportPesSelectionFrame(IDesignView& view, const CObList& objects) {
    // The view's frame of a selection: a plain text by its frame, any other object by its bounds.
    CRect frame(0, 0, 0, 0);
    bool first = true;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(objects.GetNext(pos));
        CRect rect;
        if (!view.GetTextFrameRect(object, &rect))
            rect = *object->GetBoundRect();
        if (first)
            frame = rect;
        else
            frame.SetRect(std::min(frame.left, rect.left), std::min(frame.top, rect.top),
                          std::max(frame.right, rect.right), std::max(frame.bottom, rect.bottom));
        first = false;
    }
    return frame;
}

void ImportPesFixMonograms(CHoopdeskDoc& doc, CObList& objects, CSewOrderList& order) {
    // The monogram fix-up splits ornaments off into the document's own object list and sewing
    // order; for an import those are the objects read and the working order, so the fix-up works
    // on them in their place and what it adds moves over to the objects read.
    const INT_PTR designCount = doc.m_ObjList.GetCount();
    CSewOrderList designOrder;
    designOrder.AddTail(&doc.m_SewOrderList);
    doc.m_SewOrderList.RemoveAll();
    doc.m_SewOrderList.AddTail(&order);
    const auto restore = [&] {
        order.RemoveAll();
        order.AddTail(&doc.m_SewOrderList);
        doc.m_SewOrderList.RemoveAll();
        doc.m_SewOrderList.AddTail(&designOrder);
        while (doc.m_ObjList.GetCount() > designCount) {
            const POSITION added = doc.m_ObjList.FindIndex(designCount);
            objects.AddTail(doc.m_ObjList.GetAt(added));
            doc.m_ObjList.RemoveAt(added);
        }
    };
    try {
        doc.FixMonogramFrames(objects, doc.m_SewOrderList);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace

int CHoopdeskDoc::ImportPesFile(CArchive& ar, CPoint* dropPoint, int fitMode, CRect* target) {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view)
        return kImportFailed;
    char magic[4] = {}, versionText[4] = {};
    if (ar.Read(magic, 4) < 4 || ar.Read(versionText, 4) < 4 ||
        std::memcmp(magic, NativeFile::kMagic, 4) != 0)
        return kImportFailed;
    const int version = NativeFile::VersionNumber(versionText);
    if (version == 0) {
        m_pServices->ShowMessageBox(kImportPesUnknownVersionMessage, MB_OK | MB_ICONEXCLAMATION);
        return kImportRefused;
    }
    const CImportPesLoadVersion loadVersion(m_nLoadVersion, version);
    // The tables and thread list are the file's alone while it is read; the context empties them
    // again when the read ends, however it ends.
    ClearPatternTables();
    ClearThreadList();
    m_nReadWarnings = 0;
    ClearFontSubstitution();
    const CDesignSerialContext context(
        *this, ar, DesignTransfer::Import, version,
        NativeFile::SegmentForm(version, LanguageID() == IDesignApplication::LanguageJapanese),
        NativeFile::StampForm(version));
    DWORD sectionOffset = 0;
    ar >> sectionOffset;
    int imageFlag = 0;
    CRect imageFrame(0, 0, 0, 0);
    ImportPesReadHeader(ar, version, &imageFlag, &imageFrame);
    if (version >= 20)
        ReadTilePatTable(ar);
    if (version >= 40) {
        ReadMotifPatTable(ar);
        ReadFeatherPatTable(ar);
    }
    if (version >= 50)
        ReadThreadList(ar);

    CImportPesRead read;
    ReadObjectBlock(ar, read.objects, read.groups, read.nameDrop, CObjectBlockOptions::ForVersion(version),
                    &m_nReadWarnings);
    if (!ValidateImportedObjects(&read.objects)) {
        view->ClearSelection();
        m_pServices->ShowMessageBox(kImportPesObjectCheckMessage, MB_OK | MB_ICONEXCLAMATION);
        return kImportRefused;
    }
    RunPostReadSteps(read.objects, version);

    CSewOrderList order;
    if (version >= 50) {
        order.AddTail(&m_SewOrderList);
        if (!ReadSewOrderBlock(ar, read.objects, order, version))
            return kImportFailed;
        ImportPesFixMonograms(*this, read.objects, order);
    }
    if (dropPoint) {
        const CPoint centre = ImportPesCentre(ImportPesSelectionFrame(*view, read.objects));
        ImportPesMoveAll(read.objects, dropPoint->x - centre.x, dropPoint->y - centre.y);
    }
    // Only files of other writers carry a frame to fit; one without extent has no scale.
    if (version >= 90 && fitMode != 0 && imageFlag != 0 && target && imageFrame.Width() != 0 &&
        imageFrame.Height() != 0) {
        const CRect selection = ImportPesSelectionFrame(*view, read.objects);
        const CRect united(std::min(selection.left, imageFrame.left), std::min(selection.top, imageFrame.top),
                           std::max(selection.right, imageFrame.right),
                           std::max(selection.bottom, imageFrame.bottom));
        double sx = double(target->Width()) / double(imageFrame.Width());
        double sy = double(target->Height()) / double(imageFrame.Height());
        if (fitMode == 2)
            sx = sy = std::max(sx, sy);
        const CPoint u = ImportPesCentre(united);
        const CPoint f = ImportPesCentre(imageFrame);
        const CPoint fitted(CEMath::round((f.x - u.x) * sx + u.x), CEMath::round((f.y - u.y) * sy + u.y));
        const CPoint goal = ImportPesCentre(*target);
        for (POSITION pos = read.objects.GetHeadPosition(); pos;)
            static_cast<CEmbObj*>(read.objects.GetNext(pos))->Scale(u.x, u.y, float(sx), float(sy));
        ImportPesClearMovedMarks(read.objects);
        ImportPesMoveAll(read.objects, goal.x - fitted.x, goal.y - fitted.y);
    }
    if (version == 80)
        ConvertCircleTexts(read.objects, order, read.groups);

    for (POSITION pos = read.objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(read.objects.GetNext(pos));
        object->SetMarker(FALSE);
        view->GetSelection().AddTail(object);
    }
    view->GetSelectedGroups().AddTail(&read.groups);
    read.Release();
    view->AddNewObjects(version >= 50 ? &order : nullptr);
    if (view->ConvertCutLinesForHoop(TRUE, nullptr))
        view->MarkPictureStale();

    InvalidateStitchData();
    view->InvalidateViewRect(TRUE, nullptr);
    view->UpdateSewingOrderWindow(FALSE, FALSE);
    return kImportDone;
}
