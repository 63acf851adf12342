/*
 * Reads rectangles of the root window into pictures over one connection that the first read opens.
 * A read clips its area to the root window, tries shared memory first when that method is in use,
 * and otherwise sends a plain image request; both paths end in the same row copy, which settles
 * byte order and opacity. The shared segment outlives a read and is reused by the next. Once a
 * failure is recorded it stays for the object's life, and further reads return a null picture
 * without connecting again.
 */
#include "platform/X11ScreenReader.h"

#include <QSysInfo>
#include <QtEndian>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace zv {

namespace {

// Copies rows of 32-bit pixels (the server's ZPixmap at depth 24 or 32) into the picture,
// making each one opaque, since Format_RGB32 wants its top byte set.
void copyRows(const uchar* src, int stride, QSize size, bool swap, QImage& into, QPoint at) {
    for (int y = 0; y < size.height(); ++y) {
        const auto* s = reinterpret_cast<const quint32*>(src + qsizetype(y) * stride);
        auto* d = reinterpret_cast<QRgb*>(into.scanLine(at.y() + y)) + at.x();
        for (int x = 0; x < size.width(); ++x) {
            // With swapping on, a pixel 0x00112233 arrives as 0x33221100; it is turned back here
            // and stored as 0xFF112233.
            const quint32 v = swap ? qbswap(s[x]) : s[x];
            d[x] = 0xFF000000u | (v & 0x00FFFFFFu);
        }
    }
}

} // namespace

X11ScreenReader::X11ScreenReader(Method preferred, const char* display)
    : m_display(display), m_useDefaultDisplay(display == nullptr), m_method(preferred) {}

X11ScreenReader::~X11ScreenReader() {
    close();
}

bool X11ScreenReader::open() {
    if (m_connection) return true;
    if (m_failure) return false;
    xcb_connection_t* c =
        xcb_connect(m_useDefaultDisplay ? nullptr : m_display.constData(), nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for and the
    // object still released with xcb_disconnect.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        m_failure = ScreenFailure::NoDisplay;
        return false;
    }
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    // We read true colour with 8 bits a channel in 32-bit pixels, red in the high byte:
    // what every X server of the last twenty years runs at. Anything else we leave alone.
    bool truecolour = false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        if (d.data->depth != screen->root_depth) continue;
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == screen->root_visual)
                truecolour = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                             v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 &&
                             v.data->blue_mask == 0xFF;
        }
    }
    // A depth of 24 does not by itself mean 4 bytes a pixel. The row copy steps by width * 4, so
    // the format's bits per pixel must be 32.
    bool bits32 = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
        if (f.data->depth == screen->root_depth) bits32 = f.data->bits_per_pixel == 32;
    }
    if (!truecolour || !bits32) {
        xcb_disconnect(c);
        m_failure = ScreenFailure::NoDisplay;
        return false;
    }
    m_connection = c;
    m_root = screen->root;
    m_rootRect = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    const bool serverLsb = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    // Swapping is needed only when server and host differ: a little-endian server on a
    // little-endian host compares true with true and leaves the bytes alone.
    m_swapBytes = serverLsb != (QSysInfo::ByteOrder == QSysInfo::LittleEndian);

    if (m_method == Method::Shm) {
        // No reply means the server lacks the extension. A reply does not yet prove that it can
        // attach our memory; that shows at the first shared read, which has its own fallback.
        auto* reply = xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
        if (!reply) m_method = Method::GetImage;
        free(reply);
    }
    return true;
}

// The segment goes first because detaching it needs the connection. After a close without a
// failure, the next read connects again.
void X11ScreenReader::close() {
    dropSegment();
    if (m_connection) xcb_disconnect(m_connection);
    m_connection = nullptr;
}

bool X11ScreenReader::ensureSegment(qsizetype bytes) {
    // A larger segment serves a smaller read, whose rows are packed from its start: one made for
    // 800 x 600 (1920000 bytes) also holds 400 x 300 (480000 bytes).
    if (m_shmAddr && m_shmSize >= bytes) return true;
    dropSegment();
    const int id = shmget(IPC_PRIVATE, size_t(bytes), IPC_CREAT | 0600);
    if (id < 0) return false;
    void* addr = shmat(id, nullptr, 0);
    // shmat reports failure as -1, not null. The segment must be removed here, since System V
    // memory otherwise outlives the process.
    if (addr == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const xcb_shm_seg_t seg = xcb_generate_id(m_connection);
    // The checked request waits for the server's answer, so the removal below cannot overtake the
    // attach.
    xcb_generic_error_t* error =
        xcb_request_check(m_connection, xcb_shm_attach_checked(m_connection, seg, id, 0));
    // Marked for removal once the server has attached, so that it goes with the last user
    // even if we never get to detach (a crash).
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        free(error);
        shmdt(addr);
        return false;
    }
    m_shmSeg = seg;
    m_shmId = id;
    m_shmAddr = addr;
    m_shmSize = bytes;
    return true;
}

void X11ScreenReader::dropSegment() {
    if (!m_shmAddr) return;
    if (m_connection) {
        // Detaching has no reply to wait for, so the flush is what sends it off now rather than
        // with some later request.
        xcb_shm_detach(m_connection, m_shmSeg);
        xcb_flush(m_connection);
    }
    shmdt(m_shmAddr);
    m_shmAddr = nullptr;
    m_shmId = -1;
    m_shmSize = 0;
}

bool X11ScreenReader::readGetImage(const QRect& area, QImage& into, QPoint at) {
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, qint16(area.x()),
                      qint16(area.y()), quint16(area.width()), quint16(area.height()), ~0u),
        &error);
    free(error);
    if (!reply) return false;
    const int length = xcb_get_image_data_length(reply);
    // A short reply is refused before the copy, which would otherwise read past its end.
    const bool whole = qsizetype(length) >= qsizetype(area.width()) * area.height() * 4;
    if (whole)
        copyRows(xcb_get_image_data(reply), area.width() * 4, area.size(), m_swapBytes, into, at);
    free(reply);
    return whole;
}

// The reply carries no pixels, but its arrival means the server has finished writing them, so the
// copy has to come after it.
bool X11ScreenReader::readShm(const QRect& area, QImage& into, QPoint at) {
    const qsizetype bytes = qsizetype(area.width()) * area.height() * 4;
    if (!ensureSegment(bytes)) return false;
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_shm_get_image_reply(m_connection,
                                          xcb_shm_get_image(m_connection, m_root, qint16(area.x()),
                                                            qint16(area.y()), quint16(area.width()),
                                                            quint16(area.height()), ~0u,
                                                            XCB_IMAGE_FORMAT_Z_PIXMAP, m_shmSeg, 0),
                                          &error);
    free(error);
    if (!reply) return false;
    free(reply);
    copyRows(static_cast<const uchar*>(m_shmAddr), area.width() * 4, area.size(), m_swapBytes, into,
             at);
    return true;
}

QImage X11ScreenReader::read(const QRect& area) {
    if (area.isEmpty() || !open()) return {};
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    // The server refuses an area reaching off the root window, so ask for the part on it.
    const QRect onScreen = area.intersected(m_rootRect);
    // An area wholly off the screen gives a black picture, not a null one, which is kept for
    // failure.
    if (onScreen.isEmpty()) return picture;
    // Where the clipped part lands in the picture: an area starting at (-10, 5) is read from (0,
    // 5) and copied to (10, 0), leaving ten black columns on the left.
    const QPoint at = onScreen.topLeft() - area.topLeft();
    if (m_method == Method::Shm && readShm(onScreen, picture, at)) return picture;
    if (m_method == Method::Shm) {
        // A remote server, or shared memory used up: the plain request works everywhere.
        dropSegment();
        m_method = Method::GetImage;
    }
    if (readGetImage(onScreen, picture, at)) return picture;
    m_failure = ScreenFailure::NoDisplay;
    close();
    return {};
}

} // namespace zv
