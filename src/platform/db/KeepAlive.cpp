/*
 * Switches TCP keep-alive on for the sockets opened since a snapshot. openSockets reads
 * /proc/self/fd and keeps the descriptors whose link target names a socket; keepAliveOnNewSockets
 * skips those already in the earlier set and tunes only IPv4 and IPv6 stream sockets.
 */
#include "platform/db/KeepAlive.h"

#include <QDir>
#include <QFile>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

// Ten seconds idle, then three probes five seconds apart: a silent peer is given up about 25
// seconds after the last traffic.
constexpr int kIdleSeconds = 10;    // quiet this long, the system starts asking the server's machine
constexpr int kProbeSeconds = 5;    // one probe every 5 s
constexpr int kProbes = 3;          // and gives the connection up after three unanswered

bool isTcp(int fd)
{
    int type = 0;
    socklen_t size = sizeof type;
    sockaddr_storage address{};
    socklen_t addressSize = sizeof address;
    return ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0 && type == SOCK_STREAM
           && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressSize) == 0
           && (address.ss_family == AF_INET || address.ss_family == AF_INET6);
}

} // namespace

QSet<int> openSockets()
{
    QSet<int> sockets;
    const QString folder = QStringLiteral("/proc/self/fd");
    for (const QString& name : QDir(folder).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(folder + u'/' + name).contains(QLatin1String("socket:[")))
            sockets.insert(name.toInt());
    }
    return sockets;
}

void keepAliveOnNewSockets(const QSet<int>& before)
{
    for (const int fd : openSockets()) {
        // Descriptors open before the snapshot, Unix-domain sockets and datagram sockets stay
        // untouched.
        if (before.contains(fd) || !isTcp(fd))
            continue;
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
        ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &kIdleSeconds, sizeof kIdleSeconds);
        ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &kProbeSeconds, sizeof kProbeSeconds);
        ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &kProbes, sizeof kProbes);
    }
}
