/*
 * Builds a ruler window through the shared fixture and pins how it looks when nothing has been
 * changed, then the rules that must survive any change to it. Each test makes its own window, so
 * none depends on what another left behind. Units, orientation and frame are switched through the
 * form's handlers or the ruler control, and the result is read back from the window, the ruler and
 * the menu items, which have to agree with each other.
 */
#include "tests/window/WindowFixture.h"

#include <QMenu>
#include <QtTest>

class TestFormLineal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartGeometryAndDefaults() {
        WindowFixture w;
        TFormLineal& f = w.f();
        // The size is read before show() and again once the window is exposed, so a change made by
        // showing it would be noticed.
        QCOMPARE(QRect(f.Left(), f.Top(), f.Width(), f.Height()), QRect(0, 0, 525, 27));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.geometry(), QRect(0, 0, 525, 27));
        QCOMPARE(f.zvXYRul1->geometry(), QRect(0, 0, 525, 27));
        QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(f.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(f.FormStyle(), TFormLineal::fsStayOnTop);
        QCOMPARE(f.BorderStyle(), TFormLineal::bsNone);
        // The window title and Caption() are two different strings, one with a space and one with
        // a hyphen, so neither may be derived from the other.
        QCOMPARE(f.windowTitle(), QStringLiteral("Zelvor Lineal"));
        QCOMPARE(f.Caption(), QStringLiteral("Zelvor-Lineal"));

        TzvXYRul* r = f.zvXYRul1;
        QCOMPARE(r->Units(), TzvXYRul::unPixel);
        QCOMPARE(r->PositionH(), TzvXYRul::alhBottom);
        QVERIFY(r->HRuler());
        QCOMPARE(r->Color(), 0x80FFFF);
        QCOMPARE(r->Font()->Name(), QStringLiteral("Arial"));
        QCOMPARE(r->Font()->Height(), -11);
        QCOMPARE(r->Font()->Color(), 0xFF0000);
        QCOMPARE(r->Align(), TzvXYRul::alClient);
        QCOMPARE(r->Hint(), QStringLiteral("Rechtsklick: Menü\r\nDoppelklick: Grösse ändern"));
        QCOMPARE(r->PopupMenu(), f.PopupMenu1);

        QVERIFY(f.commands().item(Cmd::Pixel)->Checked());
        QVERIFY(!f.commands().item(Cmd::Zentimeter)->Checked() &&
                !f.commands().item(Cmd::Inches)->Checked() &&
                !f.commands().item(Cmd::Picas)->Checked());
        QVERIFY(!f.commands().item(Cmd::Vertikal)->Checked());
        QVERIFY(!f.commands().item(Cmd::Groesse)->Checked());
        QVERIFY(f.commands().action(Cmd::Vordergrund)->Checked());
        QVERIFY(f.commands().item(Cmd::Vordergrund)->isChecked());
    }

    // The thickness is fixed by orientation and frame; only the length is free.
    void sizingRule_data() {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("frame");
        QTest::addColumn<QSize>("request");
        QTest::addColumn<QSize>("result");
        // Of the request only the length survives: 600 x 80 becomes 600 x 27, and upright 90 x 600
        // becomes 27 x 600.
        QTest::newRow("horizontal") << false << false << QSize(600, 80) << QSize(600, 27);
        QTest::newRow("horizontal framed") << false << true << QSize(600, 80) << QSize(600, 54);
        QTest::newRow("vertical") << true << false << QSize(90, 600) << QSize(27, 600);
        QTest::newRow("vertical framed") << true << true << QSize(90, 600) << QSize(35, 600);
    }
    void sizingRule() {
        QFETCH(bool, vertical);
        QFETCH(bool, frame);
        QFETCH(QSize, request);
        QFETCH(QSize, result);
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        // Orientation and frame are set first, so that the request below meets the rule of the
        // final state.
        if (vertical) f.VertikalClick();
        if (frame) f.TitelClick();
        f.setBounds(f.Left(), f.Top(), request.width(), request.height());
        QCOMPARE(QSize(f.Width(), f.Height()), result);
        // The frame takes 8 from the width and 25 from the height: 600 x 54 leaves a ruler of 592
        // x 29, 35 x 600 one of 27 x 575.
        QCOMPARE(f.zvXYRul1->geometry(), f.clientRectangle());
        // The ruler fills the client area, inside the frame when there is one.
        if (frame)
            QCOMPARE(f.clientRectangle(), QRect(4, 21, result.width() - 8, result.height() - 25));
    }

    void unitChecksFollowUnits() {
        WindowFixture w;
        TFormLineal& f = w.f();
        // The order must be that of the TUnits values 0 to 3, since the loop casts u to a unit and
        // expects item u alone to be checked.
        const QList<TMenuItem*> items{f.commands().item(Cmd::Zentimeter),
                                      f.commands().item(Cmd::Inches), f.commands().item(Cmd::Pixel),
                                      f.commands().item(Cmd::Picas)};
        for (int u = 0; u < 4; ++u) {
            f.zvXYRul1->setUnits(TzvXYRul::TUnits(u));
            for (int k = 0; k < 4; ++k)
                QCOMPARE(items[k]->Checked(), k == u);
        }
    }

    void errorInHandlerIsReportedWithFullStop() {
        WindowFixture w;
        // guard() has to catch what the handler throws and pass its text to the reporter, whose
        // messages the fixture collects. A missing full stop is added; the second text has one
        // already and must not get another.
        TApplication::guard(
            [] { throw EConvertError(QStringLiteral("'x' ist kein gültiger Integerwert")); });
        TApplication::guard([] { throw Exception(QStringLiteral("schon mit Punkt.")); });
        QCOMPARE(w.errors, (QStringList{QStringLiteral("'x' ist kein gültiger Integerwert."),
                                        QStringLiteral("schon mit Punkt.")}));
    }
};

QTEST_MAIN(TestFormLineal)
#include "tst_formlineal.moc"
