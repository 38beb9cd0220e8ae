/*
 * Prepares a native X window before it is shown, over the xcb connection Qt already holds: the
 * server can be given a background pixel to paint by itself, and the window manager a list of
 * states to read. Both jobs give up without X11 or once the window is visible. The fill goes from
 * the window's visual to its channel masks and then to one pixel value; the states go from names
 * to atoms. xcb only queues the final requests, so each job ends with a flush.
 */
#include "screens/elements/window_hints.h"

#include <QGuiApplication>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <xcb/xcb.h>

namespace elements {

namespace {

// Waits for the server's answer. The 0 lets the server create a name it does not know yet, so
// XCB_ATOM_NONE means that the request failed.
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

// A channel of 0..255 spread over the bits of `mask`.
std::uint32_t channelBits(int value, std::uint32_t mask) {
    // Without a set bit the loop below would never find its end.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1U) == 0)
        ++shift;
    const std::uint32_t maximum = mask >> shift;
    // Adding 127 rounds to the nearest step: for mask 0xF800 the shift is 11 and the maximum 31,
    // so 128 gives 4095 / 255 = 16, placed as 0x8000.
    return ((static_cast<std::uint32_t>(value) * maximum + 127) / 255) << shift;
}

// The type points into the connection's own setup data and must not be freed; null means not
// found.
struct Visual {
    const xcb_visualtype_t* type = nullptr;
    std::uint8_t depth = 0;
};

Visual visualNamed(xcb_connection_t* connection, xcb_visualid_t id) {
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem;
         xcb_screen_next(&screen))
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
             xcb_depth_next(&depth))
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
                 xcb_visualtype_next(&visual))
                if (visual.data->visual_id == id)
                    return {visual.data, depth.data->depth};
    return {};
}

} // namespace

bool letServerFill(QWindow& window, QColor colour) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || window.isVisible())
        return false;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, id), nullptr);
    if (!attributes)
        return false;
    const Visual visual = visualNamed(connection, attributes->visual);
    // The visual found does not point into this reply, so it outlives it.
    std::free(attributes);
    // Only in a true-colour visual do the masks alone turn a colour into a pixel value.
    if (!visual.type || visual.type->_class != XCB_VISUAL_CLASS_TRUE_COLOR)
        return false;
    const xcb_visualtype_t& masks = *visual.type;
    std::uint32_t pixel = channelBits(colour.red(), masks.red_mask) |
                          channelBits(colour.green(), masks.green_mask) |
                          channelBits(colour.blue(), masks.blue_mask);
    // On a 32-bit visual the bits left over are the alpha: fully opaque.
    if (visual.depth == 32)
        pixel |= ~(masks.red_mask | masks.green_mask | masks.blue_mask);
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXEL, &pixel);
    xcb_flush(connection);
    return true;
}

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
    // 32 is the bits per item, so the length counts atoms, not bytes.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), property, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

} // namespace elements
