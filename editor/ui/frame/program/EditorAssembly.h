// The editor's assembly: the one place where the program's parts are chosen and connected to each
// other (the document template's document and view classes, the tools, the panes, the ribbon's
// element classes, the dialogs that other subsystems build). The program, its screenshot and
// benchmark mains and the scripted user sessions all start the application with this table.
#pragma once

#include "editor/ui/parts/EditorParts.h"

#include <functional>
#include <memory>

class IClock;
class IUsbBus;

CEditorParts AssembleEditor();
// The document's numeric size, rotate and offset dialogs (NumericDialogParts.cpp).
void AddNumericDialogs(CEditorParts& parts);
// The print options dialog over the editing view, and the program's preview view class
// (PrintingParts.cpp).
void AddPrinting(CEditorParts& parts);
const CRuntimeClass* EditorPreviewViewClass();
// The ribbon's font chooser (FontChooserPart.cpp).
void AddFontChooser(CEditorParts& parts);
// The card sessions over the machine's USB bus and the existing-file question of the drives
// (MediaParts.cpp); the sessions of another bus, the scripted sessions' simulated writer.
void AddMedia(CEditorParts& parts);
// The option pages of the options sheet (OptionPageParts.cpp).
void AddOptionPages(CEditorParts& parts);
std::function<std::unique_ptr<CCardSession>()> CardSessionsOver(std::shared_ptr<IUsbBus> bus, IClock& clock);
