#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

struct xcb_connection_t;

// A connection of the soak's own to the X server. It reads what the window manager publishes of its clients
// many times a second, where starting xprop each time would be too slow, and sends the _NET_WM_PING by which
// a window manager tells whether a window's program still answers.
class XClient final
{
public:
    struct Window
    {
        std::uint32_t id = 0;
        QString title;
        // The client area in screen pixels and the frame the window manager drew around it.
        QRect client;
        QMargins frame;
        bool minimized = false;

        QRect outer() const { return client.marginsAdded(frame); }
    };

    explicit XClient(const QString &display);
    ~XClient();
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    // The empty text once connected, else why not.
    QString error() const;
    QSize screenSize() const;

    // The windows the window manager manages, bottom to top, minimized ones included.
    QList<Window> windows();
    std::uint32_t activeWindow();

    // Asks the window manager to close the window, as a task bar's "Close window" does.
    void close(std::uint32_t window);

    // Whether the program of the window answered a ping within the time; the time it took goes to answerMs.
    bool ping(std::uint32_t window, int milliseconds, qint64 &answerMs);

private:
    std::uint32_t atom(const char *name);
    QByteArray property(std::uint32_t window, std::uint32_t name, std::uint32_t type);
    QList<std::uint32_t> cardinals(std::uint32_t window, std::uint32_t name, std::uint32_t type);
    // Drops the events that the selections on the root window bring besides the ping answers.
    void dropEvents();

    xcb_connection_t *m_connection = nullptr;
    QString m_error;
    std::uint32_t m_root = 0;
    QSize m_screen;
    std::uint32_t m_nextStamp;
    QHash<QByteArray, std::uint32_t> m_atoms;
};
