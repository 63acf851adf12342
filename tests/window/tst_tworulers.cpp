#include "platform/Application.h"
#include "platform/Screen.h"
#include "ruler/Scale.h"
#include "tests/common/ExampleSettings.h"
#include "tests/common/Files.h"
#include "window/Lineal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Two ruler windows in one program, each with its own section of one settings file: what
// one of them reads and writes is its section alone.
class TestTwoRulers : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QStringList m_errors;

    QString iniPath() const { return m_dir.filePath(QStringLiteral("zvruler.ini")); }
    QByteArray iniBytes() const { return zvtest::readFile(iniPath()); }
    void writeIni(const QByteArray& bytes) { QVERIFY(zvtest::writeFile(iniPath(), bytes)); }
    std::unique_ptr<TFormLineal> ruler(const QString& section) {
        return TFormLineal::restored(m_dir.path(), section);
    }

    // The example file's lines under another section name, with another unit, colour,
    // place and first custom colour, so that the two sections differ in every value the
    // test looks at.
    static QStringList secondSection() {
        QStringList lines = zvtest::exampleSettingsLines();
        lines.replaceInStrings("[Lineal]", "[Lineal 2]");
        lines.replaceInStrings("[Lineal.", "[Lineal 2.");
        lines.replaceInStrings("zvXYRul1.Units=unCM", "zvXYRul1.Units=unPica");
        lines.replaceInStrings("zvXYRul1.Color=33023", "zvXYRul1.Color=255");
        lines.replaceInStrings("NormalPos=300,200,327,800", "NormalPos=400,0,427,600");
        lines.replaceInStrings("Item0=ColorA=0080FF", "Item0=ColorA=00FF00");
        return lines;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        QFile::remove(iniPath());
        m_errors.clear();
        TApplication::setErrorReporter(
            [this](const QString& text, const QString&) { m_errors << text; });
    }
    void cleanup() { TApplication::setErrorReporter({}); }

    // Both first starts together write each section in full, the one as the other.
    void firstStartOfBoth() {
        auto first = ruler(QStringLiteral("Lineal"));
        auto second = ruler(QStringLiteral("Lineal 2"));
        first->close();
        second->close();
        const QList<QByteArray> lines = iniBytes().split('\n');
        QCOMPARE(lines.size(), 2 * 23 + 1);
        QCOMPARE(lines[0], QByteArray("[Lineal]\r"));
        QCOMPARE(lines[23], QByteArray("[Lineal 2]\r"));
        QCOMPARE(lines.mid(24, 22), lines.mid(1, 22));
        QVERIFY(m_errors.isEmpty());
    }

    void changingOneLeavesTheOther_data() {
        QTest::addColumn<int>("changed");
        QTest::addColumn<bool>("changedClosesFirst");
        QTest::newRow("first changed, closed first") << 0 << true;
        QTest::newRow("first changed, closed last") << 0 << false;
        QTest::newRow("second changed, closed first") << 1 << true;
        QTest::newRow("second changed, closed last") << 1 << false;
    }

    // One ruler's unit, colour, custom colours, angle and drawing scale change; both close
    // and save, then both start again from the file.
    void changingOneLeavesTheOther() {
        QFETCH(int, changed);
        QFETCH(bool, changedClosesFirst);
        const QStringList sections{QStringLiteral("Lineal"), QStringLiteral("Lineal 2")};
        const QList<QStringList> before{zvtest::exampleSettingsLines(), secondSection()};
        writeIni(zvtest::crlf(before[0] + before[1]));

        std::unique_ptr<TFormLineal> rulers[2] = {ruler(sections[0]), ruler(sections[1])};
        QCOMPARE(rulers[0]->zvXYRul1->Units(), TzvXYRul::unCM);
        QCOMPARE(rulers[1]->zvXYRul1->Units(), TzvXYRul::unPica);
        QCOMPARE(rulers[1]->zvXYRul1->Color(), 255);
        QCOMPARE(QPoint(rulers[1]->Left(), rulers[1]->Top()), QPoint(400, 0));

        TFormLineal& mine = *rulers[changed];
        mine.commands().run(Cmd::Inches);
        mine.zvXYRul1->setColor(0x123456);
        QStringList colors = mine.ColorDialog1->CustomColors();
        colors[1] = QStringLiteral("ColorB=654321");
        mine.ColorDialog1->setCustomColors(colors);
        mine.zvXYRul1->setAngle(300);
        mine.zvXYRul1->setDrawingScale(*DrawingScale::fromStoredText(QStringLiteral("1:100")));

        const int other = 1 - changed;
        const int closingOrder[2] = {changedClosesFirst ? changed : other,
                                     changedClosesFirst ? other : changed};
        for (int i : closingOrder)
            rulers[i]->close();
        for (auto& r : rulers)
            r.reset();
        QVERIFY(m_errors.isEmpty());

        // The changed sections hold the new values in the lines they had; the other ruler's
        // are as they were, byte for byte. (A changed list of custom colours is written
        // anew at the file's end, so the sections are compared by name.)
        QList<QStringList> after = before;
        after[changed].replaceInStrings(QRegularExpression("^zvXYRul1.Units=.*"),
                                        "zvXYRul1.Units=unInches");
        after[changed].replaceInStrings(QRegularExpression("^zvXYRul1.Color=.*"),
                                        QStringLiteral("zvXYRul1.Color=%1").arg(0x123456));
        after[changed].replaceInStrings(QRegularExpression("^Item1=.*"), "Item1=ColorB=654321");
        // The angle and scale of the first ruler go where they always went; another ruler's
        // into a section of its own.
        after[changed] << (changed == 0 ? QStringLiteral("[Messhilfen]")
                                        : QStringLiteral("[Messhilfen 2]"))
                       << QStringLiteral("Massstab=1:100") << QStringLiteral("Winkel=30.0");
        const QMap<QString, QStringList> written = zvtest::sectionsOf(iniBytes());
        const QMap<QString, QStringList> expected =
            zvtest::sectionsOf(zvtest::crlf(after[0] + after[1]));
        QCOMPARE(written.keys(), expected.keys());
        for (const QString& name : expected.keys())
            QCOMPARE(written[name], expected[name]);

        // And each comes back with its own values.
        std::unique_ptr<TFormLineal> again[2] = {ruler(sections[0]), ruler(sections[1])};
        QCOMPARE(again[changed]->zvXYRul1->Units(), TzvXYRul::unInches);
        QCOMPARE(again[changed]->zvXYRul1->Color(), 0x123456);
        QCOMPARE(again[changed]->ColorDialog1->CustomColors().at(1),
                 QStringLiteral("ColorB=654321"));
        QCOMPARE(again[changed]->zvXYRul1->angle(), 300);
        QCOMPARE(again[changed]->zvXYRul1->drawingScale().storedText(), QStringLiteral("1:100"));
        QCOMPARE(again[other]->zvXYRul1->Units(), other == 0 ? TzvXYRul::unCM : TzvXYRul::unPica);
        QCOMPARE(again[other]->zvXYRul1->angle(), 0);
        QCOMPARE(again[other]->zvXYRul1->drawingScale(), DrawingScale());
        QCOMPARE(again[other]->zvXYRul1->Color(), other == 0 ? 33023 : 255);
        QCOMPARE(again[other]->ColorDialog1->CustomColors().at(1),
                 QStringLiteral("ColorB=FFFFFFFF"));
        QCOMPARE(QPoint(again[1]->Left(), again[1]->Top()), QPoint(400, 0));
        QCOMPARE(QPoint(again[0]->Left(), again[0]->Top()), QPoint(300, 200));
    }
};

QTEST_MAIN(TestTwoRulers)
#include "tst_tworulers.moc"
