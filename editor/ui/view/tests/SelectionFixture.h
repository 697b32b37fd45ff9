// The view over a real document whose objects know the view as theirs: objects made here join
// the document's object list (the document owns them) and reach this view for selection and
// coordinates.
#pragma once

#include "editor/ui/view/tests/ViewFixture.h"

#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"

#include "testsupport/FakeDesignServices.h"

#include <initializer_list>
#include <memory>
#include <vector>

class SelectionFixture : public ViewFixture {
protected:
    testsupport::FakeDesignServices app;

    void SetUp() override {
        ViewFixture::SetUp();
        doc->SetDesignServices(CDesignServices{doc.get(), view, &app, nullptr});
    }
    void TearDown() override {
        view->ClearSelection();
        // The steps go before the objects they name; then the document deletes what it owns.
        doc->m_UndoManager.Clear();
        doc->DeleteContents();
        ViewFixture::TearDown();
    }

    CDesignServices Services() const { return doc->GetDesignServices(); }

    // Appends the object to the design.
    template <class Object> Object* Add(std::unique_ptr<Object> object) {
        Object* raw = object.release();
        doc->m_ObjList.AddTail(raw);
        return raw;
    }
    // A plain object covering the design rectangle.
    CEmbObj* AddBox(const CRect& rect) { return Add(std::make_unique<CEmbObj>(Services(), rect)); }

    // A group of the objects (and sub-groups), owned by the document.
    CGroupObject* Group(std::initializer_list<CEmbObj*> objects, std::initializer_list<CGroupObject*> groups = {}) {
        CObList members, subGroups;
        for (CEmbObj* o : objects)
            members.AddTail(o);
        for (CGroupObject* g : groups)
            subGroups.AddTail(g);
        auto* group = new CGroupObject;
        group->SetMembers(members, subGroups);
        doc->m_GroupList.AddTail(group);
        return group;
    }

    std::vector<CEmbObj*> Selected() const {
        std::vector<CEmbObj*> list;
        for (POSITION pos = view->m_SelectList.GetHeadPosition(); pos;)
            list.push_back(static_cast<CEmbObj*>(view->m_SelectList.GetNext(pos)));
        return list;
    }

    // The area waiting to be repainted since the last ForgetPaint.
    void ForgetPaint() { view->ValidateRect(nullptr); }
    CRect PendingPaint() {
        CRect rect(0, 0, 0, 0);
        view->GetUpdateRect(&rect, FALSE);
        return rect;
    }
};
