#include "platform/resources/ResourceModules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <dlfcn.h>

#include <memory>

namespace {

struct Registry {
    std::vector<std::unique_ptr<ResourceModules::Module>> modules; // index + 1 is the handle
    HINSTANCE current = nullptr;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

HINSTANCE HandleOf(size_t index) {
    return reinterpret_cast<HINSTANCE>(UINT_PTR(0x7E0000 + index * 4));
}

ResourceModules::Module* At(HINSTANCE handle) {
    const auto value = reinterpret_cast<UINT_PTR>(handle);
    if (value < 0x7E0000 || (value - 0x7E0000) % 4 != 0)
        return nullptr;
    const size_t index = (value - 0x7E0000) / 4;
    Registry& r = TheRegistry();
    return index < r.modules.size() ? r.modules[index].get() : nullptr;
}

bool ReadFile(const QString& path, QByteArray& out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    out = file.readAll();
    return true;
}

// Reads every source file of a library's folder: strings.txt (and strings-*.txt) and the other *.txt (not the
// folder's build file).
bool ReadSources(const QString& root, Res::Library& out, std::vector<std::string>& errors) {
    QDir dir(root);
    QStringList files = dir.entryList(QStringList() << QStringLiteral("*.txt"), QDir::Files, QDir::Name);
    files.removeAll(QStringLiteral("CMakeLists.txt"));
    if (files.isEmpty())
        return false;
    for (const QString& name : files) {
        QByteArray text;
        if (!ReadFile(dir.filePath(name), text)) {
            errors.push_back(name.toStdString() + ": cannot be read");
            continue;
        }
        const std::string_view view(text.constData(), size_t(text.size()));
        // strings.txt, and any strings-<part>.txt beside it, are string tables.
        if (name == QLatin1String("strings.txt") || (name.startsWith(QLatin1String("strings-"))))
            Res::ParseStrings(view, name.toStdString(), out, errors);
        else
            Res::ParseResources(view, name.toStdString(), out, errors);
    }
    return true;
}

QString BaseName(const char* name) {
    QString base = QString::fromUtf8(name).trimmed();
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1);
    // Names compare without case, as the programs wrote them for a system that ignores it; the
    // libraries' files are named in lower case.
    base = base.toLower();
    for (const char* suffix : {".dll", ".so"})
        if (base.endsWith(QLatin1String(suffix)))
            base.chop(int(strlen(suffix)));
    if (base.startsWith(QLatin1String("lib")))
        base.remove(0, 3);
    return base;
}

// Opens the shared library of a resource library; its resources join the program's resources
// while it is loaded. Beside the program first, then the library folder next to it, then the
// system's search.
void* OpenLibrary(const QString& base) {
    const QString file = QStringLiteral("lib") + base + QStringLiteral(".so");
    // Beside the program or in its lib folder. The program's folder as the system names it (as
    // the application object does): known before and without one, as headless tools and tests
    // run, and on a thread of its own while the application object is made.
    const QString dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    QStringList places;
    if (!dir.isEmpty())
        places << dir + QLatin1Char('/') + file << dir + QStringLiteral("/../lib/") + file;
    for (const QString& place : places)
        if (QFileInfo::exists(place))
            if (void* handle = dlopen(QFile::encodeName(place).constData(), RTLD_NOW | RTLD_LOCAL))
                return handle;
    return dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
}

// A picture of a library, read as its name's suffix says: for the formats Qt reads itself (PNG,
// BMP) no image plug-in loads. Left to find the format, the reader first loads every plug-in (SVG,
// GIF, ICO, JPEG and the JPEG library) to ask each whether it reads the file: some 3 ms before
// the first picture of every start. A picture that is not what its name says is read as found.
QImage ReadPicture(const QString& path) {
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!format.isEmpty()) {
        QImageReader reader(path, format);
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return QImage(path);
}

} // namespace

namespace ResourceModules {

HINSTANCE Program() {
    Registry& r = TheRegistry();
    if (r.modules.empty()) {
        auto program = std::make_unique<Module>();
        program->root = QStringLiteral(":/resources/platformui");
        std::vector<std::string> errors;
        ReadSources(program->root, program->library, errors);
        program->references = 1;
        r.modules.push_back(std::move(program));
    }
    return HandleOf(0);
}

HINSTANCE Load(const char* name) {
    Program();
    if (!name || !*name)
        return nullptr;
    const QString base = BaseName(name);
    if (base.isEmpty() || base.contains(QLatin1String("..")))
        return nullptr;
    Registry& r = TheRegistry();
    for (size_t i = 1; i < r.modules.size(); ++i) {
        if (r.modules[i] && r.modules[i]->name == base) {
            ++r.modules[i]->references;
            return HandleOf(i);
        }
    }
    void* handle = OpenLibrary(base);
    const QString root = QStringLiteral(":/resources/") + base;
    auto module = std::make_unique<Module>();
    module->name = base;
    module->root = root;
    module->handle = handle;
    std::vector<std::string> errors;
    if (!ReadSources(root, module->library, errors)) {
        if (handle)
            dlclose(handle);
        return nullptr;
    }
    module->references = 1;
    r.modules.push_back(std::move(module));
    return HandleOf(r.modules.size() - 1);
}

bool Free(HINSTANCE handle) {
    Module* module = At(handle);
    if (!module || handle == Program())
        return false;
    if (--module->references > 0)
        return true;
    Registry& r = TheRegistry();
    if (r.current == handle)
        r.current = nullptr;
    if (module->handle)
        dlclose(module->handle);
    const auto value = reinterpret_cast<UINT_PTR>(handle);
    r.modules[(value - 0x7E0000) / 4].reset();
    return true;
}

Module* Find(HINSTANCE handle) {
    Program();
    return At(handle);
}

HINSTANCE Current() {
    Registry& r = TheRegistry();
    return r.current ? r.current : Program();
}

void SetCurrent(HINSTANCE handle) {
    TheRegistry().current = At(handle) ? handle : nullptr;
}

std::vector<Module*> SearchOrder(HINSTANCE handle) {
    std::vector<Module*> order;
    if (handle) {
        if (Module* m = Find(handle))
            order.push_back(m);
        return order;
    }
    if (Module* current = Find(Current()))
        order.push_back(current);
    if (Module* program = Find(Program()); program && (order.empty() || order.front() != program))
        order.push_back(program);
    return order;
}

const std::string* String(UINT id, HINSTANCE handle) {
    for (Module* m : SearchOrder(handle))
        if (auto it = m->library.strings.find(id); it != m->library.strings.end())
            return &it->second;
    return nullptr;
}

const Res::Dialog* Dialog(UINT id, HINSTANCE handle) {
    for (Module* m : SearchOrder(handle))
        if (auto it = m->library.dialogs.find(id); it != m->library.dialogs.end())
            return &it->second;
    return nullptr;
}

const std::vector<Res::MenuItem>* Menu(UINT id, HINSTANCE handle) {
    for (Module* m : SearchOrder(handle))
        if (auto it = m->library.menus.find(id); it != m->library.menus.end())
            return &it->second;
    return nullptr;
}

const std::vector<Res::Accelerator>* Accelerators(UINT id, HINSTANCE handle) {
    for (Module* m : SearchOrder(handle))
        if (auto it = m->library.accelerators.find(id); it != m->library.accelerators.end())
            return &it->second;
    return nullptr;
}

const Res::ToolBar* ToolBar(UINT id, HINSTANCE handle) {
    for (Module* m : SearchOrder(handle))
        if (auto it = m->library.toolbars.find(id); it != m->library.toolbars.end())
            return &it->second;
    return nullptr;
}

QImage Picture(PictureKind kind, UINT id, HINSTANCE handle, QPoint* hotSpot) {
    for (Module* m : SearchOrder(handle)) {
        const auto& table = kind == PictureKind::Icon     ? m->library.icons
                            : kind == PictureKind::Cursor ? m->library.cursors
                                                          : m->library.bitmaps;
        auto it = table.find(id);
        if (it == table.end())
            continue;
        if (hotSpot)
            *hotSpot = QPoint(it->second.hotX, it->second.hotY);
        return ReadPicture(m->root + QLatin1Char('/') + QString::fromStdString(it->second.path));
    }
    return QImage();
}

QImage NamedBitmap(const std::string& name, HINSTANCE handle) {
    for (Module* m : SearchOrder(handle)) {
        const auto it = m->library.namedBitmaps.find(name);
        if (it != m->library.namedBitmaps.end())
            return ReadPicture(m->root + QLatin1Char('/') + QString::fromStdString(it->second.path));
    }
    return QImage();
}

bool ReadFolder(const QString& folder, Res::Library& out, std::vector<std::string>& errors) {
    if (!ReadSources(folder, out, errors)) {
        errors.push_back(folder.toStdString() + ": no source files");
        return false;
    }
    QDir dir(folder);
    for (const auto* table : {&out.icons, &out.bitmaps, &out.cursors})
        for (const auto& [id, picture] : *table)
            if (QImage(dir.filePath(QString::fromStdString(picture.path))).isNull())
                errors.push_back(picture.path + ": not a picture (resource " + std::to_string(id) + ")");
    for (const auto& [name, picture] : out.namedBitmaps)
        if (QImage(dir.filePath(QString::fromStdString(picture.path))).isNull())
            errors.push_back(picture.path + ": not a picture (resource " + name + ")");
    Res::CheckKeys(out, errors);
    // A toolbar's buttons show the bitmap of its id.
    for (const auto& [id, bar] : out.toolbars)
        if (!out.bitmaps.contains(id))
            errors.push_back("toolbar " + std::to_string(id) + ": no bitmap of the same id");
    return errors.empty();
}

} // namespace ResourceModules
