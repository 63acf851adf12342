/*
 * Checks how the program works out which Qt platform and X display it will use, and what it
 * reports when it cannot appear there. requestOf turns the command line and the environment into a
 * Request, and problem turns a Request into either nothing or a German message. The problem rows
 * fill the Request by hand, so the two steps are tested apart. isWaylandSession is tested both
 * with given values and through the process's own variables.
 */
#include "platform/DisplayCheck.h"
#include "platform/WaylandSession.h"

#include <QtTest>

#include <vector>

using zv::display::Request;

// Qt's test tables keep their cells by meta type, so the optional must be declared to it before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestDisplayCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requestFollowsQt_data();
    void requestFollowsQt();
    void problem_data();
    void problem();
    void waylandSession_data();
    void waylandSession();
};

// Where a row expects ":7", that is the DISPLAY which requestFollowsQt sets before each call.
void TestDisplayCheck::requestFollowsQt_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("platformVariable");
    QTest::addColumn<QString>("platforms");
    QTest::addColumn<QString>("display");
    QTest::newRow("nothing said: xcb") << QStringList() << QByteArray() << "xcb"
                                       << ":7";
    QTest::newRow("the variable") << QStringList() << QByteArray("offscreen") << "offscreen"
                                  << ":7";
    QTest::newRow("the option before the variable")
        << QStringList{"-platform", "minimal"} << QByteArray("offscreen") << "minimal"
        << ":7";
    // One dash and two dashes mean the same. "b" replaces the earlier "a", and ":3" goes before
    // the ":7" from DISPLAY.
    QTest::newRow("two dashes, the later wins")
        << QStringList{"--platform", "a", "-platform", "b", "--display", ":3"} << QByteArray()
        << "b"
        << ":3";
    // "-display" is the last argument, so nothing follows it to be read, and DISPLAY still holds.
    QTest::newRow("an option without its value is no option")
        << QStringList{"-display"} << QByteArray() << "xcb"
        << ":7";
}

void TestDisplayCheck::requestFollowsQt() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, platformVariable);
    QFETCH(QString, platforms);
    QFETCH(QString, display);
    qputenv("DISPLAY", ":7");
    // An empty cell removes the variable, so that neither an earlier row nor the caller's own
    // setting shows through.
    if (platformVariable.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", platformVariable);
    // The first entry stands for the program's name, as in main. argv only points into these byte
    // arrays, so they must outlive the call and stay unchanged once the pointers are taken.
    std::vector<QByteArray> bytes{QByteArray("zvruler")};
    for (const QString& a : args)
        bytes.push_back(a.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes)
        argv.push_back(b.constData());
    // The array has no closing null pointer, unlike main's, so requestOf may go by the count
    // alone.
    const Request r = zv::display::requestOf(int(argv.size()), argv.data());
    QCOMPARE(r.platforms, platforms);
    QCOMPARE(r.x11Display, display);
}

void TestDisplayCheck::problem_data() {
    QTest::addColumn<QString>("platforms");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<std::optional<QString>>("problem");
    const auto none = std::optional<QString>();
    // Puts a reason into the sentence that all the messages share, so a row states just the part
    // that differs.
    const auto text = [](const char* reason) {
        return std::optional<QString>(
            QStringLiteral("keine Anzeige, auf der das Lineal erscheinen kann (%1)")
                .arg(QString::fromUtf8(reason)));
    };
    // The platforms that need no display keep working.
    QTest::newRow("offscreen") << "offscreen" << QString() << false << none;
    QTest::newRow("minimal, any case") << "Minimal" << QString() << false << none;
    // What follows the colon is for the platform itself and must be cut off before the name is
    // looked up.
    QTest::newRow("with the platform's arguments")
        << "offscreen:fontengine=freetype" << QString() << false << none;
    // The names are tried in order, so a missing one is no problem as long as a later one exists.
    QTest::newRow("the first that is there") << "nosuch;offscreen" << QString() << false << none;
    QTest::newRow("no such platform")
        << "nosuch"
        << ":0" << false << text("Plattform „nosuch“ nicht vorhanden");
    QTest::newRow("xcb without DISPLAY")
        << "xcb" << QString() << false << text("DISPLAY ist nicht gesetzt");
    // The display is named correctly but not reachable, so the answer cannot come from the text
    // alone. The row relies on no X server running under this number.
    QTest::newRow("xcb, display not there")
        << "xcb"
        << ":59999" << false << text("X-Display „:59999“ nicht erreichbar");
    QTest::newRow("xcb, display nonsense")
        << "xcb"
        << "kein display" << false << text("X-Display „kein display“ nicht erreichbar");
    // A lone separator yields no name, and this is reported although a display is given.
    QTest::newRow("nothing named") << ";"
                                   << ":0" << false << text("keine Plattform angegeben");
    // The hint about XWayland is added to the usual message and does not replace it. Dereferencing
    // is fine here because text always returns a value.
    QTest::newRow("Wayland session")
        << "xcb" << QString() << true
        << std::optional<QString>(*text("DISPLAY ist nicht gesetzt") +
                                  "; unter Wayland braucht das Lineal XWayland");
}

void TestDisplayCheck::problem() {
    QFETCH(QString, platforms);
    QFETCH(QString, display);
    QFETCH(bool, wayland);
    QFETCH(std::optional<QString>, problem);
    Request r;
    r.platforms = platforms;
    r.x11Display = display;
    r.waylandSession = wayland;
    // Two optionals are equal when both are empty or when both hold the same text, so the wording
    // is compared exactly.
    QCOMPARE(zv::display::problem(r), problem);
}

// The start-up's choice of XWayland, the message without a display and the screen reader's
// choice of the portal all go by this.
void TestDisplayCheck::waylandSession_data() {
    // Either sign is enough: a session type of "wayland" in any case, or a Wayland display that is
    // not empty.
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<bool>("wayland");
    QTest::newRow("X11 session") << "x11" << QString() << false;
    QTest::newRow("nothing said") << QString() << QString() << false;
    QTest::newRow("a console") << "tty" << QString() << false;
    QTest::newRow("session type") << "wayland" << QString() << true;
    QTest::newRow("session type, any case") << "Wayland" << QString() << true;
    // The type has to match as a whole; a mere beginning does not count.
    QTest::newRow("session type with more") << "wayland-x" << QString() << false;
    QTest::newRow("Wayland display") << QString() << "wayland-0" << true;
    QTest::newRow("display over an X11 type") << "x11"
                                              << "wayland-1" << true;
}

void TestDisplayCheck::waylandSession() {
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(bool, wayland);
    QCOMPARE(zv::isWaylandSession(sessionType, waylandDisplay), wayland);
    // The process's own environment is read the same way.
    qputenv("XDG_SESSION_TYPE", sessionType.toUtf8());
    // For a null string this sets an empty variable and does not remove it, so empty has to read
    // as not set.
    qputenv("WAYLAND_DISPLAY", waylandDisplay.toUtf8());
    QCOMPARE(zv::isWaylandSession(), wayland);
}

// The application object is created before the first test, so the later changes to DISPLAY and
// QT_QPA_PLATFORM do not alter the platform this process runs on.
QTEST_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
