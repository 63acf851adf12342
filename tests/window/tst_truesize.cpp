#include "dialogs/Calibrate.h"
#include "dialogs/CalibrationBar.h"
#include "settings/Extras.h"
#include "tests/common/Files.h"
#include "tests/window/WindowFixture.h"
#include "window/Commands.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

// True size in a ruler window: the scale's resolution from the monitor's calibration along
// the ruler's axis or its reported size, following turns and moves, and the calibration
// dialog's ends.
class TestTrueSize : public QObject {
    Q_OBJECT

private Q_SLOTS:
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

QTEST_MAIN(TestTrueSize)
#include "tst_truesize.moc"
