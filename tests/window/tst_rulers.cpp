#include "platform/Application.h"
#include "platform/Compositor.h"
#include "ruler/Scale.h"
#include "settings/Extras.h"
#include "settings/OvcIniFileStore.h"
#include "settings/RulerSections.h"
#include "tests/common/ExampleSettings.h"
#include "tests/common/Files.h"
#include "window/Lineal.h"
#include "window/OpacityAid.h"
#include "window/Rulers.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The rulers of one program: a new ruler as a copy of the one it was asked from, closing one,
// the limit, the choices all rulers share, and the sections of the file at the end.
class TestRulers : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QStringList m_errors;

    QString iniPath() const { return m_dir.filePath(QStringLiteral("zvruler.ini")); }
    QByteArray iniBytes() const { return zvtest::readFile(iniPath()); }
    void writeIni(const QStringList& lines) {
        QVERIFY(zvtest::writeFile(iniPath(), zvtest::crlf(lines)));
    }
    // Each section's lines by the section's name.
    QMap<QString, QStringList> sections() const { return zvtest::sectionsOf(iniBytes()); }
    std::unique_ptr<zv::Rulers> program() {
        auto rulers = std::make_unique<zv::Rulers>(m_dir.path());
        rulers->openStored();
        return rulers;
    }
    static void dropClosed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QRect screen() { return QGuiApplication::primaryScreen()->geometry(); }

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        QFile::remove(iniPath());
        m_errors.clear();
        TApplication::setErrorReporter(
            [this](const QString& text, const QString&) { m_errors << text; });
    }
    void cleanup() {
        dropClosed();
        zv::setCompositionProbe({});
        TApplication::setErrorReporter({});
    }

    void copyOnNewRuler_data() {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("angle");
        QTest::newRow("flat, horizontal") << false << 0;
        QTest::newRow("vertical") << true << 0;
        QTest::newRow("turned") << false << 300;
    }
    // The copy takes the ruler's values, not its marks, and opens shifted right and down.
    void copyOnNewRuler() {
        QFETCH(bool, vertical);
        QFETCH(int, angle);
        auto rulers = program();
        TFormLineal& first = *rulers->first();
        first.commands().run(Cmd::Inches);
        if (vertical) first.commands().run(Cmd::Vertikal);
        first.zvXYRul1->setColor(0x123456);
        first.zvXYRul1->Font()->setSize(14);
        first.zvXYRul1->Font()->setName(QStringLiteral("DejaVu Serif"));
        first.zvXYRul1->setOffsetUnit(RulerTypes::unInch128);
        first.zvXYRul1->setOffset(3);
        first.zvXYRul1->setDrawingScale(*DrawingScale::fromStoredText(QStringLiteral("1:50")));
        if (vertical)
            first.setHeight(333);
        else
            first.setWidth(333);
        first.setPosition(100, 120);
        first.zvXYRul1->setAngle(angle);
        zv::setCompositionProbe([] { return true; });
        first.commands().run(Cmd::Deckkraft50);
        QTest::mouseClick(first.zvXYRul1, Qt::MiddleButton, {}, QPoint(20, 10));
        QVERIFY(!first.zvXYRul1->marks().isEmpty() || angle);

        TFormLineal* copy = rulers->openCopyOf(first);
        QVERIFY(copy);
        QCOMPARE(rulers->list(), (QList<TFormLineal*>{&first, copy}));
        QCOMPARE(copy->section(), QStringLiteral("Lineal 2"));
        QCOMPARE(copy->zvXYRul1->Units(), TzvXYRul::unInches);
        QCOMPARE(copy->vertical(), vertical);
        QCOMPARE(copy->zvXYRul1->Color(), 0x123456);
        QCOMPARE(copy->zvXYRul1->Font()->Size(), 14);
        QCOMPARE(copy->zvXYRul1->Font()->Name(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(copy->zvXYRul1->OffsetUnit(), RulerTypes::unInch128);
        QCOMPARE(copy->zvXYRul1->Offset(), 3);
        QCOMPARE(copy->zvXYRul1->drawingScale().storedText(), QStringLiteral("1:50"));
        QCOMPARE(copy->zvXYRul1->angle(), angle);
        QVERIFY(copy->commands().marked(Cmd::Deckkraft50));
        QCOMPARE(copy->zvXYRul1->bodyAlpha(), first.zvXYRul1->bodyAlpha());
        QVERIFY(copy->zvXYRul1->bodyAlpha() < 255);
        QVERIFY(copy->hasAlphaChannel());
        QCOMPARE(vertical ? copy->Height() : copy->Width(), 333);
        QCOMPARE(copy->Width(), first.Width());
        QCOMPARE(copy->Height(), first.Height());
        QCOMPARE(QPoint(copy->Left(), copy->Top()), QPoint(130, 150));
        QVERIFY(copy->zvXYRul1->marks().isEmpty());
        // The copy changes alone.
        copy->commands().run(Cmd::Pixel);
        QCOMPARE(first.zvXYRul1->Units(), TzvXYRul::unInches);
        QVERIFY(m_errors.isEmpty());
    }

    void placeOfCopy_data() {
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QPoint>("place");
        const QList<QRect> one{QRect(0, 0, 1000, 800)};
        const QList<QRect> two{QRect(0, 0, 1000, 800), QRect(1000, 0, 800, 600)};
        QTest::newRow("inside") << QRect(100, 100, 300, 27) << one << QPoint(130, 130);
        QTest::newRow("partly out at the bottom-right edge stays shifted")
            << QRect(900, 700, 300, 27) << one << QPoint(930, 730);
        QTest::newRow("wholly out beyond the bottom-right corner: the first screen")
            << QRect(975, 775, 300, 27) << one << QPoint(0, 0);
        QTest::newRow("onto the second screen")
            << QRect(900, 100, 300, 27) << two << QPoint(930, 130);
        QTest::newRow("a first screen left of the origin")
            << QRect(5000, 5000, 300, 27) << QList<QRect>{QRect(-1280, 0, 1280, 1024)}
            << QPoint(-1280, 0);
        QTest::newRow("no screens known")
            << QRect(10, 10, 300, 27) << QList<QRect>{} << QPoint(40, 40);
    }
    void placeOfCopy() {
        QFETCH(QRect, bounds);
        QFETCH(QList<QRect>, screens);
        QFETCH(QPoint, place);
        QCOMPARE(zv::Rulers::placeOfCopy(bounds, screens), place);
    }

    // Near the desktop's bottom-right corner the copy would lie on no screen: it opens where a
    // restored ruler that lies on no screen opens.
    void copyKeptOnTheDesktop() {
        auto rulers = program();
        TFormLineal& first = *rulers->first();
        const QRect s = screen();
        first.setPosition(s.right() - 20, s.bottom() - 20);
        TFormLineal* copy = rulers->openCopyOf(first);
        QVERIFY(copy);
        QCOMPARE(QPoint(copy->Left(), copy->Top()), s.topLeft());
    }

    // At sixteen rulers the row is greyed on every ruler and nothing more opens; closing one
    // offers it again.
    void limit() {
        auto rulers = program();
        while (rulers->list().size() < 16)
            QVERIFY(rulers->openFromLastFocused());
        for (TFormLineal* r : rulers->list()) {
            QVERIFY(!r->commands().action(Cmd::NeuesLineal)->isEnabled());
            QVERIFY(!r->commands().item(Cmd::NeuesLineal)->isEnabled());
        }
        QVERIFY(!rulers->openCopyOf(*rulers->first()));
        rulers->list().last()->commands().run(Cmd::NeuesLineal);
        QCOMPARE(rulers->list().size(), 16);
        rulers->list()[3]->commands().run(Cmd::LinealSchliessen);
        QCOMPARE(rulers->list().size(), 15);
        for (TFormLineal* r : rulers->list())
            QVERIFY(r->commands().action(Cmd::NeuesLineal)->isEnabled());
        rulers->list()[5]->commands().run(Cmd::NeuesLineal);
        QCOMPARE(rulers->list().size(), 16);
    }

    void sharedChoice_data() {
        QTest::addColumn<Cmd>("command");
        QTest::addColumn<QString>("key");
        QTest::newRow("pointer position") << Cmd::Zeigerposition << "Zeigerposition=0";
        QTest::newRow("true size") << Cmd::EchteGroesse << "EchteGroesse=1";
        QTest::newRow("edge snapping") << Cmd::KantenFangen << "KantenFangen=1";
        QTest::newRow("loupe") << Cmd::Lupe << "Lupe=1";
    }
    // A switch on one ruler is the switch of all: every ruler's mark follows, and the file
    // holds it once, in [Messhilfen].
    void sharedChoice() {
        QFETCH(Cmd, command);
        QFETCH(QString, key);
        auto rulers = program();
        TFormLineal* second = rulers->openCopyOf(*rulers->first());
        TFormLineal* third = rulers->openCopyOf(*second);
        const bool before = rulers->first()->commands().marked(command);
        second->commands().run(command);
        for (TFormLineal* r : rulers->list())
            QCOMPARE(r->commands().marked(command), !before);
        if (command == Cmd::Zeigerposition)
            for (TFormLineal* r : rulers->list())
                QCOMPARE(r->zvXYRul1->ShowPointer(), !before);
        // Still one switch when the ruler it was switched on is gone.
        second->commands().run(Cmd::LinealSchliessen);
        dropClosed();
        third->commands().run(command);
        QCOMPARE(rulers->first()->commands().marked(command), before);
        third->commands().run(command);
        rulers->endProgram();
        const QMap<QString, QStringList> written = sections();
        QCOMPARE(written.value("[Messhilfen]"), QStringList{key});
        QVERIFY(!written.contains("[Messhilfen 2]"));
        QVERIFY(m_errors.isEmpty());
    }

    // "Lineal schliessen" closes that ruler alone; on the last one it ends the program as
    // "Beenden" does, with the file written.
    void closeOne() {
        auto rulers = program();
        TFormLineal* second = rulers->openCopyOf(*rulers->first());
        QPointer<TFormLineal> gone = second;
        second->commands().run(Cmd::LinealSchliessen);
        QCOMPARE(rulers->list().size(), 1);
        QVERIFY(!second->isVisible());
        dropClosed();
        QVERIFY(gone.isNull());
        QVERIFY(!QFile::exists(iniPath()));
        rulers->first()->commands().run(Cmd::LinealSchliessen);
        QCOMPARE(rulers->list().size(), 1);
        QVERIFY(!rulers->first()->isVisible());
        const QMap<QString, QStringList> written = sections();
        QCOMPARE(written.keys(), QStringList{"[Lineal]"});
        QCOMPARE(written["[Lineal]"].size(), 22);
    }

    // Every ruler is written at the end, in the order of the open rulers: a closed ruler's
    // sections go, the ones after it move up with their angle and scale, and the next start
    // opens each at its place.
    void renumberedAtTheEnd_data() {
        QTest::addColumn<int>("closed");
        QTest::newRow("the first") << 0;
        QTest::newRow("a middle one") << 1;
        QTest::newRow("the last") << 2;
    }
    void renumberedAtTheEnd() {
        QFETCH(int, closed);
        const QList<TzvXYRul::TUnits> units{TzvXYRul::unCM, TzvXYRul::unInches, TzvXYRul::unPica};
        const QList<int> angles{100, 200, 300};
        {
            auto rulers = program();
            rulers->openCopyOf(*rulers->first());
            rulers->openCopyOf(*rulers->list()[1]);
            for (int i = 0; i < 3; ++i) {
                TFormLineal& r = *rulers->list()[i];
                r.zvXYRul1->setUnits(units[i]);
                r.zvXYRul1->setColor(i + 1);
                r.setPosition(50 * i, 40 * i);
                r.zvXYRul1->setAngle(angles[i]);
            }
            rulers->first()->commands().run(Cmd::Lupe);
            // Written as it would be after a first run with three rulers.
            rulers->endProgram();
        }
        QCOMPARE(sections().keys(),
                 (QStringList{"[Lineal 2]", "[Lineal 3]", "[Lineal]", "[Messhilfen 2]",
                              "[Messhilfen 3]", "[Messhilfen]"}));
        {
            auto rulers = program();
            QCOMPARE(rulers->list().size(), 3);
            for (int i = 0; i < 3; ++i) {
                const TFormLineal& r = *rulers->list()[i];
                QCOMPARE(r.zvXYRul1->Units(), units[i]);
                QCOMPARE(r.zvXYRul1->Color(), i + 1);
                QCOMPARE(r.zvXYRul1->angle(), angles[i]);
                QCOMPARE(QPoint(r.Left(), r.Top()), QPoint(50 * i, 40 * i));
                QVERIFY(r.commands().marked(Cmd::Lupe));
            }
            rulers->list()[closed]->commands().run(Cmd::LinealSchliessen);
            dropClosed();
            rulers->endProgram();
        }
        QList<int> left{0, 1, 2};
        left.removeAt(closed);
        const QMap<QString, QStringList> written = sections();
        QVERIFY(!written.contains("[Lineal 3]"));
        QVERIFY(!written.contains("[Messhilfen 3]"));
        QCOMPARE(written.value("[Messhilfen]").contains("Lupe=1"), true);
        for (int i = 0; i < 2; ++i)
            QVERIFY(written.value(i ? "[Messhilfen 2]" : "[Messhilfen]")
                        .contains(QStringLiteral("Winkel=%1.0").arg(angles[left[i]] / 10)));
        auto rulers = program();
        QCOMPARE(rulers->list().size(), 2);
        for (int i = 0; i < 2; ++i) {
            const TFormLineal& r = *rulers->list()[i];
            QCOMPARE(r.zvXYRul1->Units(), units[left[i]]);
            QCOMPARE(r.zvXYRul1->Color(), left[i] + 1);
            QCOMPARE(r.zvXYRul1->angle(), angles[left[i]]);
            QCOMPARE(QPoint(r.Left(), r.Top()), QPoint(50 * left[i], 40 * left[i]));
        }
        QVERIFY(m_errors.isEmpty());
    }

    // One ruler through the program writes the file as one ruler window alone writes it, byte
    // for byte: from a first start, and from a file with the aids' lines changed.
    void oneRulerAsAlone_data() {
        QTest::addColumn<bool>("firstStart");
        QTest::newRow("first start") << true;
        QTest::newRow("stored file") << false;
    }
    void oneRulerAsAlone() {
        QFETCH(bool, firstStart);
        const auto change = [](TFormLineal& r) {
            r.commands().run(Cmd::Lupe);
            r.zvXYRul1->setAngle(150);
            r.commands().run(Cmd::Zeigerposition);
            r.zvXYRul1->setUnits(TzvXYRul::unPica);
        };
        const auto start = [&] {
            if (firstStart)
                QFile::remove(iniPath());
            else
                writeIni(zvtest::exampleSettingsLines() +
                         QStringList{"[Messhilfen]", "Massstab=1:20", "Lupe=0"});
        };
        start();
        {
            TFormLineal alone(nullptr, m_dir.path());
            alone.restore();
            change(alone);
            alone.close();
        }
        const QByteArray expected = iniBytes();
        start();
        {
            auto rulers = program();
            change(*rulers->first());
            rulers->endProgram();
        }
        QCOMPARE(iniBytes(), expected);
        QVERIFY(m_errors.isEmpty());
    }

    // A further ruler's section beyond a gap is none of the rulers: a new ruler does not read
    // it, and it stays in the file as it was.
    void sectionBeyondAGap() {
        QStringList lines = zvtest::exampleSettingsLines();
        lines << "[Lineal 3]"
              << "zvXYRul1.Units=unPica"
              << "zvXYRul1.Color=255";
        writeIni(lines);
        auto rulers = program();
        QCOMPARE(rulers->list().size(), 1);
        TFormLineal* copy = rulers->openCopyOf(*rulers->first());
        QCOMPARE(copy->zvXYRul1->Units(), TzvXYRul::unCM);
        QCOMPARE(copy->zvXYRul1->Color(), rulers->first()->zvXYRul1->Color());
        QVERIFY(copy->section() != QStringLiteral("Lineal 3"));
        copy->commands().run(Cmd::LinealSchliessen);
        dropClosed();
        rulers->endProgram();
        QCOMPARE(sections().value("[Lineal 3]"),
                 (QStringList{"zvXYRul1.Units=unPica", "zvXYRul1.Color=255"}));
    }
    // However many rulers end, and whether one was closed before: the whole file is replaced
    // once. Until that moment the disk holds the old file, whole; from then on the new one;
    // and the next start opens as many rulers as were open at the end.
    void oneReplacementPerEnd_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("closed");
        QTest::addColumn<bool>("sessionEnd");
        QTest::newRow("2 rulers") << 2 << -1 << false;
        QTest::newRow("2 rulers, the first closed") << 2 << 0 << false;
        QTest::newRow("16 rulers") << 16 << -1 << false;
        QTest::newRow("16 rulers, a middle one closed") << 16 << 7 << false;
        QTest::newRow("16 rulers, the session ends") << 16 << -1 << true;
        QTest::newRow("16 rulers, one closed, the session ends") << 16 << 3 << true;
    }
    void oneReplacementPerEnd() {
        QFETCH(int, count);
        QFETCH(int, closed);
        QFETCH(bool, sessionEnd);
        {
            auto rulers = program();
            while (rulers->list().size() < count)
                rulers->openCopyOf(*rulers->list().last());
            for (int i = 0; i < count; ++i)
                rulers->list()[i]->zvXYRul1->setAngle(10 * (i + 1));
            rulers->endProgram();
        }
        const QByteArray before = iniBytes();
        QCOMPARE(sections().size(), 2 * count);
        auto rulers = program();
        QCOMPARE(rulers->list().size(), count);
        for (TFormLineal* r : rulers->list())
            r->zvXYRul1->setUnits(TzvXYRul::unInches);
        if (closed >= 0) {
            rulers->list()[closed]->commands().run(Cmd::LinealSchliessen);
            dropClosed();
        }
        QList<QByteArray> onDisk;
        rulers->sharedStore()->setBeforeCommitHook([&] { onDisk << iniBytes(); });
        if (sessionEnd)
            rulers->saveForSessionEnd();
        else
            rulers->endProgram();
        QCOMPARE(onDisk, QList<QByteArray>{before});
        const QByteArray after = iniBytes();
        QVERIFY(after != before);
        QVERIFY(m_errors.isEmpty());
        rulers.reset();
        QCOMPARE(iniBytes(), after);
        const int left = closed >= 0 ? count - 1 : count;
        auto next = program();
        QCOMPARE(next->list().size(), left);
        QList<int> angles;
        for (int i = 0; i < count; ++i)
            if (i != closed) angles << 10 * (i + 1);
        for (int i = 0; i < left; ++i) {
            QCOMPARE(next->list()[i]->zvXYRul1->Units(), TzvXYRul::unInches);
            QCOMPARE(next->list()[i]->zvXYRul1->angle(), angles[i]);
        }
    }

    // A ruler's section that the file holds twice goes with all its copies when the ruler is
    // closed: the closed ruler does not come back from the second.
    void closedRulerGoesWithEveryCopyOfItsSection() {
        QStringList lines = zvtest::exampleSettingsLines();
        lines << "[Lineal 2]"
              << "zvXYRul1.Units=unPica"
              << "[Messhilfen 2]"
              << "Winkel=30.0"
              << "[Lineal 2]"
              << "zvXYRul1.Units=unInches"
              << "[Messhilfen 2]"
              << "Winkel=60.0";
        writeIni(lines);
        {
            auto rulers = program();
            QCOMPARE(rulers->list().size(), 2);
            QCOMPARE(rulers->list()[1]->zvXYRul1->Units(), TzvXYRul::unPica);
            rulers->list()[1]->commands().run(Cmd::LinealSchliessen);
            dropClosed();
            rulers->endProgram();
        }
        QVERIFY(!iniBytes().contains("Lineal 2]"));
        QVERIFY(!iniBytes().contains("Messhilfen 2]"));
        auto rulers = program();
        QCOMPARE(rulers->list().size(), 1);
    }

    // Sections the start did not read (behind a gap, past the sixteenth) are no ruler's: new
    // rulers take numbers no section of the file has, the numbering at the end passes over
    // them, and they stay byte for byte.
    void unreadSectionsKept_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QList<int>>("unread");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("closed");
        QTest::newRow("behind a gap, two new rulers") << 2 << QList<int>{4} << 2 << -1;
        QTest::newRow("behind a gap, two new rulers, one closed") << 2 << QList<int>{4} << 2 << 1;
        QTest::newRow("two behind a gap, three new rulers") << 1 << QList<int>{3, 5} << 3 << -1;
        QTest::newRow("past the sixteenth, one closed and a new one")
            << 16 << QList<int>{17, 18} << 1 << 5;
    }
    void unreadSectionsKept() {
        QFETCH(int, stored);
        QFETCH(QList<int>, unread);
        QFETCH(int, opened);
        QFETCH(int, closed);
        QStringList lines = zvtest::exampleSettingsLines();
        for (int n = 2; n <= stored; ++n)
            lines << QStringLiteral("[Lineal %1]").arg(n) << "zvXYRul1.Units=unCM";
        QByteArray kept;
        for (int n : unread)
            kept += zvtest::crlf({QStringLiteral("[Lineal %1]").arg(n), "zvXYRul1.Units=unPica",
                                  "zvXYRul1.Color=255", QStringLiteral("[Messhilfen %1]").arg(n),
                                  "Winkel=45.0"});
        writeIni(lines);
        QVERIFY(zvtest::writeFile(iniPath(), iniBytes() + kept));
        {
            auto rulers = program();
            QCOMPARE(rulers->list().size(), stored);
            if (closed >= 0) {
                rulers->list()[closed]->commands().run(Cmd::LinealSchliessen);
                dropClosed();
            }
            for (int i = 0; i < opened; ++i) {
                TFormLineal* copy = rulers->openCopyOf(*rulers->first());
                QVERIFY(copy);
                QCOMPARE(copy->zvXYRul1->Units(), TzvXYRul::unCM);
                for (int n : unread)
                    QVERIFY(copy->section() != QStringLiteral("Lineal %1").arg(n));
            }
            rulers->endProgram();
        }
        const QByteArray after = iniBytes();
        for (int n : unread) {
            const QByteArray name = "Lineal " + QByteArray::number(n);
            const QByteArray aids = "Messhilfen " + QByteArray::number(n);
            QCOMPARE(zvtest::sectionText(after, name) + zvtest::sectionText(after, aids),
                     zvtest::sectionText(kept, name) + zvtest::sectionText(kept, aids));
        }
        QVERIFY(m_errors.isEmpty());
    }

    // At start every ruler can be seen and grabbed: one with less than 20 x 20 pixels on a
    // screen goes where a first start puts the ruler, and those that would land on one
    // place are spread as "Neues Lineal" spreads its copies; the others stay where they were.
    void placesAtStart_data() {
        QTest::addColumn<QList<QPoint>>("stored");
        QTest::addColumn<QList<QPoint>>("shown");
        const QPoint o = screen().topLeft();
        const QPoint far = screen().bottomRight() + QPoint(5000, 5000);
        QTest::newRow("all off the screen")
            << QList<QPoint>{far, o - QPoint(3000, 0), o + QPoint(0, 3000)}
            << QList<QPoint>{o, o + QPoint(30, 30), o + QPoint(60, 60)};
        QTest::newRow("one pixel in view")
            << QList<QPoint>{o - QPoint(524, 26)} << QList<QPoint>{o};
        QTest::newRow("19 pixels in view") << QList<QPoint>{o - QPoint(506, 0)} << QList<QPoint>{o};
        QTest::newRow("20 pixels in view stays")
            << QList<QPoint>{o - QPoint(505, 7)} << QList<QPoint>{o - QPoint(505, 7)};
        QTest::newRow("beside one already in the corner")
            << QList<QPoint>{o, far, o + QPoint(30, 30), far}
            << QList<QPoint>{o, o + QPoint(60, 60), o + QPoint(30, 30), o + QPoint(90, 90)};
        QTest::newRow("two at one place in view stay")
            << QList<QPoint>{o + QPoint(100, 100), o + QPoint(100, 100)}
            << QList<QPoint>{o + QPoint(100, 100), o + QPoint(100, 100)};
    }
    void placesAtStart() {
        QFETCH(QList<QPoint>, stored);
        QFETCH(QList<QPoint>, shown);
        QStringList lines;
        for (int i = 0; i < stored.size(); ++i)
            lines << "[" + zv::settings::rulerSectionAt(i) + "]"
                  << QStringLiteral("NormalPos=%1,%2,%3,%4")
                         .arg(stored[i].x())
                         .arg(stored[i].y())
                         .arg(stored[i].x() + 525)
                         .arg(stored[i].y() + 27);
        writeIni(lines);
        auto rulers = program();
        QCOMPARE(rulers->list().size(), stored.size());
        QList<QPoint> places;
        for (const TFormLineal* r : rulers->list())
            places << QPoint(r->Left(), r->Top());
        QCOMPARE(places, shown);
    }

    // Without a compositor the user is told once in a run, not once for each ruler that
    // goes translucent.
    void noCompositorToldOncePerProgram() {
        zv::setCompositionProbe([] { return false; });
        auto rulers = program();
        TFormLineal* second = rulers->openCopyOf(*rulers->first());
        rulers->first()->commands().run(Cmd::Deckkraft50);
        second->commands().run(Cmd::Deckkraft75);
        rulers->openCopyOf(*second)->commands().run(Cmd::Deckkraft25);
        QCOMPARE(m_errors, QStringList{OpacityAid::noCompositorMessage() + "."});
        QVERIFY(second->commands().marked(Cmd::Deckkraft75));
    }

    // A temporary file that a killed end left beside the settings goes at the next start,
    // though that run writes nothing; one made since the start, or not named as ours, stays.
    void leftoverOfAKilledEndGoesAtStart() {
        writeIni(zvtest::exampleSettingsLines());
        const QString old = m_dir.filePath(".zvruler.ini.tmp-AbC123");
        const QString notOurs = m_dir.filePath(".zvruler.ini.tmp-AbC1234");
        QVERIFY(zvtest::writeFile(old, "[Lineal]\r\n"));
        QVERIFY(zvtest::writeFile(notOurs, "[Lineal]\r\n"));
        const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
        for (const QString& path : {old, notOurs}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
        auto rulers = std::make_unique<zv::Rulers>(m_dir.path());
        const QString recent = m_dir.filePath(".zvruler.ini.tmp-xyz789");
        QVERIFY(zvtest::writeFile(recent, "[Lineal]\r\n"));
        QFile f(recent);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(60),
                              QFileDevice::FileModificationTime));
        rulers->openStored();
        QVERIFY(!QFile::exists(old));
        QVERIFY(QFile::exists(notOurs));
        QVERIFY(QFile::exists(recent));
        rulers.reset();
        QFile::remove(notOurs);
        QFile::remove(recent);
    }
};

QTEST_MAIN(TestRulers)
#include "tst_rulers.moc"
