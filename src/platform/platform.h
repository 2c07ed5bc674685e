// The PC the program runs on: one object per facility. The terminal implementation serves
// the real program, the virtual one serves the tests.
#pragma once

#include <memory>

#include "platform/clock.h"
#include "platform/command_processor.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/printer.h"
#include "platform/program_file.h"
#include "platform/serial_port.h"
#include "platform/speaker.h"

namespace svnx {

struct Platform {
    virtual ~Platform() = default;
    std::unique_ptr<Console> console;
    std::unique_ptr<Keyboard> keyboard;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Speaker> speaker;
    std::unique_ptr<Files> files;
    std::unique_ptr<Machine> machine;
    std::unique_ptr<Printers> printers;
    std::unique_ptr<ProgramFile> programFile;
    std::unique_ptr<SerialPorts> serialPorts;
    std::unique_ptr<CommandProcessor> commandProcessor;
};

}  // namespace svnx
