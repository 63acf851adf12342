/*
 * Checks the about box: its window properties, the place, order and fonts of its controls, its
 * link labels, and how it ends. Tests of fixed properties build the box on the stack and never
 * show it; tests of its life make it on the heap or through Execute and watch it with a QPointer.
 * Its surroundings come from an owner widget, which standIns prepares so that links and beeps land
 * in the test's own fields. Closing the box only posts its deletion, so releasePending has to run
 * before a test asks whether it is gone.
 */
#include "dialogs/About.h"
#include "platform/DecoratedLabel.h"
#include "platform/LinkLabel.h"
#include "platform/Screen.h"
#include "tests/common/Modal.h"
#include "tests/common/Windows.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// Qt Test calls init before and cleanup after each test function, and again for each row of its
// _data function, so the records of one row do not reach the next.
class TestAbout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void window();
    void controls_data();
    void controls();
    void paintingOrder();
    void linkLabels();
    void fonts();
    void resolution_data();
    void resolution();
    void shownCentredWithFocusOnOk();
    void endings_data();
    void endings();
    void executeReleasesTheBox_data();
    void executeReleasesTheBox();
    void twoBoxesInARow();
    void failingLinkBeepsAndStaysOpen();

private:
    // The owner's link labels record what they would open and beep into counters, and the
    // owner's screen has the standard resolution.
    void standIns(QObject& owner);

    // Filled by the callbacks standIns installs, which hold a pointer to this test object.
    QList<QUrl> m_opened;
    int m_beeps = 0;
};

namespace {
// Delivers the posted deletions at once. A test function runs outside an event loop, so without
// this a closed box would still exist when the test looks for it.
void releasePending() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs `action` on the about box once the event loop of its modal display runs.
void whenShown(std::function<void(TAboutBox1*)> action) {
    zvtest::whenModal([action] {
        // Null also when two boxes exist, so one left over from an earlier display fails the next
        // check.
        TAboutBox1* box = zvtest::onlyWindowOf<TAboutBox1>();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        action(box);
    });
}
} // namespace

// The tests that use this call it before they make the box, with the owner as its parent.
void TestAbout::standIns(QObject& owner) {
    zv::setScreenPixelsPerInch(owner, 96);
    LinkLabel::setOpener(owner, [this](const QUrl& url) {
        m_opened << url;
        // Reports that the link could not be opened, which is the case
        // failingLinkBeepsAndStaysOpen needs; no browser is started.
        return false;
    });
    LinkLabel::setBeeper(owner, [this] { ++m_beeps; });
}

void TestAbout::init() {
    m_opened.clear();
    m_beeps = 0;
}

// Catches deletions still pending when a test returns, also early at a failed check, so that no
// leftover box is counted by a later windowsOf.
void TestAbout::cleanup() {
    releasePending();
}

void TestAbout::window() {
    // This box must not be closed here: it has WA_DeleteOnClose, and the deletion would hit an
    // object on the stack.
    TAboutBox1 box;
    QCOMPARE(box.objectName(), QStringLiteral("AboutBox1"));
    QCOMPARE(box.windowTitle(), QStringLiteral("über Zelvor-Ruler"));
    QCOMPARE(box.size(), QSize(393, 237));
    // Minimum and maximum equal to the size mean that the user cannot resize the window.
    QCOMPARE(box.minimumSize(), QSize(393, 237));
    QCOMPARE(box.maximumSize(), QSize(393, 237));
    const Qt::WindowFlags f = box.windowFlags();
    QVERIFY(f.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!f.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(box.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(box.palette().color(QPalette::Window), box.palette().color(QPalette::Button));
    QCOMPARE(box.font().pixelSize(), 14);
}

void TestAbout::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry"); // width or height -1: sized to the content
    // Positions are relative to the parent: Panel1 lies at (8, 8) in the box, so ProgramIcon at
    // (8, 8) in the panel is at (16, 16) in the box.
    QTest::newRow("Panel1") << "Panel1"
                            << "AboutBox1" << QRect(8, 8, 377, 185);
    QTest::newRow("ProgramIcon") << "ProgramIcon"
                                 << "Panel1" << QRect(8, 8, 64, 64);
    QTest::newRow("OvcLabel1") << "OvcLabel1"
                               << "Panel1" << QRect(80, 8, 281, 49);
    QTest::newRow("Version") << "Version"
                             << "Panel1" << QRect(84, 56, -1, -1);
    // The row's name only labels the result; the widget is looked up by the first column, here
    // Label4.
    QTest::newRow("notice") << "Label4"
                            << "Panel1" << QRect(107, 81, -1, -1);
    QTest::newRow("Label1") << "Label1"
                            << "Panel1" << QRect(49, 98, 265, 37);
    QTest::newRow("Label2") << "Label2"
                            << "Panel1" << QRect(40, 36, -1, -1);
    QTest::newRow("Label3") << "Label3"
                            << "Panel1" << QRect(40, 50, -1, -1);
    // The link rows meet without overlapping: the first covers y 142 to 161, the second starts at
    // 162 and ends at 181, inside the panel's height of 185.
    QTest::newRow("OvcURL2") << "OvcURL2"
                             << "Panel1" << QRect(7, 142, -1, 20);
    QTest::newRow("OvcURL1") << "OvcURL1"
                             << "Panel1" << QRect(172, 142, -1, 20);
    QTest::newRow("OvcURL9") << "OvcURL9"
                             << "Panel1" << QRect(298, 142, -1, 20);
    QTest::newRow("OvcURL3") << "OvcURL3"
                             << "Panel1" << QRect(7, 162, -1, 20);
    QTest::newRow("OvcURL8") << "OvcURL8"
                             << "Panel1" << QRect(146, 162, -1, 20);
    QTest::newRow("OvcURL13") << "OvcURL13"
                              << "Panel1" << QRect(251, 162, -1, 20);
    QTest::newRow("OvcURL10") << "OvcURL10"
                              << "Panel1" << QRect(306, 162, -1, 20);
    QTest::newRow("OKButton") << "OKButton"
                              << "AboutBox1" << QRect(159, 202, 77, 27);
}

void TestAbout::controls() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    TAboutBox1 box;
    auto* w = box.findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    // The corner is valid even where the size is -1, as QRect keeps the given x and y.
    QCOMPARE(w->pos(), geometry.topLeft());
    if (geometry.width() >= 0) QCOMPARE(w->width(), geometry.width());
    if (geometry.height() >= 0) QCOMPARE(w->height(), geometry.height());
    // With no fixed width in the table, a QLabel must have exactly the size its content asks for.
    // Other widget types skip this check.
    if (auto* label = qobject_cast<QLabel*>(w); label && geometry.width() < 0)
        QCOMPARE(label->size(), label->sizeHint());
    // Everything stays inside its parent.
    QVERIFY(w->parentWidget()->rect().contains(w->geometry()));
}

// Qt paints sibling widgets in the order of the parent's children, later ones on top. The order
// matters where they overlap: ProgramIcon covers x and y 8 to 71, and Label2 at (40, 36) and
// Label3 at (40, 50) start inside it, so they must come after it.
void TestAbout::paintingOrder() {
    TAboutBox1 box;
    QStringList order;
    for (QObject* child : box.Panel1->children())
        if (child->isWidgetType()) order << child->objectName();
    QCOMPARE(order, (QStringList{"ProgramIcon", "Version", "Label4", "Label1", "OvcURL2", "OvcURL1",
                                 "OvcURL3", "OvcURL8", "OvcURL9", "OvcURL10", "OvcLabel1",
                                 "OvcURL13", "Label2", "Label3"}));
}

void TestAbout::linkLabels() {
    TAboutBox1 box;
    // Each row is listed from left to right, because the loop compares a label with its right
    // neighbour.
    const QList<QList<LinkLabel*>> rows = {{box.OvcURL2, box.OvcURL1, box.OvcURL9},
                                           {box.OvcURL3, box.OvcURL8, box.OvcURL13, box.OvcURL10}};
    for (const auto& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            LinkLabel* l = row[i];
            QVERIFY(!l->caption().isEmpty());
            const QUrl url(l->url());
            QVERIFY2(url.isValid() && url.scheme() == QLatin1String("https"), qPrintable(l->url()));
            QVERIFY(l->url().size() <= LinkLabel::MaxUrlLength);
            QCOMPARE(l->fontColor(), QColor(0, 0, 255));
            QCOMPARE(l->highlightColor(), QColor(255, 0, 0));
            // Sized to the caption; captions of one row do not run into each other.
            QCOMPARE(l->width(), QFontMetrics(l->font()).horizontalAdvance(l->caption()));
            // The last label has no neighbour. right() is x + width - 1, so labels may touch: from
            // x = 7 with the next at 172, a width of 165 ends at 171 and passes, 166 does not.
            if (i + 1 < row.size())
                QVERIFY2(l->geometry().right() < row[i + 1]->x(), qPrintable(l->objectName()));
        }
    }
}

void TestAbout::fonts() {
    TAboutBox1 box;
    // A failed comparison returns from this lambda only, so the test goes on to the next widget,
    // though it is already marked as failed.
    auto check = [](QWidget* w, int pixels, bool bold, bool underline) {
        QCOMPARE(w->font().pixelSize(), pixels);
        QCOMPARE(w->font().bold(), bold);
        QCOMPARE(w->font().underline(), underline);
    };
    check(box.OvcLabel1, 33, true, false);
    check(box.Version, 11, true, false);
    check(box.Label4, 11, true, false);
    check(box.Label1, 12, true, false);
    check(box.OvcURL13, 17, true, true);
    check(box.Label2, 14, false, false);
    check(box.OKButton, 11, true, false);
    QCOMPARE(box.OvcLabel1->fontColor(), QColor(255, 255, 0));
    QCOMPARE(box.Version->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // The project's version, as the build was configured with it.
    QCOMPARE(box.Version->text(), QStringLiteral("Version " ZV_PROJECT_VERSION));
    QCOMPARE(box.OvcLabel1->text(), QStringLiteral("Bildschirm-Lineal"));
    // One line break, so the text stands on two lines.
    QCOMPARE(box.Label1->text().count(QLatin1Char('\n')), 1);
    QVERIFY(box.Label1->alignment().testFlag(Qt::AlignHCenter));
    QCOMPARE(box.OKButton->text(), QStringLiteral("OK"));
    QVERIFY(box.OKButton->isDefault());
}

void TestAbout::resolution_data() {
    QTest::addColumn<int>("ppi");
    QTest::newRow("standard") << 96;
    QTest::newRow("large fonts") << 120;
}

void TestAbout::resolution() {
    QFETCH(int, ppi);
    QWidget owner;
    // The resolution is set on the owner before the box is made, so the number shown does not
    // depend on the real screen.
    zv::setScreenPixelsPerInch(owner, ppi);
    // Declared after the owner, so it is destroyed first; the other way round the owner would
    // delete a child that lies on the stack.
    TAboutBox1 box(&owner);
    QCOMPARE(box.Label2->text(), QString::number(ppi));
    QCOMPARE(box.Label3->text(), QStringLiteral("DPI"));
    // "DPI" stands below the number.
    QVERIFY(box.Label3->y() > box.Label2->y());
}

void TestAbout::shownCentredWithFocusOnOk() {
    QWidget owner;
    standIns(owner);
    auto* box = new TAboutBox1(&owner);
    box->show();
    // The frame's size and place are settled only once the window system has shown the window.
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const QRect desk = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = box->frameGeometry();
    // Measured from the screen's own corner, which need not be at 0, and with the frame included.
    // On a screen 1920 wide, a frame of 401 would start at (1920 - 401) / 2 = 759, rounded down.
    // The whole screen counts, not the area that panels leave free.
    QCOMPARE(frame.left() - desk.left(), (desk.width() - frame.width()) / 2);
    QCOMPARE(frame.top() - desk.top(), (desk.height() - frame.height()) / 2);
    QCOMPARE(box->focusWidget(), box->OKButton);
    box->close();
}

void TestAbout::endings_data() {
    // How the box shown without its own loop is ended, and whether that closes it. However
    // it ends (the frame's close box sends a close event, which rejects), it goes with it,
    // not only when OK releases it.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Enter") << "key Return" << true;
    QTest::newRow("keypad Enter") << "key Enter" << true;
    QTest::newRow("space") << "key Space" << true;
    // The one row in which the box stays open.
    QTest::newRow("Escape") << "key Escape" << false;
    QTest::newRow("close box") << "close" << true;
    QTest::newRow("reject") << "reject" << true;
    QTest::newRow("done") << "done" << true;
}

void TestAbout::endings() {
    QFETCH(QString, how);
    QFETCH(bool, closes);
    QWidget owner;
    standIns(owner);
    // The pointer turns null by itself when the box is deleted, which is how the end is observed.
    QPointer<TAboutBox1> box = new TAboutBox1(&owner);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const QHash<QString, Qt::Key> keys{{"key Return", Qt::Key_Return},
                                       {"key Enter", Qt::Key_Enter},
                                       {"key Space", Qt::Key_Space},
                                       {"key Escape", Qt::Key_Escape}};
    // Keys go to the widget with the focus, which shownCentredWithFocusOnOk shows to be the OK
    // button. The last branch takes whatever name is left, so a new row needs its own branch here
    // or it runs as "done".
    if (keys.contains(how))
        QTest::keyClick(box->focusWidget(), keys.value(how));
    else if (how == QLatin1String("close"))
        QVERIFY(box->close());
    else if (how == QLatin1String("reject"))
        box->reject();
    else
        box->done(QDialog::Accepted);
    releasePending();
    QCOMPARE(box.isNull(), closes);
    // After Escape the box must be untouched: visible and with no result set. The test then closes
    // it itself.
    if (box) {
        QVERIFY(box->isVisible());
        QCOMPARE(box->result(), 0);
        box->close();
    }
}

void TestAbout::executeReleasesTheBox_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK clicked") << "click";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("close box") << "close";
}

void TestAbout::executeReleasesTheBox() {
    QFETCH(QString, how);
    QWidget owner;
    standIns(owner);
    QPointer<TAboutBox1> seen;
    // Capturing by reference works because the action runs inside Execute, while these locals are
    // still alive.
    whenShown([&](TAboutBox1* box) {
        seen = box;
        QCOMPARE(box->parentWidget(), &owner);
        QVERIFY(box->isModal());
        if (how == QLatin1String("click"))
            QTest::mouseClick(box->OKButton, Qt::LeftButton);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        else
            box->close();
    });
    // Returns once the action has ended the box's modal loop.
    TAboutBox1::Execute(&owner);
    releasePending();
    QVERIFY(seen.isNull());
    // Looks for the box in two ways, among the application's top-level windows and among the
    // owner's children, so one that was merely hidden would be found.
    QVERIFY(zvtest::windowsOf<TAboutBox1>().isEmpty());
    QVERIFY(owner.findChildren<TAboutBox1*>().isEmpty());
}

void TestAbout::twoBoxesInARow() {
    QWidget owner;
    QList<QPointer<TAboutBox1>> boxes;
    standIns(owner);
    for (int ppi : {96, 120}) {
        // Changed between the rounds, so that a box kept from the first round would show 96 where
        // the second expects 120.
        zv::setScreenPixelsPerInch(owner, ppi);
        whenShown([&](TAboutBox1* box) {
            boxes << box;
            // A fresh box each time: the first is gone and its values do not carry over.
            QCOMPARE(owner.findChildren<TAboutBox1*>().size(), 1);
            QCOMPARE(box->Label2->text(), QString::number(ppi));
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        });
        TAboutBox1::Execute(&owner);
        // Run within the loop, so that a deletion still posted by the first round is done before
        // the second box is looked up.
        releasePending();
    }
    // Two entries show that the action ran in both rounds, so the null pointers below mean deleted
    // boxes and not boxes never seen.
    QCOMPARE(boxes.size(), 2);
    QVERIFY(boxes[0].isNull() && boxes[1].isNull());
    QVERIFY(zvtest::windowsOf<TAboutBox1>().isEmpty());
}

void TestAbout::failingLinkBeepsAndStaysOpen() {
    QWidget owner;
    standIns(owner);
    QPointer<TAboutBox1> box = new TAboutBox1(&owner);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QTest::mouseClick(box->OvcURL1, Qt::LeftButton, {}, QPoint(3, 5));
    releasePending();
    QCOMPARE(m_opened, QList<QUrl>{QUrl(box->OvcURL1->url())});
    QCOMPARE(m_beeps, 1);
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->OvcURL1->fontColor(), QColor(0, 0, 255));
    QCOMPARE(box->result(), 0);
    box->close();
}

// Makes the QApplication that widgets need and runs the test functions. The moc file is included
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
