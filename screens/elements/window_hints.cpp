#include "screens/elements/window_hints.h"

#include <QGuiApplication>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <string_view>
#include <xcb/xcb.h>

namespace elements {

namespace {

// The 0 passed as only_if_exists makes the server create an unknown atom, so XCB_ATOM_NONE comes
// back here only when the request itself fails. Each call waits for a round trip to the server.
xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

// Qt has no flag for these states. Set on a window that is not mapped, the
// property is read by the window manager when it maps the window, and Qt
// merges its own states into it instead of replacing it.
void keepOutOfTaskbar(QWindow& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || window.isVisible())
        return;
    xcb_connection_t* connection = x11->connection();
    const std::array<xcb_atom_t, 2> states{atomNamed(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           atomNamed(connection, "_NET_WM_STATE_SKIP_PAGER")};
    const xcb_atom_t property = atomNamed(connection, "_NET_WM_STATE");
    if (property == XCB_ATOM_NONE || states[0] == XCB_ATOM_NONE || states[1] == XCB_ATOM_NONE)
        return;
    // With format 32 the length counts 32-bit items, here two atoms, not bytes.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), property, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

} // namespace elements
