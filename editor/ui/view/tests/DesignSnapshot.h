// The state of the view's design as text, to compare a design before an edit with the design
// after its undo byte for byte: every object's memory record and what links it to other objects
// (its group, an outline's owner and holes), the groups with their members and the sewing order
// with its trim flags, all in order. A group's members are compared as a set: the group commands
// give an old member back at the end of its group's list.
#pragma once

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"

#include "charts/EmbThreadCol.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace viewtest {

inline std::vector<BYTE> MemoryRecord(CEmbObj* object, const CDesignServices& services) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CDesignServices::Of(ar) = services;
        object->Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// Gives the design threads of the ids, so that memory records can name their colours.
inline void AddThreads(CHoopdeskDoc& doc, std::initializer_list<UINT> ids) {
    for (UINT id : ids)
        if (doc.GetThreadIndex(id) >= doc.m_EmbThreadColArray.GetSize()) {
            CEmbThreadCol thread("", RGB(0, 0, 0), "", 0, "", "", id);
            doc.m_EmbThreadColArray.Add(thread);
        }
}

inline std::string Snapshot(CHoopdeskDoc& doc) {
    std::ostringstream out;
    std::map<const void*, int> id;
    int n = 0;
    for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos;)
        id[doc.m_ObjList.GetNext(pos)] = n++;
    int g = 1000;
    for (POSITION pos = doc.m_GroupList.GetHeadPosition(); pos;)
        id[doc.m_GroupList.GetNext(pos)] = g++;
    auto name = [&](const void* p) {
        if (!p)
            return std::string("-");
        const auto found = id.find(p);
        return found == id.end() ? std::string("?") : std::to_string(found->second);
    };
    auto names = [&](const CObList& list) {
        std::string text = "[";
        for (POSITION pos = list.GetHeadPosition(); pos;)
            text += name(list.GetNext(pos)) + (pos ? "," : "");
        return text + "]";
    };
    for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(doc.m_ObjList.GetNext(pos));
        out << "object " << name(object) << " " << object->GetRuntimeClass()->m_lpszClassName << " group "
            << name(object->GetGroup()) << " record";
        for (BYTE b : MemoryRecord(object, doc.GetDesignServices()))
            out << " " << int(b);
        if (auto* path = dynamic_cast<CEmbPath*>(object)) {
            CObList holes;
            path->GetDoughnutHoles(holes);
            out << " owner " << name(path->GetDoughnutOwner()) << " holes " << names(holes);
        }
        out << "\n";
    }
    for (POSITION pos = doc.m_GroupList.GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(doc.m_GroupList.GetNext(pos));
        CObList* members = nullptr;
        CObList* subGroups = nullptr;
        group->GetMemberLists(&members, &subGroups);
        std::vector<std::string> memberNames;
        for (POSITION at = members->GetHeadPosition(); at;)
            memberNames.push_back(name(members->GetNext(at)));
        std::sort(memberNames.begin(), memberNames.end());
        out << "group " << name(group) << " parent " << name(group->GetParentGroup()) << " members";
        for (const std::string& member : memberNames)
            out << " " << member;
        out << " sub-groups " << names(*subGroups) << "\n";
    }
    out << "order";
    for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;) {
        const CSewOrderElement& e = doc.m_SewOrderList.GetNext(pos);
        out << " " << name(e.m_pObject) << "/" << e.m_nPart << "/" << e.m_bThreadCut;
    }
    return out.str();
}

} // namespace viewtest
