// The loaded resource modules: the program's own (the window layer's built-in strings, when the
// program has windows) and the resource libraries, each with its resources read from its source
// form. The registry of the resource layer, which the window layer's resource calls and the
// build's check of a library read; programs ask through ResourceStrings.h and the window layer.
#pragma once

#include "platform/framework/UiTypes.h"
#include "platform/resources/ResourceSource.h"

#include <QImage>
#include <QString>

namespace ResourceModules {

// The number a resource name carries (MAKEINTRESOURCE), 0 for a name of letters.
inline UINT IdOf(LPCTSTR name) {
    return IS_INTRESOURCE(name) ? UINT(reinterpret_cast<UINT_PTR>(name)) : 0;
}

struct Module {
    QString name;    // the library's name ("deskres"), "" for the program
    QString root;    // where its files are (":/resources/<name>")
    Res::Library library;
    void* handle = nullptr; // the shared library, while loaded
    int references = 0;
};

HINSTANCE Program();
HINSTANCE Load(const char* name);
bool Free(HINSTANCE module);
Module* Find(HINSTANCE module);
HINSTANCE Current();
void SetCurrent(HINSTANCE module);

// The modules to search for a resource: the given one, or the current module and then the
// program.
std::vector<Module*> SearchOrder(HINSTANCE module);

const std::string* String(UINT id, HINSTANCE module = nullptr);
const Res::Dialog* Dialog(UINT id, HINSTANCE module = nullptr);
const std::vector<Res::MenuItem>* Menu(UINT id, HINSTANCE module = nullptr);
const std::vector<Res::Accelerator>* Accelerators(UINT id, HINSTANCE module = nullptr);
const Res::ToolBar* ToolBar(UINT id, HINSTANCE module = nullptr);
// A picture of the module (icons, bitmaps, cursors); a null image when there is none. The hot
// spot of a cursor goes to *hotSpot.
enum class PictureKind { Icon, Bitmap, Cursor };
QImage Picture(PictureKind kind, UINT id, HINSTANCE module = nullptr, QPoint* hotSpot = nullptr);
// A bitmap addressed by name; a null image when no module holds one of that name.
QImage NamedBitmap(const std::string& name, HINSTANCE module = nullptr);

// Reads a library's source form from a folder of files (for the check of the build and for
// tests); the errors say what is wrong.
bool ReadFolder(const QString& folder, Res::Library& out, std::vector<std::string>& errors);

} // namespace ResourceModules
