#pragma once

// The program's entry function, written once for every platform. It hands
// `commandLine` to StartProgram, which reads the command line the same way on
// every platform: from the system, Windows' UTF-16 one or Linux's
// /proc/self/cmdline. On Linux main passes its own words in `commandLine`
// (ArgumentBlock.h), for a system without /proc; on Windows it is the C
// runtime's ANSI text, which the program leaves unread.
#if defined(_WIN32)
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef char* LPSTR;
#define WINAPI __stdcall
#elif defined(__unix__)
typedef void* HINSTANCE;
typedef char* LPSTR;
#define WINAPI
#else
#error "No entry function for this platform"
#endif

// C linkage: on Windows the C runtime's start-up code calls it by that name.
extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
