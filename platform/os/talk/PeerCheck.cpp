/*
 * Asks the kernel for the user id behind a socket and compares it with this process's effective
 * user id.
 */
#include "platform/os/talk/PeerCheck.h"

#include <sys/socket.h>
#include <unistd.h>

std::optional<uid_t> SocketPeerUid(int socket) {
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    // An answer of another size than the structure counts as none.
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

bool IsOwnUserPeer(int socket, const PeerUidSource& source) {
    const std::optional<uid_t> uid = source ? source(socket) : SocketPeerUid(socket);
    return uid && *uid == ::geteuid();
}
