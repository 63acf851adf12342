/*
 * Checks how stored settings travel between an ini file and a live ruler window. A test usually
 * writes a file into its own temporary folder, builds a RulerFixture on that folder, calls start()
 * and compares members as text through valueOf, or closes and compares the file's bytes. The order
 * carries the meaning: values set before start() show whether a key was left alone or reset, and
 * values set after it show what close() writes.
 */
#include "RulerFixture.h"
#include "platform/Screen.h"

#include <QTemporaryDir>
#include <QtTest>

using fixture::crlf;
using fixture::valueOf;

// Qt Test runs each private slot as a test, except those ending in _data, which fill the table of
// rows for the slot of the same name.
class TestComponentState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void restoreOneKey_data();
    void restoreOneKey();
    void customColors_data();
    void customColors();
    void emptyListRemovesSectionOnSave();
    void listKeepsItsPlaceUnlessChanged_data();
    void listKeepsItsPlaceUnlessChanged();
    void keysWithoutCase();
    void failingPropertyIsSkipped();
    void missingMemberIsLeftAlone();
    void saveBeforeRestoreWritesNothing();
    void marks();
};

void TestComponentState::restoreOneKey_data() {
    // Each row: lines of the section "Lineal", the member to look at, and its value after
    // the restore. The ruler starts with offset 10 and an italic font, so that a key that
    // leaves them alone is told apart from one that resets them.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");

    QTest::newRow("unit in upper case") << QStringList{"zvXYRul1.Units=UNCM"} << "Units"
                                        << "unCM";
    // Case may differ, but the prefix may not be dropped: cm is not taken for unCM.
    QTest::newRow("unit by short name") << QStringList{"zvXYRul1.Units=cm"} << "Units"
                                        << "unPixel";
    QTest::newRow("key in other case") << QStringList{"ZVXYRUL1.UNITS=unInches"} << "Units"
                                       << "unInches";
    // A key that is present but holds no number gives 0. Just the missing key, two rows on, keeps
    // the starting 10.
    QTest::newRow("offset abc") << QStringList{"zvXYRul1.Offset=abc"} << "Offset"
                                << "0";
    QTest::newRow("offset empty") << QStringList{"zvXYRul1.Offset="} << "Offset"
                                  << "0";
    QTest::newRow("offset missing") << QStringList{"zvXYRul1.Units=unCM"} << "Offset"
                                    << "10";
    QTest::newRow("offset with blanks") << QStringList{"zvXYRul1.Offset=  -25  "} << "Offset"
                                        << "-25";
    // Both the quotes and the blank inside them are dropped before the number is read.
    QTest::newRow("offset quoted") << QStringList{"zvXYRul1.Offset=\" -25\""} << "Offset"
                                   << "-25";
    QTest::newRow("colour in hex") << QStringList{"zvXYRul1.Color=$FF"} << "Color"
                                   << "255";
    // The hex value is above the int range and wraps to a negative one: 2147483663 - 4294967296 =
    // -2147483633.
    QTest::newRow("system colour in hex") << QStringList{"zvXYRul1.Color=0x8000000F"} << "Color"
                                          << "-2147483633";
    QTest::newRow("style with blanks")
        << QStringList{"zvXYRul1.FontStyle=[fsBold, fsItalic]"} << "FontStyle"
        << "fsBold|fsItalic";
    // An unknown name is dropped by itself and fsBold beside it still counts. The starting
    // fsItalic is replaced, not merged with the list.
    QTest::newRow("style with unknown member")
        << QStringList{"zvXYRul1.FontStyle=[fsBold,fsBlink]"} << "FontStyle"
        << "fsBold";
    QTest::newRow("empty style set") << QStringList{"zvXYRul1.FontStyle=[]"} << "FontStyle"
                                     << "";
    // Empty text means an empty set, so the italic start style goes; with the key missing, as in
    // the next row, it stays.
    QTest::newRow("style empty text") << QStringList{"zvXYRul1.FontStyle="} << "FontStyle"
                                      << "";
    QTest::newRow("style missing") << QStringList{"zvXYRul1.Units=unCM"} << "FontStyle"
                                   << "fsItalic";
    // The digit 1 does not count as true for these keys; the word does, in whatever case.
    QTest::newRow("Boolean 1 leaves mark") << QStringList{"Vertikal.Checked=1"} << "Vertikal"
                                           << "False";
    QTest::newRow("Boolean true sets mark") << QStringList{"Vertikal.Checked=true"} << "Vertikal"
                                            << "True";
    QTest::newRow("Boolean FALSE clears mark")
        << QStringList{"ActionVordergrund.Checked=FALSE"} << "Vordergrund"
        << "False";
    QTest::newRow("edge in lower case") << QStringList{"zvXYRul1.PositionH=alhtop"} << "PositionH"
                                        << "alhTop";
    QTest::newRow("edge unknown") << QStringList{"zvXYRul1.PositionV=alvMiddle"} << "PositionV"
                                  << "alvNone";
    // With both keys present the size wins over the -20: 12 points at 96 pixels per inch are 12 *
    // 96 / 72 = 16, negative as a character height.
    QTest::newRow("size decides height")
        << QStringList{"zvXYRul1.FontHeight=-20", "zvXYRul1.FontSize=12"} << "FontHeight"
        << "-16";
    QTest::newRow("height alone") << QStringList{"zvXYRul1.FontHeight=-20"} << "FontHeight"
                                  << "-20";
    // The blanks outside the quotes and the quotes go; the blank within the name stays.
    QTest::newRow("font name quoted")
        << QStringList{"zvXYRul1.FontName=  'Courier New'  "} << "FontName"
        << "Courier New";
    QTest::newRow("font name empty") << QStringList{"zvXYRul1.FontName="} << "FontName"
                                     << "";
    QTest::newRow("font pitch") << QStringList{"zvXYRul1.FontPitch=FPFIXED"} << "FontPitch"
                                << "fpFixed";
    // 256 is one more than a byte can hold, and the member reads 0 afterwards.
    QTest::newRow("charset above a byte")
        << QStringList{"zvXYRul1.FontCharset=256"} << "FontCharset"
        << "0";
    QTest::newRow("broken width gives 0") << QStringList{"zvXYRul1.Width=abc"} << "Width"
                                          << "0";
    QTest::newRow("width goes to own property") << QStringList{"zvXYRul1.Width=600"} << "Width"
                                                << "600";
}

void TestComponentState::restoreOneKey() {
    QFETCH(QStringList, lines);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(fixture::writeIni(dir.path(), crlf(QStringList{"[Lineal]"} + lines)));
    RulerFixture w(dir.path());
    // These two have to come before start(); set later, they would overwrite what the restore has
    // read.
    w.ruler->setOffset(10);
    w.ruler->Font()->setStyle(TFont::fsItalic);
    w.start();
    QCOMPARE(valueOf(w, what), expected);
}

void TestComponentState::customColors_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");
    const QStringList before{"ColorA=FFFFFF"};
    // Count fixes the length of the list: three entries are read and the absent Item1 becomes an
    // empty one, hence two slashes in a row when valueOf joins them.
    QTest::newRow("count 3, item missing")
        << QStringList{"Count=3", "Item0=ColorA=0080FF", "Item2=ColorC=FFFFFFFF"}
        << "ColorA=0080FF//ColorC=FFFFFFFF";
    QTest::newRow("extra items ignored") << QStringList{"Count=1", "Item0=a", "Item1=b"} << "a";
    QTest::newRow("count with blanks") << QStringList{"Count= 2 ", "item1=b", "ITEM0=a"} << "a/b";
    // A count that is zero, negative or unreadable does not empty the list: the colours set before
    // the start stay, even with an Item0 at hand.
    QTest::newRow("count 0 keeps list") << QStringList{"Count=0", "Item0=a"} << "ColorA=FFFFFF";
    QTest::newRow("count negative keeps list") << QStringList{"Count=-2"} << "ColorA=FFFFFF";
    QTest::newRow("count not a number") << QStringList{"Count=abc", "Item0=a"} << "ColorA=FFFFFF";
    QTest::newRow("count in hex") << QStringList{"Count=$2", "Item0=a", "Item1=b"} << "a/b";
    QTest::newRow("no section") << QStringList{} << "ColorA=FFFFFF";
}

void TestComponentState::customColors() {
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // This keeps a Lineal section in the file even for the row without lines, where the colour
    // section is left out altogether.
    QStringList file{"[Lineal]", "zvXYRul1.Units=unCM"};
    if (!lines.isEmpty()) file += QStringList{"[Lineal.ColorDialog1.CustomColors]"} + lines;
    QVERIFY(fixture::writeIni(dir.path(), crlf(file)));
    RulerFixture w(dir.path());
    w.colorDialog->setCustomColors({"ColorA=FFFFFF"});
    w.start();
    QCOMPARE(valueOf(w, "Colors"), expected);
}

void TestComponentState::emptyListRemovesSectionOnSave() {
    QTemporaryDir dir;
    QVERIFY(fixture::writeIni(dir.path(), crlf({"[Lineal.ColorDialog1.CustomColors]", "Count=0",
                                                "Item0=x", "[Other]", "a=1"})));
    RulerFixture w(dir.path());
    w.start();
    // Count=0 leaves the dialog's own list alone, which is empty here, so Item0=x is not taken
    // over.
    QCOMPARE(valueOf(w, "Colors"), QString());
    w.close();
    const QByteArray out = fixture::readIni(dir.path());
    QVERIFY(!out.contains("CustomColors"));
    // The colour section used to lead the file. With it gone, Other comes first, and the Lineal
    // section, which the file did not have, is added behind it.
    QVERIFY(out.startsWith("[Other]\r\na=1\r\n[Lineal]\r\n"));

    // A list with lines replaces the section as a whole.
    w.colorDialog->setCustomColors({"ColorA=0080FF", "ColorB=FFFFFFFF"});
    // The same window can be saved again without another start(). The new colour section then has
    // to end up behind Lineal, at the end of the file.
    w.close();
    QVERIFY(fixture::readIni(dir.path())
                .endsWith("[Lineal.ColorDialog1.CustomColors]\r\nCount=2\r\n"
                          "Item0=ColorA=0080FF\r\nItem1=ColorB=FFFFFFFF\r\n"));
}

void TestComponentState::listKeepsItsPlaceUnlessChanged_data() {
    QTest::addColumn<QStringList>("colors");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("unchanged") << QStringList{"a"}
                               << QStringList{"[Lineal.ColorDialog1.CustomColors]",
                                              "Count=1",
                                              "Item0=a",
                                              "[Other]",
                                              "x=1",
                                              "[Lineal]"};
    // The expected lines are just the beginning of the file: that Other now leads shows that the
    // old section has left its place.
    QTest::newRow("changed") << QStringList{"b"} << QStringList{"[Other]", "x=1", "[Lineal]"};
    QTest::newRow("one more") << QStringList{"a", "b"} << QStringList{"[Other]", "x=1", "[Lineal]"};
}

// A list that the file holds as it would be written stays in its place; another is written
// anew at the file's end.
void TestComponentState::listKeepsItsPlaceUnlessChanged() {
    QFETCH(QStringList, colors);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(fixture::writeIni(dir.path(), crlf({"[Lineal.ColorDialog1.CustomColors]", "Count=1",
                                                "Item0=a", "[Other]", "x=1"})));
    RulerFixture w(dir.path());
    w.start();
    w.colorDialog->setCustomColors(colors);
    w.close();
    const QByteArray out = fixture::readIni(dir.path());
    // Comparing the beginning is enough, since the keys that close() writes below the Lineal
    // heading are not the subject here.
    QVERIFY2(out.startsWith(crlf(expected)), out.constData());
    // An old section left standing beside the new one would give 2.
    QCOMPARE(out.count("CustomColors"), 1);
    QCOMPARE(w.colorDialog->CustomColors(), colors);
    // A second window on the same folder shows that the list is in the file and not just in the
    // first dialog.
    RulerFixture again(dir.path());
    again.start();
    QCOMPARE(again.colorDialog->CustomColors(), colors);
}

// Keys are found without regard to case, whatever the kind of their value.
void TestComponentState::keysWithoutCase() {
    QTemporaryDir dir;
    // The heading is in another case too, and the three keys cover a Boolean, a number and a named
    // value.
    QVERIFY(fixture::writeIni(dir.path(), crlf({"[LINEAL]", "VERTIKAL.checked=True",
                                                "zvxyrul1.HEIGHT=600", "ZvXyRul1.Units=unPica"})));
    RulerFixture w(dir.path());
    w.start();
    QCOMPARE(valueOf(w, "Vertikal"), QStringLiteral("True"));
    QCOMPARE(valueOf(w, "Height"), QStringLiteral("600"));
    QCOMPARE(valueOf(w, "Units"), QStringLiteral("unPica"));
}

// A refused value (the owner throws) is skipped; the keys after it are still read.
void TestComponentState::failingPropertyIsSkipped() {
    // 999 is refused only by the setter put in below, so the test does not depend on a limit of
    // the ruler itself.
    constexpr int RefusedOffset = 999;
    QTemporaryDir dir;
    QVERIFY(fixture::writeIni(
        dir.path(),
        crlf({"[Lineal]", "zvXYRul1.Color=255",
              QStringLiteral("zvXYRul1.Offset=%1").arg(RefusedOffset), "zvXYRul1.Units=unCM"})));
    RulerFixture w(dir.path());
    // The setter is exchanged in a local copy of the table, which takes effect through setRows.
    // That call therefore has to come before start().
    zv::settings::Table rows = w.componentState->Rows();
    for (zv::settings::Row& row : rows) {
        // The key is checked first because std::get throws when a row holds another kind of value.
        if (row.key != "zvXYRul1.Offset") continue;
        auto& offset = std::get<zv::settings::Whole>(row.value).value;
        offset.set = [ruler = w.ruler](int v) {
            if (v == RefusedOffset) throw std::runtime_error("refused");
            ruler->setOffset(v);
        };
    }
    w.componentState->setRows(rows);
    w.ruler->setOffset(10);
    w.start();
    QCOMPARE(valueOf(w, "Color"), QStringLiteral("255"));
    // Still the 10 from before the start: the setter threw before it reached the ruler, and no
    // default was put in its place.
    QCOMPARE(valueOf(w, "Offset"), QStringLiteral("10"));
    QCOMPARE(valueOf(w, "Units"), QStringLiteral("unCM"));
    // One refused value does not keep the restore from counting as done.
    QVERIFY(w.componentState->Restored());
}

// Keys of the section that the table does not name stay as they are, in their places.
void TestComponentState::missingMemberIsLeftAlone() {
    QTemporaryDir dir;
    QVERIFY(fixture::writeIni(dir.path(), crlf({"[Lineal]", "Gone.Checked=True",
                                                "zvXYRul1.Nothing=1", "zvXYRul1.Units=unCM"})));
    RulerFixture w(dir.path());
    // With a table of a single row, the other two keys in the file are ones the component does not
    // know.
    zv::settings::Table unitsOnly;
    for (const zv::settings::Row& row : w.componentState->Rows())
        if (row.key == "zvXYRul1.Units") unitsOnly << row;
    w.componentState->setRows(unitsOnly);
    w.start();
    QCOMPARE(valueOf(w, "Units"), QStringLiteral("unCM"));
    // The unit has to change so that the save must rewrite its line; with unCM kept, a save that
    // wrote nothing would pass as well.
    w.ruler->setUnits(TzvXYRul::unInches);
    w.componentState->SaveState();
    QCOMPARE(fixture::readIni(dir.path()), crlf({"[Lineal]", "Gone.Checked=True",
                                                 "zvXYRul1.Nothing=1", "zvXYRul1.Units=unInches"}));
}

// Without a restore the window's values say nothing about the user's settings, so neither the
// close nor the destruction may write them: not even a new file appears.
void TestComponentState::saveBeforeRestoreWritesNothing() {
    QTemporaryDir dir;
    RulerFixture w(dir.path());
    w.close();
    w.destroy();
    QVERIFY(!QFileInfo::exists(fixture::iniPath(dir.path())));
}

// Restored and Saved are separate marks. A save sets Saved, and the next restore clears it, so
// Saved tells whether a save has followed the latest restore. The folder is empty at the first
// restore, which counts as done all the same.
void TestComponentState::marks() {
    QTemporaryDir dir;
    RulerFixture w(dir.path());
    TOvcComponentState& s = *w.componentState;
    QVERIFY(!s.Restored() && !s.Saved());
    s.RestoreState();
    QVERIFY(s.Restored() && !s.Saved());
    s.SaveState();
    QVERIFY(s.Saved());
    s.RestoreState();
    QVERIFY(s.Restored() && !s.Saved());
}

// QTEST_MAIN supplies main(). The class with Q_OBJECT lives in a source file, so moc's output has
// to be included below it; without that the link would fail for want of its meta-object.
QTEST_MAIN(TestComponentState)
#include "tst_ComponentState.moc"
