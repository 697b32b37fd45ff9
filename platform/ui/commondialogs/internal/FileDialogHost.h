// The window of the file dialog with its standard controls, around the CFileDialog (the
// program's part). It lists the folder, follows the user's choices and checks the chosen names.
// Internal.
#pragma once

#include "platform/ui/commondialogs/FileDialog.h"

#include <QString>
#include <QStringList>

#include <vector>

class CListCtrl;
class CComboBox;

namespace FileDialogInternal {

class Host : public CDialog {
public:
    explicit Host(CFileDialog& owner);
    ~Host() override;

    // What the program's part asks while the dialog runs (code page; what it cannot hold shown
    // as '?').
    CString CurrentPath() const;
    CString CurrentFolder() const;
    CString NameText() const;
    void SetDefaultExtension(const CString& extension);
    int AskReplace(const CString& path);
    void ChooseType(int filterIndex);
    // Whether the layout could be made with the program's part.
    bool Failed() const { return m_failed; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnTypeChosen();
    afx_msg void OnFolderChosen();
    afx_msg void OnUp();
    afx_msg void OnNameEdited();
    afx_msg void OnHelpPressed();
    afx_msg void OnListChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListKey(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnGetSpec(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFilePath(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFolderPath(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHideControl(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetDefExt(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectionSettled(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    struct Filter {
        CString description;
        QStringList patterns;
    };
    struct Entry {
        QString name;
        bool folder = false;
    };

    LRESULT Notify(UINT code);
    bool Navigate(const QString& folder);
    void FillList();
    void FillFolders();
    void SetNameText(const CString& text);
    std::vector<QString> ChosenNames() const;
    std::vector<int> SelectedRows() const;
    QString Resolve(const QString& name) const;
    QString WithDefaultExtension(const QString& path) const;
    bool Check(const std::vector<QString>& paths);
    // The choice into the program's record; false when its buffer is too small.
    bool Store(const std::vector<QString>& paths);
    void Arrange();
    CListCtrl* List() const;
    CComboBox* Combo(int id) const;

    CFileDialog& m_owner;
    std::vector<Filter> m_filters;
    int m_filter = 0;
    QString m_pattern; // a pattern the user typed, until the type changes
    QString m_folder;
    std::vector<Entry> m_entries;     // the list's rows
    std::vector<QString> m_folders;   // the folder box's rows
    std::vector<QString> m_listNames; // the names the list put into the name box
    CString m_listText;               // and the text it showed for them
    std::vector<int> m_lastSelection;
    CString m_defaultExtension;
    int m_settingName = 0;
    bool m_selectionPending = false;
    bool m_failed = false;
};

} // namespace FileDialogInternal
