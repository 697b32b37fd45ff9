// CEFileDialog: the save dialog of the export command. It opens in the last export folder on the
// last chosen format, proposes the design's title as the name and keeps the name's extension in
// step with the chosen format; a typed extension of an offered format chooses that format. The
// replace question is asked for the name the export writes. The command reads FormatIndex and
// FinalPath after IDOK and stores the folder and the format itself.
#pragma once

#include "platform/ui/commondialogs/FileDialog.h"

#include <array>
#include <vector>

class CEFileDialog : public CFileDialog {
public:
    enum { IDD = 1714 };
    static constexpr UINT TitleString = 1133;
    static constexpr UINT FilterString = 1134;

    // exportFolder and filterIndex: the stored ExportDirectory and ExportFilter (an index into the
    // whole list of string 1134, of which the dialog offers the formats that can be written);
    // documentsFolder stands in for an empty export folder (the caller stores it when
    // m_bFolderDefaulted is set) and for one that cannot be entered; documentTitle is the active
    // design's title, the name proposed.
    CEFileDialog(CWnd* parent, const CString& exportFolder, int filterIndex, const CString& documentsFolder,
                 const CString& documentTitle);

    // IDCANCEL when cancelled, IDOK for any other end.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    // Cuts a listed format's extension off the name, then adds the extension of the current
    // filter index's pattern.
    void AddTypeExtension(CString& name);
    // The current pattern's extension alone becomes the dialog's default extension.
    void SetDefaultExtension();
    // The pattern (e.g. "*.dst") of a 1-based filter index of the offered list; empty past it.
    CString PatternOf(int filterIndex) const;
    // The chosen type as its 1-based index in the whole list, the export command's format number.
    int FormatIndex() const;
    // After IDOK: the path the export writes (the chosen name as the format's file).
    CString FinalPath() const { return m_strFinalPath; }

    int m_nFilterIndex = 1;
    CString m_strExportFolder;
    CString m_strTitle;
    // The filter list with NULs for its bars, as m_ofn.lpstrFilter takes it.
    std::string m_strFilterList;
    std::array<char, 260> m_szFileName{};
    // The stored folder was empty and the documents folder took its place.
    BOOL m_bFolderDefaulted = FALSE;
    CString m_strDocumentTitle;
    // Each offered type's index in the whole list.
    std::vector<int> m_FormatOfType;
    CString m_strFinalPath;

protected:
    void OnTypeChange() override;
    BOOL OnFileNameOK() override;
};
