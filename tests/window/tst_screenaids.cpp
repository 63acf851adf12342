#include "platform/Dialogs.h"
#include "platform/Monitors.h"
#include "platform/ScreenPixels.h"
#include "ruler/Turn.h"
#include "settings/Extras.h"
#include "tests/common/PrivateBus.h"
#include "tests/window/WindowFixture.h"
#include "window/Commands.h"
#include "window/Loupe.h"
#include "window/MeasuringAids.h"
#include "window/ScreenAids.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDialog>
#include <QMenu>
#include <QProcess>
#include <QtTest>
#include <cmath>

namespace {
constexpr int kWaitMs = 10000;
} // namespace

// Edge snapping and the loupe in the ruler window: their rows and settings, and the screen
// as a stand-in portal hands it out on a private session bus. Its picture is 64 x 32,
// black with a white square from (10, 4) to (19, 13); it is laid on the desktop so that the
// square's columns are the ruler's 110 to 119 (unless a test lays it elsewhere) and its rows start
// on the first row below it.
class TestScreenAids : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    zvtest::StandInPortal m_portal{QStringLiteral("zv-window-private"),
                                   QStringLiteral(ZV_STAND_IN_PORTAL_EXE), kWaitMs};

    QDBusConnection bus() const { return m_portal.bus(); }

    void startPortal(const QString& mode) { m_portal.start(mode); }

    // The window's screen reader takes the portal; the picture lies below the ruler, from
    // its column `at` on.
    void usePortal(TFormLineal& f, int at = 100) {
        TzvXYRul* ruler = f.zvXYRul1;
        aids(f).setPixelsMaker([this, ruler, at](QObject* parent) {
            auto* pixels = new zv::ScreenPixels(zv::ScreenAccess::Portal, parent, bus());
            const QPoint origin = ruler->mapToGlobal(QPoint(0, 0));
            pixels->setDesktopRect(QRect(origin + QPoint(at, ruler->height() - 4), QSize(64, 32)));
            return pixels;
        });
    }

    // The picture's top-left corner at `corner` on the screen.
    void usePortalAt(TFormLineal& f, QPoint corner) {
        aids(f).setPixelsMaker([this, corner](QObject* parent) {
            auto* pixels = new zv::ScreenPixels(zv::ScreenAccess::Portal, parent, bus());
            pixels->setDesktopRect(QRect(corner, QSize(64, 32)));
            return pixels;
        });
    }

    // The turned ruler as it lies in its window, and the corner it turns about on the screen.
    static zv::turn::TurnedRuler turned(TzvXYRul* ruler) {
        return zv::turn::TurnedRuler(
            QRect(ruler->Left(), ruler->Top(), ruler->Width(), ruler->Height()), ruler->angle());
    }
    static QPoint pivotOnScreen(TzvXYRul* ruler) {
        return ruler->mapToGlobal(QPoint(ruler->Left(), ruler->Top()) - ruler->pos());
    }
    // The pointer over the middle of the turned ruler at `place` along its axis.
    static void moveAlong(TzvXYRul* ruler, int place, Qt::KeyboardModifiers keys = {}) {
        const zv::turn::TurnedRuler t = turned(ruler);
        QCOMPARE(t.box(), ruler->geometry());
        const QPointF in = t.rulerToBox().map(QPointF(place + 0.5, ruler->Height() / 2.0));
        const QPoint at(int(std::floor(in.x())), int(std::floor(in.y())));
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(ruler->mapToGlobal(at)), Qt::NoButton,
                      Qt::NoButton, keys);
        QApplication::sendEvent(ruler, &e);
        QCOMPARE(ruler->unadjustedPointerPosition(), std::optional(place));
    }

    static void move(TzvXYRul* ruler, int x, Qt::KeyboardModifiers keys = Qt::NoModifier,
                     Qt::MouseButtons buttons = Qt::NoButton) {
        const QPoint at(x, 10);
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(ruler->mapToGlobal(at)), Qt::NoButton,
                      buttons, keys);
        QApplication::sendEvent(ruler, &e);
    }
    static void leave(TzvXYRul* ruler) {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(ruler, &e);
    }
    // Where the line stands for a pointer at `pointer`, for a failure message that names
    // the case.
    static QString placeText(int pointer, TzvXYRul* ruler) {
        const std::optional<int> at = ruler->pointerPosition();
        return QStringLiteral("pointer at %1: line at %2, %3")
            .arg(pointer)
            .arg(at ? QString::number(*at) : QStringLiteral("none"))
            .arg(ruler->pointerAdjusted() ? QStringLiteral("snapped") : QStringLiteral("free"));
    }
    static ScreenAids& aids(TFormLineal& f) {
        return *f.findChild<MeasuringAids*>(QStringLiteral("MeasuringAids"))->screenAids();
    }
    static bool checked(TFormLineal& f, const char* item) {
        return f.commands().item(QString::fromLatin1(item))->isChecked();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_portal.openBus(m_dir.path());
    }

    void cleanupTestCase() { m_portal.closeBus(); }

    void cleanup() { m_portal.stop(); }

    void rowsKeysAndSettings() {
        WindowFixture w;
        TFormLineal& f = w.f();
        QVERIFY(!checked(f, "KantenFangen"));
        QVERIFY(!checked(f, "Lupe"));
        QCOMPARE(f.commands().action(QStringLiteral("ActionKantenFangen"))->ShortCut(),
                 Qt::CTRL | Qt::Key_K);
        QCOMPARE(f.commands().action(QStringLiteral("ActionLupe"))->ShortCut(),
                 Qt::CTRL | Qt::Key_L);
        // Off: pointer moves read nothing and make no reader.
        move(f.zvXYRul1, 113);
        QCOMPARE(f.zvXYRul1->pointerPosition(), std::optional(113));
        QVERIFY(f.findChildren<zv::ScreenPixels*>().isEmpty());
        // Away from the ruler: there is no display here to read.
        leave(f.zvXYRul1);

        f.commands().run(Cmd::KantenFangen);
        QVERIFY(checked(f, "KantenFangen"));
        f.commands().run(Cmd::Lupe);
        f.commands().run(Cmd::Lupe);
        QVERIFY(!checked(f, "Lupe"));
        w.closeAndDestroy();
        const QByteArray ini = w.iniBytes();
        QVERIFY2(ini.contains("KantenFangen=1"), ini.constData());
        // Changed and changed back: as it was.
        QVERIFY2(!ini.contains("Lupe=1"), ini.constData());
        QVERIFY(w.errors.isEmpty());
    }

    // While an aid reads the screen beside the ruler, the ruler's tool tip does not show:
    // it would lie over the rows they read. With both off it is back.
    void toolTipGivesWayToTheAids() {
        WindowFixture w;
        TFormLineal& f = w.f();
        TzvXYRul* ruler = f.zvXYRul1;
        QVERIFY(ruler->ShowHint());
        f.commands().run(Cmd::Lupe);
        QVERIFY(!ruler->ShowHint());
        f.commands().run(Cmd::KantenFangen);
        f.commands().run(Cmd::Lupe);
        QVERIFY(!ruler->ShowHint());
        f.commands().run(Cmd::KantenFangen);
        QVERIFY(ruler->ShowHint());
        QVERIFY(w.errors.isEmpty());
    }

    void storedValuesAreRead_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<bool>("loupe");
        QTest::newRow("both on") << QByteArray("KantenFangen=1\nLupe=1\n") << true << true;
        QTest::newRow("loupe only") << QByteArray("KantenFangen=0\nLupe=1\n") << false << true;
        // A damaged value reads as off and stays in the file.
        QTest::newRow("damaged") << QByteArray("KantenFangen=ja\nLupe=\n") << false << false;
    }
    void storedValuesAreRead() {
        QFETCH(QByteArray, section);
        QFETCH(bool, snap);
        QFETCH(bool, loupe);
        WindowFixture w("[Messhilfen]\n" + section);
        QCOMPARE(checked(w.f(), "KantenFangen"), snap);
        QCOMPARE(checked(w.f(), "Lupe"), loupe);
        w.closeAndDestroy();
        QVERIFY2(w.iniBytes().contains(section), w.iniBytes().constData());
    }

    void snapsToTheSquaresEdges() {
        startPortal(QStringLiteral("answer"));
        WindowFixture w("[Messhilfen]\nKantenFangen=1\n");
        TFormLineal& f = w.f();
        usePortal(f);
        TzvXYRul* ruler = f.zvXYRul1;
        // The picture is asked for when the pointer comes; until it is there the place is free.
        move(ruler, 113);
        QCOMPARE(ruler->pointerPosition(), std::optional(113));
        QTRY_COMPARE_WITH_TIMEOUT(ruler->pointerPosition(), std::optional(110), kWaitMs);
        QVERIFY(ruler->pointerAdjusted());
        QCOMPARE(ruler->readoutText(), QStringLiteral("110 pix"));

        struct Case {
            int pointer;
            Qt::KeyboardModifiers keys;
            int place;
            bool snapped;
        };
        const Case cases[] = {
            {117, Qt::NoModifier, 120, true},     // the far edge, 3 away
            {115, Qt::NoModifier, 110, true},     // as far from both: the lower
            {128, Qt::NoModifier, 120, true},     // 8 away, still in reach
            {129, Qt::NoModifier, 129, false},    // 9 away
            {113, Qt::ShiftModifier, 113, false}, // Umsch: free
            {102, Qt::NoModifier, 110, true},     // the near edge from before it
            {60, Qt::NoModifier, 60, false},      // beyond the picture: black, no edge
        };
        for (const Case& c : cases) {
            move(ruler, c.pointer, c.keys);
            QVERIFY2(ruler->pointerPosition() == std::optional(c.place) &&
                         ruler->pointerAdjusted() == c.snapped,
                     qPrintable(placeText(c.pointer, ruler)));
        }

        // A middle click pins the mark where the line stands; the reading measures from it.
        move(ruler, 113);
        QTest::mouseClick(ruler, Qt::MiddleButton, {}, QPoint(113, 10));
        QCOMPARE(ruler->marks(), QList<int>{110});
        move(ruler, 118);
        QCOMPARE(ruler->readoutText(), QStringLiteral("Δ 10 pix"));

        // A drag reads nothing: the hover ends with the press of the left button.
        move(ruler, 118, Qt::NoModifier, Qt::LeftButton);
        QVERIFY(!ruler->pointerPosition());
        QVERIFY(!f.findChild<zv::ScreenPixels*>()->hovering());
        move(ruler, 150, Qt::NoModifier, Qt::LeftButton);
        QVERIFY(!f.findChild<zv::ScreenPixels*>()->hovering());

        // Off again: the place is the pointer's at once.
        move(ruler, 113);
        f.commands().run(Cmd::KantenFangen);
        QCOMPARE(ruler->pointerPosition(), std::optional(113));
        move(ruler, 117);
        QCOMPARE(ruler->pointerPosition(), std::optional(117));
        QVERIFY(w.errors.isEmpty());
    }

    void loupeFollowsAndGoes() {
        startPortal(QStringLiteral("answer"));
        WindowFixture w("[Messhilfen]\nKantenFangen=1\nLupe=1\n");
        TFormLineal& f = w.f();
        // Far enough from the desktop's end for the loupe to be centred.
        usePortal(f, 200);
        TzvXYRul* ruler = f.zvXYRul1;
        move(ruler, 213);
        QTRY_VERIFY_WITH_TIMEOUT(aids(f).loupe() && aids(f).loupe()->isVisible(), kWaitMs);
        Loupe* loupe = aids(f).loupe();
        QCOMPARE(loupe->caption(), QStringLiteral("210 pix"));
        // Never over the ruler or the rows it reads.
        const QRect onScreen = aids(f).rulerOnScreen();
        const QRect read = sampledStrip(onScreen, TickedEdge::Bottom);
        QVERIFY(!loupe->geometry().intersects(read));
        QVERIFY(!loupe->geometry().intersects(onScreen));
        QVERIFY(qAbs(loupe->geometry().center().x() - (onScreen.left() + 210)) <= 1);
        // The centre square below the ruler's edge is the square's first white column.
        const QImage shown = loupe->grab().toImage();
        const QRect centre = loupe->squarePlace(QPoint(loupe::kAlong / 2, loupe::kInside));
        QCOMPARE(QColor(shown.pixel(centre.center())), QColor(Qt::white));
        const QRect before = loupe->squarePlace(QPoint(loupe::kAlong / 2 - 1, loupe::kInside));
        QCOMPARE(QColor(shown.pixel(before.center())), QColor(Qt::black));

        // The loupe follows once a frame of the screen, not on every move.
        move(ruler, 300);
        QTRY_COMPARE_WITH_TIMEOUT(loupe->caption(), QStringLiteral("300 pix"), kWaitMs);
        QVERIFY(qAbs(loupe->geometry().center().x() - (onScreen.left() + 300)) <= 1);
        leave(ruler);
        QVERIFY(!loupe->isVisible());
        QVERIFY(!f.findChild<zv::ScreenPixels*>()->hovering());

        // The loupe alone: the place stays the pointer's.
        f.commands().run(Cmd::KantenFangen);
        move(ruler, 213);
        QTRY_VERIFY_WITH_TIMEOUT(loupe->isVisible(), kWaitMs);
        QCOMPARE(ruler->pointerPosition(), std::optional(213));
        QCOMPARE(loupe->caption(), QStringLiteral("213 pix"));
        f.commands().run(Cmd::Lupe);
        QVERIFY(!loupe->isVisible());
    }

    // "Farbe kopieren" copies the colour the loupe shows at its centre, and only while it
    // shows one; the clipboard keeps what it holds otherwise.
    void copiesTheColourAtTheLoupesCentre() {
        startPortal(QStringLiteral("answer"));
        WindowFixture w("[Messhilfen]\nLupe=1\n");
        TFormLineal& f = w.f();
        usePortal(f, 200);
        TzvXYRul* ruler = f.zvXYRul1;
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("kept"));
        f.commands().run(Cmd::FarbeKopieren);
        QCOMPARE(clipboard->text(), QStringLiteral("kept"));

        // Below the ruler's edge at 210 lies the square's first white column, at 209 black.
        move(ruler, 210);
        QTRY_VERIFY_WITH_TIMEOUT(aids(f).loupe() && aids(f).loupe()->isVisible(), kWaitMs);
        Loupe* loupe = aids(f).loupe();
        QTRY_COMPARE_WITH_TIMEOUT(loupe->caption(), QStringLiteral("210 pix"), kWaitMs);
        QCOMPARE(loupe->captionLine(), QStringLiteral("210 pix   #FFFFFF"));
        // Its key, beside Strg+F of the ruler's colour: that dialog must not open.
        QStringList dialogs;
        zv::setDialogRunner(f, [&dialogs](QDialog& d) {
            dialogs << QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        zvtest::showActive(f);
        QTest::keyClick(&f, Qt::Key_F, Qt::ShiftModifier | Qt::ControlModifier);
        // Umsch and Strg let go, as a hand would: a later move with Umsch held measures freely.
        QTest::keyRelease(&f, Qt::Key_Shift, Qt::NoModifier);
        QTest::keyRelease(&f, Qt::Key_Control, Qt::NoModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("#FFFFFF"));
        QCOMPARE(dialogs, QStringList());
        move(ruler, 209);
        QTRY_COMPARE_WITH_TIMEOUT(loupe->caption(), QStringLiteral("209 pix"), kWaitMs);
        f.commands().item(Cmd::FarbeKopieren)->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("#000000"));

        // The loupe gone with the pointer: what it showed last is no longer on offer.
        leave(ruler);
        QVERIFY(!loupe->isVisible());
        clipboard->setText(QStringLiteral("kept"));
        f.commands().run(Cmd::FarbeKopieren);
        QCOMPARE(clipboard->text(), QStringLiteral("kept"));
        // Nor with the loupe switched off while the pointer stays.
        move(ruler, 210);
        QTRY_VERIFY_WITH_TIMEOUT(loupe->isVisible(), kWaitMs);
        f.commands().run(Cmd::Lupe);
        QVERIFY(!loupe->isVisible());
        f.commands().run(Cmd::FarbeKopieren);
        QCOMPARE(clipboard->text(), QStringLiteral("kept"));
    }

    // Beside an upright ruler the loupe stands left of it, level with the pointer; beside a
    // ruler at 30° it keeps off the turned ruler's box. Either way on the desktop, and gone
    // when the pointer leaves.
    void loupeBesideAnUprightOrTurnedRuler_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("place");
        QTest::newRow("upright") << QByteArray("[Lineal]\nNormalPos=300,20,327,580\n"
                                               "Vertikal.Checked=True\nzvXYRul1.PositionH=alhNone\n"
                                               "zvXYRul1.PositionV=alvRight\nzvXYRul1.Width=27\n"
                                               "zvXYRul1.Height=560\n[Messhilfen]\nLupe=1\n")
                                 << 280;
        QTest::newRow("30 degrees") << QByteArray("[Lineal]\nNormalPos=100,300,400,327\n"
                                                  "[Messhilfen]\nLupe=1\nWinkel=30.0\n")
                                    << 150;
    }
    void loupeBesideAnUprightOrTurnedRuler() {
        QFETCH(QByteArray, ini);
        QFETCH(int, place);
        startPortal(QStringLiteral("answer"));
        WindowFixture w(ini);
        TFormLineal& f = w.f();
        TzvXYRul* ruler = f.zvXYRul1;
        const bool upright = ruler->angle() == 0;
        usePortalAt(f, QPoint(0, 0));
        if (upright) {
            QCOMPARE(ruler->Height(), 560);
            const QPoint at(10, place);
            QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(ruler->mapToGlobal(at)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(ruler, &e);
        } else {
            QCOMPARE(ruler->angle(), 300);
            moveAlong(ruler, place);
        }
        QTRY_VERIFY_WITH_TIMEOUT(aids(f).loupe() && aids(f).loupe()->isVisible(), kWaitMs);
        Loupe* loupe = aids(f).loupe();
        QCOMPARE(loupe->caption(), QStringLiteral("%1 pix").arg(place));
        const QRect placed = loupe->geometry();
        const QRect onScreen = aids(f).rulerOnScreen();
        QVERIFY2(!placed.intersects(onScreen), qPrintable(QStringLiteral("loupe %1,%2 %3x%4")
                                                              .arg(placed.x())
                                                              .arg(placed.y())
                                                              .arg(placed.width())
                                                              .arg(placed.height())));
        QVERIFY(zv::desktopRect().contains(placed));
        if (upright) {
            // Ticks on the right: the loupe on the left, its middle at the pointer's height.
            QCOMPARE(placed.right() + 1, onScreen.left());
            QVERIFY(qAbs(placed.center().y() - (onScreen.top() + place)) <= 1);
        }
        leave(ruler);
        QVERIFY(!loupe->isVisible());
        QVERIFY(w.errors.isEmpty());
    }

    // A ruler upside down: its ticked edge faces up and its scale runs to the left, so the
    // rows above its box are sampled and a column further left is a place further along.
    void snapsBesideAnUpsideDownRuler() {
        startPortal(QStringLiteral("answer"));
        WindowFixture w("[Lineal]\nNormalPos=300,400,825,427\n[Messhilfen]\nKantenFangen=1\n"
                        "Lupe=1\nWinkel=180.0\n");
        TFormLineal& f = w.f();
        TzvXYRul* ruler = f.zvXYRul1;
        QCOMPARE(ruler->angle(), 1800);
        // The square's columns lie over the places 119 down to 110, its rows reach up from
        // inside the ruler past the three rows above it.
        const QPoint pivot = pivotOnScreen(ruler);
        usePortalAt(f, pivot + QPoint(-130, -27 - 3 - 4));
        moveAlong(ruler, 113);
        QTRY_COMPARE_WITH_TIMEOUT(ruler->pointerPosition(), std::optional(110), kWaitMs);
        QVERIFY(ruler->pointerAdjusted());
        QCOMPARE(ruler->readoutText(), QStringLiteral("110 pix"));
        moveAlong(ruler, 117);
        QCOMPARE(ruler->pointerPosition(), std::optional(120));
        moveAlong(ruler, 129);
        QCOMPARE(ruler->pointerPosition(), std::optional(129));
        QVERIFY(!ruler->pointerAdjusted());
        moveAlong(ruler, 113, Qt::ShiftModifier);
        QCOMPARE(ruler->pointerPosition(), std::optional(113));

        // The loupe shows the strip straightened: along its scale the square's first column at
        // the centre, the black before it on the left, as on a flat ruler.
        moveAlong(ruler, 112);
        QCOMPARE(ruler->pointerPosition(), std::optional(110));
        Loupe* loupe = aids(f).loupe();
        QVERIFY(loupe && loupe->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(loupe->caption(), QStringLiteral("110 pix"), kWaitMs);
        const QImage shown = loupe->grab().toImage();
        const QRect centre = loupe->squarePlace(QPoint(loupe::kAlong / 2, loupe::kInside));
        QCOMPARE(QColor(shown.pixel(centre.center())), QColor(Qt::white));
        const QRect before = loupe->squarePlace(QPoint(loupe::kAlong / 2 - 1, loupe::kInside));
        QCOMPARE(QColor(shown.pixel(before.center())), QColor(Qt::black));
        // Below the box, away from the edge that now faces up, and off the rows it reads.
        const QRect box = aids(f).rulerOnScreen();
        QVERIFY(!loupe->geometry().intersects(box.adjusted(0, -3, 0, 0)));
        QCOMPARE(loupe->geometry().top(), box.bottom() + 1);
        QVERIFY(qAbs(loupe->geometry().center().x() - (pivot.x() - 111)) <= 1);
        leave(ruler);
        QVERIFY(!loupe->isVisible());
        QVERIFY(w.errors.isEmpty());
    }

    // At 30° the lines beyond the ticked edge cross the square's left side one after the
    // other: the line nearest the ruler at place 100, the next at 99, the third at 98 (where
    // (place + ½) cos 30° + (27 - ½ + line) sin 30° first reaches 100 pixels right of the
    // corner the ruler turns about).
    void snapsBesideARulerAt30Degrees() {
        startPortal(QStringLiteral("answer"));
        WindowFixture w("[Lineal]\nNormalPos=300,400,825,427\n[Messhilfen]\nKantenFangen=1\n"
                        "Winkel=30.0\n");
        TFormLineal& f = w.f();
        TzvXYRul* ruler = f.zvXYRul1;
        QCOMPARE(ruler->angle(), 300);
        // The square from 100 to 109 right of the corner and from 31 to 22 above it, where the
        // lines pass at those places.
        usePortalAt(f, pivotOnScreen(ruler) + QPoint(90, -35));
        moveAlong(ruler, 103);
        QTRY_COMPARE_WITH_TIMEOUT(ruler->pointerPosition(), std::optional(100), kWaitMs);
        QVERIFY(ruler->pointerAdjusted());
        struct Case {
            int pointer;
            int place;
            bool snapped;
        };
        const Case cases[] = {
            {96, 98, true},  {99, 99, true},  {90, 98, true},
            {89, 89, false}, {60, 60, false}, {101, 100, true},
        };
        for (const Case& c : cases) {
            moveAlong(ruler, c.pointer);
            QVERIFY2(ruler->pointerPosition() == std::optional(c.place) &&
                         ruler->pointerAdjusted() == c.snapped,
                     qPrintable(placeText(c.pointer, ruler)));
        }
        QVERIFY(w.errors.isEmpty());
    }

    // A portal that refuses, or none on the bus: the user is told why, once per request,
    // and both aids are off for the run.
    void failingPortalSwitchesBothOffForTheRun_data() {
        QTest::addColumn<QString>("portal");
        QTest::addColumn<QString>("why");
        QTest::newRow("refused") << "refuse"
                                 << "Das Bildschirmfoto-Portal hat die Aufnahme abgelehnt";
        QTest::newRow("missing") << ""
                                 << "Unter Wayland geht das nur über das Bildschirmfoto-Portal "
                                    "(xdg-desktop-portal), und das fehlt";
    }
    void failingPortalSwitchesBothOffForTheRun() {
        QFETCH(QString, portal);
        QFETCH(QString, why);
        if (!portal.isEmpty()) startPortal(portal);
        WindowFixture w("[Messhilfen]\nKantenFangen=1\nLupe=1\n");
        TFormLineal& f = w.f();
        usePortal(f);
        move(f.zvXYRul1, 113);
        QTRY_COMPARE_WITH_TIMEOUT(w.errors.size(), 1, kWaitMs);
        QCOMPARE(w.errors.at(0), QStringLiteral("Der Bildschirm kann nicht gelesen werden: %1. "
                                                "Kanten fangen und Lupe sind bis zum nächsten "
                                                "Start ausgeschaltet.")
                                     .arg(why));
        QVERIFY(aids(f).unavailable());
        QVERIFY(!checked(f, "KantenFangen"));
        QVERIFY(!checked(f, "Lupe"));
        move(f.zvXYRul1, 117);
        QCOMPARE(f.zvXYRul1->pointerPosition(), std::optional(117));
        QVERIFY(!aids(f).loupe() || !aids(f).loupe()->isVisible());
        // Asking again says why again and changes nothing.
        f.commands().run(Cmd::Lupe);
        QCOMPARE(w.errors.size(), 2);
        QVERIFY(!checked(f, "Lupe"));
        // The user's choice stays for a run where the screen can be read.
        w.closeAndDestroy();
        QVERIFY2(w.iniBytes().contains("KantenFangen=1\nLupe=1\n"), w.iniBytes().constData());
    }
};

QTEST_MAIN(TestScreenAids)
#include "tst_screenaids.moc"
