#pragma once

// The program's entry function, written once for every platform. Its
// arguments are not used: the program reads its command line through
// StartProgram, the same way on every platform.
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
