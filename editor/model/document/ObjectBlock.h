// The object block of the native design file and of the clipboard (the design objects, the links
// that plain records cannot carry, the per-object flags, the groups and the name-drop list) and the
// sewing-order block that names the objects by their place in it. Records go through the archive's
// object records; each list takes only its own kind of class.
//
// Reading is reading outside input: every index in a link, flag, membership or sewing-order
// element is checked against the objects read before anything is linked, and a block that fails
// leaves nothing behind: the objects it made are deleted and the lists it was to fill are as they
// were.
#pragma once

#include "editor/model/services/SewOrderElement.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Point.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/collections/TypedLists.h"

#include <memory>
#include <vector>

class CEmbObj;

// Which optional parts a block carries: the native file's version or the clipboard decide.
struct CObjectBlockOptions {
    BOOL groups = TRUE;   // the group list and its memberships ("0040" on)
    BOOL marks = TRUE;    // the sewing-order window's marks ("0080" on)
    BOOL mirrors = TRUE;  // the mirror flags ("0080" on)
    BOOL nameDrop = TRUE; // the name-drop list ("0090" on)

    // The options of a native file of the version.
    static CObjectBlockOptions ForVersion(int version);
};

// What a copy mode of MakeArchiveObjectList does to the objects it copies: moved by the offset,
// turned by the angle about the point, mirrored. Mode 0 (the file's and the clipboard's) copies
// nothing and uses none of it.
struct CArchiveCopyPlacement {
    CPoint offset;
    CPoint point;
    float angle = 0.0f;
    BOOL hMirror = FALSE;
    BOOL vMirror = FALSE;
};

// The read warning of a damaged group block: memberships that did not fit were dropped (our own
// bit beside the letter readers' 0x1, 0x10 and 0x1000).
constexpr int kReadWarningGroupsDropped = 0x100000;

// The 0-based position of the object in the list; -1 when it is not there.
int IndexOfObject(const CObList& list, const CObject* object);

// The list of objects to write, with the links and flag lists that name them by position. Mode 0:
// every object in its place; a text on a path whose path is not in the list is replaced by a
// free-standing copy, which goes to temporaries (the caller's, deleted once the block is
// written). Modes 1 (offset copy) and 2 (layout copy) put a new copy of every object in its place
// instead, placed by the placement, which the caller owns from then on; a text whose path stays
// behind is copied free-standing. Other modes raise the not-supported exception.
void MakeArchiveObjectList(const CObList& objects, int mode, CObList& out, CWordArray& textLinks,
                           CWordArray& doughnutLinks, BOOL marks, CWordArray& marked, BOOL mirrors,
                           CWordArray& horizontal, CWordArray& vertical,
                           std::vector<std::unique_ptr<CEmbObj>>& temporaries,
                           const CArchiveCopyPlacement& placement = CArchiveCopyPlacement());

// The memberships of the groups: per group its member count and members' positions in the
// written list, then its sub-group count and their positions in the group list.
void MakeGroupBlock(const CObList& groups, const CObList& written, CWordArray& memberships);

void WriteObjectBlock(CArchive& ar, const CObList& objects, const CObList& groups, const CObList& nameDrop,
                      const CObjectBlockOptions& options);

// Reads the block: the objects into objects (which the caller owns from then on), new groups
// appended to groups, name-drop texts appended to nameDrop. A membership array that does not fit
// the groups drops the memberships and the groups left with nothing, and sets
// kReadWarningGroupsDropped in *readWarnings. Raises the archive exception (the lists then as they
// were, nothing made left alive) for a record of a class that does not belong in its list, an
// index that names no object, or a block that ends early.
void ReadObjectBlock(CArchive& ar, CObList& objects, CObList& groups, CObList& nameDrop,
                     const CObjectBlockOptions& options, int* readWarnings);

// Links, flags and memberships back into the objects read, after every index was checked.
void ApplyObjectLinks(const CObList& objects, const CWordArray& textLinks, const CWordArray& doughnutLinks,
                      const CWordArray* marked, const CWordArray* horizontal, const CWordArray* vertical);
// FALSE when the memberships do not fit the groups (nothing applied then).
BOOL ApplyGroupBlock(const CObList& groups, const CObList& objects, const CWordArray& memberships);

// One element per entry of the sewing order whose object the list holds: position, part and, with
// the thread-cut option, the thread-cut flag, each a u32.
void WriteSewOrderBlock(CArchive& ar, const CObList& objects, const CSewOrderList& order, BOOL threadCuts);
// Reads as many elements as the objects have parts in the file's version and appends them; 0 when
// an element names an object the list does not have (the elements before it stay).
int ReadSewOrderBlock(CArchive& ar, const CObList& objects, CSewOrderList& order, int version);
