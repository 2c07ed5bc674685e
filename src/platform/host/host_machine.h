// Machine queries answered by the host: the command line, memory, the configured printers
// and network, and the time of the calibration loop.
#pragma once

#include <functional>
#include <string>

#include "platform/machine.h"

namespace svnx {

struct HostMachineOptions {
    std::string commandTail;
    int printerCount = 0;            // parallel ports mapped to a printer
    bool networkConfigured = false;  // the installation is set up for a network
    bool programFileHidden = false;  // new users may not make a user directory
    // Asked only when the program looks for a network: does its folder or a mapped drive
    // lie on a network file system?
    std::function<bool()> networkProbe;
};

class HostMachine : public Machine {
  public:
    explicit HostMachine(HostMachineOptions options);

    std::string commandTail() const override { return options_.commandTail; }
    int baseMemoryKilobytes() const override { return 640; }
    std::uint64_t freeMemoryBytes() const override;
    int printerCount() const override { return options_.printerCount; }
    ProcessorClass processor() const override { return ProcessorClass::I80286OrLater; }
    std::string programPath() const override { return "C:\\SVNX\\SVNX.EXE"; }
    bool networkConfigured() const override { return options_.networkConfigured; }
    bool networkDetected() const override;
    bool shareInstalled() const override { return true; }
    bool programFileHidden() const override { return options_.programFileHidden; }
    void setPrinterTimeout(int value) override { printerTimeout_ = value; }
    int printerTimeout() const override { return printerTimeout_; }
    double timeEmptyLoop(long steps) override;

  private:
    HostMachineOptions options_;
    int printerTimeout_ = 0;
};

}  // namespace svnx
