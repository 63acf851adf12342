#include "platform/Screen.h"
#include "ruler/Turn.h"
#include "ruler/TurnedPaint.h"
#include "ruler/zvXYRul.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(std::optional<int>)

using R = TzvXYRul;
using zv::turn::TurnedRuler;

namespace {

const QRect kUnturned(300, 300, 400, 27);
const QColor kYellow(255, 255, 128); // the ruler's colour

int distance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
}

// What the control shows, over nothing: what it leaves unpainted stays transparent.
QImage shown(R& r) {
    QImage image(r.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    r.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The flat scale of a ruler of the same state and size.
QImage flatScale(R& turned) {
    R flat;
    flat.setUnits(turned.Units());
    if (turned.HRuler())
        flat.setPositionH(turned.PositionH());
    else
        flat.setPositionV(turned.PositionV());
    flat.setBounds(0, 0, turned.Width(), turned.Height());
    QImage image(flat.size(), QImage::Format_RGB32);
    flat.render(&image);
    return image;
}

// The pixel of the box whose area holds the point (ruler-local) of a turned ruler.
QPoint boxPixelAt(const TurnedRuler& t, QPointF rulerPoint) {
    const QPointF p = t.rulerToBox().map(rulerPoint);
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

bool uniformAround(const QImage& image, int x, int y, const QColor& c) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (!image.rect().contains(p) || image.pixelColor(p) != c) return false;
        }
    return true;
}

// A pixel inside a tick: its neighbours along the tick (across the scale) are alike.
bool inTick(const QImage& image, int x, int y, bool horizontalRuler) {
    const QColor c = image.pixelColor(x, y);
    const QPoint step = horizontalRuler ? QPoint(0, 1) : QPoint(1, 0);
    const QPoint p(x, y);
    return image.rect().contains(p - step) && image.rect().contains(p + step) &&
           image.pixelColor(p - step) == c && image.pixelColor(p + step) == c;
}

} // namespace

class TestTurnedRuler : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> m_window;
    R* m_ruler = nullptr;

    void moveOver(QPoint p) {
        QTest::mouseMove(m_window->windowHandle(), m_ruler->mapTo(m_window.get(), p));
    }
    // A pixel of the control that holds the ruler-local point.
    QPoint at(double along, double across) const {
        return boxPixelAt(TurnedRuler(kUnturned, m_ruler->angle()), QPointF(along, across));
    }

private Q_SLOTS:
    void init() {
        m_window = std::make_unique<QWidget>();
        zv::setScreenPixelsPerInch(*m_window, 96);
        m_window->resize(1000, 700);
        m_ruler = new R(m_window.get());
        m_ruler->setUnits(R::unPixel);
        m_ruler->setBounds(kUnturned.x(), kUnturned.y(), kUnturned.width(), kUnturned.height());
    }
    void cleanup() { m_window.reset(); }

    void drawnTurned_data();
    void drawnTurned();
    void backToFlatIsAsBefore();
    void boundsStayTheUnturnedRuler();
    void pointerProjectedOntoTheAxis();
    void pointerLineAndMarksStandAcrossTheRuler();
    void pointerFollowsAChangeUnderIt_data();
    void pointerFollowsAChangeUnderIt();
};

void TestTurnedRuler::drawnTurned_data() {
    QTest::addColumn<int>("tenths");
    QTest::addColumn<bool>("vertical");
    for (int t : {300, -300, 900, 1800, -1799, 123})
        QTest::addRow("%d", t) << t << false;
    QTest::newRow("vertical, 300") << 300 << true;
}

void TestTurnedRuler::drawnTurned() {
    QFETCH(int, tenths);
    QFETCH(bool, vertical);
    R& r = *m_ruler;
    if (vertical) {
        r.setPositionV(R::alvRight);
        r.setBounds(kUnturned.x(), kUnturned.y(), kUnturned.height(), kUnturned.width());
    }
    const QRect unturned(r.Left(), r.Top(), r.Width(), r.Height());
    const QImage flat = flatScale(r);
    r.setAngle(tenths);
    const TurnedRuler t(unturned, tenths);
    QCOMPARE(r.geometry(), t.box());
    const QImage image = shown(r);

    // Inside the shape every pixel is painted fully, beside it none.
    const QRegion mask = t.maskInBox();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y).alpha(), mask.contains(QPoint(x, y)) ? 255 : 0);

    // Where the flat scale is plain ruler colour, the turned one is too; where it has a tick
    // or a figure along its run, the turned one shows it at the same place along the axis.
    int plain = 0, marked = 0;
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x) {
            const QColor c = flat.pixelColor(x, y);
            const QPoint p = boxPixelAt(t, QPointF(x + 0.5, y + 0.5));
            if (!image.rect().contains(p)) continue;
            if (uniformAround(flat, x, y, kYellow)) {
                ++plain;
                QVERIFY2(distance(image.pixelColor(p), kYellow) <= 2,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            } else if (distance(c, kYellow) > 100 && inTick(flat, x, y, !vertical)) {
                ++marked;
                QVERIFY2(distance(image.pixelColor(p), kYellow) > 25,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    QVERIFY(plain > flat.width() * flat.height() / 3);
    QVERIFY(marked > flat.width() * flat.height() / 50);
}

void TestTurnedRuler::backToFlatIsAsBefore() {
    R& r = *m_ruler;
    QImage before(r.size(), QImage::Format_RGB32);
    r.render(&before);
    const QRect geometry = r.geometry();
    r.setAngle(300);
    shown(r);
    r.setAngle(0);
    QCOMPARE(r.geometry(), geometry);
    QVERIFY(r.testAttribute(Qt::WA_OpaquePaintEvent));
    QImage after(r.size(), QImage::Format_RGB32);
    r.render(&after);
    QCOMPARE(after, before);
}

void TestTurnedRuler::boundsStayTheUnturnedRuler() {
    R& r = *m_ruler;
    r.setAngle(300);
    QCOMPARE(r.angle(), 300);
    QCOMPARE(QRect(r.Left(), r.Top(), r.Width(), r.Height()), kUnturned);
    QCOMPARE(r.geometry(), TurnedRuler(kUnturned, 300).box());
    // Lengthened along its axis, the turning corner staying where it is.
    r.setWidth(500);
    QCOMPARE(QRect(r.Left(), r.Top(), r.Width(), r.Height()), QRect(300, 300, 500, 27));
    QCOMPARE(r.geometry(), TurnedRuler(QRect(300, 300, 500, 27), 300).box());
    // Aligning to a client rectangle, which now is the box, leaves it alone.
    r.setAlign(R::alClient);
    r.alignTo(QRect(0, 0, 1000, 700));
    QCOMPARE(r.Width(), 500);
    // Compare-first, and any angle is taken into the range.
    const int requests = r.repaintRequests();
    r.setAngle(300 + 3600);
    QCOMPARE(r.repaintRequests(), requests);
    r.setAngle(-1800);
    QCOMPARE(r.angle(), 1800);
}

void TestTurnedRuler::pointerProjectedOntoTheAxis() {
    R& r = *m_ruler;
    r.setAngle(300);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    moveOver(at(100.5, 10.5));
    QCOMPARE(r.pointerPosition(), std::optional<int>(100));
    QCOMPARE(r.readoutText(), QStringLiteral("100 pix"));
    // Inside the box, beside the ruler: not over it.
    moveOver(at(100.5, -6));
    QVERIFY(!r.pointerPosition());
    moveOver(at(250.5, 20.5));
    QCOMPARE(r.pointerPosition(), std::optional<int>(250));

    // A mark, and a distance along the axis from it.
    QTest::mouseClick(m_window->windowHandle(), Qt::MiddleButton, {},
                      r.mapTo(m_window.get(), at(250.5, 20.5)));
    QCOMPARE(r.marks(), QList<int>{250});
    moveOver(at(150.5, 3.5));
    QCOMPARE(r.readoutText(), QStringLiteral("Δ -100 pix"));
    // A middle click beside the ruler pins nothing.
    QTest::mouseClick(m_window->windowHandle(), Qt::MiddleButton, {},
                      r.mapTo(m_window.get(), at(50.5, 40)));
    QCOMPARE(r.marks(), QList<int>{250});
}

void TestTurnedRuler::pointerLineAndMarksStandAcrossTheRuler() {
    R& r = *m_ruler;
    r.setAngle(-300);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::mouseClick(m_window->windowHandle(), Qt::MiddleButton, {},
                      r.mapTo(m_window.get(), at(80.5, 5.5)));
    moveOver(at(200.5, 5.5));
    QCOMPARE(r.pointerPosition(), std::optional<int>(200));
    const QImage image = shown(r);
    const TurnedRuler t(kUnturned, -300);
    // Every pixel whose centre lies on the line's middle third is clearly red, or green on
    // the mark's line, across the whole thickness.
    int red = 0, green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const zv::turn::AxisPlace a =
                t.projectFromBox(TurnedRuler::pixelCentre(QPoint(x, y)), true);
            if (!a.over || a.across < 1 || a.across > 26) continue;
            const QColor c = image.pixelColor(x, y);
            if (std::abs(a.along - 200.5) < 0.2) {
                ++red;
                QVERIFY2(c.red() > 200 && c.green() < 200, qPrintable(c.name()));
            } else if (std::abs(a.along - 80.5) < 0.2) {
                ++green;
                QVERIFY2(c.red() < 150 && c.green() > 60, qPrintable(c.name()));
            }
        }
    QVERIFY(red >= 5);
    QVERIFY(green >= 5);
}

QTEST_MAIN(TestTurnedRuler)
#include "tst_turnedruler.moc"

// The ruler turns, moves or changes its length under a resting pointer: the place follows
// what now lies under the pointer, and those who follow it are told, also when the pointer
// is no longer over the ruler (the loupe then goes).
void TestTurnedRuler::pointerFollowsAChangeUnderIt_data() {
    QTest::addColumn<QPoint>("hover"); // flat, ruler-local
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<std::optional<int>>("place");
    const QRect same = kUnturned;
    QTest::newRow("turned away") << QPoint(380, 13) << -150 << same << std::optional<int>();
    QTest::newRow("turned, still over") << QPoint(20, 13) << -10 << same << std::optional<int>(20);
    QTest::newRow("moved along") << QPoint(100, 13) << 0 << same.translated(30, 0)
                                 << std::optional<int>(70);
    QTest::newRow("moved away") << QPoint(100, 13) << 0 << same.translated(0, 100)
                                << std::optional<int>();
    QTest::newRow("shortened past it")
        << QPoint(300, 13) << 0 << QRect(same.topLeft(), QSize(200, 27)) << std::optional<int>();
    QTest::newRow("turned ruler moved along")
        << QPoint(100, 13) << 10 << same.translated(30, 0) << std::optional<int>(70);
}

void TestTurnedRuler::pointerFollowsAChangeUnderIt() {
    QFETCH(QPoint, hover);
    QFETCH(int, tenths);
    QFETCH(QRect, bounds);
    QFETCH(std::optional<int>, place);
    R& r = *m_ruler;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // A turned ruler that moves keeps its angle; the hover is on it as turned.
    const bool moveTurned = tenths != 0 && bounds != kUnturned;
    if (moveTurned) r.setAngle(tenths);
    // From beside the ruler, so that the hover is a move even where the last row's ended.
    moveOver(QPoint(-200, -200));
    moveOver(moveTurned ? at(hover.x() + 0.5, hover.y() + 0.5) : hover);
    QCOMPARE(r.pointerPosition(), std::optional<int>(hover.x()));

    QSignalSpy changed(&r, &R::pointerPlaceChanged);
    if (moveTurned || tenths == 0)
        r.setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    else
        r.setAngle(tenths);
    QTRY_VERIFY(changed.count() > 0);
    QCOMPARE(r.pointerPosition(), place);
    if (!place) {
        // Gone for good: nothing more is said until the pointer comes back.
        QCoreApplication::processEvents();
        const int said = changed.count();
        moveOver(QPoint(-200, -200));
        QCOMPARE(changed.count(), said);
    }
}
