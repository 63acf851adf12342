#include "dialogs/Scale.h"
#include "tests/common/Files.h"
#include "tests/window/WindowFixture.h"
#include "window/Commands.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using zvtest::movePointer;
using zvtest::showActive;

// The "Massstab …" command of a ruler window: what the scale dialog is given, what the ruler
// reads under the scale chosen, and the scale in [Messhilfen].
class TestScaleAid : public QObject {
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

    // KDE's factor for the ruler's own monitor, found by its place among the screens (the
    // offscreen screen has no name; the names are the unit test's).
    void scaleDialogOffersTheScreensOwnFactor_data() {
        QTest::addColumn<QByteArray>("factors");
        QTest::addColumn<QString>("first");
        QTest::newRow("first place") << QByteArray("1.25;3") << "Desktop-Skalierung 125 %";
        QTest::newRow("first place at 100 % before GDK_SCALE") << QByteArray("1;3") << "1:1";
        QTest::newRow("only another screen's")
            << QByteArray("Other-1=3") << "Desktop-Skalierung 200 %";
    }
    void scaleDialogOffersTheScreensOwnFactor() {
        QFETCH(QByteArray, factors);
        QFETCH(QString, first);
        WindowFixture w;
        TFormLineal& f = w.f();
        showActive(f);
        QVERIFY(f.screen());
        QCOMPARE(QGuiApplication::screens().indexOf(f.screen()), 0);
        QString shown;
        zv::setDialogRunner(f, [&](QDialog& d) {
            if (auto* dialog = qobject_cast<ScaleDialog*>(&d);
                dialog && dialog->ListScales->count())
                shown = dialog->ListScales->item(0)->text();
            return int(QDialog::Rejected);
        });
        qputenv("QT_SCREEN_SCALE_FACTORS", factors);
        qputenv("GDK_SCALE", "2");
        f.commands().item(QStringLiteral("Massstab"))->trigger();
        qunsetenv("GDK_SCALE");
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
        QCOMPARE(shown, first);
    }
};

QTEST_MAIN(TestScaleAid)
#include "tst_scaleaid.moc"
