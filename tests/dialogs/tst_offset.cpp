/*
 * Drives TFormOffset, a small tool window that writes an offset and its unit into a TzvXYRul, and
 * checks both sides after each action. A unit button reads the text of Edit1, and a valid number
 * changes the ruler and hides the form, while a bad one is reported and changes nothing. Each test
 * gets a fresh ruler and form from init(). Reported errors are collected in m_errors, and the
 * ruler's repaint counter shows whether an action touched it at all.
 */
#include "dialogs/Offset.h"
#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/FlatSpinner.h"
#include "ruler/zvXYRul.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using Unit = TzvXYRul::TOffsetUnits;
// Needed for the unit column in apply_data; the alias Unit names the same type, so one declaration
// serves both.
Q_DECLARE_METATYPE(TzvXYRul::TOffsetUnits)

class TestOffset : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test runs init() and cleanup() around every test function and every data row, so no row
    // sees the ruler or the form of the one before.
    void init();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void tabOrder();
    void formCreateShowsTheRulersOffset_data();
    void formCreateShowsTheRulersOffset();
    void showAtPlacesAndRaises();
    void apply_data();
    void apply();
    void rejectedText_data();
    void rejectedText();
    void sameValueAndUnitRepaintsNothing();
    void otherSenderLeavesTheUnit();
    void closeWithoutApplyingKeepsTheText_data();
    void closeWithoutApplyingKeepsTheText();
    void enterAndSpacePressOnlyTheFocusedButton();
    void spinnerStepsOnlyTheText();
    void transparencyGroupIsInert();

private:
    // Looks up by object name, which lets a data row name its button as plain text.
    QPushButton* button(const QString& name) const { return m_form->findChild<QPushButton*>(name); }
    // Waits for activation, not just exposure: QApplication::focusWidget() and the focus checks
    // depend on the form being the active window.
    void showActive() {
        m_form->showAt(100, 100);
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    // Owns the ruler as its child widget. Declared before m_form, so that the form is also
    // destroyed first if the members are torn down by the destructor.
    std::unique_ptr<QWidget> m_rulerWindow;
    // Not owned: valid from init() until cleanup() deletes its parent window.
    TzvXYRul* m_ruler = nullptr;
    std::unique_ptr<TFormOffset> m_form;
    // Texts passed to the error reporter since init(), in order.
    QStringList m_errors;
    // The ruler's repaint count before the form existed; comparing with it later also covers what
    // creating the form did.
    int m_repaintsAtStart = 0;
};

void TestOffset::initTestCase() {
    qRegisterMetaType<TzvXYRul::TOffsetUnits>();
    TApplication::setTitle(QStringLiteral("Zelvor Lineal"));
    // The reporter is installed once for the whole run and captures this, while init() empties the
    // list for each test. The title is compared here because only the text is kept.
    TApplication::setErrorReporter([this](const QString& text, const QString& title) {
        m_errors << text;
        QCOMPARE(title, QStringLiteral("Zelvor Lineal"));
    });
}

void TestOffset::init() {
    m_errors.clear();
    m_rulerWindow = std::make_unique<QWidget>();
    m_ruler = new TzvXYRul(m_rulerWindow.get());
    // Read after the ruler is built and before the form is, so repaints requested by the ruler's
    // own construction do not count.
    m_repaintsAtStart = m_ruler->repaintRequests();
    m_form = std::make_unique<TFormOffset>(m_ruler);
}

void TestOffset::cleanup() {
    // The form goes first because it works on the ruler, which dies with its window.
    m_form.reset();
    m_rulerWindow.reset();
}

void TestOffset::window() {
    QVERIFY(m_form->isWindow());
    QVERIFY(!m_form->isVisible()); // created hidden
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Offset / Tranparenz"));
    // Equal size, minimum and maximum are what makes the window fixed.
    QCOMPARE(m_form->size(), QSize(179, 97));
    QCOMPARE(m_form->minimumSize(), QSize(179, 97));
    QCOMPARE(m_form->maximumSize(), QSize(179, 97));

    const Qt::WindowFlags flags = m_form->windowFlags();
    // The window type is a value inside the mask, not a single flag. Qt::Tool shares its bits with
    // other types such as Qt::SplashScreen, so the masked value is compared as a whole.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!(flags & Qt::WindowStaysOnTopHint));

    QVERIFY(m_form->autoFillBackground());
    QCOMPARE(m_form->palette().color(QPalette::Window), zv::toQColor(zv::clBtnFace));
    // A QFont keeps the family that was asked for, so this holds even where the platform draws
    // with a substitute face.
    QCOMPARE(m_form->font().families().value(0), QStringLiteral("MS Sans Serif"));
    QCOMPARE(m_form->font().pixelSize(), 11);
    QCOMPARE(m_form->Edit1->font().pixelSize(), 11); // every control uses it
    // The disabled labels are drawn greyed: the form's colours leave the disabled text alone.
    const QPalette labelPalette = m_form->Label2->palette();
    QVERIFY(labelPalette.color(QPalette::Disabled, QPalette::WindowText) !=
            labelPalette.color(QPalette::Active, QPalette::WindowText));
}

void TestOffset::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("enabled");

    // Geometry is relative to the form. The "0" is the offset of a fresh ruler, read when the form
    // was created.
    QTest::newRow("Edit1") << "Edit1" << QRect(8, 10, 41, 21) << "0"
                           << "" << true;
    // The text column stays empty for the spinners; controls() does not read it for them.
    QTest::newRow("OvcFlatSpinner1") << "OvcFlatSpinner1" << QRect(48, 10, 16, 22) << ""
                                     << "" << true;
    QTest::newRow("btnMM") << "btnMM" << QRect(80, 6, 49, 17) << "10/MM"
                           << "Linker Rank in 10/mm" << true;
    QTest::newRow("btnInch") << "btnInch" << QRect(80, 22, 49, 17) << "128/Inch"
                             << "Linker Rand in 128/Zoll" << true;
    QTest::newRow("btnPixel") << "btnPixel" << QRect(128, 6, 37, 17) << "Pixel"
                              << "Linker Rand in Pixel" << true;
    QTest::newRow("btnPica") << "btnPica" << QRect(128, 22, 37, 17) << "Pica"
                             << "Linker Rand in Pica-Punkte" << true;
    // From here on the rows are the transparency group, with each control disabled.
    QTest::newRow("Label2") << "Label2" << QRect(8, 44, 59, 13) << "Transparenz"
                            << "" << false;
    QTest::newRow("Edit2") << "Edit2" << QRect(8, 58, 41, 21) << "50"
                           << "" << false;
    QTest::newRow("OvcFlatSpinner2") << "OvcFlatSpinner2" << QRect(48, 58, 16, 22) << ""
                                     << "" << false;
    QTest::newRow("Label1") << "Label1" << QRect(68, 62, 8, 13) << "%"
                            << "" << false;
    QTest::newRow("btnTranparenz") << "btnTranparenz" << QRect(84, 57, 79, 23) << "OK"
                                   << "" << false;
}

void TestOffset::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(bool, enabled);

    auto* w = m_form->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), m_form.get());
    // For example, Label1 is laid out 8 wide; if its "%" needs 11 with the current font, 11 is
    // expected. Position and height stay exact.
    if (qobject_cast<QLabel*>(w)) {
        // A label grows to its text when the face is wider than the original one.
        QCOMPARE(w->pos(), geometry.topLeft());
        QCOMPARE(w->height(), geometry.height());
        QCOMPARE(w->width(), qMax(geometry.width(), w->sizeHint().width()));
    } else {
        QCOMPARE(w->geometry(), geometry);
    }
    QCOMPARE(w->toolTip(), hint);
    QCOMPARE(w->isEnabled(), enabled);
    // The text is read according to the kind of control. A row naming any other kind ends in
    // QFAIL, so it cannot pass with its text unchecked.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        QCOMPARE(e->text(), text);
    else if (auto* b = qobject_cast<QPushButton*>(w))
        QCOMPARE(b->text(), text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        QCOMPARE(l->text(), text);
    else if (auto* s = qobject_cast<FlatSpinner*>(w)) {
        // The spinner takes no focus itself; each one is tied to the edit field to its left, which
        // is its FocusedControl.
        QCOMPARE(s->focusPolicy(), Qt::NoFocus);
        QCOMPARE(s->Delta(), 1.0);
        QCOMPARE(s->DelayTime(), 500);
        QCOMPARE(s->Acceleration(), 5);
        QVERIFY(s->AutoRepeat());
        QCOMPARE(static_cast<QWidget*>(s->FocusedControl()),
                 m_form->findChild<QWidget*>(name == "OvcFlatSpinner1" ? "Edit1" : "Edit2"));
    } else
        QFAIL("unexpected kind of control");
}

void TestOffset::tabOrder() {
    showActive();
    m_form->Edit1->setFocus();
    // Five Tabs from Edit1 lead through the four unit buttons and back to Edit1. The spinner and
    // the disabled group are passed over.
    const QStringList order = {"btnMM", "btnInch", "btnPixel", "btnPica", "Edit1"};
    for (const QString& name : order) {
        // Sent to whichever widget has the focus now, since the previous Tab moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

void TestOffset::formCreateShowsTheRulersOffset_data() {
    QTest::addColumn<qint32>("offset");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("negative") << -15 << "-15";
    QTest::newRow("large") << 2540 << "2540";
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
    // applied only after the literal was read.
    QTest::newRow("minimum") << qint32(-2147483647 - 1) << "-2147483648";
}

void TestOffset::formCreateShowsTheRulersOffset() {
    QFETCH(qint32, offset);
    QFETCH(QString, text);
    // Must come before the form is built, since the constructor is where the text is taken from
    // the ruler. That is also why m_form, made in init() with offset 0, is of no use here.
    m_ruler->setOffset(offset);
    TFormOffset form(m_ruler);
    QCOMPARE(form.Edit1->text(), text);
    // Never refreshed after creation.
    m_ruler->setOffset(offset == 7 ? 8 : 7);
    form.showAt(0, 0);
    QCOMPARE(form.Edit1->text(), text);
}

void TestOffset::showAtPlacesAndRaises() {
    m_form->showAt(130, 230);
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_form->pos(), QPoint(130, 230));
    // Left() and Top() must agree with pos(), which for a window counts from the outer corner of
    // its frame.
    QCOMPARE(QPoint(m_form->Left(), m_form->Top()), QPoint(130, 230));
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

    // Shown again while open: moved back and still showing.
    m_form->move(400, 300);
    m_form->showAt(130, 230);
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_form->pos(), QPoint(130, 230));
}

void TestOffset::apply_data() {
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("offset");
    QTest::addColumn<Unit>("unit");

    QTest::newRow("10/MM") << "btnMM"
                           << "40" << 40 << TzvXYRul::unMM10;
    QTest::newRow("128/Inch") << "btnInch"
                              << "-15" << -15 << TzvXYRul::unInch128;
    QTest::newRow("Pixel") << "btnPixel"
                           << "12" << 12 << TzvXYRul::unOnePixel;
    // Leading blanks are skipped and $ marks hexadecimal: 1 * 16 + 10 = 26.
    QTest::newRow("Pica") << "btnPica"
                          << "  $1A" << 26 << TzvXYRul::unOnePica;
    // Eight hex digits fill all 32 bits, and the pattern is taken as a signed number, hence -1 and
    // not an overflow error.
    QTest::newRow("Pica, hex pattern") << "btnPica"
                                       << "$FFFFFFFF" << -1 << TzvXYRul::unOnePica;
    // The highest value a qint32 holds; one more is refused, see rejectedText_data.
    QTest::newRow("MM, largest") << "btnMM"
                                 << "2147483647" << 2147483647 << TzvXYRul::unMM10;
}

void TestOffset::apply() {
    QFETCH(QString, buttonName);
    QFETCH(QString, text);
    QFETCH(qint32, offset);
    QFETCH(Unit, unit);

    showActive();
    m_form->Edit1->setText(text);
    QTest::mouseClick(button(buttonName), Qt::LeftButton);
    QCOMPARE(m_ruler->Offset(), offset);
    QCOMPARE(m_ruler->OffsetUnit(), unit);
    // Hiding the form is part of a successful apply; after a refused text it stays open.
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_errors.isEmpty());

    // Reopened, the dialog shows the applied text.
    m_form->showAt(130, 230);
    // The text stays as typed, not rewritten from the number: "  $1A" is still there, not "26".
    QCOMPARE(m_form->Edit1->text(), text);
}

void TestOffset::rejectedText_data() {
    QTest::addColumn<QString>("text");
    // Blanks are accepted only in front, so "  $1A" passes in apply_data while "5 " does not.
    QTest::newRow("trailing space") << "5 ";
    QTest::newRow("space after sign") << "- 5";
    QTest::newRow("empty") << "";
    // A sign and the $ prefix do not go together; a negative number can be given in hex only by
    // its bit pattern.
    QTest::newRow("signed hex") << "-$1A";
    QTest::newRow("too large") << "2147483648";
    QTest::newRow("exponent") << "1E3";
    QTest::newRow("decimal comma") << "2,5";
}

void TestOffset::rejectedText() {
    QFETCH(QString, text);
    // Offset and unit are set to values the click below would change, so a half-done apply would
    // show: the Pixel button must not switch the unit when the number is refused.
    m_ruler->setOffset(3);
    m_ruler->setOffsetUnit(TzvXYRul::unInch128);
    // Taken after the two setters, which may request repaints of their own.
    const int repaints = m_ruler->repaintRequests();

    showActive();
    m_form->Edit1->setText(text);
    QTest::mouseClick(button("btnPixel"), Qt::LeftButton);
    // Comparing the whole list also proves that the error came exactly once. The text is quoted
    // untrimmed, so "5 " appears as '5 '.
    QCOMPARE(m_errors,
             QStringList{QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(text)});
    QCOMPARE(m_ruler->Offset(), 3);
    QCOMPARE(m_ruler->OffsetUnit(), TzvXYRul::unInch128);
    QCOMPARE(m_ruler->repaintRequests(), repaints);
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_form->Edit1->text(), text);
}

void TestOffset::sameValueAndUnitRepaintsNothing() {
    m_ruler->setOffset(12);
    m_ruler->setOffsetUnit(TzvXYRul::unOnePixel);
    // The baseline follows the setup, so only the click is measured.
    const int repaints = m_ruler->repaintRequests();
    showActive();
    m_form->Edit1->setText(QStringLiteral("12"));
    QTest::mouseClick(button("btnPixel"), Qt::LeftButton);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_ruler->repaintRequests(), repaints);

    // A change of the unit alone repaints once.
    m_form->btnClick(m_form->btnPica);
    // The hidden form still holds "12", so the offset stays the same and the new unit accounts for
    // the single repaint.
    QCOMPARE(m_ruler->OffsetUnit(), TzvXYRul::unOnePica);
    QCOMPARE(m_ruler->repaintRequests(), repaints + 1);
}

void TestOffset::otherSenderLeavesTheUnit() {
    // A fresh ruler starts with unOnePixel; another unit is set so that a fallback to the start
    // value would be noticed.
    m_ruler->setOffsetUnit(TzvXYRul::unMM10);
    m_form->Edit1->setText(QStringLiteral("9"));
    // Calls the handler directly, because the button is disabled and a mouse click would not reach
    // it. The number is applied as usual, but this sender stands for no unit.
    m_form->btnClick(m_form->btnTranparenz);
    QCOMPARE(m_ruler->Offset(), 9);
    QCOMPARE(m_ruler->OffsetUnit(), TzvXYRul::unMM10);
}

void TestOffset::closeWithoutApplyingKeepsTheText_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("close box") << false;
    QTest::newRow("Alt+F4") << true;
}

void TestOffset::closeWithoutApplyingKeepsTheText() {
    QFETCH(bool, byKey);
    showActive();
    m_form->Edit1->setFocus();
    m_form->Edit1->setText(QStringLiteral("40"));
    // The key event goes straight to the widget and past the window manager, so it is the
    // program's own key handling that has to close the form.
    if (byKey)
        QTest::keyClick(m_form->Edit1, Qt::Key_F4, Qt::AltModifier);
    else
        QVERIFY(m_form->close());
    QVERIFY(!m_form->isVisible());
    // These are the values of a fresh ruler: the typed 40 never reached it.
    QCOMPARE(m_ruler->Offset(), 0);
    QCOMPARE(m_ruler->OffsetUnit(), TzvXYRul::unOnePixel);
    QCOMPARE(m_ruler->repaintRequests(), m_repaintsAtStart);

    m_form->showAt(130, 230);
    // Closing only hides the form, and showing it again does not reload the text from the ruler,
    // which still has 0. The leftover 40 can then be applied.
    QCOMPARE(m_form->Edit1->text(), QStringLiteral("40"));
    QTest::mouseClick(button("btnMM"), Qt::LeftButton);
    QCOMPARE(m_ruler->Offset(), 40);
    QCOMPARE(m_ruler->OffsetUnit(), TzvXYRul::unMM10);
}

void TestOffset::enterAndSpacePressOnlyTheFocusedButton() {
    showActive();
    m_form->Edit1->setFocus();
    m_form->Edit1->setText(QStringLiteral("5"));
    // In the edit field these three keys neither apply nor close.
    QTest::keyClick(m_form->Edit1, Qt::Key_Return);
    QTest::keyClick(m_form->Edit1, Qt::Key_Enter);
    QTest::keyClick(m_form->Edit1, Qt::Key_Escape);
    QVERIFY(m_form->isVisible()); // no default or cancel button
    QCOMPARE(m_ruler->Offset(), 0);

    m_form->btnPica->setFocus();
    // With the focus on a button, Return clicks that one, applying the 5 in Pica.
    QTest::keyClick(m_form->btnPica, Qt::Key_Return);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_ruler->Offset(), 5);
    QCOMPARE(m_ruler->OffsetUnit(), TzvXYRul::unOnePica);

    // The first half closed the form, so it has to be shown and activated again before focus and
    // keys work.
    showActive();
    m_form->Edit1->setText(QStringLiteral("6"));
    m_form->btnInch->setFocus();
    QTest::keyClick(m_form->btnInch, Qt::Key_Space);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_ruler->Offset(), 6);
    QCOMPARE(m_ruler->OffsetUnit(), TzvXYRul::unInch128);
}

void TestOffset::spinnerStepsOnlyTheText() {
    showActive();
    // Puts the focus away from Edit1, so that finding it there after the click shows that the
    // spinner moved it.
    m_form->btnMM->setFocus();
    m_form->Edit1->setText(QStringLiteral("5"));
    FlatSpinner* s = m_form->OvcFlatSpinner1;
    QTest::mouseClick(s, Qt::LeftButton, {}, s->halfRect(FlatSpinner::Half::Up).center());
    QCOMPARE(m_form->Edit1->text(), QStringLiteral("6"));
    QCOMPARE(QApplication::focusWidget(), m_form->Edit1);
    // Two steps down from 6 give 4, one below the starting 5.
    QTest::mouseClick(s, Qt::LeftButton, {}, s->halfRect(FlatSpinner::Half::Down).center());
    QTest::mouseClick(s, Qt::LeftButton, {}, s->halfRect(FlatSpinner::Half::Down).center());
    QCOMPARE(m_form->Edit1->text(), QStringLiteral("4"));
    // Stepping changes the text alone; the ruler waits for a unit button.
    QCOMPARE(m_ruler->Offset(), 0);
    QCOMPARE(m_ruler->repaintRequests(), m_repaintsAtStart);

    // The unit buttons accept this text, but the spinner does not step it: it stays as it is and
    // no error is reported.
    m_form->Edit1->setText(QStringLiteral("$1A"));
    QTest::mouseClick(s, Qt::LeftButton, {}, s->halfRect(FlatSpinner::Half::Up).center());
    QCOMPARE(m_form->Edit1->text(), QStringLiteral("$1A"));
    QVERIFY(m_errors.isEmpty());
}

void TestOffset::transparencyGroupIsInert() {
    showActive();
    m_form->Edit1->setFocus();
    FlatSpinner* s = m_form->OvcFlatSpinner2;
    QTest::mouseClick(s, Qt::LeftButton, {}, s->halfRect(FlatSpinner::Half::Up).center());
    // Passed to btnClick directly, this button would apply the offset, as otherSenderLeavesTheUnit
    // shows. Being disabled, it must leave the form open and the ruler unpainted.
    QTest::mouseClick(m_form->btnTranparenz, Qt::LeftButton);
    QTest::mouseClick(m_form->Edit2, Qt::LeftButton);
    QTest::keyClicks(m_form->Edit2, QStringLiteral("7"));
    QCOMPARE(m_form->Edit2->text(), QStringLiteral("50"));
    // The clicks on the disabled controls must not pull the focus out of Edit1 either.
    QCOMPARE(QApplication::focusWidget(), m_form->Edit1);
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_ruler->repaintRequests(), m_repaintsAtStart);

    // Tab never lands in the group.
    for (int i = 0; i < 6; ++i) {
        // Six Tabs are one more than the five stops listed in tabOrder, so the loop goes all the
        // way round and past the start.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget()->isEnabled());
    }
}

// Supplies main(), which creates the application object and runs the slots. The class with
// Q_OBJECT lives in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestOffset)
#include "tst_offset.moc"
