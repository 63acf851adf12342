/*
 * Runs the real ruler window and looks at the dialogs its commands bring up: where they stand,
 * which keys they let through and what they hand back to the ruler. Each test makes its own
 * window, then acts by a key press or by calling the command's method, and reads the result from
 * the ruler, the dialog or the fixture's list of errors. The offset dialog stays open beside the
 * test code and can be used directly. The modal dialogs need their answer set up before the
 * command that opens them.
 */
#include "tests/window/WindowFixture.h"

#include "dialogs/About.h"
#include "dialogs/Offset.h"
#include "platform/Language.h"
#include "tests/common/Modal.h"
#include "tests/common/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The ruler window's commands that open the two dialogs, and the keys while they are open.
class TestWindowDialogs : public QObject {
    Q_OBJECT

    // The window with its offset dialog made, hidden, as at the program's start.
    struct WithOffset : WindowFixture {
        // Comes from the form and is not deleted here; the tests use it hidden as well as shown.
        TFormOffset* offset;
        WithOffset() {
            offset = form->offsetDialog();
            form->showAsStored();
            // Set after showing, so that the ruler stands at 100, 200 whatever place showAsStored
            // gave it. The places expected of the dialog are worked out from these numbers.
            form->setBounds(100, 200, 525, 27);
        }
    };

private Q_SLOTS:
    void offsetAndTransparenzOpenTheDialogBesideTheRuler_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Strg+O") << int(Qt::Key_O);
        QTest::newRow("Strg+T") << int(Qt::Key_T);
    }
    void offsetAndTransparenzOpenTheDialogBesideTheRuler() {
        QFETCH(int, key);
        WithOffset w;
        w.f().activateWindow();
        // Qt gives shortcuts to the active window, so the key press below would be lost without
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&w.f()));
        QTest::keyClick(&w.f(), Qt::Key(key), Qt::ControlModifier);
        QVERIFY(w.offset->isVisible());
        // The ruler's corner at 100, 200 plus 30 pixels each way.
        QCOMPARE(QPoint(w.offset->Left(), w.offset->Top()), QPoint(130, 230));
        // Opened again while showing: back to its place.
        w.offset->setLeft(500);
        // Called directly, since the dialog may have the keyboard by now.
        w.f().OffsetClick();
        QCOMPARE(QPoint(w.offset->Left(), w.offset->Top()), QPoint(130, 230));
    }

    void rulerCommandsWinInTheOffsetField() {
        WithOffset w;
        // Strg+V is paste in a line edit. With 999 on the clipboard, a paste would show as a text
        // other than "40".
        QApplication::clipboard()->setText(QStringLiteral("999"));
        w.f().OffsetClick();
        w.offset->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.offset));
        QLineEdit* edit = w.offset->Edit1;
        edit->setFocus();
        edit->setText(QStringLiteral("40"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("40"));
        // Strg+V belongs to Vordergrund in the command table, so its mark is looked at together
        // with the text.
        QVERIFY(!w.f().commands().action(Cmd::Vordergrund)->Checked());
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        // Strg+Z is undo in a line edit but Zentimeter in the table; the unit shows which of the
        // two got the key.
        QCOMPARE(w.f().zvXYRul1->Units(), TzvXYRul::unCM);
        QCOMPARE(edit->text(), QStringLiteral("40"));
        // Alt+F4 in the dialog closes the dialog only.
        QTest::keyClick(edit, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(!w.offset->isVisible());
        QVERIFY(w.f().isVisible());
        // The typed 40 was not applied: closing the dialog is not the same as choosing a unit
        // button.
        QCOMPARE(w.f().zvXYRul1->Offset(), 0);
    }

    void appliedOffsetMovesTheZeroPoint() {
        WithOffset w;
        w.f().OffsetClick();
        w.offset->Edit1->setText(QStringLiteral("12"));
        w.offset->btnPixel->click();
        QCOMPARE(w.f().zvXYRul1->Offset(), 12);
        QCOMPARE(w.f().zvXYRul1->OffsetUnit(), TzvXYRul::unOnePixel);
        QVERIFY(!w.offset->isVisible());
        // Typed while the dialog is hidden. The error below quotes '1 2', so opening the dialog
        // keeps what stands in the field.
        w.offset->Edit1->setText(QStringLiteral("1 2"));
        w.f().OffsetClick();
        w.offset->btnMM->click();
        QCOMPARE(w.errors, QStringList(QStringLiteral("'1 2' ist kein gültiger Integerwert.")));
        QVERIFY(w.offset->isVisible());
        // A text that is no number leaves the dialog open and the earlier offset of 12 in force.
        QCOMPARE(w.f().zvXYRul1->Offset(), 12);
    }

    // Qt's own font and colour dialogs in German, as at the program's start, whatever the
    // locale (the tests run in C).
    void standardDialogsSpeakGerman() {
        zv::language::installLanguage(QStringLiteral("de"));
        // Checks first that Qt's own catalogue is loaded; without it every text below would fail
        // for the same reason.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Abbrechen"));
        WindowFixture w;
        QStringList texts;
        // The runner gets the dialog in place of the user, gathers its texts and answers Rejected,
        // so no font or colour is chosen. It fills `texts` by reference, which is why the list is
        // copied and cleared between the two commands.
        zv::setDialogRunner(w.f(), [&](QDialog& d) {
            for (const QLabel* l : d.findChildren<QLabel*>())
                texts << l->text();
            for (const QAbstractButton* b : d.findChildren<QAbstractButton*>())
                texts << b->text();
            for (const QGroupBox* g : d.findChildren<QGroupBox*>())
                texts << g->title();
            return int(QDialog::Rejected);
        });
        w.f().SchriftClick();
        for (const char* german :
             {"&Schriftart", "Schrifts&til", "&Größe", "&Schriftsystem", "Effekte",
              "Durch&gestrichen", "&Unterstrichen", "Beispiel", "Farbe:", "OK", "Abbrechen"})
            QVERIFY2(texts.contains(QString::fromUtf8(german)), german);
        const QStringList fontTexts = texts;
        texts.clear();
        w.f().FarbeClick();
        for (const char* german : {"Grundfar&ben", "&Benutzerdefinierte Farben",
                                   "&Rot:", "&Grün:", "Bla&u:", "OK", "Abbrechen"})
            QVERIFY2(texts.contains(QString::fromUtf8(german)), german);
        for (const char* english :
             {"&Font", "Font st&yle", "&Size", "Effects", "Stri&keout", "&Underline",
              "Wr&iting System", "Sample", "&Basic colors", "&Red:", "Cancel"}) {
            // Both lists are searched for each English text, so a dialog that mixes the languages
            // fails too.
            QVERIFY2(!fontTexts.contains(QLatin1String(english)), english);
            QVERIFY2(!texts.contains(QLatin1String(english)), english);
        }
    }

    void aboutBoxIsModalAndFreshEachTime() {
        WindowFixture w;
        w.f().showAsStored();
        QList<TAboutBox1*> seen;
        int shortcutsRun = 0;
        for (int k = 0; k < 2; ++k) {
            // Has to be set up before ueberClick, because the Return key sent in here is what
            // closes the box.
            zvtest::whenModal([&] {
                TAboutBox1* box = zvtest::onlyWindowOf<TAboutBox1>();
                seen << box;
                // A failed QVERIFY leaves only this lambda, not the test.
                QVERIFY(box);
                QVERIFY(box->isModal());
                // No ruler command while the box is open.
                const auto units = w.f().zvXYRul1->Units();
                QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
                shortcutsRun += w.f().zvXYRul1->Units() != units;
                QTest::keyClick(box->OKButton, Qt::Key_Return);
            });
            w.f().ueberClick();
            QVERIFY(zvtest::windowsOf<TAboutBox1>().isEmpty());
        }
        // Shows that the lambda ran in both rounds; had it not run, its checks would have been
        // skipped without a word.
        QCOMPARE(seen.size(), 2);
        QCOMPARE(shortcutsRun, 0);
    }
};

QTEST_MAIN(TestWindowDialogs)
#include "tst_windowdialogs.moc"
