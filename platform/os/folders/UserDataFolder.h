// The user's own data folder of a program edition: the XDG data folder (XDG_DATA_HOME, else
// ~/.local/share) with the edition's key path below it ("Maker\Product\9.0" becomes
// Maker/Product/9.0). Every program of the suite keeps the user's files there (thread charts,
// attribute sets, link folders). The edition's folders are made with mode 0700: others may not
// read or plant files in them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The folder, made with its missing parents when absent; nothing when it cannot be made or the
// key path names no folder. Key parts that are empty, "." or "..", or hold a slash, are dropped
// as the settings store drops them.
std::optional<std::string> UserDataFolder(std::string_view keyPath);
