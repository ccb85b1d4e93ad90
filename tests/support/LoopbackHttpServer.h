#pragma once
// A loopback HTTP server on a free port for tests of code that talks HTTP: add routes to
// server() in the test, then Start(). Stopping does not wait out idle keep-alive connections, and
// handlers that wait (slow answers) can watch Closing() to give up when the test ends.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        ::setenv("no_proxy", "127.0.0.1", 1);
        _server.set_keep_alive_max_count(1);
    }
    ~LoopbackHttpServer() {
        {
            std::lock_guard lock(_mutex);
            _closing = true;
        }
        _cv.notify_all();
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    httplib::Server& server() { return _server; }
    void Start() {
        port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Waits up to `limit` for the test to end; true when it has.
    bool WaitForClosing(std::chrono::milliseconds limit) {
        std::unique_lock lock(_mutex);
        return _cv.wait_for(lock, limit, [this] { return _closing; });
    }

    int port = 0;

private:
    httplib::Server _server;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _closing = false;
};

} // namespace TestSupport
