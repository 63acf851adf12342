/*
 * Exercises a clickable link label without opening a browser or sounding a real beep: the text
 * shown, the width, the colour under the pointer and the outcome of a click. Recording lambdas are
 * installed as the opener and the beeper, so a click shows up in m_opened and m_beeps, or in local
 * lists where several widgets have services of their own. init() clears the shared members before
 * each run, and click() then chooses through m_openSucceeds what the opener answers.
 */
#include "platform/LinkLabel.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QtTest>

class TestLinkLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void displayText_data();
    void displayText();
    void widthFollowsText();
    void handPointer();
    void colourCycle();
    void click_data();
    void click();
    void longUrlIsCut();
    void releaseOutsideIsNoClick();
    void nearestOwnersServicesAnswer_data();
    void nearestOwnersServicesAnswer();

private:
    // The label's services record into the counters below.
    void standIns(QObject& on);

    QList<QUrl> m_opened;
    int m_beeps = 0;
    // The opener's answer, read at the moment of the click rather than when the lambda is
    // installed.
    bool m_openSucceeds = true;
};

// The lambdas capture this and write to its members, so the widget passed in must not be clicked
// after the test object is gone. All the labels here are locals of a test function.
void TestLinkLabel::standIns(QObject& on) {
    LinkLabel::setOpener(on, [this](const QUrl& url) {
        m_opened << url;
        return m_openSucceeds;
    });
    LinkLabel::setBeeper(on, [this] { ++m_beeps; });
}

// QtTest runs this before each test function and again before each data row. Without it the second
// row of click() would still hold the two addresses of the first.
void TestLinkLabel::init() {
    m_opened.clear();
    m_beeps = 0;
    m_openSucceeds = true;
}

void TestLinkLabel::displayText_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("shown");
    QTest::newRow("caption") << "Zoll"
                             << "https://example.org/zoll"
                             << "Zoll";
    QTest::newRow("no caption shows the URL") << ""
                                              << "https://example.org/zoll"
                                              << "https://example.org/zoll";
    QTest::newRow("neither") << ""
                             << ""
                             << "";
}

void TestLinkLabel::displayText() {
    QFETCH(QString, caption);
    QFETCH(QString, url);
    QFETCH(QString, shown);
    LinkLabel label;
    label.setUrl(url);
    // Set after the URL, so the row with an empty caption also shows that an empty caption does
    // not wipe the address.
    label.setCaption(caption);
    QCOMPARE(label.displayText(), shown);
}

void TestLinkLabel::widthFollowsText() {
    LinkLabel label;
    // The width 5 fits neither text and must change; the height 20 must survive adjustWidth(),
    // which is why the whole size is compared below.
    label.resize(5, 20);
    label.setUrl(QStringLiteral("https://example.org/"));
    label.adjustWidth();
    const QFontMetrics fm(label.font());
    QCOMPARE(label.size(), QSize(fm.horizontalAdvance(label.url()), 20));
    // "Pica" is shorter than the URL, so this second round covers shrinking, and the caption
    // taking the URL's place in the measurement.
    label.setCaption(QStringLiteral("Pica"));
    label.adjustWidth();
    QCOMPARE(label.width(), fm.horizontalAdvance(QStringLiteral("Pica")));
}

void TestLinkLabel::handPointer() {
    LinkLabel label;
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
}

void TestLinkLabel::colourCycle() {
    LinkLabel label;
    // The default has to be read before the interval is lowered to 1, which is done so that many
    // checks fall into the short waits below.
    QCOMPARE(label.checkInterval(), 100);
    bool over = true;
    // Replaces the real pointer position. The variable is captured by reference, so changing it
    // later changes what the label's next check finds.
    label.setPointerTest([&over] { return over; });
    label.setCheckInterval(1);
    const QColor blue(0, 0, 255), red(255, 0, 0);
    QCOMPARE(label.currentColor(), blue);

    // The second pass shows that the cycle can start again after the label has gone back to blue.
    // The flag must be raised first, as the first pass leaves it false.
    for (int pass = 0; pass < 2; ++pass) {
        over = true;
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&label, &enter);
        QCOMPARE(label.currentColor(), red);
        // The timer keeps finding the pointer there: the label stays red.
        QTest::qWait(20);
        QCOMPARE(label.currentColor(), red);
        over = false;
        // No leave event is sent: the label returns to blue only because a later timer check finds
        // the pointer gone. That needs the event loop, so the comparison is retried instead of
        // made once.
        QTRY_COMPARE(label.currentColor(), blue);
        QCOMPARE(label.fontColor(), blue);
    }
}

void TestLinkLabel::click_data() {
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("beeps");
    QTest::newRow("opened") << true << 0;
    QTest::newRow("nothing handles it") << false << 1;
}

void TestLinkLabel::click() {
    QFETCH(bool, succeeds);
    QFETCH(int, beeps);
    m_openSucceeds = succeeds;
    LinkLabel label;
    standIns(label);
    label.setCaption(QStringLiteral("Pixel"));
    label.setUrl(QStringLiteral("https://de.wikipedia.org/wiki/Pixel"));
    label.resize(60, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // Kept to show that a click, whether it succeeds or fails, leaves the colour as it was.
    const QColor before = label.currentColor();

    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://de.wikipedia.org/wiki/Pixel"))});
    QCOMPARE(m_beeps, beeps);
    QCOMPARE(label.currentColor(), before);

    // Each click tries again, and beeps again when it fails.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_beeps, 2 * beeps);
}

void TestLinkLabel::longUrlIsCut() {
    LinkLabel label;
    standIns(label);
    const QString base = QStringLiteral("https://example.org/");
    // The address has 20 + 2000 = 2020 characters. The opener must receive the first 1023, that is
    // the base and 1003 letters.
    label.setUrl(base + QString(2000, QLatin1Char('a')));
    label.Click();
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().toString(), (base + QString(2000, QLatin1Char('a'))).left(1023));
}

void TestLinkLabel::releaseOutsideIsNoClick() {
    LinkLabel label;
    standIns(label);
    label.setUrl(QStringLiteral("https://example.org/"));
    label.resize(60, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    // The label is 60 pixels wide, so x = 100 is outside it although the press at x = 5 was
    // inside.
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(100, 5));
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_beeps, 0);
}

// Two boxes side by side, each with its own services, and a label with services of its own
// inside the first: a click is answered by the nearest owner's services, never by the
// other box's, and a failure beeps there too.
void TestLinkLabel::nearestOwnersServicesAnswer_data() {
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QStringList>("opened"); // which services saw the address
    QTest::addColumn<QStringList>("beeped");
    QTest::newRow("label in the first box")
        << "inFirst" << QStringList{"first"} << QStringList{"first"};
    QTest::newRow("label in the second box")
        << "inSecond" << QStringList{"second"} << QStringList{"second"};
    QTest::newRow("label with its own, in the first box")
        << "ownInFirst" << QStringList{"own"} << QStringList{"own"};
}

void TestLinkLabel::nearestOwnersServicesAnswer() {
    QFETCH(QString, clicked);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, beeped);
    QStringList seenOpen, seenBeep;
    // Every opener answers false, so one click tests the choice of opener and of beeper together.
    // The name is captured by copy because the parameter ends with the call; the lists are
    // captured by reference and are declared before the boxes, so they outlive them.
    const auto give = [&](QObject& on, const QString& name) {
        LinkLabel::setOpener(on, [&seenOpen, name](const QUrl&) {
            seenOpen << name;
            return false;
        });
        LinkLabel::setBeeper(on, [&seenBeep, name] { seenBeep << name; });
    };
    // The boxes own the labels created below through Qt's parent relation and delete them when the
    // function ends.
    QWidget first, second;
    give(first, QStringLiteral("first"));
    give(second, QStringLiteral("second"));
    auto* inFirst = new LinkLabel(&first);
    auto* ownInFirst = new LinkLabel(&first);
    give(*ownInFirst, QStringLiteral("own"));
    auto* inSecond = new LinkLabel(&second);
    // The keys must match the "clicked" column: value() gives a null pointer for an unknown name,
    // and it is used unchecked below.
    const QHash<QString, LinkLabel*> labels{
        {"inFirst", inFirst}, {"ownInFirst", ownInFirst}, {"inSecond", inSecond}};
    for (LinkLabel* l : labels)
        l->setUrl(QStringLiteral("https://example.org/"));

    labels.value(clicked)->Click();
    // The whole list is compared, so a second answer from another owner would fail the row as well
    // as a wrong one.
    QCOMPARE(seenOpen, opened);
    QCOMPARE(seenBeep, beeped);
}

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestLinkLabel)
#include "tst_linklabel.moc"
