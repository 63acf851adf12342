#include "dialogs/Angle.h"
#include "ruler/Turn.h"
#include "tests/window/WindowFixture.h"
#include "window/Commands.h"
#include "window/MeasuringAids.h"
#include "window/Turning.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using zv::turn::TurnedRuler;

// The ruler window at an angle: the wheel, the angle's row, how turning meets the other
// commands, and the stored angle.
class TestTurning : public QObject {
    Q_OBJECT

    static Turning& turning(TFormLineal& f) { return *f.findChild<Turning*>(); }
    static void wheel(TFormLineal& f, int delta, Qt::KeyboardModifiers mods) {
        const QPoint at(10, 10);
        QWheelEvent e(QPointF(at), QPointF(f.zvXYRul1->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.zvXYRul1, &e);
    }
    // A notch that reaches the window itself: one that came before a turn, at its place in
    // the window as it was, which may now lie beside the turned ruler.
    static void wheelOnWindow(TFormLineal& f, int delta) {
        const QPoint at(2, 2);
        QWheelEvent e(QPointF(at), QPointF(f.mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&f, &e);
    }
    // The window as a ruler of these unturned bounds turned by the angle must lie: the box
    // on the screen, the shape exactly the turned ruler, the ruler's corner where it was.
    // Worked out at the origin, the same at every place.
    static void verifyLaidOut(TFormLineal& f, const QRect& flat, int tenths) {
        const TurnedRuler t(QRect(QPoint(0, 0), flat.size()), tenths);
        QCOMPARE(f.zvXYRul1->angle(), tenths);
        QCOMPARE(f.bounds(), flat);
        QCOMPARE(f.geometry(), t.box().translated(flat.topLeft()));
        QCOMPARE(f.mask(), tenths ? t.maskInBox() : QRegion());
        QCOMPARE(f.zvXYRul1->Left(), t.pivotInBox().x());
        QCOMPARE(f.zvXYRul1->Top(), t.pivotInBox().y());
        QCOMPARE(f.zvXYRul1->Width(), flat.width());
        QCOMPARE(f.zvXYRul1->Height(), flat.height());
    }

private Q_SLOTS:
    void wheelSteps_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("to");
        const int ctrl = Qt::ControlModifier;
        const int shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
        QTest::newRow("notch up") << 0 << QList<int>{120} << ctrl << 10;
        QTest::newRow("notch down") << 0 << QList<int>{-120} << ctrl << -10;
        QTest::newRow("two notches at once") << 300 << QList<int>{240} << ctrl << 320;
        QTest::newRow("with shift") << 300 << QList<int>{120} << shiftCtrl << 450;
        QTest::newRow("half notches add up") << 0 << QList<int>{60, 60} << ctrl << 10;
        QTest::newRow("half a notch turns nothing") << 0 << QList<int>{60} << ctrl << 0;
        QTest::newRow("over 180 degrees") << 1795 << QList<int>{120} << ctrl << -1795;
        QTest::newRow("below -179,9 degrees") << -1795 << QList<int>{-240} << shiftCtrl << 1505;
        QTest::newRow("back to flat") << 10 << QList<int>{-120} << ctrl << 0;
        QTest::newRow("without Strg") << 0 << QList<int>{120} << int(Qt::NoModifier) << 0;
        QTest::newRow("shift alone") << 0 << QList<int>{120} << int(Qt::ShiftModifier) << 0;
    }
    void wheelSteps() {
        QFETCH(int, from);
        QFETCH(QList<int>, deltas);
        QFETCH(int, mods);
        QFETCH(int, to);
        WindowFixture w;
        TFormLineal& f = w.f();
        f.setBounds(300, 400, 525, 27);
        const QRect flat = f.bounds();
        turning(f).turnTo(from);
        for (int d : deltas)
            wheel(f, d, Qt::KeyboardModifiers(mods));
        verifyLaidOut(f, flat, to);
    }

    // Every notch counts, however fast they come: on the ruler, or on the window beside it.
    void wheelStormCountsEveryNotch_data() {
        QTest::addColumn<int>("ups");
        QTest::addColumn<int>("downs");
        QTest::newRow("5 notches up") << 5 << 0;
        QTest::newRow("2000 notches netting +30") << 1015 << 985;
        QTest::newRow("up and down netting 0") << 1000 << 1000;
    }
    void wheelStormCountsEveryNotch() {
        QFETCH(int, ups);
        QFETCH(int, downs);
        WindowFixture w;
        TFormLineal& f = w.f();
        f.setBounds(300, 400, 525, 27);
        const QRect flat = f.bounds();
        turning(f).turnTo(300);
        // Every other notch lands beside the ruler, in the window.
        for (int i = 0; i < ups + downs; ++i) {
            const int delta =
                i < 2 * qMin(ups, downs) ? (i % 2 ? -120 : 120) : (ups > downs ? 120 : -120);
            if (i % 2)
                wheelOnWindow(f, delta);
            else
                wheel(f, delta, Qt::ControlModifier);
        }
        verifyLaidOut(f, flat, 300 + 10 * (ups - downs));
    }

    // One notch: one repaint, one request for the window's geometry, one for its shape.
    void oneNotchOneRequestEach_data() {
        QTest::addColumn<int>("from");
        QTest::newRow("from flat") << 0;
        QTest::newRow("turned") << 300;
        QTest::newRow("to flat") << 10;
    }
    void oneNotchOneRequestEach() {
        QFETCH(int, from);
        WindowFixture w;
        TFormLineal& f = w.f();
        turning(f).turnTo(from);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const int repaints = f.zvXYRul1->repaintRequests();
        const int geometry = f.geometryRequests();
        const int shapes = turning(f).shapeRequests();
        wheel(f, -120, Qt::ControlModifier);
        QCOMPARE(f.zvXYRul1->angle(), from - 10);
        QCOMPARE(f.zvXYRul1->repaintRequests() - repaints, 1);
        QCOMPARE(f.geometryRequests() - geometry, 1);
        QCOMPARE(turning(f).shapeRequests() - shapes, 1);
    }

    void angleRowOpensTheDialog_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("to");
        QTest::newRow("comma") << "30,5" << true << 305;
        QTest::newRow("point") << "-12.5" << true << -125;
        QTest::newRow("cancelled") << "45" << false << 100;
    }
    void angleRowOpensTheDialog() {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(int, to);
        WindowFixture w;
        TFormLineal& f = w.f();
        turning(f).turnTo(100);
        int shownWith = -1;
        zv::setDialogRunner(f, [&](QDialog& d) {
            auto* dialog = qobject_cast<AngleDialog*>(&d);
            if (!dialog) return int(QDialog::Rejected);
            shownWith = zv::turn::parseEntry(dialog->EditAngle->text()).tenths;
            dialog->EditAngle->setText(typed);
            (ok ? dialog->btnOK : dialog->btnCancel)->click();
            return dialog->result();
        });
        f.commands().item(QStringLiteral("Winkel"))->trigger();
        QCOMPARE(shownWith, 100);
        QCOMPARE(f.zvXYRul1->angle(), to);
        QVERIFY(w.errors.isEmpty());
    }

    // "Vertikal" lays a turned ruler flat; the next "Vertikal" turns it upright, from the
    // same corner.
    void vertikalFirstLaysFlat() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.setBounds(300, 400, 525, 27);
        turning(f).turnTo(300);
        f.commands().run(Cmd::Vertikal);
        QCOMPARE(f.zvXYRul1->angle(), 0);
        QVERIFY(!f.commands().item(Cmd::Vertikal)->Checked());
        QVERIFY(f.zvXYRul1->HRuler());
        QCOMPARE(f.geometry(), QRect(300, 400, 525, 27));
        f.commands().run(Cmd::Vertikal);
        QCOMPARE(f.zvXYRul1->angle(), 0);
        QVERIFY(f.commands().item(Cmd::Vertikal)->Checked());
        QVERIFY(!f.zvXYRul1->HRuler());
        QCOMPARE(f.geometry(), QRect(300, 400, 27, 525));
        QVERIFY(f.mask().isEmpty());
    }

    // The frame belongs to the flat ruler: not offered while turned, and no turn while on.
    void frameAndTurningExcludeEachOther() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.setBounds(300, 400, 525, 27);
        turning(f).turnTo(300);
        QVERIFY(!f.commands().item(QStringLiteral("Titel"))->isEnabled());
        f.commands().run(Cmd::Groesse);
        Q_EMIT f.zvXYRul1->DblClick();
        QCOMPARE(f.BorderStyle(), TForm::bsNone);
        verifyLaidOut(f, QRect(300, 400, 525, 27), 300);

        turning(f).turnTo(0);
        QVERIFY(f.commands().item(QStringLiteral("Titel"))->isEnabled());
        f.commands().run(Cmd::Groesse);
        QCOMPARE(f.BorderStyle(), TForm::bsSizeToolWin);
        QVERIFY(!f.commands().item(QStringLiteral("Winkel"))->isEnabled());
        const QRect framed = f.geometry();
        wheel(f, 120, Qt::ControlModifier);
        turning(f).turnTo(300);
        QCOMPARE(f.zvXYRul1->angle(), 0);
        QCOMPARE(f.geometry(), framed);
        f.commands().run(Cmd::Groesse);
        QVERIFY(f.commands().item(QStringLiteral("Winkel"))->isEnabled());
    }

    // Dragging, arrow keys and length keys act on the unturned ruler: the corner moves with
    // the pointer or the key, the length grows along the axis, nothing snaps.
    void movesAndLengthKeysWhileTurned() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.setBounds(300, 400, 525, 27);
        turning(f).turnTo(300);
        const QPoint pivot = TurnedRuler(QRect(0, 0, 525, 27), 300).pivotInBox();

        // Grabbed 5 pixels below the corner, dragged above the desktop's top edge.
        const QPoint grab = pivot + QPoint(0, 5);
        QTest::mousePress(f.zvXYRul1, Qt::LeftButton, {}, grab);
        QMouseEvent move(QEvent::MouseMove, QPointF(grab), QPointF(50, -20), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.zvXYRul1, &move);
        QTest::mouseRelease(f.zvXYRul1, Qt::LeftButton, {}, grab);
        verifyLaidOut(f, QRect(50, -25, 525, 27), 300);
        QVERIFY(!f.commands().item(Cmd::Vertikal)->Checked());

        f.setBounds(300, 400, 525, 27);
        f.commands().run(Cmd::WeitVerschieben, Qt::SHIFT | Qt::Key_Left);
        verifyLaidOut(f, QRect(290, 400, 525, 27), 300);
        f.commands().run(Cmd::VielLaenger, Qt::SHIFT | Qt::CTRL | Qt::Key_Right);
        verifyLaidOut(f, QRect(290, 400, 535, 27), 300);
    }

    // The readout shows the angle; the copied reading is the length alone.
    void copiedReadingWithoutTheAngle() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.zvXYRul1->setUnits(TzvXYRul::unPixel);
        turning(f).turnTo(300);
        // 100 pixels along the axis, 10 into the ruler, from its corner.
        const TurnedRuler t(QRect(QPoint(0, 0), QSize(525, 27)), 300);
        const QPoint at = t.rulerToBox().map(QPointF(100.5, 10.5)).toPoint();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(f.zvXYRul1->mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.zvXYRul1, &move);
        QCOMPARE(f.zvXYRul1->pointerPosition(), std::optional<int>(100));
        f.commands().run(Cmd::Kopieren);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100 pix"));
    }

    void storedAngleRoundTrip() {
        QByteArray ini;
        {
            WindowFixture w;
            w.f().setBounds(300, 400, 525, 27);
            wheel(w.f(), 3 * 120, Qt::ShiftModifier | Qt::ControlModifier);
            w.closeAndDestroy();
            ini = w.iniBytes();
            QVERIFY(ini.contains("[Messhilfen]\r\nWinkel=45.0\r\n"));
            // The Parts' keys describe the unturned ruler.
            QVERIFY(ini.contains("NormalPos=300,400,825,427\r\n"));
            QVERIFY(ini.contains("zvXYRul1.Width=525\r\n"));
            QVERIFY(ini.contains("zvXYRul1.Height=27\r\n"));
        }
        {
            WindowFixture w(ini);
            verifyLaidOut(w.f(), QRect(300, 400, 525, 27), 450);
            w.closeAndDestroy();
            QCOMPARE(w.iniBytes(), ini);
        }
        // Without the key, the same ruler lies flat.
        WindowFixture w(QByteArray(ini).replace("Winkel=45.0\r\n", ""));
        verifyLaidOut(w.f(), QRect(300, 400, 525, 27), 0);
        QCOMPARE(w.f().geometry(), QRect(300, 400, 525, 27));
    }

    void damagedAngleLiesFlatAndStays_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("text") << QByteArray("schief");
        QTest::newRow("comma") << QByteArray("30,0");
        QTest::newRow("out of range") << QByteArray("-180.0");
        QTest::newRow("empty") << QByteArray("");
    }
    void damagedAngleLiesFlatAndStays() {
        QFETCH(QByteArray, value);
        const QByteArray ini =
            "[Lineal]\r\nNormalPos=300,400,825,427\r\n[Messhilfen]\r\nWinkel=" + value + "\r\n";
        {
            WindowFixture w(ini);
            verifyLaidOut(w.f(), QRect(300, 400, 525, 27), 0);
            QVERIFY(w.errors.isEmpty());
            // Lengthened but never turned: the damaged text stays as it is.
            w.f().commands().run(Cmd::Laenger, Qt::CTRL | Qt::Key_Right);
            w.closeAndDestroy();
            QVERIFY(w.iniBytes().contains("\r\nWinkel=" + value + "\r\n"));
        }
        WindowFixture w(ini);
        wheel(w.f(), 120, Qt::ControlModifier);
        w.closeAndDestroy();
        QVERIFY(w.iniBytes().contains("\r\nWinkel=1.0\r\n"));
    }
};

QTEST_MAIN(TestTurning)
#include "tst_turning.moc"
