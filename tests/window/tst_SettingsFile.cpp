/*
 * Runs the ruler fixture through start, close and destruction against one settings file and checks
 * what is read, what is written and how often. The component state holds the properties and the
 * form state the window's place; both save through one store, which gathers their changes into a
 * single write. Saved() on each tells whether its values reached the file, and decides whether the
 * destruction has to save again. Errors arrive through the application's reporter, so the tests
 * count messages to see how many saves failed.
 */
#include "RulerFixture.h"
#include "platform/Application.h"
#include "platform/Screen.h"
#include "tests/common/ExampleSettings.h"
#include "tests/common/UnusableFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using fixture::crlf;
using fixture::valueOf;

class TestSettingsFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so the messages counted in
    // one never include those of another.
    void init() {
        TApplication::setErrorReporter(
            [this](const QString& text, const QString&) { m_errors << text; });
        m_errors.clear();
    }
    void firstStartWritesAllKeys();
    void exampleFileReadBackAndRewritten();
    void unknownContentKeptThroughSave();
    void otherResolutionRestoresPropertiesOnly();
    void unwritableFileReportsFourTimes();
    void failedCloseTriesOnce_data();
    void failedCloseTriesOnce();
    void closeWritesOnce_data();
    void closeWritesOnce();
    void unusableFileReadAsMissingAndKept_data();
    void unusableFileReadAsMissingAndKept();
    void storeOpenNests();
    void twoSectionsOneStore();

private:
    QStringList m_errors;
};

// Starting without a file must not create one; the close then writes the full set of keys in a
// fixed order.
void TestSettingsFile::firstStartWritesAllKeys() {
    QTemporaryDir dir;
    RulerFixture w(dir.path());
    // A font with TFont's own attributes, so that the file shows what each reads as.
    TFont plain;
    w.ruler->setFont(&plain);
    w.start();
    QCOMPARE(w.moves, 0);
    QCOMPARE(valueOf(w, "Units"), QStringLiteral("unPixel"));
    QVERIFY(!QFileInfo::exists(fixture::iniPath(dir.path())));
    w.close();
    const QByteArray expected = crlf({"[Lineal]",
                                      "Vertikal.Checked=False",
                                      "zvXYRul1.Color=8454143",
                                      "zvXYRul1.FontCharset=1",
                                      "zvXYRul1.FontColor=-2147483640",
                                      "zvXYRul1.FontHeight=-11",
                                      "zvXYRul1.FontName=MS Sans Serif",
                                      "zvXYRul1.FontPitch=fpDefault",
                                      "zvXYRul1.FontSize=8",
                                      "zvXYRul1.FontStyle=[]",
                                      "zvXYRul1.Offset=0",
                                      "zvXYRul1.OffsetUnit=unOnePixel",
                                      "zvXYRul1.PositionH=alhBottom",
                                      "zvXYRul1.PositionV=alvNone",
                                      "zvXYRul1.Width=525",
                                      "zvXYRul1.Height=27",
                                      "zvXYRul1.Units=unPixel",
                                      "ActionVordergrund.Checked=True",
                                      "Flags=0",
                                      "ShowCmd=1",
                                      "NormalPos=0,0,525,27",
                                      "PixelsPerInch=96",
                                      "Color=-2147483633"});
    QCOMPARE(fixture::readIni(dir.path()), expected);

    // After an ordinary close the destruction writes nothing more.
    QVERIFY(w.componentState->Saved() && w.formState->Saved());
    // Removing the file makes a further write visible: if the destruction saved again, the file
    // would be back.
    QFile::remove(fixture::iniPath(dir.path()));
    w.destroy();
    QVERIFY(!QFileInfo::exists(fixture::iniPath(dir.path())));
    QVERIFY(m_errors.isEmpty());
}

void TestSettingsFile::exampleFileReadBackAndRewritten() {
    QTemporaryDir dir;
    const QByteArray example = crlf(zvtest::exampleSettingsLines());
    QVERIFY(fixture::writeIni(dir.path(), example));
    RulerFixture w(dir.path());
    w.start();
    QCOMPARE(valueOf(w, "Vertikal"), QStringLiteral("True"));
    QCOMPARE(valueOf(w, "Color"), QStringLiteral("33023"));
    QCOMPARE(valueOf(w, "FontName"), QStringLiteral("Arial"));
    QCOMPARE(valueOf(w, "FontColor"), QStringLiteral("16711680"));
    QCOMPARE(valueOf(w, "FontHeight"), QStringLiteral("-11"));
    QCOMPARE(valueOf(w, "PositionH"), QStringLiteral("alhNone"));
    QCOMPARE(valueOf(w, "PositionV"), QStringLiteral("alvRight"));
    QCOMPARE(valueOf(w, "Width"), QStringLiteral("27"));
    QCOMPARE(valueOf(w, "Height"), QStringLiteral("600"));
    QCOMPARE(valueOf(w, "Units"), QStringLiteral("unCM"));
    QCOMPARE(valueOf(w, "Vordergrund"), QStringLiteral("True"));
    // The list has 16 entries, ColorA to ColorP, and checking both ends shows that order and
    // length survive the reading.
    QCOMPARE(w.colorDialog->CustomColors().size(), 16);
    QCOMPARE(w.colorDialog->CustomColors().first(), QStringLiteral("ColorA=0080FF"));
    QCOMPARE(w.colorDialog->CustomColors().last(), QStringLiteral("ColorP=FFFFFFFF"));
    QCOMPARE(QPoint(w.posLeft, w.posTop), QPoint(300, 200));
    QCOMPARE(int(w.state), int(FormStateTarget::Normal));

    // The window then takes the ruler's size; saving it unchanged gives the same bytes.
    w.outerWidth = 27;
    // The fixture's window does not follow the ruler by itself. Left at 525 x 27, it would save a
    // NormalPos ending in 825,227 and not in 327,800, and the bytes would differ.
    w.outerHeight = 600;
    w.close();
    QCOMPARE(fixture::readIni(dir.path()), example);
}

void TestSettingsFile::unknownContentKeptThroughSave() {
    QTemporaryDir dir;
    // The text differs from what the store writes itself: bare line feeds, a section in lower
    // case, a key in capitals with blanks around the equals sign, and a trailing blank after "me".
    // A save has to keep all of that.
    const QByteArray before = "; notes of the user\n"
                              "[Other]\n"
                              "keep=me \n"
                              "\n"
                              "[lineal]\n"
                              "ZVXYRUL1.UNITS = unCM\n"
                              "Unknown.Key=42\n"
                              "\n"
                              "[Last]\n"
                              "x=1\n";
    QVERIFY(fixture::writeIni(dir.path(), before));
    RulerFixture w(dir.path());
    w.start();
    QCOMPARE(valueOf(w, "Units"), QStringLiteral("unCM"));
    // Changing a value the file already holds makes the save edit an existing line as well as add
    // new ones.
    w.ruler->setUnits(TzvXYRul::unPica);
    w.close();
    const QByteArray after = fixture::readIni(dir.path());
    QVERIFY(after.startsWith("; notes of the user\n[Other]\nkeep=me \n\n[lineal]\n"));
    QVERIFY(after.endsWith("\n\n[Last]\nx=1\n"));
    // Only the value after the equals sign changes; the key keeps its spelling and blanks. New
    // keys go after the section's last entry, before the blank line that separates it from [Last].
    QVERIFY(after.contains("\nZVXYRUL1.UNITS = unPica\nUnknown.Key=42\nVertikal.Checked=False\n"));
    // Names match without regard to case, so the save must add neither a second units key nor a
    // second section.
    QCOMPARE(after.toLower().count("zvxyrul1.units"), 1);
    QCOMPARE(after.count("[lineal]") + after.count("[Lineal]"), 1);
}

// The resolution guards the window's place and show command alone. The example's unit, colour and
// orientation still load, while ShowCmd=3 has no effect and the window is not moved.
void TestSettingsFile::otherResolutionRestoresPropertiesOnly() {
    QTemporaryDir dir;
    QStringList lines = zvtest::exampleSettingsLines();
    lines.replaceInStrings("PixelsPerInch=96", "PixelsPerInch=120");
    lines.replaceInStrings("ShowCmd=1", "ShowCmd=3");
    QVERIFY(fixture::writeIni(dir.path(), crlf(lines)));
    RulerFixture w(dir.path());
    w.start();
    QCOMPARE(valueOf(w, "Units"), QStringLiteral("unCM"));
    QCOMPARE(valueOf(w, "Color"), QStringLiteral("33023"));
    QCOMPARE(valueOf(w, "Vertikal"), QStringLiteral("True"));
    QCOMPARE(w.moves, 0);
    QCOMPARE(int(w.state), int(FormStateTarget::Normal));
}

void TestSettingsFile::unwritableFileReportsFourTimes() {
    // A folder in place of the file: no write can succeed, whoever runs the test.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("zvruler.ini"));
    RulerFixture w(dir.path());
    w.start();
    QCOMPARE(valueOf(w, "Units"), QStringLiteral("unPixel"));
    // The guard passes a failed save on to the error reporter, so the test can go on to the next
    // one. Each of the four calls has to report, whichever of the two objects saves and in
    // whichever order.
    TApplication::guard([&] { w.componentState->SaveState(); });
    TApplication::guard([&] { w.formState->SaveState(); });
    TApplication::guard([&] { w.formState->SaveState(); });
    TApplication::guard([&] { w.componentState->SaveState(); });
    const QString message =
        QStringLiteral("nach %1 kann nicht geschrieben werden.").arg(fixture::iniPath(dir.path()));
    QCOMPARE(m_errors, QStringList(4, message));
    QVERIFY(!w.componentState->Saved() && !w.formState->Saved());
    QVERIFY(QFileInfo(fixture::iniPath(dir.path())).isDir());
}

void TestSettingsFile::failedCloseTriesOnce_data() {
    QTest::addColumn<QString>("blocker");
    // A folder where the file should be; a file where its folder should be made.
    QTest::newRow("folder for the file") << "zvruler.ini";
    QTest::newRow("file for the folder") << "sub";
}

// The close's write fails; the destruction that follows reports the same error for its
// saves without trying the same write again. A later save of other settings tries anew.
void TestSettingsFile::failedCloseTriesOnce() {
    QFETCH(QString, blocker);
    QTemporaryDir dir;
    const QString blocked = dir.filePath(blocker);
    QString folder = dir.path();
    if (blocker == "zvruler.ini") {
        QVERIFY(QDir(dir.path()).mkdir(blocker));
    } else {
        // This turns an ordinary file into the parent of the settings folder: "sub" is a file, so
        // "sub/config" can never be created below it.
        QVERIFY(fixture::writeIni(dir.path(), "[Lineal]\r\n"));
        QVERIFY(QFile::rename(fixture::iniPath(dir.path()), blocked));
        folder = blocked + "/config";
    }
    RulerFixture w(folder);
    w.start();
    int attempts = 0;
    // Attempts are counted, not successes, because no write here gets through. The hook is set
    // after the start, so the count covers the close and what follows.
    w.store->setWriteAttemptHook([&] { ++attempts; });
    w.close();
    QCOMPARE(attempts, 1);
    w.destroy();
    QCOMPARE(attempts, 1);
    const QString message =
        QStringLiteral("nach %1 kann nicht geschrieben werden.").arg(fixture::iniPath(folder));
    // Two objects fail at the close and the same two at the destruction, which makes four messages
    // for one attempt.
    QCOMPARE(m_errors, QStringList(4, message));
    QVERIFY(!w.componentState->Saved() && !w.formState->Saved());

    // A different unit makes the settings differ from those that failed, so the store tries again:
    // a second attempt, and two more messages on top of the four.
    w.ruler->setUnits(TzvXYRul::unInches);
    w.close();
    QCOMPARE(attempts, 2);
    QCOMPARE(m_errors.size(), 6);
}

void TestSettingsFile::closeWritesOnce_data() {
    // The file before the start (none, or the example), what changes while the program
    // runs, and how often the file is written by the close and then by the destruction.
    QTest::addColumn<bool>("example");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("writes");
    QTest::newRow("first start") << false << "" << 1;
    // Zero writes are expected because the values match the file already; both objects must still
    // count as saved.
    QTest::newRow("nothing changed, custom colours kept") << true << "" << 0;
    QTest::newRow("unit and orientation") << true << "unit+orientation" << 1;
    QTest::newRow("custom colours") << true << "colours" << 1;
    QTest::newRow("position") << true << "position" << 1;
}

void TestSettingsFile::closeWritesOnce() {
    QFETCH(bool, example);
    QFETCH(QString, change);
    QFETCH(int, writes);
    QTemporaryDir dir;
    if (example) QVERIFY(fixture::writeIni(dir.path(), crlf(zvtest::exampleSettingsLines())));
    RulerFixture w(dir.path());
    w.start();
    w.outerWidth = 27; // the window takes the ruler's size, as the example has it
    w.outerHeight = 600;
    // The combined row "unit+orientation" is matched by its parts, so both changes happen in one
    // run and must share one write.
    if (change.contains("unit")) w.ruler->setUnits(TzvXYRul::unInches);
    if (change.contains("orientation")) w.window->setVertical(false);
    if (change == "colours") w.colorDialog->setCustomColors({"ColorA=000000"});
    if (change == "position") w.posLeft = 310;

    int count = 0;
    // Counted just before a commit, so a save that finds nothing to change adds nothing.
    w.store->setBeforeCommitHook([&] { ++count; });
    w.close();
    // The count is taken between close and destruction, so that a write made too late cannot pass
    // for the one expected at the close.
    const int atClose = count;
    w.destroy();
    QCOMPARE(atClose, writes);
    QCOMPARE(count, writes);
    QVERIFY(w.componentState->Saved() && w.formState->Saved());
    QVERIFY(m_errors.isEmpty());

    // What was written comes back.
    RulerFixture again(dir.path());
    again.start();
    // The closed fixture still holds the values it saved, so a second one started on the same
    // folder can be compared with it directly.
    for (const char* what : {"Units", "Vertikal", "Colors"})
        QCOMPARE(valueOf(again, what), valueOf(w, what));
    QCOMPARE(again.posLeft, w.posLeft);
}

void TestSettingsFile::unusableFileReadAsMissingAndKept_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("50 MB file") << "50MB";
}

void TestSettingsFile::unusableFileReadAsMissingAndKept() {
    // The start must not block or fill memory; the ruler starts as without a file, and the
    // thing is never replaced: each save reports that it cannot write, four times in all.
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = fixture::iniPath(dir.path());
    const QByteArray p = QFile::encodeName(path);
    QVERIFY(zvtest::placeUnusable(path, kind, crlf(zvtest::exampleSettingsLines())));
    struct stat before = {};
    // lstat looks at a link itself and not at its target, so for the /dev/zero row the link is
    // what gets compared before and after.
    QCOMPARE(::lstat(p.constData(), &before), 0);

    RulerFixture w(dir.path());
    w.start();
    // The example's unit is unCM, so unPixel shows that nothing was taken from the content, even
    // for the large file.
    QCOMPARE(valueOf(w, "Units"), QStringLiteral("unPixel"));
    QCOMPARE(valueOf(w, "Colors"), QString());
    QCOMPARE(w.moves, 0);
    w.close();
    const QString message = QStringLiteral("nach %1 kann nicht geschrieben werden.").arg(path);
    QCOMPARE(m_errors, QStringList(2, message));
    QVERIFY(!w.componentState->Saved() && !w.formState->Saved());
    w.destroy();
    QCOMPARE(m_errors, QStringList(4, message));

    struct stat after = {};
    QCOMPARE(::lstat(p.constData(), &after), 0);
    // An equal inode shows that the entry was not replaced by a new file under the same name; size
    // and modification time show that it was not written to.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // The listing includes hidden and system entries, since QDir leaves out a FIFO or a device
    // otherwise. Finding one name also proves that no temporary file was left behind.
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"zvruler.ini"});
}

void TestSettingsFile::storeOpenNests() {
    QTemporaryDir a;
    QTemporaryDir b;
    TOvcIniFileStore store;
    store.setDirectory(a.path());
    QCOMPARE(store.FileName(), fixture::iniPath(a.path()));
    store.Open();
    store.Open();
    // A change of directory while the store is open waits until the last Close(). Two opens need
    // two closes, so after the first one the store still works on the file in a.
    store.setDirectory(b.path());
    store.Close();
    QVERIFY(store.isOpen());
    QCOMPARE(store.FileName(), fixture::iniPath(a.path()));
    store.WriteInteger("S", "k", -7);
    store.Close();
    QVERIFY(!store.isOpen());
    QCOMPARE(store.FileName(), fixture::iniPath(b.path()));
    // The value went to the folder that was current at the opening, although b had been set before
    // the write.
    QCOMPARE(fixture::readIni(a.path()), QByteArray("[S]\r\nk=-7\r\n"));

    // Whole numbers: the default when the text is none, or the key missing.
    store.setDirectory(a.path());
    QVERIFY(fixture::writeIni(a.path(), "[S]\nh=$1F\nbad=1x\n"));
    // The dollar sign marks hexadecimal, so $1F is 31. The text 1x is rejected as a whole and
    // gives the default 5, not 1.
    QCOMPARE(store.ReadInteger("S", "h", 5), 31);
    QCOMPARE(store.ReadInteger("S", "bad", 5), 5);
    QCOMPARE(store.ReadInteger("S", "none", -5), -5);

    // The executable's folder when nothing else is set.
    TOvcIniFileStore plain;
    QCOMPARE(plain.FileName(), QCoreApplication::applicationDirPath() + "/zvruler.ini");
}

// Two rulers' components on one store, each with its section: one write for both saves,
// each reads back its own values, and both are marked saved by that one write.
void TestSettingsFile::twoSectionsOneStore() {
    QTemporaryDir dir;
    RulerFixture first(dir.path());
    RulerFixture second(dir.path());
    // The second fixture takes over the first one's store and is then configured with a section
    // name of its own, so the same keys can stand in the file twice.
    second.store = first.store;
    zv::settings::configure(second.components(), zv::window::linealRows(*second.window),
                            "Lineal 2");
    first.start();
    second.start();
    second.ruler->setUnits(TzvXYRul::unInches);
    second.colorDialog->setCustomColors({"ColorA=0080FF"});
    second.posLeft = 40;

    int writes = 0;
    first.store->setBeforeCommitHook([&] { ++writes; });
    // This outer opening keeps the store open across both closes. Nothing is written until the
    // matching Close() below, so neither close may mark its objects as saved yet.
    first.store->Open();
    first.close();
    second.close();
    QVERIFY(!first.componentState->Saved() && !second.formState->Saved());
    first.store->Close();
    QCOMPARE(writes, 1);
    QVERIFY(first.componentState->Saved() && first.formState->Saved());
    QVERIFY(second.componentState->Saved() && second.formState->Saved());
    QVERIFY(m_errors.isEmpty());

    const QByteArray file = fixture::readIni(dir.path());
    // The first ruler keeps unPixel and the second has unInches, so a single match shows that the
    // sections did not mix.
    QCOMPARE(file.count("zvXYRul1.Units=unPixel"), 1);
    QVERIFY(file.contains("[Lineal 2]\r\nVertikal.Checked=False\r\n"));
    // A list gets a section of its own, named after the owner's section, with a count and numbered
    // items. An item may contain an equals sign: the key ends at the first one, so Item0 reads
    // back as ColorA=0080FF.
    QVERIFY(file.endsWith("[Lineal 2.ColorDialog1.CustomColors]\r\nCount=1\r\n"
                          "Item0=ColorA=0080FF\r\n"));

    RulerFixture firstAgain(dir.path());
    RulerFixture secondAgain(dir.path());
    zv::settings::configure(secondAgain.components(), zv::window::linealRows(*secondAgain.window),
                            "Lineal 2");
    firstAgain.start();
    secondAgain.start();
    QCOMPARE(valueOf(firstAgain, "Units"), QStringLiteral("unPixel"));
    QCOMPARE(valueOf(firstAgain, "Colors"), QString());
    // The saved place is (0, 0), where the window already stands, but restoring it still counts as
    // a move.
    QCOMPARE(firstAgain.moves, 1);
    QCOMPARE(firstAgain.posLeft, 0);
    QCOMPARE(valueOf(secondAgain, "Units"), QStringLiteral("unInches"));
    QCOMPARE(valueOf(secondAgain, "Colors"), QStringLiteral("ColorA=0080FF"));
    QCOMPARE(secondAgain.posLeft, 40);
}

QTEST_MAIN(TestSettingsFile)
#include "tst_SettingsFile.moc"
