/*
 * The constructor opens the listening socket on the calling thread and starts the worker last;
 * from then on Serve passes each accepted connection through Handle, which uses ReadMore for its
 * input. Tests and worker share the list of requests under a mutex, and an atomic stop flag that
 * the waiting loops check. A request is recorded after its handler returns but before the delay
 * and the sending, so a test can see it counted while the client is still waiting. The destructor
 * sets the flag and joins the worker before the socket is closed.
 */
#pragma once
// TinyHttpServer: a small HTTP/1.1 server on the loopback address for tests. A worker thread takes one
// connection at a time, reads the request (headers and a Content-Length body), asks the handler for the
// answer (on the worker thread), optionally waits before answering, writes it and closes the connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// The handler runs on the worker thread, so whatever it shares with the test body needs its own
// locking.
class TinyHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };
    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;  // extra "Name: value" lines
        float delaySeconds = 0;            // wait this long before answering
    };
    using Handler = std::function<Response(const Request&)>;

    // Listens on 127.0.0.1:port (0 picks a free port).
    explicit TinyHttpServer(Handler handler, int port = 0) : handler_(std::move(handler)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listen_ < 0) throw std::runtime_error("TinyHttpServer: no socket");
        // Lets a fixed port be bound again while old connections on it are still in TIME_WAIT.
        int yes = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        // A constructor that throws gets no destructor call, so the socket must be closed here.
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 16) != 0) {
            ::close(listen_);
            throw std::runtime_error("TinyHttpServer: cannot listen on port " + std::to_string(port));
        }
        // With port 0 the kernel chose the number during bind; getsockname reads it back for
        // port() and url().
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, because Serve uses listen_ at once.
        worker_ = std::thread([this] { Serve(); });
    }
    ~TinyHttpServer() {
        // The flag must come before the join, or Serve would never end; the socket is closed after
        // it, as the worker polls it until then.
        stop_ = true;
        if (worker_.joinable()) worker_.join();
        ::close(listen_);
    }
    // The worker holds this pointer, and the object owns the socket, so it can't be copied.
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Requests answered so far (connections that sent nothing are not requests).
    std::vector<Request> requests() const {
        // The copy is made under the lock, so the caller gets a snapshot that later requests don't
        // change.
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    size_t requestCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_.size();
    }

    // A loopback port where nothing listens (connections are refused).
    static int DeadPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 makes the kernel pick the number; listen is never called on this socket.
        addr.sin_port = 0;
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms limit brings an idle worker back to check stop_.
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0) continue;
            Handle(client);
            ::close(client);
        }
    }

    // Appends what has come; false when the peer closed or a second passed without data.
    bool ReadMore(int client, std::string& data) {
        pollfd p{client, POLLIN, 0};
        // The second counts for this one wait, not for the whole request.
        if (::poll(&p, 1, 1000) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<size_t>(n));
        return true;
    }

    void Handle(int client) {
        std::string data;
        size_t headerEnd;
        // The headers may arrive in several pieces, so reading goes on until the blank line is
        // found. A connection that ends earlier leaves here, unrecorded.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
            if (stop_ || !ReadMore(client, data)) return;
        Request request;
        const std::string head = data.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        // For "GET /a HTTP/1.1" sp1 is 3 and sp2 is 6, so the path is the 2 characters from index
        // 4.
        const size_t sp1 = first.find(' ');
        const size_t sp2 = first.find(' ', sp1 + 1);
        request.method = first.substr(0, sp1);
        request.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
        // The last header has no line break left in head, so find gives npos: the line runs to the
        // end and the loop stops.
        while (lineEnd != std::string::npos && lineEnd < head.size()) {
            const size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line =
                head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ') ++v;
            // A repeated header name keeps its last value.
            request.headers[name] = line.substr(v);
        }
        size_t length = 0;
        if (auto it = request.headers.find("content-length"); it != request.headers.end())
            length = std::stoul(it->second);
        // The reads that completed the headers may already have brought part of the body.
        request.body = data.substr(headerEnd + 4);
        while (request.body.size() < length) {
            std::string more;
            if (stop_ || !ReadMore(client, more)) return;
            request.body += more;
        }
        // Called without the lock, so a handler may call requests() or requestCount(); the current
        // request isn't in them yet.
        Response response = handler_(request);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
        }
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<float>(response.delaySeconds);
        // Short sleeps let the destructor cut a long delay; the answer is then sent at once.
        while (!stop_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string out = "HTTP/1.1 " + std::to_string(response.status) + " Status\r\n";
        out += "Content-Type: application/json\r\n";
        out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        out += "Connection: close\r\n";
        for (const std::string& h : response.headers) out += h + "\r\n";
        out += "\r\n" + response.body;
        size_t sent = 0;
        while (sent < out.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
            // peer into an error return instead of a SIGPIPE that would end the test process.
            const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    // Guards requests_; mutable so the const getters can lock it.
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread worker_;
};

}  // namespace testing_support
