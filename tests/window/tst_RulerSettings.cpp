/*
 * Loads a complete set of ruler keys from an INI file into a real ruler control, checks the
 * properties that result, then saves them into an empty folder and expects the same bytes. The
 * store finds the file, the component state moves values between it and the control, and the rows
 * say which properties take part, so all three must be connected before RestoreState().
 */
#include "platform/Screen.h"
#include "ruler/zvXYRul.h"
#include "settings/OvcComponentState.h"
#include "settings/OvcIniFileStore.h"
#include "tests/common/Files.h"
#include "window/SettingsRows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The store against the real ruler control through the ruler's keys: its one-byte
// enumerations, its font object and its size, which while flat is the widget's own.
class TestRulerSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripThroughRealRuler();
};

void TestRulerSettings::roundTripThroughRealRuler() {
    // The order of the lines matters, because the saved file is compared byte for byte. Height and
    // size agree at 96 pixels per inch: 8 * 96 / 72 is 10.67, which rounds to 11.
    const QByteArray file = "[Lineal]\r\n"
                            "zvXYRul1.Color=33023\r\n"
                            "zvXYRul1.FontCharset=1\r\n"
                            "zvXYRul1.FontColor=16711680\r\n"
                            "zvXYRul1.FontHeight=-11\r\n"
                            "zvXYRul1.FontName=Arial\r\n"
                            "zvXYRul1.FontPitch=fpFixed\r\n"
                            "zvXYRul1.FontSize=8\r\n"
                            "zvXYRul1.FontStyle=[fsBold,fsUnderline]\r\n"
                            "zvXYRul1.Offset=-25\r\n"
                            "zvXYRul1.OffsetUnit=unInch128\r\n"
                            "zvXYRul1.PositionH=alhNone\r\n"
                            "zvXYRul1.PositionV=alvRight\r\n"
                            "zvXYRul1.Width=27\r\n"
                            "zvXYRul1.Height=600\r\n"
                            "zvXYRul1.Units=unCM\r\n";
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("zvruler.ini");
    QVERIFY(zvtest::writeFile(path, file));

    QWidget window;
    window.setObjectName("FormLineal");
    zv::setScreenPixelsPerInch(window, 96);
    auto* ruler = new TzvXYRul(&window);
    // The object name is the prefix that the keys in the file carry.
    ruler->setObjectName("zvXYRul1");
    TOvcIniFileStore store(&window);
    store.setDirectory(dir.path());
    TOvcComponentState state(&window);
    state.setStorage(&store);
    state.setRows(zv::window::rulerRows(*ruler));
    state.RestoreState();

    QCOMPARE(ruler->Color(), 33023);
    QCOMPARE(ruler->Font()->Color(), 0xFF0000);
    QCOMPARE(ruler->Font()->Pitch(), TFont::fpFixed);
    QCOMPARE(ruler->Font()->Style(), TFont::fsBold | TFont::fsUnderline);
    QCOMPARE(ruler->Offset(), -25);
    QCOMPARE(ruler->OffsetUnit(), TzvXYRul::unInch128);
    QCOMPARE(ruler->PositionH(), TzvXYRul::alhNone);
    QCOMPARE(ruler->PositionV(), TzvXYRul::alvRight);
    QCOMPARE(ruler->size(), QSize(27, 600));
    QCOMPARE(ruler->Units(), TzvXYRul::unCM);

    // With the old file gone, the save has to produce each line itself; a line it left out could
    // not survive from the earlier text.
    QVERIFY(QFile::remove(path));
    state.SaveState();
    QCOMPARE(zvtest::readFile(path), file);
}

QTEST_MAIN(TestRulerSettings)
#include "tst_RulerSettings.moc"
