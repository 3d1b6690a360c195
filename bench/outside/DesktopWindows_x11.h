#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>

// What a window manager reads of a top-level window and says to it, over
// xcb: just enough to ping a program's windows and ask one to close.

struct DesktopAtoms {
    xcb_atom_t wmProtocols = XCB_ATOM_NONE;
    xcb_atom_t wmDeleteWindow = XCB_ATOM_NONE;
    xcb_atom_t netWmPing = XCB_ATOM_NONE;
    xcb_atom_t netWmPid = XCB_ATOM_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
};

DesktopAtoms InternDesktopAtoms(xcb_connection_t* connection);

struct WindowFacts {
    std::int64_t pid = -1;     // _NET_WM_PID; -1 when the window does not say
    bool answersPing = false;  // _NET_WM_PING in WM_PROTOCOLS
    bool takesDelete = false;  // WM_DELETE_WINDOW in WM_PROTOCOLS
    std::string title;         // _NET_WM_NAME, else WM_NAME
};

WindowFacts ReadWindowFacts(xcb_connection_t* connection, const DesktopAtoms& atoms,
                            xcb_window_t window);
std::string ReadTitle(xcb_connection_t* connection, const DesktopAtoms& atoms, xcb_window_t window);

void SendPing(xcb_connection_t* connection, const DesktopAtoms& atoms, xcb_window_t window,
              std::uint32_t stamp);
void AskToClose(xcb_connection_t* connection, const DesktopAtoms& atoms, xcb_window_t window);

// True when `event` is a client's answer to a ping: it names the window that
// was pinged and gives back the ping's stamp.
bool IsPingAnswer(const xcb_client_message_event_t& event, const DesktopAtoms& atoms,
                  xcb_window_t root, xcb_window_t* pinged, std::uint32_t* stamp);
