// A one-connection loopback server for the bounds on received bytes.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <utility>

namespace testutil {

// One connection on loopback answered with a chunked body of `bytes` rounded up to whole 4 KB
// chunks: no length is announced, so only the running count of received bytes can stop it.
class ChunkedReplier {
public:
    explicit ChunkedReplier(size_t bytes, std::string path = "/?c=demo&m=big") : path_(std::move(path)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd_, 1) != 0) return;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        worker_ = std::thread([this, bytes] {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            (void)::recv(c, buf, sizeof buf, 0);
            std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
            bool open = ::send(c, head.data(), head.size(), MSG_NOSIGNAL) > 0;
            const std::string chunk = "1000\r\n" + std::string(0x1000, 'x') + "\r\n";
            for (size_t sent = 0; open && sent < bytes; sent += 0x1000)
                open = ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0;
            if (open) (void)::send(c, "0\r\n\r\n", 5, MSG_NOSIGNAL);
            ::close(c);
        });
    }
    ~ChunkedReplier() {
        ::shutdown(fd_, SHUT_RDWR);
        if (worker_.joinable()) worker_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + path_; }

private:
    std::string path_;
    int fd_ = -1;
    int port_ = 0;
    std::thread worker_;
};

}  // namespace testutil
