#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace Tests {

/// A real HTTP server on a free port of this machine. Link lib::httplib.
class LoopbackServer {
public:
    /// `handler` answers every GET and POST, on the server's threads.
    explicit LoopbackServer(const httplib::Server::Handler& handler) {
        m_server.Get(".*", handler).Post(".*", handler);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::jthread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~LoopbackServer() { m_server.stop(); }

    /// Without a slash at the end.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::jthread m_thread;
};

}  // namespace Tests
