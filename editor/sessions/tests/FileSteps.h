// The steps of the file sessions: the program's file dialogs used as the user uses them (a type
// chosen with the keys, the path typed into the name box, the button clicked), the import
// dialog's folder chosen in its folder browser, and what the tests read back of a design.
#pragma once

#include "editor/sessions/EditorSession.h"

#include "stitch/model/Sew.h"

#include <string>
#include <vector>

class CImportDlg;
class QImage;

namespace filesteps {

// The standard controls of the file dialogs: the name box, the type box and the file list.
constexpr int kNameBox = 1148;
constexpr int kTypeBox = 1136;
constexpr int kFileList = 1120;
// The commands: open, save as, export, the import dialog's folder page.
constexpr UINT kOpenCommand = 57601;
constexpr UINT kNewCommand = 57600;
constexpr UINT kSaveAsCommand = 57604;
constexpr UINT kExportCommand = 32827;
constexpr UINT kImportFolderPage = 8215;
constexpr UINT kImportPictureCommand = 5200;

// The texts of the dialog's type box, in order.
std::vector<std::string> TypesOf(CWnd& dialog);
// The type at the index chosen with the keys, the path typed into the name box, then OK.
void ChooseTypeAndName(CEditorSession& s, CWnd& dialog, int typeIndex, const std::string& path);
// The path typed into the name box and OK.
void TypeNameAndOk(CEditorSession& s, CWnd& dialog, const std::string& path);

// File > Open, the path typed into its dialog.
void OpenThroughDialog(CEditorSession& s, const std::string& path);
// Save As with the dialog's type at the index (a native version) and the path.
void SaveAsThroughDialog(CEditorSession& s, int typeIndex, const std::string& path);
// The types a file dialog offers, the dialog opened by the command and cancelled.
std::vector<std::string> OfferedTypes(CEditorSession& s, UINT command);

// The picture saved under the name into the user's documents folder, then imported with
// File > picture, its path typed into the dialog; the path.
std::string ImportPicture(CEditorSession& s, const QImage& picture, const std::string& name);

// The import dialog on its folder page, on the folder chosen in its folder browser.
CImportDlg* ShowImportFolder(CEditorSession& s, const std::string& folder);
// The file's design of the import dialog's list imported with its Import button.
void ImportFromList(CEditorSession& s, CImportDlg& dialog, const std::string& name);

// The design's stitches in its sewing order, as a machine takes them.
CSew DesignStitches(CEditorSession& s);
// The thread colour ids of the stitches' colour blocks, in order.
std::vector<UINT> ColorBlocks(const CSew& sew);
// The file's bytes; empty when it cannot be read.
std::vector<unsigned char> ReadFile(const std::string& path);

} // namespace filesteps
