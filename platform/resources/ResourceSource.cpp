/*
 * Turns the text source of a resource library into the maps of a Library and checks that its keys
 * and menus agree. A Parser runs over one text line by line: Next splits a line into tokens, a
 * heading word picks the reader for that kind of entry, and block readers take further lines from
 * the same stream up to "end". Faulty lines become messages with file and line, and reading goes
 * on, so one pass reports many faults. Of two definitions with the same id in one table, the first
 * stays. The key checks compare menus with accelerator tables, so they belong after the files
 * holding both have been parsed.
 */
#include "platform/resources/ResourceSource.h"

#include "platform/framework/Keys.h"
#include "platform/framework/Styles.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

namespace Res {

namespace {

// These have the values of the Win32 menu flags. Grayed and checked are added to an item, while
// popup and separator tell what the item is; CheckMenuKeys uses those two to pass over entries
// that carry no command.
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
// The bits of an accelerator's flags, with the values Win32 uses. ParseKey sets kVirt on each key
// it returns, so two keys can be compared by whole flags: Ctrl+S is 0x01 | 0x08 = 0x09.
constexpr BYTE kVirt = 0x01, kShift = 0x04, kControl = 0x08, kAlt = 0x10;
// Menus nest popups a few levels deep; deeper is a damaged file.
constexpr int kMaxMenuDepth = 16;
// One closing message comes on top of these, so a file adds at most 101 messages.
constexpr size_t kMaxErrors = 100; // reported of one file

// One word or text of a line. The quoted mark keeps the text "12" apart from the number 12: Number
// refuses a quoted token, and the entry readers ask for it where a text has to stand.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and quoted texts; '#' outside quotes starts a comment. Quoted texts
// know \n, \t, \r, \" and \\.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A carriage return counts as a blank, so files with Windows line ends read the same as
        // others.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        Token token;
        // A quote opens a text only where a token begins; inside an unquoted word it is an
        // ordinary character. The closing quote ends the token at once, and an empty text "" still
        // yields a token, which keeps the positions of the tokens after it.
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    token.text += d;
                    continue;
                }
                // After a trailing backslash there is no character left, and reading one would go
                // past the end of the view.
                if (i >= line.size()) {
                    error = "a backslash ends the line";
                    return false;
                }
                switch (const char e = line[i++]) {
                case 'n':
                    token.text += '\n';
                    break;
                case 't':
                    token.text += '\t';
                    break;
                case 'r':
                    token.text += '\r';
                    break;
                case '"':
                case '\\':
                    token.text += e;
                    break;
                default:
                    error = std::string("unknown escape \\") + e;
                    return false;
                }
            }
            // Lines are split before they get here, so a text cannot run over a line end; a line
            // break inside a text is written \n.
            if (!closed) {
                error = "a text is not closed";
                return false;
            }
        } else {
            // A '#' ends a word even without a blank before it: end#x gives the word "end" and a
            // comment.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                token.text += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// A decimal or 0x hex number with at most one minus before it; -0xFFFFFFFF to 0xFFFFFFFF.
std::optional<long long> Number(const Token& token) {
    if (token.quoted || token.text.empty())
        return std::nullopt;
    // The minus is taken off first and the rest read as a magnitude, so the same limit holds on
    // both sides of zero and the hex prefix may follow the minus: -0x10 gives -16.
    std::string_view s = token.text;
    bool negative = false;
    if (s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" is too short for the prefix. It is read as decimal, stops at the x and is
    // refused by the test for leftover characters below.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // from_chars takes a sign of its own: "--5" or "0x-5" would pass, and the negation of the
    // most negative number is undefined.
    if (s.empty() || s.front() == '-')
        return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    // The end must be reached, so "12a" is no number. The limit is tested before the sign goes
    // back on: 0xFFFFFFFF passes as 4294967295 and 0x100000000 does not.
    if (ec != std::errc() || end != s.data() + s.size() || value > 0xFFFFFFFFll)
        return std::nullopt;
    return negative ? -value : value;
}

// A resource or control id: 0 to 65535, or -1 for controls that are never addressed.
std::optional<UINT> Id(const Token& token) {
    const auto n = Number(token);
    if (!n || *n < -1 || *n > 0xFFFF)
        return std::nullopt;
    // The cast to WORD turns -1 into 65535, so both spellings give the same id and collide as keys
    // of one table.
    return UINT(WORD(*n));
}

// One word of the source and what it does to a style. ApplyFlag either clears the bits or first
// clears the mask and then sets the bits; words are applied from left to right, so a later one can
// override an earlier one.
struct Flag {
    const char* name;
    DWORD bits;
    DWORD mask; // the bits the flag replaces (a type); 0 adds to what is there
    // Clears the bits instead of setting them, to take back a style the control kind starts with;
    // the mask is not used then.
    bool remove = false;
    // The bits belong to the extended style, not to the style.
    bool extended = false;
};

// Flags every window takes.
const Flag kWindowFlags[] = {
    {"tabstop", WS_TABSTOP, 0},          {"notab", WS_TABSTOP, 0, true},
    {"group", WS_GROUP, 0},              {"disabled", WS_DISABLED, 0},
    {"hidden", WS_VISIBLE, 0, true},     {"visible", WS_VISIBLE, 0},
    {"border", WS_BORDER, 0},            {"noborder", WS_BORDER, 0, true},
    {"vscroll", WS_VSCROLL, 0},          {"hscroll", WS_HSCROLL, 0},
    {"clipchildren", WS_CLIPCHILDREN, 0}, {"clipsiblings", WS_CLIPSIBLINGS, 0},
    {"clientedge", WS_EX_CLIENTEDGE, 0, false, true},
    {"staticedge", WS_EX_STATICEDGE, 0, false, true},
    {"transparent", WS_EX_TRANSPARENT, 0, false, true},
};

// The button type is a number in the low bits, not a set of flags, so a new type has to replace
// the old one: BS_DEFPUSHBUTTON (1) added to BS_AUTOCHECKBOX (3) would stay 3. BS_CENTER is the
// left and right bits together, which is why it serves as the mask for all three alignments.
const Flag kButtonFlags[] = {
    {"default", BS_DEFPUSHBUTTON, BS_TYPEMASK}, {"ownerdraw", BS_OWNERDRAW, BS_TYPEMASK},
    {"icon", BS_ICON, 0},                       {"bitmap", BS_BITMAP, 0},
    {"multiline", BS_MULTILINE, 0},             {"pushlike", BS_PUSHLIKE, 0},
    {"notify", BS_NOTIFY, 0},                   {"lefttext", BS_LEFTTEXT, 0},
    {"flat", BS_FLAT, 0},                       {"left", BS_LEFT, BS_CENTER},
    {"checkbox", BS_CHECKBOX, BS_TYPEMASK},     {"radiobutton", BS_RADIOBUTTON, BS_TYPEMASK},
    {"3state", BS_3STATE, BS_TYPEMASK},
    {"right", BS_RIGHT, BS_CENTER},             {"center", BS_CENTER, BS_CENTER},
};

// Text alignment shares the type field with icons, bitmaps and frames. "center" therefore replaces
// the type, and on a picture it would turn the control into centred text; "centerimage" is a bit
// of its own and leaves the type alone.
const Flag kStaticFlags[] = {
    {"ownerdraw", SS_OWNERDRAW, SS_TYPEMASK},   {"etchedhorz", SS_ETCHEDHORZ, SS_TYPEMASK},
    {"etchedvert", SS_ETCHEDVERT, SS_TYPEMASK}, {"etchedframe", SS_ETCHEDFRAME, SS_TYPEMASK},
    {"blackframe", SS_BLACKFRAME, SS_TYPEMASK}, {"grayframe", SS_GRAYFRAME, SS_TYPEMASK},
    {"whiteframe", SS_WHITEFRAME, SS_TYPEMASK}, {"blackrect", SS_BLACKRECT, SS_TYPEMASK},
    {"grayrect", SS_GRAYRECT, SS_TYPEMASK},     {"whiterect", SS_WHITERECT, SS_TYPEMASK},
    {"simple", SS_SIMPLE, SS_TYPEMASK},         {"nowrap", SS_LEFTNOWORDWRAP, SS_TYPEMASK},
    {"center", SS_CENTER, SS_TYPEMASK},         {"right", SS_RIGHT, SS_TYPEMASK},
    {"notify", SS_NOTIFY, 0},                   {"noprefix", SS_NOPREFIX, 0},
    {"sunken", SS_SUNKEN, 0},                   {"centerimage", SS_CENTERIMAGE, 0},
    {"realsize", SS_REALSIZEIMAGE, 0},
};

// Left, center and right are the values 0, 1 and 2 of a two-bit field, hence the mask 0x3; without
// it "center right" would give 3.
const Flag kEditFlags[] = {
    {"multiline", ES_MULTILINE, 0}, {"readonly", ES_READONLY, 0},   {"number", ES_NUMBER, 0},
    {"password", ES_PASSWORD, 0},   {"autohscroll", ES_AUTOHSCROLL, 0}, {"autovscroll", ES_AUTOVSCROLL, 0},
    {"wantreturn", ES_WANTRETURN, 0}, {"uppercase", ES_UPPERCASE, 0}, {"lowercase", ES_LOWERCASE, 0},
    {"center", ES_CENTER, 0x3},     {"right", ES_RIGHT, 0x3},       {"nohidesel", ES_NOHIDESEL, 0},
};

// The three forms are the values 1 to 3 of one field. A combo starts as a drop-down list (3), so
// "simple" (1) has an effect only because the mask clears the field first.
const Flag kComboFlags[] = {
    {"dropdown", CBS_DROPDOWN, 0x3},           {"droplist", CBS_DROPDOWNLIST, 0x3},
    {"simple", CBS_SIMPLE, 0x3},               {"sort", CBS_SORT, 0},
    {"ownerdrawfixed", CBS_OWNERDRAWFIXED, 0}, {"ownerdrawvariable", CBS_OWNERDRAWVARIABLE, 0},
    {"hasstrings", CBS_HASSTRINGS, 0},         {"autohscroll", CBS_AUTOHSCROLL, 0},
    {"nointegralheight", CBS_NOINTEGRALHEIGHT, 0},
};

// "nonotify" takes back the LBS_NOTIFY that kControls gives a list.
const Flag kListFlags[] = {
    {"sort", LBS_SORT, 0},                     {"multiplesel", LBS_MULTIPLESEL, 0},
    {"extendedsel", LBS_EXTENDEDSEL, 0},       {"ownerdrawfixed", LBS_OWNERDRAWFIXED, 0},
    {"ownerdrawvariable", LBS_OWNERDRAWVARIABLE, 0}, {"hasstrings", LBS_HASSTRINGS, 0},
    {"nointegralheight", LBS_NOINTEGRALHEIGHT, 0}, {"nosel", LBS_NOSEL, 0},
    {"nonotify", LBS_NOTIFY, 0, true},
};

const Flag kScrollBarFlags[] = {{"vert", SBS_VERT, 0}};

const Flag kSliderFlags[] = {
    {"vert", TBS_VERT, 0},       {"autoticks", TBS_AUTOTICKS, 0}, {"noticks", TBS_NOTICKS, 0},
    {"both", TBS_BOTH, 0},       {"top", TBS_TOP, 0},             {"left", TBS_LEFT, 0},
    {"tooltips", TBS_TOOLTIPS, 0}, {"nothumb", TBS_NOTHUMB, 0},
};

// The words beginning with "no" that remove bits undo the defaults of the spin entry in kControls;
// "noalign" clears both sides at once. "nothousands" is an ordinary style that is added.
const Flag kSpinFlags[] = {
    {"wrap", UDS_WRAP, 0},           {"setbuddyint", UDS_SETBUDDYINT, 0}, {"nobuddyint", UDS_SETBUDDYINT, 0, true},
    {"alignright", UDS_ALIGNRIGHT, 0}, {"alignleft", UDS_ALIGNLEFT, 0}, {"noalign", UDS_ALIGNRIGHT | UDS_ALIGNLEFT, 0, true},
    {"autobuddy", UDS_AUTOBUDDY, 0}, {"noautobuddy", UDS_AUTOBUDDY, 0, true}, {"arrowkeys", UDS_ARROWKEYS, 0},
    {"horz", UDS_HORZ, 0},           {"nothousands", UDS_NOTHOUSANDS, 0},
};

const Flag kProgressFlags[] = {{"smooth", PBS_SMOOTH, 0}, {"vertical", PBS_VERTICAL, 0}, {"marquee", PBS_MARQUEE, 0}};

const Flag kTabFlags[] = {
    {"bottom", TCS_BOTTOM, 0}, {"multiline", TCS_MULTILINE, 0}, {"fixedwidth", TCS_FIXEDWIDTH, 0},
    {"focusnever", TCS_FOCUSNEVER, 0},
};

// LVS_ICON is 0, so "icon" works through its mask alone: it clears the view bits and adds nothing.
// A list view that names no view is an icon view for the same reason.
const Flag kListViewFlags[] = {
    {"report", LVS_REPORT, LVS_TYPEMASK},      {"icon", LVS_ICON, LVS_TYPEMASK},
    {"smallicon", LVS_SMALLICON, LVS_TYPEMASK}, {"list", LVS_LIST, LVS_TYPEMASK},
    {"singlesel", LVS_SINGLESEL, 0},           {"showselalways", LVS_SHOWSELALWAYS, 0},
    {"sortascending", LVS_SORTASCENDING, 0},   {"sortdescending", LVS_SORTDESCENDING, 0},
    {"shareimagelists", LVS_SHAREIMAGELISTS, 0}, {"nolabelwrap", LVS_NOLABELWRAP, 0},
    {"autoarrange", LVS_AUTOARRANGE, 0},       {"editlabels", LVS_EDITLABELS, 0},
    {"nocolumnheader", LVS_NOCOLUMNHEADER, 0}, {"nosortheader", LVS_NOSORTHEADER, 0},
    {"ownerdata", LVS_OWNERDATA, 0},
};

const Flag kTreeFlags[] = {
    {"hasbuttons", TVS_HASBUTTONS, 0},   {"haslines", TVS_HASLINES, 0},         {"linesatroot", TVS_LINESATROOT, 0},
    {"editlabels", TVS_EDITLABELS, 0},   {"showselalways", TVS_SHOWSELALWAYS, 0}, {"checkboxes", TVS_CHECKBOXES, 0},
    {"fullrowselect", TVS_FULLROWSELECT, 0},
};

const Flag kRichEditFlags[] = {
    {"multiline", ES_MULTILINE, 0},     {"readonly", ES_READONLY, 0},       {"autovscroll", ES_AUTOVSCROLL, 0},
    {"autohscroll", ES_AUTOHSCROLL, 0}, {"wantreturn", ES_WANTRETURN, 0},
};

// Words for the "style" line of a dialog. DialogEntry empties the style before applying them, so
// there is no default to take back and no entry here needs a mask or a removal.
const Flag kDialogFlags[] = {
    {"popup", WS_POPUP, 0},          {"child", WS_CHILD, 0},           {"caption", WS_CAPTION, 0},
    {"sysmenu", WS_SYSMENU, 0},      {"modalframe", DS_MODALFRAME, 0}, {"border", WS_BORDER, 0},
    {"dlgframe", WS_DLGFRAME, 0},    {"thickframe", WS_THICKFRAME, 0}, {"visible", WS_VISIBLE, 0},
    {"disabled", WS_DISABLED, 0},    {"clipchildren", WS_CLIPCHILDREN, 0}, {"clipsiblings", WS_CLIPSIBLINGS, 0},
    {"vscroll", WS_VSCROLL, 0},      {"hscroll", WS_HSCROLL, 0},       {"minimizebox", WS_MINIMIZEBOX, 0},
    {"maximizebox", WS_MAXIMIZEBOX, 0}, {"center", DS_CENTER, 0},      {"control", DS_CONTROL, 0},
    {"setfont", DS_SETFONT, 0},
    {"toolwindow", WS_EX_TOOLWINDOW, 0, false, true},
    {"controlparent", WS_EX_CONTROLPARENT, 0, false, true},
    {"appwindow", WS_EX_APPWINDOW, 0, false, true},
    {"topmost", WS_EX_TOPMOST, 0, false, true},
    {"clientedge", WS_EX_CLIENTEDGE, 0, false, true},
    {"staticedge", WS_EX_STATICEDGE, 0, false, true},
    {"windowedge", WS_EX_WINDOWEDGE, 0, false, true},
};

// A half-open range over a flag table, so that tables of different lengths fit one type. Two null
// pointers make an empty range, over which the search loop does not run.
struct FlagSet {
    const Flag* begin;
    const Flag* end;
};
// Takes the length from the array's type, so a table can grow without a count to keep in step.
template <size_t N> constexpr FlagSet Set(const Flag (&flags)[N]) {
    return FlagSet{flags, flags + N};
}

// What a control word of a dialog stands for: its window class, the style it starts with and the
// flags it takes besides kWindowFlags.
struct ControlKind {
    const char* name;
    const char* className;
    // Added to WS_CHILD | WS_VISIBLE, which Control gives each item.
    DWORD style;
    FlagSet flags;
};

// The names must stay different from each other and from "style", "font" and "end", which
// DialogEntry takes before it looks for a control. "custom" has an empty class name that the line
// must fill with class=<name>; the other kinds accept class= as well and then change class while
// keeping their style and flags. "datetime" has no flags of its own.
const ControlKind kControls[] = {
    {"push", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, Set(kButtonFlags)},
    {"defpush", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, Set(kButtonFlags)},
    {"check", "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, Set(kButtonFlags)},
    {"check3", "BUTTON", BS_AUTO3STATE | WS_TABSTOP, Set(kButtonFlags)},
    {"radio", "BUTTON", BS_AUTORADIOBUTTON, Set(kButtonFlags)},
    {"groupbox", "BUTTON", BS_GROUPBOX, Set(kButtonFlags)},
    {"ltext", "STATIC", SS_LEFT | WS_GROUP, Set(kStaticFlags)},
    {"ctext", "STATIC", SS_CENTER | WS_GROUP, Set(kStaticFlags)},
    {"rtext", "STATIC", SS_RIGHT | WS_GROUP, Set(kStaticFlags)},
    {"icon", "STATIC", SS_ICON, Set(kStaticFlags)},
    {"picture", "STATIC", SS_BITMAP, Set(kStaticFlags)},
    {"static", "STATIC", SS_LEFT, Set(kStaticFlags)},
    {"edit", "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, Set(kEditFlags)},
    {"combo", "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, Set(kComboFlags)},
    {"list", "LISTBOX", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, Set(kListFlags)},
    {"scrollbar", "SCROLLBAR", SBS_HORZ, Set(kScrollBarFlags)},
    {"slider", "msctls_trackbar32", WS_TABSTOP, Set(kSliderFlags)},
    {"spin", "msctls_updown32", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, Set(kSpinFlags)},
    {"progress", "msctls_progress32", WS_BORDER, Set(kProgressFlags)},
    {"tab", "SysTabControl32", WS_TABSTOP, Set(kTabFlags)},
    {"listview", "SysListView32", WS_BORDER | WS_TABSTOP, Set(kListViewFlags)},
    {"tree", "SysTreeView32", WS_BORDER | WS_TABSTOP, Set(kTreeFlags)},
    {"datetime", "SysDateTimePick32", WS_TABSTOP, {}},
    {"richedit", "RichEdit20A", WS_BORDER | WS_TABSTOP, Set(kRichEditFlags)},
    {"custom", "", 0, FlagSet{nullptr, nullptr}},
};

// Applies a named flag, or style=/exstyle= numbers; false when the name means nothing here.
bool ApplyFlag(const std::string& word, FlagSet kindFlags, FlagSet generalFlags, DWORD& style, DWORD& exStyle,
               std::string* className) {
    for (const char* prefix : {"style=", "exstyle="}) {
        // The search is held to position 0, so this asks whether the word begins with the prefix,
        // and "exstyle=" is not mistaken for "style=".
        if (word.rfind(prefix, 0) == 0) {
            const auto n = Number(Token{word.substr(std::string_view(prefix).size()), false});
            // Number stays within 32 bits, so once negatives are refused the cast loses nothing.
            // The bits are added to the style: such a number can set bits but not clear them.
            if (!n || *n < 0)
                return false;
            (prefix[0] == 's' ? style : exStyle) |= DWORD(*n);
            return true;
        }
    }
    // The dialog's own style line passes no class name, so class= is an unknown word there.
    if (className && word.rfind("class=", 0) == 0) {
        *className = word.substr(6);
        return !className->empty();
    }
    // The kind's own table comes first, so a word found in both would take the meaning the kind
    // gives it.
    for (FlagSet set : {kindFlags, generalFlags}) {
        for (const Flag* f = set.begin; f != set.end; ++f) {
            if (word != f->name)
                continue;
            // For "simple" on a combo that starts with 3 in its form field, the mask 3 clears the
            // field and 1 is set, leaving 1. With a mask of 0 nothing is cleared and the bits are
            // just added.
            DWORD& target = f->extended ? exStyle : style;
            if (f->remove)
                target &= ~f->bits;
            else
                target = (target & ~f->mask) | f->bits;
            return true;
        }
    }
    return false;
}

struct NamedKey {
    const char* name;
    WORD vk;
};

// Matched with exact case. Several words may name one key, and KeyText takes the first that fits,
// so the order decides what messages show: Enter before Return, Del before Delete. Plus needs a
// word because '+' separates the parts of a key.
const NamedKey kKeyNames[] = {
    {"Enter", WORD(VK_RETURN)}, {"Return", WORD(VK_RETURN)}, {"Esc", WORD(VK_ESCAPE)}, {"Escape", WORD(VK_ESCAPE)},
    {"Tab", WORD(VK_TAB)},      {"Space", WORD(VK_SPACE)},   {"Back", WORD(VK_BACK)},   {"Backspace", WORD(VK_BACK)},
    {"Del", WORD(VK_DELETE)},   {"Delete", WORD(VK_DELETE)}, {"Ins", WORD(VK_INSERT)},  {"Insert", WORD(VK_INSERT)},
    {"Home", WORD(VK_HOME)},    {"End", WORD(VK_END)},       {"PgUp", WORD(VK_PRIOR)},  {"PgDn", WORD(VK_NEXT)},
    {"Left", WORD(VK_LEFT)},    {"Right", WORD(VK_RIGHT)},   {"Up", WORD(VK_UP)},       {"Down", WORD(VK_DOWN)},
    {"Add", WORD(VK_ADD)},      {"Subtract", WORD(VK_SUBTRACT)}, {"Multiply", WORD(VK_MULTIPLY)},
    {"Divide", WORD(VK_DIVIDE)}, {"Plus", WORD(VK_OEM_PLUS)}, {"Minus", WORD(VK_OEM_MINUS)},
    {"Comma", WORD(VK_OEM_COMMA)}, {"Period", WORD(VK_OEM_PERIOD)},
};

// Reads one text, once. The position is shared by all readers, so a block reader that returns
// leaves the stream just after its "end". The text, the file name, the library and the error list
// are held by view or reference and must outlive the parser.
class Parser {
public:
    Parser(std::string_view text, const std::string& file, Library& out, std::vector<std::string>& errors)
        : m_text(text), m_file(file), m_out(out), m_errors(errors) {}

    // The next line with tokens; false at the end.
    bool Next(std::vector<Token>& tokens) {
        while (m_pos < m_text.size() || (m_pos == m_text.size() && !m_done)) {
            size_t end = m_text.find('\n', m_pos);
            if (end == std::string_view::npos) {
                end = m_text.size();
                m_done = true;
            }
            const std::string_view line = m_text.substr(m_pos, end - m_pos);
            m_pos = end + 1;
            ++m_line;
            // Tokenize appends, so the tokens of the line before have to go first.
            tokens.clear();
            std::string error;
            // A line that cannot be split is reported and dropped whole; the caller just gets the
            // next good one. Callers may use t[0] without a test, since a line without tokens is
            // not handed out.
            if (!Tokenize(line, tokens, error)) {
                Error(error);
                continue;
            }
            if (!tokens.empty())
                return true;
        }
        return false;
    }

    // A damaged file may be wrong on every line: past a screenful the faults are counted only,
    // so that the messages cannot grow to many times the file's size.
    void Error(const std::string& what) {
        // Faults 1 to 100 are written out, fault 101 becomes the closing message, and later ones
        // only raise the count.
        if (++m_errorCount <= kMaxErrors)
            m_errors.push_back(m_file + ":" + std::to_string(m_line) + ": " + what);
        else if (m_errorCount == kMaxErrors + 1)
            m_errors.push_back(m_file + ":" + std::to_string(m_line) + ": more faults follow, not reported");
    }

    // Reads a file of strings, one to a line.
    void Strings() {
        std::vector<Token> t;
        while (Next(t)) {
            const auto id = Id(t[0]);
            if (!id || t.size() != 2 || !t[1].quoted) {
                Error("a string is a number (0 to 65535) and one quoted text");
                continue;
            }
            // emplace does not overwrite, so the first text of an id stays and the second is
            // reported.
            if (!m_out.strings.emplace(*id, t[1].text).second)
                Error("string " + std::to_string(*id) + " is defined twice");
        }
    }

    // Sees just the headings: the block readers consume the lines that belong to them. The body of
    // a block with an unknown heading is not skipped, so its lines are taken as headings too.
    void Resources() {
        // The block readers fill token lists of their own, so the heading they are given stays
        // intact while they read on.
        std::vector<Token> t;
        while (Next(t)) {
            const std::string& word = t[0].text;
            if (word == "icon" || word == "bitmap" || word == "cursor")
                PictureEntry(t);
            else if (word == "accelerators")
                Accelerators(t);
            else if (word == "menu")
                Menu(t);
            else if (word == "dialog")
                DialogEntry(t);
            else if (word == "toolbar")
                ToolBarEntry(t);
            else
                Error("unknown resource kind \"" + word + "\"");
        }
    }

private:
    void PictureEntry(const std::vector<Token>& t) {
        const bool cursor = t[0].text == "cursor";
        // A bitmap may go by name instead of number. This has to be settled before the id is read,
        // because a name is no number and would be refused below.
        if (t[0].text == "bitmap" && t.size() > 1 && IsResourceName(t[1])) {
            NamedBitmapEntry(t);
            return;
        }
        const auto id = t.size() > 1 ? Id(t[1]) : std::nullopt;
        // The size is tested before t[2] is touched; a cursor has two tokens more than the others,
        // for its hot spot.
        if (!id || t.size() != (cursor ? 5u : 3u) || !t[2].quoted) {
            Error(cursor ? "a cursor is: cursor <id> \"<file>\" <hot x> <hot y>" : "a picture is: " + t[0].text +
                                                                                    " <id> \"<file>\"");
            return;
        }
        Picture picture;
        picture.path = t[2].text;
        // The empty path goes first, since front() needs a character. The ".." test looks at the
        // text and not at path parts, so a file called "a..b.png" is refused as well.
        if (picture.path.empty() || picture.path.front() == '/' || picture.path.find("..") != std::string::npos) {
            Error("a picture's file lies inside the library's folder");
            return;
        }
        if (cursor) {
            const auto x = Number(t[3]), y = Number(t[4]);
            // The picture is not opened here, so both coordinates are held to 0 to 255 and not to
            // its real size.
            if (!x || !y || *x < 0 || *y < 0 || *x > 255 || *y > 255) {
                Error("a cursor's hot spot lies inside it");
                return;
            }
            picture.hotX = int(*x);
            picture.hotY = int(*y);
        }
        // Each kind has its own table, so an icon and a bitmap may share an id.
        auto& table = t[0].text == "icon" ? m_out.icons : cursor ? m_out.cursors : m_out.bitmaps;
        if (!table.emplace(*id, picture).second)
            Error(t[0].text + " " + std::to_string(*id) + " is defined twice");
    }

    // A name is an unquoted word of letters, digits and underscores that does not start with a
    // digit (numbers stay ids).
    static bool IsResourceName(const Token& token) {
        const std::string& w = token.text;
        if (token.quoted || w.empty() || (w[0] >= '0' && w[0] <= '9') || w[0] == '-')
            return false;
        for (const char c : w)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
                return false;
        return true;
    }

    // Keeps the name as it is written, in a table apart from the numbered bitmaps.
    void NamedBitmapEntry(const std::vector<Token>& t) {
        if (t.size() != 3 || !t[2].quoted) {
            Error("a named picture is: bitmap <NAME> \"<file>\"");
            return;
        }
        Picture picture;
        picture.path = t[2].text;
        if (picture.path.empty() || picture.path.front() == '/' || picture.path.find("..") != std::string::npos) {
            Error("a picture's file lies inside the library's folder");
            return;
        }
        if (!m_out.namedBitmaps.emplace(t[1].text, picture).second)
            Error("bitmap " + t[1].text + " is defined twice");
    }

    // Reads key lines up to "end". With a bad heading the lines are still read, so that they are
    // checked and not taken for headings by Resources, but the table is not stored.
    void Accelerators(const std::vector<Token>& head) {
        const auto id = head.size() == 2 ? Id(head[1]) : std::nullopt;
        if (!id)
            Error("a table is: accelerators <id>");
        std::vector<Accelerator> table;
        std::vector<Token> t;
        while (Next(t)) {
            if (t[0].text == "end" && t.size() == 1) {
                if (id && !m_out.accelerators.emplace(*id, std::move(table)).second)
                    Error("accelerators " + std::to_string(*id) + " are defined twice");
                return;
            }
            const auto command = Id(t[0]);
            std::optional<Accelerator> key = t.size() == 2 ? ParseKey(t[1].text) : std::nullopt;
            if (!command || !key) {
                Error("an accelerator is: <command> <key> (as Ctrl+S, Shift+F5, Del)");
                // Only this line is lost; the rest of the table is kept.
                continue;
            }
            key->command = WORD(*command);
            table.push_back(*key);
        }
        // Reached when the text runs out. Tables are stored at their "end", so an unfinished one
        // is dropped.
        Error("the accelerator table has no end");
    }

    // Shared by MenuItems and SkipBlock. Both must agree on what opens a block, or one of them
    // would stop at the wrong "end".
    static bool OpensPopup(const std::vector<Token>& t) {
        return t[0].text == "popup" && t.size() >= 2 && t[1].quoted;
    }
    static bool Ends(const std::vector<Token>& t) { return t[0].text == "end" && t.size() == 1; }

    // Reads the items of a menu (depth 1) or of a popup in it up to "end"; false when the end
    // is missing.
    bool MenuItems(std::vector<MenuItem>& items, int depth) {
        std::vector<Token> t;
        while (Next(t)) {
            if (Ends(t))
                return true;
            const std::string& word = t[0].text;
            MenuItem item;
            if (word == "separator" && t.size() == 1) {
                item.flags = MF_SEPARATOR;
            } else if (OpensPopup(t)) {
                // The menu itself is depth 1 and a popup is read at depth + 1, so lists go down to
                // depth 16 and a popup found in one of those is left out.
                if (depth >= kMaxMenuDepth) {
                    // Reading it would recurse as deep as the file nests, and so would every
                    // use of the menu: the popup is left out, read past without recursion.
                    Error("the menu nests deeper than " + std::to_string(kMaxMenuDepth) + " levels");
                    // The popup's own lines have to be consumed, or its "end" would close the list
                    // being read here.
                    if (!SkipBlock())
                        return false;
                    continue;
                }
                item.flags = MF_POPUP;
                item.text = t[1].text;
                for (size_t i = 2; i < t.size(); ++i)
                    MenuFlag(t[i].text, item);
                // A missing "end" is passed up through all levels without a message, so that Menu
                // reports it once.
                if (!MenuItems(item.items, depth + 1))
                    return false;
            } else if (word == "item" && t.size() >= 3 && t[2].quoted && Id(t[1])) {
                // The id was tested in the condition above, so there is a value to take.
                item.id = *Id(t[1]);
                item.text = t[2].text;
                for (size_t i = 3; i < t.size(); ++i)
                    MenuFlag(t[i].text, item);
            } else {
                Error("a menu holds: item <command> \"<text>\", popup \"<text>\" ... end, separator");
                continue;
            }
            items.push_back(std::move(item));
        }
        return false;
    }

    // Reads past the lines of a popup and the popups in it, up to its "end"; false when the end
    // is missing.
    bool SkipBlock() {
        std::vector<Token> t;
        // Starts at 1 for the popup whose heading has been read already. The lines popup, end, end
        // take it to 2, 1 and 0, and the last one closes the block.
        size_t open = 1;
        while (Next(t)) {
            if (OpensPopup(t))
                ++open;
            else if (Ends(t) && --open == 0)
                return true;
        }
        return false;
    }

    // An unknown word is reported but the item stays, unlike a control in a dialog, which is
    // dropped for one.
    void MenuFlag(const std::string& word, MenuItem& item) {
        if (word == "grayed")
            item.flags |= MF_GRAYED;
        else if (word == "checked")
            item.flags |= MF_CHECKED;
        else
            Error("unknown menu item flag \"" + word + "\"");
    }

    void Menu(const std::vector<Token>& head) {
        const auto id = head.size() == 2 ? Id(head[1]) : std::nullopt;
        if (!id)
            Error("a menu is: menu <id>");
        std::vector<MenuItem> items;
        // The items are read even when the heading is bad, to move past the block. Without its
        // "end" nothing of the menu is stored.
        if (!MenuItems(items, 1)) {
            Error("the menu has no end");
            return;
        }
        if (id && !m_out.menus.emplace(*id, std::move(items)).second)
            Error("menu " + std::to_string(*id) + " is defined twice");
    }

    // Reads position and size from four tokens starting at "from": 2 in a dialog heading, 3 in a
    // control line. On failure some of the outputs may be set already, so callers must not use
    // them.
    bool Box(const std::vector<Token>& t, size_t from, int& x, int& y, int& cx, int& cy) {
        if (t.size() < from + 4)
            return false;
        int* out[] = {&x, &y, &cx, &cy};
        for (size_t i = 0; i < 4; ++i) {
            const auto n = Number(t[from + i]);
            // The values fit a signed 16-bit number, as in Win32 dialog templates. The third and
            // fourth are width and height and may not be negative.
            if (!n || *n < -32768 || *n > 32767 || (i >= 2 && *n < 0))
                return false;
            *out[i] = int(*n);
        }
        return true;
    }

    void DialogEntry(const std::vector<Token>& head) {
        Dialog dialog;
        // The frame of a dialog that has no style line.
        dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        const auto id = head.size() >= 2 ? Id(head[1]) : std::nullopt;
        // The order matters: the count is tested before Box and head[6] read the tokens. A bad
        // heading does not stop the reading; the body is still checked, and the dialog is then
        // left out.
        bool good = id && head.size() == 7 && Box(head, 2, dialog.x, dialog.y, dialog.cx, dialog.cy) && head[6].quoted;
        if (!good)
            Error("a dialog is: dialog <id> <x> <y> <width> <height> \"<caption>\"");
        else
            dialog.caption = head[6].text;
        std::vector<Token> t;
        while (Next(t)) {
            const std::string& word = t[0].text;
            if (word == "end" && t.size() == 1) {
                if (good && !m_out.dialogs.emplace(*id, std::move(dialog)).second)
                    Error("dialog " + std::to_string(*id) + " is defined twice");
                return;
            }
            if (word == "style") {
                // The listed styles replace the default popup frame.
                dialog.style = 0;
                // Just the style was emptied, so a second style line replaces the styles of the
                // first but adds to its extended ones. An unknown word is reported and the others
                // still apply.
                for (size_t i = 1; i < t.size(); ++i)
                    if (!ApplyFlag(t[i].text, Set(kDialogFlags), FlagSet{nullptr, nullptr}, dialog.style,
                                   dialog.exStyle, nullptr))
                        Error("unknown dialog style \"" + t[i].text + "\"");
                continue;
            }
            if (word == "font") {
                const auto size = t.size() == 3 ? Number(t[1]) : std::nullopt;
                // Sizes run from 1 to 72 points; with several font lines the last good one counts.
                if (!size || *size <= 0 || *size > 72 || !t[2].quoted) {
                    Error("a font is: font <points> \"<face>\"");
                    continue;
                }
                dialog.pointSize = int(*size);
                dialog.face = t[2].text;
                continue;
            }
            // Whatever is not end, style or font is taken as a control. Items keep the order of
            // their lines, which in a Win32 dialog is also the tab order.
            Control(t, dialog);
        }
        Error("the dialog has no end");
    }

    void ToolBarEntry(const std::vector<Token>& head) {
        ToolBar bar;
        // The count guards the three reads of the heading, and each of them ends up empty when it
        // is wrong.
        const auto id = head.size() == 4 ? Id(head[1]) : std::nullopt;
        const auto cx = head.size() == 4 ? Number(head[2]) : std::nullopt;
        const auto cy = head.size() == 4 ? Number(head[3]) : std::nullopt;
        // An image larger than this is not a button's.
        const bool good = id && cx && cy && *cx >= 1 && *cx <= 256 && *cy >= 1 && *cy <= 256;
        if (!good) {
            Error("a toolbar is: toolbar <id> <image width> <image height> (1 to 256)");
        } else {
            bar.cx = int(*cx);
            bar.cy = int(*cy);
        }
        std::vector<Token> t;
        while (Next(t)) {
            if (Ends(t)) {
                if (good && !m_out.toolbars.emplace(*id, std::move(bar)).second)
                    Error("toolbar " + std::to_string(*id) + " is defined twice");
                return;
            }
            if (t[0].text == "separator" && t.size() == 1) {
                // A 0 in the list stands for a separator, which is why a button with command 0 is
                // refused below.
                bar.items.push_back(0);
                continue;
            }
            const auto command = t.size() == 2 && t[0].text == "button" ? Id(t[1]) : std::nullopt;
            if (!command || *command == 0) {
                Error("a toolbar holds: button <command> (1 to 65535), separator");
                continue;
            }
            bar.items.push_back(*command);
        }
        Error("the toolbar has no end");
    }

    // Adds one control to the dialog, or nothing if any part of its line is wrong.
    void Control(const std::vector<Token>& t, Dialog& dialog) {
        const ControlKind* kind = nullptr;
        for (const ControlKind& k : kControls)
            if (t[0].text == k.name)
                kind = &k;
        if (!kind) {
            Error("unknown control kind \"" + t[0].text + "\"");
            return;
        }
        DialogItem item;
        item.className = kind->className;
        // Controls start visible; the flag "hidden" takes that bit away again.
        item.style = WS_CHILD | WS_VISIBLE | kind->style;
        const auto id = t.size() > 1 ? Id(t[1]) : std::nullopt;
        // In push 1 "OK" 10 20 50 14 the tokens 3 to 6 are the box, so at least seven are needed
        // and flags begin at token 7.
        if (!id || t.size() < 7 || !t[2].quoted || !Box(t, 3, item.x, item.y, item.cx, item.cy)) {
            Error("a control is: <kind> <id> \"<text>\" <x> <y> <width> <height> [flags]");
            return;
        }
        item.id = *id;
        item.text = t[2].text;
        for (size_t i = 7; i < t.size(); ++i) {
            // The class name goes along, so class= can replace the one from the kind. An unknown
            // flag drops the whole control.
            if (!ApplyFlag(t[i].text, kind->flags, Set(kWindowFlags), item.style, item.exStyle, &item.className)) {
                Error("unknown flag \"" + t[i].text + "\" for " + kind->name);
                return;
            }
        }
        // Checked after the flags, because class= is one of them and may stand anywhere among
        // them.
        if (item.className.empty()) {
            Error("a custom control names its class (class=<name>)");
            return;
        }
        dialog.items.push_back(std::move(item));
    }

    std::string_view m_text;
    const std::string& m_file;
    Library& m_out;
    std::vector<std::string>& m_errors;
    // Where the next line starts; one past the length of the text once the last line has been
    // read.
    size_t m_pos = 0;
    // Raised before a line is split, so messages count from 1 and name the line read last.
    size_t m_line = 0;
    size_t m_errorCount = 0;
    bool m_done = false;
};

} // namespace

// Takes modifiers off the front until the key itself is left. Ctrl+Shift+F5 collects 0x01 | 0x08 |
// 0x04 = 0x0D and leaves "F5". The command is not set here; Accelerators fills it in.
std::optional<Accelerator> ParseKey(const std::string& keys) {
    Accelerator accel;
    accel.flags = kVirt;
    std::string_view rest = keys;
    while (true) {
        const size_t plus = rest.find('+');
        // A '+' at the very end does not separate anything. "Ctrl++" leaves a lone "+", which no
        // rule below knows, so that key is written Ctrl+Plus.
        if (plus == std::string_view::npos || plus + 1 >= rest.size())
            break;
        const std::string_view modifier = rest.substr(0, plus);
        if (modifier == "Ctrl")
            accel.flags |= kControl;
        else if (modifier == "Shift")
            accel.flags |= kShift;
        else if (modifier == "Alt")
            accel.flags |= kAlt;
        else
            return std::nullopt;
        rest.remove_prefix(plus + 1);
    }
    // The virtual-key codes of A to Z and 0 to 9 are their ASCII codes, so the character is the
    // key. Lower case is refused. The cast to BYTE is needed because the character tests are
    // undefined for negative values.
    if (rest.size() == 1 && (std::isupper(BYTE(rest[0])) || std::isdigit(BYTE(rest[0])))) {
        accel.key = WORD(rest[0]);
        return accel;
    }
    // F5 gives VK_F1 + 4. The letter F alone was taken above; F0, F25 and "F5x" are refused.
    if (rest.size() >= 2 && rest[0] == 'F' && std::isdigit(BYTE(rest[1]))) {
        int n = 0;
        auto [end, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), n);
        if (ec == std::errc() && end == rest.data() + rest.size() && n >= 1 && n <= 24) {
            accel.key = WORD(VK_F1 + UINT(n - 1));
            return accel;
        }
        return std::nullopt;
    }
    // For keys without a name, by number from 1 to 255: VK=0x5D and VK=93 mean the same key.
    if (rest.rfind("VK=", 0) == 0) {
        const auto n = Number(Token{std::string(rest.substr(3)), false});
        if (!n || *n <= 0 || *n > 0xFF)
            return std::nullopt;
        accel.key = WORD(*n);
        return accel;
    }
    for (const NamedKey& k : kKeyNames)
        if (rest == k.name) {
            accel.key = k.vk;
            return accel;
        }
    return std::nullopt;
}

// The reverse of ParseKey, for messages: what it writes for a parsed key can be parsed back to the
// same key and flags. Modifiers come out as Ctrl, Shift, Alt in whatever order they were written.
std::string KeyText(const Accelerator& key) {
    std::string text;
    if (key.flags & kControl)
        text += "Ctrl+";
    if (key.flags & kShift)
        text += "Shift+";
    if (key.flags & kAlt)
        text += "Alt+";
    if ((key.key >= 'A' && key.key <= 'Z') || (key.key >= '0' && key.key <= '9'))
        return text + char(key.key);
    if (key.key >= VK_F1 && key.key < VK_F1 + 24)
        return text + "F" + std::to_string(key.key - VK_F1 + 1);
    for (const NamedKey& k : kKeyNames)
        if (k.vk == key.key)
            return text + k.name;
    char hex[8];
    // The mask keeps the number to two digits, so "0xFF" and its closing zero take five of the
    // eight characters.
    std::snprintf(hex, sizeof hex, "0x%02X", unsigned(key.key & 0xFF));
    return text + "VK=" + hex;
}


namespace {

// Checks that the key shown in a menu item's text is really bound to that item's command. An item
// 100 with the text "Save\tCtrl+S" needs an entry with key 'S', flags 0x09 and command 100.
void CheckMenuKeys(const Library& library, UINT menu, const std::vector<MenuItem>& items,
                   std::vector<std::string>& errors) {
    for (const MenuItem& item : items) {
        // Goes down before the tests below, which pass over popups; their items would otherwise
        // not be checked.
        CheckMenuKeys(library, menu, item.items, errors);
        const size_t tab = item.text.find('\t');
        if (tab == std::string::npos || (item.flags & (MF_POPUP | MF_SEPARATOR)))
            continue;
        const std::string named = item.text.substr(tab + 1);
        const std::string where = "menu " + std::to_string(menu) + ": \"" + item.text.substr(0, tab) + "\" ";
        // The shown text must follow the spelling of the key tables exactly, so "Ctrl+s" is
        // reported as no key.
        const std::optional<Accelerator> key = ParseKey(named);
        if (!key) {
            errors.push_back(where + "names \"" + named + "\", which is no key");
            continue;
        }
        bool given = false;
        // Menus do not say which table goes with them, so a match in any table will do.
        for (const auto& [id, table] : library.accelerators)
            for (const Accelerator& entry : table)
                given = given || (entry.key == key->key && entry.flags == key->flags && entry.command == item.id);
        if (!given)
            errors.push_back(where + "names " + named + ", which no key table gives to command " +
                             std::to_string(item.id));
    }
}

} // namespace

// Reports keys that one table gives to two commands, then checks the menus. Tables are not
// compared with each other, and a key listed twice for the same command passes. The library is
// only read.
void CheckKeys(const Library& library, std::vector<std::string>& errors) {
    for (const auto& [id, table] : library.accelerators)
        for (size_t i = 0; i < table.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (table[j].key == table[i].key && table[j].flags == table[i].flags &&
                    table[j].command != table[i].command) {
                    // The break leaves one message per entry: if commands 1, 2 and 3 share a key,
                    // the messages name 1 and 2, then 1 and 3.
                    errors.push_back("accelerators " + std::to_string(id) + ": " + KeyText(table[i]) +
                                     " is given to both " + std::to_string(table[j].command) + " and " +
                                     std::to_string(table[i].command));
                    break;
                }
    for (const auto& [id, items] : library.menus)
        CheckMenuKeys(library, id, items, errors);
}

// Adds to what the library already holds, so several files can be read into one library, and an id
// repeated in a later file is reported there.
void ParseStrings(std::string_view text, const std::string& file, Library& out, std::vector<std::string>& errors) {
    Parser(text, file, out, errors).Strings();
}

// Adds to the library in the same way; the limit on messages starts afresh with each call, since
// each makes its own Parser.
void ParseResources(std::string_view text, const std::string& file, Library& out, std::vector<std::string>& errors) {
    Parser(text, file, out, errors).Resources();
}

} // namespace Res
