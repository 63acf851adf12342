/*
 * Checks a ruler control through its public properties: the defaults, the way the two position
 * properties act on each other and on HRuler, and the writes that ask for a repaint. The repaint
 * tests take the control's request counter as a starting point, write through the setters and
 * compare how far the counter has grown, so nothing has to be shown or drawn. The other tests
 * reach properties through Qt's meta-object system, by name, and look at the geometry that a
 * container gives the control.
 */
#include "platform/Screen.h"
#include "ruler/zvXYRul.h"

#include <QMetaEnum>
#include <QtTest>

using R = TzvXYRul;
using Writes = QList<QPair<char, int>>;

class TestZvXYRul : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void constructorDefaults() {
        // The default font's height comes from its points at the screen's resolution.
        QWidget screen;
        // Set before the ruler is built on this parent, so that the expected height does not
        // depend on the machine: 8 points at 96 pixels per inch are 8 * 96 / 72 = 10.67, rounded
        // to 11 and held as -11.
        zv::setScreenPixelsPerInch(screen, 96);
        R r(&screen);
        QCOMPARE(r.PositionH(), R::alhBottom);
        QCOMPARE(r.PositionV(), R::alvNone);
        QVERIFY(r.HRuler());
        QCOMPARE(r.Units(), R::unCM);
        QCOMPARE(r.Offset(), 0);
        QCOMPARE(r.OffsetUnit(), R::unOnePixel);
        QCOMPARE(r.Color(), 0x80FFFF);
        QCOMPARE(r.Width(), 200);
        QCOMPARE(r.Height(), 19);
        QCOMPARE(r.Font()->Name(), QStringLiteral("Arial"));
        QCOMPARE(r.Font()->Height(), -11);
        QCOMPARE(r.Font()->Size(), 8);
        QCOMPARE(r.Font()->Color(), 0xFF0000);
        QCOMPARE(r.Font()->Style(), TFont::TFontStyles());
        QCOMPARE(r.Font()->Charset(), TFont::DEFAULT_CHARSET);
        QCOMPARE(r.Align(), R::alNone);
        QVERIFY(!r.ParentColor());
        QVERIFY(!r.ParentFont());
    }

    // Each write from a new control: the resulting orientation and the repaints it asks for.
    void orientationTransitions_data() {
        // The writes of a row run in list order on one control, so a row can tell a state reached
        // directly from the same state reached by a detour.
        QTest::addColumn<Writes>("writes"); // 'H' or 'V' and the value
        QTest::addColumn<int>("posH");
        QTest::addColumn<int>("posV");
        QTest::addColumn<bool>("hRuler");
        QTest::addColumn<int>("repaints");
        using W = Writes;
        QTest::newRow("bottom again")
            << W{{'H', R::alhBottom}} << int(R::alhBottom) << int(R::alvNone) << true << 0;
        // A single write to PositionV also clears PositionH and turns HRuler off, yet it counts as
        // one repaint, not three.
        QTest::newRow("to right") << W{{'V', R::alvRight}} << int(R::alhNone) << int(R::alvRight)
                                  << false << 1;
        QTest::newRow("right then bottom") << W{{'V', R::alvRight}, {'H', R::alhBottom}}
                                           << int(R::alhBottom) << int(R::alvNone) << true << 2;
        QTest::newRow("vnone on new")
            << W{{'V', R::alvNone}} << int(R::alhBottom) << int(R::alvNone) << true << 0;
        // Going vertical has already set PositionH to none, so the second write finds nothing to
        // change and the count stays at 1.
        QTest::newRow("hnone on vertical") << W{{'V', R::alvLeft}, {'H', R::alhNone}}
                                           << int(R::alhNone) << int(R::alvLeft) << false << 1;
        // Clearing the horizontal position does not make the ruler vertical: with both positions
        // none, HRuler stays true.
        QTest::newRow("hnone on bottom")
            << W{{'H', R::alhNone}} << int(R::alhNone) << int(R::alvNone) << true << 1;
        QTest::newRow("pair top") << W{{'H', R::alhTop}, {'V', R::alvNone}} << int(R::alhTop)
                                  << int(R::alvNone) << true << 1;
        // The first write passes through (None, None) and costs one repaint, the second goes
        // vertical and costs another; alvLeft written directly would need one.
        QTest::newRow("pair left") << W{{'H', R::alhNone}, {'V', R::alvLeft}} << int(R::alhNone)
                                   << int(R::alvLeft) << false << 2;
        // (None, None) keeps HRuler as it was before the two writes.
        QTest::newRow("pair none from vertical")
            << W{{'V', R::alvRight}, {'H', R::alhNone}, {'V', R::alvNone}} << int(R::alhNone)
            << int(R::alvNone) << false << 2;
        QTest::newRow("pair none from horizontal")
            << W{{'H', R::alhNone}, {'V', R::alvNone}} << int(R::alhNone) << int(R::alvNone) << true
            << 1;
    }
    void orientationTransitions() {
        QFETCH(Writes, writes);
        QFETCH(int, posH);
        QFETCH(int, posV);
        QFETCH(bool, hRuler);
        QFETCH(int, repaints);
        R r;
        // Taken after construction, so that requests made by the constructor stay out of the
        // difference.
        const int before = r.repaintRequests();
        for (const auto& [which, value] : writes) {
            if (which == 'H')
                r.setPositionH(R::TPositionH(value));
            else
                r.setPositionV(R::TPositionV(value));
        }
        QCOMPARE(int(r.PositionH()), posH);
        QCOMPARE(int(r.PositionV()), posV);
        QCOMPARE(r.HRuler(), hRuler);
        QCOMPARE(r.repaintRequests() - before, repaints);
    }

    void valueWritesCompareFirst() {
        R r;
        // n carries the expected count through the test. Writing the defaults again must leave it
        // alone, and each real change below must add exactly one.
        int n = r.repaintRequests();
        r.setOffset(0);
        r.setUnits(R::unCM);
        r.setOffsetUnit(R::unOnePixel);
        r.setColor(0x80FFFF);
        r.setWidth(200);
        QCOMPARE(r.repaintRequests(), n);
        r.setOffset(1);
        QCOMPARE(r.repaintRequests(), ++n);
        r.setUnits(R::unPica);
        QCOMPARE(r.repaintRequests(), ++n);
        r.setOffsetUnit(R::unMM10);
        QCOMPARE(r.repaintRequests(), ++n);
        r.setColor(0xFF);
        QCOMPARE(r.repaintRequests(), ++n);
        r.setWidth(300);
        QCOMPARE(r.repaintRequests(), ++n);
        // The write goes to the font object and to no setter of the ruler, so the ruler has to
        // notice changes inside its font.
        r.Font()->setColor(0xFF);
        QCOMPARE(r.repaintRequests(), ++n);
        // An equal font in another object is no change: fonts are compared by content, not by
        // pointer.
        TFont same;
        same.Assign(*r.Font());
        r.setFont(&same);
        QCOMPARE(r.repaintRequests(), n);
    }

    void parentColorAndFontBecomeFalse() {
        QWidget parent;
        R r(&parent);
        r.setParentColor(true);
        r.setParentFont(true);
        // Writes the colour already held. The parent flag must fall all the same, so clearing it
        // may not depend on the value being different.
        r.setColor(r.Color());
        QVERIFY(!r.ParentColor());
        r.Font()->setName(QStringLiteral("DejaVu Sans"));
        QVERIFY(!r.ParentFont());
    }

    // The settings store reaches properties by name and enum values by identifier.
    void propertiesByName() {
        R r;
        const QMetaObject* mo = r.metaObject();
        // Property names are case-sensitive, so "Width" finds the ruler's own property and not the
        // "width" that QWidget declares.
        for (const char* name : {"PositionH", "PositionV", "HRuler", "Units", "Offset",
                                 "OffsetUnit", "Color", "Font", "Width", "Height", "Align", "Hint"})
            QVERIFY2(mo->indexOfProperty(name) >= 0, name);
        QVERIFY(!mo->property(mo->indexOfProperty("HRuler")).isWritable());
        const QMetaEnum units = mo->property(mo->indexOfProperty("Units")).enumerator();
        QCOMPARE(units.keyToValue("unPica"), int(R::unPica));
        QVERIFY(r.setProperty("Units", int(R::unInches)));
        QCOMPARE(r.Units(), R::unInches);
        // For an enumeration property Qt also accepts the identifier as text and looks up its
        // value.
        QVERIFY(r.setProperty("PositionV", QStringLiteral("alvLeft")));
        QCOMPARE(r.PositionV(), R::alvLeft);
        QVERIFY(!r.HRuler());
        // One byte for each enumeration is a rule checked at compile time, so a wider underlying
        // type stops the build.
        static_assert(sizeof(R::TPositionH) == 1 && sizeof(R::TUnits) == 1 &&
                      sizeof(R::TOffsetUnits) == 1 && sizeof(R::TPositionV) == 1);
    }

    void alignedToClientFollowsContainer() {
        QWidget parent;
        parent.resize(300, 40);
        R r(&parent);
        r.setAlign(R::alClient);
        QCOMPARE(r.geometry(), QRect(0, 0, 300, 40));
        // The rectangle handed over now decides, no longer the parent's full 300 x 40.
        r.alignTo(QRect(4, 21, 100, 27));
        QCOMPARE(r.geometry(), QRect(4, 21, 100, 27));
    }
};

// Creates the application object before the tests run; the widgets made in them cannot exist
// without it.
QTEST_MAIN(TestZvXYRul)
#include "tst_zvxyrul.moc"
