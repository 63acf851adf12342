/*
 * Checks that a length typed in centimetres comes out of LengthDialog as a whole number of pixels,
 * and that a bad entry keeps the dialog open. The tests start from one setup, centimetres(), whose
 * resolution and limits decide every expected text and number. One table goes through the static
 * Execute with a runner standing in for the user; the others build the dialog directly and read
 * its controls, its result code and chosen().
 */
#include "dialogs/Length.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Lets the optional be a column type for addColumn and QFETCH; it has to stand at global scope,
// ahead of the first use.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {
// A centimetre ruler of 525 pixels at 96 dpi, on a desktop 1920 wide.
LengthDialog::Setup centimetres() {
    LengthDialog::Setup s;
    s.pixels = 525;
    s.units = RulerTypes::unCM;
    s.resolution = 96.0;
    // Limits are in pixels, but the dialog words them in the unit: 27 / 96 * 2.54 gives 0,71 cm
    // and 1920 / 96 * 2.54 gives 50,80 cm.
    s.minimum = 27;
    s.maximum = 1920;
    return s;
}
} // namespace

// The parsing of the entry itself is tabled with the length's other texts (tst_length).
class TestLengthDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsShowTheCurrentLength() {
        LengthDialog d(centimetres());
        QCOMPARE(d.objectName(), QStringLiteral("FormLength"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Länge"));
        QCOMPARE(d.LabelLength->text(), QStringLiteral("&Länge in cm:"));
        QCOMPARE(d.LabelUnit->text(), QStringLiteral("cm"));
        // 525 / 96 * 2.54 is 13.890625, shown with two decimals and a comma.
        QCOMPARE(d.EditLength->text(), QStringLiteral("13,89"));
        QCOMPARE(d.LabelCurrent->text(), QStringLiteral("Jetzt: 13,89 cm"));
        QCOMPARE(d.EditLength->toolTip(), QStringLiteral("Von 0,71 cm bis 50,80 cm"));
        QCOMPARE(d.btnOK->text(), QStringLiteral("OK"));
        QCOMPARE(d.btnCancel->text(), QStringLiteral("Abbrechen"));
        for (QObject* c : {(QObject*)d.LabelLength, (QObject*)d.EditLength, (QObject*)d.LabelUnit,
                           (QObject*)d.LabelCurrent, (QObject*)d.LabelError, (QObject*)d.btnOK,
                           (QObject*)d.btnCancel})
            QVERIFY(!c->objectName().isEmpty());
        QVERIFY(d.isModal());
        QVERIFY(d.LabelError->isHidden());
        QVERIFY(!d.chosen());
    }

    void executeGivesTheChosenLength_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<std::optional<int>>("result");
        // Centimetres become pixels as cm / 2.54 * 96, rounded: 15 gives 566.9 and so 567, 20
        // gives 755.9 and so 756.
        QTest::newRow("with the unit") << "15 cm"
                                       << "btnOK" << std::optional<int>(567);
        QTest::newRow("number alone") << "20"
                                      << "btnOK" << std::optional<int>(756);
        // OK on the length shown keeps it to the pixel.
        QTest::newRow("unchanged") << ""
                                   << "btnOK" << std::optional<int>(525);
        QTest::newRow("cancelled") << "15 cm"
                                   << "btnCancel" << std::optional<int>();
    }
    void executeGivesTheChosenLength() {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(std::optional<int>, result);
        int runs = 0;
        QWidget owner;
        // Execute creates the dialog itself, so the test reaches it only through this runner, tied
        // to the owner passed below. The lambda captures locals by reference and must not be used
        // after this function.
        zv::setDialogRunner(owner, [&](QDialog& dialog) {
            ++runs;
            auto& d = dynamic_cast<LengthDialog&>(dialog);
            // An empty column means leave the field alone, not clear it. Otherwise the selection
            // makes the typing replace "13,89" instead of adding to it.
            if (!typed.isEmpty()) {
                d.EditLength->selectAll();
                QTest::keyClicks(d.EditLength, typed);
            }
            QTest::mouseClick(d.findChild<QPushButton*>(button), Qt::LeftButton);
            return d.result();
        });
        QCOMPARE(LengthDialog::Execute(centimetres(), &owner), result);
        QCOMPARE(runs, 1);
    }

    void badEntryIsAnsweredInTheDialog_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Bitte eine Länge in cm";
        QTest::newRow("word") << "lang"
                              << "keine Länge";
        QTest::newRow("percent") << "12,5 %"
                                 << "misst in cm";
        // 60 cm would be about 2268 pixels, above the maximum of 1920.
        QTest::newRow("too long") << "60 cm"
                                  << "zwischen 0,71 cm und 50,80 cm";
    }
    void badEntryIsAnsweredInTheDialog() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        LengthDialog d(centimetres());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.EditLength->selectAll();
        // In the "empty" row keyClicks types nothing, so it is this key that clears the field.
        QTest::keyClick(d.EditLength, Qt::Key_Backspace);
        QTest::keyClicks(d.EditLength, typed);
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        // Still open, nothing chosen, the message shown and the entry ready to be typed over.
        QVERIFY(d.isVisible());
        QVERIFY(!d.chosen());
        QVERIFY(d.LabelError->isVisible());
        QVERIFY2(d.LabelError->text().contains(message), qPrintable(d.LabelError->text()));
        QCOMPARE(d.EditLength->text(), typed);
        // The whole entry must be selected, or the "10" typed next would turn "lang" into
        // "lang10".
        QCOMPARE(d.EditLength->selectedText(), typed);
        // Typing again takes the message away; a good entry is then taken.
        QTest::keyClicks(d.EditLength, QStringLiteral("10"));
        QVERIFY(d.LabelError->isHidden());
        QTest::keyClick(d.EditLength, Qt::Key_Return);
        // 10 / 2.54 * 96 is 377.95, rounded to 378.
        QCOMPARE(d.chosen(), std::optional<int>(378));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
    }
};

QTEST_MAIN(TestLengthDialog)
#include "tst_lengthdialog.moc"
