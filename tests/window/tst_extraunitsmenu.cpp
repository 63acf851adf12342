#include "settings/Names.h"
#include "tests/common/Files.h"
#include "tests/window/WindowFixture.h"
#include "window/Commands.h"

#include <QMenu>
#include <QtTest>

using zv::commands::Cmd;

// The units beside the four as the window offers them: the submenu and its marks beside
// those of the four, and the ruler's line in its aids section.
class TestExtraUnitsMenu : public QObject {
    Q_OBJECT

    static QStringList checked(TFormLineal& f) {
        QStringList rows;
        for (const Cmd id : {Cmd::Zentimeter, Cmd::Inches, Cmd::Pixel, Cmd::Picas, Cmd::Millimeter,
                             Cmd::Punkte, Cmd::Prozent, Cmd::Rem})
            if (f.commands().marked(id)) rows << f.commands().item(id)->objectName();
        return rows;
    }

private Q_SLOTS:
    // Right after "Picas", before the separator; an extra unit's row is checked alone, and
    // a unit of the four, by its row or its key, ends it with the ruler's units unchanged.
    void submenuAndMarks() {
        WindowFixture w;
        TFormLineal& f = w.f();
        const QList<QAction*> rows = f.PopupMenu1->actions();
        QCOMPARE(rows.at(3)->objectName(), QStringLiteral("Picas"));
        QCOMPARE(rows.at(4)->objectName(), QStringLiteral("WeitereEinheiten"));
        QCOMPARE(rows.at(4)->text(), QStringLiteral("Weitere Einheiten"));
        QCOMPARE(rows.at(5)->objectName(), QStringLiteral("N1"));
        QMenu* sub = f.findChild<QMenu*>(QStringLiteral("MenuWeitereEinheiten"));
        QVERIFY(sub);
        QStringList captions;
        for (QAction* a : sub->actions())
            captions << a->text();
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Millimeter"), QStringLiteral("Punkte (pt)"),
                              QStringLiteral("Prozent der Länge"), QStringLiteral("rem (16 px)")}));

        QCOMPARE(checked(f), QStringList{QStringLiteral("Pixel")});
        f.commands().item(Cmd::Millimeter)->trigger();
        QCOMPARE(f.zvXYRul1->ExtraUnit(), RulerTypes::exMillimetres);
        QCOMPARE(f.zvXYRul1->Units(), RulerTypes::unPixel);
        QCOMPARE(checked(f), QStringList{QStringLiteral("Millimeter")});

        // The unit the ruler has already, chosen again, ends the extra unit too.
        f.commands().run(Cmd::Pixel);
        QCOMPARE(f.zvXYRul1->ExtraUnit(), RulerTypes::exNone);
        QCOMPARE(checked(f), QStringList{QStringLiteral("Pixel")});

        f.commands().run(Cmd::Millimeter);
        zvtest::showActive(f);
        QTest::keyClick(&f, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(f.zvXYRul1->ExtraUnit(), RulerTypes::exNone);
        QCOMPARE(checked(f), QStringList{QStringLiteral("Inches")});
        QVERIFY(w.errors.isEmpty());
    }

    // The drawing scale is not offered for rem: its row is disabled, and a ruler under a
    // scale reads as at 1:1 until a unit it applies to is chosen again.
    void noDrawingScaleForRem() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.zvXYRul1->setDrawingScale(*DrawingScale::of(1, 100));
        TMenuItem* scaleRow = f.commands().item(Cmd::Massstab);
        QVERIFY(scaleRow->isEnabled());
        f.commands().run(Cmd::Rem);
        QVERIFY(!scaleRow->isEnabled());
        QCOMPARE(f.zvXYRul1->appliedDrawingScale(), DrawingScale());
        QCOMPARE(f.zvXYRul1->drawingScale(), *DrawingScale::of(1, 100));
        f.commands().run(Cmd::Prozent);
        QVERIFY(!scaleRow->isEnabled());
        f.commands().run(Cmd::Millimeter);
        QVERIFY(scaleRow->isEnabled());
        QCOMPARE(f.zvXYRul1->appliedDrawingScale(), *DrawingScale::of(1, 100));
        QVERIFY(w.errors.isEmpty());
    }

    // The line Einheit= in the ruler's aids section: absent until an extra unit is chosen,
    // gone again when one of the four is; a value this program does not know reads as none
    // and stays until the user chooses a unit. zvXYRul1.Units keeps one of the four.
    void settingsLine_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QByteArray>("stored"); // the aids section's lines
        QTest::addColumn<int>("read");
        QTest::addColumn<QList<int>>("chosen"); // Cmd ids, in order
        QTest::addColumn<QByteArray>("written");
        const QString first = QStringLiteral("Lineal");
        const QString second = QStringLiteral("Lineal 2");
        const int none = RulerTypes::exNone;
        const int mm = RulerTypes::exMillimetres;
        QTest::newRow("absent, untouched")
            << first << QByteArray() << none << QList<int>{} << QByteArray();
        QTest::newRow("absent, a unit of the four")
            << first << QByteArray() << none << QList<int>{int(Cmd::Zentimeter)} << QByteArray();
        QTest::newRow("absent, mm chosen")
            << first << QByteArray() << none << QList<int>{int(Cmd::Millimeter)}
            << QByteArray("[Messhilfen]\r\nEinheit=mm\r\n");
        QTest::newRow("mm, read and kept")
            << first << QByteArray("Einheit=mm\r\n") << mm << QList<int>{}
            << QByteArray("[Messhilfen]\r\nEinheit=mm\r\n");
        QTest::newRow("mm, then centimetres")
            << first << QByteArray("Lupe=1\r\nEinheit=mm\r\n") << mm
            << QList<int>{int(Cmd::Zentimeter)} << QByteArray("[Messhilfen]\r\nLupe=1\r\n");
        QTest::newRow("mm, then pt")
            << first << QByteArray("Einheit=mm\r\n") << mm << QList<int>{int(Cmd::Punkte)}
            << QByteArray("[Messhilfen]\r\nEinheit=pt\r\n");
        QTest::newRow("pt, read") << first << QByteArray("Einheit=pt\r\n")
                                  << int(RulerTypes::exPoints) << QList<int>{}
                                  << QByteArray("[Messhilfen]\r\nEinheit=pt\r\n");
        QTest::newRow("rem, read")
            << first << QByteArray("Einheit=rem\r\n") << int(RulerTypes::exRem) << QList<int>{}
            << QByteArray("[Messhilfen]\r\nEinheit=rem\r\n");
        QTest::newRow("percent chosen")
            << first << QByteArray() << none << QList<int>{int(Cmd::Prozent)}
            << QByteArray("[Messhilfen]\r\nEinheit=%\r\n");
        QTest::newRow("chosen and ended in one run")
            << first << QByteArray() << none << QList<int>{int(Cmd::Millimeter), int(Cmd::Picas)}
            << QByteArray();
        QTest::newRow("unknown, untouched")
            << first << QByteArray("Einheit=furlong\r\n") << none << QList<int>{}
            << QByteArray("[Messhilfen]\r\nEinheit=furlong\r\n");
        QTest::newRow("unknown, mm chosen")
            << first << QByteArray("Einheit=furlong\r\n") << none
            << QList<int>{int(Cmd::Millimeter)} << QByteArray("[Messhilfen]\r\nEinheit=mm\r\n");
        QTest::newRow("unknown, a unit of the four chosen")
            << first << QByteArray("Einheit=furlong\r\n") << none << QList<int>{int(Cmd::Pixel)}
            << QByteArray();
        QTest::newRow("further ruler, chosen")
            << second << QByteArray() << none << QList<int>{int(Cmd::Millimeter)}
            << QByteArray("[Messhilfen 2]\r\nEinheit=mm\r\n");
        QTest::newRow("further ruler reads its own")
            << second << QByteArray("Einheit=mm\r\n") << mm << QList<int>{}
            << QByteArray("[Messhilfen 2]\r\nEinheit=mm\r\n");
    }
    void settingsLine() {
        QFETCH(QString, section);
        QFETCH(QByteArray, stored);
        QFETCH(int, read);
        QFETCH(QList<int>, chosen);
        QFETCH(QByteArray, written);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("zvruler.ini"));
        const QByteArray aidsSection = zv::settings::aidsSectionOf(section).toUtf8();
        if (!stored.isEmpty())
            QVERIFY(zvtest::writeFile(ini, "[" + aidsSection + "]\r\n" + stored));
        QStringList errors;
        TApplication::setErrorReporter(
            [&](const QString& text, const QString&) { errors << text; });
        {
            TFormLineal f(nullptr, dir.path(), section);
            f.restore();
            QCOMPARE(int(f.zvXYRul1->ExtraUnit()), read);
            for (const int id : chosen)
                f.commands().run(Cmd(id));
            f.close();
        }
        TApplication::setErrorReporter({});
        QVERIFY(errors.isEmpty());
        const QByteArray file = zvtest::readFile(ini);
        QCOMPARE(zvtest::sectionText(file, aidsSection), written);
        // The ruler's own section never holds anything new.
        const QByteArray units = zvtest::sectionText(file, section.toUtf8());
        QVERIFY2(units.contains("zvXYRul1.Units=un"), units.constData());
        QVERIFY(!units.contains("mm"));
    }
};

QTEST_MAIN(TestExtraUnitsMenu)
#include "tst_extraunitsmenu.moc"
