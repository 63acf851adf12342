#include "platform/ScreenPixels.h"
#include "platform/X11ScreenReader.h"

#include <QtTest>
#include <xcb/xcb.h>

using Method = zv::X11ScreenReader::Method;

// Reads from a real X server (Xvfb, 1280 x 1024): a window of known colour put on the screen
// with plain xcb, then read back through both methods.
class TestScreenPixelsX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void reads_data();
    void reads();
    void methodsAgree();
    void noServer();

private:
    xcb_connection_t* m_c = nullptr;
};

namespace {
constexpr QRect kSquare(100, 50, 40, 20);
constexpr quint32 kColour = 0x3366CC; // the server's pixel: red in the high byte
} // namespace

void TestScreenPixelsX11::initTestCase() {
    m_c = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(m_c));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    const xcb_window_t w = xcb_generate_id(m_c);
    const quint32 values[] = {kColour, 1};
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, screen->root, kSquare.x(), kSquare.y(),
                      kSquare.width(), kSquare.height(), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(m_c, w);
    xcb_flush(m_c);
    // The window shows once the server has mapped it; a reader sees it then.
    zv::X11ScreenReader probe(Method::GetImage);
    QTRY_COMPARE(probe.read(QRect(kSquare.topLeft(), QSize(1, 1))).pixel(0, 0),
                 0xFF000000u | kColour);
}

void TestScreenPixelsX11::cleanupTestCase() {
    if (m_c) xcb_disconnect(m_c);
}

void TestScreenPixelsX11::reads_data() {
    QTest::addColumn<Method>("method");
    QTest::newRow("GetImage") << Method::GetImage;
    QTest::newRow("XShm") << Method::Shm;
}

void TestScreenPixelsX11::reads() {
    QFETCH(Method, method);
    zv::X11ScreenReader reader(method);
    QVERIFY(!reader.isOpen());

    // Three rows across the square's top edge and its two sides: the root's own background
    // before and after, the square's colour from x = 100 to 139.
    const QImage strip = reader.read(QRect(90, 50, 60, 3));
    QVERIFY(reader.isOpen());
    QCOMPARE(reader.method(), method);
    QCOMPARE(strip.size(), QSize(60, 3));
    QCOMPARE(strip.format(), QImage::Format_RGB32);
    const QRgb square = 0xFF000000u | kColour;
    for (int y = 0; y < 3; ++y) {
        QVERIFY(strip.pixel(9, y) != square);
        QCOMPARE(strip.pixel(10, y), square);
        QCOMPARE(strip.pixel(49, y), square);
        QVERIFY(strip.pixel(50, y) != square);
    }

    // An area reaching off the screen's corner: the part on it read, the rest black.
    const QImage corner = reader.read(QRect(1270, 1020, 20, 10));
    QCOMPARE(corner.size(), QSize(20, 10));
    QCOMPARE(corner.pixel(19, 9), 0xFF000000u);
    QCOMPARE(corner.pixel(10, 0), 0xFF000000u);
    QVERIFY(!reader.read(QRect(-50, -50, 10, 10)).isNull());

    // A smaller area after a larger one, and the larger again (the shared buffer grows and
    // is reused): still the right pixels.
    QCOMPARE(reader.read(QRect(120, 60, 1, 1)).pixel(0, 0), square);
    QCOMPARE(reader.read(QRect(0, 60, 1280, 3)).pixel(139, 2), square);

    reader.close();
    QVERIFY(!reader.isOpen());
    QCOMPARE(reader.read(QRect(101, 51, 1, 1)).pixel(0, 0), square);
}

void TestScreenPixelsX11::methodsAgree() {
    zv::X11ScreenReader plain(Method::GetImage), shared(Method::Shm);
    for (const QRect& r : {QRect(0, 0, 1280, 3), QRect(95, 45, 31, 15), QRect(1275, 40, 31, 15)})
        QCOMPARE(shared.read(r), plain.read(r));
}

void TestScreenPixelsX11::noServer() {
    zv::X11ScreenReader reader(Method::Shm, ":4711");
    QVERIFY(reader.read(QRect(0, 0, 10, 3)).isNull());
    QCOMPARE(reader.failure(), std::optional(zv::ScreenFailure::NoDisplay));
    QVERIFY(!reader.isOpen());

    // The ruler's side of it: one failure, told once, and reading ends for the run.
    zv::ScreenPixels pixels(zv::ScreenAccess::X11);
    QSignalSpy failed(&pixels, &zv::ScreenPixels::failed);
    qputenv("DISPLAY", ":4711");
    pixels.beginHover();
    QVERIFY(pixels.ready());
    QVERIFY(pixels.read(QRect(0, 0, 10, 3)).isNull());
    QCOMPARE(failed.count(), 1);
    QVERIFY(!pixels.ready());
}

QTEST_GUILESS_MAIN(TestScreenPixelsX11)
#include "tst_screenpixels_x11.moc"
