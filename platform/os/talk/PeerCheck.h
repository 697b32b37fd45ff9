// Who is at the other end of a local socket. Every connection of the program talk, accepted or
// made, is checked before a byte of it is read: only this user's programs are peers.
#pragma once

#include <functional>
#include <optional>

#include <sys/types.h>

// The user id of the socket's peer, as the kernel recorded it when the connection was made
// (SO_PEERCRED); nothing when the socket does not say.
std::optional<uid_t> SocketPeerUid(int socket);

// Where a peer's user id comes from; tests put credentials of their own in the kernel's place.
using PeerUidSource = std::function<std::optional<uid_t>(int socket)>;

// Whether the peer runs as this process's user; an unknown peer is refused.
bool IsOwnUserPeer(int socket, const PeerUidSource& source = {});
