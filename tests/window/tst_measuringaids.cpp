#include "dialogs/Calibrate.h"
#include "dialogs/CalibrationBar.h"
#include "dialogs/Scale.h"
#include "settings/Extras.h"
#include "tests/common/Files.h"
#include "tests/common/Menus.h"
#include "tests/window/WindowFixture.h"
#include "window/Commands.h"
#include "window/MeasuringAids.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

using zvtest::menuRows;
using zvtest::movePointer;
using zvtest::showActive;

// The measuring aids and true size as the ruler window offers them: the submenu, the copy
// and length keys, the stored [Messhilfen] section and the scale resolution.
class TestMeasuringAids : public QObject {
    Q_OBJECT

    // The scale dialog's answer: the text typed into the scale field, then OK; or
    // "Abbrechen" for a null text.
    static void answerScaleDialog(TFormLineal& f, const QString& typed) {
        zv::setDialogRunner(f, [typed](QDialog& d) {
            auto* dialog = qobject_cast<ScaleDialog*>(&d);
            if (!dialog) return int(QDialog::Rejected);
            if (typed.isNull()) {
                dialog->btnCancel->click();
            } else {
                dialog->EditScale->setText(typed);
                Q_EMIT dialog->EditScale->textEdited(typed);
                dialog->btnOK->click();
            }
            return static_cast<QDialog*>(dialog)->result();
        });
    }
    // The readout box's width: its top border is the one long run of the font's blue in
    // the ruler's top row (the ticks stand at the bottom).
    static int readoutBoxWidth(TzvXYRul* ruler) {
        const QImage img = ruler->grab().toImage();
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            n += QColor(img.pixel(x, 0)) == QColor(Qt::blue);
        return n;
    }

private Q_SLOTS:
    void submenuRows() {
        WindowFixture w;
        TFormLineal& f = w.f();
        QMenu* menu = f.findChild<QMenu*>(QStringLiteral("MenuMesshilfen"));
        QCOMPARE(
            menuRows(menu),
            (QStringList{"Zeigerposition anzeigen", "Messwert kopieren	Umsch+Strg+C",
                         "Markierungen löschen", "Kanten fangen	Strg+K", "Lupe	Strg+L",
                         "Echte Grösse", "Kalibrieren …", "Massstab …", "Winkel …", "Deckkraft",
                         "-", "Neues Lineal	Strg+N", "Lineal schliessen	Strg+W"}));
        QStringList names;
        for (QAction* a : menu->actions())
            names << a->objectName();
        QCOMPARE(names,
                 (QStringList{"Zeigerposition", "Kopieren", "MarkierungenLoeschen", "KantenFangen",
                              "Lupe", "EchteGroesse", "Kalibrieren", "Massstab", "Winkel",
                              "Deckkraft", "N4", "NeuesLineal", "LinealSchliessen"}));
        // The submenu's own row sits right after "Grösse", the hidden item after it.
        const QList<QAction*> rows = f.PopupMenu1->actions();
        const qsizetype at = rows.indexOf(f.commands().item(Cmd::Groesse));
        QCOMPARE(rows.value(at + 1), menu->menuAction());
        QCOMPARE(menu->menuAction()->objectName(), QStringLiteral("Messhilfen"));
        QCOMPARE(menu->menuAction()->text(), QStringLiteral("Messhilfen"));
        QCOMPARE(rows.value(at + 2), f.commands().item(Cmd::Transparenz));
        // Defaults: the pointer line on, true size off, both checkable as items.
        QVERIFY(f.commands().item(QStringLiteral("Zeigerposition"))->Checked());
        QVERIFY(f.commands().item(QStringLiteral("Zeigerposition"))->isChecked());
        QVERIFY(!f.commands().item(QStringLiteral("EchteGroesse"))->Checked());
        QVERIFY(f.zvXYRul1->ShowPointer());
        // The window's twelve actions keep their parent and their names.
        QCOMPARE(
            f.findChild<QObject*>(QStringLiteral("ActionList1"))->findChildren<TAction*>().size(),
            f.actionList().size());
        QVERIFY(f.findChild<TAction*>(QStringLiteral("ActionVordergrund")));
    }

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
        QTest::newRow("Strg+C") << false << "untouched" << int(TzvXYRul::unPica);
    }
    void copyKeys() {
        QFETCH(bool, shift);
        QFETCH(QString, clipboard);
        QFETCH(int, units);
        WindowFixture w;
        TFormLineal& f = w.f();
        showActive(f);
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        movePointer(f.zvXYRul1, QPoint(237, 10));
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
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier);
        QApplication::sendEvent(&f, &press);
        QVERIFY(f.zvXYRul1->ShowPointer());
        QVERIFY(!f.commands().item(QStringLiteral("EchteGroesse"))->Checked());
        QCOMPARE(f.zvXYRul1->scaleResolution(), 96.0);
    }

    void copyKeepsTheClipboardWithoutAReading() {
        WindowFixture w;
        TFormLineal& f = w.f();
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        f.commands().item(QStringLiteral("Kopieren"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        // With a mark, the reading is the distance from it, with the pointer line off too.
        showActive(f);
        f.commands().item(QStringLiteral("Zeigerposition"))->trigger();
        QTest::mouseClick(f.zvXYRul1, Qt::MiddleButton, {}, QPoint(100, 10));
        movePointer(f.zvXYRul1, QPoint(337, 10));
        f.commands().item(QStringLiteral("Kopieren"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Δ 237 pix"));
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
        QTest::newRow("Strg+Runter on horizontal")
            << false << 525 << int(Qt::Key_Down) << false << 525;
        QTest::newRow("shortest") << false << 27 << int(Qt::Key_Left) << false << 27;
        QTest::newRow("ten to the shortest") << false << 32 << int(Qt::Key_Left) << true << 27;
        QTest::newRow("desktop wide") << false << wide << int(Qt::Key_Right) << false << wide;
        QTest::newRow("ten to desktop wide")
            << false << wide - 4 << int(Qt::Key_Right) << true << wide;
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
        const QPoint place = f.pos();
        Qt::KeyboardModifiers mods = Qt::ControlModifier;
        if (shift) mods |= Qt::ShiftModifier;
        QTest::keyClick(&f, Qt::Key(key), mods);
        QCOMPARE(vertical ? f.Height() : f.Width(), expected);
        // The thickness and the place stay.
        QCOMPARE(vertical ? f.Width() : f.Height(), 27);
        QCOMPARE(f.pos(), place);
        QCOMPARE(vertical ? f.zvXYRul1->Height() : f.zvXYRul1->Width(), expected);
    }

    void lengthKeysKeepTheFrame() {
        WindowFixture w;
        TFormLineal& f = w.f();
        showActive(f);
        f.TitelClick();
        const int width = f.Width();
        QTest::keyClick(&f, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(f.Width(), width + 10);
        QCOMPARE(f.Height(), TFormLineal::kThicknessFramedH);
    }

    // Untouched, the file stays the window's own; a change writes its key to [Messhilfen]
    // and a new start reads it back.
    void pointerSettingRoundTrip() {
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
        QCOMPARE(w.iniBytes(), ini);
    }

    void damagedFlagsReadAsDefaults() {
        WindowFixture w("[Messhilfen]\nZeigerposition=ja\nEchteGroesse=2\n");
        QVERIFY(w.f().zvXYRul1->ShowPointer());
        QVERIFY(!w.f().commands().item(QStringLiteral("EchteGroesse"))->Checked());
        QCOMPARE(w.f().zvXYRul1->scaleResolution(), 96.0);
        QVERIFY(w.errors.isEmpty());
    }

    // What the scale dialog ends with, what the ruler then reads and what the file holds: a
    // scale other than the one in effect is written with a point as decimal sign; the same
    // scale again is no change; a damaged text reads as 1:1 and stays until the user
    // confirms a scale. A restart reads back the scale in effect.
    void scaleSettingRoundTrip_data() {
        QTest::addColumn<QByteArray>("before"); // [Messhilfen], "\r\n" as the file has it
        QTest::addColumn<QString>("typed");     // null: "Abbrechen"
        QTest::addColumn<QString>("copied");    // at 237 pixels from zero on a cm ruler
        QTest::addColumn<QString>("scale");     // in effect after the dialog and a restart
        QTest::addColumn<QByteArray>("after");  // [Messhilfen] after the close
        const QByteArray none;
        const QByteArray at100 = "[Messhilfen]\r\nMassstab=1:100\r\n";
        QTest::newRow("first start, cancelled") << none << QString() << "6,27 cm"
                                                << "1:1" << none;
        QTest::newRow("first start, 1:1 confirmed") << none << "1:1"
                                                    << "6,27 cm"
                                                    << "1:1" << none;
        QTest::newRow("first start, 1:100") << none << "1:100"
                                            << "6,27 m"
                                            << "1:100" << at100;
        QTest::newRow("decimal written with a point")
            << none << "1:33,3"
            << "2,09 m"
            << "1:33,3" << QByteArray("[Messhilfen]\r\nMassstab=1:33.3\r\n");
        QTest::newRow("zoom") << none << "200 %"
                              << "3,14 cm"
                              << "2:1" << QByteArray("[Messhilfen]\r\nMassstab=2:1\r\n");
        QTest::newRow("stored, cancelled") << at100 << QString() << "6,27 m"
                                           << "1:100" << at100;
        QTest::newRow("stored, back to 1:1")
            << at100 << "1:1"
            << "6,27 cm"
            << "1:1" << QByteArray("[Messhilfen]\r\nMassstab=1:1\r\n");
        const QByteArray spelled = "[Messhilfen]\r\nMassstab= 1:100.0\r\n";
        QTest::newRow("same scale again keeps its spelling") << spelled << "1:100"
                                                             << "6,27 m"
                                                             << "1:100" << spelled;
        const QByteArray damaged = "[Messhilfen]\r\nMassstab=1:0\r\n";
        QTest::newRow("damaged, cancelled") << damaged << QString() << "6,27 cm"
                                            << "1:1" << damaged;
        QTest::newRow("damaged, 1:1 confirmed")
            << damaged << "1:1"
            << "6,27 cm"
            << "1:1" << QByteArray("[Messhilfen]\r\nMassstab=1:1\r\n");
        const QByteArray words = "[Messhilfen]\r\nMassstab=hundert\r\nZeigerposition=1\r\n";
        QTest::newRow("damaged beside another key, 1:50")
            << words << "1:50"
            << "3,14 m"
            << "1:50" << QByteArray("[Messhilfen]\r\nMassstab=1:50\r\nZeigerposition=1\r\n");
    }
    void scaleSettingRoundTrip() {
        QFETCH(QByteArray, before);
        QFETCH(QString, typed);
        QFETCH(QString, copied);
        QFETCH(QString, scale);
        QFETCH(QByteArray, after);
        const QByteArray ini = "[Lineal]\r\nzvXYRul1.Units=unCM\r\n" + before;
        QByteArray saved;
        {
            WindowFixture w(ini);
            TFormLineal& f = w.f();
            showActive(f);
            answerScaleDialog(f, typed);
            f.commands().item(QStringLiteral("Massstab"))->trigger();
            movePointer(f.zvXYRul1, QPoint(237, 10));
            QCOMPARE(f.zvXYRul1->readoutText(), copied);
            QCOMPARE(f.zvXYRul1->drawingScale().displayText(), scale);
            w.closeAndDestroy();
            QVERIFY(w.errors.isEmpty());
            saved = w.iniBytes();
            QCOMPARE(zvtest::sectionText(saved, "Messhilfen"), after);
        }
        WindowFixture w(saved);
        QCOMPARE(w.f().zvXYRul1->drawingScale().displayText(), scale);
        QVERIFY(w.errors.isEmpty());
    }

    // The dialog is given the ruler as it stands: its scale, the newest two marks' distance
    // in its unit, and it measures that distance at the ruler's resolution; the readout box
    // follows the scale chosen.
    void scaleDialogIsGivenTheRuler() {
        WindowFixture w("[Lineal]\r\nzvXYRul1.Units=unCM\r\n"
                        "[Messhilfen]\r\nMassstab=1:100\r\n");
        TFormLineal& f = w.f();
        showActive(f);
        QTest::mouseClick(f.zvXYRul1, Qt::MiddleButton, {}, QPoint(50, 10));
        QTest::mouseClick(f.zvXYRul1, Qt::MiddleButton, {}, QPoint(337, 10));
        QTest::mouseClick(f.zvXYRul1, Qt::MiddleButton, {}, QPoint(100, 10));
        movePointer(f.zvXYRul1, QPoint(400, 10));
        QCOMPARE(f.zvXYRul1->readoutText(), QStringLiteral("Δ 7,94 m"));
        const int wideBox = readoutBoxWidth(f.zvXYRul1);
        QString field, marks;
        QWidget* parent = nullptr;
        zv::setDialogRunner(f, [&](QDialog& d) {
            auto* dialog = qobject_cast<ScaleDialog*>(&d);
            if (!dialog) return int(QDialog::Rejected);
            parent = dialog->parentWidget();
            field = dialog->EditScale->text();
            marks = dialog->LabelMarks->text();
            // 237 pixels at 96 ppi are 6,2706 cm; "6,27 m" makes that 1:99,99.
            dialog->EditMarks->setText(QStringLiteral("6,27 m"));
            Q_EMIT dialog->EditMarks->textEdited(dialog->EditMarks->text());
            dialog->btnOK->click();
            return static_cast<QDialog*>(dialog)->result();
        });
        f.commands().item(QStringLiteral("Massstab"))->trigger();
        QCOMPARE(parent, &f);
        QCOMPARE(field, QStringLiteral("1:100"));
        QVERIFY2(marks.contains(QStringLiteral(" 6,27 cm ")), qPrintable(marks));
        QCOMPARE(f.zvXYRul1->drawingScale().displayText(), QStringLiteral("1:99,99"));
        QCOMPARE(f.zvXYRul1->readoutText(), QStringLiteral("Δ 7,94 m"));

        // Back to 1:1 the box holds the reading alone and is narrower.
        answerScaleDialog(f, QStringLiteral("1:1"));
        f.commands().item(QStringLiteral("Massstab"))->trigger();
        QCOMPARE(f.zvXYRul1->readoutText(), QStringLiteral("Δ 7,94 cm"));
        QTRY_VERIFY(readoutBoxWidth(f.zvXYRul1) < wideBox);

        // With one mark the dialog offers no distance.
        f.commands().item(QStringLiteral("MarkierungenLoeschen"))->trigger();
        QTest::mouseClick(f.zvXYRul1, Qt::MiddleButton, {}, QPoint(100, 10));
        bool marksOffered = true;
        zv::setDialogRunner(f, [&](QDialog& d) {
            marksOffered = static_cast<ScaleDialog&>(d).EditMarks->isEnabled();
            return int(QDialog::Rejected);
        });
        f.commands().item(QStringLiteral("Massstab"))->trigger();
        QVERIFY(!marksOffered);
    }

    // The scale dialog offers the desktop's scaling of the screen the ruler is on, as the
    // window finds it: here through GDK_SCALE, since the offscreen screen is not scaled.
    void scaleDialogOffersTheDesktopScaling_data() {
        QTest::addColumn<QByteArray>("gdkScale");
        QTest::addColumn<QString>("first");
        QTest::newRow("not scaled") << QByteArray() << "1:1";
        QTest::newRow("GDK_SCALE=2") << QByteArray("2") << "Desktop-Skalierung 200 %";
    }
    void scaleDialogOffersTheDesktopScaling() {
        QFETCH(QByteArray, gdkScale);
        QFETCH(QString, first);
        WindowFixture w;
        TFormLineal& f = w.f();
        showActive(f);
        QString shown;
        zv::setDialogRunner(f, [&](QDialog& d) {
            if (auto* dialog = qobject_cast<ScaleDialog*>(&d);
                dialog && dialog->ListScales->count())
                shown = dialog->ListScales->item(0)->text();
            return int(QDialog::Rejected);
        });
        if (!gdkScale.isEmpty()) qputenv("GDK_SCALE", gdkScale);
        f.commands().item(QStringLiteral("Massstab"))->trigger();
        qunsetenv("GDK_SCALE");
        QCOMPARE(shown, first);
    }

    // The scale resolution: the logical one with true size off; with it on the monitor's
    // calibration along the ruler's axis, else its reported size when plausible.
    void trueSizeFollowsCalibrationAndAxis() {
        const zv::MonitorInfo m = zv::monitorAt(QPoint(0, 0));
        const QByteArray ini = "[Messhilfen]\nEchteGroesse=1\n[Kalibrierung]\n" +
                               Extras::calibrationKey(m).toUtf8() + "=120.00;150.00\n";
        WindowFixture w(ini);
        TFormLineal& f = w.f();
        QVERIFY(f.commands().item(QStringLiteral("EchteGroesse"))->Checked());
        // Restored before the window shows.
        QVERIFY(!f.isVisible());
        QCOMPARE(f.zvXYRul1->scaleResolution(), 120.0);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.VertikalClick();
        QCOMPARE(f.zvXYRul1->scaleResolution(), 150.0);
        f.VertikalClick();
        QCOMPARE(f.zvXYRul1->scaleResolution(), 120.0);
        const int repaints = f.zvXYRul1->repaintRequests();
        f.commands().item(QStringLiteral("EchteGroesse"))->trigger();
        QCOMPARE(f.zvXYRul1->scaleResolution(), 96.0);
        QVERIFY(f.zvXYRul1->repaintRequests() > repaints);
        // PixelsPerInch stays the logical resolution.
        w.closeAndDestroy();
        const QByteArray saved = w.iniBytes();
        QVERIFY2(QRegularExpression("PixelsPerInch=96\r?\n").match(saved).hasMatch(), saved);
        QVERIFY2(QRegularExpression("EchteGroesse=0\r?\n").match(saved).hasMatch(), saved);
    }

    void trueSizeFollowsATurnWhileHidden() {
        const zv::MonitorInfo m = zv::monitorAt(QPoint(0, 0));
        WindowFixture w("[Messhilfen]\nEchteGroesse=1\n[Kalibrierung]\n" +
                        Extras::calibrationKey(m).toUtf8() + "=120.00;150.00\n");
        TFormLineal& f = w.f();
        QVERIFY(!f.isVisible());
        f.VertikalClick();
        QTRY_COMPARE(f.zvXYRul1->scaleResolution(), 150.0);
        f.VertikalClick();
        QTRY_COMPARE(f.zvXYRul1->scaleResolution(), 120.0);
    }

    // On a ruler at an angle the resolution is the monitor's along the turned axis, worked
    // out by hand as 1 / sqrt(cos²θ / 120² + sin²θ / 150²) with θ the axis's angle.
    void trueSizeAlongATurnedRuler_data() {
        QTest::addColumn<QByteArray>("angle");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<double>("resolution");
        QTest::newRow("30°") << QByteArray("30.0") << false << 125.794;
        QTest::newRow("-45°") << QByteArray("-45.0") << false << 132.518;
        QTest::newRow("vertical, 30°: the axis at 120°") << QByteArray("30.0") << true << 140.449;
    }
    void trueSizeAlongATurnedRuler() {
        QFETCH(QByteArray, angle);
        QFETCH(bool, vertical);
        QFETCH(double, resolution);
        const zv::MonitorInfo m = zv::monitorAt(QPoint(0, 0));
        const QByteArray upright = vertical ? "[Lineal]\nVertikal.Checked=True\n"
                                              "zvXYRul1.PositionH=alhNone\n"
                                              "zvXYRul1.PositionV=alvRight\n"
                                              "zvXYRul1.Width=27\nzvXYRul1.Height=525\n"
                                            : "";
        WindowFixture w(upright + "[Messhilfen]\nEchteGroesse=1\nWinkel=" + angle +
                        "\n[Kalibrierung]\n" + Extras::calibrationKey(m).toUtf8() +
                        "=120.00;150.00\n");
        TFormLineal& f = w.f();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY2(qAbs(f.zvXYRul1->scaleResolution() - resolution) < 0.0005,
                 qPrintable(QString::number(f.zvXYRul1->scaleResolution(), 'f', 4)));
    }

    // The offscreen platform's one screen is 800 × 600 pixels, which Qt reports as 203,2 ×
    // 152,4 mm (it assumes 100 dots per inch): a plausible size of 100 pixels per inch.
    void trueSizeUsesTheReportedSize() {
        WindowFixture w;
        TFormLineal& f = w.f();
        int boxes = 0;
        zv::setDialogRunner(f, [&](QDialog&) {
            ++boxes;
            return int(QDialog::Rejected);
        });
        f.commands().item(QStringLiteral("EchteGroesse"))->trigger();
        QCOMPARE(f.zvXYRul1->scaleResolution(), 100.0);
        // Only a monitor without a usable size is told about it.
        QCOMPARE(boxes, 0);
        // Moving keeps following: still the same monitor here.
        f.setLeft(10);
        QCOMPARE(f.zvXYRul1->scaleResolution(), 100.0);
    }

    // The calibration dialog's three ends, on a calibrated monitor with true size on.
    void calibrationDialogEnds_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("arrowFirst");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("cancel") << "btnCancel" << true << 120.0 << QByteArray("=120.00;150.00")
                                << false;
        // Without the calibration the screen's reported size counts: 100 pixels per inch.
        QTest::newRow("reset") << "btnReset" << false << 100.0 << QByteArray() << false;
        // The bar starts at 120 ppi: a bank card is then 404 pixels; one more is 405, 120.175 ppi.
        QTest::newRow("ok after one arrow key")
            << "btnOK" << true << 120.18 << QByteArray("=120.18;150.00") << false;
        // A vertical ruler calibrates the vertical axis: from 150 ppi the card is 506
        // pixels; 507 make 150.44 ppi, the horizontal value stays.
        QTest::newRow("vertical, ok after one arrow key")
            << "btnOK" << true << 150.44 << QByteArray("=120.00;150.44") << true;
    }
    void calibrationDialogEnds() {
        QFETCH(QString, button);
        QFETCH(bool, arrowFirst);
        QFETCH(double, resolution);
        QFETCH(QByteArray, stored);
        QFETCH(bool, vertical);
        const zv::MonitorInfo m = zv::monitorAt(QPoint(0, 0));
        const QByteArray key = Extras::calibrationKey(m).toUtf8();
        const QByteArray turned = vertical ? "[Lineal]\nVertikal.Checked=True\n"
                                             "zvXYRul1.PositionH=alhNone\n"
                                             "zvXYRul1.PositionV=alvRight\n"
                                             "zvXYRul1.Width=27\nzvXYRul1.Height=525\n"
                                           : "";
        WindowFixture w(turned + "[Messhilfen]\nEchteGroesse=1\n[Kalibrierung]\n" + key +
                        "=120.00;150.00\n");
        TFormLineal& f = w.f();
        QCOMPARE(f.zvXYRul1->scaleResolution(), vertical ? 150.0 : 120.0);
        QString title;
        zv::setDialogRunner(f, [&](QDialog& d) {
            auto* dialog = qobject_cast<CalibrationDialog*>(&d);
            if (!dialog) return int(QDialog::Rejected);
            title = dialog->windowTitle();
            if (arrowFirst) QTest::keyClick(dialog->Bar, vertical ? Qt::Key_Down : Qt::Key_Right);
            dialog->findChild<QPushButton*>(button)->click();
            return dialog->result().action == CalibrateResult::Action::Cancelled
                       ? int(QDialog::Rejected)
                       : int(QDialog::Accepted);
        });
        f.commands().item(QStringLiteral("Kalibrieren"))->trigger();
        QCOMPARE(f.zvXYRul1->scaleResolution(), resolution);
        w.closeAndDestroy();
        const QByteArray calibration = zvtest::sectionText(w.iniBytes(), "Kalibrierung");
        if (stored.isEmpty())
            QVERIFY(!calibration.contains(key));
        else
            QVERIFY2(calibration.contains(key + stored), calibration.constData());
    }
};

QTEST_MAIN(TestMeasuringAids)
#include "tst_measuringaids.moc"
