/*
 * Drives a whole ruler window through its measuring submenu, its shortcut keys, the mouse and a
 * scripted length dialog, then checks the ruler control, the clipboard, the window's size and the
 * saved settings. A test builds its own WindowFixture, so no window state passes from one to the
 * next; the clipboard does, and is therefore filled first where it matters. The slots ending in
 * _data supply rows for the slot of the same name. Tests that send keys or clicks show and
 * activate the window first, and those that read the settings file close and destroy the window
 * before they do.
 */
#include "dialogs/Length.h"
#include "platform/Dialogs.h"
#include "tests/common/Files.h"
#include "tests/common/Menus.h"
#include "tests/window/WindowFixture.h"
#include "window/Commands.h"
#include "window/MeasuringAids.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using zvtest::menuRows;
using zvtest::movePointer;
using zvtest::showActive;

// The measuring aids as the ruler window offers them: the submenu, the copy and length keys,
// the stored [Messhilfen] section; true size and the drawing scale have tests of their own.
class TestMeasuringAids : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Holds two parallel lists of 16 rows, visible text and object name, against the same menu.
    // The separator is the 14th row of both: "-" in the first, "N4" in the second. A row added,
    // moved or renamed has to be changed in both lists.
    void submenuRows() {
        WindowFixture w;
        TFormLineal& f = w.f();
        QMenu* menu = f.findChild<QMenu*>(QStringLiteral("MenuMesshilfen"));
        QCOMPARE(menuRows(menu),
                 (QStringList{"Zeigerposition anzeigen", "Messwert kopieren	Umsch+Strg+C",
                              "Farbe kopieren	Umsch+Strg+F", "Markierungen löschen",
                              "Kanten fangen	Strg+K", "Lupe	Strg+L", "Abstände messen	Strg+M",
                              "Echte Grösse", "Kalibrieren …", "Massstab …", "Winkel …", "Länge …",
                              "Deckkraft", "-", "Neues Lineal	Strg+N",
                              "Lineal schliessen	Strg+W"}));
        // The object names are compared apart from the captions because the tests below ask for
        // items by these same spellings, so a renamed item would break them even with its caption
        // unchanged.
        QStringList names;
        for (QAction* a : menu->actions())
            names << a->objectName();
        QCOMPARE(names, (QStringList{"Zeigerposition", "Kopieren", "FarbeKopieren",
                                     "MarkierungenLoeschen", "KantenFangen", "Lupe", "Abstaende",
                                     "EchteGroesse", "Kalibrieren", "Massstab", "Winkel", "Laenge",
                                     "Deckkraft", "N4", "NeuesLineal", "LinealSchliessen"}));
        // The submenu's own row sits right after "Grösse", the hidden item after it.
        const QList<QAction*> rows = f.PopupMenu1->actions();
        // The neighbours are found relative to this row, so rows added further up do not matter.
        // QList::value gives a null pointer past the end, so a missing neighbour fails the
        // comparison instead of stopping the program.
        const qsizetype at = rows.indexOf(f.commands().item(Cmd::Groesse));
        QCOMPARE(rows.value(at + 1), menu->menuAction());
        QCOMPARE(menu->menuAction()->objectName(), QStringLiteral("Messhilfen"));
        QCOMPARE(menu->menuAction()->text(), QStringLiteral("Messhilfen"));
        QCOMPARE(rows.value(at + 2), f.commands().item(Cmd::Transparenz));
        // Defaults: the pointer line on, true size off, both checkable as items.
        QVERIFY(f.commands().item(QStringLiteral("Zeigerposition"))->Checked());
        // isChecked is the state QAction itself keeps, which a menu draws; Checked is the item's
        // own accessor. Both are asked so that the two cannot drift apart unnoticed.
        QVERIFY(f.commands().item(QStringLiteral("Zeigerposition"))->isChecked());
        QVERIFY(!f.commands().item(QStringLiteral("EchteGroesse"))->Checked());
        QVERIFY(f.zvXYRul1->ShowPointer());
        // The window's twelve actions keep their parent and their names.
        QCOMPARE(
            f.findChild<QObject*>(QStringLiteral("ActionList1"))->findChildren<TAction*>().size(),
            f.actionList().size());
        // findChild searches the whole tree below the window, so the action is found by name
        // although its parent is ActionList1 and not the window itself.
        QVERIFY(f.findChild<TAction*>(QStringLiteral("ActionVordergrund")));
    }

    // Triggers the item twice: the ruler's line and the item's check mark have to change together,
    // and the second trigger has to bring both back to the default.
    void pointerItemTogglesTheLine() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.commands().item(QStringLiteral("Zeigerposition"))->trigger();
        QVERIFY(!f.zvXYRul1->ShowPointer());
        QVERIFY(!f.commands().item(QStringLiteral("Zeigerposition"))->isChecked());
        f.commands().item(QStringLiteral("Zeigerposition"))->trigger();
        QVERIFY(f.zvXYRul1->ShowPointer());
        QVERIFY(f.commands().item(QStringLiteral("Zeigerposition"))->isChecked());
    }

    void clearMarksItem() {
        WindowFixture w;
        TFormLineal& f = w.f();
        showActive(f);
        QTest::mouseClick(f.zvXYRul1, Qt::MiddleButton, {}, QPoint(100, 10));
        // A second mark at another place, so that the item is seen to clear all the marks and not
        // just the latest one.
        QTest::mouseClick(f.zvXYRul1, Qt::MiddleButton, {}, QPoint(200, 10));
        QCOMPARE(f.zvXYRul1->markCount(), 2);
        f.commands().item(QStringLiteral("MarkierungenLoeschen"))->trigger();
        QCOMPARE(f.zvXYRul1->markCount(), 0);
    }

    // Umsch+Strg+C copies; Strg+C stays the picas command and copies nothing.
    void copyKeys_data() {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("units");
        QTest::newRow("Umsch+Strg+C") << true << "237 pix" << int(TzvXYRul::unPixel);
        // The same key without Umsch: the unit changes to picas and the text put on the clipboard
        // beforehand is still there.
        QTest::newRow("Strg+C") << false << "untouched" << int(TzvXYRul::unPica);
    }
    void copyKeys() {
        QFETCH(bool, shift);
        QFETCH(QString, clipboard);
        QFETCH(int, units);
        WindowFixture w;
        TFormLineal& f = w.f();
        showActive(f);
        // The clipboard outlives the window of the previous row. Without this text, the "237 pix"
        // copied by the first row would still be there in the second and could not be told from a
        // fresh copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        movePointer(f.zvXYRul1, QPoint(237, 10));
        // Makes sure the pointer's move has reached the ruler before the key is sent; otherwise a
        // failed copy could just mean that there was no reading yet.
        QCOMPARE(f.zvXYRul1->readoutText(), QStringLiteral("237 pix"));
        QTest::keyClick(&f, Qt::Key_C,
                        shift ? Qt::ShiftModifier | Qt::ControlModifier : Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QCOMPARE(int(f.zvXYRul1->Units()), units);
    }

    // A key event without a key code (some input methods send them) runs no command.
    void keyWithoutCodeRunsNothing() {
        WindowFixture w;
        TFormLineal& f = w.f();
        showActive(f);
        // Key 0 is built by hand, and sendEvent delivers it before returning, so the checks can
        // follow at once.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier);
        QApplication::sendEvent(&f, &press);
        // The pointer line and true size have no shortcut in the menu. If a missing shortcut were
        // taken as key 0, this event would match them and switch their state.
        QVERIFY(f.zvXYRul1->ShowPointer());
        QVERIFY(!f.commands().item(QStringLiteral("EchteGroesse"))->Checked());
        QCOMPARE(f.zvXYRul1->scaleResolution(), 96.0);
    }

    void copyKeepsTheClipboardWithoutAReading() {
        WindowFixture w;
        TFormLineal& f = w.f();
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        // The pointer has not been moved over the ruler and no mark is set, so there is nothing to
        // copy and the old text has to survive.
        f.commands().item(QStringLiteral("Kopieren"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        // With a mark, the reading is the distance from it, with the pointer line off too.
        showActive(f);
        f.commands().item(QStringLiteral("Zeigerposition"))->trigger();
        QTest::mouseClick(f.zvXYRul1, Qt::MiddleButton, {}, QPoint(100, 10));
        // 337 less the mark at 100 gives the 237 expected below; the Δ tells a distance from a
        // plain position.
        movePointer(f.zvXYRul1, QPoint(337, 10));
        f.commands().item(QStringLiteral("Kopieren"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Δ 237 pix"));
    }

    // "Länge …" shows the ruler's own length in its unit and gives it the length typed, along
    // its axis; the desktop's extent is the longest it takes, as for the length keys.
    void lengthDialog_data() {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("typed"); // null: "Abbrechen"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("expected");
        // The limits are read from the desktop at run time, so the rows hold on any screen size.
        // This needs the application object, which exists by the time the data slots run.
        const int wide = zv::desktopRect().width();
        const int high = zv::desktopRect().height();
        QTest::newRow("pixels") << false << int(TzvXYRul::unPixel) << "600 pix"
                                << "525" << 600;
        // At 96 pixels per inch, 525 pixels are 525 / 96 * 2.54 = 13.89 cm, shown with a decimal
        // comma. The 15 cm typed are 15 / 2.54 * 96 = 566.9, rounded to 567.
        QTest::newRow("centimetres") << false << int(TzvXYRul::unCM) << "15 cm"
                                     << "13,89" << 567;
        // A number without a unit counts in the ruler's current unit: 4 inches * 96 = 384 pixels.
        // The 525 at the start are 5.47 inches.
        QTest::newRow("inches, upright") << true << int(TzvXYRul::unInches) << "4"
                                         << "5,47" << 384;
        QTest::newRow("desktop wide")
            << false << int(TzvXYRul::unPixel) << QString::number(wide) << "525" << wide;
        QTest::newRow("desktop high")
            << true << int(TzvXYRul::unPixel) << QString::number(high) << "525" << high;
        QTest::newRow("cancelled") << false << int(TzvXYRul::unPixel) << QString() << "525" << 525;
    }
    void lengthDialog() {
        QFETCH(bool, vertical);
        QFETCH(int, units);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, expected);
        WindowFixture w;
        TFormLineal& f = w.f();
        showActive(f);
        if (vertical) f.VertikalClick();
        f.zvXYRul1->setUnits(TzvXYRul::TUnits(units));
        // Reads the ruler control, not the window, along the axis chosen above. It is called
        // before and after the dialog, so it has to ask afresh instead of keeping a value.
        const auto length = [&f, vertical] {
            return vertical ? f.zvXYRul1->Height() : f.zvXYRul1->Width();
        };
        QCOMPARE(length(), 525);
        QString seen;
        // Plays the user's part: it receives the dialog, notes the text offered, types or cancels
        // through the real buttons and hands back the dialog's result.
        zv::setDialogRunner(f, [&](QDialog& d) {
            auto* dialog = qobject_cast<LengthDialog*>(&d);
            // Any other dialog is turned away. The text seen then stays empty and the comparison
            // after the command fails.
            if (!dialog) return int(QDialog::Rejected);
            seen = dialog->EditLength->text();
            // Tests for null, not for empty: the cancelled row passes QString(), which is null,
            // while an empty string typed in would still go to the OK button.
            if (typed.isNull()) {
                dialog->btnCancel->click();
            } else {
                dialog->EditLength->setText(typed);
                dialog->btnOK->click();
            }
            return d.result();
        });
        f.commands().run(Cmd::Laenge);
        QCOMPARE(seen, shown);
        QCOMPARE(length(), expected);
        // Still as thick as a ruler: only the length changed.
        QCOMPARE(vertical ? f.Width() : f.Height(), 27);
    }

    void lengthKeys_data() {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("expected");
        const int wide = zv::desktopRect().width();
        const int high = zv::desktopRect().height();
        QTest::newRow("Strg+Rechts") << false << 525 << int(Qt::Key_Right) << false << 526;
        QTest::newRow("Strg+Links") << false << 525 << int(Qt::Key_Left) << false << 524;
        QTest::newRow("Umsch+Strg+Rechts") << false << 525 << int(Qt::Key_Right) << true << 535;
        QTest::newRow("Umsch+Strg+Links") << false << 525 << int(Qt::Key_Left) << true << 515;
        // A key across the ruler's axis changes neither length nor thickness; the vertical
        // counterpart is further down.
        QTest::newRow("Strg+Runter on horizontal")
            << false << 525 << int(Qt::Key_Down) << false << 525;
        QTest::newRow("shortest") << false << 27 << int(Qt::Key_Left) << false << 27;
        // A step of ten that would pass the limit stops on it: 32 - 10 = 22 becomes 27, which is
        // also the ruler's thickness.
        QTest::newRow("ten to the shortest") << false << 32 << int(Qt::Key_Left) << true << 27;
        QTest::newRow("desktop wide") << false << wide << int(Qt::Key_Right) << false << wide;
        // Four pixels short of the limit, a step of ten would end six beyond it, so the result is
        // the desktop's width itself.
        QTest::newRow("ten to desktop wide")
            << false << wide - 4 << int(Qt::Key_Right) << true << wide;
        // The upper limit stops growth but does not pull back a ruler that is already longer: 50
        // pixels over, it stays as it is.
        QTest::newRow("longer than the desktop does not shrink")
            << false << wide + 50 << int(Qt::Key_Right) << false << wide + 50;
        QTest::newRow("Strg+Runter") << true << 525 << int(Qt::Key_Down) << false << 526;
        QTest::newRow("Strg+Hoch") << true << 525 << int(Qt::Key_Up) << false << 524;
        QTest::newRow("Umsch+Strg+Hoch") << true << 525 << int(Qt::Key_Up) << true << 515;
        QTest::newRow("Strg+Rechts on vertical")
            << true << 525 << int(Qt::Key_Right) << false << 525;
        QTest::newRow("vertical shortest") << true << 30 << int(Qt::Key_Up) << true << 27;
        QTest::newRow("desktop high") << true << high - 1 << int(Qt::Key_Down) << true << high;
    }
    void lengthKeys() {
        QFETCH(bool, vertical);
        QFETCH(int, length);
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(int, expected);
        WindowFixture w;
        TFormLineal& f = w.f();
        showActive(f);
        if (vertical) f.VertikalClick();
        if (vertical)
            f.setHeight(length);
        else
            f.setWidth(length);
        // Taken after turning and resizing, so that the comparison below sees just what the key
        // does.
        const QPoint place = f.pos();
        Qt::KeyboardModifiers mods = Qt::ControlModifier;
        if (shift) mods |= Qt::ShiftModifier;
        QTest::keyClick(&f, Qt::Key(key), mods);
        QCOMPARE(vertical ? f.Height() : f.Width(), expected);
        // The thickness and the place stay.
        QCOMPARE(vertical ? f.Width() : f.Height(), 27);
        QCOMPARE(f.pos(), place);
        // Without a frame the ruler control has to follow the window's new length exactly.
        QCOMPARE(vertical ? f.zvXYRul1->Height() : f.zvXYRul1->Width(), expected);
    }

    void lengthKeysKeepTheFrame() {
        WindowFixture w;
        TFormLineal& f = w.f();
        showActive(f);
        f.TitelClick();
        // Measured after the title is switched on, because the outer width may then differ from
        // the ruler's own. The step of ten has to show up in the outer width, with the height
        // unchanged at 54.
        const int width = f.Width();
        QTest::keyClick(&f, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(f.Width(), width + 10);
        QCOMPARE(f.Height(), 54);
    }

    // Untouched, the file stays the window's own; a change writes its key to [Messhilfen]
    // and a new start reads it back.
    void pointerSettingRoundTrip() {
        // Declared outside the blocks so that the bytes outlive the second window and can start
        // the third. The blocks end one window's life before the next begins.
        QByteArray ini;
        {
            WindowFixture w;
            w.closeAndDestroy();
            QVERIFY(!w.iniBytes().contains("[Messhilfen]"));
            QVERIFY(!w.iniBytes().contains("[Kalibrierung]"));
        }
        {
            WindowFixture w;
            w.f().commands().item(QStringLiteral("Zeigerposition"))->trigger();
            w.closeAndDestroy();
            ini = w.iniBytes();
            QCOMPARE(zvtest::sectionText(ini, "Messhilfen"),
                     QByteArray("[Messhilfen]\r\nZeigerposition=0\r\n"));
            QVERIFY(!ini.contains("[Kalibrierung]"));
        }
        WindowFixture w(ini);
        QVERIFY(!w.f().zvXYRul1->ShowPointer());
        QVERIFY(!w.f().commands().item(QStringLiteral("Zeigerposition"))->Checked());
        w.closeAndDestroy();
        // A start from stored settings, closed without a change, has to write back the same bytes.
        QCOMPARE(w.iniBytes(), ini);
    }

    void damagedFlagsReadAsDefaults() {
        // The two defaults differ, so both wrong readings would show: "ja" taken as 0 would turn
        // the pointer line off, and 2 taken as true would turn true size on.
        WindowFixture w("[Messhilfen]\nZeigerposition=ja\nEchteGroesse=2\n");
        QVERIFY(w.f().zvXYRul1->ShowPointer());
        QVERIFY(!w.f().commands().item(QStringLiteral("EchteGroesse"))->Checked());
        QCOMPARE(w.f().zvXYRul1->scaleResolution(), 96.0);
        // Damaged values are replaced by the defaults silently, without an error message to the
        // user.
        QVERIFY(w.errors.isEmpty());
    }
};

// Supplies main with the application object the windows need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestMeasuringAids)
#include "tst_measuringaids.moc"
