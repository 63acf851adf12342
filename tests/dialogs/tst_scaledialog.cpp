/*
 * Checks the scale dialog at two levels: the functions that turn a typed length or a desktop ratio
 * into a scale, and the dialog built around them. Rows of typed text go straight into
 * scaleFromMarks and desktopEntry; the dialog tests send keys and clicks to the real controls and
 * then read the field, the list, the message and result(). withMarks supplies the same two marks
 * for each dialog, so the lengths typed there lead to known scales. Scales are mostly compared as
 * stored text, which has a decimal point, while the field shows a comma.
 */
#include "dialogs/Scale.h"
#include "platform/Dialogs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace zv::scaledialog;
using R = RulerTypes;

namespace {
// The text must be one that fromStoredText accepts, because its result is dereferenced without a
// look.
DrawingScale scale(const char* stored) {
    return *DrawingScale::fromStoredText(QLatin1String(stored));
}

// 237 pixels between the two newest marks of a centimetre ruler at 96: 6,27 cm.
ScaleInput withMarks(DrawingScale current = DrawingScale()) {
    ScaleInput in;
    in.current = current;
    in.markPixels = 237;
    // The dialog's label gives the distance in this unit; fromMarksInTheDialog looks for "6,27 cm"
    // in it.
    in.units = R::unCM;
    in.resolution = 96;
    return in;
}

// Keeps the order of the rows, so a comparison with the result checks the order of the list as
// well as its content.
QStringList listTexts(const ScaleDialog& d) {
    QStringList texts;
    for (int k = 0; k < d.ListScales->count(); ++k)
        texts << d.ListScales->item(k)->text();
    return texts;
}

// An empty text means that no row is current, which is what the tests expect when the field holds
// a scale that the list lacks.
QString currentText(const ScaleDialog& d) {
    return d.ListScales->currentItem() ? d.ListScales->currentItem()->text() : QString();
}
} // namespace

// QtTest calls each private slot by itself and runs a slot X once for every row that X_data added.
// The slots share no members, so none relies on another having run before it.
class TestScaleDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The length between the marks, typed with its unit, and the scale that follows.
    void fromMarks_data() {
        // The values streamed into a row must have exactly the types of the columns: hence 237LL
        // for qint64 and 96.0 for double. Plain string literals are the exception, QtTest turns
        // them into QString.
        QTest::addColumn<qint64>("pixels");
        QTest::addColumn<double>("ppi");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::addColumn<QString>("error");  // a part of the message
        // 237 pixels at 96 are 6.270625 cm, 2.46875 inches.
        QTest::newRow("m, four digits") << 237LL << 96.0 << "6,27 m"
                                        << "1:99.99"
                                        << "";
        // The same length as in the row above in another unit, so the same scale: 627 / 6.270625 =
        // 99.990, kept to four digits as 99.99.
        QTest::newRow("cm") << 237LL << 96.0 << "627 cm"
                            << "1:99.99"
                            << "";
        QTest::newRow("mm, no blank") << 237LL << 96.0 << "6270mm"
                                      << "1:99.99"
                                      << "";
        // Five digits follow the point, so it can only be a decimal point; compare "6.270 mm"
        // further down, which is refused.
        QTest::newRow("km, point") << 237LL << 96.0 << "0.00627 km"
                                   << "1:99.99"
                                   << "";
        // Blanks around the entry do not matter, and a length equal to the distance on the screen
        // gives 1:1 without a rounding remainder.
        QTest::newRow("exact") << 237LL << 96.0 << " 6,270625 cm "
                               << "1:1"
                               << "";
        // 100 cm / 6.270625 cm = 15.947, which four digits turn into 15.95.
        QTest::newRow("rounded, short") << 237LL << 96.0 << "1 m"
                                        << "1:15.95"
                                        << "";
        // 9.875 ft are 118.5 inches, and 118.5 / 2.46875 = 48. The comma with three digits after
        // it is read as a decimal comma.
        QTest::newRow("ft") << 237LL << 96.0 << "9,875 ft"
                            << "1:48"
                            << "";
        QTest::newRow("Inch") << 237LL << 96.0 << "118,5 Inch"
                              << "1:48"
                              << "";
        QTest::newRow("in, any case") << 237LL << 96.0 << "118,5 IN"
                                      << "1:48"
                                      << "";
        // A length in pixels is compared with the marks directly: 474 / 237 = 2.
        QTest::newRow("pix") << 237LL << 96.0 << "474 pix"
                             << "1:2"
                             << "";
        // A length shorter than the distance turns the scale round: 118.5 / 237 is one half,
        // written as 2:1 and not as 1:0.5.
        QTest::newRow("px, enlargement") << 237LL << 96.0 << "118,5 px"
                                         << "2:1"
                                         << "";
        // 62.70625 mm / 0.05 mm = 1254.125, and four digits leave 1254.
        QTest::newRow("enlargement, four digits") << 237LL << 96.0 << "0,05 mm"
                                                  << "1254:1"
                                                  << "";
        // 100 pixels are 1.041667 inches. The four digits are counted from the first one, so three
        // decimals remain here where the row above has none.
        QTest::newRow("enlargement below 10") << 100LL << 96.0 << "1 in"
                                              << "1.042:1"
                                              << "";
        // A negative distance comes from marks set the other way round; only its size counts.
        QTest::newRow("marks in either order") << -237LL << 96.0 << "474 pix"
                                               << "1:2"
                                               << "";
        // At 192 the 237 pixels are only 3.1353 cm, so 627 cm give 199.98, which four digits round
        // to 200.
        QTest::newRow("resolution counts") << 237LL << 192.0 << "6,27 m"
                                           << "1:200"
                                           << "";
        // Both lengths are in pixels here, so the resolution cancels out and the result equals
        // that of the "pix" row at 96.
        QTest::newRow("pixels ignore it") << 237LL << 192.0 << "474 pix"
                                          << "1:2"
                                          << "";
        // 62.70625 km are 6270625 cm, exactly a million times the distance; the limit itself is
        // still accepted.
        QTest::newRow("at the limit") << 237LL << 96.0 << "62,70625 km"
                                      << "1:1000000"
                                      << "";

        // 6300000 cm / 6.270625 cm is about 1004685, just past the million that the row above
        // still reaches.
        QTest::newRow("beyond the limit") << 237LL << 96.0 << "63 km"
                                          << ""
                                          << "ausserhalb";
        // The limit holds for enlargements too: 62.70625 mm / 0.000001 mm is more than 62 million
        // to 1.
        QTest::newRow("far below it") << 237LL << 96.0 << "0,000001 mm"
                                      << ""
                                      << "ausserhalb";
        QTest::newRow("empty") << 237LL << 96.0 << " "
                               << ""
                               << "mit Einheit";
        QTest::newRow("no unit") << 237LL << 96.0 << "6,27"
                                 << ""
                                 << "Einheit dazuschreiben";
        QTest::newRow("unknown unit") << 237LL << 96.0 << "6,27 yd"
                                      << ""
                                      << "keine bekannte";
        QTest::newRow("pica is no length") << 237LL << 96.0 << "6 pica"
                                           << ""
                                           << "keine bekannte";
        QTest::newRow("zero") << 237LL << 96.0 << "0,0 m"
                              << ""
                              << "grösser als 0";
        QTest::newRow("negative") << 237LL << 96.0 << "-6 m"
                                  << ""
                                  << "keine Länge";
        QTest::newRow("words") << 237LL << 96.0 << "sechs m"
                               << ""
                               << "keine Länge";
        // One number with one unit is all that is read; a second pair makes the whole entry no
        // length rather than being added or dropped.
        QTest::newRow("two numbers") << 237LL << 96.0 << "6 m 20 cm"
                                     << ""
                                     << "keine Länge";
        // A point before exactly three digits could separate thousands or decimals, 6270 mm or
        // 6.27 mm, so the entry is refused instead of guessed.
        QTest::newRow("thousands point") << 237LL << 96.0 << "6.270 mm"
                                         << ""
                                         << "mehrdeutig";
        // The typed length is fine here, but a distance of 0 leaves nothing to divide by, so the
        // message is about the marks.
        QTest::newRow("marks on one place") << 0LL << 96.0 << "6 m"
                                            << ""
                                            << "zwei Markierungen";
    }
    void fromMarks() {
        QFETCH(qint64, pixels);
        QFETCH(double, ppi);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, error);
        const ScaleEntry e = scaleFromMarks(typed, pixels, ppi);
        if (stored.isEmpty()) {
            QVERIFY(!e.scale);
            // Only a fragment is compared, so the rest of the wording may change; a failure prints
            // the whole message.
            QVERIFY2(e.error.contains(error), qPrintable(e.error));
        } else {
            QVERIFY2(e.scale, qPrintable(e.error));
            QCOMPARE(e.scale->storedText(), stored);
        }
    }

    void desktopEntry_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("text"); // empty: none
        QTest::addColumn<QString>("stored");
        QTest::newRow("2") << 2.0 << "Desktop-Skalierung 200 %"
                           << "2:1";
        QTest::newRow("1.25") << 1.25 << "Desktop-Skalierung 125 %"
                              << "5:4";
        QTest::newRow("1.5") << 1.5 << "Desktop-Skalierung 150 %"
                             << "3:2";
        // The percentage is rounded to two decimals and the scale is made from that: 133.33 % is
        // 13333:10000, not 4:3.
        QTest::newRow("1.3333") << 4.0 / 3.0 << "Desktop-Skalierung 133,33 %"
                                << "13333:10000";
        QTest::newRow("1") << 1.0 << ""
                           << "";
        // 100.001 % is 100 % at two decimals, so there is nothing to offer, just as for 1.
        QTest::newRow("nearly 1") << 1.00001 << ""
                                  << "";
        QTest::newRow("0") << 0.0 << ""
                           << "";
        // Comparisons such as "less than" or "equal" are false for NaN, so a plain range check can
        // let it through; hence a row of its own.
        QTest::newRow("not a number") << qQNaN() << ""
                                      << "";
    }
    void desktopEntry() {
        QFETCH(double, ratio);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        // The full name is needed: inside the class, desktopEntry alone would mean this test slot.
        const auto e = zv::scaledialog::desktopEntry(ratio);
        // An empty text in the row stands for "no entry"; such rows are finished after this
        // comparison.
        QCOMPARE(e.has_value(), !text.isEmpty());
        if (!e) return;
        QCOMPARE(e->text, text);
        QCOMPARE(e->scale.storedText(), stored);
        // What the field shows for it reads as the same scale.
        QCOMPARE(parseScaleEntry(e->zoom).scale, e->scale);
    }

    void controlsAndList() {
        ScaleDialog d(withMarks());
        QCOMPARE(d.objectName(), QStringLiteral("FormScale"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Massstab"));
        // The controls are looked up by object name, not through the members, so a lost or changed
        // name fails here and is printed.
        for (const char* name : {"ListScales", "EditScale", "LabelMarks", "EditMarks",
                                 "LabelMessage", "btnOK", "btnCancel"})
            QVERIFY2(d.findChild<QWidget*>(QLatin1String(name)), name);
        QCOMPARE(d.btnCancel->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(
            listTexts(d),
            (QStringList{"1:1",     "1:2",     "1:5",     "1:10",     "1:20",   "1:25",   "1:50",
                         "1:100",   "1:200",   "1:250",   "1:500",    "1:1000", "1:2000", "1:5000",
                         "1:10000", "1:25000", "1:50000", "1:100000", "2:1",    "5:1",    "10:1"}));
        // The current scale, 1:1, is chosen and in the field.
        QCOMPARE(currentText(d), QStringLiteral("1:1"));
        QCOMPARE(d.EditScale->text(), QStringLiteral("1:1"));
        QVERIFY(d.LabelMessage->text().isEmpty());

        // A ratio other than 1 adds one row to the 21 above, and it goes to the top of the list.
        ScaleInput scaled = withMarks();
        scaled.devicePixelRatio = 2;
        ScaleDialog d2(scaled);
        QCOMPARE(listTexts(d2).size(), 22);
        QCOMPARE(listTexts(d2).first(), QStringLiteral("Desktop-Skalierung 200 %"));
    }

    // The field and the list follow each other; OK returns what the field says.
    void chooseTypeAndAccept_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("shownFirst");
        QTest::addColumn<QString>("listFirst");
        QTest::addColumn<QString>("action"); // "list:<row text>" or "type:<text>"
        QTest::addColumn<QString>("listAfter");
        QTest::addColumn<QString>("result");
        QTest::newRow("pick 1:100") << "1:1"
                                    << "1:1"
                                    << "1:1"
                                    << "list:1:100"
                                    << "1:100"
                                    << "1:100";
        QTest::newRow("current not in the list") << "1:33.3"
                                                 << "1:33,3"
                                                 << ""
                                                 << "list:2:1"
                                                 << "2:1"
                                                 << "2:1";
        QTest::newRow("typed, listed") << "1:1"
                                       << "1:1"
                                       << "1:1"
                                       << "type: 1 : 50"
                                       << "1:50"
                                       << "1:50";
        QTest::newRow("typed zoom") << "1:100"
                                    << "1:100"
                                    << "1:100"
                                    << "type:50 %"
                                    << "1:2"
                                    << "1:2";
        // The field shows and takes the comma, the stored text has the point. No row fits 1:33,3,
        // so the list must give up its former choice of 1:100.
        QTest::newRow("typed, not listed") << "1:100"
                                           << "1:100"
                                           << "1:100"
                                           << "type:1:33,3"
                                           << ""
                                           << "1:33.3";
        QTest::newRow("desktop entry") << "1:1"
                                       << "1:1"
                                       << "1:1"
                                       << "list:Desktop-Skalierung 150 %"
                                       << "Desktop-Skalierung 150 %"
                                       << "3:2";
    }
    void chooseTypeAndAccept() {
        QFETCH(QString, current);
        QFETCH(QString, shownFirst);
        QFETCH(QString, listFirst);
        QFETCH(QString, action);
        QFETCH(QString, listAfter);
        QFETCH(QString, result);
        ScaleInput in = withMarks(*DrawingScale::fromStoredText(current));
        // This puts the 150 % row into the list for all rows of the table, though only "desktop
        // entry" picks it.
        in.devicePixelRatio = 1.5;
        ScaleDialog d(in);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.EditScale->text(), shownFirst);
        QCOMPARE(currentText(d), listFirst);
        if (action.startsWith(QLatin1String("list:"))) {
            // Both prefixes, "list:" and "type:", are five characters long, so mid(5) leaves the
            // part behind them.
            const auto items = d.ListScales->findItems(action.mid(5), Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            d.ListScales->setCurrentItem(items.first());
        } else {
            d.EditScale->clear();
            // Typed key by key, so the dialog also sees each unfinished text on the way, such as
            // "1:" before "1:33,3".
            QTest::keyClicks(d.EditScale, action.mid(5));
        }
        QCOMPARE(currentText(d), listAfter);
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        // value_or gives a readable text to compare even when there is no result; the line after
        // it compares the optional itself, so a missing result cannot pass for the default scale.
        QCOMPARE(d.result().value_or(DrawingScale()).storedText(), result);
        QCOMPARE(d.result(), DrawingScale::fromStoredText(result));
        QVERIFY(!d.isVisible());
    }

    // A bad entry keeps the dialog open with the reason and returns nothing; after
    // "Abbrechen" nothing either.
    void badEntryChangesNothing() {
        ScaleDialog d(withMarks(scale("1:100")));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // With the old text selected, the first key replaces "1:100" instead of being added to it.
        d.EditScale->selectAll();
        QTest::keyClicks(d.EditScale, QStringLiteral("1:0"));
        QCOMPARE(currentText(d), QString());
        // Return in the field must act like OK: it brings up the reason and leaves the dialog
        // open.
        QTest::keyClick(d.EditScale, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QVERIFY(!d.result());
        QVERIFY(d.LabelMessage->text().contains(QStringLiteral("grösser als 0")));
        // Typing again takes the message away.
        QTest::keyClick(d.EditScale, Qt::Key_Backspace);
        QVERIFY(d.LabelMessage->text().isEmpty());
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), std::nullopt);
    }

    // "Aus Markierungen": the length typed sets the field as it is typed; OK then takes the
    // scale from the length, and refuses a length that is not complete.
    void fromMarksInTheDialog() {
        ScaleDialog d(withMarks());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.EditMarks->isEnabled());
        QVERIFY2(d.LabelMarks->text().contains(QStringLiteral("6,27 cm")),
                 qPrintable(d.LabelMarks->text()));
        // 1254 cm / 6.270625 cm = 199.98, rounded to 1:200, which is also a row of the list.
        QTest::keyClicks(d.EditMarks, QStringLiteral("12,54 m"));
        QCOMPARE(d.EditScale->text(), QStringLiteral("1:200"));
        QCOMPARE(currentText(d), QStringLiteral("1:200"));
        // Half a length: the field keeps the last scale, OK says what is missing.
        QTest::keyClick(d.EditMarks, Qt::Key_Backspace);
        // The two keys take away the "m" and the blank; "12,54" remains, a number without a unit.
        QTest::keyClick(d.EditMarks, Qt::Key_Backspace);
        QCOMPARE(d.EditScale->text(), QStringLiteral("1:200"));
        // The field still shows a valid 1:200, yet OK must refuse: the length was edited last, and
        // it is the length that OK reads.
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        QVERIFY(d.isVisible());
        QVERIFY(d.LabelMessage->text().contains(QStringLiteral("Einheit")));
        // Now the entry is "12,54 cm", and 12.54 / 6.270625 = 1.9998 becomes 1:2.
        QTest::keyClicks(d.EditMarks, QStringLiteral(" cm"));
        QCOMPARE(d.EditScale->text(), QStringLiteral("1:2"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        QCOMPARE(d.result(), scale("1:2"));
    }

    void fromMarksNeedsTwoMarks() {
        ScaleInput in = withMarks();
        // Without a distance there is nothing to measure against, so the entry is disabled and the
        // label says what it needs.
        in.markPixels.reset();
        ScaleDialog d(in);
        QVERIFY(!d.EditMarks->isEnabled());
        QVERIFY(!d.LabelMarks->isEnabled());
        QVERIFY(d.LabelMarks->text().contains(QStringLiteral("zwei Markierungen")));
    }

    // Execute runs through the dialog runner of the window it opens over, so a test or a
    // script can answer.
    void executeUsesTheDialogRunner() {
        int runs = 0;
        QWidget owner;
        zv::setDialogRunner(owner, [&runs](QDialog& dialog) {
            ++runs;
            auto& d = static_cast<ScaleDialog&>(dialog);
            d.EditScale->setText(QStringLiteral("200 %"));
            // setText does not emit textEdited, which QLineEdit sends only for changes by the
            // user, so the signal is sent by hand to stand for typing.
            Q_EMIT d.EditScale->textEdited(d.EditScale->text());
            d.btnOK->click();
            // Through the QDialog reference this is QDialog's own int result, accepted or
            // rejected, not the scale that ScaleDialog::result() returns.
            return dialog.result();
        });
        QCOMPARE(ScaleDialog::Execute(withMarks(), &owner), scale("2:1"));
        // Setting a second runner replaces the first; the count of 1 at the end shows that the
        // first one was not run again.
        zv::setDialogRunner(owner, [](QDialog& dialog) {
            static_cast<ScaleDialog&>(dialog).btnCancel->click();
            return dialog.result();
        });
        QCOMPARE(ScaleDialog::Execute(withMarks(), &owner), std::nullopt);
        QCOMPARE(runs, 1);
    }

    // It opens beside the ruler, wholly on the screen, not over the marks it reads.
    void opensBesideTheRuler() {
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget owner(nullptr, Qt::FramelessWindowHint);
        // The owner touches the upper edge of the available area, so there is no room above it and
        // the dialog has to find another place.
        owner.setGeometry(QRect(room.topLeft() + QPoint(40, 0), QSize(525, 27)));
        QRect placed;
        zv::setDialogRunner(owner, [&](QDialog& dialog) {
            // The position is read inside the runner, because the dialog exists only while Execute
            // runs. It must therefore be placed before the runner is called.
            placed = dialog.geometry();
            return int(QDialog::Rejected);
        });
        ScaleDialog::Execute(withMarks(), &owner);
        // An empty rectangle would mean that the runner was never called, and it would pass the
        // next check without proving anything, as it intersects nothing.
        QVERIFY(!placed.isEmpty());
        QVERIFY(!placed.intersects(owner.frameGeometry()));
        QVERIFY(room.contains(placed));
    }
};

// Supplies main() with the application object that the widgets need. The .moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestScaleDialog)
#include "tst_scaledialog.moc"
