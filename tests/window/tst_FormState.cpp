/*
 * Checks how a window's place and show state travel between the [Lineal] section of an INI file
 * and the ruler fixture, in both directions. The restore test writes a row's lines to a temporary
 * folder, starts the fixture there and compares where the window ends up. The save test sets
 * place, state and resolution on the fixture, saves, and compares the whole file.
 */
#include "RulerFixture.h"
#include "platform/Screen.h"

#include <QTemporaryDir>
#include <QtTest>

using fixture::crlf;

class TestFormState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void restore_data();
    void restore();
    void save_data();
    void save();
};

// The moved column tells a window that was placed from one that was left alone. The state column
// is an int, so the rows cast the enumerator: Qt Test needs the streamed type to match the
// column's.
void TestFormState::restore_data() {
    // The window starts at (10, 20), 525 x 27, normal, on one 1920 x 1080 screen unless a
    // row adds a second one to the right.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("secondScreen");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("state");

    const QPoint start(10, 20);
    using S = FormStateTarget;
    // Without a usable position the show command is ignored too: ShowCmd=3 maximises in a later
    // row, but here the state stays normal.
    QTest::newRow("no position") << QStringList{"ShowCmd=3"} << false << start << false
                                 << int(S::Normal);
    QTest::newRow("empty position")
        << QStringList{"NormalPos=", "ShowCmd=3"} << false << start << false << int(S::Normal);
    // Each coordinate falls back by itself: with only 400 given, the top stays at 20. In the row
    // with abc the left stays at 10 while the 200 is still taken.
    QTest::newRow("left only") << QStringList{"NormalPos=400"} << false << QPoint(400, 20) << true
                               << int(S::Normal);
    QTest::newRow("blanks around comma") << QStringList{"NormalPos=300 , 200"} << false
                                         << QPoint(300, 200) << true << int(S::Normal);
    QTest::newRow("right and bottom ignored") << QStringList{"NormalPos=300,200,900,260"} << false
                                              << QPoint(300, 200) << true << int(S::Normal);
    QTest::newRow("left not a number")
        << QStringList{"NormalPos=abc,200"} << false << QPoint(10, 200) << true << int(S::Normal);
    // Both prefixes mark hexadecimal: $10 is 16 and 0x20 is 32.
    QTest::newRow("hex words") << QStringList{"NormalPos=$10,0x20,0,0"} << false << QPoint(16, 32)
                               << true << int(S::Normal);
    QTest::newRow("same resolution") << QStringList{"PixelsPerInch=96", "NormalPos=300,200"}
                                     << false << QPoint(300, 200) << true << int(S::Normal);
    // A resolution that differs from the screen's drops the position and the show command
    // together.
    QTest::newRow("other resolution")
        << QStringList{"PixelsPerInch=120", "NormalPos=300,200", "ShowCmd=3"} << false << start
        << false << int(S::Normal);
    QTest::newRow("resolution not a number") << QStringList{"PixelsPerInch=x", "NormalPos=300,200"}
                                             << false << QPoint(300, 200) << true << int(S::Normal);
    QTest::newRow("show 2") << QStringList{"NormalPos=1,2", "ShowCmd=2"} << false << QPoint(1, 2)
                            << true << int(S::Minimized);
    QTest::newRow("show 6") << QStringList{"NormalPos=1,2", "ShowCmd=6"} << false << QPoint(1, 2)
                            << true << int(S::Minimized);
    QTest::newRow("show 3") << QStringList{"NormalPos=1,2", "ShowCmd=3"} << false << QPoint(1, 2)
                            << true << int(S::Maximized);
    QTest::newRow("show 5") << QStringList{"NormalPos=1,2", "ShowCmd=5"} << false << QPoint(1, 2)
                            << true << int(S::Normal);
    QTest::newRow("show text") << QStringList{"NormalPos=1,2", "ShowCmd=max"} << false
                               << QPoint(1, 2) << true << int(S::Normal);
    QTest::newRow("colour never read") << QStringList{"NormalPos=1,2", "Color=0"} << false
                                       << QPoint(1, 2) << true << int(S::Normal);
    // The single screen covers x from 0 to 1919, so a window at 2500 would be out of sight and
    // goes to (0, 0). With a second screen from 1920 to 3839 the same position stands.
    QTest::newRow("on a screen that is gone")
        << QStringList{"NormalPos=2500,100"} << false << QPoint(0, 0) << true << int(S::Normal);
    QTest::newRow("on the second screen")
        << QStringList{"NormalPos=2500,100"} << true << QPoint(2500, 100) << true << int(S::Normal);
    QTest::newRow("left of every screen")
        << QStringList{"NormalPos=-525,100"} << false << QPoint(0, 0) << true << int(S::Normal);
    // One visible pixel is enough: from -524 the 525 columns end at 0, and from -26 the 27 rows
    // end at 0. At -525, in the row before, the last column is -1 and the window is moved.
    QTest::newRow("partly on screen") << QStringList{"NormalPos=-524,-26"} << false
                                      << QPoint(-524, -26) << true << int(S::Normal);
    QTest::newRow("below every screen")
        << QStringList{"NormalPos=100,1080"} << false << QPoint(0, 0) << true << int(S::Normal);
}

void TestFormState::restore() {
    QFETCH(QStringList, lines);
    QFETCH(bool, secondScreen);
    QFETCH(QPoint, position);
    QFETCH(bool, moved);
    QFETCH(int, state);
    QTemporaryDir dir;
    QVERIFY(fixture::writeIni(dir.path(), crlf(QStringList{"[Lineal]"} + lines)));
    RulerFixture w(dir.path());
    // A start away from (0, 0) keeps a window left alone distinct from one brought back to the
    // screen's corner. It has to be set before start(), which restores the place.
    w.posLeft = 10;
    w.posTop = 20;
    if (secondScreen) w.screens << QRect(1920, 0, 1920, 1080);
    w.start();
    QCOMPARE(QPoint(w.posLeft, w.posTop), position);
    QCOMPARE(w.moves > 0, moved);
    QCOMPARE(int(w.state), state);
    QCOMPARE(QPoint(w.outerWidth, w.outerHeight), QPoint(525, 27));
}

void TestFormState::save_data() {
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("appMinimized");
    QTest::addColumn<int>("ppi");
    QTest::addColumn<QStringList>("expected");

    using S = FormStateTarget;
    // NormalPos holds left, top, right and bottom, the far edges being left plus width and top
    // plus height: 300 + 27 = 327 and 200 + 600 = 800.
    QTest::newRow("normal") << QRect(300, 200, 27, 600) << int(S::Normal) << false << 96
                            << QStringList{"Flags=0", "ShowCmd=1", "NormalPos=300,200,327,800",
                                           "PixelsPerInch=96", "Color=-2147483633"};
    QTest::newRow("maximised, negative place")
        << QRect(-100, -50, 525, 27) << int(S::Maximized) << false << 120
        << QStringList{"Flags=0", "ShowCmd=3", "NormalPos=-100,-50,425,-23", "PixelsPerInch=120",
                       "Color=-2147483633"};
    // A minimised program outweighs the window's own state: the window is normal, yet ShowCmd is 2
    // and not 1.
    QTest::newRow("program minimised")
        << QRect(0, 0, 525, 27) << int(S::Normal) << true << 96
        << QStringList{"Flags=0", "ShowCmd=2", "NormalPos=0,0,525,27", "PixelsPerInch=96",
                       "Color=-2147483633"};
}

void TestFormState::save() {
    QFETCH(QRect, bounds);
    QFETCH(int, state);
    QFETCH(bool, appMinimized);
    QFETCH(int, ppi);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(fixture::writeIni(dir.path(), crlf({"[Lineal]", "ShowCmd=9", "Extra=1"})));
    RulerFixture w(dir.path());
    zv::setScreenPixelsPerInch(*w.window, ppi);
    w.formState->RestoreState();
    // The values under test are set after the restore, so nothing read from the file can replace
    // them before the save.
    w.posLeft = bounds.left();
    w.posTop = bounds.top();
    w.outerWidth = bounds.width();
    w.outerHeight = bounds.height();
    w.state = FormStateTarget::ShowState(state);
    w.appMinimized = appMinimized;
    w.formState->SaveState();
    QVERIFY(w.formState->Saved());
    // "ShowCmd" keeps its line before the unknown key; the new keys follow in order.
    const QStringList lines{"[Lineal]",  expected[1], "Extra=1",  expected[0],
                            expected[2], expected[3], expected[4]};
    QCOMPARE(fixture::readIni(dir.path()), crlf(lines));
}

QTEST_MAIN(TestFormState)
#include "tst_FormState.moc"
