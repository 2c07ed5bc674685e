// Machine queries: what start-up asks of the PC.
#pragma once

#include <cstdint>
#include <string>

namespace svnx {

enum class ProcessorClass { I8086, I80186, I80286OrLater };

class Machine {
  public:
    virtual ~Machine() = default;

    // The command tail as typed after the program name (words joined by blanks).
    virtual std::string commandTail() const = 0;
    virtual int baseMemoryKilobytes() const = 0;
    virtual std::uint64_t freeMemoryBytes() const = 0;
    virtual int printerCount() const = 0;
    virtual ProcessorClass processor() const = 0;
    // The program's own file, as DOS code sees it ("C:\SVNX\SVNX.EXE").
    virtual std::string programPath() const = 0;
    // The installation is configured for a network.
    virtual bool networkConfigured() const = 0;
    // A network answers the multiplex installation checks (program folder or a mapped drive
    // lies on a network file system).
    virtual bool networkDetected() const = 0;
    virtual bool shareInstalled() const = 0;
    // The program file carries the hidden attribute: new users may not make their own user
    // directory (set with SVNX_NEW_USERS=0).
    virtual bool programFileHidden() const = 0;
    // Written into the BIOS printer time-out bytes; kept, touches no hardware.
    virtual void setPrinterTimeout(int value) = 0;
    virtual int printerTimeout() const = 0;
    // The seconds an empty loop of `steps` steps takes (calibration).
    virtual double timeEmptyLoop(long steps) = 0;
};

}  // namespace svnx
