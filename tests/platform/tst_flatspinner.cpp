/*
 * Presses a FlatSpinner with made-up mouse events and checks the number in the line edit beside
 * it, the focus, the timing of the repeat and the painting. Time is simulated: the spinner reads
 * its clock from m_now and its own timer is off, so a repeat step can only come from passAt. A
 * test therefore presses, moves the clock through passAt, and releases. Only the last test goes
 * back to the real clock and timer.
 */
#include "platform/Colors.h"
#include "platform/FlatSpinner.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using Half = FlatSpinner::Half;

class TestFlatSpinner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs init and cleanup around each test function and each data row, so every one
    // starts with fresh widgets, the text "0" and the clock at 1000.
    void init();
    void cleanup();

    void defaults();
    void stepOnPress_data();
    void stepOnPress();
    void repeatSchedule();
    void intervalReachesZero();
    void trackingPausesAndReverses();
    void releaseResetsTheCount();
    void pressMovesFocusToTheEdit();
    void pressDoesNothingWhenTheEditCannotTakeFocus();
    void disabledSpinnerIgnoresTheMouse();
    void looksTheSameWhenDisabled();
    void heldHalfIsSunkenWithArrowShifted();
    void timerDrivesTheRepeat();

private:
    // buttons is what is still held after the event, which is why release passes none while a
    // press and a move keep the left one.
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton);
    void pressAt(QPoint pos) { mouse(QEvent::MouseButtonPress, pos); }
    void moveTo(QPoint pos) { mouse(QEvent::MouseMove, pos); }
    void release() { mouse(QEvent::MouseButtonRelease, QPoint(8, 5), Qt::NoButton); }
    // The clock has to be set first, because the pass compares it with the moment the next step is
    // due.
    void passAt(qint64 t) {
        m_now = t;
        m_spinner->runPass();
    }

    // Positions are relative to the spinner, which init makes 16 wide and 22 high: y = 4 is in the
    // upper half, y = 17 in the lower, and x = 40 is off to the right.
    static constexpr QPoint upPoint{8, 4};
    static constexpr QPoint downPoint{8, 17};
    static constexpr QPoint outside{40, 4};

    // The host owns the three widgets below as their parent. The plain pointers are valid only
    // between init and cleanup.
    std::unique_ptr<QWidget> m_host;
    QLineEdit* m_edit = nullptr;
    QLineEdit* m_other = nullptr;
    FlatSpinner* m_spinner = nullptr;
    qint64 m_now = 0;
};

void TestFlatSpinner::mouse(QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    // In Qt a move event names no button as its cause; the held ones are found in buttons alone.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), QPointF(m_spinner->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    // The event goes straight to the spinner whatever its position, as with a real mouse grab, and
    // has been handled when the call returns.
    QApplication::sendEvent(m_spinner, &e);
}

void TestFlatSpinner::init() {
    m_host = std::make_unique<QWidget>();
    m_host->resize(120, 60);
    m_other = new QLineEdit(m_host.get());
    m_other->setGeometry(60, 10, 41, 21);
    m_edit = new QLineEdit(QStringLiteral("0"), m_host.get());
    m_edit->setGeometry(8, 10, 41, 21);
    m_spinner = new FlatSpinner(m_host.get());
    m_spinner->setGeometry(48, 10, 16, 22);
    m_spinner->setFocusedControl(m_edit);
    m_spinner->setNumberLocale(QLocale::c());
    // Without this, real timer passes could add steps between the ones a test makes.
    m_spinner->setTimerDriven(false);
    m_now = 1000;
    // The lambda reads m_now at each call, so changing the member is enough to move the spinner's
    // time.
    m_spinner->setClock([this] { return m_now; });
    m_host->show();
    // Focus is only reported in an active window, so the tests that look at focusWidget depend on
    // this and on the wait below.
    QApplication::setActiveWindow(m_host.get());
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    // The focus starts away from the spinner's edit, so that a press can be seen to move it there.
    m_other->setFocus();
}

void TestFlatSpinner::cleanup() {
    m_host.reset();
}

void TestFlatSpinner::defaults() {
    // A spinner of its own, since init has already changed settings on the shared one.
    FlatSpinner s;
    QCOMPARE(s.Delta(), 1.0);
    QCOMPARE(s.DelayTime(), 500);
    QCOMPARE(s.Acceleration(), 5);
    QVERIFY(s.AutoRepeat());
    QVERIFY(s.ShowArrows());
    QCOMPARE(s.focusPolicy(), Qt::NoFocus); // never a tab stop, a click leaves focus alone
}

// Each row is one press with the default Delta of 1. Text that is not a number in the row's locale
// must stay exactly as it was.
void TestFlatSpinner::stepOnPress_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("expected");

    QTest::newRow("5 up") << "5"
                          << "C" << true << "6";
    QTest::newRow("5 down") << "5"
                            << "C" << false << "4";
    QTest::newRow("-1 up") << "-1"
                           << "C" << true << "0";
    QTest::newRow("0 down") << "0"
                            << "C" << false << "-1";
    // 1E3 is read as 1000, and the result is written without an exponent.
    QTest::newRow("exponent up") << "1E3"
                                 << "C" << true << "1001";
    QTest::newRow("comma locale up") << "2,5"
                                     << "de_DE" << true << "3,5";
    QTest::newRow("comma locale down through zero") << "0,5"
                                                    << "de_DE" << false << "-0,5";
    // In binary, 1.1 − 1 gives 0.10000000000000009; the text must show the rounded 0,1.
    QTest::newRow("binary noise hidden") << "1,1"
                                         << "de_DE" << false << "0,1";
    // The comma is no decimal sign in the C locale, so this text is not a number there and is left
    // alone.
    QTest::newRow("comma text in C locale") << "2,5"
                                            << "C" << true << "2,5";
    QTest::newRow("hex unchanged") << "$1A"
                                   << "C" << true << "$1A";
    QTest::newRow("empty unchanged") << ""
                                     << "C" << false << "";
    QTest::newRow("word unchanged") << "abc"
                                    << "C" << true << "abc";
}

void TestFlatSpinner::stepOnPress() {
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(bool, up);
    QFETCH(QString, expected);

    // Set before the press, because the step both reads and writes the text in this locale.
    m_spinner->setNumberLocale(QLocale(locale));
    m_edit->setText(text);
    pressAt(up ? upPoint : downPoint);
    QCOMPARE(m_edit->text(), expected); // the first step comes at once
    QVERIFY(m_spinner->isPressed());
    QCOMPARE(m_spinner->sunkenHalf(), up ? Half::Up : Half::Down);
    release();
    // Letting go ends the press without a step of its own.
    QCOMPARE(m_edit->text(), expected);
}

void TestFlatSpinner::repeatSchedule() {
    // Step k+1 falls due 500 − 50(k − 1) ms after step k and is taken once the time is
    // past that moment; passes before it take no step.
    pressAt(upPoint);
    QCOMPARE(m_edit->text(), QStringLiteral("1"));
    // The press at 1000 is step 1, so step 2 is due at 1500 and taken at 1501. The next delay runs
    // from the step itself: 1501 + 450 = 1951, taken at 1952, then 1952 + 400 = 2352, taken at
    // 2353. The second pass at 2353 shows that one moment gives one step.
    const std::vector<std::pair<qint64, QString>> passes = {
        {1001, "1"}, {1499, "1"}, {1500, "1"}, {1501, "2"}, // +500
        {1700, "2"}, {1951, "2"}, {1952, "3"},              // +450
        {2352, "3"}, {2353, "4"},                           // +400
        {2353, "4"}, {2703, "4"}, {2704, "5"},              // +350
    };
    for (const auto& [t, text] : passes) {
        passAt(t);
        QVERIFY2(m_edit->text() == text,
                 qPrintable(
                     QStringLiteral("at %1 ms: %2, expected %3").arg(t).arg(m_edit->text(), text)));
    }
    // The step made by the press is counted too.
    QCOMPARE(m_spinner->stepCount(), 5);
}

void TestFlatSpinner::intervalReachesZero() {
    pressAt(upPoint);
    qint64 t = m_now;
    // 1000 ms is more than the longest delay of 500, so each pass takes exactly one step.
    while (m_spinner->stepCount() < 11) {
        t += 1000;
        passAt(t);
    }
    QCOMPARE(m_edit->text(), QStringLiteral("11"));
    // After 11 steps the delay is 500 − 50 × 10 = 0.
    QCOMPARE(m_spinner->currentInterval(), 0);
    // From here on every pass steps, even with the clock standing still.
    passAt(t);
    QCOMPARE(m_edit->text(), QStringLiteral("12"));
    // The delay is not held at 0 but goes on falling, and a negative one must still mean a step on
    // every pass.
    QCOMPARE(m_spinner->currentInterval(), -50);
    passAt(t);
    passAt(t);
    QCOMPARE(m_edit->text(), QStringLiteral("14"));
}

void TestFlatSpinner::trackingPausesAndReverses() {
    m_edit->setText(QStringLiteral("10"));
    pressAt(upPoint);
    QCOMPARE(m_edit->text(), QStringLiteral("11"));

    moveTo(outside);
    // Off the spinner no half is sunken, yet the press goes on, so coming back needs no new click.
    QCOMPARE(m_spinner->sunkenHalf(), Half::None);
    QVERIFY(m_spinner->isPressed());
    passAt(5000);
    passAt(9000);
    QCOMPARE(m_edit->text(), QStringLiteral("11")); // paused

    // Back on a half: the overdue step comes on the next pass, and the count carried on.
    moveTo(downPoint);
    // The direction follows the half under the pointer and not the one first pressed; the move
    // itself takes no step.
    QCOMPARE(m_spinner->sunkenHalf(), Half::Down);
    passAt(9000);
    // Only one step is taken, 11 to 10, although several delays went by during the pause.
    QCOMPARE(m_edit->text(), QStringLiteral("10"));
    QCOMPARE(m_spinner->stepCount(), 2);
    // Two steps have been taken, so the delay is 450: 9000 + 450 = 9450 is not yet past, 9451 is.
    passAt(9450);
    QCOMPARE(m_edit->text(), QStringLiteral("10"));
    passAt(9451);
    QCOMPARE(m_edit->text(), QStringLiteral("9"));

    // Over the other edge of the spinner counts as off both halves too.
    moveTo(QPoint(8, 30));
    passAt(20000);
    QCOMPARE(m_edit->text(), QStringLiteral("9"));
    moveTo(upPoint);
    passAt(20000);
    QCOMPARE(m_edit->text(), QStringLiteral("10"));
}

void TestFlatSpinner::releaseResetsTheCount() {
    pressAt(upPoint);
    passAt(1501);
    passAt(1952);
    QCOMPARE(m_edit->text(), QStringLiteral("3"));
    release();
    QVERIFY(!m_spinner->isPressed());
    QCOMPARE(m_spinner->sunkenHalf(), Half::None);
    // Long overdue, but after the release a pass has no press to repeat.
    passAt(10000);
    QCOMPARE(m_edit->text(), QStringLiteral("3"));

    m_now = 20000;
    pressAt(downPoint);
    QCOMPARE(m_edit->text(), QStringLiteral("2"));
    // The count starts again at 1, which brings back the full first delay instead of the shortened
    // one.
    QCOMPARE(m_spinner->stepCount(), 1);
    passAt(20500);
    QCOMPARE(m_edit->text(), QStringLiteral("2"));
    passAt(20501); // a full 500 ms again
    QCOMPARE(m_edit->text(), QStringLiteral("1"));
}

void TestFlatSpinner::pressMovesFocusToTheEdit() {
    QCOMPARE(QApplication::focusWidget(), m_other);
    pressAt(upPoint);
    QCOMPARE(QApplication::focusWidget(), m_edit);
    QCOMPARE(m_edit->text(), QStringLiteral("1"));
}

void TestFlatSpinner::pressDoesNothingWhenTheEditCannotTakeFocus() {
    m_edit->setEnabled(false);
    pressAt(upPoint);
    // The edit refuses the focus, so the press is given up before any step, and the later pass
    // finds nothing to repeat.
    QCOMPARE(QApplication::focusWidget(), m_other);
    QVERIFY(!m_spinner->isPressed());
    QCOMPARE(m_spinner->sunkenHalf(), Half::None);
    passAt(5000);
    QCOMPARE(m_edit->text(), QStringLiteral("0"));
}

void TestFlatSpinner::disabledSpinnerIgnoresTheMouse() {
    m_spinner->setEnabled(false);
    pressAt(upPoint);
    passAt(5000);
    release();
    QVERIFY(!m_spinner->isPressed());
    QCOMPARE(m_edit->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), m_other);

    // Disabling while held ends the press.
    m_spinner->setEnabled(true);
    pressAt(upPoint);
    m_spinner->setEnabled(false);
    QVERIFY(!m_spinner->isPressed());
    passAt(9000);
    // The 1 is from the press itself; the pass at 9000 adds nothing.
    QCOMPARE(m_edit->text(), QStringLiteral("1"));
}

void TestFlatSpinner::looksTheSameWhenDisabled() {
    const QImage enabled = m_spinner->grab().toImage();
    m_spinner->setEnabled(false);
    // The pictures are compared pixel by pixel, so any greying of the arrows would show.
    QCOMPARE(m_spinner->grab().toImage(), enabled);
}

namespace {
// Bounding box of the black pixels inside r.
QRect blackBox(const QImage& img, const QRect& r) {
    // Starts as a null rectangle, which a union ignores, and stays null when no pixel is black.
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) == 0) box |= QRect(x, y, 1, 1);
    return box;
}
int blackInRow(const QImage& img, int y, const QRect& r) {
    int n = 0;
    // The comparison counts as 1 or 0. Only pure black is counted, so the shadow colour and the
    // face colour do not disturb the result.
    for (int x = r.left(); x <= r.right(); ++x)
        n += qGray(img.pixel(x, y)) == 0;
    return n;
}
} // namespace

void TestFlatSpinner::heldHalfIsSunkenWithArrowShifted() {
    const QRect up = m_spinner->halfRect(Half::Up);
    const QRect down = m_spinner->halfRect(Half::Down);
    // Together the halves must reach all four edges of the spinner.
    QCOMPARE(up.united(down), m_spinner->rect());

    // The untouched look, kept as the reference for the held, paused and released pictures below.
    const QImage raised = m_spinner->grab().toImage();
    const QRgb white = zv::toQColor(zv::clWhite).rgb();
    const QRgb shadow = zv::toQColor(zv::clBtnShadow).rgb();
    QCOMPARE(raised.pixel(up.topLeft()), white);
    QCOMPARE(raised.pixel(up.bottomRight()), shadow);
    QCOMPARE(raised.pixel(down.topLeft()), white);
    // Five pixels left of the centre is beside the arrow, so the plain face colour must show
    // there.
    QCOMPARE(raised.pixel(up.center() + QPoint(-5, 0)), zv::toQColor(zv::clBtnFace).rgb());

    // Filled triangles: the up arrow widens downwards, the down arrow narrows.
    const QRect upArrow = blackBox(raised, up);
    const QRect downArrow = blackBox(raised, down);
    QVERIFY(!upArrow.isEmpty() && !downArrow.isEmpty());
    // The tip is a single pixel and the base fills the whole width of the box.
    QCOMPARE(blackInRow(raised, upArrow.top(), up), 1);
    QCOMPARE(blackInRow(raised, upArrow.bottom(), up), upArrow.width());
    QCOMPARE(blackInRow(raised, downArrow.top(), down), downArrow.width());
    QCOMPARE(blackInRow(raised, downArrow.bottom(), down), 1);
    // One pixel of tolerance, since a box of even width has no exact middle pixel.
    QVERIFY(qAbs(upArrow.center().x() - up.center().x()) <= 1);

    pressAt(upPoint);
    const QImage held = m_spinner->grab().toImage();
    // The sunken arrow is the same shape moved one pixel right and one down.
    QCOMPARE(blackBox(held, up), upArrow.translated(1, 1));
    // The edge colours change places: the corner that was white is now in shadow.
    QCOMPARE(held.pixel(up.topLeft()), shadow);
    QCOMPARE(blackBox(held, down), downArrow); // the other half stays raised

    moveTo(outside); // off both halves: drawn raised while paused
    QCOMPARE(blackBox(m_spinner->grab().toImage(), up), upArrow);
    release();
    QCOMPARE(m_spinner->grab().toImage(), raised);
}

void TestFlatSpinner::timerDrivesTheRepeat() {
    // With the real clock and timer, holding the button keeps stepping without any
    // further input; how fast is the schedule's business, tested above.
    m_spinner->setClock({});
    m_spinner->setTimerDriven(true);
    // With a starting delay of 0 the later ones are negative, so the test need not wait for a
    // schedule.
    m_spinner->setDelayTime(0); // every pass steps
    pressAt(upPoint);
    // Keeps the event loop running until the condition holds, which is what lets the timer fire.
    QTRY_VERIFY(m_edit->text().toInt() >= 3);
    release();
    const QString stopped = m_edit->text();
    // Runs the event loop a little longer, so that a timer still going after the release would
    // change the text.
    QTest::qWait(20);
    QCOMPARE(m_edit->text(), stopped);
}

QTEST_MAIN(TestFlatSpinner)
#include "tst_flatspinner.moc"
