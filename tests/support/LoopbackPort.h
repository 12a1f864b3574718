#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace TestSupport {

// A port of 127.0.0.1 that the system had free a moment ago: nobody listens there until a test does.
inline int UnusedLoopbackPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0) {
        throw std::runtime_error("no socket for probing a free port");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    const bool found = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(probe);
    if (!found) {
        // Port 0 would make the caller's server take a port of its own choosing, unknown to the test.
        throw std::runtime_error("the system gave no free port on 127.0.0.1");
    }
    return ntohs(address.sin_port);
}

} // namespace TestSupport
