// The command-line target's input: the arguments after the program's name, each ended by a zero
// byte (as the system hands them over, so none holds one).
#pragma once

namespace CommandLineLayout {

constexpr char kEnd = '\0';
// The program's name the arguments follow.
constexpr const char* kProgram = "/opt/hoopdesk/Hoopdesk";

} // namespace CommandLineLayout
