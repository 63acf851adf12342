#include "dialogs/About.h"
#include "dialogs/Angle.h"
#include "dialogs/Calibrate.h"
#include "dialogs/Scale.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

// What a window manager is told to offer on the dialogs' frames: a title and a close button,
// never a minimise, maximise or help button; and whether the user can resize them.
class TestDialogHints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyACloseButton_data();
    void onlyACloseButton();
    void angleDialogGrowsForItsMessage();
};

using Maker = std::function<std::unique_ptr<QDialog>()>;
Q_DECLARE_METATYPE(Maker)

namespace {
CalibrateInput calibrateInput(zv::Axis axis) {
    return {{QStringLiteral("DP-1"), QRect(0, 0, 1920, 1080), QSizeF(527, 296), true},
            axis,
            {96, zv::ResolutionSource::Reported}};
}
} // namespace

void TestDialogHints::onlyACloseButton_data() {
    QTest::addColumn<Maker>("make");
    // The calibration dialog grows with a long bar, so its size is not fixed.
    QTest::addColumn<bool>("fixedSize");
    // What each dialog was laid out to be at least, so that long texts wrap the same way.
    QTest::addColumn<int>("minimumWidth");
    QTest::newRow("angle") << Maker([] { return std::make_unique<AngleDialog>(300); }) << true
                           << 360;
    QTest::newRow("scale") << Maker([] { return std::make_unique<ScaleDialog>(ScaleInput{}); })
                           << true << 320;
    QTest::newRow("calibrate across") << Maker([] {
        return std::make_unique<CalibrationDialog>(calibrateInput(zv::Axis::Horizontal));
    }) << false << 0;
    QTest::newRow("calibrate down") << Maker([] {
        return std::make_unique<CalibrationDialog>(calibrateInput(zv::Axis::Vertical));
    }) << false << 0;
    QTest::newRow("about") << Maker([] { return std::make_unique<TAboutBox1>(); }) << true << 393;
}

void TestDialogHints::onlyACloseButton() {
    QFETCH(Maker, make);
    QFETCH(bool, fixedSize);
    QFETCH(int, minimumWidth);
    const std::unique_ptr<QDialog> d = make();
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    const Qt::WindowFlags f = d->windowHandle()->flags();
    QCOMPARE(f & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(f.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(f.testFlag(Qt::WindowTitleHint));
    QVERIFY(f.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!f.testFlag(Qt::WindowContextHelpButtonHint));
    if (fixedSize) {
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QCOMPARE(d->size(), d->minimumSize());
    }
    QVERIFY2(d->width() >= minimumWidth, qPrintable(QString::number(d->width())));
}

void TestDialogHints::angleDialogGrowsForItsMessage() {
    // A fixed size must not cut off the message that answers a bad entry.
    AngleDialog d(0);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QSize before = d.size();
    d.EditAngle->setText(QStringLiteral("schief"));
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    QVERIFY(d.LabelError->isVisible());
    QTRY_VERIFY(d.height() > before.height());
    QCOMPARE(d.width(), before.width());
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QVERIFY(d.LabelError->geometry().bottom() < d.btnOK->geometry().top());
}

QTEST_MAIN(TestDialogHints)
#include "tst_dialoghints.moc"
