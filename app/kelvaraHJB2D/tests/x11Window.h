#ifndef X11WINDOW_H
#define X11WINDOW_H

// A process's top-level window on the X server, closed as a user closes it (a WM_DELETE_WINDOW request
// through the server, which Qt answers without a window manager) and photographed from the server.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>

class X11Connection
{
public:
    X11Connection() { open(); }
    ~X11Connection() { xcb_disconnect(connection); }

    // Connects again, as after a refused first connection of a busy server.
    void open()
    {
        if (connection)
            xcb_disconnect(connection);
        root = 0;
        int screenNumber = 0;
        connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; it.rem && i < screenNumber; ++i)
            xcb_screen_next(&it);
        if (it.rem)
            root = it.data->root;
    }
    X11Connection(const X11Connection &) = delete;
    X11Connection &operator=(const X11Connection &) = delete;

    bool isValid() const { return root != 0 && !xcb_connection_has_error(connection); }

    // The first viewable child of the root window whose _NET_WM_PID is pid, or 0.
    // The process's topmost mapped top-level window (a modal box above its window); with a title, the
    // topmost one of that name.
    xcb_window_t processWindow(qint64 pid, const QByteArray &title = QByteArray())
    {
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        xcb_window_t found = 0;
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        if (!tree)
            return 0;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        // Children come bottom to top.
        for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0 && !found; --i) {
            xcb_get_property_reply_t *property = xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                nullptr);
            const bool ours = property && xcb_get_property_value_length(property) == 4 &&
                              *static_cast<quint32 *>(xcb_get_property_value(property)) == quint32(pid);
            std::free(property);
            if (!ours)
                continue;
            xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr);
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                (title.isEmpty() || name(children[i]) == title))
                found = children[i];
            std::free(attributes);
        }
        std::free(tree);
        return found;
    }

    QSize size(xcb_window_t window)
    {
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        const QSize result = geometry ? QSize(geometry->width, geometry->height) : QSize();
        std::free(geometry);
        return result;
    }

    // The window's top-left corner on the screen, or (-1, -1).
    QPoint position(xcb_window_t window)
    {
        xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
        const QPoint result = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
        std::free(reply);
        return result;
    }

    // What the window shows (a 24-bit server, as Xvfb's default screens are).
    QImage image(xcb_window_t window)
    {
        const QSize s = size(window);
        if (s.isEmpty())
            return QImage();
        xcb_get_image_reply_t *reply = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, s.width(), s.height(), ~0u),
            nullptr);
        QImage picture;
        if (reply && xcb_get_image_data_length(reply) >= s.width() * s.height() * 4)
            picture =
                QImage(xcb_get_image_data(reply), s.width(), s.height(), s.width() * 4, QImage::Format_RGB32)
                    .copy();
        std::free(reply);
        return picture;
    }

    void requestClose(xcb_window_t window)
    {
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(connection);
    }

private:
    // The window's _NET_WM_NAME (UTF-8).
    QByteArray name(xcb_window_t window)
    {
        xcb_get_property_reply_t *property = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 256),
            nullptr);
        QByteArray text;
        if (property)
            text = QByteArray(static_cast<const char *>(xcb_get_property_value(property)),
                              xcb_get_property_value_length(property));
        std::free(property);
        return text;
    }

    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : 0;
        std::free(reply);
        return result;
    }

    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
};

#endif
