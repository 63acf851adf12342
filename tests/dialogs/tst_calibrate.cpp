/*
 * Tests how a screen's resolution is found by matching a bar on it to an object of known length:
 * pixels per inch = bar × 25,4 / mm. The first tests cover the plain functions in zv::calibrate,
 * which convert, limit, parse and format. The others drive a CalibrationDialog with keys and
 * mouse, starting from a CalibrateInput of monitor, axis and current resolution, and read back the
 * bar, the texts and the CalibrateResult. Bars are whole pixels, so the resolution returned is
 * that of the rounded bar and seldom exactly the one handed in. Expected numbers are worked out by
 * hand, not with the functions under test.
 */
#include "dialogs/Calibrate.h"
#include "dialogs/CalibrationBar.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "tests/common/Modal.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <memory>

using Action = CalibrateResult::Action;
using zv::Axis;
using zv::ResolutionSource;
namespace cal = zv::calibrate;

// Both types appear as table columns, which QtTest keeps in QVariants.
Q_DECLARE_METATYPE(zv::Axis)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// A 27-inch monitor of 2560 x 1440 pixels beside a primary one.
zv::MonitorInfo qhd() {
    // The size gives about 108,9 pixels per inch either way (2560 × 25,4 / 597). Its left edge at
    // 1920 makes positions counted from the desktop's origin differ from those counted from the
    // monitor's own corner.
    return {QStringLiteral("DP-1"), QRect(1920, 0, 2560, 1440), QSizeF(597, 336), false};
}

// The defaults describe the common case, a plausible reported size and the horizontal axis, so
// each test names only what matters to it.
CalibrateInput input(double ppi, ResolutionSource source = ResolutionSource::Reported,
                     Axis axis = Axis::Horizontal, zv::MonitorInfo monitor = qhd()) {
    return {monitor, axis, {ppi, source}};
}

// An accepted result whose resolution lies within half a unit of the last decimal of a
// value worked out by hand (bar × 25,4 / mm).
bool acceptedNear(const CalibrateResult& r, double ppi, double within = 0.005) {
    // The action is compared as well, so a cancelled result fails whatever number it carries.
    return r.action == Action::Accepted && qAbs(r.pixelsPerInch - ppi) < within;
}

} // namespace

class TestCalibrate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pixelsPerInch_data();
    void pixelsPerInch();
    void barPixels_data();
    void barPixels();
    void barRange_data();
    void barRange();
    void parseMillimetres_data();
    void parseMillimetres();
    void formats();

    void controlsAllNamed();
    void monitorText_data();
    void monitorText();
    void startsAtTheCurrentResolution_data();
    void startsAtTheCurrentResolution();
    void arrowKeysWorkWhenOpened_data();
    void arrowKeysWorkWhenOpened();
    void barStopsAtTheLimits_data();
    void barStopsAtTheLimits();
    void mouseDragsTheEnd();
    void okReturnsTheValueShown();
    void resetOnlyWithACalibration();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void otherReferenceKeepsTheResolution();
    void typedLength_data();
    void typedLength();
    void ownLengthTakesTheFocus();
    void referenceTooLongForTheMonitor();
    void verticalBar();
    void placedOnItsMonitor_data();
    void placedOnItsMonitor();
    void readsLikeADialog_data();
    void readsLikeADialog();
    void growsWithALongBar();
    void runsModally();

private:
    // Opens a dialog and waits until its window is active, since key presses reach the focused
    // widget only then. A null return means the wait timed out; QVERIFY returns void and cannot be
    // used in here, so each caller must check the pointer before using it.
    std::unique_ptr<CalibrationDialog> shown(const CalibrateInput& in) {
        auto d = std::make_unique<CalibrationDialog>(in);
        d->show();
        if (!QTest::qWaitForWindowActive(d.get())) return nullptr;
        return d;
    }
};

// Worked example: 324 pixels on 85,6 mm are 324 × 25,4 / 85,6 = 96,14. Results are held within 50
// to 600, so a bar of 1 pixel (0,3 per inch) gives 50 and one of 100000 gives 600. A bar of no
// length gives the lower limit too.
void TestCalibrate::pixelsPerInch_data() {
    QTest::addColumn<int>("bar");
    QTest::addColumn<double>("mm");
    QTest::addColumn<double>("ppi");
    QTest::newRow("card at 96") << 324 << 85.6 << 96.140186916;
    QTest::newRow("4 px per mm") << 400 << 100.0 << 101.6;
    QTest::newRow("8 px per mm") << 800 << 100.0 << 203.2;
    QTest::newRow("exactly 50") << 50 << 25.4 << 50.0;
    QTest::newRow("exactly 600") << 600 << 25.4 << 600.0;
    QTest::newRow("below: 50") << 1 << 85.6 << 50.0;
    QTest::newRow("above: 600") << 100000 << 85.6 << 600.0;
    QTest::newRow("no length: 50") << 0 << 85.6 << 50.0;
}

void TestCalibrate::pixelsPerInch() {
    QFETCH(int, bar);
    QFETCH(double, mm);
    QFETCH(double, ppi);
    QVERIFY2(qAbs(cal::pixelsPerInch(bar, mm) - ppi) < 1e-9,
             qPrintable(QString::number(cal::pixelsPerInch(bar, mm), 'f', 6)));
}

// The reverse direction: ppi × mm / 25,4, rounded to the nearest pixel. The last row comes to 0,02
// pixels, which would round to nothing, and is raised to 1 so that there is always a bar.
void TestCalibrate::barPixels_data() {
    QTest::addColumn<double>("ppi");
    QTest::addColumn<double>("mm");
    QTest::addColumn<int>("bar");
    QTest::newRow("card at 96") << 96.0 << 85.6 << 324;       // 323.53
    QTest::newRow("card at 108.79") << 108.79 << 85.6 << 367; // 366.64
    QTest::newRow("ruler at 101.6") << 101.6 << 100.0 << 400;
    QTest::newRow("card at 600") << 600.0 << 85.6 << 2022; // 2022.05
    QTest::newRow("at least 1") << 50.0 << 0.01 << 1;
}

void TestCalibrate::barPixels() {
    QFETCH(double, ppi);
    QFETCH(double, mm);
    QFETCH(int, bar);
    QCOMPARE(cal::barPixels(ppi, mm), bar);
}

// The ends round inwards: 50 per inch on the card is 168,5 pixels, so the shortest bar is 169,
// while 600 is 2022,05, so the longest is 2022. The maximum is then cut to the room available. On
// one inch the ends are whole numbers, and rounding errors must not turn them into 51 or 599.
void TestCalibrate::barRange_data() {
    QTest::addColumn<double>("mm");
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::newRow("card, room enough") << 85.6 << 5000 << 169 << 2022; // 168.5 .. 2022.0
    QTest::newRow("card, little room") << 85.6 << 800 << 169 << 800;
    QTest::newRow("one inch: the exact ends") << 25.4 << 5000 << 50 << 600;
    QTest::newRow("ruler") << 100.0 << 2000 << 197 << 2000; // 196.9 ..
    // 1000 mm need 1968,5 pixels at 50 per inch but only 1500 are there. The minimum then lies
    // above the maximum, which is how a range says that no bar is possible.
    QTest::newRow("too long for the room") << 1000.0 << 1500 << 1969 << 1500;
}

void TestCalibrate::barRange() {
    QFETCH(double, mm);
    QFETCH(int, available);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    const cal::BarRange r = cal::barRange(mm, available);
    QCOMPARE(r.minimum, minimum);
    QCOMPARE(r.maximum, maximum);
    QCOMPARE(r.valid(), minimum <= maximum);
    if (r.valid()) {
        // pixelsPerInch limits its own result and would hide an end that lies outside. The two
        // checks after it therefore repeat the formula without the limit; 1e-9 allows for
        // floating-point error at the exact ends.
        QVERIFY(cal::pixelsPerInch(r.minimum, mm) >= zv::MinPixelsPerInch);
        QVERIFY(r.minimum * 25.4 / mm >= zv::MinPixelsPerInch - 1e-9);
        QVERIFY(r.maximum * 25.4 / mm <= zv::MaxPixelsPerInch + 1e-9);
    }
}

// Accepted are plain numbers from 10 to 1000, both included, with a comma or a point, blanks
// around them and an optional "mm" in either case. Anything ambiguous is refused rather than
// guessed: in "1.000,5" the point might mark thousands or decimals. 9,99 and 1000,01 lie just
// outside the limits.
void TestCalibrate::parseMillimetres_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("mm");
    using D = std::optional<double>;
    QTest::newRow("decimal comma") << "53,98" << D(53.98);
    QTest::newRow("decimal point") << "53.98" << D(53.98);
    QTest::newRow("whole") << "150" << D(150);
    QTest::newRow("with unit") << "  85,6 mm " << D(85.6);
    QTest::newRow("unit without blank") << "100MM" << D(100);
    QTest::newRow("lower limit") << "10" << D(10);
    QTest::newRow("upper limit") << "1000,0" << D(1000);
    QTest::newRow("empty") << "" << D();
    QTest::newRow("blank") << "   " << D();
    QTest::newRow("letters") << "abc" << D();
    QTest::newRow("too short") << "9,99" << D();
    QTest::newRow("zero") << "0" << D();
    QTest::newRow("negative") << "-50" << D();
    QTest::newRow("too long") << "1000,01" << D();
    QTest::newRow("thousands and decimals") << "1.000,5" << D();
    QTest::newRow("exponent") << "1e2" << D();
    QTest::newRow("two commas") << "85,6,1" << D();
    QTest::newRow("other unit") << "10 cm" << D();
    QTest::newRow("comma only") << "," << D();
    // 5000 digits, a number far beyond what a double can hold, must be refused like any other bad
    // text.
    QTest::newRow("very long") << QString(5000, '5') << D();
}

void TestCalibrate::parseMillimetres() {
    QFETCH(QString, text);
    QFETCH(std::optional<double>, mm);
    const auto got = cal::parseMillimetres(text);
    QCOMPARE(got.has_value(), mm.has_value());
    // Reading *got is allowed here because the comparison above has already ended the test if only
    // one of the two holds a value.
    if (mm) QVERIFY(qAbs(*got - *mm) < 1e-9);
}

// Resolutions keep two decimals, so 96 reads 96,00. Lengths drop the zeros after the comma but not
// those of a whole number: 1000 stays 1000, and without a thousands separator.
void TestCalibrate::formats() {
    QCOMPARE(cal::formatPixelsPerInch(108.789), QStringLiteral("108,79"));
    QCOMPARE(cal::formatPixelsPerInch(96), QStringLiteral("96,00"));
    QCOMPARE(cal::formatMillimetres(85.6), QStringLiteral("85,6"));
    QCOMPARE(cal::formatMillimetres(53.98), QStringLiteral("53,98"));
    QCOMPARE(cal::formatMillimetres(597), QStringLiteral("597"));
    QCOMPARE(cal::formatMillimetres(1000), QStringLiteral("1000"));
}

void TestCalibrate::controlsAllNamed() {
    CalibrationDialog d(input(108.79));
    QCOMPARE(d.objectName(), QStringLiteral("FormCalibrate"));
    QVERIFY(d.isModal());
    // The search takes in nested widgets too, so one added to the dialog later without an object
    // name fails here. The count keeps the loop from passing on an empty list; 14 is the number of
    // names looked up below.
    const QList<QWidget*> all = d.findChildren<QWidget*>();
    QVERIFY(all.size() >= 14);
    for (QWidget* w : all)
        QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
    const QStringList names{"LabelMonitor", "LabelCurrent", "GroupReference", "rbCard",
                            "rbRuler",      "rbOwn",        "EditLength",     "LabelMm",
                            "LabelHint",    "Bar",          "LabelResult",    "btnOK",
                            "btnReset",     "btnCancel"};
    for (const QString& name : names)
        QVERIFY2(d.findChild<QWidget*>(name), qPrintable(name));
    QCOMPARE(d.btnOK->text(), QStringLiteral("OK"));
    QCOMPARE(d.btnReset->text(), QStringLiteral("Zurücksetzen"));
    QCOMPARE(d.btnCancel->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(d.rbCard->text(), QStringLiteral("Bankkarte, lange Seite (85,60 mm)"));
    QCOMPARE(d.rbRuler->text(), QStringLiteral("10 cm eines Lineals"));
    // The bank card is the starting reference, which is why the bar lengths in the tests that
    // follow are for 85,6 mm unless a test picks another.
    QVERIFY(d.rbCard->isChecked());
    QVERIFY(d.btnOK->isDefault());
    QCOMPARE(d.windowTitle(), QStringLiteral("Kalibrieren: waagrecht"));
}

// The two texts are independent: the monitor line judges the reported size, the current line names
// the source handed in. 16 mm for 2560 pixels would be 4064 per inch, far above the limit of 600,
// so that size is called unusable; a size of zero counts as none reported.
void TestCalibrate::monitorText_data() {
    QTest::addColumn<QSizeF>("mm");
    QTest::addColumn<ResolutionSource>("source");
    QTest::addColumn<double>("ppi");
    QTest::addColumn<QString>("monitor");
    QTest::addColumn<QString>("current");
    QTest::newRow("plausible") << QSizeF(597, 336) << ResolutionSource::Reported << 108.91
                               << "DP-1: 2560 × 1440 Pixel, meldet 597 × 336 mm"
                               << "Bisher: 108,91 Pixel pro Zoll (aus der gemeldeten Grösse)";
    QTest::newRow("television") << QSizeF(16, 9) << ResolutionSource::Logical << 96.0
                                << "DP-1: 2560 × 1440 Pixel, meldet 16 × 9 mm, keine "
                                   "brauchbare Grösse"
                                << "Bisher: 96,00 Pixel pro Zoll (logische Auflösung des "
                                   "Desktops)";
    QTest::newRow("nothing") << QSizeF(0, 0) << ResolutionSource::Calibration << 110.5
                             << "DP-1: 2560 × 1440 Pixel, meldet keine Grösse"
                             << "Bisher: 110,50 Pixel pro Zoll (kalibriert)";
    QTest::newRow("fractional") << QSizeF(597.5, 336.25) << ResolutionSource::Reported << 108.8
                                << "DP-1: 2560 × 1440 Pixel, meldet 597,5 × 336,25 mm"
                                << "Bisher: 108,80 Pixel pro Zoll (aus der gemeldeten Grösse)";
}

void TestCalibrate::monitorText() {
    QFETCH(QSizeF, mm);
    QFETCH(ResolutionSource, source);
    QFETCH(double, ppi);
    QFETCH(QString, monitor);
    QFETCH(QString, current);
    zv::MonitorInfo m = qhd();
    // Only the reported size changes from row to row. The resolution is passed in separately, so
    // the "nothing" row can show 110,50 for a monitor without any size.
    m.physicalSizeMm = mm;
    CalibrationDialog d(input(ppi, source, Axis::Horizontal, m));
    QCOMPARE(d.LabelMonitor->text(), monitor);
    QCOMPARE(d.LabelCurrent->text(), current);
}

// The figure shown belongs to the whole-pixel bar, not to the value handed in. 108,79 needs 366,64
// pixels, the bar takes 367, and that reads 108,90. On the card one pixel is worth about 0,3 per
// inch.
void TestCalibrate::startsAtTheCurrentResolution_data() {
    QTest::addColumn<double>("ppi");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("perInch"); // bar × 25,4 / 85,6, worked out by hand
    QTest::newRow("logical 96") << 96.0 << 324 << "96,14";
    QTest::newRow("calibrated 108.79") << 108.79 << 367 << "108,90";
    QTest::newRow("lower limit") << 50.0 << 169 << "50,15";
    QTest::newRow("upper limit") << 600.0 << 2022 << "599,99";
    // A value outside the range handed in: the bar starts at the logical resolution.
    QTest::newRow("nonsense") << 5000.0 << 324 << "96,14";
}

void TestCalibrate::startsAtTheCurrentResolution() {
    QFETCH(double, ppi);
    QFETCH(int, bar);
    QFETCH(QString, perInch);
    // The window it is opened over knows the screen's logical resolution.
    QWidget owner;
    // Counts in the "nonsense" row: 5000 is beyond the limit, so the bar starts from this 96 and
    // gets 324 pixels.
    zv::setScreenPixelsPerInch(owner, 96);
    CalibrationDialog d(input(ppi), &owner);
    QCOMPARE(d.Bar->length(), bar);
    QCOMPARE(d.referenceMillimetres(), std::optional<double>(85.6));
    QCOMPARE(d.LabelResult->text(),
             QStringLiteral("%1 Pixel auf 85,6 mm: %2 Pixel pro Zoll").arg(bar).arg(perInch));
}

// Right and Down lengthen the bar, Left and Up shorten it, by 1 pixel or by 10 with Shift. Two
// presses of Shift+Right lead from 324 to 344 pixels, which is 344 × 25,4 / 85,6 = 102,07.
void TestCalibrate::arrowKeysWorkWhenOpened_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("perInch"); // after two presses, from 324 pixels on 85,6 mm
    QTest::newRow("Right") << int(Qt::Key_Right) << false << 1 << "96,73";
    QTest::newRow("Left") << int(Qt::Key_Left) << false << -1 << "95,55";
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << true << 10 << "102,07";
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << true << -10 << "90,21";
    QTest::newRow("Down") << int(Qt::Key_Down) << false << 1 << "96,73";
    QTest::newRow("Shift+Up") << int(Qt::Key_Up) << true << -10 << "90,21";
}

void TestCalibrate::arrowKeysWorkWhenOpened() {
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(int, change);
    QFETCH(QString, perInch);
    auto d = shown(input(96));
    QVERIFY(d);
    // Straight away, without a click: the bar has the focus.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->Bar));
    const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
    // The key goes to the window and Qt passes it on to the focused widget, as with a real
    // keyboard. Sent straight to the bar, it would work even if the bar had no focus.
    QTest::keyClick(d->windowHandle(), Qt::Key(key), mods);
    QCOMPARE(d->Bar->length(), 324 + change);
    QTest::keyClick(d->windowHandle(), Qt::Key(key), mods);
    const int bar = 324 + 2 * change;
    QCOMPARE(d->Bar->length(), bar);
    QCOMPARE(d->LabelResult->text(),
             QStringLiteral("%1 Pixel auf 85,6 mm: %2 Pixel pro Zoll").arg(bar).arg(perInch));
    // None of these keys may close the dialog or press one of its buttons.
    QVERIFY(d->isVisible());
}

// Each row starts on a limit and pushes past it. One more pixel would be 2023, or 600,28 per inch;
// ten fewer would be 159, or 47,18. The bar must stay where it is, and its value must lie inside
// 50 to 600.
void TestCalibrate::barStopsAtTheLimits_data() {
    QTest::addColumn<double>("ppi");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("bar");
    QTest::addColumn<double>("result"); // bar × 25,4 / 85,6, within the accepted range
    QTest::newRow("upper") << 600.0 << int(Qt::Key_Right) << false << 2022 << 599.986;
    QTest::newRow("lower") << 50.0 << int(Qt::Key_Left) << true << 169 << 50.147;
}

void TestCalibrate::barStopsAtTheLimits() {
    QFETCH(double, ppi);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(int, bar);
    QFETCH(double, result);
    auto d = shown(input(ppi));
    QVERIFY(d);
    QCOMPARE(d->Bar->length(), bar);
    QTest::keyClick(d->windowHandle(), Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(d->Bar->length(), bar);
    // The value is optional, since there is none without a usable reference. The card is selected
    // here, so it can be read directly.
    QVERIFY(qAbs(*d->pixelsPerInch() - result) < 0.0005);
}

void TestCalibrate::mouseDragsTheEnd() {
    auto d = shown(input(96));
    QVERIFY(d);
    // The bar starts Inset pixels into its widget. Pixel 0 of the bar lies at x = inset, so a
    // press at inset + 399 makes it 400 pixels long, counting both ends.
    const int inset = CalibrationBar::Inset;
    const int y = CalibrationBar::Thickness / 2;
    // The pixel under the pointer becomes the bar's last one.
    QTest::mousePress(d->Bar, Qt::LeftButton, {}, QPoint(inset + 399, y));
    QCOMPARE(d->Bar->length(), 400);
    // A drag's move names no button of its own but reports the left one as held, and the event is
    // built by hand to say exactly that.
    QMouseEvent move(QEvent::MouseMove, QPointF(inset + 449, y),
                     d->Bar->mapToGlobal(QPointF(inset + 449, y)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(d->Bar, &move);
    QCOMPARE(d->Bar->length(), 450);
    // Letting go at the same place must leave the length alone: the line below still reads 450
    // pixels.
    QTest::mouseRelease(d->Bar, Qt::LeftButton, {}, QPoint(inset + 449, y));
    QCOMPARE(d->LabelResult->text(),
             QStringLiteral("450 Pixel auf 85,6 mm: 133,53 Pixel pro Zoll"));
    // Dragged before the range's start, the bar stops at the shortest length.
    QTest::mousePress(d->Bar, Qt::LeftButton, {}, QPoint(0, y));
    // The press lies left of the bar's first pixel, yet the result is 169, the shortest bar that
    // still means at least 50 per inch on the card.
    QCOMPARE(d->Bar->length(), 169);
}

void TestCalibrate::okReturnsTheValueShown() {
    auto d = shown(input(96));
    QVERIFY(d);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(d->windowHandle(), Qt::Key_Right, Qt::ShiftModifier);
    // Four steps of 10 from the starting 324.
    QCOMPARE(d->Bar->length(), 364);
    QTest::mouseClick(d->btnOK, Qt::LeftButton);
    QVERIFY(!d->isVisible());
    // The base class is named because the dialog has a result() of its own, which returns a
    // CalibrateResult and hides the one giving QDialog's code.
    QCOMPARE(d->QDialog::result(), int(QDialog::Accepted));
    QVERIFY(acceptedNear(d->result(), 108.009));
    QCOMPARE(d->LabelResult->text(),
             QStringLiteral("364 Pixel auf 85,6 mm: 108,01 Pixel pro Zoll"));

    // Enter presses OK too.
    auto e = shown(input(108.79));
    QVERIFY(e);
    QTest::keyClick(e->windowHandle(), Qt::Key_Return);
    // The bar was never moved, yet 108,900 comes back and not the 108,79 handed in: OK returns
    // what the 367 pixels stand for, the same number the user was shown.
    QVERIFY(acceptedNear(e->result(), 108.900));
}

// There is something to reset only if the current value came from a calibration, so the button is
// off for a reported size and for the logical resolution.
void TestCalibrate::resetOnlyWithACalibration() {
    CalibrationDialog reported(input(108.91, ResolutionSource::Reported));
    QVERIFY(!reported.btnReset->isEnabled());
    CalibrationDialog logical(input(96, ResolutionSource::Logical));
    QVERIFY(!logical.btnReset->isEnabled());

    auto d = shown(input(108.79, ResolutionSource::Calibration));
    QVERIFY(d);
    QVERIFY(d->btnReset->isEnabled());
    QTest::keyClick(d->windowHandle(), Qt::Key_Right); // moving the bar first changes nothing
    QTest::mouseClick(d->btnReset, Qt::LeftButton);
    QVERIFY(!d->isVisible());
    // A reset carries no resolution, hence the 0, even after the bar was moved. The extra
    // parentheses keep the macro from splitting its arguments at the comma inside the braces.
    QCOMPARE(d->result(), (CalibrateResult{Action::Reset, 0}));
}

// The numbers only select a way out in the test: the button, the Escape key or closing the window.
void TestCalibrate::cancelChangesNothing_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Abbrechen") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("closed") << 2;
}

void TestCalibrate::cancelChangesNothing() {
    QFETCH(int, how);
    auto d = shown(input(108.79, ResolutionSource::Calibration));
    QVERIFY(d);
    // Moves the bar first, so that there is a changed value which leaving the dialog must drop.
    QTest::keyClick(d->windowHandle(), Qt::Key_Right, Qt::ShiftModifier);
    if (how == 0)
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    else if (how == 1)
        QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
    else
        d->close();
    QVERIFY(!d->isVisible());
    // All three ways end alike, as a cancellation with 0 for the resolution, so a caller can tell
    // it from OK by the action alone.
    QCOMPARE(d->result(), (CalibrateResult{Action::Cancelled, 0}));
}

// Changing the reference converts the bar's length so that the resolution stays, up to the
// rounding to whole pixels: 342 pixels on the card read 101,48, and 400 on the ruler's 100 mm read
// 101,60.
void TestCalibrate::otherReferenceKeepsTheResolution() {
    auto d = shown(input(101.6));
    QVERIFY(d);
    QCOMPARE(d->Bar->length(), 342); // 342.4
    d->rbRuler->click();
    QCOMPARE(d->referenceMillimetres(), std::optional<double>(100.0));
    // The ruler's 10 cm at the resolution the card gave: 342 * 100 / 85.6 = 399.5.
    QCOMPARE(d->Bar->length(), 400);
    QCOMPARE(d->LabelResult->text(), QStringLiteral("400 Pixel auf 100 mm: 101,60 Pixel pro Zoll"));
    // The arrow key goes to whichever widget has the focus, and a focused radio button would use
    // it to move the choice within its group.
    d->Bar->setFocus();
    QTest::keyClick(d->windowHandle(), Qt::Key_Left);
    QCOMPARE(d->Bar->length(), 399);
    d->rbCard->click();
    // 399 pixels on 100 mm are 101,346 pixels per inch: 85,6 mm are 341,54 pixels.
    QCOMPARE(d->Bar->length(), 342);
}

// In the rows without a value, the bar, resolution and label columns are only fillers; the test
// does not read them.
void TestCalibrate::typedLength_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("mm");
    // At 96 pixels per inch, by hand: the bar is mm × 96 / 25,4 rounded, and it reads as
    // bar × 25,4 / mm.
    QTest::addColumn<int>("bar");
    QTest::addColumn<double>("ppi");
    QTest::addColumn<QString>("label");
    QTest::newRow("decimal comma") << "53,98" << std::optional<double>(53.98) << 204 << 95.991
                                   << "204 Pixel auf 53,98 mm: 95,99 Pixel pro Zoll";
    QTest::newRow("with unit") << "150 mm" << std::optional<double>(150) << 567 << 96.012
                               << "567 Pixel auf 150 mm: 96,01 Pixel pro Zoll";
    QTest::newRow("too short") << "5" << std::optional<double>() << 0 << 0.0 << QString();
    QTest::newRow("not a number") << "zehn" << std::optional<double>() << 0 << 0.0 << QString();
}

void TestCalibrate::typedLength() {
    QFETCH(QString, text);
    QFETCH(std::optional<double>, mm);
    QFETCH(int, bar);
    QFETCH(double, ppi);
    QFETCH(QString, label);
    auto d = shown(input(96));
    QVERIFY(d);
    // The card is still selected at this point. The own-length button is never clicked, so the
    // typing alone has to switch to it.
    d->EditLength->setFocus();
    QTest::keyClicks(d->EditLength, text);
    // Typing a length chooses it.
    QVERIFY(d->rbOwn->isChecked());
    QCOMPARE(d->referenceMillimetres().has_value(), mm.has_value());
    // The text arrives key by key, and "150 mm" passes through "15", a valid length with a bar of
    // 57 pixels that reads 96,52. Carried on from there, 150 mm would get 570 pixels. The expected
    // 567 shows that the starting 96 is used and rounding does not add up while typing.
    if (mm) {
        // The bar at the resolution the dialog started from.
        QCOMPARE(d->Bar->length(), bar);
        QVERIFY(d->btnOK->isEnabled());
        QCOMPARE(d->LabelResult->text(), label);
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        QVERIFY(acceptedNear(d->result(), ppi, 0.0005));
    } else {
        // Without a valid length there is nothing to measure against, so the bar is switched off
        // together with OK and the result line asks for a length instead.
        QVERIFY(!d->btnOK->isEnabled());
        QVERIFY(!d->Bar->isEnabled());
        QCOMPARE(d->LabelResult->text(),
                 QStringLiteral("Bitte eine Länge von 10 bis 1000 mm eingeben."));
        // Enter cannot accept a length that is not valid.
        QTest::keyClick(d->EditLength, Qt::Key_Return);
        // The action is Cancelled until something is accepted, so this shows that Enter did not
        // get round the disabled button.
        QCOMPARE(d->result().action, Action::Cancelled);
        // Back to the card: all is well again.
        d->rbCard->click();
        QVERIFY(d->btnOK->isEnabled());
        // The invalid text left the resolution alone: the card gets the 324 pixels it had at the
        // start.
        QCOMPARE(d->Bar->length(), 324);
    }
}

// Picking the option with the mouse leads straight to typing. The field is still empty, so OK is
// off until a valid length stands in it.
void TestCalibrate::ownLengthTakesTheFocus() {
    auto d = shown(input(96));
    QVERIFY(d);
    QTest::mouseClick(d->rbOwn, Qt::LeftButton);
    QVERIFY(d->rbOwn->isChecked());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->EditLength));
    QVERIFY(!d->btnOK->isEnabled());
    // The keys go to whatever has the focus rather than to the field by name, so they arrive only
    // if the click moved it there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
    QCOMPARE(d->Bar->length(), 378); // 377.95
    QVERIFY(d->btnOK->isEnabled());
}

void TestCalibrate::referenceTooLongForTheMonitor() {
    // 1000 mm need at least 1969 pixels at 50 per inch; a 1280-pixel monitor has not.
    zv::MonitorInfo small{QStringLiteral("HDMI-1"), QRect(0, 0, 1280, 1024), QSizeF(376, 301),
                          true};
    // 86,5 is about what the reported size gives, 1280 × 25,4 / 376, so the start is an ordinary
    // one and only the length typed later causes the refusal.
    auto d = shown(input(86.5, ResolutionSource::Reported, Axis::Horizontal, small));
    QVERIFY(d);
    // The longest bar is the monitor's width less what the dialog reserves and an inset at each
    // end, so the room is even less than 1280.
    QCOMPARE(d->Bar->extent(),
             1280 - CalibrationDialog::ReservedPixels - 2 * CalibrationBar::Inset);
    d->EditLength->setFocus();
    QTest::keyClicks(d->EditLength, QStringLiteral("1000"));
    // 1000 is itself a valid entry, the upper limit. What is missing is room for the bar, so there
    // is no value, and the message differs from the one for an unreadable length.
    QCOMPARE(d->pixelsPerInch(), std::nullopt);
    QVERIFY(!d->btnOK->isEnabled());
    QCOMPARE(d->LabelResult->text(), QStringLiteral("1000 mm sind zu lang für diesen Monitor."));
}

// Along the vertical axis the room comes from the monitor's height of 1440, Down lengthens the bar
// as Right does otherwise, and the mouse counts in y: a press at Inset + 499 gives 500 pixels.
void TestCalibrate::verticalBar() {
    auto d = shown(input(96, ResolutionSource::Logical, Axis::Vertical));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Kalibrieren: senkrecht"));
    QCOMPARE(d->Bar->axis(), Axis::Vertical);
    QVERIFY(d->Bar->height() > d->Bar->width());
    QCOMPARE(d->Bar->extent(),
             1440 - CalibrationDialog::ReservedPixels - 2 * CalibrationBar::Inset);
    QVERIFY(d->LabelHint->text().contains(QStringLiteral("senkrecht")));
    QTest::keyClick(d->windowHandle(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(d->Bar->length(), 334);
    QTest::mousePress(d->Bar, Qt::LeftButton, {},
                      QPoint(CalibrationBar::Thickness / 2, CalibrationBar::Inset + 499));
    QCOMPARE(d->Bar->length(), 500);
}

void TestCalibrate::placedOnItsMonitor_data() {
    QTest::addColumn<Axis>("axis");
    QTest::newRow("horizontal") << Axis::Horizontal;
    QTest::newRow("vertical") << Axis::Vertical;
}

void TestCalibrate::placedOnItsMonitor() {
    QFETCH(Axis, axis);
    auto d = shown(input(108.79, ResolutionSource::Reported, axis));
    QVERIFY(d);
    // This monitor begins at x = 1920, so a dialog placed on the primary screen or around the
    // desktop's origin would lie outside it.
    const QRect monitor = qhd().geometry;
    QVERIFY2(monitor.contains(d->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                  .arg(d->x())
                                                                  .arg(d->y())
                                                                  .arg(d->width())
                                                                  .arg(d->height())));
    // Centred on it.
    QVERIFY(qAbs(d->frameGeometry().center().x() - monitor.center().x()) <= 1);
    // One pixel of tolerance, as the centre of an even width or height falls between two pixels
    // and QRect rounds it.
    QVERIFY(qAbs(d->frameGeometry().center().y() - monitor.center().y()) <= 1);
}

namespace {
// A 22-inch monitor of 1600 x 900 pixels.
zv::MonitorInfo hdPlus() {
    // Narrower than the other monitor, so that long bars come close to its edges.
    return {QStringLiteral("HDMI-1"), QRect(0, 0, 1600, 900), QSizeF(477, 268), true};
}

// The widget's rectangle in its dialog's coordinates.
QRect in(const QWidget* w, const QWidget* dialog) {
    // mapTo() needs the dialog to be an ancestor of the widget. It covers nested layouts and
    // groups, where pos() would count from the immediate parent.
    return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size());
}

// Makes rectangles readable in the messages of failed checks.
QString text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

void TestCalibrate::readsLikeADialog_data() {
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<double>("ppi");
    // Typed into "Eigene Länge"; empty: the bank card.
    QTest::addColumn<QString>("length");
    // Whether the bar, at the length it starts with, fits a dialog of 800 pixels.
    QTest::addColumn<bool>("narrow");
    // In the narrow rows the bars are short: 324 pixels for the card at 96, 539 at 160, and 378
    // for 100 mm. The last two rows need more than 800 for the bar alone.
    QTest::newRow("card at 96") << Axis::Horizontal << 96.0 << QString() << true;
    QTest::newRow("card at 160") << Axis::Horizontal << 160.0 << QString() << true;
    QTest::newRow("ruler's 10 cm at 96") << Axis::Horizontal << 96.0 << "100" << true;
    QTest::newRow("vertical, card at 96") << Axis::Vertical << 96.0 << QString() << true;
    // 300 mm are 1134 pixels at 96 per inch; the card at 400 per inch 1348.
    QTest::newRow("300 mm at 96") << Axis::Horizontal << 96.0 << "300" << false;
    QTest::newRow("card at 400") << Axis::Horizontal << 400.0 << QString() << false;
}

// Looks at the layout as a whole, comparing rectangles in the dialog's coordinates, so the checks
// hold for any font or style that keeps the arrangement.
void TestCalibrate::readsLikeADialog() {
    QFETCH(Axis, axis);
    QFETCH(double, ppi);
    QFETCH(QString, length);
    QFETCH(bool, narrow);
    auto d = shown(input(ppi, ResolutionSource::Reported, axis, hdPlus()));
    QVERIFY(d);
    if (!length.isEmpty()) {
        d->EditLength->setFocus();
        QTest::keyClicks(d->EditLength, length);
        QVERIFY(d->btnOK->isEnabled());
    }
    // The whole bar, with room to pull it longer, inside the dialog, once its layout ran.
    QTRY_VERIFY2(d->rect().contains(in(d->Bar, d.get())),
                 qPrintable(text(in(d->Bar, d.get())) + " in " + text(d->rect())));
    // Taken only after the wait above, since a longer bar changes the layout through posted events
    // and an earlier rectangle could be out of date.
    const QRect bar = in(d->Bar, d.get());
    const int along = axis == Axis::Horizontal ? d->Bar->width() : d->Bar->height();
    // The widget must hold the bar and an inset at each end, measured along the bar's own axis.
    QVERIFY(along >= 2 * CalibrationBar::Inset + d->Bar->length());
    // Every control gets the height it asks for: none squeezed.
    for (QWidget* w : d->findChildren<QWidget*>())
        QVERIFY2(w->height() >= w->minimumSizeHint().height() || !w->isVisible(),
                 qPrintable(w->objectName()));

    // Both the wish and the outcome are checked: the size hint is what the layout asks for, the
    // frame is what the window got.
    if (narrow) {
        QVERIFY2(d->sizeHint().width() <= 800, qPrintable(QString::number(d->sizeHint().width())));
        QVERIFY2(d->frameGeometry().width() <= 800, qPrintable(text(d->frameGeometry())));
    } else {
        // Only as wide as the bar makes it.
        QVERIFY(d->width() <= d->Bar->width() + 100);
    }
    // The instruction wraps to the dialog's width.
    QVERIFY(d->LabelHint->wordWrap());
    // Holds for the wide rows too: a long bar widens the dialog, but the instruction's lines stay
    // short enough to read.
    QVERIFY(in(d->LabelHint, d.get()).right() < 800);
    // Two line heights or more show that the text really wrapped and was given the height for it.
    QVERIFY(d->LabelHint->height() >= 2 * d->LabelHint->fontMetrics().height());

    // The live figure follows the bar: below it, or beside a vertical one.
    const QRect result = in(d->LabelResult, d.get());
    // A vertical bar takes up the dialog's height, so the figure stands to its right there.
    if (axis == Axis::Horizontal)
        QVERIFY2(result.top() > bar.bottom(), qPrintable(text(result) + " / " + text(bar)));
    else
        QVERIFY(result.left() > bar.right());

    // The buttons in one row at the bottom right, below the bar and the figure.
    const QRect ok = in(d->btnOK, d.get());
    const QRect reset = in(d->btnReset, d.get());
    const QRect cancel = in(d->btnCancel, d.get());
    QVERIFY2(ok.top() > bar.bottom(), qPrintable(text(ok) + " / " + text(bar)));
    // Below the figure as well, which matters for a vertical bar, where the figure does not stand
    // under the bar.
    QVERIFY(ok.top() > result.bottom());
    QCOMPARE(reset.top(), ok.top());
    QCOMPARE(cancel.top(), ok.top());
    QVERIFY(ok.right() < reset.left() && reset.right() < cancel.left());
    const QMargins margins = d->layout()->contentsMargins();
    // QRect's right() and bottom() are the last pixels inside, one less than the width and height,
    // hence the - 1. Equality means that only the layout's margin separates the last button from
    // the corner.
    QCOMPARE(cancel.right(), d->width() - 1 - margins.right());
    QCOMPARE(cancel.bottom(), d->height() - 1 - margins.bottom());
}

// Follows the bar from its start to the longest the monitor allows: the widget must grow at every
// step, the dialog must grow with it, and neither may leave the screen.
void TestCalibrate::growsWithALongBar() {
    const zv::MonitorInfo monitor = hdPlus();
    auto d = shown(input(96, ResolutionSource::Reported, Axis::Horizontal, monitor));
    QVERIFY(d);
    QVERIFY(d->width() <= 800);
    const int startWidth = d->Bar->width();
    // Out to the longest bar the monitor has room for: the card at up to 600 per inch
    // would be 2022 pixels.
    for (int i = 0; i < 120; ++i) {
        // 120 steps of 10 could take the bar from 324 to 1524 pixels. That reaches the end as long
        // as the reserve and both insets take at least 76 of the 1600; with a smaller reserve the
        // loop would need more steps.
        QTest::keyClick(d->windowHandle(), Qt::Key_Right, Qt::ShiftModifier);
        // The bar's end is always drawn inside its widget.
        QVERIFY2(d->Bar->width() >= 2 * CalibrationBar::Inset + d->Bar->length(),
                 qPrintable(QString::number(d->Bar->length())));
    }
    // The room on the monitor is the limit here, not the 600 per inch, so the bar ends at extent()
    // and the presses beyond it change nothing.
    QCOMPARE(d->Bar->length(), d->Bar->extent());
    QVERIFY(d->Bar->width() > startWidth);
    // The dialog follows and stays on its monitor.
    QTRY_VERIFY2(d->rect().contains(in(d->Bar, d.get())), qPrintable(text(d->geometry())));
    // Retried because the window takes its new size and place through events that arrive after the
    // key presses.
    QTRY_VERIFY2(monitor.geometry.contains(d->frameGeometry()),
                 qPrintable(text(d->frameGeometry())));
    // Shorter again, the dialog keeps its size rather than jumping under the pointer.
    const QSize grown = d->size();
    QTest::keyClick(d->windowHandle(), Qt::Key_Left, Qt::ShiftModifier);
    // Lets any pending layout request run first; otherwise a dialog about to shrink would still
    // have its old size when compared.
    QApplication::processEvents();
    QCOMPARE(d->size(), grown);
}

void TestCalibrate::runsModally() {
    bool wasModal = false;
    // Set up before execDialog, which does not return until the dialog is closed; the function
    // given here works the dialog meanwhile and ends it by clicking OK.
    zvtest::whenModal([&] {
        auto* d = qobject_cast<CalibrationDialog*>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda, not the test, so wasModal is set after it and
        // checked outside.
        QVERIFY(d);
        wasModal = true;
        QTest::keyClick(d->Bar, Qt::Key_Right);
        d->btnOK->click();
    });
    CalibrationDialog dialog(input(96));
    QCOMPARE(zv::execDialog(dialog), int(QDialog::Accepted));
    QVERIFY(wasModal);
    // One press of Right from 324 makes 325 pixels: 325 × 25,4 / 85,6 = 96,437. The dialog lives
    // in the test, so its result can still be read after it has closed.
    QVERIFY(acceptedNear(dialog.result(), 96.437));
}

// The macro supplies a main with a QApplication. The moc output follows it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestCalibrate)
#include "tst_calibrate.moc"
