#include "tests/window/WindowFixture.h"

#include <QMenu>
#include <QtTest>

// Drags are driven through the handlers with the pointer's screen position, which for a
// window where it was last put equals its client origin plus the event's position.
class TestDragging : public QObject {
    Q_OBJECT

    static void press(TFormLineal& f, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        f.zvXYRul1MouseDown(b, p.x(), p.y());
    }
    // Moves the pointer to a screen position with the given buttons held.
    static void moveTo(TFormLineal& f, QPoint global, Qt::MouseButtons buttons = Qt::LeftButton) {
        const QPoint origin(f.Left() + f.clientRectangle().x(), f.Top() + f.clientRectangle().y());
        const QPoint local = global - origin;
        f.zvXYRul1MouseMove(buttons, local.x(), local.y(), global);
    }

private Q_SLOTS:
    void dragMovesByPointerTravel() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        f.setBounds(300, 400, 525, 27);
        press(f, QPoint(100, 20));
        moveTo(f, QPoint(300 + 100 + 50, 400 + 20 - 30));
        QCOMPARE(QPoint(f.Left(), f.Top()), QPoint(350, 370));
        // The press point stays; a further move goes on from it.
        moveTo(f, QPoint(300 + 100 + 60, 400 + 20 - 30));
        QCOMPARE(QPoint(f.Left(), f.Top()), QPoint(360, 370));
        QCOMPARE(f.pressPosition(), QPoint(100, 20));
    }

    void onlyTheLeftButtonDrags_data() {
        QTest::addColumn<int>("buttons");
        QTest::newRow("none") << int(Qt::NoButton);
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }
    void onlyTheLeftButtonDrags() {
        QFETCH(int, buttons);
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        f.setBounds(300, 400, 525, 27);
        press(f, QPoint(100, 20), Qt::RightButton);
        QCOMPARE(f.pressPosition(), QPoint(100, 20));
        moveTo(f, QPoint(600, 300), Qt::MouseButtons(buttons));
        QCOMPARE(QPoint(f.Left(), f.Top()), QPoint(300, 400));
    }

    // Where the window lands, the thresholds included, from either orientation.
    void snapping_data() {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("frame");
        QTest::addColumn<QPoint>("target");   // window top-left the drag asks for
        QTest::addColumn<QString>("outcome"); // "none", "top", "left"
        QTest::newRow("top -10 stays") << false << false << QPoint(300, -10) << "none";
        QTest::newRow("top -11 snaps") << false << false << QPoint(300, -11) << "top";
        QTest::newRow("left -10 stays") << false << false << QPoint(-10, 300) << "none";
        QTest::newRow("left -11 snaps") << false << false << QPoint(-11, 300) << "left";
        QTest::newRow("corner is top") << false << false << QPoint(-50, -50) << "top";
        QTest::newRow("vertical to top") << true << false << QPoint(0, -15) << "top";
        QTest::newRow("vertical to left") << true << false << QPoint(-15, 100) << "left";
        QTest::newRow("horizontal to left") << false << false << QPoint(-15, 100) << "left";
        QTest::newRow("framed top") << false << true << QPoint(200, -30) << "top";
        QTest::newRow("framed left") << true << true << QPoint(-30, 200) << "left";
        QTest::newRow("framed horizontal to left") << false << true << QPoint(-30, 200) << "left";
    }
    void snapping() {
        QFETCH(bool, vertical);
        QFETCH(bool, frame);
        QFETCH(QPoint, target);
        QFETCH(QString, outcome);
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        if (vertical) f.VertikalClick();
        if (frame) f.TitelClick();
        f.setBounds(300, 400, f.Width(), f.Height());
        const QSize before(f.Width(), f.Height());
        const QPoint grab(5, 5);
        press(f, grab);
        moveTo(f, target + f.clientRectangle().topLeft() + grab);
        const QRect desktop = zv::desktopRect();
        if (outcome == QLatin1String("none")) {
            QCOMPARE(QPoint(f.Left(), f.Top()), target);
            QCOMPARE(QSize(f.Width(), f.Height()), before);
        } else if (outcome == QLatin1String("top")) {
            QCOMPARE(f.geometry(), QRect(0, 0, desktop.width(), frame ? 54 : 27));
            QVERIFY(!f.commands().item(Cmd::Vertikal)->Checked());
            QCOMPARE(f.zvXYRul1->PositionH(), TzvXYRul::alhBottom);
        } else {
            QCOMPARE(f.geometry(), QRect(0, 0, frame ? 35 : 27, desktop.height()));
            QVERIFY(f.commands().item(Cmd::Vertikal)->Checked());
            QCOMPARE(f.zvXYRul1->PositionV(), TzvXYRul::alvRight);
        }
    }

    void keepsSnappingNearTheEdgeThenFollows() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        f.setBounds(300, 400, 525, 27);
        press(f, QPoint(100, 20));
        moveTo(f, QPoint(400, 5)); // top becomes -15
        QCOMPARE(QPoint(f.Left(), f.Top()), QPoint(0, 0));
        moveTo(f, QPoint(420, 6)); // still above -10: snaps again
        QCOMPARE(QPoint(f.Left(), f.Top()), QPoint(0, 0));
        moveTo(f, QPoint(420, 300)); // away: follows with the snapped length
        QCOMPARE(QPoint(f.Left(), f.Top()), QPoint(320, 280));
        QCOMPARE(f.Width(), zv::desktopRect().width());
    }

    // Each pointer event reaches the window system as one geometry request, a snap
    // included (which sets place, orientation and length in turn): no size or place in
    // between is ever shown. The pointer's position comes from the event itself.
    void oneGeometryRequestPerPointerEvent_data() {
        QTest::addColumn<QPoint>("pointer"); // screen position of the move
        QTest::addColumn<QRect>("result");
        QTest::addColumn<int>("requests");
        const QRect d = zv::desktopRect();
        QTest::newRow("move") << QPoint(450, 390) << QRect(350, 370, 525, 27) << 1;
        QTest::newRow("snap at the top") << QPoint(400, 5) << QRect(0, 0, d.width(), 27) << 1;
        QTest::newRow("snap at the left") << QPoint(5, 300) << QRect(0, 0, 27, d.height()) << 1;
        QTest::newRow("no move") << QPoint(400, 420) << QRect(300, 400, 525, 27) << 0;
    }
    void oneGeometryRequestPerPointerEvent() {
        QFETCH(QPoint, pointer);
        QFETCH(QRect, result);
        QFETCH(int, requests);
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.setBounds(300, 400, 525, 27);
        QTest::mousePress(f.zvXYRul1, Qt::LeftButton, {}, QPoint(100, 20));
        const int before = f.geometryRequests();
        // The local position is left stale on purpose: only the screen position counts.
        QMouseEvent move(QEvent::MouseMove, QPointF(100, 20), QPointF(pointer), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.zvXYRul1, &move);
        QCOMPARE(f.geometryRequests() - before, requests);
        QCOMPARE(f.geometry(), result);
    }

    void pressOnRulerWithRealEventsDrags() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.setBounds(300, 400, 525, 27);
        QTest::mousePress(f.zvXYRul1, Qt::LeftButton, {}, QPoint(100, 20));
        QCOMPARE(f.pressPosition(), QPoint(100, 20));
        QTest::mouseRelease(f.zvXYRul1, Qt::LeftButton, {}, QPoint(100, 20));
        QTest::mousePress(f.zvXYRul1, Qt::RightButton, {}, QPoint(7, 9));
        QCOMPARE(f.pressPosition(), QPoint(7, 9));
        QTest::mouseRelease(f.zvXYRul1, Qt::RightButton, {}, QPoint(7, 9));
        QTRY_VERIFY(f.PopupMenu1->isVisible());
        f.PopupMenu1->close();
    }
};

QTEST_MAIN(TestDragging)
#include "tst_dragging.moc"
