/*
 * Turns rows, machines and the station's readiness into the texts the panel shows, with the
 * wording from the resources and the values put in by Formatted. Nothing is kept between calls, so
 * unchanged data gives unchanged texts, and the panel can compare them to see whether a list needs
 * rebuilding. FailureText supplies the reason both for a failed or refused row and for the last
 * try added to another state.
 */
#include "link/app/RowTexts.h"

#include "link/app/HoopcastIds.h"

#include "platform/ui/resources/Resources.h"

#include <cstring>
#include <ctime>

namespace {

CString Formatted(UINT id, const CString& first) {
    CString text;
    AfxFormatString1(text, id, first.GetString());
    return text;
}

CString Formatted(UINT id, const CString& first, const CString& second) {
    CString text;
    AfxFormatString2(text, id, first.GetString(), second.GetString());
    return text;
}

// The time of day of a try, as the window shows it.
CString TimeText(std::time_t at) {
    std::tm local{};
    ::localtime_r(&at, &local);
    // The time takes 8 characters and its end mark, which 16 hold.
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return CString(text);
}

} // namespace

CString FailureText(const CSendResult& result) {
    if (result.failure == ESendFailure::None)
        return CString();
    // DesignGone gives 400 and a failure one higher gives 401, so the strings must stay in step
    // with the enumeration.
    const UINT id = HoopcastIds::FirstFailureText + UINT(int(result.failure) - int(ESendFailure::DesignGone));
    return Formatted(id, CString(std::strerror(result.error)));
}

std::array<CString, 4> RowTexts(const CQueueRow& row) {
    using namespace HoopcastIds;
    CString state;
    switch (row.state) {
    case ERowState::Waiting:
        // Both wordings take the target machine; a paused machine just picks the other one.
        state = Formatted(row.machinePaused ? StateWaitingPaused : StateWaiting, row.target);
        break;
    case ERowState::NoMachine:
        state = AfxLoadString(StateNoMachine);
        break;
    case ERowState::ChooseMachine:
        state = AfxLoadString(StateChooseMachine);
        break;
    case ERowState::Sending:
        state = Formatted(StateSending, row.target);
        break;
    case ERowState::Sent:
        state = Formatted(StateSent, row.target, row.sentName);
        break;
    case ERowState::Failed:
        // Here the reason comes first and the time second; LastTryText below takes them the other
        // way round.
        state = Formatted(StateFailed, FailureText(row.failure), TimeText(row.lastTry.at));
        break;
    case ERowState::Refused:
        state = Formatted(StateRefused, FailureText(row.failure));
        break;
    }
    // The reason stays on the row until the design is sent or removed.
    if (row.state != ERowState::Failed && row.state != ERowState::Sent && row.state != ERowState::Refused &&
        row.lastTry.Failed())
        state += Formatted(LastTryText, TimeText(row.lastTry.at), FailureText(row.lastTry.result));
    CString kilobytes;
    // Rounds up: 1 byte and 1024 bytes both show as 1, 1025 as 2, and an empty file as 0.
    kilobytes.Format("%llu", (row.size + 1023) / 1024);
    return {row.distributor ? AfxLoadString(DistributorText) : row.machineName, row.name, Formatted(SizeText, kilobytes),
            state};
}

std::array<CString, 3> MachineTexts(const CLinkMachine& machine) {
    using namespace HoopcastIds;
    return {machine.root, machine.name, AfxLoadString(machine.ready ? ReadyYes : ReadyNo)};
}

CString StationPromptText(const CLinkStation& station) {
    using namespace HoopcastIds;
    // Tested first, so that a choice of machine is not asked for while none is ready.
    if (station.ReadyMachineCount() == 0)
        return AfxLoadString(PromptNoMachine);
    if (station.NeedsMachineChoice())
        return AfxLoadString(PromptChooseMachine);
    CString names;
    for (const CLinkMachine& machine : station.Machines()) {
        if (!machine.ready)
            continue;
        if (!names.IsEmpty())
            names += ", ";
        // A machine without a name is listed by its root, so it does not leave a gap between the
        // commas.
        names += machine.name.IsEmpty() ? machine.root : machine.name;
    }
    return Formatted(PromptReady, names);
}
