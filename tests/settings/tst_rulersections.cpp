/*
 * Checks, row by row, how rulers are found among a text's section names and how they are numbered
 * anew once some have closed. The first tests parse a text into a document and hand
 * storedRulerSections only a question, whether a given section is held. The others give
 * planSections plain lists of names and compare the targets and the erase list it returns. Each
 * test slot has a partner ending in _data that Qt Test runs first for its rows, so column names
 * and types must agree between the two.
 */
#include "settings/IniText.h"
#include "settings/RulerSections.h"

#include <QtTest>

using zv::settings::planSections;
using zv::settings::storedRulerSections;

// Which sections of a file hold rulers, and what the end of the program does with them.
class TestRulerSections : public QObject {
    Q_OBJECT

    static QStringList rulersOf(const QByteArray& text) {
        const zv::ini::Document doc(text);
        return storedRulerSections(
            [&](const QString& section) { return doc.holds(section.toLatin1()); });
    }
    // Both ends are included. The first ruler's section carries no number, so the rows put
    // "[Lineal]" in front by hand and start here at 2 or above.
    static QByteArray sections(int from, int to) {
        QByteArray text;
        for (int n = from; n <= to; ++n)
            text += "[Lineal " + QByteArray::number(n) + "]\r\nzvXYRul1.Units=unCM\r\n";
        return text;
    }
    // A count of 3 gives Lineal, Lineal 2, Lineal 3; with 1 the loop does not run and the
    // unnumbered name stands alone.
    static QStringList names(int count) {
        QStringList list{QStringLiteral("Lineal")};
        for (int n = 2; n <= count; ++n)
            list << QStringLiteral("Lineal %1").arg(n);
        return list;
    }

private Q_SLOTS:
    void stored_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("rulers");
        // The unnumbered section is expected even from an empty text, and also when the text holds
        // only [Lineal 2].
        QTest::newRow("no file: the first ruler") << QByteArray() << names(1);
        // The QByteArray around the literal is needed: a bare literal streamed into a row is
        // stored as a QString, which does not fit the column's type.
        QTest::newRow("only the first") << QByteArray("[Lineal]\r\nx=1\r\n") << names(1);
        QTest::newRow("a further one without the first")
            << QByteArray("[Lineal 2]\r\nx=1\r\n") << names(2);
        QTest::newRow("three in a row") << "[Lineal]\r\n" + sections(2, 3) << names(3);
        // Counting stops at the first missing number: 2 is held and 3 is not, so 4 and 5 are left
        // out although the text holds them.
        QTest::newRow("a gap ends the list")
            << "[Lineal]\r\n" + sections(2, 2) + sections(4, 5) << names(2);
        QTest::newRow("a gap at 2 leaves one") << "[Lineal]\r\n" + sections(3, 4) << names(1);
        QTest::newRow("out of order in the file")
            << "[Lineal]\r\n" + sections(3, 3) + sections(2, 2) << names(3);
        QTest::newRow("a damaged section is still a ruler")
            << QByteArray("[Lineal]\r\n[Lineal 2]\r\nzvXYRul1.Units=kaputt\r\nNormalPos=a,b\r\n"
                          "[Lineal 3]\r\n")
            << names(3);
        QTest::newRow("names match without regard to case")
            << QByteArray("[Lineal]\r\n[LINEAL 2]\r\nx=1\r\n") << names(2);
        QTest::newRow("neither a leading zero nor a sign nor a list of its own")
            << QByteArray("[Lineal]\r\n[Lineal 02]\r\n[Lineal +2]\r\n[Lineal 2.ColorDialog1."
                          "CustomColors]\r\n[Messhilfen 2]\r\nWinkel=1\r\n")
            << names(1);
        QTest::newRow("sixteen") << "[Lineal]\r\n" + sections(2, 16) << names(16);
        // Sixteen is the limit: Lineal 17 is held and follows without a gap, yet it is not listed.
        QTest::newRow("seventeen give the first sixteen")
            << "[Lineal]\r\n" + sections(2, 17) << names(16);
    }
    void stored() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, rulers);
        QCOMPARE(rulersOf(file), rulers);
    }

    // The target at each position is the new section of the open ruler at the same position. The
    // lists are compared in order, so the order of the erase list counts too.
    void plan_data() {
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QStringList>("erase");
        const QString l1 = QStringLiteral("Lineal"), l2 = QStringLiteral("Lineal 2"),
                      l3 = QStringLiteral("Lineal 3"), l4 = QStringLiteral("Lineal 4");
        QTest::newRow("one ruler keeps its lines")
            << QStringList{l1} << QStringList{l1} << QStringList{l1} << QStringList{};
        QTest::newRow("all kept") << QStringList{l1, l2, l3} << QStringList{l1, l2, l3}
                                  << QStringList{l1, l2, l3} << QStringList{};
        QTest::newRow("the last closed is removed")
            << QStringList{l1, l2} << QStringList{l1, l2, l3} << QStringList{l1, l2}
            << QStringList{l3};
        // The ruler of Lineal 3 moves to Lineal 2. Lineal 2 is thus both a target and erased, so
        // whoever carries out the plan must erase before writing, or the moved ruler's lines are
        // lost.
        QTest::newRow("a middle one closed: the next moves up")
            << QStringList{l1, l3} << QStringList{l1, l2, l3} << QStringList{l1, l2}
            << QStringList{l2, l3};
        QTest::newRow("the first closed: all move up")
            << QStringList{l2, l3} << QStringList{l1, l2, l3} << QStringList{l1, l2}
            << QStringList{l1, l2, l3};
        QTest::newRow("all but one closed, then one opened with a new number")
            << QStringList{l1, l4} << QStringList{l1, l2, l3, l4} << QStringList{l1, l2}
            << QStringList{l2, l3, l4};
        // Lineal 2 is erased although it is not among the used sections, because a ruler moves
        // into it. It comes after Lineal 3, which is used and given up.
        QTest::newRow("a new ruler's number beyond a gap in the file")
            << QStringList{l1, l3} << QStringList{l1, l3} << QStringList{l1, l2}
            << QStringList{l3, l2};
        const QString upper = QStringLiteral("LINEAL 2");
        QTest::newRow("a name spelt in other case stays where it is")
            << QStringList{l1, upper} << QStringList{l1, upper} << QStringList{l1, l2}
            << QStringList{};
    }
    void plan() {
        QFETCH(QStringList, open);
        QFETCH(QStringList, used);
        QFETCH(QStringList, targets);
        QFETCH(QStringList, erase);
        const zv::settings::SectionPlan p = planSections(open, used);
        QCOMPARE(p.targets, targets);
        QCOMPARE(p.erase, erase);
    }

    // Sections that the run neither read nor wrote keep their numbers: the rulers are
    // numbered around them, and none of them is erased.
    void planAroundUntouched_data() {
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QStringList>("untouched");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QStringList>("erase");
        const QString l1 = QStringLiteral("Lineal"), l2 = QStringLiteral("Lineal 2"),
                      l3 = QStringLiteral("Lineal 3"), l4 = QStringLiteral("Lineal 4"),
                      l5 = QStringLiteral("Lineal 5");
        QTest::newRow("a ruler beyond it keeps its number")
            << QStringList{l1, l2, l3, l5} << QStringList{l1, l2, l3, l5} << QStringList{l4}
            << QStringList{l1, l2, l3, l5} << QStringList{};
        // Lineal 3 was closed, so the ruler of Lineal 5 takes 3, the lowest free number, and the
        // untouched 4 appears in neither list.
        QTest::newRow("a ruler beyond it moves past it")
            << QStringList{l1, l2, l5} << QStringList{l1, l2, l3, l5} << QStringList{l4}
            << QStringList{l1, l2, l3} << QStringList{l3, l5};
        QTest::newRow("two in a row passed over")
            << QStringList{l1, l2, l5} << QStringList{l1, l2, l5} << QStringList{l3, l4}
            << QStringList{l1, l2, l5} << QStringList{};
        QTest::newRow("a closed ruler's place before it")
            << QStringList{l1, l5} << QStringList{l1, l2, l5} << QStringList{l3}
            << QStringList{l1, l2} << QStringList{l2, l5};
    }
    void planAroundUntouched() {
        QFETCH(QStringList, open);
        QFETCH(QStringList, used);
        QFETCH(QStringList, untouched);
        QFETCH(QStringList, targets);
        QFETCH(QStringList, erase);
        // The answer disregards case, as section names do when they are matched in a file.
        const zv::settings::SectionPlan p = planSections(open, used, [&](const QString& s) {
            return untouched.contains(s, Qt::CaseInsensitive);
        });
        QCOMPARE(p.targets, targets);
        QCOMPARE(p.erase, erase);
    }
};

QTEST_MAIN(TestRulerSections)
#include "tst_rulersections.moc"
