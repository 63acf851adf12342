#include "XDriver.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace e2e;

namespace {
// The locale variables of the program started next: set for the guard's life, as the
// process environment that Ruler hands on; the ones not named are unset.
class Locale {
public:
    explicit Locale(const QStringList& variables) {
        for (const char* name : kNames) {
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        for (const QString& v : variables)
            qputenv(v.section(u'=', 0, 0).toLatin1().constData(), v.section(u'=', 1).toUtf8());
    }
    ~Locale() {
        for (const Saved& s : m_saved) {
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QList<Saved> m_saved;
};
} // namespace

// The language follows the locale the program is started in; its settings file does not.
class TestE2eLanguage : public QObject {
    Q_OBJECT

    XSession m_x;

    // The file a first start writes when it is closed at once.
    QByteArray firstStartFile(const QStringList& variables) {
        const Locale locale(variables);
        Ruler ruler(m_x);
        if (!ruler.prepare() || !ruler.launch()) return "(no ruler)";
        if (!m_x.focus(ruler.window())) return "(no focus)";
        m_x.key(QStringLiteral("alt+F4"));
        if (!ruler.waitFinished() || ruler.exitCode() != 0) return "(did not end)";
        return readFile(ruler.iniPath());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_x.isOpen(), "no X display; run through with-xvfb"); }

    void firstStartFileInEveryLanguage_data() {
        QTest::addColumn<QStringList>("variables");
        QTest::newRow("en_US") << QStringList{"LANG=en_US.UTF-8"};
        QTest::newRow("fr_FR") << QStringList{"LANG=fr_FR.UTF-8"};
        QTest::newRow("de_DE") << QStringList{"LANG=de_DE.UTF-8"};
        QTest::newRow("no locale") << QStringList{};
    }
    void firstStartFileInEveryLanguage() {
        QFETCH(QStringList, variables);
        static const QByteArray inC = firstStartFile({QStringLiteral("LC_ALL=C.UTF-8")});
        QVERIFY2(inC.contains("zvXYRul1.Units="), inC.constData());
        QCOMPARE(firstStartFile(variables), inC);
    }

    // Through the real clipboard, as another program reads it: a decimal point in English.
    void copiedReadingInEnglish() {
        const Locale locale({QStringLiteral("LANG=en_US.UTF-8")});
        m_x.moveMouse(700, 500);
        Ruler ruler(m_x);
        QVERIFY(ruler.prepare());
        QVERIFY(ruler.launch());
        const WindowId win = ruler.window();
        QVERIFY(m_x.focus(win));
        m_x.key(QStringLiteral("ctrl+z"));
        m_x.moveMouse(237, 13);
        static const QRegularExpression centimetres(QStringLiteral("^\\d+\\.\\d\\d cm$"));
        QVERIFY(waitFor([&] {
            m_x.key(QStringLiteral("shift+ctrl+c"));
            return centimetres.match(clipboardText()).hasMatch();
        }));
        m_x.moveMouse(700, 500);
    }
};

QTEST_GUILESS_MAIN(TestE2eLanguage)
#include "tst_e2e_language.moc"
