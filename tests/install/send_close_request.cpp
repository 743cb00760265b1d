// Asks an X11 window to close the way a window manager does when the user
// presses the window's close button: a WM_DELETE_WINDOW client message. The
// package test uses it to end the installed program through its normal close
// path, so that the exit code it checks is the program's own.
//
//   send_close_request <window id>     (decimal or 0x-hex, on $DISPLAY)
//
// Exit code 0 when the request was delivered, 1 when the window does not take
// close requests, 2 on a usage or connection error.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// A client that does not list WM_DELETE_WINDOW would ignore the message;
// that is a fault worth reporting rather than waiting on.
bool TakesCloseRequests(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols,
                        xcb_atom_t deleteWindow)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, protocols, XCB_ATOM_ATOM, 0, 64),
        nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == deleteWindow)
            return true;
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <window id>\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0' || id == 0) {
        std::fprintf(stderr, "not a window id: %s\n", argv[1]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot connect to the X display\n");
        xcb_disconnect(connection);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(id);
    const xcb_atom_t protocols = InternAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = InternAtom(connection, "WM_DELETE_WINDOW");
    if (!TakesCloseRequests(connection, window, protocols, deleteWindow)) {
        std::fprintf(stderr, "window 0x%lx does not take WM_DELETE_WINDOW\n", id);
        xcb_disconnect(connection);
        return 1;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = protocols;
    event.data.data32[0] = deleteWindow;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    // A round trip makes sure the server has taken the event before we leave.
    const Reply<xcb_get_input_focus_reply_t> sync(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    const bool ok = sync != nullptr && !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return ok ? 0 : 2;
}
