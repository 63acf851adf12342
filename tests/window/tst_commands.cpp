/*
 * Drives the ruler window from outside, through menu rows, key presses, mouse events and its
 * dialogs, and checks the units, marks, bounds, colour and font that result. The tests that need a
 * window build their own fixture, so the changes one makes to its ruler do not reach the next.
 * Dialog tests first install a runner with `setDialogRunner`, then call the click handler; the
 * runner plays the user on the dialog and returns its result. Key tests on the ruler wait until
 * the window is active before they send a key. Expected values are mostly written out as literals,
 * so a change in the command table shows up here.
 */
#include "tests/common/Menus.h"
#include "tests/window/WindowFixture.h"
#include "window/Commands.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <QtTest>

using zvtest::menuRows;

// QtTest runs the private slots one by one; a slot whose name ends in `_data` fills the rows for
// its namesake, which then runs once for each row. Many tests lean on the state a fresh fixture
// starts with: horizontal, 525 x 27, pixels, staying on top, no frame, black, Arial. Changing one
// of these defaults breaks tests that never mention it.
class TestCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuRowsAndShortcutTexts() {
        WindowFixture w;
        // The literals show the form `menuRows` returns: the text, then a tab and the shortcut
        // where there is one, "-" for a separator, and "hidden:" before a row the user does not
        // see.
        const QStringList expected{"Zentimeter\tStrg+Z",
                                   "Inches\tStrg+I",
                                   "Pixel\tStrg+X",
                                   "Picas\tStrg+C",
                                   "Weitere Einheiten",
                                   "-",
                                   "Offset\tStrg+O",
                                   "Vertikal\tStrg+A",
                                   "Vordergrund\tStrg+V",
                                   "-",
                                   "Farbe\tStrg+F",
                                   "Schrift\tStrg+S",
                                   "Grösse\tStrg+G",
                                   "Messhilfen",
                                   "hidden:Transparenz\tStrg+T",
                                   "-",
                                   "ueber...\tStrg+U",
                                   "Beenden\tAlt+F4"};
        QCOMPARE(menuRows(w.f().PopupMenu1), expected);
        QStringList names;
        // Separators carry object names too, N1 to N3, so this list has one entry per action, like
        // the rows above. The names are not derived from the texts: the row "Grösse" is the object
        // `Titel`, the hidden one `ActionTransparenz1`.
        for (QAction* a : w.f().PopupMenu1->actions())
            names << a->objectName();
        QCOMPARE(names, (QStringList{"Zentimeter", "Inches", "Pixel", "Picas", "WeitereEinheiten",
                                     "N1", "Offset", "Vertikal", "Vordergrund", "N2", "Farbe",
                                     "Schrift", "Titel", "Messhilfen", "ActionTransparenz1", "N3",
                                     "ueber", "Beenden"}));
        // One action per command of the table that has one, in the table's order, each with
        // the table's first key.
        QStringList actions;
        for (TAction* a : w.f().actionList())
            actions << a->objectName() + u' ' + zv::shortCutToText(a->ShortCut());
        QStringList fromTable;
        // Rows without an action are skipped. `keys.value(0)` gives an empty key combination when
        // a command has no key, so its entry ends in a space, as "ActionWinkel " does in the
        // written list below.
        for (const zv::commands::Command& c : zv::commands::table())
            if (!c.action.isEmpty())
                fromTable << c.action + u' ' + zv::shortCutToText(c.keys.value(0));
        QCOMPARE(actions, fromTable);
        // What the user finds, written out: a command lost from the table or a key changed
        // there shows here, where the table agrees with itself.
        QCOMPARE(actions, (QStringList{"ActionCM Strg+Z",
                                       "ActionInch Strg+I",
                                       "ActionPixel Strg+X",
                                       "ActionPica Strg+C",
                                       "ActionOffset Strg+O",
                                       "ActionVertikal Strg+A",
                                       "ActionVordergrund Strg+V",
                                       "ActionFarbe Strg+F",
                                       "ActionSchrift Strg+S",
                                       "ActionGroesse Strg+G",
                                       "ActionTransparenz Strg+T",
                                       "ActionUeber Strg+U",
                                       "ActionZeigerposition ",
                                       "ActionKopieren Umsch+Strg+C",
                                       "ActionFarbeKopieren Umsch+Strg+F",
                                       "ActionMarkierungen ",
                                       "ActionKantenFangen Strg+K",
                                       "ActionLupe Strg+L",
                                       "ActionAbstaende Strg+M",
                                       "ActionEchteGroesse ",
                                       "ActionKalibrieren ",
                                       "ActionMassstab ",
                                       "ActionWinkel ",
                                       "ActionLaenge ",
                                       "ActionNeuesLineal Strg+N",
                                       "ActionLinealSchliessen Strg+W"}));
    }

    void shortcutTextFormatter_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("ctrl") << QKeyCombination(Qt::CTRL | Qt::Key_Z) << "Strg+Z";
        QTest::newRow("alt f4") << QKeyCombination(Qt::ALT | Qt::Key_F4) << "Alt+F4";
        // Combining the flags with | loses their order, so the order of the text is the
        // formatter's own: Umsch, Strg, Alt, then the key, however the caller wrote them.
        QTest::newRow("order") << QKeyCombination(Qt::ALT | Qt::SHIFT | Qt::CTRL | Qt::Key_A)
                               << "Umsch+Strg+Alt+A";
        QTest::newRow("delete") << QKeyCombination(Qt::SHIFT | Qt::Key_Delete) << "Umsch+Entf";
        QTest::newRow("plain") << QKeyCombination(Qt::Key_F1) << "F1";
    }
    void shortcutTextFormatter() {
        QFETCH(QKeyCombination, key);
        QFETCH(QString, text);
        QCOMPARE(zv::shortCutToText(key), text);
    }

    // Keys through the real event path, to the focused ruler window.
    void unitShortcuts_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("units");
        // The second column holds the unit's enum value, which the test uses twice: to compare
        // with the ruler and as an index into its list of menu rows.
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(TzvXYRul::unCM);
        QTest::newRow("Ctrl+I") << int(Qt::Key_I) << int(TzvXYRul::unInches);
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(TzvXYRul::unPica);
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(TzvXYRul::unPixel);
    }
    void unitShortcuts() {
        QFETCH(int, key);
        QFETCH(int, units);
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        f.activateWindow();
        // `activateWindow` only asks for activation. Qt matches shortcuts against the active
        // window, so a key sent too early could miss its command.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The ruler starts in pixels, so without this step Ctrl+X would have nothing to change and
        // the checks would pass even if the key did nothing.
        if (units == TzvXYRul::unPixel) f.ZentimeterClick();
        QTest::keyClick(&f, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(int(f.zvXYRul1->Units()), units);
        // The order has to follow the unit enum, because the loop compares the position k with the
        // unit's value. For Ctrl+C, `unPica` has to equal 3, so that the row Picas alone is
        // checked.
        const QList<TMenuItem*> items{f.commands().item(Cmd::Zentimeter),
                                      f.commands().item(Cmd::Inches), f.commands().item(Cmd::Pixel),
                                      f.commands().item(Cmd::Picas)};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(items[k]->Checked(), k == units);
        // The unit already set: no repaint, marks unchanged.
        const int repaints = f.zvXYRul1->repaintRequests();
        QTest::keyClick(&f, Qt::Key(key), Qt::ControlModifier);
        // Reading the count before the second key press makes this independent of how many
        // repaints the first one asked for.
        QCOMPARE(f.zvXYRul1->repaintRequests(), repaints);
    }

    // Triggers the rows as a click in the menu would, instead of calling the handlers, so the link
    // from row to command is covered as well.
    void menuItemRunsItsActionAndKeepsMarksOwned() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.commands().item(Cmd::Zentimeter)->trigger();
        QCOMPARE(f.zvXYRul1->Units(), TzvXYRul::unCM);
        QVERIFY(f.commands().item(Cmd::Zentimeter)->isChecked());
        QVERIFY(!f.commands().item(Cmd::Pixel)->isChecked());
        // Qt's own toggling must not fight the handler's.
        f.commands().item(Cmd::Vertikal)->trigger();
        // Qt flips a checkable action by itself when it is triggered. If that flip and the
        // handler's both took effect, they would cancel out and the row would end unchecked after
        // one trigger. Both readings of the mark are compared for that reason.
        QVERIFY(f.commands().item(Cmd::Vertikal)->Checked());
        QVERIFY(f.commands().item(Cmd::Vertikal)->isChecked());
        f.commands().item(Cmd::Vordergrund)->trigger();
        // This mark starts on, so a single trigger turns it off, on the action and on the row
        // alike.
        QVERIFY(!f.commands().action(Cmd::Vordergrund)->Checked());
        QVERIFY(!f.commands().item(Cmd::Vordergrund)->isChecked());
        // Vertikal and Zentimeter are in force at this point, yet their actions stay unchecked,
        // since those marks are held by the menu rows.
        QVERIFY(!f.commands().action(Cmd::Vertikal)->Checked() &&
                !f.commands().action(Cmd::Zentimeter)->Checked() &&
                !f.commands().action(Cmd::Groesse)->Checked());
    }

    void verticalRoundTrip() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        f.setBounds(100, 200, 525, 27);
        f.VertikalClick();
        // The window turns about its top-left corner: (100, 200) stays while 525 x 27 becomes 27 x
        // 525. The second click swaps the sides back, so nothing may be rounded or clamped on the
        // way.
        QCOMPARE(f.geometry(), QRect(100, 200, 27, 525));
        QCOMPARE(f.zvXYRul1->PositionV(), TzvXYRul::alvRight);
        QVERIFY(!f.zvXYRul1->HRuler());
        QVERIFY(f.commands().item(Cmd::Vertikal)->Checked());
        f.VertikalClick();
        QCOMPARE(f.geometry(), QRect(100, 200, 525, 27));
        QCOMPARE(f.zvXYRul1->PositionH(), TzvXYRul::alhBottom);
        QVERIFY(f.zvXYRul1->HRuler());
    }

    // Width and Height are outer bounds: the frame goes inside them, so the length stays
    // and only the thickness and the place change.
    void frameRoundTrip_data() {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("byDoubleClick");
        QTest::addColumn<QRect>("framed");
        // From the plain window at (100, 200), the frame moves the corner 4 left and 21 up. The
        // length stays 525. The thickness grows from 27 to 54 when horizontal and from 27 to 35
        // when vertical, because caption and borders lie differently across the ruler in the two
        // cases.
        QTest::newRow("horizontal") << false << false << QRect(96, 179, 525, 54);
        QTest::newRow("horizontal, double-click") << false << true << QRect(96, 179, 525, 54);
        QTest::newRow("vertical") << true << false << QRect(96, 179, 35, 525);
        QTest::newRow("vertical, double-click") << true << true << QRect(96, 179, 35, 525);
    }
    void frameRoundTrip() {
        QFETCH(bool, vertical);
        QFETCH(bool, byDoubleClick);
        QFETCH(QRect, framed);
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        if (vertical) f.VertikalClick();
        // The position is set after the turn so that both orientations start from (100, 200), the
        // point the expected rectangles are worked out from.
        f.setLeft(100);
        f.setTop(200);
        const QRect plain = f.geometry();
        QCOMPARE(plain, vertical ? QRect(100, 200, 27, 525) : QRect(100, 200, 525, 27));
        // The ruler's position inside the window plus the window's position gives the start of the
        // scale on the screen. Plain, that is (0, 0) + (100, 200). Framed, the window sits at (96,
        // 179), so the ruler has to start at (4, 21) for the sum to stay the same.
        const QPoint scaleBefore = f.zvXYRul1->geometry().topLeft() + f.pos();
        const auto toggle = [&] {
            // The double-click goes to the ruler widget, which covers the client area, and not to
            // the form. The point (5, 5) lies within the 27 pixels of thickness in both
            // orientations.
            if (byDoubleClick)
                QTest::mouseDClick(f.zvXYRul1, Qt::LeftButton, {}, QPoint(5, 5));
            else
                f.TitelClick();
        };
        toggle();
        QVERIFY(f.commands().item(Cmd::Groesse)->Checked());
        QCOMPARE(f.BorderStyle(), TFormLineal::bsSizeToolWin);
        QCOMPARE(f.geometry(), framed);
        // The scale's start stays where it was on the screen and fills the client area.
        QCOMPARE(f.zvXYRul1->geometry().topLeft() + f.pos(), scaleBefore);
        QCOMPARE(f.zvXYRul1->geometry(), f.clientRectangle());
        toggle();
        QVERIFY(!f.commands().item(Cmd::Groesse)->Checked());
        QCOMPARE(f.geometry(), plain);
        // Without the frame the ruler fills the whole window from its origin, so the offset the
        // frame needed has to be gone again.
        QCOMPARE(f.zvXYRul1->geometry(), QRect(QPoint(0, 0), plain.size()));
    }

    void frameDragChangesLengthAndKeepsIt_data() {
        QTest::addColumn<bool>("vertical");
        QTest::newRow("horizontal") << false;
        QTest::newRow("vertical") << true;
    }
    // Presses on the far border, moves and releases, then takes the frame away to see that the new
    // length outlives it.
    void frameDragChangesLengthAndKeepsIt() {
        QFETCH(bool, vertical);
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        if (vertical) f.VertikalClick();
        f.setLeft(100);
        f.setTop(200);
        f.TitelClick(); // 525 x 54 (35 x 525) at (96, 179)
        // Drag the far border 40 pixels along the length and 30 across it: the length
        // grows, the thickness goes back at once.
        const QPoint border = vertical ? QPoint(20, f.Height() - 2) : QPoint(f.Width() - 2, 30);
        const QPoint to = border + (vertical ? QPoint(30, 40) : QPoint(40, 30));
        QTest::mousePress(&f, Qt::LeftButton, {}, border);
        // The move event is built by hand so that it reports the left button as held and carries
        // the global position that belongs to `to`. `sendEvent` delivers it at once, before the
        // release.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(f.mapToGlobal(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f, &move);
        QTest::mouseRelease(&f, Qt::LeftButton, {}, to);
        QCOMPARE(f.geometry(), vertical ? QRect(96, 179, 35, 565) : QRect(96, 179, 565, 54));
        f.TitelClick();
        // The corner returns to (100, 200) and the thickness to 27, but the length is the dragged
        // 565, not the 525 from before the frame.
        QCOMPARE(f.geometry(), vertical ? QRect(100, 200, 27, 565) : QRect(100, 200, 565, 27));
    }

    void stayOnTopTogglesWithoutMoving() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        f.setBounds(100, 200, 525, 27);
        f.VordergrundClick();
        QVERIFY(!f.commands().action(Cmd::Vordergrund)->Checked());
        QVERIFY(!f.commands().item(Cmd::Vordergrund)->isChecked());
        QCOMPARE(f.FormStyle(), TFormLineal::fsNormal);
        // `FormStyle` is the form's own record and the window flag is what Qt acts on, so both are
        // checked.
        QVERIFY(!(f.windowFlags() & Qt::WindowStaysOnTopHint));
        // `QWidget::setWindowFlags` hides a window that is shown. The window must therefore be
        // visible again after the toggle, and at the same bounds.
        QVERIFY(f.isVisible());
        QCOMPARE(f.geometry(), QRect(100, 200, 525, 27));
        f.VordergrundClick();
        QVERIFY(f.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(f.geometry(), QRect(100, 200, 525, 27));
    }

    // Opens the dialog three times with one runner: orange accepted, green cancelled, green
    // accepted.
    void colourDialog() {
        WindowFixture w;
        TFormLineal& f = w.f();
        // One entry for each of the three calls. The runner writes at index `call` before counting
        // up, so a fourth dialog in this test would need a larger array.
        QColor presets[3];
        int call = 0;
        zv::setDialogRunner(f, [&](QDialog& d) {
            auto& cd = static_cast<QColorDialog&>(d);
            presets[call] = cd.currentColor();
            ++call;
            if (call == 1) {
                // Custom colours are static in `QColorDialog`, shared by all its instances in the
                // process. Setting a slot does not select it, so the current colour is set
                // separately.
                QColorDialog::setCustomColor(0, QColor(255, 128, 0));
                cd.setCurrentColor(QColor(255, 128, 0));
                return int(QDialog::Accepted);
            }
            // Green is chosen on the cancelled call as well, so the check after it proves that a
            // selection without OK is dropped.
            cd.setCurrentColor(Qt::green);
            return int(call == 2 ? QDialog::Rejected : QDialog::Accepted);
        });
        QVERIFY(f.ColorDialog1->CustomColors().isEmpty());
        f.FarbeClick();
        QCOMPARE(presets[0], QColor(Qt::black));
        // The ruler keeps colours as blue, green, red from the high byte down: red 255, green 128,
        // blue 0 become 0x0080FF.
        QCOMPARE(f.zvXYRul1->Color(), 0x0080FF);
        const QStringList custom = f.ColorDialog1->CustomColors();
        QCOMPARE(custom.size(), 16);
        // The letters A to P stand for the 16 slots in order. Slot 0 holds the orange set in the
        // runner, in the same byte order as the ruler's colour; the untouched slots checked below
        // read FFFFFFFF.
        QCOMPARE(custom[0], QStringLiteral("ColorA=0080FF"));
        QCOMPARE(custom[1], QStringLiteral("ColorB=FFFFFFFF"));
        QCOMPARE(custom[15], QStringLiteral("ColorP=FFFFFFFF"));
        // Cancelled: nothing changes; the preset is the dialog's own last colour.
        f.FarbeClick();
        QCOMPARE(presets[1], QColor(255, 128, 0));
        QCOMPARE(f.zvXYRul1->Color(), 0x0080FF);
        QCOMPARE(f.ColorDialog1->CustomColors(), custom);
        f.FarbeClick();
        QCOMPARE(f.zvXYRul1->Color(), 0x00FF00);
    }

    void fontDialog() {
        WindowFixture w;
        TFormLineal& f = w.f();
        QString presetFamily;
        int presetColor = -1;
        bool accept = false;
        zv::setDialogRunner(f, [&](QDialog& d) {
            // The runner finds the controls by object name, so these names are a contract with the
            // dialog. `findChild` returns null for a name that no longer exists.
            auto* chooser = d.findChild<QFontDialog*>(QStringLiteral("FontChooser"));
            auto* color = d.findChild<QComboBox*>(QStringLiteral("FontColor"));
            presetFamily = chooser->currentFont().family();
            presetColor = color->currentData().toInt();
            QFont chosen(QStringLiteral("DejaVu Sans"));
            chosen.setPointSize(12);
            chosen.setBold(true);
            chosen.setUnderline(true);
            chooser->setCurrentFont(chosen);
            // The item data are colour values with blue in the high byte, so 0x0000FF is red.
            // `findData` gives -1 when the list lacks the value, and no entry would then be
            // selected.
            color->setCurrentIndex(color->findData(0x0000FF));
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
        // The first run changes everything and cancels; face and colour must stay as they were.
        // The second makes the same changes and accepts them.
        f.SchriftClick();
        QCOMPARE(presetColor, 0xFF0000);
        QCOMPARE(f.zvXYRul1->Font()->Name(), QStringLiteral("Arial"));
        QCOMPARE(f.zvXYRul1->Font()->Color(), 0xFF0000);
        accept = true;
        f.SchriftClick();
        TFont* font = f.zvXYRul1->Font();
        QCOMPARE(font->Name(), QStringLiteral("DejaVu Sans"));
        // Points become pixels through the resolution: 12 * 96 / 72 = 16. The height is stored
        // negative, the Windows convention for a character height without the internal leading.
        QCOMPARE(font->Height(), -16);
        QCOMPARE(font->Size(), 12);
        QCOMPARE(font->Color(), 0x0000FF);
        QCOMPARE(font->Style(), TFont::TFontStyles(TFont::fsBold | TFont::fsUnderline));
        // Once another face is taken over, the charset reads as the default. An OK without a
        // change keeps it, as the rows with 0 and 238 further down require.
        QCOMPARE(font->Charset(), TFont::DEFAULT_CHARSET);
    }

    // Escape in the font lists closes the dialog as Cancel does, and changes nothing.
    void fontDialogClosesOnEscape() {
        WindowFixture w;
        TFormLineal& f = w.f();
        // Starts as true so that the test fails if the runner is never called.
        bool open = true;
        zv::setDialogRunner(f, [&](QDialog& d) {
            auto* chooser = d.findChild<QFontDialog*>(QStringLiteral("FontChooser"));
            // The dialog has to be shown for the Escape key and `isVisible` to mean anything.
            d.show();
            QFont chosen(QStringLiteral("DejaVu Sans"));
            chosen.setPointSize(12);
            chooser->setCurrentFont(chosen);
            // The chooser is itself a `QDialog` inside the dialog, and a `QDialog` answers Escape
            // by closing itself. Left to that, the chooser would vanish and the outer dialog stay
            // open.
            QTest::keyClick(chooser, Qt::Key_Escape);
            // Read before `hide`, which would make the dialog invisible in any case.
            open = d.isVisible();
            const int result = d.result();
            d.hide();
            return result;
        });
        f.SchriftClick();
        QVERIFY(!open);
        QCOMPARE(f.zvXYRul1->Font()->Name(), QStringLiteral("Arial"));
    }

    // OK without a change leaves the ruler's font exactly as it was, whatever the dialog
    // can show of it (whole points, a face that is not installed).
    void fontDialogOkWithoutChangeKeepsTheFont_data() {
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("charset");
        QTest::addColumn<int>("shownMin"); // the points the dialog opens with
        QTest::addColumn<int>("shownMax");
        const int bi = TFont::fsBold | TFont::fsItalic;
        const int us = TFont::fsUnderline | TFont::fsStrikeOut;
        // The points shown are height * 72 / ppi, rounded: 11 at 96 gives 8.25 and shows 8; 10 at
        // 108 gives 6.67 and shows 7. The halves go to the even number: 7.5 shows 8, 10.5 shows
        // 10, 13.5 shows 14.
        QTest::newRow("-11 at 96") << 96 << -11 << "Arial" << 0 << 0xFF0000 << 1 << 8 << 8;
        QTest::newRow("-10 at 96") << 96 << -10 << "DejaVu Sans" << bi << 0x123456 << 0 << 8 << 8;
        QTest::newRow("-14 at 96") << 96 << -14 << "Arial" << us << 0x0000FF << 238 << 10 << 10;
        QTest::newRow("-18 at 96") << 96 << -18 << "No Such Face" << bi << 0 << 1 << 14 << 14;
        // A positive height is the whole cell including the leading, so the point size depends on
        // the metrics of the face. That is why this row allows 7 to 9 instead of one value.
        QTest::newRow("+13 at 96") << 96 << 13 << "DejaVu Sans" << 0 << 0xFF0000 << 1 << 7 << 9;
        QTest::newRow("7 pt at 108") << 108 << -10 << "Arial" << 0 << 0x808080 << 1 << 7 << 7;
    }
    void fontDialogOkWithoutChangeKeepsTheFont() {
        QFETCH(int, ppi);
        QFETCH(int, height);
        QFETCH(QString, name);
        QFETCH(int, style);
        QFETCH(int, color);
        QFETCH(int, charset);
        QFETCH(int, shownMin);
        QFETCH(int, shownMax);
        WindowFixture w;
        TFormLineal& f = w.f();
        zv::setScreenPixelsPerInch(f, ppi);
        TFont* font = f.zvXYRul1->Font();
        font->setName(name);
        font->setHeight(height);
        font->setStyle(TFont::TFontStyles(style));
        font->setColor(color);
        font->setCharset(charset);
        font->setPitch(TFont::fpVariable);
        // Copied after the last setter and before the dialog opens, so that `sameAs` compares with
        // the font exactly as the dialog found it.
        TFont before;
        before.Assign(*font);
        // Zero lies below every `shownMin`, so a runner that never ran fails the range check.
        int shown = 0;
        zv::setDialogRunner(f, [&](QDialog& d) {
            shown =
                d.findChild<QFontDialog*>(QStringLiteral("FontChooser"))->currentFont().pointSize();
            return int(QDialog::Accepted);
        });
        // Counted after the setters above, which may ask for repaints of their own. An unchanged
        // count shows that OK did not write the same font again.
        const int repaints = f.zvXYRul1->repaintRequests();
        f.SchriftClick();
        QVERIFY2(shown >= shownMin && shown <= shownMax, qPrintable(QString::number(shown)));
        QCOMPARE(font->Height(), height);
        QCOMPARE(font->Name(), name);
        QCOMPARE(int(font->Style()), style);
        QCOMPARE(font->Color(), color);
        QCOMPARE(font->Charset(), charset);
        QVERIFY(font->sameAs(before));
        QCOMPARE(f.zvXYRul1->repaintRequests(), repaints);
    }

    // What the user changes is taken over; what the user left alone stays exact.
    void fontDialogTakesOverOnlyTheChanges() {
        WindowFixture w;
        TFormLineal& f = w.f();
        TFont* font = f.zvXYRul1->Font();
        font->setName(QStringLiteral("No Such Face"));
        font->setHeight(-14);
        // The runner holds this by reference, so one installed runner makes a different edit on
        // each call. It must be assigned before each `SchriftClick`: calling an empty
        // `std::function` throws.
        std::function<void(QFontDialog*, QComboBox*)> change;
        zv::setDialogRunner(f, [&](QDialog& d) {
            change(d.findChild<QFontDialog*>(QStringLiteral("FontChooser")),
                   d.findChild<QComboBox*>(QStringLiteral("FontColor")));
            return int(QDialog::Accepted);
        });
        // The colour alone.
        change = [](QFontDialog*, QComboBox* color) {
            color->setCurrentIndex(color->findData(0x0000FF));
        };
        f.SchriftClick();
        QCOMPARE(font->Color(), 0x0000FF);
        // -14 at 96 is 10.5 points and the dialog shows 10. Converting that back would give 10 *
        // 96 / 72 = 13.3, so about 13 pixels; the exact -14 shows that the untouched size was not
        // written back.
        QCOMPARE(font->Height(), -14);
        QCOMPARE(font->Name(), QStringLiteral("No Such Face"));
        // The size alone: 12 points at 96 are 16 pixels; the face stays.
        change = [](QFontDialog* chooser, QComboBox*) {
            // Starts from the font the chooser shows, so that only the size differs from what it
            // opened with. A fresh `QFont` would look like a change of face too.
            QFont size = chooser->currentFont();
            size.setPointSize(12);
            chooser->setCurrentFont(size);
        };
        f.SchriftClick();
        QCOMPARE(font->Height(), -16);
        QCOMPARE(font->Name(), QStringLiteral("No Such Face"));
        QCOMPARE(font->Style(), TFont::TFontStyles());
        // Underline alone.
        change = [](QFontDialog* chooser, QComboBox*) {
            QFont underlined = chooser->currentFont();
            underlined.setUnderline(true);
            chooser->setCurrentFont(underlined);
        };
        f.SchriftClick();
        QCOMPARE(font->Style(), TFont::TFontStyles(TFont::fsUnderline));
        // The steps build on each other: this is the -16 from the step before, which a change of
        // style alone must not disturb.
        QCOMPARE(font->Height(), -16);
    }

    // With the focus in an edit box of another non-modal window, the ruler's commands
    // win and the text stays as it was.
    void shortcutsWinOverFocusedEditBox() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        QWidget other;
        auto* edit = new QLineEdit(QStringLiteral("40"), &other);
        auto* layout = new QVBoxLayout(&other);
        layout->addWidget(edit);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        edit->setFocus();
        // With the text selected, Ctrl+X would cut it and Ctrl+V would replace it. An unchanged
        // "40" is then real proof that the box did not act on the keys.
        edit->selectAll();
        // `QLineEdit` normally claims the usual editing keys before shortcuts are looked up.
        // Ctrl+C, X, V, A and Z are all such keys and all ruler commands, so each one is tried.
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(f.zvXYRul1->Units(), TzvXYRul::unPica);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("40"));
        QCOMPARE(f.zvXYRul1->Units(), TzvXYRul::unPixel);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!f.commands().action(Cmd::Vordergrund)->Checked());
        QCOMPARE(edit->text(), QStringLiteral("40"));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(f.commands().item(Cmd::Vertikal)->Checked());
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.zvXYRul1->Units(), TzvXYRul::unCM);
        QCOMPARE(edit->text(), QStringLiteral("40"));
        // Ordinary typing still reaches the box.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, QStringLiteral("5"));
        QCOMPARE(edit->text(), QStringLiteral("405"));
        // The ruler window's own keys stay the box's there: the arrows move its cursor,
        // neither the ruler nor its length.
        const QRect bounds = f.bounds();
        // The cursor stands at 3 after typing, so Left puts it at 2. Shift+Left then takes it to
        // 1, and Ctrl+Right jumps over the rest of the word, back to 3.
        QTest::keyClick(edit, Qt::Key_Left);
        QCOMPARE(edit->cursorPosition(), 2);
        QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(edit->cursorPosition(), 3);
        // Left alone and Ctrl+Right would show here as a shifted or resized ruler if the window
        // had taken them.
        QCOMPARE(f.bounds(), bounds);
    }

    // A command of the table without a handler would be a menu row that does nothing.
    void everyCommandIsBound() {
        WindowFixture w;
        for (const zv::commands::Command& c : zv::commands::table())
            if (c.kind == zv::commands::RowKind::Command)
                QVERIFY2(w.f().commands().bound(c.id), qPrintable(c.name()));
    }

    void noShortcutWhileModalWindowOpen() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        QDialog modal;
        // Modality has to be set before `show` to take effect. `show` is used instead of `exec` so
        // that the test goes on while the dialog is open.
        modal.setModal(true);
        modal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
        QTest::keyClick(&modal, Qt::Key_Z, Qt::ControlModifier);
        // Pixel is the starting unit; had Ctrl+Z reached the ruler, it would be centimetres.
        QCOMPARE(f.zvXYRul1->Units(), TzvXYRul::unPixel);
    }

    void altF4AndBeendenClose_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Alt+F4") << true;
        QTest::newRow("Beenden") << false;
    }
    void altF4AndBeendenClose() {
        QFETCH(bool, byKey);
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        if (byKey)
            QTest::keyClick(&f, Qt::Key_F4, Qt::AltModifier);
        else
            f.commands().item(Cmd::Beenden)->trigger();
        QVERIFY(!f.isVisible());
    }

    void arrowKeysPlaceThePixel() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        f.setBounds(100, 200, 525, 27);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_Right);
        QTest::keyClick(&f, Qt::Key_Down, Qt::ShiftModifier);
        // A plain arrow moves 1 pixel and Shift makes it 10: (100, 200) goes to (101, 200), then
        // to (101, 210). The next two keys lead over (101, 209) to (91, 209).
        QCOMPARE(QPoint(f.Left(), f.Top()), QPoint(101, 210));
        QTest::keyClick(&f, Qt::Key_Up);
        QTest::keyClick(&f, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(QPoint(f.Left(), f.Top()), QPoint(91, 209));
    }

    // Nudges stop where the window would leave the desktop: its top-left corner stays on
    // it and 20 pixels of it stay in view. They never snap; a window already outside can
    // come back.
    void nudgesAtTheDesktopsEdges_data() {
        // The rows are computed from the desktop at run time, so they hold for other screen sizes
        // and for a desktop that does not begin at 0.
        const QRect d = zv::desktopRect();
        // `QRect::right` and `bottom` name the last pixel inside, so 1 is added to get the edge
        // just past it.
        const int right = d.right() + 1;
        const int bottom = d.bottom() + 1;
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPoint>("to");
        // The step is cut short, not refused: 3 pixels from the edge, a step of 10 moves the
        // window by 3.
        QTest::newRow("left edge, stops at it")
            << QPoint(d.left() + 3, 300) << int(Qt::Key_Left) << true << QPoint(d.left(), 300);
        QTest::newRow("left edge, stays")
            << QPoint(d.left(), 300) << int(Qt::Key_Left) << false << QPoint(d.left(), 300);
        QTest::newRow("top edge, stops at it, no snap")
            << QPoint(300, d.top() + 5) << int(Qt::Key_Up) << true << QPoint(300, d.top());
        QTest::newRow("top edge, stays")
            << QPoint(300, d.top()) << int(Qt::Key_Up) << false << QPoint(300, d.top());
        // A full step would end at right - 15 and leave 15 pixels in view; the move stops after 5,
        // at right - 20.
        QTest::newRow("right edge, 20 pixels stay")
            << QPoint(right - 25, 300) << int(Qt::Key_Right) << true << QPoint(right - 20, 300);
        QTest::newRow("right edge, stays")
            << QPoint(right - 20, 300) << int(Qt::Key_Right) << false << QPoint(right - 20, 300);
        QTest::newRow("bottom edge, 20 pixels stay")
            << QPoint(300, bottom - 22) << int(Qt::Key_Down) << true << QPoint(300, bottom - 20);
        QTest::newRow("bottom edge, stays")
            << QPoint(300, bottom - 20) << int(Qt::Key_Down) << false << QPoint(300, bottom - 20);
        // The target is still outside the desktop, yet the step is a plain 1 pixel: the window is
        // not pulled to the edge at once. In the last row, moving further out leaves it exactly
        // where it is.
        QTest::newRow("outside, comes back") << QPoint(d.left() - 50, 300) << int(Qt::Key_Right)
                                             << false << QPoint(d.left() - 49, 300);
        QTest::newRow("outside, goes no further") << QPoint(d.left() - 50, 300) << int(Qt::Key_Left)
                                                  << true << QPoint(d.left() - 50, 300);
    }
    void nudgesAtTheDesktopsEdges() {
        QFETCH(QPoint, from);
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(QPoint, to);
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        f.setBounds(from.x(), from.y(), 525, 27);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
        // Comparing the whole rectangle also covers the size and the other axis, which a nudge
        // must leave alone.
        QCOMPARE(f.geometry(), QRect(to, QSize(525, 27)));
        QVERIFY(!f.commands().item(Cmd::Vertikal)->Checked());
    }
};

// `QTEST_MAIN` creates the application object the widgets need and runs the slots. The class with
// `Q_OBJECT` is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
