/*
 * Checks zv::desktopScale, which picks one scale from several hints, against tables of inputs and
 * expected results. The rows fix an order: Qt's own ratio, the screen's factor, QT_SCALE_FACTOR,
 * GDK_SCALE, then the dpi over 96, and 1 when nothing usable is left. A hint that cannot be read
 * or is implausible hands over to the next one. Two table tests fill DesktopScaleHints by hand and
 * so do not depend on the environment, while the last test sets real variables and calls the
 * overload that takes a screen.
 */
#include "platform/DesktopScale.h"

#include <QtTest>

// The desktop's scaling as the program can tell it with Qt's own scaling off.
class TestDesktopScale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hints_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QByteArray>("qt");
        QTest::addColumn<QByteArray>("gdk");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("expected");
        QTest::newRow("nothing set") << 1.0 << QByteArray() << QByteArray() << 96.0 << 1.0;
        // A ratio other than 1 ends the search: 1.5, 3 and 192 / 96 = 2 are not consulted.
        QTest::newRow("Qt scales") << 2.0 << QByteArray("1.5") << QByteArray("3") << 192.0 << 2.0;
        // Blanks around the number are allowed, and 1.25 wins although GDK_SCALE and the dpi both
        // say 2.
        QTest::newRow("QT_SCALE_FACTOR")
            << 1.0 << QByteArray(" 1.25 ") << QByteArray("2") << 192.0 << 1.25;
        // A factor of 1 here counts as nothing said, so GDK_SCALE's 2 answers. A screen factor of
        // 1 is treated differently, see sources_data.
        QTest::newRow("QT_SCALE_FACTOR of 1 asks on")
            << 1.0 << QByteArray("1") << QByteArray("2") << 96.0 << 2.0;
        QTest::newRow("GDK_SCALE") << 1.0 << QByteArray() << QByteArray("2") << 96.0 << 2.0;
        // 1.5 is dropped, not cut to 1 or rounded to 2; the result 1 comes from 96 / 96.
        QTest::newRow("GDK_SCALE is whole only")
            << 1.0 << QByteArray() << QByteArray("1.5") << 96.0 << 1.0;
        QTest::newRow("Xft.dpi 192") << 1.0 << QByteArray() << QByteArray() << 192.0 << 2.0;
        QTest::newRow("Xft.dpi 120") << 1.0 << QByteArray() << QByteArray() << 120.0 << 1.25;
        // 97 / 96 is about 1.01, which is near enough to 1 to be taken as exactly 1.
        QTest::newRow("Xft.dpi 97 is a rounding")
            << 1.0 << QByteArray() << QByteArray() << 97.0 << 1.0;
        // A scale below 1 is a valid result: 72 / 96 = 0.75.
        QTest::newRow("Xft.dpi 72 shrinks") << 1.0 << QByteArray() << QByteArray() << 72.0 << 0.75;
        // The decimal sign is the point whatever the language, so "1,5" is no number, and 144 / 96
        // = 1.5 answers.
        QTest::newRow("odd texts are passed over")
            << 1.0 << QByteArray("1,5") << QByteArray("zwei") << 144.0 << 1.5;
        // Each of the four hints is out of range in its own way: not a number, too large, negative
        // and zero. None of them may reach the result.
        QTest::newRow("implausible values are passed over")
            << qQNaN() << QByteArray("100") << QByteArray("-2") << 0.0 << 1.0;
        QTest::newRow("infinite dpi") << 1.0 << QByteArray("0") << QByteArray("0") << qInf() << 1.0;
    }
    void hints() {
        QFETCH(double, ratio);
        QFETCH(QByteArray, qt);
        QFETCH(QByteArray, gdk);
        QFETCH(double, dpi);
        QFETCH(double, expected);
        // The braces fill the first four members by position. qt and gdk have the same type, so
        // the compiler would not notice them swapped. The screen members keep their defaults.
        QCOMPARE(zv::desktopScale(zv::DesktopScaleHints{ratio, qt, gdk, dpi}), expected);
    }

    // KDE's factor for each monitor, and every source's nonsense giving way to the next one.
    // The screen is "eDP-1", first of the screens, unless a row says otherwise.
    void sources_data() {
        // There is no column for Qt's ratio, because sources() holds it at 1 so that the search
        // gets past it.
        QTest::addColumn<QByteArray>("screens");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("qt");
        QTest::addColumn<QByteArray>("gdk");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("expected");
        const QString laptop = QStringLiteral("eDP-1");
        const QString external = QStringLiteral("HDMI-1");
        const QByteArray kde = "eDP-1=2;HDMI-1=1;";
        const QByteArray none;

        QTest::newRow("by name, as KDE writes it")
            << kde << laptop << 0 << none << none << 192.0 << 2.0;
        // A screen factor of 1 is an answer and ends the search; otherwise 192 / 96 would make
        // this monitor 2.
        QTest::newRow("by name, the other monitor at 100 % despite Xft.dpi")
            << kde << external << 1 << none << none << 192.0 << 1.0;
        QTest::newRow("by name, fractional")
            << QByteArray("HDMI-1=1;eDP-1=1.5") << laptop << 1 << none << none << 144.0 << 1.5;
        // Blanks are dropped around the name, around the value and in the entry after the last
        // semicolon.
        QTest::newRow("by name, blanks around")
            << QByteArray(" eDP-1 = 1.25 ; ") << laptop << 0 << none << none << 96.0 << 1.25;
        // The first match must not end the reading of the list: 3 replaces 2.
        QTest::newRow("by name, the later entry holds")
            << QByteArray("eDP-1=2;eDP-1=3") << laptop << 0 << none << none << 96.0 << 3.0;
        // "edp-1" differs in case only and still does not match, so the dpi decides: 96 / 96 = 1.
        QTest::newRow("by name, names are exact")
            << QByteArray("edp-1=2") << laptop << 0 << none << none << 96.0 << 1.0;
        QTest::newRow("by name, a screen not named asks on")
            << QByteArray("DP-2=3") << laptop << 0 << QByteArray("1.5") << none << 96.0 << 1.5;
        QTest::newRow("as a list, first screen")
            << QByteArray("2;1") << laptop << 0 << none << none << 96.0 << 2.0;
        // Place 1 takes the second value, and this 1 also holds against the 2 that the dpi would
        // give.
        QTest::newRow("as a list, second screen")
            << QByteArray("2;1") << external << 1 << none << none << 192.0 << 1.0;
        // Place 2 is past the two values; neither the last one nor the first is reused, and 144 /
        // 96 = 1.5 answers.
        QTest::newRow("as a list, beyond its end asks on")
            << QByteArray("2;1") << laptop << 2 << none << none << 144.0 << 1.5;
        // "zwei" and the empty entry take up no place, so 2 is at place 0 and 1.5 at place 1.
        QTest::newRow("as a list, unread entries are not counted")
            << QByteArray("zwei;;2;1.5") << external << 1 << none << none << 96.0 << 1.5;
        // An index of -1 fits no place in the list, so the 2 is not used.
        QTest::newRow("as a list, a screen of unknown place asks on")
            << QByteArray("2") << laptop << -1 << none << none << 96.0 << 1.0;
        // The named entry supplies 1.25; the plain 3 belongs to place 0 and does not reach the
        // screen at place 1.
        QTest::newRow("list and names mixed")
            << QByteArray("3;HDMI-1=1.25") << external << 1 << none << none << 96.0 << 1.25;
        // 1.01 becomes 1 and still counts as an answer, so QT_SCALE_FACTOR's 2 is not asked.
        QTest::newRow("a rounding of 1 is 1")
            << QByteArray("eDP-1=1.01") << laptop << 0 << QByteArray("2") << none << 96.0 << 1.0;
        QTest::newRow("before QT_SCALE_FACTOR and GDK_SCALE")
            << kde << laptop << 0 << QByteArray("1.5") << QByteArray("3") << 96.0 << 2.0;
        QTest::newRow("screen factor zero")
            << QByteArray("eDP-1=0") << laptop << 0 << QByteArray("1.5") << none << 96.0 << 1.5;
        QTest::newRow("screen factor negative")
            << QByteArray("eDP-1=-2") << laptop << 0 << none << QByteArray("2") << 96.0 << 2.0;
        QTest::newRow("screen factor text")
            << QByteArray("eDP-1=zwei") << laptop << 0 << none << none << 144.0 << 1.5;
        // This text is a readable number but an implausible factor, so the check has to look at
        // the size as well as the syntax.
        QTest::newRow("screen factor 1e9")
            << QByteArray("eDP-1=1e9") << laptop << 0 << QByteArray("1.25") << none << 96.0 << 1.25;
        QTest::newRow("screen factor infinite")
            << QByteArray("eDP-1=inf") << laptop << 0 << none << none << 192.0 << 2.0;
        // An entry with an empty name matches no screen, and it is not a plain value for place 0
        // either; both would give 2.
        QTest::newRow("no name, no factor")
            << QByteArray("=2") << laptop << 0 << none << none << 96.0 << 1.0;
        QTest::newRow("only separators")
            << QByteArray(";;;") << laptop << 0 << none << none << 96.0 << 1.0;

        QTest::newRow("QT_SCALE_FACTOR zero")
            << none << laptop << 0 << QByteArray("0") << QByteArray("2") << 96.0 << 2.0;
        QTest::newRow("QT_SCALE_FACTOR negative")
            << none << laptop << 0 << QByteArray("-2") << none << 144.0 << 1.5;
        QTest::newRow("QT_SCALE_FACTOR text")
            << none << laptop << 0 << QByteArray("zwei") << none << 192.0 << 2.0;
        QTest::newRow("QT_SCALE_FACTOR 1e9")
            << none << laptop << 0 << QByteArray("1e9") << none << 96.0 << 1.0;
        // The same size as in the row above, written out in digits; here GDK_SCALE is set and
        // takes over.
        QTest::newRow("QT_SCALE_FACTOR a billion")
            << none << laptop << 0 << QByteArray("1000000000") << QByteArray("2") << 96.0 << 2.0;
        QTest::newRow("GDK_SCALE zero")
            << none << laptop << 0 << none << QByteArray("0") << 120.0 << 1.25;
        QTest::newRow("GDK_SCALE negative")
            << none << laptop << 0 << none << QByteArray("-2") << 96.0 << 1.0;
        QTest::newRow("GDK_SCALE a billion")
            << none << laptop << 0 << none << QByteArray("1000000000") << 192.0 << 2.0;
        QTest::newRow("Xft.dpi 96") << none << laptop << 0 << none << none << 96.0 << 1.0;
        QTest::newRow("Xft.dpi 120") << none << laptop << 0 << none << none << 120.0 << 1.25;
        QTest::newRow("Xft.dpi 144") << none << laptop << 0 << none << none << 144.0 << 1.5;
        QTest::newRow("Xft.dpi 192") << none << laptop << 0 << none << none << 192.0 << 2.0;
        QTest::newRow("Xft.dpi zero") << none << laptop << 0 << none << none << 0.0 << 1.0;
        // The quotient would be -2, so the sign has to be checked before the dpi is used.
        QTest::newRow("Xft.dpi negative") << none << laptop << 0 << none << none << -192.0 << 1.0;
        QTest::newRow("Xft.dpi 1e9") << none << laptop << 0 << none << none << 1e9 << 1.0;
    }
    void sources() {
        QFETCH(QByteArray, screens);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QByteArray, qt);
        QFETCH(QByteArray, gdk);
        QFETCH(double, dpi);
        QFETCH(double, expected);
        // With a ratio of 1 Qt is not scaling, which is what lets the screen factors be asked at
        // all.
        zv::DesktopScaleHints hints{1.0, qt, gdk, dpi};
        hints.qtScreenScaleFactors = screens;
        hints.screenName = name;
        hints.screenIndex = index;
        QCOMPARE(zv::desktopScale(hints), expected);
    }

    // Where Qt scales itself, its ratio already holds the screen's factor.
    void qtsOwnRatioFirst() {
        // The two must not be multiplied: 1.5 × 2 = 3 would apply the screen's factor twice.
        zv::DesktopScaleHints hints{1.5, {}, {}, 96.0};
        hints.qtScreenScaleFactors = "eDP-1=2";
        hints.screenName = QStringLiteral("eDP-1");
        QCOMPARE(zv::desktopScale(hints), 1.5);
    }

    // Without a screen the environment alone speaks.
    void environmentWithoutAScreen() {
        // Set but empty has to count as saying nothing, so that GDK_SCALE's 2 is reached.
        qputenv("QT_SCALE_FACTOR", "");
        qputenv("GDK_SCALE", "2");
        QCOMPARE(zv::desktopScale(static_cast<const QScreen*>(nullptr)), 2.0);
        qunsetenv("GDK_SCALE");
        // With GDK_SCALE gone no source is left, and the result falls back to 1.
        QCOMPARE(zv::desktopScale(static_cast<const QScreen*>(nullptr)), 1.0);
        // A plain list speaks of places among the screens, and there is no screen.
        qputenv("QT_SCREEN_SCALE_FACTORS", "2");
        QCOMPARE(zv::desktopScale(static_cast<const QScreen*>(nullptr)), 1.0);
        // Variables belong to the whole process, so this one is removed again once it has been
        // read.
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
    }
};

// This main creates only a QCoreApplication, so the tests run without a display. That is enough
// because no test needs a real QScreen.
QTEST_GUILESS_MAIN(TestDesktopScale)
#include "tst_desktopscale.moc"
