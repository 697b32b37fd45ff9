// The native design file up to its machine section: the header with the design page and settings
// of each version, the tables, the objects and the sewing order; and the refusal of files this
// reader does not take.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/DesignSerialContext.h"
#include "editor/model/document/NativeFileRules.h"
#include "editor/model/services/PageOverlap.h"
#include "editor/model/document/ObjectBlock.h"
#include "editor/model/document/OldVersionBlocks.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/lettering/DesignLetterServices.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"

#include "shared/NativeFileVersions.h"

#include "platform/core/files/File.h"
#include "platform/core/files/SystemPath.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

using NativeFile::HeaderField;

// The page as the header carries it: the ten settings, and the hoop sizes of the versions that
// name hoops by size.
struct CNativePage {
    // The defaults stand for whatever a version's header leaves out: the reader sets just the
    // fields in that version's layout and then hands the whole page to SetSheet.
    int custom = 0;
    int sheetId = 0;
    UserHoopInfo userHoop;
    int rotate = 0;
    int customWidth = 200;
    int customHeight = 200;
    int partialId = 0;
    float overlap = 10.0f;
    int bkColor = 7;
    int pgColor = 19;
    // From here on only the reader uses the fields. They hold a hoop by its size until
    // FindHoopBySize turns the size into a sheet id; the writer takes its sizes from HoopOfSheetId
    // instead.
    int hoopWidth = 100;
    int hoopHeight = 100;
    int partialWidth = 100;
    int partialHeight = 100;
    int entry3Sheet = 0;
    int entry3Partial = 0;
};

// The stitch segments' colour form of a file version: thread-list indexes after 40, basic machine
// colours before (read back twice in the Japanese edition).
SewSegFormatVersion NativeSegmentForm(int version, int language) {
    return NativeFile::SegmentForm(version, language == IDesignApplication::LanguageJapanese);
}

StampFormatVersion NativeStampForm(int version) { return NativeFile::StampForm(version); }

// A 16-bit field read sign-extended, as every field unless marked unsigned.
int ReadSignedField(CArchive& ar) {
    // The short carries the sign: a stored 0xFFFF comes back as -1, and a value written as
    // WORD(40000) comes back as -25536, so a field that may exceed 32767 belongs in
    // ReadUnsignedField.
    short v = 0;
    ar >> v;
    return v;
}

int ReadUnsignedField(CArchive& ar) {
    // Here 0xFFFF stays 65535.
    WORD v = 0;
    ar >> v;
    return v;
}

// A picture placement with values that are no numbers would only reach the drawing: it is
// taken as no placement at all.
CAffineTrans FinitePlacement(const CAffineTrans& trans) {
    // One infinite or NaN member among the six is enough to drop the whole placement; the other
    // five are not kept.
    float m[6] = {};
    trans.Matrix(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
    for (float v : m)
        if (!std::isfinite(v))
            return CAffineTrans();
    return trans;
}

// Thrown inside the reader for a file it refuses; caught by ReadNativeFile, never passed on.
struct CNativeFileRefusal {
    // TRUE when the file's first four bytes are right but its version text is not known.
    // RefuseNativeFile then just shows a message; with FALSE it also empties the document and
    // reports the file as damaged.
    BOOL unknownVersion;
};

// Where the archive stands in its file: the bytes read so far.
ULONGLONG ArchivePosition(CArchive& ar) { return ar.GetFile()->GetLength() - ar.GetRemaining(); }

// Files from this version on keep the sewing order right after the object block, and nothing
// after the block reads the archive's object records: the block can be taken over whole.
constexpr int kFirstVersionHandedOver = 90;

// An object of the block that the document's check refuses.
bool HasRefusedObject(const CObList& objects) {
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (CHoopdeskDoc::IsRefusedOnRead(*static_cast<CEmbObj*>(objects.GetNext(pos))))
            return true;
    return false;
}

// Objects read in another design's services join this one: the objects and their letters'
// shapes ask this design's document, view and application from now on. The letters of the read
// that share a shape all join here.
void JoinDesign(const CObList& objects, const CDesignServices& services) {
    // Made once per call, so that the letters of all these texts end up asking the same services.
    const CLetterServicesPtr letterServices = DesignLetterServices(services);
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(objects.GetNext(pos));
        object->SetServices(services);
        auto* text = dynamic_cast<CEmbText*>(object);
        if (!text)
            continue;
        // A text's own letters and its frame letters sit in two separate collections, and both
        // have to be rebound. An entry among the frame letters can be null.
        for (int i = 0; i < text->GetLetterCount(); ++i)
            text->GetLetter(i)->m_OneLetter.RebindServicesOfAllSharers(letterServices);
        for (const auto& letter : text->GetFrameLetters())
            if (letter)
                letter->m_OneLetter.RebindServicesOfAllSharers(letterServices);
    }
}

} // namespace

// A trial read of a file that ends in the sewing order after its object block stops there: the
// checks after the block that refuse a file are made without the steps that change the objects,
// and the objects go aside as read. A file those checks refuse is read on as before, so that the
// trial tells what it always told.
BOOL CHoopdeskDoc::KeepObjectBlock(CArchive& ar, int version, ULONGLONG begin, CObList& read) {
    // Expects the archive to stand right after the object block. On FALSE the objects are still in
    // the caller's list and the ordinary read goes on from the same place; on TRUE they belong to
    // m_pReadAhead and the caller must stop reading.
    if (!m_bTrialRead || !m_pReadAhead || version < kFirstVersionHandedOver || HasRefusedObject(read))
        return FALSE;
    // Taken before the sewing order is read, because the later read jumps to this place and reads
    // the sewing order itself.
    const ULONGLONG end = ArchivePosition(ar);
    // AddTail copies the pointers, so the source list is emptied at once and each object keeps a
    // single owner. The same pair of calls is behind every hand-over below.
    m_ObjList.AddTail(&read);
    read.RemoveAll();
    BOOL ordered = FALSE;
    try {
        // The order itself is thrown away with this local; the trial needs to know only whether it
        // can be read. A file that ends inside it counts as not ordered, and the ordinary read
        // then meets the same failure and reports it.
        CSewOrderList order;
        ordered = ReadSewOrderBlock(ar, m_ObjList, order, version) != 0;
    } catch (const CException&) {
        ordered = FALSE;
    }
    if (!ordered) {
        // Back to the block's end, the objects where the read left them.
        ar.Flush();
        // The flush has to come before the seek: bytes the archive has already buffered would
        // otherwise be read on in place of those at the block's end.
        ar.GetFile()->Seek(LONGLONG(end), CFile::begin);
        // The whole document list goes back, which relies on it having been empty before the
        // block's objects were added above.
        read.AddTail(&m_ObjList);
        m_ObjList.RemoveAll();
        return FALSE;
    }
    // Version, begin and end are what TakeObjectBlock compares or jumps to later. The flag kept is
    // set last, once the objects, groups, name-drop list, warnings and font substitution have all
    // been handed over.
    CObjectBlockReadAhead& ahead = *m_pReadAhead;
    ahead.version = version;
    ahead.begin = begin;
    ahead.end = end;
    ahead.objects.AddTail(&m_ObjList);
    m_ObjList.RemoveAll();
    ahead.groups.AddTail(&m_GroupList);
    m_GroupList.RemoveAll();
    ahead.nameDrop.AddTail(&m_NameDropList);
    m_NameDropList.RemoveAll();
    ahead.readWarnings = m_nReadWarnings;
    // ReadNativeFile clears the substitution at its start, so what is found here came from this
    // very read.
    ahead.fontSubstitution = GetFontSubstitution();
    ahead.kept = TRUE;
    ar.Flush();
    return TRUE;
}

// Takes over the block that another document's trial read kept; the pointer must not be null. The
// objects join this design first, and the next read that is not a trial uses the block up in
// TakeObjectBlock.
void CHoopdeskDoc::TakeReadAhead(std::unique_ptr<CObjectBlockReadAhead> ahead) {
    JoinDesign(ahead->objects, m_DesignServices);
    m_pReadAhead = std::move(ahead);
}

// Puts a kept block in the place of reading it again. On TRUE the archive stands at the block's
// end, as after ReadObjectBlock; on FALSE the archive has not moved and the caller reads the block
// from the file.
BOOL CHoopdeskDoc::TakeObjectBlock(CArchive& ar, int version, CObList& read) {
    // A trial leaves m_pReadAhead where it is, since KeepObjectBlock has yet to fill it.
    if (m_bTrialRead)
        return FALSE;
    // Moved into a local before any check, so that a block is offered to one read only: whether it
    // fits or not, a later read cannot come upon it.
    const std::unique_ptr<CObjectBlockReadAhead> ahead = std::move(m_pReadAhead);
    if (!ahead || !ahead->kept || ahead->version != version || !ar.GetFile())
        return FALSE;
    std::error_code error;
    const std::filesystem::path file = ToSystemPath(ar.GetFile()->GetFilePath());
    const auto size = std::filesystem::file_size(file, error);
    // The time is asked for only if the size was found. A successful last_write_time would clear
    // the error of a failed file_size, and the check below would then pass over the failure.
    const auto modified = error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(file, error);
    // The block counts as the same only if path, size, time of last change and the block's
    // starting position all agree. A file saved again between the trial and this read is therefore
    // read anew.
    if (error || ar.GetFile()->GetFilePath() != ahead->path || size != ahead->size ||
        modified.time_since_epoch().count() != ahead->modified || ArchivePosition(ar) != ahead->begin)
        return FALSE;
    ar.Flush();
    // Skips the object records without reading them; the next bytes the archive delivers are those
    // of the sewing order.
    ar.GetFile()->Seek(LONGLONG(ahead->end), CFile::begin);
    read.AddTail(&ahead->objects);
    ahead->objects.RemoveAll();
    m_GroupList.AddTail(&ahead->groups);
    ahead->groups.RemoveAll();
    m_NameDropList.AddTail(&ahead->nameDrop);
    ahead->nameDrop.RemoveAll();
    // Joined with OR, so that warnings already noted in this read stay. The objects are not read
    // here, so the trial's warnings and font substitution have to be carried over by hand.
    m_nReadWarnings |= ahead->readWarnings;
    IDesignDocument::AddFontSubstitution(ahead->fontSubstitution);
    return TRUE;
}

void CHoopdeskDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        WriteNativeFile(ar);
    else
        ReadNativeFile(ar);
}

// Writes header, pattern tables, thread list, objects and sewing order in the sequence in which
// ReadNativeFile takes them, then goes back to fill in the offset near the start. A change of
// order, width or version limit here needs its counterpart in the reader.
void CHoopdeskDoc::WriteNativeFile(CArchive& ar) {
    CNativePage page;
    CSize customSize;
    m_WrkSheet.GetSheet(&page.custom, &page.sheetId, &page.userHoop, &page.rotate, &customSize, &page.partialId,
                        &page.overlap, &page.bkColor, &page.pgColor);
    page.customWidth = customSize.cx;
    page.customHeight = customSize.cy;
    const int language = LanguageID();
    const BOOL japanese = language == IDesignApplication::LanguageJapanese;
    const BOOL cutwork = HasCutworkLines();
    // The wanted version goes in and the version really used comes out. The hoop, cutwork lines,
    // net fill regions and the Japanese edition all have a say, and everything below follows the
    // result, not the wish.
    m_nSaveVersion = NativeFile::ChooseSaveVersion(m_nSaveVersion, m_WrkSheet, cutwork || HasNetFillRegions(), japanese);
    const int version = m_nSaveVersion;
    const char* versionText = NativeFile::VersionText(version);
    // Checked before the first byte is written, so a version without a text leaves nothing in the
    // archive.
    if (!versionText)
        throw CArchiveException(CArchiveException::genericException, CString("no such version of the design file"));
    // Built only now because its segment and stamp forms depend on the chosen version; it stays
    // alive until the whole file is written.
    CDesignSerialContext context(*this, ar, DesignTransfer::NativeFile, version, NativeSegmentForm(version, language),
                                 NativeStampForm(version));

    // Before version 90 only one of the two hoop ids is stored as set, the other gets its family's
    // default. A custom page on a multi-needle hoop with sheet 3 and partial hoop 9 is stored as
    // sheet 7, not turned, with partial hoop 9. This must precede the size lookups below, which
    // start from these ids.
    if (version < 90) {
        // 0 and 7 are the default partial hoops of the two hoop families.
        const int familyDefault = m_WrkSheet.IsMultiNeedleHoop() ? 7 : 0;
        if (page.custom) {
            page.sheetId = familyDefault;
            page.rotate = 0;
        } else {
            page.partialId = familyDefault;
        }
    }
    // A page on a user hoop stores the user hoop's own size, being no entry of the table.
    const NativeFile::StoredHoop hoop =
        NativeFile::HoopOfSheetId(page.sheetId, page.userHoop.nWidthMM, page.userHoop.nHeightMM);
    // The partial hoop has no user size to pass along, so 100 by 100 goes in where the page passes
    // its user hoop's size.
    const NativeFile::StoredHoop partial = NativeFile::HoopOfSheetId(page.partialId, 100, 100);
    const std::vector<BYTE> classCode =
        NativeFile::HoopClassCode(version, m_WrkSheet, cutwork, m_nMachinePartCount, japanese);

    // Twelve bytes open the file: the magic at 0, the version text at 4, and at 8 a zero that
    // holds the place of the offset written at the very end.
    ar.Write(NativeFile::kMagic, 4);
    ar.Write(versionText, 4);
    ar << DWORD(0);

    const CString designPath = ar.GetFile() ? ar.GetFile()->GetFilePath() : CString();
    CString picturePath;
    CAffineTrans pictureTrans;
    // The flag is set by a read whose picture is not to be kept. The path then stays empty and the
    // placement stays at its default, but the picture block is still written so that the fields
    // after it keep their place.
    if (!m_bNoImagePath) {
        picturePath = m_pServices->GetPicturePath();
        if (!picturePath.IsEmpty())
            pictureTrans = m_pServices->GetPictureTransform();
    }
    const WORD displayMode = WORD(m_pServices->GetPictureDisplayMode());
    // A 130 by 180 hoop on a turned page becomes 180 by 130 here. In files up to version 71 the
    // reader works out the turn from the stored size, so the order of the two numbers matters.
    int turnedWidth = hoop.width, turnedHeight = hoop.height;
    if (page.rotate)
        std::swap(turnedWidth, turnedHeight);

    // The version's layout decides which fields are written and in what order, and the reader
    // walks the same layout. Each case must write exactly as many bytes as its counterpart in
    // ReadNativeFile reads; a difference of one word shifts everything after it.
    for (const HeaderField field : NativeFile::HeaderLayout(version)) {
        switch (field) {
        case HeaderField::PartCount:
            ar << WORD(m_nMachinePartCount);
            break;
        case HeaderField::HoopClass:
            // The reader takes two bytes here and drops them, so the code has to be two bytes long
            // in every version whose layout has this field.
            ar.Write(classCode.data(), UINT(classCode.size()));
            break;
        case HeaderField::Properties:
            for (const CString& property : m_strDesignProperty)
                ar << property;
            break;
        case HeaderField::OptimizeHoopChange:
            ar << WORD(m_nOptimizeHoopChange);
            break;
        case HeaderField::CustomFlag:
            ar << WORD(page.custom);
            break;
        case HeaderField::SheetId:
            ar << WORD(page.sheetId);
            break;
        case HeaderField::UserHoop:
            ar << WORD(page.userHoop.nWidthMM) << WORD(page.userHoop.nHeightMM) << WORD(page.userHoop.nWidthInch)
               << WORD(page.userHoop.nHeightInch) << page.userHoop.strComment;
            break;
        case HeaderField::RotateFlag:
            ar << WORD(page.rotate);
            break;
        case HeaderField::CustomSize:
            ar << WORD(page.customWidth) << WORD(page.customHeight);
            break;
        case HeaderField::PartialHoopId:
            ar << WORD(page.partialId);
            break;
        case HeaderField::Overlap:
            // The overlap is a float in memory and a 16-bit whole number in the file; Tenths and
            // the reader's FromTenths must stay each other's inverse.
            ar << WORD(PageOverlap::Tenths(page.overlap));
            break;
        case HeaderField::Colors:
            ar << WORD(page.bkColor) << WORD(page.pgColor);
            break;
        case HeaderField::Grid: {
            // Without a view and without profile entries the file gets a hidden grid, no axes, no
            // snapping and an interval of 25.
            int show = 0, axes = 0, snap = 0, interval = 25;
            if (!m_pServices->GetGridSettings(&show, &axes, &snap, &interval)) {
                // No view: the settings the view keeps in the profile.
                show = m_pServices->GetProfileInt(kSection, "ShowGrid", 0);
                axes = m_pServices->GetProfileInt(kSection, "ShowGridAxes", 0);
                snap = m_pServices->GetProfileInt(kSection, "SnapGrid", 0);
                interval = m_pServices->GetProfileInt(kSection, "GridInterval", 25);
            }
            ar << WORD(show) << WORD(axes) << WORD(snap) << WORD(interval);
            break;
        }
        case HeaderField::MaskType:
            ar << WORD(m_nMaskType);
            break;
        case HeaderField::MinimumThreadCutLength:
            ar << WORD(m_nMinimumThreadCutLength);
            break;
        case HeaderField::OptimizeEntryExitPoint:
            ar << WORD(m_nOptimizeEntryExitPoint);
            break;
        case HeaderField::HoopSizeTurned:
            ar << WORD(turnedWidth) << WORD(turnedHeight);
            break;
        case HeaderField::HoopSize:
            ar << WORD(hoop.width) << WORD(hoop.height);
            break;
        case HeaderField::Entry3Code:
            // Two flags share one word. The reader unpacks them and gives each to FindHoopBySize
            // together with the size it belongs to.
            ar << WORD(PackFlagPair(hoop.entry3, partial.entry3));
            break;
        case HeaderField::PartialHoopSize:
            ar << WORD(partial.width) << WORD(partial.height);
            break;
        case HeaderField::NonStandardSize:
            // Derived from the size alone, after turning; the reader skips it.
            ar << WORD(NativeFile::IsStandardHoopSize(turnedWidth, turnedHeight) ? 0 : 1);
            break;
        case HeaderField::HoopFlag:
            // This field can tell only two hoops apart: 0 is 100 by 100, and 1 is read back as 130
            // by 180.
            ar << WORD(hoop.width == 100 && hoop.height == 100 ? 0 : 1);
            break;
        case HeaderField::ImageA:
        case HeaderField::ImageB: {
            // The first form is the second with padding: one zero word before the path and four
            // after the placement. Both end in the display mode, which the other two picture forms
            // do not have.
            if (field == HeaderField::ImageA)
                ar << WORD(0);
            ar << NativeFile::RelativePicturePath(designPath, picturePath);
            pictureTrans.Serialize(ar);
            if (field == HeaderField::ImageA)
                ar << WORD(0) << WORD(0) << WORD(0) << WORD(0);
            ar << displayMode;
            break;
        }
        case HeaderField::ImageC:
            // This form stores the path as it is, not relative to the design file.
            ar << picturePath;
            pictureTrans.Serialize(ar);
            break;
        case HeaderField::ImageD: {
            // The picture itself is not stored in this form. An empty path and a default placement
            // fill the block, and on reading the empty path leaves m_bNoImagePath at 0.
            ar << CString();
            CAffineTrans identity;
            identity.Serialize(ar);
            break;
        }
        }
    }

    // The limits 20, 40 and 50 are the reader's as well. A version 40 file, for example, has the
    // tile, motif and feather tables but no thread list.
    if (version >= 20)
        WriteTilePatTable(ar);
    if (version >= 40) {
        WriteMotifPatTable(ar);
        WriteFeatherPatTable(ar);
    }
    if (version >= 50)
        WriteThreadList(ar, 0);
    if (version >= 90) {
        WriteObjectBlock(ar, m_ObjList, m_GroupList, m_NameDropList, CObjectBlockOptions::ForVersion(version));
        WriteSewOrderBlock(ar, m_ObjList, m_SewOrderList, TRUE);
    } else if (version >= 50) {
        // Versions from 50 up to 90 get temporary single-stitch objects in place of the design's
        // own, which stay as they are. The temporary ones belong to this function and must live
        // until their sewing order is written, hence the deletion after it.
        CObList single;
        CSewOrderList order;
        WriteSingleStitchObjectLists(*this, ar, single, order, version == 80);
        WriteSewOrderBlock(ar, single, order, FALSE);
        while (!single.IsEmpty())
            delete static_cast<CEmbObj*>(single.RemoveHead());
    } else {
        // No sewing order is written below version 50; the reader builds one from the objects.
        WriteSingleStitchObjectBlock(*this, ar);
    }

    // The machine section that the save appends begins here: its offset goes into bytes 8 to 11.
    ar.Flush();
    // The flush before this puts the buffered bytes into the file, so that its position is the
    // true end of the data. The offset is then written directly to the file, past the archive.
    // With no file behind the archive the zero stays.
    if (CFile* file = ar.GetFile()) {
        const DWORD offset = DWORD(file->GetPosition());
        file->Seek(8, CFile::begin);
        file->Write(&offset, 4);
        // Whatever is appended next has to start at the end; without this step it would overwrite
        // the header from byte 12 on.
        file->SeekToEnd();
    }
    ar.Flush();
}

// Ends in one of four ways: the design is read; a trial stops after handing over its object block;
// a refusal is dealt with here and the function returns normally; any other exception marks the
// open as failed and goes on to the caller.
void CHoopdeskDoc::ReadNativeFile(CArchive& ar) {
    try {
        ResetDesignProperties();
        m_nReadWarnings = 0;
        // A refused read may have left a substitution behind; this read's name fields must not
        // take it for theirs.
        ClearFontSubstitution();
        char magic[4] = {}, versionText[4] = {};
        // A file too short for its first eight bytes is refused like one with a wrong magic. Only
        // after this check does an unknown version text mean an unknown version.
        if (ar.Read(magic, 4) < 4 || ar.Read(versionText, 4) < 4 || std::memcmp(magic, NativeFile::kMagic, 4) != 0)
            throw CNativeFileRefusal{FALSE};
        const int version = NativeFile::VersionNumber(versionText);
        if (version == 0)
            throw CNativeFileRefusal{TRUE};
        m_nLoadVersion = version;
        // Whatever version was read, the next save asks for 90, and ChooseSaveVersion may still
        // settle on another: opening a version 50 file does not by itself keep it at 50.
        m_nSaveVersion = 90;
        const int language = LanguageID();
        CDesignSerialContext context(*this, ar, DesignTransfer::NativeFile, version,
                                     NativeSegmentForm(version, language), NativeStampForm(version));
        // Read only to step over it; nothing below uses the offset.
        DWORD sectionOffset = 0;
        ar >> sectionOffset;

        CNativePage page;
        CString picturePath;
        BOOL pictureBlock = FALSE;
        for (const HeaderField field : NativeFile::HeaderLayout(version)) {
            switch (field) {
            case HeaderField::PartCount:
                m_nMachinePartCount = ReadSignedField(ar);
                break;
            case HeaderField::HoopClass: {
                // Only its presence is checked; the hoop comes from the other fields.
                BYTE code[2];
                if (ar.Read(code, 2) < 2)
                    throw CNativeFileRefusal{FALSE};
                break;
            }
            case HeaderField::Properties:
                for (CString& property : m_strDesignProperty)
                    ar >> property;
                break;
            case HeaderField::OptimizeHoopChange:
                m_nOptimizeHoopChange = ReadUnsignedField(ar);
                break;
            case HeaderField::CustomFlag:
                page.custom = ReadSignedField(ar);
                break;
            case HeaderField::SheetId:
                page.sheetId = ReadSignedField(ar);
                break;
            case HeaderField::UserHoop:
                page.userHoop.nWidthMM = ReadSignedField(ar);
                page.userHoop.nHeightMM = ReadSignedField(ar);
                page.userHoop.nWidthInch = ReadSignedField(ar);
                page.userHoop.nHeightInch = ReadSignedField(ar);
                ar >> page.userHoop.strComment;
                break;
            case HeaderField::RotateFlag:
                page.rotate = ReadSignedField(ar);
                break;
            case HeaderField::CustomSize:
                page.customWidth = ReadSignedField(ar);
                page.customHeight = ReadSignedField(ar);
                break;
            case HeaderField::PartialHoopId:
                page.partialId = ReadSignedField(ar);
                break;
            case HeaderField::Overlap:
                page.overlap = PageOverlap::FromTenths(ReadSignedField(ar));
                break;
            case HeaderField::Colors:
                page.bkColor = ReadSignedField(ar);
                page.pgColor = ReadSignedField(ar);
                break;
            case HeaderField::Grid: {
                const int show = ReadSignedField(ar), axes = ReadSignedField(ar), snap = ReadSignedField(ar),
                          interval = ReadSignedField(ar);
                m_pServices->SetGridSettings(show, axes, snap, interval);
                break;
            }
            case HeaderField::MaskType:
                m_nMaskType = ReadUnsignedField(ar);
                break;
            case HeaderField::MinimumThreadCutLength:
                m_nMinimumThreadCutLength = ReadSignedField(ar);
                break;
            case HeaderField::OptimizeEntryExitPoint:
                m_nOptimizeEntryExitPoint = ReadUnsignedField(ar);
                break;
            // Both forms land in the same two fields. Whether the numbers are turned is settled
            // after the loop, when the whole header is known.
            case HeaderField::HoopSizeTurned:
            case HeaderField::HoopSize:
                page.hoopWidth = ReadSignedField(ar);
                page.hoopHeight = ReadSignedField(ar);
                break;
            case HeaderField::Entry3Code:
                UnpackFlagPair(ReadSignedField(ar), &page.entry3Sheet, &page.entry3Partial);
                break;
            case HeaderField::PartialHoopSize:
                page.partialWidth = ReadSignedField(ar);
                page.partialHeight = ReadSignedField(ar);
                break;
            case HeaderField::NonStandardSize:
                ReadSignedField(ar);
                break;
            case HeaderField::HoopFlag: {
                const bool large = ReadSignedField(ar) != 0;
                page.hoopWidth = large ? 130 : 100;
                page.hoopHeight = large ? 180 : 100;
                break;
            }
            case HeaderField::ImageA:
            case HeaderField::ImageB:
            case HeaderField::ImageC:
            case HeaderField::ImageD: {
                if (field == HeaderField::ImageA)
                    ReadUnsignedField(ar);
                ar >> picturePath;
                CAffineTrans trans;
                trans.Serialize(ar);
                // Path and placement are only noted here; the picture file itself is loaded after
                // the objects.
                m_pServices->SetPicturePath(picturePath);
                m_pServices->SetPictureTransform(FinitePlacement(trans));
                if (field == HeaderField::ImageA)
                    for (int i = 0; i < 4; ++i)
                        ReadUnsignedField(ar);
                if (field == HeaderField::ImageA || field == HeaderField::ImageB)
                    m_pServices->SetPictureDisplayMode(ReadUnsignedField(ar));
                // The oldest picture block names a picture that the next save does not keep.
                m_bNoImagePath = field == HeaderField::ImageD && !picturePath.IsEmpty() ? 1 : 0;
                pictureBlock = TRUE;
                break;
            }
            }
        }
        if (version <= 40)
            m_nOptimizeEntryExitPoint = 0;

        // Up to version 71 the turn is taken from the size: a stored 180 by 130 that counts as
        // turned gives rotate 1 and a hoop of 130 by 180. The swap must come before the lookup
        // below, which is given the hoop's unturned size.
        if (version <= 71) {
            page.rotate = NativeFile::IsTurnedHoopSize(page.hoopWidth, page.hoopHeight) ? 1 : 0;
            if (page.rotate)
                std::swap(page.hoopWidth, page.hoopHeight);
        }
        // Up to version 80 the ids come from the sizes, replacing any value in page; later files
        // bring the ids themselves.
        if (version <= 80) {
            page.sheetId = CWrkSheet::FindHoopBySize(page.hoopWidth, page.hoopHeight, page.entry3Sheet);
            page.partialId = CWrkSheet::FindHoopBySize(page.partialWidth, page.partialHeight, page.entry3Partial);
        }
        m_WrkSheet.SetSheet(page.custom, page.sheetId, page.userHoop, page.rotate, page.customWidth,
                            page.customHeight, page.partialId, page.overlap, page.bkColor, page.pgColor);

        if (version >= 20)
            ReadTilePatTable(ar);
        if (version >= 40) {
            ReadMotifPatTable(ar);
            ReadFeatherPatTable(ar);
        }
        if (version >= 50)
            ReadThreadList(ar);

        // The objects wait in a local list, apart from the document, until it is clear whether a
        // trial keeps them or the document takes them.
        CObList read;
        // The start is needed only by a trial that keeps its block. In other reads KeepObjectBlock
        // returns before it looks at the 0.
        const ULONGLONG blockBegin = m_bTrialRead && m_pReadAhead ? ArchivePosition(ar) : 0;
        if (!TakeObjectBlock(ar, version, read))
            ReadObjectBlock(ar, read, m_GroupList, m_NameDropList, CObjectBlockOptions::ForVersion(version),
                            &m_nReadWarnings);
        // A trial that ends here leaves the document without the objects, and the sewing order and
        // picture steps below are not run.
        if (KeepObjectBlock(ar, version, blockBegin, read))
            return;
        m_ObjList.AddTail(&read);
        // The rejected objects are deleted and taken off the list before the throw, so
        // DeleteContents in RefuseNativeFile does not meet them again.
        if (!ValidateImportedObjects(&m_ObjList)) {
            while (!m_ObjList.IsEmpty())
                delete static_cast<CEmbObj*>(m_ObjList.RemoveHead());
            throw CNativeFileRefusal{FALSE};
        }
        RunPostReadSteps(m_ObjList, version);
        if (version >= 50) {
            // The order is read against the objects already in m_ObjList, so they have to be in
            // place first. A sewing order that does not fit refuses the whole file.
            if (!ReadSewOrderBlock(ar, m_ObjList, m_SewOrderList, version))
                throw CNativeFileRefusal{FALSE};
        } else {
            BuildSewOrderFromObjects();
            UpdateObjectsOfKinds();
        }
        // These repairs work on the objects and the sewing order together and so wait until both
        // exist.
        FixMonogramFrames(m_ObjList, m_SewOrderList);
        RefitFrameTextsAfterLoad(version);
        if (version == 80)
            ConvertCircleTexts(m_ObjList, m_SewOrderList, m_GroupList);

        // The picture is loaded after the objects, from the design file's folder; loading resets
        // its placement, which the file's placement then takes again.
        if (pictureBlock && !picturePath.IsEmpty()) {
            const CString designPath = ar.GetFile() ? ar.GetFile()->GetFilePath() : CString();
            const CString resolved = NativeFile::ResolvePicturePath(designPath, picturePath);
            // Kept aside because loading resets the placement. If the picture is not found or
            // cannot be loaded, the path and placement set in the header loop still stand.
            const CAffineTrans placement = m_pServices->GetPictureTransform();
            if (!resolved.IsEmpty() && NativeFile::IsLoadablePictureFile(resolved))
                m_pServices->LoadPictureFile(resolved);
            m_pServices->SetPictureTransform(placement);
        }
        m_pServices->OnPictureRead();
        m_pServices->ResetPrintImagePosition();
        ar.Flush();
    } catch (const CNativeFileRefusal& refusal) {
        // The exception ends here, so the caller sees an ordinary return; SetOpenFailed, called in
        // RefuseNativeFile, is what marks the failure.
        RefuseNativeFile(ar, refusal.unknownVersion);
    } catch (...) {
        // A file that ends early or holds a record this program cannot read: the framework reports
        // it and empties the document; the editor then starts a new empty design.
        m_strReadPath.Empty();
        m_pServices->SetOpenFailed();
        throw;
    }
}

void CHoopdeskDoc::RefuseNativeFile(CArchive& ar, BOOL unknownVersion) {
    m_strReadPath.Empty();
    // A refusal can come after the tables and the thread list were read, so both are cleared in
    // either case.
    ClearPatternTables();
    ClearThreadList();
    m_pServices->SetOpenFailed();
    m_bSerializing = 0;
    // An unknown version is found before the page, the tables or any object is read, so the
    // message is enough and DeleteContents is not called.
    if (unknownVersion) {
        m_pServices->ShowMessageBox(323, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Never thrown: it only gives the report a cause to name.
    const CArchiveException damaged(CArchiveException::badIndex);
    DeleteContents();
    // The path comes from the archive's file because m_strReadPath was emptied above.
    const CString path = ar.GetFile() ? ar.GetFile()->GetFilePath() : CString();
    ReportSaveLoadException(path, &damaged, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
}

void CHoopdeskDoc::ReportSaveLoadException(LPCTSTR path, const CException* e, BOOL saving, UINT defaultPromptId) {
    m_pServices->ReportSaveLoadException(*this, path, e, saving, defaultPromptId);
}
