/*
 * Listens on a free loopback port. The accept thread opens a connection to the target for each
 * client and starts a pump thread that copies bytes both ways. The threads share m_down (new
 * clients refused) and m_armed, which moves Idle → AwaitingRequest (cutAfterNextRequest) →
 * AwaitingAnswer (first client bytes forwarded) → Idle (first server bytes dropped and the
 * connection closed). m_sockets, guarded by m_mutex, holds the live descriptors so that cut can
 * shut them down.
 */
#include "support/TcpRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The loop handles partial sends. MSG_NOSIGNAL makes a send to a closed peer fail instead of
// raising SIGPIPE in the test process.
bool sendAll(int fd, const char* data, ssize_t length)
{
    while (length > 0) {
        const ssize_t sent = ::send(fd, data, size_t(length), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        length -= sent;
    }
    return true;
}

} // namespace

TcpRelay::TcpRelay(int targetPort)
    : m_targetPort(targetPort)
{
    // SOCK_CLOEXEC keeps these sockets out of child processes the tests start.
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_listener, 16) != 0
        || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 || pipe(m_wake) != 0)
        throw std::runtime_error("TcpRelay: não foi possível escutar em 127.0.0.1");
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

TcpRelay::~TcpRelay()
{
    // m_stopping is set before the wake byte so the accept loop exits after its poll returns;
    // cut() makes every pump's poll return. The pumps are joined only after the acceptor, when no
    // new ones can be added.
    m_stopping = true;
    cut();
    (void)!::write(m_wake[1], "x", 1);
    m_acceptor.join();
    for (std::thread& t : m_pumps)
        t.join();
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void TcpRelay::cut()
{
    // m_down is set before the sockets are shut down so no new client slips in meanwhile. shutdown
    // rather than close: each pump closes its own descriptors after it sees the end.
    m_down = true;
    std::lock_guard lock(m_mutex);
    for (int fd : m_sockets)
        shutdown(fd, SHUT_RDWR);
}

void TcpRelay::restore()
{
    m_down = false;
}

void TcpRelay::cutAfterNextRequest(bool refuseAfter)
{
    // m_refuseAfter is stored before m_armed, so a pump that later finds AwaitingAnswer already
    // reads the new value.
    m_refuseAfter = refuseAfter;
    m_armed = AwaitingRequest;
}

void TcpRelay::acceptLoop()
{
    while (!m_stopping) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // A poll error or a byte on the wake pipe goes back to the m_stopping check; the byte is
        // never read, so each later poll also returns at once.
        if (poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN))
            continue;
        const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        if (m_down) {
            ::close(client);   // refused, as by a stopped server
            continue;
        }
        const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in target = loopback(m_targetPort);
        if (::connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
            ::close(server);
            ::close(client);
            continue;
        }
        // The lock covers the pair and its thread together, so cut() never sees half a connection.
        std::lock_guard lock(m_mutex);
        m_sockets.push_back(client);
        m_sockets.push_back(server);
        m_pumps.emplace_back([this, client, server] { pump(client, server); });
    }
}

void TcpRelay::pump(int client, int server)
{
    char buffer[65536];
    pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    bool open = true;
    while (open && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2 && open; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
            int armed = i == 1 ? AwaitingAnswer : AwaitingRequest;
            // Exactly one pump wins this exchange, and its server bytes are never forwarded.
            // Storing refuseAfter also clears an earlier cut when it is false.
            if (n > 0 && i == 1 && m_armed.compare_exchange_strong(armed, Idle)) {
                m_down = m_refuseAfter.load();   // the answer is dropped with the connection
                open = false;
                break;
            }
            // End of stream, a read error or a failed send closes both directions.
            open = n > 0 && sendAll(fds[1 - i].fd, buffer, n);
            armed = AwaitingRequest;
            // Example: after arming, the client's request is forwarded and the state becomes
            // AwaitingAnswer; the server's reply is then dropped and the state becomes Idle.
            if (open && i == 0)
                m_armed.compare_exchange_strong(armed, AwaitingAnswer);
        }
    }
    // The removal and close happen under the lock, so cut() never shuts down a descriptor number
    // after it is closed and possibly reused.
    std::lock_guard lock(m_mutex);
    shutdown(client, SHUT_RDWR);
    shutdown(server, SHUT_RDWR);
    std::erase(m_sockets, client);
    std::erase(m_sockets, server);
    ::close(client);
    ::close(server);
}
