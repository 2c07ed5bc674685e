/*
 * Opens a terminal device as a raw 300-baud line and puts its settings back when the port object
 * is destroyed. open checks the port number and the device, saves the current settings, applies
 * its own and hands both the descriptor and the saved settings to the port object. Writes and the
 * final drain are each bounded by the same one-second limit, measured on a clock that does not
 * jump when the system time is set.
 */
#include "platform/host/host_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace svnx {
namespace {

constexpr long WRITE_LIMIT_MS = 1000;

long monotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

class HostSerialPort : public SerialPort {
  public:
    // Takes over the descriptor. The settings passed in must be those from before open changed
    // them, as the destructor restores them.
    HostSerialPort(int fd, const termios& original) : fd_(fd), original_(original) {}
    ~HostSerialPort() override {
        // What was sent goes out first (at most a second); output that a modem does not
        // take by then is dropped, so that closing never waits for it.
        const long deadline = monotonicMs() + WRITE_LIMIT_MS;
        // Stays 0 if the driver cannot report its queue, which skips both the wait and the flush.
        int queued = 0;
        while (::ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0 && monotonicMs() < deadline)
            ::usleep(10000);
        if (queued > 0) tcflush(fd_, TCOFLUSH);
        // Data-terminal-ready back as it was, then every setting.
        if (dtrDropped_) {
            int bits = TIOCM_DTR;
            ::ioctl(fd_, TIOCMBIS, &bits);
        }
        tcsetattr(fd_, TCSANOW, &original_);
        ::close(fd_);
    }
    HostSerialPort(const HostSerialPort&) = delete;
    HostSerialPort& operator=(const HostSerialPort&) = delete;

    SerialResult write(std::string_view bytes) override {
        // One deadline covers the whole call and is not extended by progress. On a time-out, part
        // of the bytes may already have been sent, and the result does not tell how many.
        const long deadline = monotonicMs() + WRITE_LIMIT_MS;
        while (!bytes.empty()) {
            const long left = deadline - monotonicMs();
            if (left <= 0) return SerialResult::TimedOut;
            pollfd p{fd_, POLLOUT, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0 || (p.revents & (POLLERR | POLLNVAL)) != 0) return SerialResult::Failed;
            if (ready == 0) return SerialResult::TimedOut;
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            // The room that poll saw may be gone again; going round is still bounded by the
            // deadline.
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n < 0) return SerialResult::Failed;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return SerialResult::Ok;
    }

    void dropDtr() override {
        int bits = TIOCM_DTR;
        // Recorded only when the line really was lowered, so that the destructor raises it in no
        // other case.
        if (::ioctl(fd_, TIOCMBIC, &bits) == 0) dtrDropped_ = true;
    }

  private:
    int fd_;
    termios original_;
    bool dtrDropped_ = false;
};

}  // namespace

SerialDevicePaths serialDevicePathsFromEnvironment() {
    SerialDevicePaths paths;
    for (int i = 0; i < 4; ++i) {
        // Port names count from 1 and device names from 0: i = 0 reads SVNX_COM1 and falls back to
        // /dev/ttyS0. A variable set to nothing counts as not set.
        const std::string name = "SVNX_COM" + std::to_string(i + 1);
        const char* value = std::getenv(name.c_str());
        paths[static_cast<std::size_t>(i)] =
            value != nullptr && *value != '\0' ? value : "/dev/ttyS" + std::to_string(i);
    }
    return paths;
}

std::unique_ptr<SerialPort> HostSerialPorts::open(int port, SerialResult& result) {
    // Stands for the failures that set nothing more exact: a port outside 1 to 4, or settings the
    // device refuses.
    result = SerialResult::CannotOpen;
    if (port < 1 || port > 4) return nullptr;
    const std::string& path = paths_[static_cast<std::size_t>(port - 1)];
    if (path.empty()) {
        result = SerialResult::NotFound;
        return nullptr;
    }
    // Non-blocking: neither the open nor a write waits for carrier or for a slow device.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result = errno == ENOENT ? SerialResult::NotFound : SerialResult::CannotOpen;
        return nullptr;
    }
    termios original{};
    if (!::isatty(fd) || tcgetattr(fd, &original) != 0) {
        ::close(fd);
        result = SerialResult::NotATerminal;
        return nullptr;
    }
    termios raw = original;
    cfmakeraw(&raw);
    // Eight data bits, no parity, one stop bit and no hardware flow control; CLOCAL ignores the
    // carrier line and CREAD turns the receiver on.
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    raw.c_cflag |= CS8 | CLOCAL | CREAD;
    // With start and stop bits a byte takes ten bits, so about 30 bytes leave per second.
    cfsetispeed(&raw, B300);
    cfsetospeed(&raw, B300);
    if (tcsetattr(fd, TCSANOW, &raw) != 0) {
        ::close(fd);
        return nullptr;
    }
    result = SerialResult::Ok;
    return std::make_unique<HostSerialPort>(fd, original);
}

}  // namespace svnx
