/*
 * Writes and reads the part of a design file that holds its objects, groups, name-drop list and
 * sewing order. Links between objects are stored as 16-bit positions in the object list, so a copy
 * or released text has to keep the place of the object it replaces. The writer collects the links
 * while it walks the objects and puts them behind the records; the reader makes the objects first,
 * checks the links, then applies them by position. Until an object block has been read to its end,
 * a guard owns the new objects and the caller's lists are untouched.
 */
#include "editor/model/document/ObjectBlock.h"

#include "editor/model/document/internal/ObjectCopyModes.h"

#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

// Every index the block stores is a 16-bit word: a design whose links would need a larger one
// cannot be written in this form, and is refused rather than written with wrong links.
WORD BlockIndexWord(INT_PTR index) {
    // Counts pass through here as well, such as a doughnut record's length. The limit applies to
    // each link and not to the list: an object at position 70000 can be written as long as nothing
    // names it.
    if (index < 0 || index > 0xFFFF)
        throw CArchiveException(CArchiveException::genericException,
                                CString("the design has more objects than its links can name"));
    return WORD(index);
}

[[noreturn]] void RefuseBlock(const char* why) {
    throw CArchiveException(CArchiveException::badIndex, CString(why));
}

std::unordered_map<const CObject*, INT_PTR> PositionsOf(const CObList& list) {
    std::unordered_map<const CObject*, INT_PTR> positions;
    INT_PTR i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; ++i)
        positions.emplace(list.GetNext(pos), i);
    return positions;
}

void WriteRecordList(CArchive& ar, const CObList& list) {
    ar.WriteCount(DWORD_PTR(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos;)
        ar.WriteObject(list.GetNext(pos));
}

// The objects a block made while it is read; unless the block is kept in the end they are
// deleted, newest first, through the archive, so that no later record can name them.
class CBlockMadeObjects {
public:
    explicit CBlockMadeObjects(CArchive& ar) : m_ar(ar) {}
    ~CBlockMadeObjects() {
        for (auto it = m_made.rbegin(); it != m_made.rend(); ++it)
            m_ar.DeleteLoadedObject(*it);
    }
    CBlockMadeObjects(const CBlockMadeObjects&) = delete;
    CBlockMadeObjects& operator=(const CBlockMadeObjects&) = delete;

    void Add(CObject* object) { m_made.push_back(object); }
    // One made by this block and not kept: deleted now.
    void Delete(CObject* object) {
        // The pointer leaves the list first; otherwise the destructor would delete the object a
        // second time.
        m_made.erase(std::remove(m_made.begin(), m_made.end(), object), m_made.end());
        m_ar.DeleteLoadedObject(object);
    }
    void Keep() { m_made.clear(); }

private:
    CArchive& m_ar;
    std::vector<CObject*> m_made;
};

// A list of new records of the bases: a null record, or a reference to an object read before,
// has no place in a list that owns what it holds.
template <class T>
std::vector<T*> ReadOwnedRecords(CArchive& ar, std::span<const CRuntimeClass* const> bases, CBlockMadeObjects& made) {
    // The count comes from the file, so it is held against the bytes left before reserve turns it
    // into memory: 1000 records need at least 2000 bytes.
    const DWORD_PTR count = ar.ReadCount();
    // A record takes two bytes at least.
    ar.EnsureAvailable(ULONGLONG(count) * 2);
    std::vector<T*> read;
    read.reserve(size_t(count));
    for (DWORD_PTR i = 0; i < count; ++i) {
        bool created = false;
        CObject* object = ar.ReadObject(bases, &created);
        if (!created) {
            if (object)
                RefuseBlock("an object list names an object it holds already");
            RefuseBlock("an object list holds an empty record");
        }
        // Registered before the cast is tested, so that an object of the wrong kind is deleted too
        // when the exception leaves.
        made.Add(object);
        read.push_back(dynamic_cast<T*>(object));
        if (!read.back())
            throw CArchiveException(CArchiveException::badClass, CString("an object of the wrong kind"));
    }
    return read;
}

// ---- Checks of what the links name, before anything is linked.

void CheckIndexList(const CWordArray& list, size_t objects, const char* what) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i] >= objects)
            RefuseBlock(what);
}

// Links come in pairs, text first: 4, 7 lays text 4 along path 7. The range is tested before the
// kinds because the casts index the list. A text or a path may appear in one pair at most, since
// ApplyObjectLinks sets a single partner on both sides.
void CheckTextLinks(const std::vector<CEmbObj*>& objects, const CWordArray& links) {
    if (links.GetSize() % 2 != 0)
        RefuseBlock("a text-on-path link without its path");
    std::unordered_set<WORD> texts, paths;
    for (INT_PTR k = 0; k + 1 < links.GetSize(); k += 2) {
        const WORD t = links[k], p = links[k + 1];
        if (t >= objects.size() || p >= objects.size() || t == p)
            RefuseBlock("a text-on-path link names no object");
        if (!dynamic_cast<CFittedText*>(objects[t]) || !dynamic_cast<CEmbPath*>(objects[p]))
            RefuseBlock("a text-on-path link names objects of other kinds");
        if (!texts.insert(t).second || !paths.insert(p).second)
            RefuseBlock("a text or a path is linked twice");
    }
}

// A record is its own length in words, the owner, then the holes: 4, 2, 5, 6 makes paths 5 and 6
// holes of path 2. An outline object can be a hole just once in the whole block, so the set lives
// outside the loop.
void CheckDoughnutLinks(const std::vector<CEmbObj*>& objects, const CWordArray& links) {
    std::unordered_set<WORD> holes;
    for (INT_PTR k = 0; k < links.GetSize();) {
        const INT_PTR length = links[k];
        // A length of 0 would leave k standing still for good, and a length past the end would
        // read beyond the array. Length 2, an owner without holes, is accepted.
        if (length < 2 || k + length > links.GetSize())
            RefuseBlock("a doughnut record does not fit its block");
        const WORD owner = links[k + 1];
        if (owner >= objects.size() || !dynamic_cast<CEmbPath*>(objects[owner]))
            RefuseBlock("a doughnut names no outline object as its owner");
        for (INT_PTR h = k + 2; h < k + length; ++h) {
            const WORD hole = links[h];
            if (hole >= objects.size() || hole == owner || !dynamic_cast<CEmbPath*>(objects[hole]))
                RefuseBlock("a doughnut hole names no outline object");
            if (!holes.insert(hole).second)
                RefuseBlock("an outline object is a hole of two doughnuts");
        }
        k += length;
    }
}

// The memberships of the groups read, position by position; an empty result when the array does
// not fit the groups.
struct CGroupMembers {
    std::vector<WORD> objects;
    std::vector<WORD> groups;
};

// A group's entry is a member count, the members, a sub-group count and the sub-groups. For two
// groups, 2, 0, 3, 1, 1, 1, 2, 0 gives group 0 the objects 0 and 3 and the sub-group 1, and group
// 1 the object 2 alone. The positions are not checked here; ApplyGroupBlock does that.
std::vector<CGroupMembers> SplitMemberships(size_t groupCount, const CWordArray& memberships) {
    const INT_PTR size = memberships.GetSize();
    std::vector<CGroupMembers> split;
    INT_PTR p = 0;
    for (size_t g = 0; g < groupCount; ++g) {
        if (p >= size)
            return {};
        const INT_PTR m = memberships[p];
        const INT_PTR firstMember = p + 1;
        p += m + 1;
        if (p >= size)
            return {};
        const INT_PTR s = memberships[p];
        const INT_PTR firstGroup = p + 1;
        p += s + 1;
        if (p > size)
            return {};
        CGroupMembers members;
        members.objects.assign(memberships.GetData() + firstMember, memberships.GetData() + firstMember + m);
        members.groups.assign(memberships.GetData() + firstGroup, memberships.GetData() + firstGroup + s);
        split.push_back(std::move(members));
    }
    if (p > size)
        return {};
    return split;
}

// Whether the memberships make a forest: every object in one group at most, every group the
// sub-group of one group at most, and no group inside itself.
bool IsGroupForest(const std::vector<CGroupMembers>& split) {
    std::unordered_set<WORD> members;
    // parent[sub] is used unchecked below, so the caller must have refused sub-group positions
    // outside the list. -1 marks a group at the top.
    std::vector<int> parent(split.size(), -1);
    for (size_t g = 0; g < split.size(); ++g) {
        for (WORD object : split[g].objects)
            if (!members.insert(object).second)
                return false;
        for (WORD sub : split[g].groups) {
            if (sub == g || parent[sub] != -1)
                return false;
            parent[sub] = int(g);
        }
    }
    for (size_t g = 0; g < split.size(); ++g) {
        int at = int(g);
        for (size_t steps = 0; at != -1; ++steps) {
            // A chain without a loop passes through at most as many groups as there are, so a
            // longer walk must be going round: with 0 inside 1 and 1 inside 0, the walk is stopped
            // when steps reaches 3.
            if (steps > split.size())
                return false;
            at = parent[size_t(at)];
        }
    }
    return true;
}

} // namespace

// Nothing in the block says which arrays it holds, so it must be read with the options it was
// written with. Version 60, for example, has groups but no marks, mirrors or name-drop list.
CObjectBlockOptions CObjectBlockOptions::ForVersion(int version) {
    CObjectBlockOptions options;
    options.groups = version >= 40;
    options.marks = version >= 80;
    options.mirrors = version >= 80;
    options.nameDrop = version >= 90;
    return options;
}

int IndexOfObject(const CObList& list, const CObject* object) {
    int i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; ++i)
        if (list.GetNext(pos) == object)
            return i;
    return -1;
}

// Builds the list to write and its links. In mode 0, out borrows the caller's objects, and
// temporaries owns the released texts among them, so temporaries must outlive the use of out. In
// modes 1 and 2, out receives new objects that the caller has to own. One object goes in for each
// one in the source, in the same order, which lets source positions serve as links.
void MakeArchiveObjectList(const CObList& objects, int mode, CObList& out, CWordArray& textLinks,
                           CWordArray& doughnutLinks, BOOL marks, CWordArray& marked, BOOL mirrors,
                           CWordArray& horizontal, CWordArray& vertical,
                           std::vector<std::unique_ptr<CEmbObj>>& temporaries, const CArchiveCopyPlacement& placement) {
    if (mode < 0 || mode > 2)
        AfxThrowNotSupportedException();
    // The copies of a copy mode, handed to out only when every object has one: a copy that
    // fails leaves out as it was.
    std::vector<std::unique_ptr<CEmbObj>> copies;
    const auto positions = PositionsOf(objects);
    // The path each text lies along, found through the path's link to the text.
    std::unordered_map<const CFittedText*, INT_PTR> carriers;
    // Collected ahead of the main walk because a path may stand behind its text in the list.
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* path = dynamic_cast<CEmbPath*>(objects.GetNext(pos)))
            if (const CFittedText* text = path->GetFittedText())
                carriers.emplace(text, positions.at(path));

    INT_PTR i = 0;
    for (POSITION pos = objects.GetHeadPosition(); pos; ++i) {
        auto* object = static_cast<CEmbObj*>(objects.GetNext(pos));
        if (marks && object->GetMarker())
            marked.Add(BlockIndexWord(i));
        if (mirrors && object->GetHMirror())
            horizontal.Add(BlockIndexWord(i));
        if (mirrors && object->GetVMirror())
            vertical.Add(BlockIndexWord(i));
        CEmbObj* written = object;
        BOOL followsPath = FALSE;
        // A text whose path is in the list is written with a link to it. Otherwise the path is
        // left behind and a free-standing text takes this place; if none can be made, the text
        // itself is used.
        if (auto* text = dynamic_cast<CFittedText*>(object)) {
            const auto carrier = carriers.find(text);
            if (carrier != carriers.end()) {
                textLinks.Add(BlockIndexWord(i));
                textLinks.Add(BlockIndexWord(carrier->second));
                followsPath = TRUE;
            } else if (std::unique_ptr<CEmbObj> released = text->MakeReleasedText()) {
                written = released.get();
                if (mode != 0) {
                    // The released text is a new object already: it is the copy.
                    PlaceObjectCopyForMode(*released, mode, placement);
                    copies.push_back(std::move(released));
                } else {
                    temporaries.push_back(std::move(released));
                }
            }
        }
        if (mode != 0 && written == object) {
            copies.push_back(MakeObjectCopyForMode(*object, mode, placement, followsPath));
            written = copies.back().get();
        }
        // The position map knows the originals only, so holes are asked of the original and not of
        // its copy. Holes outside the list are dropped, and an owner with none left gets no
        // record.
        if (auto* path = dynamic_cast<CEmbPath*>(object); path && path->HasDoughnutHoles()) {
            CObList holes;
            path->GetDoughnutHoles(holes);
            std::vector<WORD> found;
            for (POSITION h = holes.GetHeadPosition(); h;) {
                const auto at = positions.find(holes.GetNext(h));
                if (at != positions.end())
                    found.push_back(BlockIndexWord(at->second));
            }
            if (!found.empty()) {
                // The added 2 counts the length word and the owner: two holes make a length of 4,
                // as CheckDoughnutLinks expects.
                doughnutLinks.Add(BlockIndexWord(INT_PTR(found.size()) + 2));
                doughnutLinks.Add(BlockIndexWord(i));
                for (WORD hole : found)
                    doughnutLinks.Add(hole);
            }
        }
        if (mode == 0)
            out.AddTail(written);
    }
    for (std::unique_ptr<CEmbObj>& copy : copies)
        out.AddTail(copy.release());
}

// Members are looked up in the written list and sub-groups in the group list. A group left with
// nothing still adds its two counts of 0, so SplitMemberships finds an entry for every group.
void MakeGroupBlock(const CObList& groups, const CObList& written, CWordArray& memberships) {
    const auto objectPositions = PositionsOf(written);
    const auto groupPositions = PositionsOf(groups);
    for (POSITION pos = groups.GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(groups.GetNext(pos));
        CObList* members = nullptr;
        CObList* subGroups = nullptr;
        group->GetMemberLists(&members, &subGroups);
        // Members outside the written list (a copy of part of a design) are left out of the count
        // too, so that the array still fits its groups.
        const auto append = [&](const CObList& list, const std::unordered_map<const CObject*, INT_PTR>& at) {
            std::vector<WORD> indexes;
            for (POSITION m = list.GetHeadPosition(); m;) {
                const auto found = at.find(list.GetNext(m));
                if (found != at.end())
                    indexes.push_back(BlockIndexWord(found->second));
            }
            memberships.Add(BlockIndexWord(INT_PTR(indexes.size())));
            for (WORD index : indexes)
                memberships.Add(index);
        };
        append(*members, objectPositions);
        append(*subGroups, groupPositions);
    }
}

// The order of the pieces is the format; ReadObjectBlock takes them in the same order. Objects
// come first so that later records can refer back to them.
void WriteObjectBlock(CArchive& ar, const CObList& objects, const CObList& groups, const CObList& nameDrop,
                      const CObjectBlockOptions& options) {
    CObList written;
    CWordArray textLinks, doughnutLinks, marked, horizontal, vertical;
    {
        std::vector<std::unique_ptr<CEmbObj>> temporaries;
        MakeArchiveObjectList(objects, 0, written, textLinks, doughnutLinks, options.marks, marked, options.mirrors,
                              horizontal, vertical, temporaries);
        WriteRecordList(ar, written);
        textLinks.Serialize(ar);
        doughnutLinks.Serialize(ar);
        if (options.marks)
            marked.Serialize(ar);
        if (options.mirrors) {
            horizontal.Serialize(ar);
            vertical.Serialize(ar);
        }
        if (options.groups) {
            CWordArray memberships;
            MakeGroupBlock(groups, written, memberships);
            WriteRecordList(ar, groups);
            memberships.Serialize(ar);
        }
        // This list does not own its objects; it is emptied before the temporaries it may point to
        // are deleted.
        written.RemoveAll();
    }
    // The temporary texts are gone: a text of the name-drop list that one stood in for is written
    // in full here, the others are references to the objects above.
    if (options.nameDrop)
        WriteRecordList(ar, nameDrop);
}

void ApplyObjectLinks(const CObList& objects, const CWordArray& textLinks, const CWordArray& doughnutLinks,
                      const CWordArray* marked, const CWordArray* horizontal, const CWordArray* vertical) {
    std::vector<CEmbObj*> at;
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        at.push_back(static_cast<CEmbObj*>(objects.GetNext(pos)));
    // Everything is checked before the first object is changed, so a refusal leaves no object half
    // linked. The static casts further down rest on these checks.
    CheckTextLinks(at, textLinks);
    CheckDoughnutLinks(at, doughnutLinks);
    for (const CWordArray* list : {marked, horizontal, vertical})
        if (list)
            CheckIndexList(*list, at.size(), "a flag list names no object");

    for (INT_PTR k = 0; k + 1 < textLinks.GetSize(); k += 2) {
        auto* text = dynamic_cast<CFittedText*>(at[textLinks[k]]);
        auto* path = static_cast<CEmbPath*>(at[textLinks[k + 1]]);
        // Both sides must know each other before the layout is worked out, since the text is laid
        // along this path.
        path->SetFittedText(text);
        text->SetFittedPath(path);
        text->RecalcLayout();
    }
    for (INT_PTR k = 0; k < doughnutLinks.GetSize(); k += doughnutLinks[k]) {
        auto* owner = static_cast<CEmbPath*>(at[doughnutLinks[k + 1]]);
        CObList holes;
        for (INT_PTR h = k + 2; h < k + doughnutLinks[k]; ++h)
            holes.AddTail(at[doughnutLinks[h]]);
        owner->SetDoughnut(holes);
    }
    if (marked)
        for (INT_PTR i = 0; i < marked->GetSize(); ++i)
            at[(*marked)[i]]->SetMarker(TRUE);
    // A text's letters keep mirror flags of their own, which their records carry.
    if (horizontal)
        for (INT_PTR i = 0; i < horizontal->GetSize(); ++i)
            at[(*horizontal)[i]]->SetHMirror(TRUE);
    if (vertical)
        for (INT_PTR i = 0; i < vertical->GetSize(); ++i)
            at[(*vertical)[i]]->SetVMirror(TRUE);
}

// There are two kinds of failure: a position outside the lists throws, while an array that does
// not fit the groups, or groups that do not form a forest, return FALSE. In both cases no group
// has been changed.
BOOL ApplyGroupBlock(const CObList& groups, const CObList& objects, const CWordArray& memberships) {
    std::vector<CGroupObject*> groupAt;
    for (POSITION pos = groups.GetHeadPosition(); pos;)
        groupAt.push_back(static_cast<CGroupObject*>(groups.GetNext(pos)));
    std::vector<CEmbObj*> objectAt;
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        objectAt.push_back(static_cast<CEmbObj*>(objects.GetNext(pos)));

    const std::vector<CGroupMembers> split = SplitMemberships(groupAt.size(), memberships);
    if (split.size() != groupAt.size())
        return FALSE;
    // This must come before IsGroupForest, which uses the sub-group positions as indexes.
    for (const CGroupMembers& members : split) {
        for (WORD object : members.objects)
            if (object >= objectAt.size())
                RefuseBlock("a group names no object");
        for (WORD group : members.groups)
            if (group >= groupAt.size())
                RefuseBlock("a group names no group");
    }
    if (!IsGroupForest(split))
        return FALSE;
    for (size_t g = 0; g < split.size(); ++g) {
        CObList members, subGroups;
        for (WORD object : split[g].objects)
            members.AddTail(objectAt[object]);
        for (WORD group : split[g].groups)
            subGroups.AddTail(groupAt[group]);
        groupAt[g]->SetMembers(members, subGroups);
    }
    return TRUE;
}

namespace {

// Swaps a text that no link gave a path for its released form, at the same index of read and in
// names. The returned pointers own the new texts, which the guard does not know, until
// ReadObjectBlock hands them over. A text that offers no released form stays.
std::vector<std::unique_ptr<CEmbObj>> ReleaseUnlinkedPathTexts(std::vector<CEmbObj*>& read,
                                                               std::vector<CEmbText*>& names,
                                                               const CWordArray& textLinks, CBlockMadeObjects& made) {
    std::unordered_set<WORD> linked;
    for (INT_PTR k = 0; k + 1 < textLinks.GetSize(); k += 2)
        linked.insert(textLinks[k]);
    std::vector<std::unique_ptr<CEmbObj>> released;
    for (size_t i = 0; i < read.size(); ++i) {
        auto* fitted = dynamic_cast<CFittedText*>(read[i]);
        if (!fitted || linked.count(WORD(i)))
            continue;
        std::unique_ptr<CEmbObj> text = fitted->MakeReleasedText();
        auto* releasedText = dynamic_cast<CEmbText*>(text.get());
        if (!releasedText)
            continue;
        CEmbObj* old = read[i];
        releasedText->SetMarker(old->GetMarker());
        releasedText->SetHMirror(old->GetHMirror());
        releasedText->SetVMirror(old->GetVMirror());
        std::replace(names.begin(), names.end(), dynamic_cast<CEmbText*>(old), releasedText);
        read[i] = releasedText;
        released.push_back(std::move(text));
        made.Delete(old);
    }
    return released;
}

} // namespace

// Appends to the caller's lists only at the very end; an exception before that deletes what was
// made. readWarnings may be null, and then dropped groups go unreported.
void ReadObjectBlock(CArchive& ar, CObList& objects, CObList& groups, CObList& nameDrop,
                     const CObjectBlockOptions& options, int* readWarnings) {
    CBlockMadeObjects made(ar);
    // A stitch-data object's record names CObject as its base, so it is asked for by its own class.
    static const std::array<const CRuntimeClass*, 2> kDesignObjects{RUNTIME_CLASS(CEmbObj), RUNTIME_CLASS(CEmbOne)};
    std::vector<CEmbObj*> read = ReadOwnedRecords<CEmbObj>(ar, kDesignObjects, made);

    CWordArray textLinks, doughnutLinks, marked, horizontal, vertical;
    textLinks.Serialize(ar);
    doughnutLinks.Serialize(ar);
    if (options.marks)
        marked.Serialize(ar);
    if (options.mirrors) {
        horizontal.Serialize(ar);
        vertical.Serialize(ar);
    }

    std::vector<CGroupObject*> readGroups;
    CWordArray memberships;
    if (options.groups) {
        static const std::array<const CRuntimeClass*, 1> kGroups{RUNTIME_CLASS(CGroupObject)};
        readGroups = ReadOwnedRecords<CGroupObject>(ar, kGroups, made);
        memberships.Serialize(ar);
    }

    std::vector<CEmbText*> names;
    if (options.nameDrop) {
        const DWORD_PTR count = ar.ReadCount();
        ar.EnsureAvailable(ULONGLONG(count) * 2);
        static const std::array<const CRuntimeClass*, 1> kTexts{RUNTIME_CLASS(CEmbText)};
        for (DWORD_PTR i = 0; i < count; ++i) {
            bool created = false;
            CObject* object = ar.ReadObject(kTexts, &created);
            if (created) {
                // A text written in full here belongs to no design: a copy left its path behind.
                made.Add(object);
                made.Delete(object);
                continue;
            }
            auto* text = static_cast<CEmbText*>(object);
            // A reference can name a text read earlier from elsewhere in the archive, so it has to
            // be one of this block's objects.
            if (!text || std::find(read.begin(), read.end(), text) == read.end())
                RefuseBlock("the name-drop list names a text the design does not hold");
            names.push_back(text);
        }
    }

    CObList readList;
    for (CEmbObj* object : read)
        readList.AddTail(object);
    ApplyObjectLinks(readList, textLinks, doughnutLinks, options.marks ? &marked : nullptr,
                     options.mirrors ? &horizontal : nullptr, options.mirrors ? &vertical : nullptr);
    // A text on a path that no link gives a path has nothing to lie along: it is read as the
    // free-standing text a copy without its path writes, in the same place of every list.
    std::vector<std::unique_ptr<CEmbObj>> released = ReleaseUnlinkedPathTexts(read, names, textLinks, made);
    if (!released.empty()) {
        // The list still points to deleted texts. It is rebuilt before the groups are linked, so
        // that a group takes the released text at the same position.
        readList.RemoveAll();
        for (CEmbObj* object : read)
            readList.AddTail(object);
    }
    if (options.groups) {
        CObList groupList;
        for (CGroupObject* group : readGroups)
            groupList.AddTail(group);
        // A bad group array costs the groups and not the design. Nothing is reported if there were
        // no groups to lose, and the bit is added to whatever warnings are set.
        if (!ApplyGroupBlock(groupList, readList, memberships) && !readGroups.empty() && readWarnings)
            *readWarnings |= kReadWarningGroupsDropped;
        // A group with neither members nor sub-groups holds nothing to select or move.
        std::vector<CGroupObject*> kept;
        for (CGroupObject* group : readGroups) {
            CObList* members = nullptr;
            CObList* subGroups = nullptr;
            group->GetMemberLists(&members, &subGroups);
            if (members->IsEmpty() && subGroups->IsEmpty())
                made.Delete(group);
            else
                kept.push_back(group);
        }
        readGroups.swap(kept);
    }

    // Ownership changes hands here: the guard and the unique pointers let go, and objects and
    // groups take over. nameDrop receives second pointers to texts that objects already holds, so
    // it must not delete them.
    made.Keep();
    for (std::unique_ptr<CEmbObj>& text : released)
        static_cast<void>(text.release());
    objects.AddTail(&readList);
    for (CGroupObject* group : readGroups)
        groups.AddTail(group);
    for (CEmbText* text : names)
        nameDrop.AddTail(text);
}

// No count is written. ReadSewOrderBlock works the number out from the parts, and it expects 12
// bytes an element from version 90 and 8 before, so threadCuts has to match the version.
void WriteSewOrderBlock(CArchive& ar, const CObList& objects, const CSewOrderList& order, BOOL threadCuts) {
    const auto positions = PositionsOf(objects);
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        const auto at = positions.find(element.m_pObject);
        if (at == positions.end())
            continue;
        ar << DWORD(at->second) << DWORD(element.m_nPart);
        if (threadCuts)
            ar << DWORD(element.m_bThreadCut);
    }
}

// Elements read before a bad index or part stay in order when 0 is returned, so the caller has to
// deal with a partial list.
int ReadSewOrderBlock(CArchive& ar, const CObList& objects, CSewOrderList& order, int version) {
    std::vector<CEmbObj*> at;
    ULONGLONG expected = 0;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(objects.GetNext(pos));
        at.push_back(object);
        // The element total is the sum of the part counts: objects with 2, 1 and 3 parts give 6
        // elements, 48 bytes before version 90 and 72 from it on. A negative count adds nothing.
        expected += ULONGLONG(std::max(0, object->GetPartCount(version)));
    }
    const ULONGLONG elementSize = version >= 90 ? 12 : 8;
    ar.EnsureAvailable(expected * elementSize);
    for (ULONGLONG i = 0; i < expected; ++i) {
        // The preset 1 stays for versions below 90, which store no thread-cut word, so their
        // elements come out with the cut set.
        DWORD index = 0, part = 0, cut = 1;
        ar >> index >> part;
        if (version >= 90)
            ar >> cut;
        if (index >= at.size())
            return 0;
        // The part limit is the larger of two counts, the file version's and that of 93: with 1
        // and 3, part 2 is accepted and part 3 is not.
        CEmbObj* object = at[index];
        // A part the object does not have would be sewn from nothing.
        if (part >= DWORD(std::max(object->GetPartCount(version), object->GetPartCount(93))))
            return 0;
        CSewOrderElement element(object, int(part));
        element.m_bThreadCut = cut ? 1 : 0;
        order.AddTail(element);
        // The added element follows part 0 directly and names part 2. It takes nothing from the
        // file, so the count of expected elements leaves it out.
        if (version < 60 && part == 0 && dynamic_cast<CEmbPath*>(object)) {
            // Those files have no element for a path's second region colour.
            CSewOrderElement second(object, 2);
            second.m_bThreadCut = 1;
            order.AddTail(second);
        }
    }
    return 1;
}
