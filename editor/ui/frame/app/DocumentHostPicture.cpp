// The frame's side of the document's background picture: the editing view keeps it, so each call
// goes to that view; without one there is no picture.
#include "editor/ui/frame/app/DocumentHost.h"

#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/model/services/EditingView.h"

#include "geometry/AffineTrans.h"

CString CFrameDocServices::GetPicturePath() {
    // The view is looked up anew on every call and never kept, because the frame's active view can
    // change between calls.
    IEditingView* view = m_app.GetEditingView();
    return view ? view->GetPicturePath() : CString();
}

void CFrameDocServices::SetPicturePath(const CString& path) {
    if (IEditingView* view = m_app.GetEditingView())
        view->SetPicturePath(path);
}

CAffineTrans CFrameDocServices::GetPictureTransform() {
    // Without a view the caller gets this default-constructed transform.
    CAffineTrans trans;
    if (IEditingView* view = m_app.GetEditingView())
        view->GetPictureTransform(trans);
    return trans;
}

void CFrameDocServices::SetPictureTransform(const CAffineTrans& trans) {
    // Without a view the transform is dropped, not held for later: a following GetPictureTransform
    // does not return it.
    if (IEditingView* view = m_app.GetEditingView())
        view->SetPictureTransform(trans);
}

int CFrameDocServices::GetPictureDisplayMode() {
    IEditingView* view = m_app.GetEditingView();
    // A caller cannot tell this fallback 4 from a view that reports 4 itself.
    return view ? view->GetPictureDisplayMode() : 4;
}

void CFrameDocServices::SetPictureDisplayMode(int mode) {
    if (IEditingView* view = m_app.GetEditingView())
        view->SetPictureDisplayMode(mode);
}

int CFrameDocServices::LoadPictureFile(const CString& path) {
    IEditingView* view = m_app.GetEditingView();
    // With no view the file is not touched and the result is 1.
    return view ? view->LoadPictureFile(path) : 1;
}

void CFrameDocServices::OnPictureRead() {
    if (IEditingView* view = m_app.GetEditingView())
        view->OnPictureRead();
}

BOOL CFrameDocServices::QuerySaveBackgroundImage() {
    IEditingView* view = m_app.GetEditingView();
    // Without a view nobody is asked and the answer is TRUE.
    return view ? view->QuerySavePicture() : TRUE;
}
