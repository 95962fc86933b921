#pragma once
// A tiny HTTP server for tests on 127.0.0.1 and an ephemeral port, answering GET requests
// from a table of routes, each request on its own thread. A route may answer slowly; stopping never
// waits for that delay.
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace bwtest {

class LocalHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        int delayMs = 0;
    };
    // Routes by path (query included); an unknown path answers 404.
    explicit LocalHttpServer(std::map<std::string, Route> routes);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    // Adds or replaces a route while serving (for bodies that name the server's own address).
    void setRoute(const std::string& path, Route route);
    std::string url(const std::string& path) const;
    int requestsServed() const { return served_; }
    // Requests whose head has arrived, answered or not yet.
    int requestsReceived() const { return received_; }

private:
    void serve();
    void answer(int client);

    std::mutex routesMutex_;
    std::map<std::string, Route> routes_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    std::atomic<int> received_{0};
    std::thread thread_;
    std::vector<std::thread> connections_; // one per request, joined when the server stops
};

// A port on 127.0.0.1 that nothing listens on.
int closedLocalPort();

} // namespace bwtest
