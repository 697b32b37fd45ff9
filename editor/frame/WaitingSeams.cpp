#include "editor/frame/WaitingSeams.h"

#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <array>

namespace WaitingSeams {

namespace {

// The picture-to-embroidery wizards (subsystem 21): the wizard panel of the Image tab.
constexpr UINT kImageWizardCommands[] = {5208, 8411, 8413, 8414, 8415, 8416, 8418, 8419, 8421, 8422, 8423, 8424};
constexpr const char* kImageWizardSeams[] = {"CHoopdeskView::ImageToStitch"};

// The face montage (subsystem 22).
constexpr UINT kFaceMontageCommands[] = {5202};
constexpr const char* kFaceMontageSeams[] = {"IViewFrame::RunFaceMontage"};

constexpr std::array<CSubsystem, 2> kTable{{
    {9902, kImageWizardCommands, kImageWizardSeams},
    {9903, kFaceMontageCommands, kFaceMontageSeams},
}};

} // namespace

std::span<const CSubsystem> Table() {
    return kTable;
}

const CSubsystem* ForCommand(UINT command) {
    for (const CSubsystem& subsystem : kTable)
        if (std::find(subsystem.commands.begin(), subsystem.commands.end(), command) != subsystem.commands.end())
            return &subsystem;
    return nullptr;
}

const CSubsystem* ForSeam(std::string_view seam) {
    for (const CSubsystem& subsystem : kTable)
        for (const char* waiting : subsystem.seams)
            if (seam == waiting)
                return &subsystem;
    return nullptr;
}

const CSubsystem* ByName(UINT nameString) {
    for (const CSubsystem& subsystem : kTable)
        if (subsystem.nameString == nameString)
            return &subsystem;
    return nullptr;
}

CString MessageOf(const CSubsystem& subsystem) {
    CString text;
    text.Format(AfxLoadString(kMessageString).GetString(), AfxLoadString(subsystem.nameString).GetString());
    return text;
}

void ShowMessage(const CSubsystem& subsystem) {
    AfxMessageBox(MessageOf(subsystem), MB_OK | MB_ICONINFORMATION);
}

} // namespace WaitingSeams
