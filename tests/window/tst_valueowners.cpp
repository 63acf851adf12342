#include "ruler/Scale.h"
#include "ruler/Turn.h"
#include "settings/Extras.h"
#include "tests/window/WindowFixture.h"
#include "window/Commands.h"

#include <QtTest>

// Each value of the ruler window is kept in one place. Whatever changes it, by whichever
// path (a menu row, a key, a drag, the settings file, a call on the ruler itself), the
// marks, the window's shape and the settings file show the same value.
class TestValueOwners : public QObject {
    Q_OBJECT

    static TMenuItem* row(TFormLineal& f, Cmd id) { return f.commands().item(id); }

    // The ruler, its mark, what the menu shows and the window's long side agree; the
    // action of "Vertikal" stays unchecked, as its row holds the mark.
    static void verifyOrientation(TFormLineal& f, bool vertical) {
        QCOMPARE(f.zvXYRul1->Vertical(), vertical);
        QCOMPARE(row(f, Cmd::Vertikal)->Checked(), vertical);
        QCOMPARE(row(f, Cmd::Vertikal)->isChecked(), vertical);
        QCOMPARE(f.Height() > f.Width(), vertical);
        QCOMPARE(vertical ? f.Width() : f.Height(), 27);
        QVERIFY(!f.commands().action(Cmd::Vertikal)->Checked());
    }

    static void dragTo(TFormLineal& f, QPoint windowTopLeft) {
        const QPoint grab(5, 5);
        f.zvXYRul1MouseDown(Qt::LeftButton, grab.x(), grab.y());
        const QPoint global = windowTopLeft + f.clientRectangle().topLeft() + grab;
        const QPoint origin(f.Left() + f.clientRectangle().x(), f.Top() + f.clientRectangle().y());
        const QPoint local = global - origin;
        f.zvXYRul1MouseMove(Qt::LeftButton, local.x(), local.y(), global);
    }

private Q_SLOTS:
    void orientationMarkFollowsEveryPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("fromVertical");
        QTest::addColumn<bool>("toVertical");
        for (const bool from : {false, true}) {
            const QString side = from ? QStringLiteral("upright") : QStringLiteral("flat");
            for (const char* path : {"menu row", "key", "ruler", "settings property"})
                QTest::addRow("%s, %s", path, qPrintable(side)) << path << from << !from;
            QTest::addRow("snap left, %s", qPrintable(side)) << "snap left" << from << true;
            QTest::addRow("snap top, %s", qPrintable(side)) << "snap top" << from << false;
        }
    }
    void orientationMarkFollowsEveryPath() {
        QFETCH(QString, path);
        QFETCH(bool, fromVertical);
        QFETCH(bool, toVertical);
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        if (fromVertical) f.VertikalClick();
        f.setBounds(300, 400, f.Width(), f.Height());
        verifyOrientation(f, fromVertical);
        const int length = qMax(f.Width(), f.Height());

        if (path == QLatin1String("menu row")) {
            row(f, Cmd::Vertikal)->trigger();
        } else if (path == QLatin1String("key")) {
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier);
        } else if (path == QLatin1String("ruler")) {
            // Any upright place of the ticks is upright.
            if (toVertical)
                f.zvXYRul1->setPositionV(TzvXYRul::alvLeft);
            else
                f.zvXYRul1->setPositionH(TzvXYRul::alhTop);
        } else if (path == QLatin1String("settings property")) {
            QVERIFY(row(f, Cmd::Vertikal)->setProperty("Checked", toVertical));
        } else if (path == QLatin1String("snap left")) {
            dragTo(f, QPoint(-30, 200));
        } else {
            dragTo(f, QPoint(200, -30));
        }
        verifyOrientation(f, toVertical);
        if (!path.startsWith(QLatin1String("snap"))) QCOMPARE(qMax(f.Width(), f.Height()), length);
        QVERIFY(w.errors.isEmpty());
    }

    // A file edited by hand whose mark and ruler positions disagree. The keys are read in
    // the file's order, so the ruler's positions, read after the mark, decide; the window
    // takes that orientation, and the next save writes keys that agree.
    void disagreeingKeysEndInOneOrientation_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QByteArrayList>("saved");
        QTest::newRow("unchecked mark, upright ruler")
            << QByteArray("[Lineal]\r\nVertikal.Checked=False\r\nzvXYRul1.PositionH=alhNone\r\n"
                          "zvXYRul1.PositionV=alvRight\r\nzvXYRul1.Width=27\r\n"
                          "zvXYRul1.Height=600\r\n")
            << QRect(0, 0, 27, 600)
            << QByteArrayList{"Vertikal.Checked=True", "zvXYRul1.PositionH=alhNone",
                              "zvXYRul1.PositionV=alvRight"};
        QTest::newRow("checked mark, flat ruler")
            << QByteArray("[Lineal]\r\nVertikal.Checked=True\r\nzvXYRul1.PositionH=alhBottom\r\n"
                          "zvXYRul1.PositionV=alvNone\r\nzvXYRul1.Width=600\r\n"
                          "zvXYRul1.Height=27\r\n")
            << QRect(0, 0, 600, 27)
            << QByteArrayList{"Vertikal.Checked=False", "zvXYRul1.PositionH=alhBottom",
                              "zvXYRul1.PositionV=alvNone"};
        QTest::newRow("checked mark alone")
            << QByteArray("[Lineal]\r\nVertikal.Checked=True\r\n") << QRect(0, 0, 27, 525)
            << QByteArrayList{"Vertikal.Checked=True", "zvXYRul1.PositionH=alhNone",
                              "zvXYRul1.PositionV=alvRight"};
        QTest::newRow("upright position alone")
            << QByteArray("[Lineal]\r\nzvXYRul1.PositionV=alvLeft\r\n") << QRect(0, 0, 27, 525)
            << QByteArrayList{"Vertikal.Checked=True", "zvXYRul1.PositionH=alhNone",
                              "zvXYRul1.PositionV=alvLeft"};
    }
    void disagreeingKeysEndInOneOrientation() {
        QFETCH(QByteArray, ini);
        QFETCH(QRect, geometry);
        QFETCH(QByteArrayList, saved);
        WindowFixture w(ini);
        TFormLineal& f = w.f();
        QCOMPARE(f.geometry(), geometry);
        verifyOrientation(f, geometry.height() > geometry.width());
        w.closeAndDestroy();
        const QByteArray after = w.iniBytes();
        for (const QByteArray& line : saved)
            QVERIFY2(after.contains("\r\n" + line + "\r\n"), line.constData());
        QVERIFY(w.errors.isEmpty());
    }

    // The frame and the stacking are the form's: changed on the form itself, the marks and
    // what depends on the frame follow.
    void frameAndStackingMarksFollowTheForm() {
        WindowFixture w;
        TFormLineal& f = w.f();
        TAction* onTop = f.commands().action(Cmd::Vordergrund);
        for (const bool on : {true, false, true}) {
            f.setBorderStyle(on ? TForm::bsSizeToolWin : TForm::bsNone);
            QCOMPARE(row(f, Cmd::Groesse)->Checked(), on);
            QCOMPARE(row(f, Cmd::Groesse)->isChecked(), on);
            QCOMPARE(row(f, Cmd::Winkel)->isEnabled(), !on);
            QVERIFY(!f.commands().action(Cmd::Groesse)->Checked());

            f.setFormStyle(on ? TForm::fsNormal : TForm::fsStayOnTop);
            QCOMPARE(onTop->Checked(), !on);
            QCOMPARE(row(f, Cmd::Vordergrund)->isChecked(), !on);
        }
        // The stacking, as the settings file keeps it under the action's name.
        w.closeAndDestroy();
        QVERIFY(w.iniBytes().contains("\r\nActionVordergrund.Checked=False\r\n"));
    }

    // The aids' settings are the program's: their marks show them, and a mark set from
    // outside the menu sets the setting, which the ruler follows and the file keeps.
    void aidMarksSetTheProgramsChoices_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("showPointer");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("pointer line off")
            << int(Cmd::Zeigerposition) << false << false << 96.0 << QByteArray("Zeigerposition=0");
        QTest::newRow("true size on")
            << int(Cmd::EchteGroesse) << true << true << 120.0 << QByteArray("EchteGroesse=1");
        QTest::newRow("edge snapping on")
            << int(Cmd::KantenFangen) << true << true << 96.0 << QByteArray("KantenFangen=1");
    }
    void aidMarksSetTheProgramsChoices() {
        QFETCH(int, id);
        QFETCH(bool, on);
        QFETCH(bool, showPointer);
        QFETCH(double, resolution);
        QFETCH(QByteArray, saved);
        const zv::MonitorInfo m = zv::monitorAt(QPoint(0, 0));
        WindowFixture w("[Kalibrierung]\r\n" + Extras::calibrationKey(m).toUtf8() +
                        "=120.00;150.00\r\n");
        TFormLineal& f = w.f();
        const Cmd cmd = Cmd(id);
        QVERIFY(f.commands().action(cmd)->setProperty("Checked", on));
        QCOMPARE(f.commands().marked(cmd), on);
        QCOMPARE(row(f, cmd)->isChecked(), on);
        QCOMPARE(f.zvXYRul1->ShowPointer(), showPointer);
        QCOMPARE(f.zvXYRul1->scaleResolution(), resolution);
        w.closeAndDestroy();
        QVERIFY2(w.iniBytes().contains("\r\n" + saved + "\r\n"), w.iniBytes().constData());
    }

    // The angle and the drawing scale are the ruler's: set on the ruler itself, the window
    // takes the turned shape, the frame is no longer offered, and the file keeps the value.
    void rulerAngleAndScaleReachWindowAndFile_data() {
        QTest::addColumn<int>("tenths");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("turned") << 300 << QString() << QByteArray("\r\nWinkel=30.0\r\n");
        QTest::newRow("turned the other way")
            << -125 << QString() << QByteArray("\r\nWinkel=-12.5\r\n");
        QTest::newRow("scaled") << 0 << QStringLiteral("1:100")
                                << QByteArray("\r\nMassstab=1:100\r\n");
        QTest::newRow("turned and scaled")
            << 450 << QStringLiteral("2:1") << QByteArray("Massstab=2:1\r\nWinkel=45.0\r\n");
    }
    void rulerAngleAndScaleReachWindowAndFile() {
        QFETCH(int, tenths);
        QFETCH(QString, scale);
        QFETCH(QByteArray, saved);
        WindowFixture w;
        TFormLineal& f = w.f();
        f.setBounds(300, 400, 525, 27);
        f.zvXYRul1->setAngle(tenths);
        if (!scale.isEmpty()) f.zvXYRul1->setDrawingScale(*DrawingScale::fromStoredText(scale));
        const zv::turn::TurnedRuler t(QRect(0, 0, 525, 27), tenths);
        QCOMPARE(f.bounds(), QRect(300, 400, 525, 27));
        QCOMPARE(f.geometry(), t.box().translated(300, 400));
        QCOMPARE(f.mask(), tenths ? t.maskInBox() : QRegion());
        QCOMPARE(row(f, Cmd::Groesse)->isEnabled(), tenths == 0);
        w.closeAndDestroy();
        QVERIFY2(w.iniBytes().contains(saved), w.iniBytes().constData());
        QVERIFY(w.errors.isEmpty());
    }

    // Lines the ruler cannot take stay in the file as they are while the ruler keeps the
    // value they read as; a value the ruler takes from the file is not written back in the
    // program's own spelling.
    void storedLinesStayWhileTheRulerAgrees_data() {
        QTest::addColumn<QByteArray>("aids");
        QTest::addColumn<int>("tenths");
        QTest::newRow("damaged") << QByteArray("[Messhilfen]\r\nMassstab=1:0\r\nWinkel=abc\r\n")
                                 << 0;
        QTest::newRow("spelled otherwise")
            << QByteArray("[Messhilfen]\r\nMassstab= 1:100.0\r\nWinkel=30\r\n") << 300;
    }
    void storedLinesStayWhileTheRulerAgrees() {
        QFETCH(QByteArray, aids);
        QFETCH(int, tenths);
        WindowFixture w("[Lineal]\r\nzvXYRul1.Units=unCM\r\n" + aids);
        QCOMPARE(w.f().zvXYRul1->angle(), tenths);
        w.closeAndDestroy();
        QVERIFY2(w.iniBytes().endsWith(aids), w.iniBytes().constData());
    }
};

QTEST_MAIN(TestValueOwners)
#include "tst_valueowners.moc"
