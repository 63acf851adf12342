/*
 * Exercises the angle dialog through its real widgets, with angles held as whole tenths of a
 * degree (450 is 45°) and shown with a decimal comma. Most tests build an AngleDialog directly,
 * type into its entry, click its buttons and read chosen(). Those going through the static Execute
 * cannot reach the dialog it creates, so they first install a runner on the owner widget, which
 * receives that dialog and supplies the result code. The tests with tables take their cases from
 * the function of the same name ending in _data.
 */
#include "dialogs/Angle.h"
#include "platform/Dialogs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// Lets the optional be stored in a QVariant, which is how QtTest carries the "result" column from
// the table to QFETCH.
Q_DECLARE_METATYPE(std::optional<int>)

// The parsing of the entry itself is tabled with the angle's other texts (tst_turn).
class TestAngle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controls();
    void startsWithTheCurrentAngle_data();
    void startsWithTheCurrentAngle();
    void executeGivesTheChosenAngle_data();
    void executeGivesTheChosenAngle();
    void badEntryIsAnsweredInTheDialog_data();
    void badEntryIsAnsweredInTheDialog();
    void zeroButtonFillsInZero();
    void returnKeyIsOk();
    void opensBesideTheRuler_data();
    void opensBesideTheRuler();
};

void TestAngle::controls() {
    AngleDialog d(0);
    QCOMPARE(d.objectName(), QStringLiteral("FormAngle"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Winkel"));
    QCOMPARE(d.btnZero->text(), QStringLiteral("0°"));
    QCOMPARE(d.btnOK->text(), QStringLiteral("OK"));
    QCOMPARE(d.btnCancel->text(), QStringLiteral("Abbrechen"));
    // The casts give the braced list one element type; the pointers are of different widget
    // classes, so it could not be deduced otherwise.
    for (QObject* c : {(QObject*)d.LabelAngle, (QObject*)d.EditAngle, (QObject*)d.btnZero,
                       (QObject*)d.LabelError, (QObject*)d.btnOK, (QObject*)d.btnCancel})
        QVERIFY(!c->objectName().isEmpty());
    QVERIFY(d.isModal());
}

void TestAngle::startsWithTheCurrentAngle_data() {
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QString>("text");
    QTest::newRow("flat") << 0 << "0,0";
    QTest::newRow("30") << 300 << "30,0";
    QTest::newRow("lowest") << -1799 << "-179,9";
    // 3900 tenths are 390°, one full turn above 30°, so the entry must read 30,0 and not the raw
    // value.
    QTest::newRow("out of range, normalized") << 3900 << "30,0";
}

void TestAngle::startsWithTheCurrentAngle() {
    QFETCH(int, tenths);
    QFETCH(QString, text);
    AngleDialog d(tenths);
    QCOMPARE(d.EditAngle->text(), text);
    // isHidden() reads the label's own flag and so works on a dialog that was never shown, where
    // isVisible() would be false whatever the label's state.
    QVERIFY(d.LabelError->isHidden());
    QVERIFY(!d.chosen());
}

// The "button" column holds an object name, looked up with findChild. The "unchanged" row types
// nothing, so OK takes the 300 handed to Execute; the "cancelled" row types a good 45 and must
// still give an empty optional.
void TestAngle::executeGivesTheChosenAngle_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<std::optional<int>>("result");
    QTest::newRow("whole degrees") << "45"
                                   << "btnOK" << std::optional<int>(450);
    QTest::newRow("point and degree sign") << " 12.5° "
                                           << "btnOK" << std::optional<int>(125);
    QTest::newRow("negative with comma") << "-0,5"
                                         << "btnOK" << std::optional<int>(-5);
    QTest::newRow("unchanged") << ""
                               << "btnOK" << std::optional<int>(300);
    QTest::newRow("cancelled") << "45"
                               << "btnCancel" << std::optional<int>();
}

void TestAngle::executeGivesTheChosenAngle() {
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(std::optional<int>, result);
    int runs = 0;
    QWidget owner;
    // Stands in for the modal loop: it works the dialog as a user would and returns. The reference
    // cast throws if Execute ever runs a dialog of another type.
    zv::setDialogRunner(owner, [&](QDialog& dialog) {
        ++runs;
        auto& d = dynamic_cast<AngleDialog&>(dialog);
        if (!typed.isEmpty()) {
            // Selecting first makes the typed text replace the starting 30,0 instead of being
            // added to it.
            d.EditAngle->selectAll();
            QTest::keyClicks(d.EditAngle, typed);
        }
        QTest::mouseClick(d.findChild<QPushButton*>(button), Qt::LeftButton);
        // The click has already closed the dialog with its code, so that code is passed on as what
        // running it gave.
        return d.result();
    });
    QCOMPARE(AngleDialog::Execute(300, &owner), result);
    // Without this count, a dialog that never ran could pass the "cancelled" row, as both give no
    // angle.
    QCOMPARE(runs, 1);
}

// The messages are fragments, matched with contains(), so the wording around them may change
// without breaking the rows.
void TestAngle::badEntryIsAnsweredInTheDialog_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "Bitte einen Winkel";
    QTest::newRow("word") << "schief"
                          << "kein Winkel";
    QTest::newRow("hundredths") << "30,25"
                                << "höchstens eine Stelle";
    QTest::newRow("out of range") << "200"
                                  << "zwischen -179,9° und 180,0°";
}

void TestAngle::badEntryIsAnsweredInTheDialog() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    AngleDialog d(300);
    // The dialog must really be on screen here, because isVisible() on the error label is true
    // only when its window is shown too.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.EditAngle->selectAll();
    // Needed for the "empty" row: typing an empty string presses no key, so the selected 30,0
    // would otherwise stay.
    QTest::keyClick(d.EditAngle, Qt::Key_Backspace);
    QTest::keyClicks(d.EditAngle, typed);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    // Still open, nothing chosen, the message shown and the entry ready to be typed over.
    QVERIFY(d.isVisible());
    QVERIFY(!d.chosen());
    QVERIFY(d.LabelError->isVisible());
    QVERIFY2(d.LabelError->text().contains(message), qPrintable(d.LabelError->text()));
    QCOMPARE(d.EditAngle->text(), typed);
    QCOMPARE(d.EditAngle->selectedText(), typed);
    // Typing again takes the message away; a good entry is then taken.
    QTest::keyClicks(d.EditAngle, QStringLiteral("15"));
    QVERIFY(d.LabelError->isHidden());
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    // Gives 150 only because the rejected text was still selected: 15 replaced it. Added to the
    // "200" row's text it would have read 20015.
    QCOMPARE(d.chosen(), std::optional<int>(150));
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

void TestAngle::zeroButtonFillsInZero() {
    // Starts from -123,4° so that the zero seen later can only come from the button.
    AngleDialog d(-1234);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTest::mouseClick(d.btnZero, Qt::LeftButton);
    // Only filled in: the dialog waits for OK.
    QVERIFY(d.isVisible());
    QCOMPARE(d.EditAngle->text(), QStringLiteral("0,0"));
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    QCOMPARE(d.chosen(), std::optional<int>(0));
}

void TestAngle::returnKeyIsOk() {
    AngleDialog d(0);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(QApplication::focusWidget(), d.EditAngle);
    // Typed without selecting first, so a result of -900 also needs the starting 0,0 to be
    // selected when the dialog opens.
    QTest::keyClicks(d.EditAngle, QStringLiteral("-90"));
    QTest::keyClick(d.EditAngle, Qt::Key_Return);
    QCOMPARE(d.chosen(), std::optional<int>(-900));
    QVERIFY(!d.isVisible());
}

// The dialog opens beside the ruler, wholly on its screen, so that the marks stay in view:
// below a ruler at the top, above one at the bottom, beside rulers that leave no room below
// or above.
void TestAngle::opensBesideTheRuler_data() {
    QTest::addColumn<QRect>("ruler");
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("at the top") << QRect(room.topLeft(), QSize(525, 27));
    // QRect's bottom() is the last row inside, so going up 26 from it gives a ruler of 27 rows
    // ending exactly at the edge. The 524 and 26 in the rows below work the same way for widths of
    // 525 and 27.
    QTest::newRow("at the bottom") << QRect(room.bottomLeft() - QPoint(0, 26), QSize(525, 27));
    QTest::newRow("at the right end of the bottom")
        << QRect(room.bottomRight() - QPoint(524, 26), QSize(525, 27));
    QTest::newRow("the whole height at the left")
        << QRect(room.topLeft(), QSize(27, room.height()));
    QTest::newRow("the whole height at the right")
        << QRect(room.topRight() - QPoint(26, 0), QSize(27, room.height()));
}

void TestAngle::opensBesideTheRuler() {
    QFETCH(QRect, ruler);
    // Without a frame the owner's frameGeometry() is the ruler's rectangle itself, with no title
    // bar to shift or enlarge it.
    QWidget owner(nullptr, Qt::FramelessWindowHint);
    owner.setGeometry(ruler);
    QRect placed;
    // Only records where the dialog stands when it is about to run, so Execute must have placed it
    // by then.
    zv::setDialogRunner(owner, [&](QDialog& dialog) {
        placed = dialog.geometry();
        return int(QDialog::Rejected);
    });
    AngleDialog::Execute(0, &owner);
    // A default QRect is empty and intersects nothing, so without this check the next one would
    // pass even if the runner was never called.
    QVERIFY(!placed.isEmpty());
    QVERIFY2(!placed.intersects(owner.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(placed.x())
                                                                       .arg(placed.y())
                                                                       .arg(placed.width())
                                                                       .arg(placed.height())));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(placed));
}

// The macro's main creates the application before any table is filled, which the ruler rows need
// to ask for the primary screen. The moc file is included because the Q_OBJECT class lives in this
// source file.
QTEST_MAIN(TestAngle)
#include "tst_angle.moc"
