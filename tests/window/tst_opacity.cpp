/*
 * Opens a real ruler window and checks that a chosen opacity reaches the menu marks, the settings
 * file, the window's alpha channel and the painted pixels alike. The desktop's composing is faked:
 * init() installs a probe that reads m_composes. A test therefore sets that flag either before it
 * makes the window or before it calls follow() on a window already open. Most checks compare the
 * window with an image taken while it was still opaque, so that image has to come first. Tests
 * with a _data() partner run once for each row.
 */
#include "platform/Compositor.h"
#include "ruler/Opacity.h"
#include "settings/Names.h"
#include "tests/common/Files.h"
#include "tests/common/Modal.h"
#include "tests/window/WindowFixture.h"
#include "window/Commands.h"
#include "window/MeasuringAids.h"
#include "window/OpacityAid.h"

#include <QMenu>
#include <QMessageBox>
#include <QtTest>

using zvtest::showActive;

// The ruler's opacity as its window offers it: the submenu and the keys, the ruler's line in
// the settings, and the window that follows a compositor coming and going.
class TestOpacity : public QObject {
    Q_OBJECT

    // Whether the desktop composes, as the tests say.
    bool m_composes = false;

    // Finds the aids by object name and follows the pointer unchecked, so the window must already
    // have made its MeasuringAids child.
    static OpacityAid& aid(TFormLineal& f) {
        return *f.findChild<MeasuringAids*>(QStringLiteral("MeasuringAids"))->opacity();
    }
    // Only the header gets its line end here; the lines passed in must bring their own, as in
    // "Deckkraft=50\r\n".
    static QByteArray aidsLines(const QByteArray& section, const QByteArray& lines) {
        return "[" + section + "]\r\n" + lines;
    }
    // The ruler's pixels as it paints them, alpha included, onto nothing.
    static QImage pixels(TFormLineal& f) {
        QImage img(f.zvXYRul1->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined memory; without this fill, leftover bytes would show
        // through the translucent body.
        img.fill(Qt::transparent);
        // DrawChildren alone leaves out DrawWindowBackground, so no window background is laid
        // under the ruler to hide its alpha.
        f.zvXYRul1->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        // Undoes the premultiplication, so that a translucent pixel's red, green and blue can be
        // compared with those of the opaque image.
        return img.convertToFormat(QImage::Format_ARGB32);
    }
    // A pixel of the body: on a horizontal ruler with its ticks at the bottom, the top row
    // between the zero tick and the unit's name is the body's colour alone.
    static QPoint bodyPixel(TFormLineal& f) { return QPoint(f.zvXYRul1->width() / 2, 1); }
    static QPoint zeroTick(TFormLineal& f) { return QPoint(0, f.zvXYRul1->height() - 1); }

private Q_SLOTS:
    void init() {
        m_composes = false;
        // The lambda reads the flag at each call, so a test can change the answer without
        // installing a new probe.
        zv::setCompositionProbe([this] { return m_composes; });
    }
    // The probe holds this object's pointer, so it is taken out again after each test.
    void cleanup() { zv::setCompositionProbe({}); }

    // "Deckkraft" follows "Länge …" in the measuring aids; its rows show which is chosen,
    // and choosing one moves the mark.
    void submenuAndMarks() {
        WindowFixture w;
        TFormLineal& f = w.f();
        QMenu* aids = f.findChild<QMenu*>(QStringLiteral("MenuMesshilfen"));
        QMenu* sub = f.findChild<QMenu*>(QStringLiteral("MenuDeckkraft"));
        QVERIFY(sub);
        const QList<QAction*> aidRows = aids->actions();
        // value() yields null past the end of the list, so a submenu missing from the last place
        // fails the comparison instead of asserting.
        QCOMPARE(aidRows.value(aidRows.indexOf(f.commands().item(Cmd::Laenge)) + 1),
                 sub->menuAction());
        QCOMPARE(sub->menuAction()->text(), QStringLiteral("Deckkraft"));
        QStringList rows, checked;
        for (QAction* a : sub->actions()) {
            rows << a->text();
            if (a->isChecked()) checked << a->text();
        }
        QCOMPARE(rows, (QStringList{"100 %", "90 %", "75 %", "50 %", "25 %"}));
        QCOMPARE(checked, QStringList{"100 %"});

        f.commands().item(Cmd::Deckkraft75)->trigger();
        QCOMPARE(aid(f).percent(), 75);
        // The list still holds "100 %" from the first pass; it is emptied so that a second mark
        // left standing would show.
        checked.clear();
        for (QAction* a : sub->actions())
            if (a->isChecked()) checked << a->text();
        QCOMPARE(checked, QStringList{"75 %"});
    }

    void keysStep_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("percent");
        const int ctrl = Qt::ControlModifier;
        // A null QByteArray means no stored line at all, so the ruler starts at 100 and one step
        // down gives 90.
        QTest::newRow("Strg+Minus from opaque") << QByteArray() << int(Qt::Key_Minus) << ctrl << 90;
        QTest::newRow("keypad minus")
            << QByteArray("50") << int(Qt::Key_Minus) << int(ctrl | Qt::KeypadModifier) << 25;
        QTest::newRow("Strg+Plus, German keyboard")
            << QByteArray("90") << int(Qt::Key_Plus) << ctrl << 100;
        QTest::newRow("Strg+Umsch+=, English keyboard")
            << QByteArray("25") << int(Qt::Key_Plus) << int(ctrl | Qt::ShiftModifier) << 50;
        QTest::newRow("Strg+=") << QByteArray("50") << int(Qt::Key_Equal) << ctrl << 75;
        QTest::newRow("keypad plus")
            << QByteArray("75") << int(Qt::Key_Plus) << int(ctrl | Qt::KeypadModifier) << 90;
        // At either end of the steps a further key press leaves the value: 100 stays 100, and 25
        // stays 25 in the next row.
        QTest::newRow("Plus at the top") << QByteArray("100") << int(Qt::Key_Plus) << ctrl << 100;
        QTest::newRow("Minus at the bottom")
            << QByteArray("25") << int(Qt::Key_Minus) << ctrl << 25;
        QTest::newRow("Minus without Strg") << QByteArray("50") << int(Qt::Key_Minus) << 0 << 50;
    }
    void keysStep() {
        QFETCH(QByteArray, stored);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, percent);
        WindowFixture w(stored.isNull() ? QByteArray()
                                        : aidsLines("Messhilfen", "Deckkraft=" + stored + "\r\n"));
        TFormLineal& f = w.f();
        showActive(f);
        QTest::keyClick(&f, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(aid(f).percent(), percent);
    }

    void settingsLine_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QByteArray>("stored"); // the aids section's lines
        QTest::addColumn<int>("read");
        // 0 is free to mean "choose nothing" because it is not among the steps offered.
        QTest::addColumn<int>("chosen"); // 0: none
        QTest::addColumn<QByteArray>("written");
        const QString first = QStringLiteral("Lineal");
        const QString second = QStringLiteral("Lineal 2");
        QTest::newRow("absent, untouched") << first << QByteArray() << 100 << 0 << QByteArray();
        QTest::newRow("absent, opaque chosen")
            << first << QByteArray() << 100 << 100 << QByteArray();
        QTest::newRow("absent, chosen")
            << first << QByteArray() << 100 << 75 << QByteArray("[Messhilfen]\r\nDeckkraft=75\r\n");
        // 60 is read as 50, the nearer step (10 away, against 15 to 75), yet the file keeps the
        // user's 60.
        QTest::newRow("between steps, untouched")
            << first << QByteArray("Deckkraft=60\r\n") << 50 << 0
            << QByteArray("[Messhilfen]\r\nDeckkraft=60\r\n");
        // Choosing the step already in force changes nothing, so the stored 60 is not rewritten as
        // 50.
        QTest::newRow("between steps, its step chosen")
            << first << QByteArray("Deckkraft=60\r\n") << 50 << 50
            << QByteArray("[Messhilfen]\r\nDeckkraft=60\r\n");
        QTest::newRow("damaged, untouched") << first << QByteArray("Deckkraft=halb\r\n") << 100 << 0
                                            << QByteArray("[Messhilfen]\r\nDeckkraft=halb\r\n");
        // Here the value read is also the one chosen, 100, but the unreadable text is replaced all
        // the same, unlike the 60 above.
        QTest::newRow("damaged, opaque chosen")
            << first << QByteArray("Deckkraft=halb\r\n") << 100 << 100
            << QByteArray("[Messhilfen]\r\nDeckkraft=100\r\n");
        QTest::newRow("further ruler, chosen") << second << QByteArray() << 100 << 25
                                               << QByteArray("[Messhilfen 2]\r\nDeckkraft=25\r\n");
        QTest::newRow("further ruler reads its own")
            << second << QByteArray("Deckkraft=90\r\n") << 90 << 0
            << QByteArray("[Messhilfen 2]\r\nDeckkraft=90\r\n");
    }
    void settingsLine() {
        QFETCH(QString, section);
        QFETCH(QByteArray, stored);
        QFETCH(int, read);
        QFETCH(int, chosen);
        QFETCH(QByteArray, written);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("zvruler.ini"));
        const QByteArray aidsSection = zv::settings::aidsSectionOf(section).toUtf8();
        // With nothing stored no file is made, so the window starts as on a first run.
        if (!stored.isEmpty()) QVERIFY(zvtest::writeFile(ini, aidsLines(aidsSection, stored)));
        QStringList errors;
        // The probe answers no in this test, so choosing 75 or 25 brings the no-compositor
        // message. With a reporter set it lands here instead of in a modal box that would wait for
        // an answer.
        TApplication::setErrorReporter(
            [&](const QString& text, const QString&) { errors << text; });
        {
            TFormLineal f(nullptr, dir.path(), section);
            f.restore();
            QCOMPARE(aid(f).percent(), read);
            if (chosen) aid(f).choose(chosen);
            f.close();
        }
        TApplication::setErrorReporter({});
        QVERIFY(QFile::exists(ini));
        // The aids section alone: the ruler's own section is written at every close.
        QCOMPARE(zvtest::sectionText(zvtest::readFile(ini), aidsSection),
                 written.isEmpty() ? QByteArray() : written);
    }

    // Without a compositor the choice is kept and the user told once; the window stays the
    // opaque window it was, pixel for pixel.
    void withoutCompositor() {
        WindowFixture w;
        TFormLineal& f = w.f();
        showActive(f);
        const QImage opaque = pixels(f);
        aid(f).choose(50);
        QCOMPARE(w.errors, QStringList{OpacityAid::noCompositorMessage() + "."});
        QCOMPARE(aid(f).percent(), 50);
        QVERIFY(!f.hasAlphaChannel());
        QVERIFY(!aid(f).showing());
        QCOMPARE(pixels(f), opaque);
        // Zero changes means that the alpha channel was not even switched on and back off on the
        // way.
        QCOMPARE(f.alphaChannelChanges(), 0);
        aid(f).step(-1);
        QCOMPARE(aid(f).percent(), 25);
        // Still one message after the second change: the step to 25 does not tell the user again.
        QCOMPARE(w.errors.size(), 1);
        // The settings are written when the window closes, so this has to come before the file is
        // read.
        w.closeAndDestroy();
        QVERIFY(w.iniBytes().contains("[Messhilfen]\r\nDeckkraft=25\r\n"));
    }

    // A compositor that starts lets the body through, with the ticks opaque; one that stops
    // takes it back. The window keeps its place, its stacking and the keyboard throughout.
    // That is information, not an error: its box has the information icon.
    void withoutCompositorInformationBox() {
        WindowFixture w;
        TFormLineal& f = w.f();
        showActive(f);
        TApplication::setErrorReporter({});
        // No icon has the value -1, so the comparison below fails if the box never appears.
        int icon = -1;
        QString text;
        // Set up before choose(), which does not return until the modal box has been answered.
        zvtest::whenModal([&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                icon = int(box->icon());
                text = box->text();
                box->accept();
            }
        });
        aid(f).choose(50);
        QCOMPARE(icon, int(QMessageBox::Information));
        QCOMPARE(text, OpacityAid::noCompositorMessage() + ".");
    }

    void followsCompositor_data() {
        QTest::addColumn<int>("tenths");
        QTest::newRow("flat") << 0;
        // Angles are in tenths of a degree: 300 is 30.0 degrees.
        QTest::newRow("turned") << 300;
    }
    void followsCompositor() {
        QFETCH(int, tenths);
        WindowFixture w(aidsLines("Messhilfen", "Deckkraft=50\r\n"));
        TFormLineal& f = w.f();
        f.zvXYRul1->setAngle(tenths);
        showActive(f);
        // Half opacity is stored, but without a compositor the window still paints opaque, which
        // makes this the reference image.
        const QImage opaque = pixels(f);
        const QRect geometry = f.geometry();
        const QRegion shape = f.mask();
        const bool onTop = f.stayOnTop();
        QVERIFY(!aid(f).showing());

        m_composes = true;
        // Changing the flag does not touch the window by itself; follow() makes it take up the new
        // state before the checks below.
        aid(f).follow();
        QVERIFY(f.hasAlphaChannel());
        QVERIFY(aid(f).showing());
        // 50 % of 255 is 127.5, rounded up to 128.
        QCOMPARE(f.zvXYRul1->bodyAlpha(), 128);
        // The window system activates windows in its own time, so the test waits here instead of
        // checking at once.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.geometry(), geometry);
        QCOMPARE(f.mask(), shape);
        QCOMPARE(f.stayOnTop(), onTop);
        QCOMPARE(bool(f.windowFlags() & Qt::WindowStaysOnTopHint), onTop);
        // The two sample points hold only for a ruler lying flat; the turned row checks alpha,
        // geometry, mask and stacking alone.
        if (!tenths) {
            const QImage seen = pixels(f);
            const QRgb body = seen.pixel(bodyPixel(f));
            QCOMPARE(qAlpha(body), 128);
            // The body's own colour, give or take the rounding of its alpha.
            const QRgb colour = opaque.pixel(bodyPixel(f));
            // Premultiplying rounds: 200 at alpha 128 is stored as 100 and comes back as 199,
            // hence the tolerance of 1.
            QVERIFY(qAbs(qRed(body) - qRed(colour)) <= 1 &&
                    qAbs(qGreen(body) - qGreen(colour)) <= 1 &&
                    qAbs(qBlue(body) - qBlue(colour)) <= 1);
            QCOMPARE(seen.pixel(zeroTick(f)), opaque.pixel(zeroTick(f)));
            QCOMPARE(qAlpha(seen.pixel(zeroTick(f))), 255);
        }
        QVERIFY(w.errors.isEmpty());

        m_composes = false;
        aid(f).follow();
        QVERIFY(!f.hasAlphaChannel());
        QCOMPARE(f.zvXYRul1->bodyAlpha(), 255);
        QCOMPARE(pixels(f), opaque);
        QCOMPARE(f.geometry(), geometry);
        // One change to switch the channel on and one to switch it off; more would mean needless
        // switching in between.
        QCOMPARE(f.alphaChannelChanges(), 2);
        // The value was the user's all along.
        QCOMPARE(aid(f).percent(), 50);
    }

    // Back at 100 % the window gives up its alpha channel and no longer watches.
    void opaqueAgain() {
        // Set before the window exists, so that choose() finds a compositor and needs no follow().
        m_composes = true;
        WindowFixture w;
        TFormLineal& f = w.f();
        showActive(f);
        const QImage opaque = pixels(f);
        aid(f).choose(75);
        QVERIFY(aid(f).showing());
        // 75 % of 255 is 191.25, rounded to 191.
        QCOMPARE(f.zvXYRul1->bodyAlpha(), 191);
        aid(f).choose(100);
        // The compositor is still running here, so it is the value of 100 alone that gives the
        // channel up.
        QVERIFY(!f.hasAlphaChannel());
        QCOMPARE(pixels(f), opaque);
        QVERIFY(w.errors.isEmpty());
    }
};

// The test class is declared in a .cpp file, so its moc output must be included below for the
// slots to be found and run.
QTEST_MAIN(TestOpacity)
#include "tst_opacity.moc"
