/*
 * Keeps a list box and the user's set file in step: entry 0 is the default set and entry n is set
 * n of the file, so a list index serves directly as a set number. Storing and deleting follow one
 * path: read the file again, change it in memory, write it, then reload the list from disk. The
 * name dialog checks its input against the parent's list and file, and closes on OK when the name
 * is accepted. The pane core is held by pointer and has to outlive the dialog.
 */
#include "editor/ui/attributes/pane/LoadSaveSewAttrDlg.h"

#include "editor/model/attrrules/sewing/SewAttrPaneCore.h"

#include "platform/core/base/Exceptions.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CLoadSaveSewAttrDlg, CDialog)
ON_BN_CLICKED(CLoadSaveSewAttrDlg::IDC_STORE, &CLoadSaveSewAttrDlg::OnSaveNewSet)
ON_BN_CLICKED(CLoadSaveSewAttrDlg::IDC_DELETE, &CLoadSaveSewAttrDlg::OnDeleteSet)
ON_LBN_SELCHANGE(CLoadSaveSewAttrDlg::IDC_SET_LIST, &CLoadSaveSewAttrDlg::OnSelChangeSetList)
END_MESSAGE_MAP()

CLoadSaveSewAttrDlg::CLoadSaveSewAttrDlg(CSewAttrPaneCore& pane, CWnd* parent)
    : CDialog(IDD, parent), m_AskName([](CNewSewAttrSetDlg& dialog) { return dialog.DoModal(); }),
      m_pTabSewAttr(&pane) {}

// The list is refilled whatever the read gave, and quiet suppresses just the message. Callers that
// want to change the file test the result with Usable.
CUserSetFile::EReadResult CLoadSaveSewAttrDlg::ReloadList(BOOL quiet) {
    const CUserSetFile::EReadResult read = m_File.Read(m_pTabSewAttr->UserSetFilePath());
    m_List.ResetContent();
    m_List.AddString(m_pTabSewAttr->DefaultSetName());
    for (int n = 1; n <= m_File.Count(); ++n)
        m_List.AddString(m_File.Name(n));
    const bool damaged =
        read == CUserSetFile::EReadResult::Damaged || read == CUserSetFile::EReadResult::Unreadable;
    if (damaged && !quiet)
        AfxMessageBox(IDS_FILE_DAMAGED, MB_OK);
    return read;
}

void CLoadSaveSewAttrDlg::TellStoreFailed(const CFileException& failure) {
    // The detailed text needs both a file name and a system error number; lacking either, the
    // plain message is shown.
    if (failure.m_lOsError <= 0 || failure.m_strFileName.IsEmpty()) {
        AfxMessageBox(IDS_STORE_FAILED, MB_OK);
        return;
    }
    CString text;
    AfxFormatString2(text, IDS_STORE_FAILED_BECAUSE, failure.m_strFileName, std::strerror(int(failure.m_lOsError)));
    AfxMessageBox(text, MB_OK, IDS_STORE_FAILED_BECAUSE);
}

// A missing file counts as usable so that a first set can be stored. A damaged or unreadable one
// is refused, so its contents are not written over.
bool CLoadSaveSewAttrDlg::Usable(CUserSetFile::EReadResult read) {
    return read == CUserSetFile::EReadResult::Read || read == CUserSetFile::EReadResult::Missing;
}

void CLoadSaveSewAttrDlg::SelectEntry(int entry) {
    m_List.SetCurSel(entry);
    // The button stays disabled for the default set, entry 0, and for no selection, which is -1.
    if (CWnd* remove = GetDlgItem(IDC_DELETE))
        remove->EnableWindow(entry > 0);
}

BOOL CLoadSaveSewAttrDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Has to come before ReloadList, which fills the list through m_List.
    m_List.SubclassDlgItem(IDC_SET_LIST, this);
    if (ReloadList(TRUE) != CUserSetFile::EReadResult::Read) {
        // Without a file the name in force stays what the dialog was given.
        SelectEntry(0);
        return TRUE;
    }
    const int number = m_File.FindExact(m_strName);
    // Number 0 selects the default set.
    SelectEntry(number);
    // Emptied so that Cancel returns an empty name unless a set is stored meanwhile; OK fills it
    // from the list.
    m_strName.Empty();
    return TRUE;
}

int CLoadSaveSewAttrDlg::GetSetCount() const {
    return m_List.GetSafeHwnd() ? m_List.GetCount() : 0;
}

CString CLoadSaveSewAttrDlg::GetSetName(int entry) const {
    CString text;
    // An index out of range, such as the -1 of an empty selection, gives an empty name.
    if (m_List.GetSafeHwnd() && entry >= 0 && entry < m_List.GetCount())
        m_List.GetText(entry, text);
    return text;
}

void CLoadSaveSewAttrDlg::OnOK() {
    m_strName = GetSetName(m_List.GetCurSel());
    CDialog::OnOK();
}

void CLoadSaveSewAttrDlg::OnSelChangeSetList() {
    SelectEntry(m_List.GetCurSel());
}

void CLoadSaveSewAttrDlg::OnSaveNewSet() {
    const int selected = m_List.GetCurSel();
    CNewSewAttrSetDlg ask(*this, m_pTabSewAttr->JapaneseUI != 0);
    // The selected set's name is proposed, ready for storing over it. The default set's is not, as
    // the name dialog refuses it.
    ask.m_strName = selected > 0 ? GetSetName(selected) : CString();
    if (m_AskName(ask) != IDOK)
        return;
    // The file as it is now (another program may have changed it), changed whole.
    if (!Usable(ReloadList(FALSE)))
        return;
    m_pTabSewAttr->StoreCurrentAsSet();
    // Looked up after the reload, because the numbers may have changed while the name was being
    // asked. The lines of a set found here go into building the new ones; a new name passes null.
    const int existing = m_File.FindNoCase(ask.m_strName);
    const int number = m_File.Store(
        ask.m_strName, m_pTabSewAttr->StoredSetLines(existing ? m_File.SectionLines(existing) : nullptr));
    try {
        m_File.Write(m_pTabSewAttr->UserSetFilePath());
    } catch (CFileException& failure) {
        TellStoreFailed(failure);
        // m_File still holds the change that could not be written; reading again drops it.
        ReloadList(TRUE);
        return;
    }
    ReloadList(TRUE);
    SelectEntry(number);
    // Set after a successful write, so the caller learns of the stored set even when the dialog is
    // then cancelled.
    m_strName = ask.m_strName;
}

void CLoadSaveSewAttrDlg::OnDeleteSet() {
    const int selected = m_List.GetCurSel();
    if (selected <= 0)
        return;
    // Taken before the reload, which empties the list and could give the index to another set.
    const CString name = GetSetName(selected);
    CString question;
    question.Format(m_pTabSewAttr->Host().LoadString(IDS_DELETE_QUESTION).GetString(), name.GetString());
    if (AfxMessageBox(question, MB_YESNO) != IDYES)
        return;
    if (!Usable(ReloadList(FALSE)))
        return;
    // The set by its exact name: a set the file no longer holds is not deleted.
    const int number = m_File.FindExact(name);
    if (number > 0) {
        m_File.Delete(number);
        try {
            m_File.Write(m_pTabSewAttr->UserSetFilePath());
        } catch (CFileException& failure) {
            TellStoreFailed(failure);
        }
    }
    // Runs whether the set was deleted, was no longer there or could not be written, so after a
    // failure it is listed again.
    ReloadList(TRUE);
    SelectEntry(0);
}

// ---- the name of a new set ----

CNewSewAttrSetDlg::CNewSewAttrSetDlg(CLoadSaveSewAttrDlg& parent, bool japanese)
    : CDialog(IDD, &parent), m_Parent(parent), m_bJapanese(japanese) {}

BOOL CNewSewAttrSetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_NAME, m_strName);
    return TRUE;
}

void CNewSewAttrSetDlg::OnOK() {
    GetDlgItemText(IDC_NAME, m_strName);
    int existing = 0;
    // The check gets the name's address and may change it; the name as it stands afterwards is
    // what the caller receives.
    const SetNames::ECheck check = SetNames::CheckNewName(&m_strName, m_Parent.GetSetName(0),
                                                          m_Parent.GetFile(), m_bJapanese, &existing);
    switch (check) {
    // A refused name returns before the base OnOK, which leaves the dialog open for another try.
    case SetNames::ECheck::Empty:
        AfxMessageBox(IDS_EMPTY_NAME, MB_OK);
        return;
    case SetNames::ECheck::Invalid:
        AfxMessageBox(IDS_INVALID_NAME, MB_OK);
        return;
    case SetNames::ECheck::DefaultName:
        AfxMessageBox(IDS_DEFAULT_NAME, MB_OK);
        return;
    case SetNames::ECheck::Exists: {
        CString text;
        text.LoadString(IDS_OVERWRITE_QUESTION);
        if (AfxMessageBox("\"" + m_strName + "\"" + text, MB_YESNO) != IDYES)
            return;
        break;
    }
    case SetNames::ECheck::Ok:
        break;
    }
    CDialog::OnOK();
}
