// Serial ports COM1..COM4: raw, 300 bit/s, 8 data bits, no parity, 1 stop bit, carrier not
// waited for. A port is open for as long as its object lives; closing puts back every
// setting the port had.
#pragma once

#include <memory>
#include <string_view>

namespace svnx {

enum class SerialResult {
    Ok,
    NotFound,      // no device at the port's path
    NotATerminal,  // the path is not a serial device
    CannotOpen,    // the device refused to open or to take the settings
    TimedOut,      // a write could not go out within its second
    Failed,        // any other device error
};

class SerialPort {
  public:
    virtual ~SerialPort() = default;
    // Sends the bytes; fails when they cannot all go out within one second.
    virtual SerialResult write(std::string_view bytes) = 0;
    // Drops data-terminal-ready where the device has modem-control lines.
    virtual void dropDtr() = 0;
};

class SerialPorts {
  public:
    virtual ~SerialPorts() = default;
    // Opens COM`port` (1..4); nothing, with `result` set, when it cannot.
    virtual std::unique_ptr<SerialPort> open(int port, SerialResult& result) = 0;
};

}  // namespace svnx
