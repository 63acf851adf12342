// The desktop's scale per monitor on a real X server, set up as a KDE session leaves it
// before the program starts: two RandR monitors (the primary "P" at 100 %, "L" at 200 %),
// Xft.dpi 192 for the whole display, and the factors in QT_SCREEN_SCALE_FACTORS.
#include "platform/DesktopScale.h"
#include "tests/common/Xrandr.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <cstdlib>

namespace {
QScreen* screenNamed(const QString& name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name) return s;
    return nullptr;
}

// Sets a variable for as long as it lives, then puts back what was there.
class EnvironmentChange {
public:
    EnvironmentChange(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_was(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvironmentChange() {
        if (m_had)
            qputenv(m_name, m_was);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_was;
};
} // namespace

class TestDesktopScaleX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(screenNamed(QStringLiteral("P")));
        QVERIFY(screenNamed(QStringLiteral("L")));
    }

    // Qt applies the factor of "L" itself, its scaling switched off or not; "P" keeps its 1
    // though the display's Xft.dpi says 192.
    void eachMonitorByName() {
        const QScreen* p = screenNamed(QStringLiteral("P"));
        const QScreen* l = screenNamed(QStringLiteral("L"));
        QCOMPARE(l->devicePixelRatio(), 2.0);
        QCOMPARE(p->devicePixelRatio(), 1.0);
        QCOMPARE(p->logicalDotsPerInchY(), 192.0);
        QCOMPARE(zv::desktopScale(l), 2.0);
        QCOMPARE(zv::desktopScale(p), 1.0);
    }

    // A plain list counts the screens in Qt's order; Qt's own ratio of "L" still comes first.
    void asAListInQtsOrder() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        const EnvironmentChange list("QT_SCREEN_SCALE_FACTORS", "1.25;1.75");
        QScreen* p = screenNamed(QStringLiteral("P"));
        QCOMPARE(zv::desktopScale(p), screens.indexOf(p) == 0 ? 1.25 : 1.75);
        QCOMPARE(zv::desktopScale(screenNamed(QStringLiteral("L"))), 2.0);
    }

    // Without KDE's factors the display's Xft.dpi speaks for the monitor Qt does not scale.
    void withoutTheFactorsXftDpi() {
        const EnvironmentChange none("QT_SCREEN_SCALE_FACTORS", "");
        QCOMPARE(zv::desktopScale(screenNamed(QStringLiteral("P"))), 2.0);
    }
};

int main(int argc, char** argv) {
    // Qt reads all three as it starts, as the program does at the start of a session.
    if (!zvtest::setTwoMonitors()) return 1;
    if (std::system("echo 'Xft.dpi: 192' | xrdb -override") != 0) return 1;
    qputenv("QT_SCREEN_SCALE_FACTORS", "L=2;P=1;");
    QGuiApplication app(argc, argv);
    TestDesktopScaleX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopscale_x11.moc"
