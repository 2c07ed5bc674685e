// Serial ports on the host: COM1..COM4 are device paths (SVNX_COM1..4, by default
// /dev/ttyS0..3). A port that is not a terminal device is refused.
#pragma once

#include <array>
#include <string>

#include "platform/serial_port.h"

namespace svnx {

using SerialDevicePaths = std::array<std::string, 4>;

// The device paths from the environment, with the defaults for the ones not set.
SerialDevicePaths serialDevicePathsFromEnvironment();

class HostSerialPorts : public SerialPorts {
  public:
    explicit HostSerialPorts(SerialDevicePaths paths) : paths_(std::move(paths)) {}
    std::unique_ptr<SerialPort> open(int port, SerialResult& result) override;

  private:
    SerialDevicePaths paths_;
};

}  // namespace svnx
