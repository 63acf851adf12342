#include "dialogs/About.h"
#include "dialogs/Offset.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/LinkLabel.h"
#include "platform/Screen.h"
#include "tests/common/Files.h"
#include "tests/common/Modal.h"
#include "tests/common/Windows.h"
#include "window/Lineal.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// One ruler window as the program makes it, with a settings folder of its own and a
// standard screen.
struct Ruler {
    QTemporaryDir dir;
    std::unique_ptr<TFormLineal> form = TFormLineal::restored(dir.path());

    Ruler() { zv::setScreenPixelsPerInch(*form, 96); }
    TFormLineal& f() { return *form; }
    TzvXYRul& ruler() { return *form->zvXYRul1; }
    QByteArray iniBytes() const {
        return zvtest::readFile(dir.filePath(QStringLiteral("zvruler.ini")));
    }
};
} // namespace

// Two ruler windows in one program: each has its own offset dialog and its own stand-ins
// for the desktop, and what is done through one reaches nothing of the other.
class TestTwoRulerInstances : public QObject {
    Q_OBJECT
    QStringList m_errors;

private Q_SLOTS:
    void initTestCase() {
        TApplication::setTitle(QStringLiteral("Zelvor Lineal"));
        TApplication::setErrorReporter(
            [this](const QString& text, const QString&) { m_errors << text; });
    }
    void cleanupTestCase() { TApplication::setErrorReporter({}); }
    void init() { m_errors.clear(); }

    // A unit button of the first ruler's dialog shifts the first ruler only; the second
    // ruler, its dialog and the number shown there stay as they were, also when the typed
    // text is refused.
    void offsetThroughOneDialogLeavesTheOther_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("refused");
        QTest::newRow("tenths of a millimetre") << "12"
                                                << "btnMM" << 12 << int(TzvXYRul::unMM10) << false;
        QTest::newRow("128ths of an inch") << "-25"
                                           << "btnInch" << -25 << int(TzvXYRul::unInch128) << false;
        QTest::newRow("pixels") << "7"
                                << "btnPixel" << 7 << int(TzvXYRul::unOnePixel) << false;
        QTest::newRow("pica points") << "3"
                                     << "btnPica" << 3 << int(TzvXYRul::unOnePica) << false;
        QTest::newRow("not a whole number") << "1 2"
                                            << "btnMM" << 0 << int(TzvXYRul::unOnePixel) << true;
    }
    void offsetThroughOneDialogLeavesTheOther() {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(int, offset);
        QFETCH(int, unit);
        QFETCH(bool, refused);
        Ruler one, two;
        two.ruler().setOffset(40);
        two.ruler().setOffsetUnit(TzvXYRul::unInch128);
        TFormOffset* dialogOne = one.f().offsetDialog();
        TFormOffset* dialogTwo = two.f().offsetDialog();
        QVERIFY(dialogOne != dialogTwo);
        QCOMPARE(dialogOne->Ruler(), &one.ruler());
        QCOMPARE(dialogTwo->Ruler(), &two.ruler());
        QCOMPARE(dialogOne->Edit1->text(), QStringLiteral("0"));
        QCOMPARE(dialogTwo->Edit1->text(), QStringLiteral("40"));
        const int twoRepaints = two.ruler().repaintRequests();

        one.f().OffsetClick();
        QVERIFY(dialogOne->isVisible());
        QVERIFY(!dialogTwo->isVisible());
        dialogOne->Edit1->setText(typed);
        dialogOne->findChild<QPushButton*>(button)->click();

        QCOMPARE(one.ruler().Offset(), offset);
        QCOMPARE(int(one.ruler().OffsetUnit()), unit);
        QCOMPARE(dialogOne->isVisible(), refused);
        QCOMPARE(m_errors.size(), refused ? 1 : 0);
        QCOMPARE(two.ruler().Offset(), 40);
        QCOMPARE(two.ruler().OffsetUnit(), TzvXYRul::unInch128);
        QCOMPARE(two.ruler().repaintRequests(), twoRepaints);
        QCOMPARE(dialogTwo->Edit1->text(), QStringLiteral("40"));
        QVERIFY(!dialogTwo->isVisible());
    }

    // Each window's command opens its own dialog beside it, and a dialog goes with its
    // window while the other window's stays.
    void eachWindowOpensItsOwnDialog() {
        Ruler one, two;
        for (Ruler* r : {&one, &two})
            r->f().showAsStored();
        one.f().setBounds(100, 200, 525, 27);
        two.f().setBounds(400, 50, 525, 27);
        QPointer<TFormOffset> dialogOne = one.f().offsetDialog();
        QPointer<TFormOffset> dialogTwo = two.f().offsetDialog();
        QCOMPARE(one.f().offsetDialog(), dialogOne.data()); // made once, then kept

        two.f().OffsetClick();
        QVERIFY(dialogTwo->isVisible());
        QVERIFY(!dialogOne->isVisible());
        QCOMPARE(QPoint(dialogTwo->Left(), dialogTwo->Top()), QPoint(430, 80));
        one.f().OffsetClick();
        QVERIFY(dialogOne->isVisible());
        QCOMPARE(QPoint(dialogOne->Left(), dialogOne->Top()), QPoint(130, 230));
        QCOMPARE(QPoint(dialogTwo->Left(), dialogTwo->Top()), QPoint(430, 80));

        one.form.reset();
        QVERIFY(dialogOne.isNull());
        QVERIFY(dialogTwo);
        QCOMPARE(dialogTwo->Ruler(), &two.ruler());
    }

    // A key goes to the ruler it was typed at: in the ruler window or in its offset dialog,
    // whichever of the two rulers was made last (each listens to the whole program's keys).
    void keysGoToTheirOwnRuler_data() {
        QTest::addColumn<int>("typedAt");   // 0 or 1: the ruler
        QTest::addColumn<bool>("inDialog"); // in its offset dialog instead of its window
        for (int at : {0, 1})
            for (bool dialog : {false, true})
                QTest::addRow("ruler %d, %s", at + 1, dialog ? "offset dialog" : "window")
                    << at << dialog;
    }
    void keysGoToTheirOwnRuler() {
        QFETCH(int, typedAt);
        QFETCH(bool, inDialog);
        Ruler rulers[2];
        for (Ruler& r : rulers)
            QCOMPARE(r.ruler().Units(), TzvXYRul::unPixel);
        TFormLineal& target = rulers[typedAt].f();
        QWidget* typedInto = inDialog ? static_cast<QWidget*>(target.offsetDialog()) : &target;
        rulers[1 - typedAt].f().offsetDialog();

        QTest::keyClick(typedInto, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(rulers[typedAt].ruler().Units(), TzvXYRul::unInches);
        QCOMPARE(rulers[1 - typedAt].ruler().Units(), TzvXYRul::unPixel);
        QVERIFY(m_errors.isEmpty());
    }

    // A modal dialog opened over one window is answered by that window's runner only.
    void dialogRunnerStaysWithItsWindow_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("over"); // 0 or 1: the window the command runs in
        QTest::addColumn<QString>("dialog");
        const std::pair<Cmd, const char*> commands[] = {{Cmd::Farbe, "QColorDialog"},
                                                        {Cmd::Schrift, "QDialog"},
                                                        {Cmd::Massstab, "ScaleDialog"},
                                                        {Cmd::Winkel, "AngleDialog"},
                                                        {Cmd::Laenge, "LengthDialog"}};
        for (const auto& [command, dialog] : commands)
            for (int over : {0, 1})
                QTest::addRow("%s over ruler %d", dialog, over + 1)
                    << int(command) << over << QString::fromLatin1(dialog);
    }
    void dialogRunnerStaysWithItsWindow() {
        QFETCH(int, command);
        QFETCH(int, over);
        QFETCH(QString, dialog);
        QStringList answered;
        Ruler rulers[2];
        for (int i : {0, 1})
            zv::setDialogRunner(rulers[i].f(), [&answered, i](QDialog& d) {
                answered << QStringLiteral("%1 %2").arg(i + 1).arg(
                    QString::fromLatin1(d.metaObject()->className()));
                return int(QDialog::Rejected);
            });
        rulers[over].f().commands().run(Cmd(command));
        QCOMPARE(answered, QStringList{QStringLiteral("%1 %2").arg(over + 1).arg(dialog)});
        QVERIFY(m_errors.isEmpty());
    }

    // The screen's resolution given to one window is what that window's ruler measures,
    // converts its font with and writes to its settings; the other window keeps its own.
    void screenResolutionStaysWithItsWindow_data() {
        QTest::addColumn<int>("ppiOne");
        QTest::addColumn<int>("ppiTwo");
        QTest::addColumn<int>("pointsOne"); // of a 16-pixel character height
        QTest::addColumn<int>("pointsTwo");
        QTest::newRow("large fonts first") << 120 << 96 << 10 << 12; // 9.6 and 12
        QTest::newRow("large fonts second") << 96 << 144 << 12 << 8;
        QTest::newRow("low first") << 72 << 120 << 16 << 10;
    }
    void screenResolutionStaysWithItsWindow() {
        QFETCH(int, ppiOne);
        QFETCH(int, ppiTwo);
        QFETCH(int, pointsOne);
        QFETCH(int, pointsTwo);
        Ruler one, two;
        zv::setScreenPixelsPerInch(one.f(), ppiOne);
        zv::setScreenPixelsPerInch(two.f(), ppiTwo);
        QCOMPARE(one.ruler().scaleResolution(), double(ppiOne));
        QCOMPARE(two.ruler().scaleResolution(), double(ppiTwo));
        one.ruler().Font()->setHeight(-16);
        two.ruler().Font()->setHeight(-16);
        QCOMPARE(one.ruler().Font()->Size(), pointsOne);
        QCOMPARE(two.ruler().Font()->Size(), pointsTwo);

        one.f().close();
        two.f().close();
        QVERIFY2(
            one.iniBytes().contains("\r\nPixelsPerInch=" + QByteArray::number(ppiOne) + "\r\n"),
            one.iniBytes().constData());
        QVERIFY2(
            two.iniBytes().contains("\r\nPixelsPerInch=" + QByteArray::number(ppiTwo) + "\r\n"),
            two.iniBytes().constData());
        QVERIFY(one.iniBytes().contains("zvXYRul1.FontSize=" + QByteArray::number(pointsOne)));
        QVERIFY(two.iniBytes().contains("zvXYRul1.FontSize=" + QByteArray::number(pointsTwo)));
    }

    // A web address clicked in the about box one window opened goes to that window's
    // opener, not to the other's.
    void aboutBoxLinksOpenThroughTheirWindow_data() {
        QTest::addColumn<int>("over");
        QTest::newRow("over ruler 1") << 0;
        QTest::newRow("over ruler 2") << 1;
    }
    void aboutBoxLinksOpenThroughTheirWindow() {
        QFETCH(int, over);
        QList<int> openedBy;
        Ruler rulers[2];
        for (int i : {0, 1})
            LinkLabel::setOpener(rulers[i].f(), [&openedBy, i](const QUrl&) {
                openedBy << i;
                return true;
            });
        zvtest::whenModal([] {
            TAboutBox1* box = zvtest::onlyWindowOf<TAboutBox1>();
            QVERIFY(box);
            box->OvcURL1->Click();
            box->close();
        });
        rulers[over].f().commands().run(Cmd::Ueber);
        QCOMPARE(openedBy, QList<int>{over});
    }
};

QTEST_MAIN(TestTwoRulerInstances)
#include "tst_rulerinstances.moc"
