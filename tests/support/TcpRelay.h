#pragma once
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A TCP relay on 127.0.0.1 to another local port, to break a client's connection the way a network failure or a
// stopped server does: cut() drops every relayed connection and refuses new ones until restore(). With
// cutAfterNextRequest() the next request reaches the server but its answer never comes back: the connection is cut
// as the answer arrives, as when the network fails while a commit is being confirmed.
class TcpRelay
{
public:
    explicit TcpRelay(int targetPort);   // listens on a free port at once
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    int port() const { return m_port; }
    void cut();
    void restore();
    // New connections are refused after that cut when `refuseAfter`, until restore().
    void cutAfterNextRequest(bool refuseAfter);

private:
    void acceptLoop();
    void pump(int client, int server);

    int m_targetPort;
    int m_listener = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_down{false};
    std::atomic<bool> m_stopping{false};
    enum Armed { Idle, AwaitingRequest, AwaitingAnswer };
    std::atomic<int> m_armed{Idle};
    std::atomic<bool> m_refuseAfter{false};
    std::mutex m_mutex;
    std::vector<int> m_sockets;
    std::vector<std::thread> m_pumps;
    std::thread m_acceptor;
};
