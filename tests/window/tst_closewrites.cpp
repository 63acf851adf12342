/*
 * Runs a ruler window through one session per table row and counts the commits its settings store
 * makes. Rows that need an existing settings file get it from an earlier window, whose bytes then
 * start the window under test. The count is checked after the close and again after the form is
 * destroyed, and then the file's content and its folder are examined.
 */
#include "settings/ProfileFile.h"
#include "tests/window/WindowFixture.h"

#include <QtTest>

// How often the real ruler window writes its settings file at a close: once at most, and
// not at all when nothing changed.
class TestCloseWrites : public QObject {
    Q_OBJECT

    static QByteArray fileWithCustomColors() {
        WindowFixture w;
        QStringList colors{"ColorA=0080FF"};
        // Together with ColorA this makes sixteen entries: i = 1 gives ColorB and i = 15 gives
        // ColorP.
        for (int i = 1; i < 16; ++i)
            colors << QStringLiteral("Color%1=FFFFFFFF").arg(QChar('A' + i));
        w.f().ColorDialog1->setCustomColors(colors);
        w.closeAndDestroy();
        return w.iniBytes();
    }

private Q_SLOTS:
    void writesPerClose_data() {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("commands");
        QTest::addColumn<int>("writes");
        QTest::newRow("first start") << false << "" << 1;
        QTest::newRow("nothing changed, custom colours kept") << true << "" << 0;
        QTest::newRow("two commands") << true << "cm+vertical" << 1;
        QTest::newRow("moved") << true << "move" << 1;
    }
    void writesPerClose() {
        QFETCH(bool, withFile);
        QFETCH(QString, commands);
        QFETCH(int, writes);
        const QByteArray before = withFile ? fileWithCustomColors() : QByteArray();
        WindowFixture w(before);
        TFormLineal& f = w.f();
        f.showAsStored();
        if (commands.contains("cm")) f.ZentimeterClick();
        if (commands.contains("vertical")) f.VertikalClick();
        if (commands == "move") f.setBounds(40, 30, f.Width(), f.Height());

        int count = 0;
        // Installed after the commands have run, so only the commits of the close and the
        // destruction are counted.
        f.OvcIniFileStore->setBeforeCommitHook([&] { ++count; });
        f.close();
        QCOMPARE(count, writes);
        w.form.reset();
        QCOMPARE(count, writes); // the destruction has nothing more to write
        QVERIFY(w.errors.isEmpty());
        if (writes == 0) QCOMPARE(w.iniBytes(), before);
        QVERIFY(w.iniBytes().contains("Item0=ColorA=0080FF\r\n") == withFile);
        QCOMPARE(QDir(w.dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"zvruler.ini"});
    }
};

QTEST_MAIN(TestCloseWrites)
#include "tst_closewrites.moc"
