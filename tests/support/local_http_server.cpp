/*
 * Serves canned responses over loopback: one thread polls the listening socket and starts a
 * further thread for each connection, which reads one request head, copies the matching route,
 * waits out its delay and writes one response. The threads share the route table, guarded by its
 * mutex, and the atomic stop flag and counters. Every wait is cut into short slices that look at
 * the stop flag again, which is what lets the destructor join all the threads promptly.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace bwtest {

namespace {

int bindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below reads the choice back into
    // addr.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

const char* reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
    // Binding and listening come before the thread starts, so the port is known and clients can
    // queue as soon as the constructor returns.
    listener_ = bindLoopback(port_);
    ::listen(listener_, 8);
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // The accepting thread is joined first: it is the one that adds to connections_, so the loop
    // below walks a vector that no longer changes.
    thread_.join();
    for (auto& connection : connections_)
        connection.join();
    ::close(listener_);
}

void LocalHttpServer::setRoute(const std::string& path, Route route) {
    std::lock_guard<std::mutex> lock(routesMutex_);
    routes_[path] = std::move(route);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::serve() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms timeout bounds how long a raised stop flag goes unnoticed while no client
        // connects.
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            continue;
        connections_.emplace_back([this, client] {
            answer(client);
            ::close(client);
        });
    }
}

void LocalHttpServer::answer(int client) {
    // Read the request head, for at most a second and 16 KiB.
    std::string request;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // The whole text is searched after each read, so an end marker split between two reads is
    // still found.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 &&
           std::chrono::steady_clock::now() < deadline && !stop_) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        char buffer[1024];
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, size_t(n));
    }
    const auto space = request.find(' ');
    const auto end = request.find(' ', space + 1);
    if (space == std::string::npos || end == std::string::npos)
        return;
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so this takes 6 characters from index
    // 4: "/a?b=1".
    const std::string path = request.substr(space + 1, end - space - 1);
    ++received_;
    Route route{404, "not found", "text/plain", 0};
    {
        // The route is copied under the lock, so setRoute can replace it during the delay without
        // touching this answer or waiting for it.
        std::lock_guard<std::mutex> lock(routesMutex_);
        if (auto it = routes_.find(path); it != routes_.end())
            route = it->second;
    }
    // Sleeps in 10 ms slices, so a delay of 25 takes three of them, about 30 ms.
    for (int waited = 0; waited < route.delayMs && !stop_; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (stop_)
        return;
    const std::string response = "HTTP/1.1 " + std::to_string(route.status) + " " +
                                 reason(route.status) + "\r\nContent-Type: " + route.contentType +
                                 "\r\nContent-Length: " + std::to_string(route.body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + route.body;
    size_t sent = 0;
    // send may take only part of the data, hence the loop; MSG_NOSIGNAL makes a client that hung
    // up an error return instead of a SIGPIPE that would end the test program.
    while (sent < response.size()) {
        const ssize_t n =
            ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += size_t(n);
    }
    ++served_;
}

int closedLocalPort() {
    int port = 0;
    const int fd = bindLoopback(port);
    ::close(fd);
    return port;
}

} // namespace bwtest
