// Seeds of the window layer's readers: resource libraries in their source form, command lines
// as the suite's programs and the shell give them, picture files as the image class writes them,
// and the file lists of drops.
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/CommandLineLayout.h"
#include "fuzz/layouts/DockLayoutLayout.h"
#include "fuzz/layouts/DropFilesLayout.h"
#include "fuzz/layouts/ResourceSourceLayout.h"
#include "fuzz/layouts/RibbonStateLayout.h"
#include "fuzz/support/ResourceText.h"

#include "platform/ui/dragdrop/internal/FileList.h"
#include "platform/imaging/PictureFiles.h"
#include "platform/ui/docking/internal/LayoutRecord.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/internal/RibbonState.h"
#include "platform/ui/messages/Keys.h"

#include <QBuffer>
#include <QImageWriter>
#include <QMimeData>

#include <string_view>

namespace {

using ResourceSourceLayout::File;

// Copies the text byte for byte and adds no terminator. A literal given here ends at its first
// zero byte, as that is where the string_view made from it stops.
SeedBytes Bytes(std::string_view text) {
    return SeedBytes(text.begin(), text.end());
}

// Makes one seed of a resource library: the choice of File goes in front, so that each seed itself
// says which of the source forms its text is written in.
Seed Source(const std::string& name, File file, std::string_view text) {
    return {name, Compose({int(file)}, Bytes(text))};
}

// A plain entry has an empty list of children. The id comes before the text here, the other way
// round from the fields of MenuItem.
Res::MenuItem Item(UINT id, const std::string& text, UINT flags = 0) {
    return {text, id, flags, {}};
}

// An entry that opens further entries: its id is 0 and its flags are 0x0010, which no Item in
// these seeds carries. The children are taken by value and moved in, so a nested call can be
// written in place.
Res::MenuItem Popup(const std::string& text, std::vector<Res::MenuItem> items) {
    return {text, 0, 0x0010, std::move(items)};
}

// Passes its arguments on in the order of the fields of DialogItem. A control without an extended
// style leaves exStyle at 0.
Res::DialogItem Control(const char* className, UINT id, const std::string& text, int x, int y, int cx, int cy,
                        DWORD style, DWORD exStyle = 0) {
    return {className, id, text, x, y, cx, cy, style, exStyle};
}

} // namespace

// Each library but the last is built in memory with one area filled, then printed by ResourceText,
// so its seed has the spelling of our own writer. The last seed is typed text, since it uses names
// where the structures hold numbers.
SeedList ResourceSourceSeeds() {
    SeedList seeds;

    Res::Library strings;
    // The ids 0 and 65535 are the two ends of a 16-bit id. The texts cover the empty string, UTF-8
    // sequences of two and three bytes, and characters that matter to a quoted form: newline, tab,
    // quote, backslash, a # inside the text and a carriage return at its very end.
    strings.strings = {{0, ""},
                       {99, "Stiche \xc3\xa4 \xe4\xb8\xad"},
                       {0xE001, "Ready"},
                       {0xF101, "The document %1 could not be opened.\n\t\"%2\" \\ # not a comment"},
                       {65535, "last\r"}};
    seeds.push_back(Source("strings", File::Strings, ResourceText::Strings(strings)));

    // Pictures of three kinds and one key table share this library. Of the pictures only the
    // cursor has numbers other than zero after its file name.
    Res::Library keys;
    keys.icons[124] = {"hoopdesk.png", 0, 0};
    keys.bitmaps[2015] = {"marks/line entry.png", 0, 0};
    keys.cursors[30] = {"pen.png", 2, 29};
    // With FVIRTKEY the key is a virtual-key code and not a character; for a letter that code
    // equals its capital, hence 'S'. VK_F1 + 4 is F5. The three entries have one, no and two
    // modifiers.
    keys.accelerators[128] = {{FVIRTKEY | FCONTROL, WORD('S'), 57603},
                              {FVIRTKEY, WORD(VK_DELETE), 57634},
                              {FVIRTKEY | FSHIFT | FALT, WORD(VK_F1 + 4), 32771}};
    seeds.push_back(Source("pictures-and-keys", File::Resources, ResourceText::Resources(keys)));

    Res::Library menus;
    // Popups nested three deep with entries at each depth, so a reader must return to the right
    // level after each one ends: "No command" belongs to the top level again, and its id 0xFFFF is
    // the highest 16-bit value.
    menus.menus[8158] = {Item(32771, "&Copy\tCtrl+C"),
                         {"", 0, 0x0800, {}},
                         Popup("&More", {Item(32772, "&Paste", 0x0001),
                                         Popup("&Deeper", {Item(32773, "Checked", 0x0008),
                                                           Popup("Deepest", {Item(32774, "x")})})}),
                         Item(0xFFFF, "No command")};
    seeds.push_back(Source("menus", File::Resources, ResourceText::Resources(menus)));

    // Popups nested past what the reader takes, and something after them to read on to.
    Res::Library deep;
    // Built from the inside out: this innermost list ends up inside 18 popups.
    std::vector<Res::MenuItem> nested = {Item(1, "deepest")};
    // Each pass wraps the list so far in a popup and puts an entry behind it. The old list is
    // moved into the popup before nested gets its new value, so nothing of it is lost. The entry
    // of the first pass has id 100 and lies deepest; that of the last has 117 and stands at the
    // top level.
    for (int level = 0; level < 18; ++level)
        nested = {Popup("p", std::move(nested)), Item(UINT(100 + level), "after")};
    deep.menus[7] = std::move(nested);
    deep.icons[8] = {"after.png", 0, 0};
    seeds.push_back(Source("menus-too-deep", File::Resources, ResourceText::Resources(deep)));

    Res::Library dialogs;
    // A reference to the entry in the library, so the assignments below fill the library itself
    // and no copy has to be put back.
    Res::Dialog& progress = dialogs.dialogs[2225];
    const DWORD frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    progress = {0, 0, 220, 80, "Progress", frame, 0, 9, "Segoe UI", {}};
    // The controls are set after the dialog's own values, because assigning those replaces the
    // whole entry with an empty list of items. The edit field starts at x = -5, left of the
    // dialog's edge, and is the only one with an extended style.
    progress.items = {
        Control("STATIC", 2228, "", 7, 7, 206, 10, WS_CHILD | WS_VISIBLE | WS_GROUP),
        Control("msctls_progress32", 2226, "", 7, 22, 206, 10, WS_CHILD | WS_VISIBLE | WS_BORDER),
        Control("BUTTON", 2, "Cancel", 85, 58, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON),
        Control("EDIT", 11, "", -5, 40, 40, 12, WS_CHILD | ES_NUMBER | WS_BORDER, WS_EX_CLIENTEDGE),
    };
    // The sparse counterpart of the dialog above: a negative x, no caption, no font name and no
    // controls.
    dialogs.dialogs[9] = {-20, 30, 100, 50, "", WS_CHILD | WS_VISIBLE, 0, 0, "", {}};
    seeds.push_back(Source("dialogs", File::Resources, ResourceText::Resources(dialogs)));

    // Toolbar 9185 has a bitmap under the same id and zeros between its button ids; toolbar 128
    // has neither a bitmap nor a button.
    Res::Library bars;
    bars.bitmaps[9185] = {"film.png", 0, 0};
    bars.toolbars[9185] = {16, 15, {1932, 1933, 0, 1937, 1938, 0, 1944}};
    bars.toolbars[128] = {23, 22, {}};
    seeds.push_back(Source("toolbars", File::Resources, ResourceText::Resources(bars)));

    // As a person writes a library: kinds, flags and keys by name, comments, blank lines.
    seeds.push_back(Source("by-hand", File::Resources,
                           "# the sample's resources\n"
                           "icon 124 \"hoopdesk.png\"\n"
                           "\n"
                           "accelerators 128\n"
                           "  57603 Ctrl+S\n"
                           "  57634 Del\n"
                           "  32775 Shift+F5   # refresh\n"
                           "  32776 Alt+VK=0x70\n"
                           "end\n"
                           "menu 8158\n"
                           "  item 32771 \"&Copy\" checked\n"
                           "  separator\n"
                           "  popup \"&More\" grayed\n"
                           "    item 32772 \"&Paste\" grayed\n"
                           "  end\n"
                           "end\n"
                           "dialog 2225 0 0 220 80 \"Size\"\n"
                           "  style child visible clipsiblings\n"
                           "  font 9 \"Segoe UI\"\n"
                           "  ltext -1 \"&Width:\" 7 7 40 10 nowrap\n"
                           "  edit 11 \"\" 50 6 40 12 number notab\n"
                           "  combo 12 \"\" 5 20 40 60 dropdown sort\n"
                           "  radio 13 \"&A\" 5 40 40 10 group tabstop\n"
                           "  check3 14 \"&B\" 5 52 40 10 lefttext\n"
                           "  slider 15 \"\" 5 64 90 10 vert autoticks\n"
                           "  custom 16 \"\" 5 76 90 10 class=Swatch style=0x1 exstyle=0x200 border\n"
                           "  defpush 1 \"OK\" 50 30 40 14 disabled\n"
                           "end\n"));
    return seeds;
}

// Covers a path with a character outside ASCII, bare words without a switch sign, switches with a
// slash and with a dash, and an empty last argument.
SeedList CommandLineSeeds() {
    // The arguments of one command line, each ended as the layout says.
    const auto line = [](std::initializer_list<std::string_view> args) {
        SeedBytes bytes;
        // The end mark follows every argument, the last and the empty ones too, so "ab" and ""
        // give a, b, end, end. An argument that held the mark itself could not be told from two.
        for (std::string_view arg : args) {
            bytes.insert(bytes.end(), arg.begin(), arg.end());
            bytes.push_back(BYTE(CommandLineLayout::kEnd));
        }
        return bytes;
    };
    return {
        {"design", line({"/home/anna/Designs/Rose \xc3\xa4.pes"})},
        {"import", line({"VeldImportDataFromDV"})},
        {"share", line({"VeldShareImageFromHD"})},
        {"switches", line({"/nologo", "-Embedding", "/Automation", "C:\\Designs\\rose.pes", ""})},
    };
}

// The same three paths go out both as a URL list and as the block of FileList, so the two readers
// get comparable input.
SeedList DropFilesSeeds() {
    const auto form = [](DropFilesLayout::Form f) { return int(f); };
    FileList::Files files;
    // A space and a # must be percent-encoded in a URL, and the byte 0xE9 before a space is not
    // valid UTF-8, so these names test more than plain ASCII would.
    files.paths = {"/home/anna/Designs/rose one.pes", "/home/anna/Designs/caf\xE9 #2.pes", "/tmp/x"};
    QMimeData urls;
    // QMimeData itself turns the URLs into the text/uri-list bytes, so the seed has the line ends
    // and the encoding that Qt gives such a list.
    urls.setUrls(FileList::ToUrls(files.paths));
    const QByteArray list = urls.data(QStringLiteral("text/uri-list"));
    // A copy, so that the two block seeds differ only in the point and the flag set here.
    FileList::Files dropped = files;
    dropped.point = POINT{120, 45};
    dropped.nonClient = true;
    return {
        {"uri-list", Compose({form(DropFilesLayout::Form::UriList)}, SeedBytes(list.begin(), list.end()))},
        {"block", Compose({form(DropFilesLayout::Form::Block)}, FileList::Write(files))},
        {"block-at-a-point", Compose({form(DropFilesLayout::Form::Block)}, FileList::Write(dropped))},
    };
}

namespace {

// Pictures: bands of colour, so that every kind's coder has something to do.
QImage PictureBands(bool alpha) {
    // Red goes from 0 to 210 across, green from 0 to 200 down, and blue falls from 200 to 60
    // across. With alpha the top row is fully transparent (40 * 0) and the bottom one has 200, so
    // no pixel is opaque.
    QImage image(8, 6, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 30, y * 40, 200 - x * 20, alpha ? 40 * y : 255));
    return image;
}

Seed PictureSeed(const std::string& name, const QImage& image, PictureFiles::Kind kind) {
    QByteArray bytes;
    // The buffer writes into bytes and keeps a pointer to it, so bytes must be declared first and
    // outlive it.
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    PictureFiles::Write(image, kind, out);
    return {name, SeedBytes(bytes.begin(), bytes.end())};
}

// The same through the writer with the picture's own format kept (grey, palette, one bit).
Seed PictureSeedAsIs(const std::string& name, const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // A buffer has no file name to tell the format from, so the format name has to choose the
    // coder.
    QImageWriter(&out, format).write(image);
    return {name, SeedBytes(bytes.begin(), bytes.end())};
}

} // namespace

SeedList PictureFilesSeeds() {
    // Shared by all seeds but clear.png. convertToFormat returns a new image, so the conversions
    // below don't affect each other.
    const QImage bands = PictureBands(false);
    return {
        PictureSeed("bands.png", bands, PictureFiles::Kind::Png),
        PictureSeed("clear.png", PictureBands(true), PictureFiles::Kind::Png),
        PictureSeed("bands.bmp", bands, PictureFiles::Kind::Bmp),
        PictureSeed("bands.jpg", bands, PictureFiles::Kind::Jpeg),
        // The samples the reduced reading expands: grey of 8 and 16 bits, a palette, one bit.
        PictureSeedAsIs("grey.png", bands.convertToFormat(QImage::Format_Grayscale8), "png"),
        PictureSeedAsIs("grey16.png", bands.convertToFormat(QImage::Format_Grayscale16), "png"),
        PictureSeedAsIs("palette.png", bands.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "png"),
        PictureSeedAsIs("mono.png", bands.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), "png"),
        PictureSeedAsIs("palette.bmp", bands.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "bmp"),
        PictureSeedAsIs("mono.bmp", bands.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), "bmp"),
    };
}

// The first choice tells whether the text is one place or the list of panes; the text itself comes
// from the formatters of LayoutRecord.
SeedList DockLayoutSeeds() {
    using DockLayoutLayout::Entry;
    using LayoutRecord::Where;
    const auto place = [](const LayoutRecord::Place& p) {
        return Compose({int(Entry::Place)}, Bytes(LayoutRecord::Format(p)));
    };
    // One place for each of three states. The hidden one has negative numbers, so the sign is
    // covered too, and only the docked one has its last three fields set.
    LayoutRecord::Place docked{Where::Docked, 0x4000, 0, 297, 0, 0, 0, 0, 59401, 1, true};
    LayoutRecord::Place floating{Where::Floating, 0x1000, 0, 140, 200, 150, 360, 550, 0, 0, false};
    LayoutRecord::Place hidden{Where::AutoHidden, 0x8000, 2, 50, -20, -40, 580, 10, 0, 0, false};
    return {
        {"docked-tab", place(docked)},
        {"floating", place(floating)},
        {"auto-hidden", place(hidden)},
        {"panes", Compose({int(Entry::Panes)}, Bytes(LayoutRecord::FormatPanes({59405, 1930, 59401, 59403, 59404})))},
    };
}

SeedList RibbonStateSeeds() {
    using RibbonStateLayout::Entry;
    // The kind must match the formatter used for the text, since it is the only mark of which list
    // follows.
    const auto entry = [](Entry kind, const std::string& text) { return Compose({int(kind)}, Bytes(text)); };
    return {
        {"quick-access", entry(Entry::QuickAccess,
                               RibbonState::FormatQuickAccess({8964, 57600, 57601, 57603, 8400, 8401, 8402, 57643, 57644}))},
        {"quick-access-empty", entry(Entry::QuickAccess, RibbonState::FormatQuickAccess({}))},
        {"keyboard", entry(Entry::Accelerators,
                           RibbonState::FormatAccelerators({{FVIRTKEY | FCONTROL, 'S', 57603},
                                                            {FVIRTKEY | FSHIFT, 0x74, 32900},
                                                            {FVIRTKEY, 0x2E, 57632}}))},
    };
}
