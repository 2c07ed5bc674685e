// The terminal the program runs in, held for the whole run: raw keyboard input (Ctrl-S,
// Ctrl-C and Ctrl-Z arrive as keys), the keyboard reports that tell Ctrl-Enter from Enter,
// bracketed paste, and the signals that end the program, stop and continue it or resize the
// terminal. Everything is restored when the session ends, and also when the process dies
// without unwinding (std::terminate, exit, a second termination signal, a crash or another
// signal whose default action ends the process, which then still takes that action).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace svnx {

class TerminalSession {
  public:
    // Takes over the terminal on standard input and output. Nothing, with `error` set, when
    // they are not a terminal or another session holds it.
    static std::unique_ptr<TerminalSession> open(std::string& error);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    int inputFd() const;
    int outputFd() const;
    // Readable when a signal has arrived; drainSignals() empties it.
    int signalFd() const;
    void drainSignals() const;

    // Throws Interrupted when SIGTERM, SIGHUP or SIGINT has arrived. The request stays: every
    // later wait throws as well, until the program has unwound.
    void throwIfTerminating() const;
    // True once after each change of the terminal's size.
    bool takeResized() const;
    // True once after each request to stop (SIGTSTP, as job control sends it); the program
    // then gives the shell its screen back and calls stop().
    bool takeStopRequest() const;
    // True once after the process was continued (SIGCONT) from a stop it did not make itself
    // through stop(): the shell may have changed the terminal's modes and screen meanwhile.
    bool takeContinued() const;
    // Gives the terminal back in the modes the session found it in and stops the process;
    // returns once it is continued, with the terminal taken again.
    void stop();
    // Puts the terminal in the session's modes again after a stop.
    void retake() const;

    TerminalSize size() const;
    // Writes bytes straight to the terminal.
    void write(std::string_view bytes) const;
    // Discards typed input not yet read.
    void discardInput() const;

    // The bytes that leave the full-screen display, written first when the terminal is
    // restored without unwinding; empty while the normal screen shows.
    void setFullScreenExit(std::string_view bytes);

    // Gives the terminal to another program (a command processor) in the modes the session
    // found it in; Ctrl-C and Ctrl-\ then reach only that program. takeBack() takes it again.
    void handOver();
    void takeBack();

  private:
    TerminalSession() = default;
};

}  // namespace svnx
