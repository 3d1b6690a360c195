#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The process's own command line and standard streams, in UTF-8 on every
// system. Each system has its own implementation file.

enum class StandardStream { Output, Error };

// The arguments as the user typed them, program name first, in UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Writes UTF-8 text (or, for export, any bytes) to the stream. A console
// shows it as text; a file or a pipe gets the bytes unchanged. False when
// the stream refused it.
bool WriteStandard(StandardStream stream, const char* bytes, std::size_t size);

// True when the stream is a terminal (a console on Windows) that a person
// reads, rather than a file or a pipe.
bool IsTerminal(StandardStream stream);
