// Saving a design: the save with its name prompt, the save of a copy, the name-drop output's
// designs and their notice.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"

#include "platform/framework/FileDialogFlags.h"

#include <utility>

namespace {

constexpr int kSaveOrdinary = 101;
constexpr int kSaveCopy = 102;
constexpr int kSaveNameDrop = 103;
constexpr UINT kSmallNameDropMessage = 9367;
// 5.0 mm: a name-drop text whose letters come out lower than this is hard to read once sewn.
constexpr int kSmallestNameDropHeight = 50;

// The state a copy's save leaves as it found it.
struct CKeptDocumentState {
    BOOL modified;
    CString title;
    CString path;
};

// Runs its function when it goes out of scope, by return or by exception.
template <class F> class CRestoreOnExit {
public:
    explicit CRestoreOnExit(F f) : m_f(std::move(f)) {}
    ~CRestoreOnExit() { m_f(); }
    CRestoreOnExit(const CRestoreOnExit&) = delete;
    CRestoreOnExit& operator=(const CRestoreOnExit&) = delete;

private:
    F m_f;
};

// The document as a copy's save found it, in the ordinary save mode again.
void RestoreAfterCopy(CHoopdeskDoc& doc, const CKeptDocumentState& kept) {
    doc.m_bSavingCopy = 0;
    doc.m_bNoRecentFile = 0;
    doc.m_strPathName = kept.path;
    doc.SetTitle(kept.title);
    doc.SetModifiedFlag(kept.modified);
    doc.m_nSaveMode = kSaveOrdinary;
}

} // namespace

BOOL CHoopdeskDoc::DoSave(LPCTSTR path, BOOL replace) {
    if (m_nSaveMode != kSaveCopy && m_nSaveMode != kSaveNameDrop && !m_pServices->QuerySaveBackgroundImage())
        return FALSE;
    CString name(path ? path : "");
    if (name.IsEmpty()) {
        name = m_strPathName;
        if (name.IsEmpty() && replace) {
            name = m_strTitle;
            const int cut = name.FindOneOf(":/\\");
            if (cut >= 0)
                name = name.Left(cut);
            CString extensions;
            if (GetFilterExtension(extensions) && !extensions.IsEmpty()) {
                const int end = extensions.Find(';');
                name += end >= 0 ? extensions.Left(end) : extensions;
            }
        }
        if (!m_pServices->PromptFileName(name, replace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                         OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate))
            return FALSE;
    }
    // A failed save leaves the file of that name as it was: the new contents go to a file beside
    // it that takes its place only when complete, so there is nothing to remove here.
    m_pServices->BeginWaitCursor();
    const BOOL saved = OnSaveDocument(name);
    m_pServices->EndWaitCursor();
    if (!saved)
        return FALSE;
    if (replace)
        SetPathName(name, !m_bNoRecentFile);
    return TRUE;
}

BOOL CHoopdeskDoc::SaveCopyAs(const CString& path) {
    const CKeptDocumentState kept{IsModified(), m_strTitle, m_strPathName};
    // However the save ends, by an answer or by an exception, the next save is an ordinary one.
    const CRestoreOnExit restore([this, &kept] { RestoreAfterCopy(*this, kept); });
    m_bNoRecentFile = 1;
    m_bSavingCopy = 1;
    m_nSaveMode = kSaveCopy;
    return DoSave(path, TRUE);
}

BOOL CHoopdeskDoc::ExportNameDropDesign(const CString& path, int number, HWND owner) {
    const CKeptDocumentState kept{IsModified(), m_strTitle, m_strPathName};
    const CRestoreOnExit restore([this, &kept] { RestoreAfterCopy(*this, kept); });
    m_nSaveMode = kSaveNameDrop;
    m_nFolderOutputNumber = number;
    m_hFolderOutputOwner = owner;
    m_bNoRecentFile = 1;
    m_bSavingCopy = 1;
    return DoSave(path, TRUE);
}

void CHoopdeskDoc::NotifySmallNameDropText() {
    for (POSITION pos = m_NameDropList.GetHeadPosition(); pos;) {
        auto* text = dynamic_cast<CEmbText*>(static_cast<CEmbObj*>(m_NameDropList.GetNext(pos)));
        if (!text || text->GetLetterCount() == 0)
            return;
        if (!dynamic_cast<CEmbNText*>(text))
            continue;
        // The frame's own measure of a framed text comes with the frame texts; the letters' height
        // in the design is what every text has.
        int height = 0;
        text->GetAllLetterHeightInDesign(&height);
        if (height >= kSmallestNameDropHeight)
            continue;
        CString message;
        message.Format(m_pServices->LoadResourceString(kSmallNameDropMessage).GetString(), m_nFolderOutputNumber);
        m_pServices->ShowMessageCheck(m_hFolderOutputOwner, message, m_pServices->LoadResourceString(AFX_IDS_APP_TITLE),
                                      MB_ICONINFORMATION, 3, kNameDropNoticeValue);
        return;
    }
}
