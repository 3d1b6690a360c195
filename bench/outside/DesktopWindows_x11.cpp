/*
 * Reads what other programs' top-level windows say of themselves over an xcb connection, sends
 * them ping and close messages, and recognises the answer to a ping. InternDesktopAtoms comes
 * first, since the other exported functions take its result. Property requests are queued before
 * any reply is awaited, to save round trips, and a failed reply leaves the default value. Sent
 * messages are only queued here, so the caller has to flush the connection before it waits for an
 * effect.
 */
#include "DesktopWindows_x11.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb hands out replies allocated with malloc, which the caller must free.
template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// Waits for the server's answer, so each name costs a round trip. The 0 for only_if_exists makes
// the server create an atom it does not know yet.
xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Only queues the request; PropertyReply waits for the answer. The length counts 4-byte units:
// 16384 x 4 = 65536 bytes.
xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t property, xcb_atom_t type) {
    // 64 KiB of a title or a protocol list is more than any window sets.
    return xcb_get_property(connection, 0, window, property, type, 0, 16384);
}

// Null when the request failed, for instance because the window has gone in the meantime; callers
// must check.
Owned<xcb_get_property_reply_t> PropertyReply(xcb_connection_t* connection,
                                              xcb_get_property_cookie_t cookie) {
    return Owned<xcb_get_property_reply_t>(xcb_get_property_reply(connection, cookie, nullptr),
                                           &std::free);
}

// A missing property has format 0 and so gives an empty string. The value has no terminating zero,
// hence the explicit length.
std::string TextOf(const xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 8) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply)),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply)));
}

void SendProtocol(xcb_connection_t* connection, const DesktopAtoms& atoms, xcb_window_t window,
                  xcb_atom_t protocol, std::uint32_t stamp) {
    xcb_client_message_event_t event;
    // Cleared first, so that the data words not set below go out as zeros rather than as stack
    // contents.
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atoms.wmProtocols;
    event.data.data32[0] = protocol;
    event.data.data32[1] = stamp;
    // A ping needs the window here: the answer arrives with the root as its window, and
    // IsPingAnswer finds the pinged one in this word.
    event.data.data32[2] = window;
    // An empty mask: the event goes to the window's own client only.
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
}

}  // namespace

DesktopAtoms InternDesktopAtoms(xcb_connection_t* connection) {
    DesktopAtoms atoms;
    atoms.wmProtocols = Intern(connection, "WM_PROTOCOLS");
    atoms.wmDeleteWindow = Intern(connection, "WM_DELETE_WINDOW");
    atoms.netWmPing = Intern(connection, "_NET_WM_PING");
    atoms.netWmPid = Intern(connection, "_NET_WM_PID");
    atoms.netWmName = Intern(connection, "_NET_WM_NAME");
    atoms.utf8String = Intern(connection, "UTF8_STRING");
    return atoms;
}

WindowFacts ReadWindowFacts(xcb_connection_t* connection, const DesktopAtoms& atoms,
                            xcb_window_t window) {
    // All three asked at once: one round trip.
    const auto pidCookie = AskProperty(connection, window, atoms.netWmPid, XCB_ATOM_CARDINAL);
    const auto protocolsCookie = AskProperty(connection, window, atoms.wmProtocols, XCB_ATOM_ATOM);
    WindowFacts facts;
    // Called before the two replies above are collected: its own requests join theirs in the
    // queue, and one wait serves them all.
    facts.title = ReadTitle(connection, atoms, window);

    const auto pid = PropertyReply(connection, pidCookie);
    // The format and length are checked before a word is read; otherwise pid stays -1. The value
    // is read unsigned and widened to 64 bits, so no pid a window sets can look like -1.
    if (pid && pid->format == 32 && xcb_get_property_value_length(pid.get()) >= 4) {
        facts.pid = *static_cast<const std::uint32_t*>(xcb_get_property_value(pid.get()));
    }
    const auto protocols = PropertyReply(connection, protocolsCookie);
    if (protocols && protocols->format == 32) {
        const auto* list = static_cast<const xcb_atom_t*>(xcb_get_property_value(protocols.get()));
        // The length is in bytes: 12 bytes hold 3 atoms.
        const int count = xcb_get_property_value_length(protocols.get()) / 4;
        for (int i = 0; i < count; ++i) {
            facts.answersPing = facts.answersPing || list[i] == atoms.netWmPing;
            facts.takesDelete = facts.takesDelete || list[i] == atoms.wmDeleteWindow;
        }
    }
    return facts;
}

std::string ReadTitle(xcb_connection_t* connection, const DesktopAtoms& atoms,
                      xcb_window_t window) {
    const auto netCookie = AskProperty(connection, window, atoms.netWmName, atoms.utf8String);
    const auto plainCookie = AskProperty(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY);
    const std::string net = TextOf(PropertyReply(connection, netCookie).get());
    const std::string plain = TextOf(PropertyReply(connection, plainCookie).get());
    // The plain name is used when the other is missing or empty. It was asked for with any type,
    // so its bytes come back in whatever encoding the window chose, unconverted.
    return net.empty() ? plain : net;
}

// The client gives `stamp` back unchanged, so a different one for each ping lets the caller match
// answers to pings.
void SendPing(xcb_connection_t* connection, const DesktopAtoms& atoms, xcb_window_t window,
              std::uint32_t stamp) {
    SendProtocol(connection, atoms, window, atoms.netWmPing, stamp);
}

// A request only: the client decides whether and when the window closes, so the caller has to
// watch for the end itself.
void AskToClose(xcb_connection_t* connection, const DesktopAtoms& atoms, xcb_window_t window) {
    SendProtocol(connection, atoms, window, atoms.wmDeleteWindow, XCB_CURRENT_TIME);
}

// Writes `pinged` and `stamp` only when it returns true.
bool IsPingAnswer(const xcb_client_message_event_t& event, const DesktopAtoms& atoms,
                  xcb_window_t root, xcb_window_t* pinged, std::uint32_t* stamp) {
    // The client sends the ping back to the root window, unchanged but for
    // the event's window; the pinged window is in the third word.
    if (event.format != 32 || event.window != root || event.type != atoms.wmProtocols ||
        event.data.data32[0] != atoms.netWmPing) {
        return false;
    }
    *stamp = event.data.data32[1];
    *pinged = event.data.data32[2];
    return true;
}
