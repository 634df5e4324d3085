#include "XClient.h"

#include <QElapsedTimer>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};

template <class Reply>
using Owned = std::unique_ptr<Reply, FreeReply>;

// Far from the server's millisecond times that the window manager's own pings carry.
constexpr std::uint32_t firstStamp = 0x7a000000u;

} // namespace

XClient::XClient(const QString &display)
    : m_nextStamp(firstStamp)
{
    int screenNumber = 0;
    m_connection = xcb_connect(display.toLocal8Bit().constData(), &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        m_error = QStringLiteral("no connection to the X server on %1").arg(display);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_screen = QSize(screens.data->width_in_pixels, screens.data->height_in_pixels);
    // A program answers a ping by sending it back to the root window: Qt for those who select the root's structure
    // notifications, Wine for its substructure notifications.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

XClient::~XClient()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

QString XClient::error() const
{
    return m_error;
}

QSize XClient::screenSize() const
{
    return m_screen;
}

std::uint32_t XClient::atom(const char *name)
{
    const auto known = m_atoms.constFind(QByteArray(name));
    if (known != m_atoms.constEnd())
        return *known;
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    const std::uint32_t value = reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
    m_atoms.insert(QByteArray(name), value);
    return value;
}

QByteArray XClient::property(std::uint32_t window, std::uint32_t name, std::uint32_t type)
{
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 4096), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE)
        return QByteArray();
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QList<std::uint32_t> XClient::cardinals(std::uint32_t window, std::uint32_t name, std::uint32_t type)
{
    const QByteArray bytes = property(window, name, type);
    QList<std::uint32_t> values(bytes.size() / qsizetype(sizeof(std::uint32_t)));
    if (!values.isEmpty())
        std::memcpy(values.data(), bytes.constData(), size_t(values.size()) * sizeof(std::uint32_t));
    return values;
}

QList<XClient::Window> XClient::windows()
{
    dropEvents();
    QList<Window> found;
    if (!m_error.isEmpty())
        return found;
    const std::uint32_t hidden = atom("_NET_WM_STATE_HIDDEN");
    for (const std::uint32_t id : cardinals(m_root, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW)) {
        const Owned<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, id), nullptr));
        const Owned<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, id, m_root, 0, 0), nullptr));
        // Gone since the list was read.
        if (!geometry || !place)
            continue;
        Window window;
        window.id = id;
        window.client = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
        const QByteArray name = property(id, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
        window.title = name.isEmpty() ? QString::fromLatin1(property(id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING))
                                      : QString::fromUtf8(name);
        // left, right, top, bottom
        const QList<std::uint32_t> frame = cardinals(id, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
        if (frame.size() == 4)
            window.frame = QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3]));
        window.minimized = cardinals(id, atom("_NET_WM_STATE"), XCB_ATOM_ATOM).contains(hidden);
        found << window;
    }
    return found;
}

std::uint32_t XClient::activeWindow()
{
    const QList<std::uint32_t> active = cardinals(m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return active.isEmpty() ? 0 : active.front();
}

void XClient::dropEvents()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
        std::free(event);
}

void XClient::close(std::uint32_t window)
{
    if (!m_error.isEmpty())
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("_NET_CLOSE_WINDOW");
    message.data.data32[0] = XCB_CURRENT_TIME;
    // From a pager or task bar: the user's own request.
    message.data.data32[1] = 2;
    xcb_send_event(m_connection, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(m_connection);
}

bool XClient::ping(std::uint32_t window, int milliseconds, qint64 &answerMs)
{
    if (!m_error.isEmpty())
        return false;
    dropEvents();
    const std::uint32_t protocols = atom("WM_PROTOCOLS");
    const std::uint32_t pingAtom = atom("_NET_WM_PING");
    const std::uint32_t stamp = m_nextStamp++;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = pingAtom;
    message.data.data32[1] = stamp;
    message.data.data32[2] = window;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    xcb_flush(m_connection);

    QElapsedTimer clock;
    clock.start();
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            const Owned<xcb_generic_event_t> owned(event);
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto *answer = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (answer->type == protocols && answer->data.data32[0] == pingAtom && answer->data.data32[1] == stamp) {
                answerMs = clock.elapsed();
                return true;
            }
        }
        if (xcb_connection_has_error(m_connection)) {
            m_error = QStringLiteral("the connection to the X server broke");
            return false;
        }
        const qint64 left = milliseconds - clock.elapsed();
        if (left <= 0)
            return false;
        pollfd socket{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&socket, 1, int(left));
    }
}
