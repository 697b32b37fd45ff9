// Where the editor's files are: the installation is the running program's folder (the data
// folders "color", "Settings", "Font", "MyFont", "Pattern", "Manual" and "Samples" beside the
// programs), the machine-wide values of an edition's product key come from the read-only product
// file there, the user's documents from the desktop's documents folder.
#pragma once

#include "platform/core/strings/String.h"

#include <optional>

namespace InstallFolders {

// The folder of the running program, without a trailing separator.
CString ProgramFolder();
// The product file beside the programs: one section per product key ("[Veldora9]") with the
// values "ProductVersion" (major.minor.patch) and "DefaultMachine" (a number).
constexpr const char* ProductFileName = "product.ini";
// A value of a product key from the product file in folder; nothing when the file, the section or
// the value is missing. Lines are read whole; the file is at most 64 KiB.
std::optional<CString> ReadProductValue(const CString& folder, const char* productKey, const char* name);
// A program's "TargetDir": the product key's value from the product file in productFolder (the
// program's folder when empty) without a trailing separator, else the program's folder; FALSE
// when there is neither.
BOOL TargetFolder(const CString& productFolder, const char* productKey, CString& folder);
// The user's documents folder; empty when the desktop names none.
CString DocumentsFolder();
// The documents folder with the edition's folder after it when asked; FALSE (out empty) when the
// desktop names no documents folder.
BOOL EditionDocumentsFolder(const CString& editionFolder, BOOL withEditionFolder, CString& out);
// The edition's "DefaultMachine" from the product file in folder: 0 when missing or not a number
// of at most 32 bits.
unsigned DefaultMachine(const CString& folder, const char* productKey);

} // namespace InstallFolders
