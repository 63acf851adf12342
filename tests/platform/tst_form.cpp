#include "platform/Form.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// A form with a size rule like the ruler window's: 40 pixels high, with the frame 60.
// It records each size its resize handling saw and each click of the close button.
class RuledForm : public TForm {
public:
    QList<QSize> handled;
    int closeClicks = 0;

protected:
    void resized() override {
        handled << QSize(Width(), Height());
        setHeight(BorderStyle() == bsNone ? 40 : 60);
    }
    void closeButtonClicked() override {
        ++closeClicks;
        TForm::closeButtonClicked();
    }
};

// Sends a mouse event with its screen position as the form would get it.
void mouse(TForm& f, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(local), QPointF(f.mapToGlobal(local)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(&f, &e);
}

void drag(TForm& f, QPoint from, QPoint by) {
    mouse(f, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(f, QEvent::MouseMove, from + by, Qt::LeftButton);
    mouse(f, QEvent::MouseButtonRelease, from + by, Qt::NoButton);
}
} // namespace

// The form emulation: outer bounds, the frame drawn by the form itself, and one geometry
// request per handler.
class TestForm : public QObject {
    Q_OBJECT

    std::unique_ptr<RuledForm> framed() {
        auto f = std::make_unique<RuledForm>();
        f->setBounds(100, 200, 300, 40);
        f->setBorderStyle(TForm::bsSizeToolWin);
        f->show();
        return f;
    }

private Q_SLOTS:
    void frameGoesInsideTheOuterBounds() {
        RuledForm f;
        f.setBounds(100, 200, 300, 40);
        QCOMPARE(f.clientRectangle(), QRect(0, 0, 300, 40));
        f.setBorderStyle(TForm::bsSizeToolWin);
        QCOMPARE(f.geometry(), QRect(100, 200, 300, 60));
        QCOMPARE(f.clientRectangle(), QRect(4, 21, 292, 35));
        f.setBorderStyle(TForm::bsNone);
        QCOMPARE(f.geometry(), QRect(100, 200, 300, 40));
    }

    void closeButtonClosesOnReleaseInside() {
        auto f = framed();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        const QPoint button(f->Width() - 4 - 2 - 13 / 2, 4 + 8);
        // Pressed, moved off and released outside: nothing.
        mouse(*f, QEvent::MouseButtonPress, button, Qt::LeftButton);
        mouse(*f, QEvent::MouseMove, button + QPoint(-40, 0), Qt::LeftButton);
        mouse(*f, QEvent::MouseButtonRelease, button + QPoint(-40, 0), Qt::NoButton);
        QCOMPARE(f->closeClicks, 0);
        QVERIFY(f->isVisible());
        // Pressed and released on it: closes.
        mouse(*f, QEvent::MouseButtonPress, button, Qt::LeftButton);
        mouse(*f, QEvent::MouseButtonRelease, button, Qt::NoButton);
        QCOMPARE(f->closeClicks, 1);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->geometry(), QRect(100, 200, 300, 60));
    }

    void captionBarMovesTheForm() {
        auto f = framed();
        drag(*f, QPoint(50, 10), QPoint(30, -15));
        QCOMPARE(f->geometry(), QRect(130, 185, 300, 60));
        // A press on the client area is not the frame's.
        drag(*f, QPoint(50, 40), QPoint(30, 30));
        QCOMPARE(f->geometry(), QRect(130, 185, 300, 60));
    }

    // Border drags: each edge moves its own side, the size rule has the last word on the
    // thickness, and the length never goes below the frame's minimum.
    void borderResizeAndItsLimits_data() {
        QTest::addColumn<QPoint>("grab");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRect>("result");
        QTest::newRow("right edge longer")
            << QPoint(298, 40) << QPoint(50, 0) << QRect(100, 200, 350, 60);
        QTest::newRow("left edge longer")
            << QPoint(1, 40) << QPoint(-50, 0) << QRect(50, 200, 350, 60);
        QTest::newRow("right edge to the minimum")
            << QPoint(298, 40) << QPoint(-1000, 0) << QRect(100, 200, 29, 60);
        QTest::newRow("left edge to the minimum")
            << QPoint(1, 40) << QPoint(1000, 0) << QRect(371, 200, 29, 60);
        QTest::newRow("bottom edge: the rule keeps the height")
            << QPoint(150, 58) << QPoint(0, 80) << QRect(100, 200, 300, 60);
        QTest::newRow("corner: length free, height kept")
            << QPoint(298, 58) << QPoint(20, 80) << QRect(100, 200, 320, 60);
    }
    void borderResizeAndItsLimits() {
        QFETCH(QPoint, grab);
        QFETCH(QPoint, by);
        QFETCH(QRect, result);
        auto f = framed();
        drag(*f, grab, by);
        QCOMPARE(f->geometry(), result);
    }

    // Several writes in one handler reach the window system as one request; the values
    // read back inside are the ones just set, and the size rule has run on them.
    void oneRequestPerBatch() {
        RuledForm f;
        f.setBounds(100, 200, 300, 40);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const int before = f.geometryRequests();
        f.handled.clear();
        {
            TForm::GeometryBatch batch(&f);
            f.setLeft(0);
            f.setTop(0);
            f.setWidth(40);
            QCOMPARE(QRect(f.Left(), f.Top(), f.Width(), f.Height()), QRect(0, 0, 40, 40));
            f.setHeight(500); // the rule puts it back at once
            QCOMPARE(f.Height(), 40);
            f.setWidth(700);
            QCOMPARE(f.geometryRequests(), before);
            QCOMPARE(f.geometry(), QRect(100, 200, 300, 40));
        }
        QCOMPARE(f.geometryRequests(), before + 1);
        QCOMPARE(f.geometry(), QRect(0, 0, 700, 40));
        // The rule's own correction is a size change too, handled in turn.
        QCOMPARE(f.handled, (QList<QSize>{{40, 40}, {40, 500}, {40, 40}, {700, 40}}));
        // The window system's resize event afterwards finds nothing left to do.
        QTRY_COMPARE(f.size(), QSize(700, 40));
        QCoreApplication::processEvents();
        QCOMPARE(f.handled.size(), 4);
        // Nested batches apply once, at the outermost end; an unchanged one not at all.
        {
            TForm::GeometryBatch outer(&f);
            {
                TForm::GeometryBatch inner(&f);
                f.setLeft(10);
            }
            f.setTop(20);
        }
        QCOMPARE(f.geometryRequests(), before + 2);
        QCOMPARE(f.geometry(), QRect(10, 20, 700, 40));
        { TForm::GeometryBatch batch(&f); }
        QCOMPARE(f.geometryRequests(), before + 2);
        // A change of stacking re-creates the native window: in a batch it asks for no
        // place of its own, and the batch's one request puts the new window where the
        // form is, moved or not.
        {
            TForm::GeometryBatch batch(&f);
            f.setFormStyle(TForm::fsStayOnTop);
            QCOMPARE(f.geometryRequests(), before + 2);
        }
        QCOMPARE(f.geometryRequests(), before + 3);
        {
            TForm::GeometryBatch batch(&f);
            f.setFormStyle(TForm::fsNormal);
            f.setLeft(30);
        }
        QCOMPARE(f.geometryRequests(), before + 4);
        QCOMPARE(f.geometry(), QRect(30, 20, 700, 40));
        QVERIFY(!(f.windowFlags() & Qt::WindowStaysOnTopHint));
    }

    void boundsStayWithinTheWindowSystemsRange() {
        RuledForm f;
        f.setBounds(INT_MIN, INT_MAX, INT_MAX, 0);
        QCOMPARE(f.geometry(), QRect(-32767, 32767, 32767, 40));
        f.setClientWidth(INT_MAX);
        QCOMPARE(f.Width(), 32767);
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
