// The seam walk: every seam of the assembled editor is connected to its part or named in the
// table of waiting seams (editor/ui/frame/WaitingSeams.h), and the table names only seams that still
// wait. The parts table is walked in the program's own assembly; the services' and the view's
// seams, the message maps' handlers and the comments are read from the sources, since a seam
// left to its default answer cannot be told from a connected one by calling it.
#include "editor/ui/frame/WaitingSeams.h"
#include "editor/ui/frame/program/EditorAssembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Source(const std::string& relative) {
    std::ifstream in(std::string(SUITE_SOURCE_DIR) + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The body of `class Name ... { ... };` in the text (depth counted on braces); empty when absent.
std::string ClassBody(const std::string& text, const std::string& name) {
    const std::regex head("(class|struct)\\s+" + name + "\\b[^;{]*\\{");
    std::smatch match;
    if (!std::regex_search(text, match, head))
        return std::string();
    size_t at = size_t(match.position(0) + match.length(0));
    int depth = 1;
    const size_t start = at;
    for (; at < text.size() && depth > 0; ++at)
        depth += text[at] == '{' ? 1 : text[at] == '}' ? -1 : 0;
    return text.substr(start, at - start);
}

// The virtual members of an interface that answer something of their own (a body here or in its
// source), by name; pure members have nothing to fall back on and are not seams of this kind.
std::set<std::string> Virtuals(const std::string& body, bool defaultedOnly) {
    std::set<std::string> names;
    const std::regex member("virtual\\s+[^;{}()]*?\\b(\\w+)\\s*\\(([^()]|\\([^()]*\\))*\\)\\s*(const)?\\s*(=\\s*0|[;{])");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), member); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        if ((!defaultedOnly || (*it)[4].str().find('=') == std::string::npos) && name[0] != '~')
            names.insert(name);
    }
    return names;
}

std::set<std::string> DefaultedVirtuals(const std::string& body) {
    return Virtuals(body, true);
}

// The body of the member's override in the class's text (for an answer that shows the waiting
// message); empty when the text holds none.
std::string OverrideBody(const std::string& text, const std::string& name) {
    const std::regex head("\\b" + name + "\\s*\\(([^()]|\\([^()]*\\))*\\)\\s*(const)?\\s*override\\s*\\{");
    // The pattern is tried only where the name stands, not at every character of the text.
    std::smatch match;
    size_t found = text.find(name);
    for (; found != std::string::npos; found = text.find(name, found + 1)) {
        const auto flags = found > 0 ? std::regex_constants::match_continuous | std::regex_constants::match_prev_avail
                                     : std::regex_constants::match_continuous;
        if (std::regex_search(text.begin() + std::ptrdiff_t(found), text.end(), match, head, flags))
            break;
    }
    if (found == std::string::npos)
        return std::string();
    size_t at = found + size_t(match.length(0));
    const size_t start = at;
    for (int depth = 1; at < text.size() && depth > 0; ++at)
        depth += text[at] == '{' ? 1 : text[at] == '}' ? -1 : 0;
    return text.substr(start, at - start);
}

// The members the class overrides, by name.
std::set<std::string> Overrides(const std::string& body) {
    std::set<std::string> names;
    const std::regex member("\\b(\\w+)\\s*\\(([^()]|\\([^()]*\\))*\\)\\s*(const)?\\s*override");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), member); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// Overrides whose whole body answers a constant or does nothing: a stand-in unless its constant
// is the true answer, which the allow list below says.
std::set<std::string> ConstantOverrides(const std::string& body) {
    std::set<std::string> names;
    const std::regex member("\\b(\\w+)\\s*\\(([^()]|\\([^()]*\\))*\\)\\s*(const)?\\s*override\\s*\\{\\s*"
                            "(return\\s+(FALSE|TRUE|0|-1|nullptr|CString\\(\\))\\s*;)?\\s*\\}");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), member); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

struct CSeamInterface {
    const char* interfaceName;
    const char* interfaceFile;
    const char* implementation;
    std::vector<const char*> implementationFiles;
};

// Each interface through which a part reaches another, with the class of the assembled program
// that answers it.
const CSeamInterface kInterfaces[] = {
    {"IHoopdeskDocServices", "editor/model/document/DocumentServices.h", "CFrameDocServices", {"editor/ui/frame/app/DocumentHost.h"}},
    {"IViewFrame", "editor/ui/parts/ViewFrame.h", "CFrameViewSide", {"editor/ui/frame/program/EditorAssembly.cpp"}},
    {"IDesignView", "editor/model/services/DesignServices.h", "CHoopdeskView", {"editor/ui/view/HoopdeskView.h"}},
    {"IEditingView", "editor/model/services/EditingView.h", "CHoopdeskView", {"editor/ui/view/HoopdeskView.h"}},
    {"IEditingSelection", "editor/model/services/EditingView.h", "CHoopdeskView", {"editor/ui/view/HoopdeskView.h"}},
    {"IDesignApplication", "editor/model/services/DesignServices.h", "CFrameObjectHost", {"editor/ui/frame/app/ObjectHost.h"}},
    {"IEditorTools", "editor/ui/parts/PartInterfaces.h", "CViewEditorTools", {"editor/ui/frame/program/EditorAssembly.cpp"}},
    {"ITextAttrPane", "editor/ui/parts/PartInterfaces.h", "CTabTextAttr", {"editor/ui/attributes/textattr/TabTextAttr.h"}},
    {"CEmbPrintDialog", "editor/ui/print/EmbPrintDialog.h", "CProgramPrintDialog", {"editor/ui/frame/program/PrintingParts.cpp"}},
    {"IColorTabHost", "editor/model/attrrules/colours/ColorTabSelection.h", "CEditorColorTabHost",
     {"editor/ui/attributes/colours/EditorColorTabHost.h"}},
    {"ISewAttrPaneHost", "editor/model/attrrules/sewing/SewAttrPaneParts.h", "CEditorSewAttrHost",
     {"editor/ui/attributes/pane/EditorSewAttrHost.h"}},
    {"ITextAttrHost", "editor/model/attrrules/text/TextAttrFormCore.h", "CEditorTextAttrHost",
     {"editor/ui/attributes/textattr/EditorTextAttrHost.h"}},
};

// The interface's own answer is the program's: the seam has nothing else to connect to.
const std::map<std::string, const char*> kOwnAnswers = {
    {"IViewFrame::GetProfileInt", "the application's profile, through the window layer"},
    {"IViewFrame::WriteProfileInt", "the application's profile, through the window layer"},
    {"IViewFrame::Beep", "the window layer's beep"},
    {"IViewFrame::ShowMessage", "the window layer's message box"},
    {"IViewFrame::PostMessageBox", "the window layer's message box"},
    {"IViewFrame::ShowMessages", "the window layer's message box"},
    {"IViewFrame::TrackContextMenu", "the tools track the menu of the resource library themselves"},
    {"IViewFrame::GetPrintSettings", "the program's side answers the three print values it is built from"},
    {"IDesignView::AddObjectsToSelection", "the view's selection, as the interface fills it"},
    {"IDesignView::SetTrueTypeConversionOK", "the flag the interface keeps for the view"},
    {"IDesignView::IsTrueTypeConversionOK", "the flag the interface keeps for the view"},
    {"IHoopdeskDocServices::MakeCardWriteSession", "the card session of the parts, made in DocumentServices.cpp"},
    {"CEmbPrintDialog::RunImagePositionDialog", "the print library's own dialog"},
    {"CEmbPrintDialog::GetDesignRect", "the print library reads the design through its view"},
    {"ITextAttrPane::FocusInputEdit", "answered by CTabTextAttr through the frame's adapter"},
};

// Constant answers of the program's classes that are the true answer.
const std::map<std::string, const char*> kConstantAnswers = {
    {"CFrameViewSide::RunTemplateSelectDialog", ""},
};

bool Waits(const std::string& seam) {
    return WaitingSeams::ForSeam(seam) != nullptr;
}

} // namespace

// Every field of the parts table is set by the assembly, but those of waiting subsystems; and no
// waiting field is set.
TEST(SeamWalk, EveryPartOfTheAssemblyIsSetOrWaits) {
    const CEditorParts parts = AssembleEditor();
    const std::map<std::string, bool> set = {
        {"pDocClass", parts.pDocClass != nullptr},
        {"pViewClass", parts.pViewClass != nullptr},
        {"makeDocManager", bool(parts.makeDocManager)},
        {"pTools", parts.pTools != nullptr},
        {"makeCardSession", bool(parts.makeCardSession)},
        {"makeColorPane", bool(parts.makeColorPane)},
        {"makeSewAttrPane", bool(parts.makeSewAttrPane)},
        {"makeTextAttrPane", bool(parts.makeTextAttrPane)},
        {"makeSewingOrderWindow", bool(parts.makeSewingOrderWindow)},
        {"makeSimulatorPane", bool(parts.makeSimulatorPane)},
        {"makeRuler", bool(parts.makeRuler)},
        {"makeStampDialog", bool(parts.makeStampDialog)},
        {"makePrintSettingsDialog", bool(parts.makePrintSettingsDialog)},
        {"makeOptionPages", bool(parts.makeOptionPages)},
        {"makeFontServices", bool(parts.makeFontServices)},
        {"askExistingFile", bool(parts.askExistingFile)},
        {"makeLengthEdit", bool(parts.makeLengthEdit)},
        {"makeSewKindCombo", bool(parts.makeSewKindCombo)},
        {"makeSlider", bool(parts.makeSlider)},
        {"makeThreadButton", bool(parts.makeThreadButton)},
        {"makeFontCombo", bool(parts.makeFontCombo)},
        {"editUserCharts", bool(parts.editUserCharts)},
        {"chooseStitchBlockSize", bool(parts.chooseStitchBlockSize)},
        {"convertStitchesToBlocks", bool(parts.convertStitchesToBlocks)},
        {"runZoomDialog", bool(parts.runZoomDialog)},
        {"runNumericSizeDialog", bool(parts.runNumericSizeDialog)},
        {"runNumericRotateDialog", bool(parts.runNumericRotateDialog)},
        {"runOffsetDialog", bool(parts.runOffsetDialog)},
    };
    // The walk knows every field the table has.
    const std::string body = ClassBody(Source("editor/ui/parts/EditorParts.h"), "CEditorParts");
    ASSERT_FALSE(body.empty());
    const std::regex field("(std::function<[^;]*>|\\w+\\*)\\s+(\\w+)\\s*(=\\s*nullptr)?;");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), field); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(set.count((*it)[2])) << "the seam walk does not know the parts table's field " << (*it)[2];
    for (const auto& [name, isSet] : set) {
        const std::string seam = "CEditorParts::" + name;
        if (Waits(seam))
            EXPECT_FALSE(isSet) << seam << " is connected: it leaves the table of waiting seams";
        else
            EXPECT_TRUE(isSet) << seam << " is empty in the assembly and not in the table of waiting seams";
    }
}

// Every defaulted member of the interfaces between the parts is answered by the program's class,
// not by its default, unless it waits; no answer of the program is a constant stand-in.
TEST(SeamWalk, EveryServiceOfTheDocumentViewAndFrameIsAnsweredOrWaits) {
    for (const CSeamInterface& seams : kInterfaces) {
        const std::string interfaceBody = ClassBody(Source(seams.interfaceFile), seams.interfaceName);
        ASSERT_FALSE(interfaceBody.empty()) << seams.interfaceName;
        std::string implementationBody;
        for (const char* file : seams.implementationFiles)
            implementationBody += ClassBody(Source(file), seams.implementation);
        ASSERT_FALSE(implementationBody.empty()) << seams.implementation;
        const std::set<std::string> answered = Overrides(implementationBody);
        for (const std::string& name : DefaultedVirtuals(interfaceBody)) {
            const std::string seam = std::string(seams.interfaceName) + "::" + name;
            const std::string own = std::string(seams.implementation) + "::" + name;
            const bool waits = Waits(seam) || Waits(own);
            // A waiting seam may be answered with the waiting message itself.
            const bool tells = OverrideBody(implementationBody, name).find("WaitingSeams::") != std::string::npos;
            if (answered.count(name))
                EXPECT_FALSE(waits && Waits(seam) && !tells)
                    << seam << " is answered by " << seams.implementation << ": it leaves the table of waiting seams";
            else
                EXPECT_TRUE(waits || kOwnAnswers.count(seam))
                    << seam << " keeps its default answer in the program and is not in the table of waiting seams";
        }
        const std::set<std::string> virtuals = Virtuals(interfaceBody, false);
        for (const std::string& name : ConstantOverrides(implementationBody)) {
            const std::string own = std::string(seams.implementation) + "::" + name;
            const std::string seam = std::string(seams.interfaceName) + "::" + name;
            if (!virtuals.count(name))
                continue;
            EXPECT_TRUE(Waits(seam) || Waits(own) || kConstantAnswers.count(own))
                << own << " answers a constant: a stand-in, not the part's answer";
        }
    }
}

// The view's own members that wait for a subsystem are the table's, and none else does nothing.
TEST(SeamWalk, TheViewsMembersAreConnectedOrWait) {
    const std::string text = Source("editor/ui/view/HoopdeskViewBasics.cpp");
    ASSERT_FALSE(text.empty());
    const std::regex empty("\\bCHoopdeskView::(\\w+)\\s*\\([^)]*\\)\\s*(const)?\\s*\\{\\s*\\}");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), empty); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(Waits("CHoopdeskView::" + (*it)[1].str())) << "CHoopdeskView::" << (*it)[1] << " does nothing";
}

// No command handler of the frame, the view or the document is empty: a command that the user can
// give does something or says that it waits.
TEST(SeamWalk, NoCommandHandlerIsEmpty) {
    const std::string root = std::string(SUITE_SOURCE_DIR) + "/editor/";
    const std::regex empty("\\b(CMainFrame|CHoopdeskView|CHoopdeskDoc|CHoopdeskApp)::(On\\w+)\\s*\\([^)]*\\)\\s*\\{\\s*\\}");
    // The middle button is swallowed by the view on purpose.
    const std::set<std::string> deliberate = {"CHoopdeskView::OnMButtonDown"};
    for (const char* folder : {"ui/frame", "ui/view", "model/document"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root + folder)) {
            const std::string path = entry.path().string();
            if (entry.path().extension() != ".cpp" || path.find("/tests/") != std::string::npos)
                continue;
            std::ifstream in(path);
            std::ostringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            // Each handler's definition, tried from the class name before each "::On".
            size_t searched = 0;
            for (size_t on = source.find("::On"); on != std::string::npos; on = source.find("::On", on + 1)) {
                size_t start = on;
                while (start > searched && (std::isalnum((unsigned char)source[start - 1]) || source[start - 1] == '_'))
                    --start;
                const auto flags = start > 0 ? std::regex_constants::match_continuous | std::regex_constants::match_prev_avail
                                             : std::regex_constants::match_continuous;
                std::smatch match;
                if (start == on ||
                    !std::regex_search(source.begin() + std::ptrdiff_t(start), source.end(), match, empty, flags))
                    continue;
                if (!deliberate.count(match[1].str() + "::" + match[2].str()))
                    ADD_FAILURE() << match[1] << "::" << match[2] << " in " << path << " is empty";
                searched = start + size_t(match.length(0));
                on = searched - 1;
            }
        }
    }
}

// No comment of the editor still tells of a part that has not landed: what landed is connected,
// what has not is in the table.
TEST(SeamWalk, NoCommentDescribesAStandIn) {
    const std::regex standIn("(stand-in|until (the|its) [a-z -]{0,40} lands|(once|until) (it|they) lands?|has not landed|"
                             "have not landed|not landed yet|comes with the (editing view|view|tools)|"
                             "cannot answer yet|answers? cancel until)",
                             std::regex::icase);
    const std::string root = std::string(SUITE_SOURCE_DIR) + "/editor";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = entry.path().string();
        const std::string extension = entry.path().extension().string();
        if ((extension != ".cpp" && extension != ".h") || path.find("/tests/") != std::string::npos)
            continue;
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const size_t comment = line.find("//");
            if (comment == std::string::npos)
                continue;
            // Every phrase of the pattern holds one of these words; the pattern reads only the
            // comments that have one.
            std::string lower = line.substr(comment);
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            const bool mayTell = lower.find("stand-in") != std::string::npos || lower.find("land") != std::string::npos ||
                                 lower.find("comes with the") != std::string::npos ||
                                 lower.find("cannot answer yet") != std::string::npos ||
                                 lower.find("cancel until") != std::string::npos;
            if (mayTell && std::regex_search(line.substr(comment), standIn))
                ADD_FAILURE() << path << ":" << number << ": " << line;
        }
    }
}

// Each waiting subsystem has its name and at least one seam or command.
TEST(SeamWalk, TheTableOfWaitingSeamsNamesEachSubsystem) {
    for (const WaitingSeams::CSubsystem& subsystem : WaitingSeams::Table()) {
        EXPECT_FALSE(subsystem.commands.empty() && subsystem.seams.empty()) << subsystem.nameString;
        for (UINT command : subsystem.commands)
            EXPECT_EQ(WaitingSeams::ForCommand(command), &subsystem) << command;
    }
}
