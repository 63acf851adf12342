#pragma once
#include "platform/ScreenFailure.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <optional>

struct xcb_connection_t;

namespace zv {

// Pixels read from the X server. Its connection is opened on the first read and closed by
// close(), so a session with the features off never connects.
class X11ScreenReader {
public:
    enum class Method {
        GetImage, // the pixels come back in the reply
        Shm,      // the server writes them into shared memory; needs a local server
    };

    // `display` as for xcb_connect: nullptr for $DISPLAY.
    explicit X11ScreenReader(Method preferred = Method::Shm, const char* display = nullptr);
    ~X11ScreenReader();
    X11ScreenReader(const X11ScreenReader&) = delete;
    X11ScreenReader& operator=(const X11ScreenReader&) = delete;

    // The pixels of `area`, or a null picture when the server cannot be read (then
    // failure() says why).
    QImage read(const QRect& area);
    // Drops the connection and the shared memory with the last pixels in it.
    void close();

    bool isOpen() const { return m_connection != nullptr; }
    // The method in use: Shm falls back to GetImage where the server cannot share memory.
    Method method() const { return m_method; }
    std::optional<ScreenFailure> failure() const { return m_failure; }

private:
    bool open();
    bool readGetImage(const QRect& area, QImage& into, QPoint at);
    bool readShm(const QRect& area, QImage& into, QPoint at);
    bool ensureSegment(qsizetype bytes);
    void dropSegment();

    QByteArray m_display;
    bool m_useDefaultDisplay;
    Method m_method;
    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    QRect m_rootRect;
    bool m_swapBytes = false;
    // The shared segment: the server's id for it, the system's, where it is mapped, size.
    quint32 m_shmSeg = 0;
    int m_shmId = -1;
    void* m_shmAddr = nullptr;
    qsizetype m_shmSize = 0;
    std::optional<ScreenFailure> m_failure;
};

} // namespace zv
