// The folder that holds the suite's local servers: "suite-talk" in the user's runtime folder
// (XDG_RUNTIME_DIR), or, without one, "suite-talk-<user id>" in the temporary folder. It is made
// with mode 0700, and before each use it must be a real folder (no link) of this user with no
// rights for anyone else; otherwise the programs do not talk at all.
#pragma once

#include <optional>
#include <string>

// The folder, made when missing; nothing (with a reason when asked) when it cannot be made or
// fails the check.
std::optional<std::string> TalkRuntimeFolder(std::string* why = nullptr);

// The check of an existing folder: a folder, not a link, owned by this user, mode 0700 exactly.
bool IsPrivateFolder(const std::string& path, std::string* why = nullptr);
