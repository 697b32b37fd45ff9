/*
 * Runs the file dialog: the host window holds the standard controls and, as a child, the program's
 * CFileDialog window, which hears of events through Notify. OnInitDialog reads the OPENFILENAME,
 * shows the start folder and then creates that child. Navigate sets m_folder and refills the list
 * and the folder box, whose rows run parallel to m_entries and m_folders. Selecting files writes
 * the name box and keeps their exact names beside it. OnOK turns names into paths, passes them
 * through Check and Store, and closes unless the program objects to CDN_FILEOK.
 */
#include "platform/ui/commondialogs/internal/FileDialogHost.h"

#include "platform/ui/commondialogs/internal/CommonDialogs.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/internal/DialogBuilder.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace FileDialogInternal {

namespace {

constexpr int kUpButton = 1190;
// Posted once the list's selection has settled after one action of the user.
constexpr UINT kSelectionSettled = 0x0400 + 0x300;
// A filter longer than this is taken as damaged.
constexpr int kMaxFilters = 256;

bool HasWildcard(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// "*.pes; *.PES" into patterns; "*.*" matches every file, as on the original platform, with or
// without a dot in the name.
QStringList SplitPatterns(const QString& list) {
    QStringList patterns;
    for (QString p : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        // Blank parts are dropped, so the result can be empty, as for "; ;"; OnInitDialog then
        // puts in "*".
        if (p.isEmpty())
            continue;
        patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    return patterns;
}

CString FileSize(qint64 bytes) {
    CString text;
    // Rounds up to whole kilobytes: 0 gives 0 KB, 1 gives 1 KB and 1025 gives 2 KB.
    text.Format("%lld KB", static_cast<long long>((bytes + 1023) / 1024));
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(Host, CDialog)
ON_CBN_SELCHANGE(cmb1, &Host::OnTypeChosen)
ON_CBN_SELCHANGE(cmb2, &Host::OnFolderChosen)
ON_BN_CLICKED(kUpButton, &Host::OnUp)
ON_BN_CLICKED(pshHelp, &Host::OnHelpPressed)
ON_EN_CHANGE(cmb13, &Host::OnNameEdited)
ON_NOTIFY(LVN_ITEMCHANGED, lst1, &Host::OnListChanged)
ON_NOTIFY(NM_DBLCLK, lst1, &Host::OnListDoubleClick)
ON_NOTIFY(LVN_KEYDOWN, lst1, &Host::OnListKey)
ON_MESSAGE(CDM_GETSPEC, &Host::OnGetSpec)
ON_MESSAGE(CDM_GETFILEPATH, &Host::OnGetFilePath)
ON_MESSAGE(CDM_GETFOLDERPATH, &Host::OnGetFolderPath)
ON_MESSAGE(CDM_SETCONTROLTEXT, &Host::OnSetControlText)
ON_MESSAGE(CDM_HIDECONTROL, &Host::OnHideControl)
ON_MESSAGE(CDM_SETDEFEXT, &Host::OnSetDefExt)
ON_MESSAGE(kSelectionSettled, &Host::OnSelectionSettled)
END_MESSAGE_MAP()

Host::Host(CFileDialog& owner) : m_owner(owner) {}

Host::~Host() {
    // The window goes while Host's members still exist, so handlers that run during its
    // destruction find them whole.
    if (m_hWnd)
        DestroyWindow();
}

CListCtrl* Host::List() const {
    // Null when the control is missing or of another class, so callers test the result before they
    // use the list.
    CWnd* list = GetDlgItem(lst1);
    return list && list->IsKindOf(RUNTIME_CLASS(CListCtrl)) ? static_cast<CListCtrl*>(list) : nullptr;
}

CComboBox* Host::Combo(int id) const {
    CWnd* box = GetDlgItem(id);
    return box && box->IsKindOf(RUNTIME_CLASS(CComboBox)) ? static_cast<CComboBox*>(box) : nullptr;
}

LRESULT Host::Notify(UINT code) {
    // The program's window does not exist yet during the first Navigate; 0 is the answer that lets
    // the dialog go on.
    if (!m_owner.m_hWnd)
        return 0;
    // lpOFN points at the record itself and not at a copy, so a handler reads the current values
    // and its changes count. The structure can live on the stack because SendMessage returns after
    // the handling.
    OFNOTIFY notify{};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = 0;
    notify.hdr.code = code;
    notify.lpOFN = &m_owner.m_ofn;
    return m_owner.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// ---- opening ----

BOOL Host::OnInitDialog() {
    OPENFILENAME& ofn = m_owner.m_ofn;
    const bool open = m_owner.m_bOpenFileDialog != FALSE;
    SetWindowText(ofn.lpstrTitle ? CString(ofn.lpstrTitle)
                                 : AfxLoadString(open ? AFX_IDS_OPENFILE : AFX_IDS_SAVEFILE));
    SetDlgItemText(IDOK, AfxLoadString(open ? CommonDialogs::kOpenButton : CommonDialogs::kSaveButton));
    if (ofn.Flags & OFN_HIDEREADONLY)
        GetDlgItem(chx1)->ShowWindow(SW_HIDE);
    else
        CheckDlgButton(chx1, (ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
    if (!(ofn.Flags & OFN_SHOWHELP))
        GetDlgItem(pshHelp)->ShowWindow(SW_HIDE);
    m_defaultExtension = ofn.lpstrDefExt ? CString(ofn.lpstrDefExt) : CString();

    // The types: pairs of texts, each ended by a NUL, the list by an empty description.
    m_filters.clear();
    // One round reads a description and its patterns: "Text\0*.txt;*.doc\0\0" gives one type with
    // two patterns.
    for (const char* p = ofn.lpstrFilter; p && *p && int(m_filters.size()) < kMaxFilters;) {
        Filter filter;
        filter.description = p;
        p += std::strlen(p) + 1;
        filter.patterns = SplitPatterns(CommonDialogs::ToSystem(p));
        if (filter.patterns.isEmpty())
            filter.patterns << QStringLiteral("*");
        m_filters.push_back(std::move(filter));
        // An empty pattern text ends the list too: after "All\0\0" another step would read beyond
        // the final NUL.
        if (!*p)
            break;
        p += std::strlen(p) + 1;
    }
    if (CComboBox* types = Combo(cmb1)) {
        for (const Filter& filter : m_filters)
            types->AddString(filter.description);
        if (m_filters.empty())
            types->EnableWindow(FALSE);
    }
    // nFilterIndex counts from 1 and m_filter from 0. With three types, 0 gives the first and 9
    // the last, and the corrected index is written back to the record.
    m_filter = m_filters.empty() ? 0 : std::clamp(int(ofn.nFilterIndex) - 1, 0, int(m_filters.size()) - 1);
    if (!m_filters.empty()) {
        Combo(cmb1)->SetCurSel(m_filter);
        ofn.nFilterIndex = DWORD(m_filter + 1);
    }

    if (CListCtrl* list = List()) {
        CRect r;
        list->GetClientRect(&r);
        const int w = std::max(r.Width() - 4, 60);
        list->InsertColumn(0, AfxLoadString(CommonDialogs::kColumnName), LVCFMT_LEFT, w * 11 / 20);
        list->InsertColumn(1, AfxLoadString(CommonDialogs::kColumnType), LVCFMT_LEFT, w * 5 / 20);
        list->InsertColumn(2, AfxLoadString(CommonDialogs::kColumnSize), LVCFMT_RIGHT, w * 4 / 20);
    }

    // Where to start: the folder of a proposed path, else the initial folder, else the current
    // folder.
    QString start, name;
    if (ofn.lpstrFile && *ofn.lpstrFile) {
        QString proposed = CommonDialogs::ToSystem(ofn.lpstrFile);
        proposed.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Without a slash the text is a bare name and says nothing about the folder. If the folder
        // of a proposed path is missing, its file name is still offered in the folder found below.
        if (proposed.contains(QLatin1Char('/'))) {
            const QFileInfo info(proposed);
            if (QFileInfo(info.absolutePath()).isDir())
                start = info.absolutePath();
            name = info.fileName();
        } else {
            name = proposed;
        }
    }
    if (start.isEmpty() && ofn.lpstrInitialDir && *ofn.lpstrInitialDir) {
        QString initial = CommonDialogs::ToSystem(ofn.lpstrInitialDir);
        initial.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QFileInfo(initial).isDir() && QDir(initial).isReadable())
            start = initial;
    }
    if (start.isEmpty())
        start = QDir::currentPath();
    if (!QDir(start).isReadable())
        start = QDir::homePath();
    // The program's window is not there yet, so the CDN_FOLDERCHANGE of this call is not
    // delivered; it is sent again after CDN_INITDONE.
    Navigate(start);
    SetNameText(CommonDialogs::ShownName(name));

    // The program's part: its template, or an empty window that only listens.
    Res::Dialog child;
    if (ofn.Flags & OFN_ENABLETEMPLATE) {
        const Res::Dialog* layout = CommonDialogs::ProgramLayout(ofn.hInstance, ofn.lpTemplateName);
        if (!layout) {
            // Marks a dialog that could not open, since its result is the same IDCANCEL as when
            // the user cancels.
            m_failed = true;
            EndDialog(IDCANCEL);
            return FALSE;
        }
        child = CommonDialogs::AsChild(*layout);
    } else {
        // The empty window stays hidden but still receives what Notify sends.
        child = CommonDialogs::AsChild(Res::Dialog{});
        child.style &= ~WS_VISIBLE;
    }
    if (!DialogBuilder::CreateDialog(&m_owner, child, this)) {
        m_failed = true;
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // Needs the program's window, whose size and stc32 decide the arrangement. CDN_INITDONE
    // follows, so the program finds the controls in their places.
    Arrange();
    Notify(CDN_INITDONE);
    Notify(CDN_FOLDERCHANGE);
    GotoDlgCtrl(GetDlgItem(cmb13));
    // FALSE keeps the focus on the name box, where it was just set.
    return FALSE;
}

void Host::Arrange() {
    CRect standard;
    GetClientRect(&standard);
    CRect part;
    m_owner.GetWindowRect(&part);
    CSize total(standard.Width(), standard.Height());
    if (CWnd* place = m_owner.GetDlgItem(stc32)) {
        // The standard controls take the place of stc32; what lies right of it or below it
        // moves over by what they need beyond it.
        CRect r;
        place->GetWindowRect(&r);
        m_owner.ScreenToClient(&r);
        // With stc32 at 300 by 200 and standard controls of 400 by 250, dx is 100 and dy 50. A
        // control right of stc32 moves by 100, one below it by 50. A larger stc32 gives 0 and
        // nothing moves.
        const int dx = std::max(0, standard.Width() - r.Width());
        const int dy = std::max(0, standard.Height() - r.Height());
        for (CWnd* c = m_owner.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
            if (c == place)
                continue;
            CRect at;
            c->GetWindowRect(&at);
            m_owner.ScreenToClient(&at);
            at.OffsetRect(at.left >= r.right ? dx : 0, at.top >= r.bottom ? dy : 0);
            c->MoveWindow(&at, FALSE);
        }
        place->MoveWindow(r.left, r.top, r.Width() + dx, r.Height() + dy, FALSE);
        for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
            // The program's window is a child of Host like the standard controls, but it is placed
            // on its own below.
            if (c == &m_owner)
                continue;
            CRect at;
            c->GetWindowRect(&at);
            ScreenToClient(&at);
            // The program's window goes to 0, 0, so a position measured in it serves for Host as
            // well.
            at.OffsetRect(r.left, r.top);
            c->MoveWindow(&at, FALSE);
        }
        total = CSize(part.Width() + dx, part.Height() + dy);
        m_owner.MoveWindow(0, 0, total.cx, total.cy);
    } else {
        // Without a place for them the standard controls sit above the program's.
        total = CSize(std::max(standard.Width(), part.Width()), standard.Height() + part.Height());
        m_owner.MoveWindow(0, standard.Height(), total.cx, part.Height());
    }
    // The program's part lies under the standard controls wherever they meet.
    m_owner.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // total is the client area wanted; the difference between window and client adds the frame and
    // caption. Centring comes after this because it depends on the final size.
    SetWindowPos(nullptr, 0, 0, total.cx + window.Width() - client.Width(),
                 total.cy + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow(GetOwner());
}

// ---- the folder and its files ----

bool Host::Navigate(const QString& folder) {
    const QDir dir(folder);
    // A refused folder leaves m_folder, the list and the process's current folder as they were,
    // and false lets the caller put its control back.
    if (!dir.exists() || !dir.isReadable()) {
        CommonDialogs::Tell(this, CommonDialogs::kFolderNotOpened, folder, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_folder = QDir::cleanPath(dir.absolutePath());
    // The programs take the folder the dialog shows as the process's current folder.
    QDir::setCurrent(m_folder);
    FillList();
    // OnFolderChosen passes a reference into m_folders, which FillFolders clears, so folder must
    // not be read after this call.
    FillFolders();
    // Sent last, so that a handler asking for the folder or the files gets the new ones.
    Notify(CDN_FOLDERCHANGE);
    return true;
}

void Host::FillList() {
    CListCtrl* list = List();
    if (!list)
        return;
    list->DeleteAllItems();
    m_entries.clear();
    // Row numbers of the old listing mean nothing in the new one. With this cleared, selecting the
    // same number again counts as a change.
    m_lastSelection.clear();
    const QDir dir(m_folder);
    QDir::Filters common = QDir::NoDotAndDotDot;
    if (m_owner.m_ofn.Flags & OFN_FORCESHOWHIDDEN)
        common |= QDir::Hidden;
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    // Folders are listed whatever the pattern, so that the user can still move through them. They
    // go in before the files, an order the row loop below relies on.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Dirs | common, order))
        m_entries.push_back(Entry{info.fileName(), true});
    QStringList patterns;
    // A pattern typed by the user wins over the chosen type. It stays when the folder changes and
    // goes when OnTypeChosen clears it.
    if (!m_pattern.isEmpty())
        patterns << m_pattern;
    else if (!m_filters.empty())
        patterns = m_filters[size_t(m_filter)].patterns;
    else
        patterns << QStringLiteral("*");
    const QFileInfoList files = dir.entryInfoList(patterns, QDir::Files | common, order);
    for (const QFileInfo& info : files)
        m_entries.push_back(Entry{info.fileName(), false});
    const CString folderType = AfxLoadString(CommonDialogs::kTypeFolder);
    const CString fileType = AfxLoadString(CommonDialogs::kTypeFile);
    int row = 0;
    size_t file = 0;
    for (const Entry& entry : m_entries) {
        list->InsertItem(row, CommonDialogs::ShownName(entry.name));
        if (entry.folder) {
            list->SetItemText(row, 1, folderType);
        } else {
            // Counts the files alone, as the folders come first: with two folders, row 2 takes
            // files[0].
            const QFileInfo& info = files[qsizetype(file++)];
            const QString suffix = info.suffix().toUpper();
            list->SetItemText(
                row, 1, suffix.isEmpty() ? fileType : CommonDialogs::ShownName(suffix) + " " + fileType);
            list->SetItemText(row, 2, FileSize(info.size()));
        }
        ++row;
    }
}

void Host::FillFolders() {
    CComboBox* box = Combo(cmb2);
    if (!box)
        return;
    m_folders.clear();
    QDir dir(m_folder);
    m_folders.push_back(m_folder);
    // Parents go in at the front, so /home/a gives /, /home and /home/a. The box gets them in the
    // same order, and its index is the index in m_folders.
    while (dir.cdUp())
        m_folders.insert(m_folders.begin(), QDir::cleanPath(dir.absolutePath()));
    box->ResetContent();
    for (const QString& folder : m_folders)
        box->AddString(CommonDialogs::ShownName(folder));
    box->SetCurSel(int(m_folders.size()) - 1);
}

void Host::OnFolderChosen() {
    const int index = Combo(cmb2)->GetCurSel();
    if (index >= 0 && size_t(index) < m_folders.size() && m_folders[size_t(index)] != m_folder) {
        // After a failure the box still shows the refused folder; FillFolders sets it back to
        // m_folder.
        if (!Navigate(m_folders[size_t(index)]))
            FillFolders();
    }
}

void Host::OnUp() {
    QDir dir(m_folder);
    // At the root cdUp fails and the folder stays.
    if (dir.cdUp())
        Navigate(dir.absolutePath());
}

void Host::OnTypeChosen() {
    const int index = Combo(cmb1)->GetCurSel();
    if (index < 0 || size_t(index) >= m_filters.size())
        return;
    m_filter = index;
    // A pattern typed earlier would otherwise go on overriding the type just chosen. The index and
    // the list are brought up to date before the notice goes out.
    m_pattern.clear();
    m_owner.m_ofn.nFilterIndex = DWORD(index + 1);
    FillList();
    Notify(CDN_TYPECHANGE);
}

void Host::OnHelpPressed() {
    Notify(CDN_HELP);
}

// ---- the selection and the name ----

std::vector<int> Host::SelectedRows() const {
    std::vector<int> rows;
    if (CListCtrl* list = List())
        for (POSITION pos = list->GetFirstSelectedItemPosition(); pos;)
            rows.push_back(list->GetNextSelectedItem(pos));
    return rows;
}

void Host::OnListChanged(NMHDR*, LRESULT*) {
    // One action of the user changes several rows; the dialog answers once, when it is over.
    if (!m_selectionPending) {
        m_selectionPending = true;
        PostMessage(kSelectionSettled);
    }
}

LRESULT Host::OnSelectionSettled(WPARAM, LPARAM) {
    // OnOK and OnListDoubleClick call this directly to catch up; the message still in the queue
    // then finds the flag down and does nothing.
    if (!m_selectionPending)
        return 0;
    m_selectionPending = false;
    const std::vector<int> rows = SelectedRows();
    // A selection that settles where it was before is not reported. This also covers a refilled
    // list with nothing selected.
    if (rows == m_lastSelection)
        return 0;
    m_lastSelection = rows;
    std::vector<QString> names;
    for (int row : rows)
        if (row >= 0 && size_t(row) < m_entries.size() && !m_entries[size_t(row)].folder)
            names.push_back(m_entries[size_t(row)].name);
    // With folders alone selected the name box keeps its text, but the program is still told of
    // the change.
    if (!names.empty()) {
        CString text;
        if (names.size() == 1) {
            text = CommonDialogs::ShownName(names.front());
        } else {
            // Several names are written as "a.txt" "b.txt", the form ChosenNames splits again.
            for (const QString& name : names)
                text += (text.IsEmpty() ? "\"" : " \"") + CommonDialogs::ShownName(name) + "\"";
        }
        SetNameText(text);
        // ShownName can replace characters, and the text shown then no longer names the file. The
        // exact names are kept with that text, and ChosenNames uses them while the box still holds
        // it.
        m_listNames = names;
        m_listText = text;
    }
    Notify(CDN_SELCHANGE);
    return 0;
}

void Host::SetNameText(const CString& text) {
    // Setting the text raises EN_CHANGE, and OnNameEdited ignores it while this is above 0;
    // otherwise it would take the list's names for typed ones. A count, unlike a flag, stays right
    // when calls nest.
    ++m_settingName;
    SetDlgItemText(cmb13, text);
    --m_settingName;
}

void Host::OnNameEdited() {
    if (m_settingName)
        return;
    // Typed names are the user's own from here on.
    m_listNames.clear();
    Notify(CDN_SELCHANGE);
}

CString Host::NameText() const {
    CString text;
    GetDlgItemText(cmb13, text);
    return text;
}

std::vector<QString> Host::ChosenNames() const {
    // The list's own names while the box still shows what the list put there (the program may
    // have written the box without a notification).
    if (!m_listNames.empty() && NameText() == m_listText)
        return m_listNames;
    // Typed backslashes become slashes, which the pattern test in OnOK and the split in Store look
    // for.
    QString text = CommonDialogs::ToSystem(NameText()).trimmed();
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    std::vector<QString> names;
    // Splitting "a.txt" "b.txt" at the quotes gives a.txt, a blank and b.txt; the blank is
    // dropped.
    if (text.contains(QLatin1Char('"'))) {
        // "a" "b": each quoted name; one alone when only one is allowed.
        for (const QString& part : text.split(QLatin1Char('"'), Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty())
                names.push_back(part);
        if (!(m_owner.m_ofn.Flags & OFN_ALLOWMULTISELECT) && names.size() > 1)
            names.resize(1);
    } else if (!text.isEmpty()) {
        names.push_back(text);
    }
    return names;
}

QString Host::Resolve(const QString& name) const {
    // With m_folder /home/a, ../b/x.txt becomes /home/b/x.txt. An absolute name does not use
    // m_folder.
    return QDir::cleanPath(QDir::isAbsolutePath(name) ? name : QDir(m_folder).filePath(name));
}

QString Host::WithDefaultExtension(const QString& path) const {
    const QFileInfo info(path);
    // A dot anywhere in the name counts as an extension: notes.v2 stays as it is, while notes
    // becomes notes.txt, whether the default is txt or .txt.
    if (m_defaultExtension.IsEmpty() || info.fileName().contains(QLatin1Char('.')))
        return path;
    QString extension = CommonDialogs::ToSystem(m_defaultExtension);
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    // When opening and both notes and notes.txt exist, the one with the extension is taken.
    const QString candidate = path + QLatin1Char('.') + extension;
    // An existing file of the name as typed is opened as it is.
    if (m_owner.m_bOpenFileDialog && info.exists() && !QFileInfo::exists(candidate))
        return path;
    return candidate;
}

CString Host::CurrentPath() const {
    const std::vector<QString> names = ChosenNames();
    // The name box comes first, then a single selected row, which can be a folder, then the folder
    // shown.
    if (!names.empty())
        return CommonDialogs::ShownName(Resolve(names.front()));
    const std::vector<int> rows = SelectedRows();
    if (rows.size() == 1 && size_t(rows.front()) < m_entries.size())
        return CommonDialogs::ShownName(QDir(m_folder).filePath(m_entries[size_t(rows.front())].name));
    return CommonDialogs::ShownName(m_folder);
}

CString Host::CurrentFolder() const {
    return CommonDialogs::ShownName(m_folder);
}

void Host::SetDefaultExtension(const CString& extension) {
    m_defaultExtension = extension;
}

int Host::AskReplace(const CString& path) {
    return CommonDialogs::Tell(this, CommonDialogs::kReplaceFile, QFileInfo(CommonDialogs::ToSystem(path.GetString())).fileName(),
                               MB_YESNO | MB_ICONEXCLAMATION);
}

void Host::ChooseType(int filterIndex) {
    CComboBox* types = Combo(cmb1);
    if (!types || filterIndex < 1 || size_t(filterIndex) > m_filters.size() || filterIndex - 1 == m_filter)
        return;
    // Setting the selection from code sends no CBN_SELCHANGE on this platform, so the handler is
    // called by hand. The current type is left out above, which saves a refill and a second
    // notice.
    types->SetCurSel(filterIndex - 1);
    OnTypeChosen();
}

// ---- the choice ----

bool Host::Check(const std::vector<QString>& paths) {
    const DWORD flags = m_owner.m_ofn.Flags;
    const bool open = m_owner.m_bOpenFileDialog != FALSE;
    const UINT warn = MB_OK | MB_ICONEXCLAMATION;
    // The first path refused ends the check. The question about replacing comes last, so the user
    // is not asked about a file that another test would then refuse.
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const QString name = info.fileName();
        // Nothing can be saved into a folder that is not there: a save asks for it whatever its
        // flags, while the dialog is still open to choose another.
        if ((!open || (flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST))) &&
            !QFileInfo(info.absolutePath()).isDir()) {
            CommonDialogs::Tell(this, CommonDialogs::kPathNotFound, path, warn);
            return false;
        }
        const bool exists = info.exists();
        if (open && (flags & OFN_FILEMUSTEXIST) && !exists) {
            CommonDialogs::Tell(this, CommonDialogs::kFileNotFound, name, warn);
            return false;
        }
        if (open && (flags & OFN_CREATEPROMPT) && !exists &&
            CommonDialogs::Tell(this, CommonDialogs::kCreateFile, name, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        if (exists && (flags & OFN_NOREADONLYRETURN) && !info.isWritable()) {
            CommonDialogs::Tell(this, CommonDialogs::kReadOnlyFile, name, warn);
            return false;
        }
        // Store uses the converted path without testing it, so one that the code page cannot hold
        // must stop here.
        if (!CommonDialogs::ToProgram(path)) {
            CommonDialogs::Tell(this, CommonDialogs::kNameNotHeld, name, warn);
            return false;
        }
        if (!open && exists && (flags & OFN_OVERWRITEPROMPT) &&
            CommonDialogs::Tell(this, CommonDialogs::kReplaceFile, name, MB_YESNO | MB_ICONEXCLAMATION) !=
                IDYES)
            return false;
    }
    return true;
}

// Expects paths that passed Check. When the result does not fit, the record and m_chosen stay
// untouched and the dialog can go on.
bool Host::Store(const std::vector<QString>& paths) {
    OPENFILENAME& ofn = m_owner.m_ofn;
    std::vector<CString> chosen;
    for (const QString& path : paths)
        chosen.push_back(*CommonDialogs::ToProgram(path));
    // One path as it is; several as their folder and names, each ended by a NUL.
    std::string buffer;
    WORD offset = 0, extension = 0;
    if (chosen.size() == 1) {
        buffer = chosen.front().Std();
        const size_t slash = buffer.rfind('/');
        // For /home/a/b.txt the slash is at 7 and the dot at 9, so offset is 8 and extension 10. A
        // dot in a folder's name does not count; without one in the file name, extension is the
        // index of the final NUL.
        offset = WORD(slash == std::string::npos ? 0 : slash + 1);
        const size_t dot = buffer.rfind('.');
        extension = WORD(dot == std::string::npos || dot < offset ? buffer.size() : dot + 1);
    } else {
        const QString folder = QFileInfo(paths.front()).absolutePath();
        buffer = CommonDialogs::ToProgram(folder).value_or(CString()).Std();
        // The first name begins after the folder's NUL. The limit keeps the value from wrapping in
        // a WORD; a buffer that long is refused below.
        offset = WORD(std::min<size_t>(buffer.size() + 1, 0xFFFF));
        for (const QString& path : paths) {
            buffer += '\0';
            buffer += CommonDialogs::ToProgram(QFileInfo(path).fileName()).value_or(CString()).Std();
        }
        // Together with the NUL written behind the buffer this makes two, which end the list:
        // /d\0a.txt\0b.txt\0\0.
        buffer += '\0';
    }
    // The extra 1 is the final NUL, which must fit in nMaxFile too. Beyond 0xFFFF the WORD offsets
    // could not reach.
    if (!ofn.lpstrFile || buffer.size() + 1 > ofn.nMaxFile || buffer.size() > 0xFFFF)
        return false;
    std::memcpy(ofn.lpstrFile, buffer.data(), buffer.size());
    ofn.lpstrFile[buffer.size()] = '\0';
    ofn.nFileOffset = offset;
    ofn.nFileExtension = extension;
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0 && chosen.size() == 1) {
        const std::string title = buffer.substr(offset);
        // A title too long for its buffer is left out without failing the choice.
        if (title.size() < ofn.nMaxFileTitle)
            std::memcpy(ofn.lpstrFileTitle, title.c_str(), title.size() + 1);
    }
    m_owner.m_chosen = std::move(chosen);
    return true;
}

void Host::OnOK() {
    // The posted message may still be waiting, and the name box would then show the previous
    // selection.
    if (m_selectionPending)
        OnSelectionSettled(0, 0);
    // A folder chosen in the list opens.
    CListCtrl* list = List();
    const std::vector<int> rows = SelectedRows();
    // The focus decides: from the list a selected folder opens, while from the name box the name
    // there is taken even if a folder is selected.
    if (list && CWnd::GetFocus() == list && rows.size() == 1 && size_t(rows.front()) < m_entries.size() &&
        m_entries[size_t(rows.front())].folder) {
        Navigate(QDir(m_folder).filePath(m_entries[size_t(rows.front())].name));
        return;
    }
    const std::vector<QString> names = ChosenNames();
    if (names.empty())
        return;
    // A pattern shows the files it matches.
    if (names.size() == 1 && HasWildcard(names.front()) && !names.front().contains(QLatin1Char('/'))) {
        m_pattern = names.front();
        FillList();
        SetNameText(CString());
        // SetNameText keeps OnNameEdited quiet, so the names from the list must be dropped here.
        m_listNames.clear();
        return;
    }
    std::vector<QString> paths;
    for (const QString& name : names)
        paths.push_back(Resolve(name));
    // A folder opens.
    if (paths.size() == 1 && QFileInfo(paths.front()).isDir()) {
        if (Navigate(paths.front())) {
            SetNameText(CString());
            m_listNames.clear();
        }
        return;
    }
    // Done before Check, so that its tests and questions concern the file that will be returned.
    if (!(m_owner.m_ofn.Flags & OFN_NOVALIDATE))
        for (QString& path : paths)
            path = WithDefaultExtension(path);
    if (!Check(paths))
        return;
    if (!Store(paths)) {
        CommonDialogs::Tell(this, CommonDialogs::kNamesTooLong, QString(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // With the box hidden the user had no say, so OFN_READONLY keeps the value it had.
    if (CWnd* readOnly = GetDlgItem(chx1); readOnly && readOnly->IsWindowVisible()) {
        if (IsDlgButtonChecked(chx1))
            m_owner.m_ofn.Flags |= OFN_READONLY;
        else
            m_owner.m_ofn.Flags &= ~OFN_READONLY;
    }
    // Sent after Store, so that the handler finds the chosen paths in the record. An answer other
    // than 0 keeps the dialog open for another choice.
    if (Notify(CDN_FILEOK) != 0)
        return;
    EndDialog(IDOK);
}

void Host::OnCancel() {
    EndDialog(IDCANCEL);
}

void Host::OnListDoubleClick(NMHDR* header, LRESULT*) {
    // The row is -1 when the click falls beside the items.
    const int row = reinterpret_cast<NMLISTVIEW*>(header)->iItem;
    if (row < 0 || size_t(row) >= m_entries.size())
        return;
    if (m_entries[size_t(row)].folder) {
        Navigate(QDir(m_folder).filePath(m_entries[size_t(row)].name));
        return;
    }
    if (m_selectionPending)
        OnSelectionSettled(0, 0);
    OnOK();
}

void Host::OnListKey(NMHDR* header, LRESULT*) {
    if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_BACK)
        OnUp();
}

// ---- what the program's part asks ----

namespace {

// Copies at most size - 1 characters and a NUL, and returns the size the whole text needs: "abc"
// into 3 bytes leaves "ab" and returns 4. With a null buffer or size 0 nothing is written, which
// serves to ask for the size.
LRESULT CopyOut(const CString& text, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (out && size > 0) {
        const size_t n = std::min<size_t>(size_t(text.GetLength()), size_t(size) - 1);
        std::memcpy(out, text.GetString(), n);
        out[n] = '\0';
    }
    return text.GetLength() + 1;
}

} // namespace

LRESULT Host::OnGetSpec(WPARAM wParam, LPARAM lParam) {
    return CopyOut(NameText(), wParam, lParam);
}

LRESULT Host::OnGetFilePath(WPARAM wParam, LPARAM lParam) {
    return CopyOut(CurrentPath(), wParam, lParam);
}

LRESULT Host::OnGetFolderPath(WPARAM wParam, LPARAM lParam) {
    return CopyOut(CurrentFolder(), wParam, lParam);
}

LRESULT Host::OnSetControlText(WPARAM wParam, LPARAM lParam) {
    // The name box answers to its older id too.
    const int id = int(wParam) == edt1 ? cmb13 : int(wParam);
    SetDlgItemText(id, reinterpret_cast<LPCTSTR>(lParam));
    return 0;
}

LRESULT Host::OnHideControl(WPARAM wParam, LPARAM) {
    // As in OnSetControlText, edt1 stands for the name box.
    const int id = int(wParam) == edt1 ? cmb13 : int(wParam);
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(SW_HIDE);
    return 0;
}

LRESULT Host::OnSetDefExt(WPARAM, LPARAM lParam) {
    // A null text leaves an empty extension, and WithDefaultExtension then adds nothing.
    SetDefaultExtension(lParam ? CString(reinterpret_cast<LPCTSTR>(lParam)) : CString());
    return 0;
}

} // namespace FileDialogInternal
