/*
 * Runs the ruler window through restoring, showing, closing and saving, and compares its geometry,
 * its state and the bytes of the settings file along the way. Each test builds its own
 * WindowFixture, with settings text or without, and reaches the window through it. Tests of the
 * saved file close the window first and read the bytes afterwards, because closing is what writes
 * them. The messages the window reports collect in the fixture's errors, which several tests
 * require to be empty. Functions ending in _data supply the rows for the test of the same name.
 */
#include "tests/common/ExampleSettings.h"
#include "tests/common/Files.h"
#include "tests/window/WindowFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtTest>

// The settings as the ruler window restores them at start and saves them at its end.
class TestSettingsFlow : public QObject {
    Q_OBJECT

    static QStringList keysOf(const QByteArray& ini) {
        // Returns the keys in file order, so a comparison catches a moved key as well as a lost or
        // extra one.
        QStringList keys;
        for (const QByteArray& line : ini.split('\n')) {
            const int eq = line.indexOf('=');
            // Cuts at the first equals sign: "Item0=ColorA=0080FF" gives "Item0". A section header
            // or the empty piece after the last line break has no sign, indexOf returns -1, and
            // the line is skipped. The carriage return stays with the value and never reaches the
            // key.
            if (eq > 0) keys << QString::fromLatin1(line.left(eq));
        }
        return keys;
    }

private Q_SLOTS:
    void firstStartWritesTheWholeSection() {
        WindowFixture w;
        TFormLineal& f = w.f();
        QCOMPARE(f.geometry(), QRect(0, 0, 525, 27));
        w.closeAndDestroy();
        const QByteArray ini = w.iniBytes();
        QVERIFY(ini.startsWith("[Lineal]\r\n"));
        QVERIFY(!ini.contains("CustomColors"));
        // The list is compared as a whole, so a key added to the save, or written at another
        // place, fails here until this list follows.
        QCOMPARE(keysOf(ini), (QStringList{"Vertikal.Checked",
                                           "zvXYRul1.Color",
                                           "zvXYRul1.FontCharset",
                                           "zvXYRul1.FontColor",
                                           "zvXYRul1.FontHeight",
                                           "zvXYRul1.FontName",
                                           "zvXYRul1.FontPitch",
                                           "zvXYRul1.FontSize",
                                           "zvXYRul1.FontStyle",
                                           "zvXYRul1.Offset",
                                           "zvXYRul1.OffsetUnit",
                                           "zvXYRul1.PositionH",
                                           "zvXYRul1.PositionV",
                                           "zvXYRul1.Width",
                                           "zvXYRul1.Height",
                                           "zvXYRul1.Units",
                                           "ActionVordergrund.Checked",
                                           "Flags",
                                           "ShowCmd",
                                           "NormalPos",
                                           "PixelsPerInch",
                                           "Color"}));
        // Each text includes its line end, so a value must match to its last digit: "Flags=0"
        // alone would also be found in "Flags=01". The start is not anchored, and "Color=" also
        // ends longer keys; the key list above is what proves that each key is there.
        for (const char* line : {"Vertikal.Checked=False\r\n",
                                 "zvXYRul1.Color=8454143\r\n",
                                 "zvXYRul1.FontCharset=1\r\n",
                                 "zvXYRul1.FontColor=16711680\r\n",
                                 "zvXYRul1.FontHeight=-11\r\n",
                                 "zvXYRul1.FontName=Arial\r\n",
                                 "zvXYRul1.FontPitch=fpDefault\r\n",
                                 "zvXYRul1.FontSize=8\r\n",
                                 "zvXYRul1.FontStyle=[]\r\n",
                                 "zvXYRul1.Offset=0\r\n",
                                 "zvXYRul1.OffsetUnit=unOnePixel\r\n",
                                 "zvXYRul1.PositionH=alhBottom\r\n",
                                 "zvXYRul1.PositionV=alvNone\r\n",
                                 "zvXYRul1.Width=525\r\n",
                                 "zvXYRul1.Height=27\r\n",
                                 "zvXYRul1.Units=unPixel\r\n",
                                 "ActionVordergrund.Checked=True\r\n",
                                 "Flags=0\r\n",
                                 "ShowCmd=1\r\n",
                                 "NormalPos=0,0,525,27\r\n",
                                 "PixelsPerInch=96\r\n",
                                 "Color=-2147483633\r\n"})
            QVERIFY2(ini.contains(line), line);
    }

    void exampleFileComesBack() {
        const QByteArray ini = zvtest::exampleSettings();
        WindowFixture w(ini);
        TFormLineal& f = w.f();
        // Restored before the window is first shown.
        QVERIFY(!f.isVisible());
        // A vertical ruler has its thickness as the width and its length as the height, here 27 by
        // 600.
        QCOMPARE(f.geometry(), QRect(300, 200, 27, 600));
        QVERIFY(f.commands().item(Cmd::Vertikal)->Checked());
        QCOMPARE(f.zvXYRul1->PositionV(), TzvXYRul::alvRight);
        QCOMPARE(f.zvXYRul1->Units(), TzvXYRul::unCM);
        // Both commands are checked, since choosing one unit must also clear the other.
        QVERIFY(f.commands().item(Cmd::Zentimeter)->Checked() &&
                !f.commands().item(Cmd::Pixel)->Checked());
        QCOMPARE(f.zvXYRul1->Color(), 33023);
        QCOMPARE(f.ColorDialog1->CustomColors().size(), 16);
        QCOMPARE(f.ColorDialog1->CustomColors().first(), QStringLiteral("ColorA=0080FF"));
        QCOMPARE(f.FormStyle(), TFormLineal::fsStayOnTop);
        f.showAsStored();
        // Compared a second time because showing a window can move or resize it; the stored place
        // has to survive that.
        QCOMPARE(f.geometry(), QRect(300, 200, 27, 600));
        // Saved again unchanged, byte for byte.
        w.closeAndDestroy();
        // This holds only while the example text has the very key order, number forms and line
        // ends that the save writes.
        QCOMPARE(w.iniBytes(), ini);
    }

    void notOnTopComesBackNotOnTop() {
        // NormalPos is left, top, right, bottom, with right and bottom just past the window: 120 +
        // 525 = 645 and 80 + 27 = 107.
        WindowFixture w("[Lineal]\nActionVordergrund.Checked=False\nNormalPos=120,80,645,107\n");
        TFormLineal& f = w.f();
        // The setting shows in three places that have to agree: the form style, the command's
        // check mark and the window flag that the window system acts on.
        QCOMPARE(f.FormStyle(), TFormLineal::fsNormal);
        QVERIFY(!f.commands().item(Cmd::Vordergrund)->isChecked());
        QVERIFY(!(f.windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(QPoint(f.Left(), f.Top()), QPoint(120, 80));
    }

    // Damaged or foreign values: what the window makes of them.
    void damagedValues_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("length abc keeps the default")
            << QByteArray("[Lineal]\nzvXYRul1.Width=abc\n") << QRect(0, 0, 525, 27);
        QTest::newRow("length -5 keeps the default")
            << QByteArray("[Lineal]\nzvXYRul1.Width=-5\n") << QRect(0, 0, 525, 27);
        // Only the length is replaced by the default: the thickness of 27 stays, and the height of
        // 0 becomes 525.
        QTest::newRow("vertical length 0")
            << QByteArray("[Lineal]\nVertikal.Checked=True\nzvXYRul1.PositionV=alvRight\n"
                          "zvXYRul1.Width=27\nzvXYRul1.Height=0\n")
            << QRect(0, 0, 27, 525);
        // The rectangle has the normal size, -5000 + 525 = -4475, but lies off the screen, so the
        // ruler comes back at 0,0.
        QTest::newRow("position on a monitor that is gone")
            << QByteArray("[Lineal]\nNormalPos=-5000,-4000,-4475,-3973\n") << QRect(0, 0, 525, 27);
        // The position was stored at 120 pixels per inch and the test runs at 96, so 300,200 is
        // not used.
        QTest::newRow("other resolution")
            << QByteArray("[Lineal]\nPixelsPerInch=120\nNormalPos=300,200\n")
            << QRect(0, 0, 525, 27);
        // One number alone is the left edge; the top then stays 0.
        QTest::newRow("NormalPos 400")
            << QByteArray("[Lineal]\nNormalPos=400\n") << QRect(400, 0, 525, 27);
        QTest::newRow("NormalPos 300 , 200")
            << QByteArray("[Lineal]\nNormalPos=300 , 200\n") << QRect(300, 200, 525, 27);
    }
    void damagedValues() {
        QFETCH(QByteArray, ini);
        QFETCH(QRect, geometry);
        WindowFixture w(ini);
        QCOMPARE(w.f().geometry(), geometry);
        // Damaged values are replaced without any message to the user.
        QVERIFY(w.errors.isEmpty());
    }

    // Values at the ends of the 32-bit range, as a hand-edited file may hold them, go
    // through restoring, painting and saving without overflow (the sanitizer build checks
    // every step) and come out at the nearest value the program can use.
    void extremeValuesFromFile_data() {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QRect>("geometry");
        // A row looks for one piece of text only, which is why the same font size appears in two
        // rows, once for the height and once for the size.
        QTest::addColumn<QByteArray>("saved"); // lines the save writes
        const QRect first(0, 0, 525, 27);
        // Size and height have opposite signs. At 96 pixels per inch the height would be
        // 2000000000 * 96 / 72, about 2.67 thousand million, which no longer fits 32 bits and ends
        // at the limit of 32767.
        QTest::newRow("font size -2000000000")
            << QByteArray("zvXYRul1.FontSize=-2000000000\n") << first
            << QByteArray("zvXYRul1.FontHeight=32767\n");
        // The size is saved to suit the limited height, not as it was read: 32767 * 72 / 96 =
        // 24575.25, giving -24575.
        QTest::newRow("font size -2000000000, its size")
            << QByteArray("zvXYRul1.FontSize=-2000000000\n") << first
            << QByteArray("zvXYRul1.FontSize=-24575\n");
        QTest::newRow("font size 2000000000")
            << QByteArray("zvXYRul1.FontSize=2000000000\n") << first
            << QByteArray("zvXYRul1.FontHeight=-32767\n");
        // The limit is the same on both sides, -32767 and 32767. INT_MIN itself has no positive
        // counterpart in 32 bits, so simply negating it would overflow.
        QTest::newRow("font height INT_MIN") << QByteArray("zvXYRul1.FontHeight=-2147483648\n")
                                             << first << QByteArray("zvXYRul1.FontHeight=-32767\n");
        QTest::newRow("font height INT_MAX, vertical")
            << QByteArray("zvXYRul1.FontHeight=2147483647\nVertikal.Checked=True\n"
                          "zvXYRul1.PositionV=alvRight\nzvXYRul1.Width=27\n"
                          "zvXYRul1.Height=300\n")
            << QRect(0, 0, 27, 300) << QByteArray("zvXYRul1.FontHeight=32767\n");
        QTest::newRow("font height INT_MIN, vertical left")
            << QByteArray("zvXYRul1.FontHeight=-2147483648\nVertikal.Checked=True\n"
                          "zvXYRul1.PositionV=alvLeft\nzvXYRul1.Width=27\n"
                          "zvXYRul1.Height=300\n")
            << QRect(0, 0, 27, 300) << QByteArray("zvXYRul1.FontHeight=-32767\n");
        QTest::newRow("font height INT_MAX, top edge")
            << QByteArray("zvXYRul1.FontHeight=2147483647\nzvXYRul1.PositionH=alhTop\n") << first
            << QByteArray("zvXYRul1.FontHeight=32767\n");
        // Left is at the upper limit and right at the lower one, so a plain right minus left would
        // overflow. The next row swaps the signs to try the opposite direction.
        QTest::newRow("NormalPos at the limits")
            << QByteArray("NormalPos=2147483647,-2147483648,-2147483648,2147483647\n") << first
            << QByteArray("NormalPos=0,0,525,27\n");
        QTest::newRow("NormalPos at the other limits")
            << QByteArray("NormalPos=-2147483648,2147483647,2147483647,-2147483648\n") << first
            << QByteArray("NormalPos=0,0,525,27\n");
        // The length is cut to 32767 while the position of 100,100 is kept.
        QTest::newRow("length INT_MAX")
            << QByteArray("zvXYRul1.Width=2147483647\nNormalPos=100,100\n")
            << QRect(100, 100, 32767, 27) << QByteArray("zvXYRul1.Width=32767\n");
        // Unlike lengths and font heights, an offset is saved exactly as read. Its conversion for
        // painting therefore has to cope with the full 32-bit range, in this row and the next.
        QTest::newRow("offset INT_MAX in tenths of a millimetre")
            << QByteArray("zvXYRul1.Offset=2147483647\nzvXYRul1.OffsetUnit=unMM10\n") << first
            << QByteArray("zvXYRul1.Offset=2147483647\n");
        QTest::newRow("offset INT_MIN in pica points")
            << QByteArray("zvXYRul1.Offset=-2147483648\nzvXYRul1.OffsetUnit=unOnePica\n") << first
            << QByteArray("zvXYRul1.Offset=-2147483648\n");
    }
    void extremeValuesFromFile() {
        QFETCH(QByteArray, keys);
        QFETCH(QRect, geometry);
        QFETCH(QByteArray, saved);
        // The section header is added here, so the rows hold keys only.
        WindowFixture w("[Lineal]\n" + keys);
        TFormLineal& f = w.f();
        QCOMPARE(f.geometry(), geometry);
        f.showAsStored();
        // The real painting, through the ruler's own paint event.
        const QImage picture = f.grab().toImage();
        // The grabbed picture is measured in device pixels and the geometry in logical ones, so
        // the two agree only at a scale factor of 1.
        QCOMPARE(picture.size(), geometry.size());
        w.closeAndDestroy();
        QVERIFY(w.errors.isEmpty());
        // Line ends are reduced to a bare line feed to match the rows. The line feed closing each
        // expected text still keeps 32767 from matching a longer number.
        const QByteArray ini = w.iniBytes().replace("\r\n", "\n");
        QVERIFY2(ini.contains(saved), ini.constData());
    }

    void writeProtectedFolderReportsFourTimesAndEnds() {
        WindowFixture w;
        // A folder where the file should be: no write can succeed, even for root.
        QVERIFY(QDir(w.dir.path()).mkdir(QStringLiteral("zvruler.ini")));
        TFormLineal& f = w.f();
        f.showAsStored();
        w.closeAndDestroy();
        const QString message =
            QStringLiteral("nach %1 kann nicht geschrieben werden.").arg(w.iniPath());
        // The whole list is compared, so a fifth message or a different one fails as well.
        QCOMPARE(w.errors, QStringList(4, message));
        // The folder must still be there: a failed save may not replace what stands in its way.
        QVERIFY(QFileInfo(w.iniPath()).isDir());
    }

    void closeSavesOnceAndEndSavesNothingMore() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.showAsStored();
        f.setBounds(222, 111, 525, 27);
        f.ZentimeterClick();
        f.close();
        const QByteArray afterClose = w.iniBytes();
        QVERIFY(afterClose.contains("NormalPos=222,111,747,138\r\n"));
        QVERIFY(afterClose.contains("zvXYRul1.Units=unCM\r\n"));
        // With the file removed, a second save cannot hide: it would create the file again.
        QFile::remove(w.iniPath());
        // Destroys the window, so the reference f must not be used from here on.
        w.form.reset();
        QVERIFY(!QFile::exists(w.iniPath()));
        // A fresh start finds the same ruler at the same place.
        QVERIFY(zvtest::writeFile(w.iniPath(), afterClose));
        // Reads the same folder again, now holding exactly the bytes that the close had saved: 222
        // + 525 = 747 and 111 + 27 = 138 lead back to the same rectangle.
        w.form = TFormLineal::restored(w.dir.path());
        QCOMPARE(w.f().geometry(), QRect(222, 111, 525, 27));
        QCOMPARE(w.f().zvXYRul1->Units(), TzvXYRul::unCM);
    }

    // A maximised window keeps the rectangle it goes back to, not the maximised one.
    void maximisedWindowSavesItsNormalRectangle_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("ShowCmd 3 from the file") << "file";
        QTest::newRow("window system maximises") << "system";
        QTest::newRow("maximised through the widget") << "widget";
    }
    void maximisedWindowSavesItsNormalRectangle() {
        QFETCH(QString, how);
        const bool fromFile = how == QLatin1String("file");
        // Only left and top are given; the size comes from the default length and thickness.
        WindowFixture w(fromFile ? QByteArray("[Lineal]\nNormalPos=222,111\nShowCmd=3\n")
                                 : QByteArray("[Lineal]\nNormalPos=222,111\n"));
        TFormLineal& f = w.f();
        f.showAsStored();
        // The window handle exists only once the native window has been created, so showAsStored
        // has to come first. Setting the state on the handle goes past the widget, as when the
        // window system maximises by itself.
        if (how == QLatin1String("system"))
            f.windowHandle()->setWindowStates(Qt::WindowMaximized);
        else if (how == QLatin1String("widget"))
            f.showMaximized();
        QTRY_VERIFY(f.isMaximized());
        // State and geometry can arrive separately. Without this wait the next check could pass
        // merely because the maximised rectangle had not come yet.
        QTRY_VERIFY(f.geometry() != QRect(222, 111, 525, 27));
        QCOMPARE(f.normalBounds(), QRect(222, 111, 525, 27));
        w.closeAndDestroy();
        const QByteArray ini = w.iniBytes();
        // The text ends in a bare line feed, as the file given to the fixture did; a carriage
        // return before it would fail the check.
        QVERIFY2(ini.contains("NormalPos=222,111,747,138\n"), ini.constData());
        QVERIFY2(ini.contains("ShowCmd=3\n"), ini.constData());
    }

    void showCmdOpensInItsState_data() {
        // The state travels as an int, which the test table can hold without registering the enum
        // type.
        QTest::addColumn<int>("showCmd");
        QTest::addColumn<int>("state");
        QTest::newRow("2") << 2 << int(FormStateTarget::Minimized);
        QTest::newRow("6") << 6 << int(FormStateTarget::Minimized);
        QTest::newRow("3") << 3 << int(FormStateTarget::Maximized);
        QTest::newRow("5") << 5 << int(FormStateTarget::Normal);
    }
    void showCmdOpensInItsState() {
        QFETCH(int, showCmd);
        QFETCH(int, state);
        WindowFixture w(
            QStringLiteral("[Lineal]\nNormalPos=10,20\nShowCmd=%1\n").arg(showCmd).toLatin1());
        // Asks for the state the window would open in, without showing it.
        QCOMPARE(int(w.f().showState()), state);
    }

    // A start and a close that change nothing leave the file as it was, byte for byte,
    // whatever sections it holds and in whatever order.
    void untouchedFileStaysTheSame_data() {
        QTest::addColumn<QByteArray>("ini");
        const QByteArray aids = "[Messhilfen]\r\nZeigerposition=0\r\nEchteGroesse=1\r\n"
                                "KantenFangen=1\r\nLupe=1\r\nMassstab=1:50\r\nWinkel=30.0\r\n";
        const QByteArray calibration = "[Kalibrierung]\r\nDP-1 2560x1440=108.79;108.79\r\n";
        QByteArray firstStart;
        {
            // The row is made by a real first start and close, so it follows the save format by
            // itself. The price is that a whole window runs before the first row is tested.
            WindowFixture w;
            w.closeAndDestroy();
            firstStart = w.iniBytes();
        }
        QTest::newRow("first start") << firstStart;
        QTest::newRow("example") << zvtest::exampleSettings();
        QTest::newRow("every section") << zvtest::exampleSettings() + aids + calibration;
        // Here the custom colours follow the other sections, whereas the example brings its
        // colours before them. A save that wrote sections in a fixed order would fail one of the
        // two rows.
        QTest::newRow("aids before the custom colours")
            << firstStart + aids + calibration +
                   "[Lineal.ColorDialog1.CustomColors]\r\nCount=1\r\nItem0=ColorA=0080FF\r\n";
    }
    void untouchedFileStaysTheSame() {
        QFETCH(QByteArray, ini);
        WindowFixture w(ini);
        w.closeAndDestroy();
        QCOMPARE(w.iniBytes(), ini);
        QVERIFY(w.errors.isEmpty());
    }
};

// Supplies a main function with an application object, which must exist before a window can be
// created.
QTEST_MAIN(TestSettingsFlow)
#include "tst_settingsflow.moc"
