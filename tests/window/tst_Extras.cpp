/*
 * Checks the Extras object, which keeps flags for measuring aids and a calibration per monitor in
 * the same ini file as the window's own settings. The first tests take its text functions alone;
 * later ones typically write a file through Store, restore an Extras from it, change something,
 * save, and compare the bytes or read them with a second Extras. One rule runs through them: a
 * save touches just the keys that were changed, so untouched, foreign and damaged text stays as it
 * was. The expected results depend on the order restore, change, save.
 */
#include "RulerFixture.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/Screen.h"
#include "settings/Extras.h"

#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <memory>

using fixture::crlf;
using zv::Axis;
using zv::Calibration;

// Test tables and signal spies carry their values in QVariant, which needs these types to be known
// as meta-types.
Q_DECLARE_METATYPE(std::optional<zv::Calibration>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(Extras::Aid)

namespace {

// The file of a user who never touched the additions.
const QStringList LinealLines{"[Lineal]",
                              "Vertikal.Checked=True",
                              "zvXYRul1.Color=33023",
                              "zvXYRul1.Units=unCM",
                              "NormalPos=300,200,327,800",
                              "PixelsPerInch=96"};

// Gives the optional rather than a bare Calibration because a test column checks the type of what
// is streamed into it at run time, and the bare type would not match.
std::optional<Calibration> cal(double h, double v) {
    return Calibration{h, v};
}

// A temporary folder with a store pointed at it. Each call of restored() hands the caller a new
// Extras read from the file as it is now, which stands for another start of the program.
class Store {
public:
    Store() : path(dir.path()) { store.setDirectory(path); }
    bool write(const QStringList& lines) { return fixture::writeIni(path, crlf(lines)); }
    QByteArray read() const { return fixture::readIni(path); }
    std::unique_ptr<Extras> restored() {
        auto e = std::make_unique<Extras>();
        e->restore(store);
        return e;
    }

    // Has to stay the first member: members are initialized in the order of declaration and path
    // is taken from dir. It is also destroyed last, so the folder outlives the store that works in
    // it.
    QTemporaryDir dir;
    QString path;
    TOvcIniFileStore store;
};

} // namespace

class TestExtras : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parseCalibration_data();
    void parseCalibration();
    void parseFlag_data();
    void parseFlag();
    void formatCalibration_data();
    void formatCalibration();
    void calibrationKey_data();
    void calibrationKey();

    void firstStartFileUnchanged();
    void untouchedExtrasLeaveAnyFileAlone();
    void flagsWrittenOnceChanged_data();
    void flagsWrittenOnceChanged();
    void eachFlagOneKey_data();
    void eachFlagOneKey();
    void damagedFlagsReadAsDefault_data();
    void damagedFlagsReadAsDefault();
    void calibrationsRoundTrip();
    void damagedCalibrationIsNoneAndKept_data();
    void damagedCalibrationIsNoneAndKept();
    void oneAxisKeepsTheOther();
    void storedValuesAreRoundedAndLimited_data();
    void storedValuesAreRoundedAndLimited();
    void resetRemovesTheKey();
    void keyOfAnotherCaseUpdatedInPlace();
    void otherContentKept();
    void onlyChangedLinesChange_data();
    void onlyChangedLinesChange();
    void failedWriteRaises();
};

void TestExtras::parseCalibration_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Calibration>>("expected");
    const std::optional<Calibration> none;

    QTest::newRow("two decimals") << "108.79;108.79" << cal(108.79, 108.79);
    QTest::newRow("different axes") << "101.60;203.20" << cal(101.6, 203.2);
    QTest::newRow("whole numbers") << "96;96" << cal(96, 96);
    // Both limits belong to the range: 50 and 600 pass, while 49.99 and 600.01 further down are
    // refused.
    QTest::newRow("lower limit") << "50;50.00" << cal(50, 50);
    QTest::newRow("upper limit") << "600;600.0" << cal(600, 600);
    QTest::newRow("blanks around") << " 108.79 ; 110 " << cal(108.79, 110);
    QTest::newRow("point without decimals") << "100.;100" << cal(100, 100);
    // The final 1 stands in the 2001st decimal, far below what a double can tell apart at 100, so
    // the result is exactly 100. Length by itself is no reason to refuse a number.
    QTest::newRow("long fraction")
        << QString("100." + QString(2000, '0') + "1;100") << cal(100, 100);

    QTest::newRow("empty") << "" << none;
    QTest::newRow("letters") << "abc" << none;
    // The comma must not cut the number to 108 or vanish into 10879; the whole text is refused,
    // although the second number is good.
    QTest::newRow("decimal comma") << "108,79;108.79" << none;
    QTest::newRow("below range") << "49;100" << none;
    QTest::newRow("just below range") << "49.99;100" << none;
    QTest::newRow("above range") << "100;600.01" << none;
    QTest::newRow("exponent") << "1e3;100" << none;
    // 1e2 would be 100 and within the range, so this row shows that the notation itself is
    // refused. The 1e3 above would fail on its size anyway.
    QTest::newRow("small exponent") << "1e2;100" << none;
    QTest::newRow("nan") << "nan;nan" << none;
    QTest::newRow("inf") << "inf;100" << none;
    QTest::newRow("three numbers") << "100;100;100" << none;
    QTest::newRow("one number") << "100" << none;
    QTest::newRow("separator only") << ";" << none;
    QTest::newRow("one side empty") << "100;" << none;
    QTest::newRow("negative") << "-100;100" << none;
    // Like 0x64 in the next row, this would be a plain 100: it is the form that is refused, not
    // the value.
    QTest::newRow("plus sign") << "+100;100" << none;
    QTest::newRow("hexadecimal") << "0x64;100" << none;
    QTest::newRow("trailing text") << "100px;100" << none;
    QTest::newRow("comma separator") << "100,100" << none;
    // Far above the limit and beyond what a double can hold, this has to end as no calibration,
    // not as one cut down to 600.
    QTest::newRow("long digits") << QString(5000, '1') + ";100" << none;
    QTest::newRow("long garbage") << QString(3000, ';') << none;
    QTest::newRow("zero") << "0;0" << none;
}

void TestExtras::parseCalibration() {
    QFETCH(QString, text);
    QFETCH(std::optional<Calibration>, expected);
    QCOMPARE(Extras::parseCalibration(text), expected);
}

void TestExtras::parseFlag_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<bool>>("expected");
    QTest::newRow("1") << "1" << std::optional<bool>(true);
    QTest::newRow("0") << "0" << std::optional<bool>(false);
    // The text has to be one digit exactly: 01 equals 1 as a number and is still refused, and so
    // are the words that the window's own Boolean keys accept. The empty text gets a row name of
    // its own, since an empty name would tell nothing in the output.
    for (const char* bad : {"", "2", "-1", "01", "true", "True", "ja", "1.0", "abc"})
        QTest::newRow(bad[0] ? bad : "empty") << bad << std::optional<bool>();
}

void TestExtras::parseFlag() {
    QFETCH(QString, text);
    QFETCH(std::optional<bool>, expected);
    QCOMPARE(Extras::parseFlag(text), expected);
}

void TestExtras::formatCalibration_data() {
    QTest::addColumn<Calibration>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("two decimals") << Calibration{108.79, 108.79} << "108.79;108.79";
    // Missing decimals are filled up: 96 becomes 96.00 and 101.6 becomes 101.60.
    QTest::newRow("padded") << Calibration{96, 101.6} << "96.00;101.60";
    QTest::newRow("limits") << Calibration{50, 600} << "50.00;600.00";
}

// Checks the way to the text and back. The comparison of the values holds because no row has more
// than two decimals; a third would have no place in the text.
void TestExtras::formatCalibration() {
    QFETCH(Calibration, value);
    QFETCH(QString, text);
    QCOMPARE(Extras::formatCalibration(value), text);
    // Whatever the locale, a point: the file must read the same everywhere.
    QCOMPARE(Extras::parseCalibration(text), std::optional<Calibration>(value));
}

void TestExtras::calibrationKey_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("key");
    QTest::newRow("connector") << "DP-1" << QSize(2560, 1440) << "DP-1 2560x1440";
    QTest::newRow("xvfb monitor") << "P" << QSize(1600, 1000) << "P 1600x1000";
    // Without a name the key is the size alone, with no blank in front.
    QTest::newRow("no name") << "" << QSize(800, 600) << "800x600";
    // An equals sign within a key would end it too early when the line is read back, so an
    // underscore takes its place. Brackets, the semicolon that would start a comment and a line
    // break are replaced for the same kind of reason.
    QTest::newRow("equals sign") << "A=B" << QSize(800, 600) << "A_B 800x600";
    QTest::newRow("brackets") << "[x]" << QSize(800, 600) << "_x_ 800x600";
    QTest::newRow("comment start") << ";x" << QSize(800, 600) << "_x 800x600";
    QTest::newRow("line break") << "a\nb" << QSize(800, 600) << "a_b 800x600";
}

void TestExtras::calibrationKey() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QString, key);
    zv::MonitorInfo m;
    m.name = name;
    // The position (100, 50) must not show in the key: the same monitor keeps its calibration when
    // it is moved within the desktop.
    m.geometry = QRect(QPoint(100, 50), size);
    QCOMPARE(Extras::calibrationKey(m), key);
}

// The extras restored at start and saved at close beside the window's own settings: with
// nothing touched, the first start's file is the 22 keys of "Lineal" alone.
void TestExtras::firstStartFileUnchanged() {
    // The lambda captures nothing, so it may stay installed after this test. QFAIL inside it
    // records a failure but leaves the lambda only, not the test function.
    TApplication::setErrorReporter(
        [](const QString& text, const QString&) { QFAIL(qPrintable(text)); });
    // The same first run twice, once without the extras and once with them untouched.
    QTemporaryDir plainDir;
    // This run is the yardstick: comparing with a second file instead of a fixed text keeps the
    // test independent of the defaults of the window's keys.
    RulerFixture plain(plainDir.path());
    plain.start();
    plain.close();

    QTemporaryDir dir;
    RulerFixture w(dir.path());
    w.start();
    Extras extras;
    extras.restore(*w.store);
    QCOMPARE(extras.flag(Extras::Aid::PointerPosition), true);
    QCOMPARE(extras.flag(Extras::Aid::TrueSize), false);
    QVERIFY(extras.calibrationKeys().isEmpty());
    // Setting what is already there is no change.
    extras.setFlag(Extras::Aid::PointerPosition, true);
    // Together with the call above and the removal below, this tries out three calls that change
    // nothing: two flags set to the value they have, and a calibration removed that does not
    // exist.
    extras.setFlag(Extras::Aid::TrueSize, false);
    extras.removeCalibration(QStringLiteral("DP-1 2560x1440"));
    QVERIFY(!extras.aidsChanged() && !extras.calibrationChanged());
    // The window's settings are written first, so the file already exists when the extras are
    // saved, and a needless section would show in the comparison.
    w.close();
    extras.save(*w.store);

    const QByteArray file = fixture::readIni(dir.path());
    QCOMPARE(file, fixture::readIni(plainDir.path()));
    QCOMPARE(file.count("\r\n"), 23); // "[Lineal]" and its 22 keys
    QVERIFY(!file.contains("Messhilfen") && !file.contains("Kalibrierung"));

    // Without any file, saving untouched extras creates none.
    QTemporaryDir empty;
    TOvcIniFileStore store;
    store.setDirectory(empty.path());
    Extras none;
    none.restore(store);
    none.save(store);
    QVERIFY(!QFileInfo::exists(fixture::iniPath(empty.path())));
}

void TestExtras::untouchedExtrasLeaveAnyFileAlone() {
    Store s;
    QStringList lines = LinealLines;
    lines << "[Lineal.ColorDialog1.CustomColors]"
          << "Count=1"
          << "Item0=ColorA=0080FF";
    QVERIFY(s.write(lines));
    const QByteArray before = s.read();
    const auto e = s.restored();
    // Restoring is no change in itself, even from a file that has none of the sections of the
    // extras.
    QVERIFY(!e->aidsChanged() && !e->calibrationChanged());
    e->save(s.store);
    QCOMPARE(s.read(), before);
}

void TestExtras::flagsWrittenOnceChanged_data() {
    QTest::addColumn<bool>("pointer");
    QTest::addColumn<bool>("trueSize");
    QTest::addColumn<QStringList>("section");
    // Measured against the defaults, pointer on and true size off, false and false change the
    // pointer alone, so a single key is expected.
    QTest::newRow("pointer off") << false << false
                                 << QStringList{"[Messhilfen]", "Zeigerposition=0"};
    QTest::newRow("true size on") << true << true << QStringList{"[Messhilfen]", "EchteGroesse=1"};
    QTest::newRow("both changed") << false << true
                                  << QStringList{"[Messhilfen]", "Zeigerposition=0",
                                                 "EchteGroesse=1"};
}

// Only the keys the user changed are written, and only in the run that changed them.
void TestExtras::flagsWrittenOnceChanged() {
    QFETCH(bool, pointer);
    QFETCH(bool, trueSize);
    QFETCH(QStringList, section);
    Store s;
    QVERIFY(s.write(LinealLines));
    const auto e = s.restored();
    // Both flags are set in each row; the one that equals its default does not count as changed
    // and gets no line.
    e->setFlag(Extras::Aid::PointerPosition, pointer);
    e->setFlag(Extras::Aid::TrueSize, trueSize);
    QVERIFY(e->aidsChanged());
    QVERIFY(!e->calibrationChanged());
    e->save(s.store);
    QCOMPARE(s.read(), crlf(LinealLines + section));

    // The next run reads them back and, untouched, writes nothing.
    const auto next = s.restored();
    QCOMPARE(next->flag(Extras::Aid::PointerPosition), pointer);
    QCOMPARE(next->flag(Extras::Aid::TrueSize), trueSize);
    QVERIFY(!next->aidsChanged());
    next->save(s.store);
    QCOMPARE(s.read(), crlf(LinealLines + section));
    // Back to the defaults: the lines stay where they are, with the new values.
    next->setFlag(Extras::Aid::PointerPosition, true);
    next->setFlag(Extras::Aid::TrueSize, false);
    next->save(s.store);
    // The expected text is made from the first one by turning the values around. A key that is
    // absent from the section stays absent: in the row "pointer off", setting true size to false
    // once more adds no line.
    QStringList reset = section;
    reset.replaceInStrings(QStringLiteral("Zeigerposition=0"), QStringLiteral("Zeigerposition=1"));
    reset.replaceInStrings(QStringLiteral("EchteGroesse=1"), QStringLiteral("EchteGroesse=0"));
    QCOMPARE(s.read(), crlf(LinealLines + reset));
}

void TestExtras::eachFlagOneKey_data() {
    QTest::addColumn<Extras::Aid>("aid");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("defaultValue");
    QTest::newRow("pointer position") << Extras::Aid::PointerPosition << "Zeigerposition" << true;
    QTest::newRow("true size") << Extras::Aid::TrueSize << "EchteGroesse" << false;
    QTest::newRow("edge snap") << Extras::Aid::EdgeSnap << "KantenFangen" << false;
    QTest::newRow("loupe") << Extras::Aid::Loupe << "Lupe" << false;
}

// Each flag: its key, its default, the signal naming it only on a real change, by the user or by
// a restore that reads another value.
void TestExtras::eachFlagOneKey() {
    QFETCH(Extras::Aid, aid);
    QFETCH(QString, key);
    QFETCH(bool, defaultValue);
    QCOMPARE(Extras::aidKey(aid), key);

    Store s;
    QVERIFY(s.write(LinealLines));
    const auto e = s.restored();
    // Attached after the restore, so it counts just what the setFlag calls below cause.
    QSignalSpy any(e.get(), &Extras::flagChanged);
    QCOMPARE(e->flag(aid), defaultValue);
    e->setFlag(aid, defaultValue);
    QCOMPARE(any.count(), 0);
    QVERIFY(!e->aidsChanged());
    e->setFlag(aid, !defaultValue);
    // The same value a second time must not signal again, which is why the count below is 1 and
    // not 2.
    e->setFlag(aid, !defaultValue);
    QCOMPARE(any.count(), 1);
    QCOMPARE(any.at(0).at(0).value<Extras::Aid>(), aid);
    QCOMPARE(any.at(0).at(1).toBool(), !defaultValue);
    e->save(s.store);
    // The value written is the opposite of the default: Zeigerposition=0 for the flag that starts
    // on, Lupe=1 for one that starts off.
    QCOMPARE(s.read(),
             crlf(LinealLines + QStringList{"[Messhilfen]", key + (defaultValue ? "=0" : "=1")}));

    // A restore that reads another value tells it; one that reads the same does not.
    Extras other;
    // This spy is attached before the restore. A new Extras holds the default and the file the
    // opposite, so the restore itself has to signal once.
    QSignalSpy otherAny(&other, &Extras::flagChanged);
    other.restore(s.store);
    QCOMPARE(other.flag(aid), !defaultValue);
    QCOMPARE(otherAny.count(), 1);
    QCOMPARE(otherAny.at(0).at(0).value<Extras::Aid>(), aid);
    other.restore(s.store);
    QCOMPARE(otherAny.count(), 1);
    // A value read from the file is not pending: marking it as changed would make the next save
    // write it without need.
    QVERIFY(!other.aidsChanged());
}

void TestExtras::damagedFlagsReadAsDefault_data() {
    QTest::addColumn<QString>("pointerText");
    QTest::addColumn<QString>("trueSizeText");
    QTest::addColumn<bool>("pointer");
    QTest::addColumn<bool>("trueSize");
    QTest::newRow("words") << "abc"
                           << "yes" << true << false;
    QTest::newRow("empty") << ""
                           << "" << true << false;
    QTest::newRow("out of range") << "2"
                                  << "-1" << true << false;
    // The defaults, on and off, are just the opposite of what the words say, so a parser that
    // understood them would be noticed here.
    QTest::newRow("Boolean names") << "False"
                                   << "True" << true << false;
    QTest::newRow("one good, one bad") << "0"
                                       << "x" << false << false;
    // Quotes are taken off before the text is judged, and blanks in the next row likewise, so
    // these four texts are good flags and not damaged ones.
    QTest::newRow("quoted") << "\"0\""
                            << "\"1\"" << false << true;
    QTest::newRow("blanks") << "  0  "
                            << " 1" << false << true;
    // Repeating a digit does not make a flag: both texts fall back to the defaults.
    QTest::newRow("long") << QString(3000, '1') << QString(3000, '0') << true << false;
}

void TestExtras::damagedFlagsReadAsDefault() {
    QFETCH(QString, pointerText);
    QFETCH(QString, trueSizeText);
    QFETCH(bool, pointer);
    QFETCH(bool, trueSize);
    Store s;
    QVERIFY(s.write(LinealLines + QStringList{"[Messhilfen]", "Zeigerposition=" + pointerText,
                                              "EchteGroesse=" + trueSizeText}));
    const QByteArray before = s.read();
    const auto e = s.restored();
    QCOMPARE(e->flag(Extras::Aid::PointerPosition), pointer);
    QCOMPARE(e->flag(Extras::Aid::TrueSize), trueSize);
    // Untouched, the texts stay as they are, byte for byte.
    e->save(s.store);
    QCOMPARE(s.read(), before);
    // Once the user sets one, that one becomes a flag; the other keeps its text.
    e->setFlag(Extras::Aid::PointerPosition, !pointer);
    e->save(s.store);
    // EchteGroesse is the last line of the file. Its raw text, with quotes and blanks, has to
    // survive a save that rewrites the line before it.
    QVERIFY(s.read().endsWith("\r\nEchteGroesse=" + trueSizeText.toLatin1() + "\r\n"));
    const auto again = s.restored();
    QCOMPARE(again->flag(Extras::Aid::PointerPosition), !pointer);
    QCOMPARE(again->flag(Extras::Aid::TrueSize), trueSize);
}

void TestExtras::calibrationsRoundTrip() {
    Store s;
    QVERIFY(s.write(LinealLines));
    const auto e = s.restored();
    e->setCalibration(QStringLiteral("DP-1 2560x1440"), Calibration{108.79, 108.79});
    e->setCalibration(QStringLiteral("P 1600x1000"), Calibration{101.6, 101.6});
    QVERIFY(e->calibrationChanged());
    QVERIFY(!e->aidsChanged());
    e->save(s.store);
    // The new section goes behind the existing one and holds the monitors in the order in which
    // they were set, with two decimals each.
    QCOMPARE(s.read(),
             crlf(LinealLines + QStringList{"[Kalibrierung]", "DP-1 2560x1440=108.79;108.79",
                                            "P 1600x1000=101.60;101.60"}));

    const auto next = s.restored();
    QCOMPARE(next->calibrationKeys(), QStringList({"DP-1 2560x1440", "P 1600x1000"}));
    QCOMPARE(next->calibration(QStringLiteral("DP-1 2560x1440")), cal(108.79, 108.79));
    // Keys match without regard to case, as everywhere in the file.
    QCOMPARE(next->calibration(QStringLiteral("p 1600X1000")), cal(101.6, 101.6));
    QCOMPARE(next->calibration(QStringLiteral("P 1920x1080")), std::nullopt);
    // The lookup by monitor goes by name and pixel size: this one lies at x = 800 and still finds
    // the entry P 1600x1000.
    zv::MonitorInfo p{QStringLiteral("P"), QRect(800, 0, 1600, 1000), QSizeF(400, 250), true};
    QCOMPARE(next->calibration(p), cal(101.6, 101.6));
    // Flags untouched: still no [Messhilfen].
    QVERIFY(!s.read().contains("Messhilfen"));
}

void TestExtras::damagedCalibrationIsNoneAndKept_data() {
    QTest::addColumn<QString>("text");
    for (const char* bad : {"", "abc", "108,79;108.79", "49;100", "1e3;100", "nan;nan",
                            "100;100;100", "600.5;100", "-96;-96"})
        QTest::newRow(bad[0] ? bad : "empty") << bad;
    QTest::newRow("very long") << QString(1500, 'x') + ";" + QString(400, '9');
}

void TestExtras::damagedCalibrationIsNoneAndKept() {
    QFETCH(QString, text);
    Store s;
    QVERIFY(s.write(LinealLines + QStringList{"[Kalibrierung]", "DP-1 2560x1440=" + text,
                                              "HDMI-1 1920x1080=96.50;96.25"}));
    const QByteArray before = s.read();
    const auto e = s.restored();
    QCOMPARE(e->calibration(QStringLiteral("DP-1 2560x1440")), std::nullopt);
    QCOMPARE(e->calibration(QStringLiteral("HDMI-1 1920x1080")), cal(96.5, 96.25));
    // A key is listed even when its text gives no calibration, so a key from this list is no
    // promise that calibration() returns a value.
    QVERIFY(e->calibrationKeys().contains(QStringLiteral("DP-1 2560x1440")));
    // Nothing is lost by a save: the damaged text stays as it was.
    e->save(s.store);
    QCOMPARE(s.read(), before);
    // Nor by calibrating another monitor, or resetting one.
    e->setCalibration(QStringLiteral("eDP-1 1920x1200"), Axis::Horizontal, 150);
    e->removeCalibration(QStringLiteral("HDMI-1 1920x1080"));
    e->save(s.store);
    // The damaged key keeps its place, HDMI-1 is gone and the new monitor comes last.
    QCOMPARE(s.restored()->calibrationKeys(), QStringList({"DP-1 2560x1440", "eDP-1 1920x1200"}));
    QVERIFY(s.read().contains(("DP-1 2560x1440=" + text.trimmed()).toLatin1()));
    // Calibrating the monitor itself replaces the damaged text.
    e->setCalibration(QStringLiteral("DP-1 2560x1440"), Axis::Vertical, 110);
    e->save(s.store);
    // The damaged text had no horizontal value worth keeping, so the 110 given for the vertical
    // axis holds for both.
    QCOMPARE(s.restored()->calibration(QStringLiteral("DP-1 2560x1440")), cal(110, 110));
}

void TestExtras::oneAxisKeepsTheOther() {
    // No restore is needed to work in memory: a new Extras simply has no calibrations.
    auto e = std::make_unique<Extras>();
    const QString key = QStringLiteral("DP-1 2560x1440");
    // No calibration yet: square pixels, both axes alike.
    e->setCalibration(key, Axis::Horizontal, 108.79);
    QCOMPARE(e->calibration(key), cal(108.79, 108.79));
    // From here on there is another axis to keep: the vertical value changes alone and the
    // horizontal one stays at 108.79.
    e->setCalibration(key, Axis::Vertical, 110);
    QCOMPARE(e->calibration(key), cal(108.79, 110));
    e->setCalibration(key, Axis::Horizontal, 107.5);
    QCOMPARE(e->calibration(key), cal(107.5, 110));
}

void TestExtras::storedValuesAreRoundedAndLimited_data() {
    QTest::addColumn<double>("given");
    QTest::addColumn<std::optional<Calibration>>("kept");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("rounded down") << 108.794 << cal(108.79, 108.79);
    // Slightly more than 108.795, because a double cannot hold that number exactly and the result
    // of rounding it would hang on its last bits.
    QTest::newRow("rounded up") << 108.795001 << cal(108.8, 108.8);
    QTest::newRow("below range") << 10.0 << cal(50, 50);
    QTest::newRow("above range") << 700.0 << cal(600, 600);
    // Infinity is cut to the limit on its side like other numbers out of range, unlike the text
    // inf, which the parser refuses.
    QTest::newRow("infinite") << inf << cal(600, 600);
    QTest::newRow("negative infinite") << -inf << cal(50, 50);
    // A NaN is neither below 50 nor above 600, so limiting it cannot work; it is refused and
    // leaves no calibration.
    QTest::newRow("not a number") << nan << std::optional<Calibration>();
}

void TestExtras::storedValuesAreRoundedAndLimited() {
    QFETCH(double, given);
    QFETCH(std::optional<Calibration>, kept);
    Store s;
    auto e = std::make_unique<Extras>();
    // The folder is still empty, so this restore finds no file and starts without calibrations.
    e->restore(s.store);
    e->setCalibration(QStringLiteral("A 800x600"), Calibration{given, given});
    QCOMPARE(e->calibration(QStringLiteral("A 800x600")), kept);
    // A refused value must not mark the extras as changed, as there is nothing to write.
    QCOMPARE(e->calibrationChanged(), kept.has_value());
    e->save(s.store);
    // What is used now is what the next start reads.
    QCOMPARE(s.restored()->calibration(QStringLiteral("A 800x600")), kept);
}

void TestExtras::resetRemovesTheKey() {
    Store s;
    QVERIFY(s.write(LinealLines + QStringList{"[Kalibrierung]", "A 800x600=100.00;100.00",
                                              "B 1024x768=120.00;120.00"}));
    const auto e = s.restored();
    // The other spelling is deliberate: a removal has to find the key without regard to case, just
    // as a lookup does.
    e->removeCalibration(QStringLiteral("a 800X600"));
    QCOMPARE(e->calibration(QStringLiteral("A 800x600")), std::nullopt);
    e->save(s.store);
    QCOMPARE(s.read(),
             crlf(LinealLines + QStringList{"[Kalibrierung]", "B 1024x768=120.00;120.00"}));

    // The last one gone, the section goes with it.
    const auto next = s.restored();
    // A section without keys would be left behind if a save dropped only the line; the comparison
    // below expects the file as it was before there were calibrations.
    next->removeCalibration(QStringLiteral("B 1024x768"));
    next->save(s.store);
    QCOMPARE(s.read(), crlf(LinealLines));
    QVERIFY(s.restored()->calibrationKeys().isEmpty());
}

void TestExtras::keyOfAnotherCaseUpdatedInPlace() {
    Store s;
    QVERIFY(s.write(LinealLines + QStringList{"[kalibrierung]", "dp-1 2560X1440=100.00;100.00",
                                              "[Messhilfen]", "zeigerposition=0"}));
    const auto e = s.restored();
    // Both the heading and the key are found although their case differs; the default would be
    // true.
    QCOMPARE(e->flag(Extras::Aid::PointerPosition), false);
    e->setCalibration(QStringLiteral("DP-1 2560x1440"), Calibration{108.79, 108.79});
    e->save(s.store);
    // The file's own spelling stays and just the value changes. A second heading or key in the
    // usual spelling would fail the comparison.
    QCOMPARE(s.read(),
             crlf(LinealLines + QStringList{"[kalibrierung]", "dp-1 2560X1440=108.79;108.79",
                                            "[Messhilfen]", "zeigerposition=0"}));
}

void TestExtras::otherContentKept() {
    Store s;
    // Mixes what belongs to the extras with what does not: a comment, an unknown key, a
    // calibration that is commented out, a line without an equals sign, and another section that
    // uses the same monitor key.
    const QStringList lines = LinealLines + QStringList{"[Messhilfen]",
                                                        "; Kommentar",
                                                        "Fremd=x",
                                                        "EchteGroesse=1",
                                                        "[Kalibrierung]",
                                                        ";HDMI-1 1920x1080=99;99",
                                                        "Zeile ohne Gleichheitszeichen",
                                                        "A 800x600=100;100",
                                                        "[Anderes]",
                                                        "A 800x600=1"};
    QVERIFY(s.write(lines));
    const auto e = s.restored();
    QCOMPARE(e->flag(Extras::Aid::TrueSize), true);
    QCOMPARE(e->flag(Extras::Aid::PointerPosition), true);
    // Comment lines and the keys of other sections are no calibrations.
    QCOMPARE(e->calibrationKeys(), QStringList{"A 800x600"});
    // Only the horizontal value is given, but the line is written as a pair, so the untouched 100
    // turns into 100.00.
    e->setCalibration(QStringLiteral("A 800x600"), Axis::Horizontal, 101);
    e->save(s.store);
    const QByteArray after = s.read();
    for (const char* kept :
         {"; Kommentar\r\n", "Fremd=x\r\n", "[Anderes]\r\nA 800x600=1\r\n",
          ";HDMI-1 1920x1080=99;99\r\n", "A 800x600=101.00;100.00\r\n", "EchteGroesse=1\r\n"})
        QVERIFY2(after.contains(kept), kept);
    // The flag still has its default and was not set, so it must not be written out along with the
    // calibration.
    QVERIFY(!after.contains("Zeigerposition"));
}

namespace {

// A section of ours as the user or another program may have written it: quotes, a value
// longer than the profile routines read, duplicate keys, blanks and tabs everywhere, a
// comment after the heading, LF line ends.
const QByteArray Handmade = "[Lineal]\nzvXYRul1.Units=unCM\n"
                            "[ Kalibrierung ]  ; je Monitor\n"
                            "anderer 800x600=\"150;150\"\n"
                            "lang 1x1=" +
                            QByteArray(3000, '7') +
                            "\n"
                            "DP-1 2560x1440 = 100.00;100.00  \n"
                            "dup 1x1=101;101\n"
                            "DUP 1x1=102;102\n"
                            "  spaced 2x2\t=\t 120 ; 120 \t\n"
                            "\n"
                            "[Messhilfen]\n"
                            "Fremd = 'x'\n";

} // namespace

void TestExtras::onlyChangedLinesChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("expected");
    // Builds the expected text from a copy of Handmade. QByteArray::replace changes each
    // occurrence, so the text to replace has to be long enough to occur just once.
    auto replaced = [](const QByteArray& from, const QByteArray& to) {
        QByteArray text = Handmade;
        text.replace(from, to);
        return text;
    };
    QTest::newRow("nothing") << "" << Handmade;
    // Messhilfen is the last section, so its new key ends up at the end of the file. It gets a
    // bare LF, like the lines around it.
    QTest::newRow("a flag") << "true size" << Handmade + "EchteGroesse=1\n";
    // Only the value itself is exchanged: the blanks around the equals sign and the two at the end
    // of the line stay, and so does the vertical 100.00.
    QTest::newRow("recalibrated") << "calibrate DP-1 2560x1440"
                                  << replaced("DP-1 2560x1440 = 100.00;100.00  ",
                                              "DP-1 2560x1440 = 108.79;100.00  ");
    QTest::newRow("recalibrated, other spelling")
        << "calibrate dp-1 2560X1440"
        << replaced("DP-1 2560x1440 = 100.00;100.00  ", "DP-1 2560x1440 = 108.79;100.00  ");
    // The pair is written anew as a whole, so the blanks around its semicolon go and 120 becomes
    // 120.00. The tabs and blanks outside the value stay.
    QTest::newRow("recalibrated, spaced key")
        << "calibrate spaced 2x2" << replaced("120 ; 120 \t\n", "108.79;120.00 \t\n");
    // Of two lines with the same key the first one counts and is rewritten, even though the change
    // names the spelling of the second, which stays at 102;102.
    QTest::newRow("recalibrated duplicate")
        << "calibrate DUP 1x1" << replaced("dup 1x1=101;101", "dup 1x1=108.79;101.00");
    QTest::newRow("reset") << "reset DP-1 2560x1440"
                           << replaced("DP-1 2560x1440 = 100.00;100.00  \n", "");
    // No older line may come to light in place of the one reset.
    QTest::newRow("reset duplicate")
        << "reset Dup 1x1" << replaced("dup 1x1=101;101\nDUP 1x1=102;102\n", "");
    // A new key goes directly behind the last entry of its section, before the empty line that
    // sets off the next heading.
    QTest::newRow("new monitor") << "calibrate HDMI-1 1920x1080"
                                 << replaced(" 120 ; 120 \t\n",
                                             " 120 ; 120 \t\nHDMI-1 1920x1080=108.79;108.79\n");
}

// A close rewrites only the keys the user changed in this run: every other line of our
// sections stays byte for byte, however it was written.
void TestExtras::onlyChangedLinesChange() {
    QFETCH(QString, change);
    QFETCH(QByteArray, expected);
    Store s;
    // Written without crlf(), because the LF line ends are part of what has to survive.
    QVERIFY(fixture::writeIni(s.path, Handmade));
    const auto e = s.restored();
    // The overlong entry is listed although it has no usable value, and the duplicate appears
    // once, in the spelling of its first line.
    QCOMPARE(e->calibrationKeys(), QStringList({"anderer 800x600", "lang 1x1", "DP-1 2560x1440",
                                                "dup 1x1", "spaced 2x2"}));
    QCOMPARE(e->calibration(QStringLiteral("anderer 800x600")), cal(150, 150));
    QCOMPARE(e->calibration(QStringLiteral("lang 1x1")), std::nullopt);
    // The first of the two lines gives the value: 101, not the 102 that follows it.
    QCOMPARE(e->calibration(QStringLiteral("dup 1x1")), cal(101, 101));
    QCOMPARE(e->calibration(QStringLiteral("spaced 2x2")), cal(120, 120));

    // Takes what follows the first blank, so "calibrate spaced 2x2" gives "spaced 2x2" with its
    // own blank intact. For "true size" the rest is not used.
    const QString monitor = change.section(' ', 1);
    if (change == "true size") e->setFlag(Extras::Aid::TrueSize, true);
    if (change.startsWith("calibrate")) e->setCalibration(monitor, Axis::Horizontal, 108.79);
    if (change.startsWith("reset")) e->removeCalibration(monitor);
    {
        // As at a close: one open of the store, one write.
        StoreOpener open(&s.store);
        e->save(s.store);
        open.finish();
    }
    QCOMPARE(s.read(), expected);
    // Read back under the spelling that the change used: after "calibrate dp-1 2560X1440" the
    // lookup has to find the line that kept its capitals. After a reset of the duplicate, finding
    // nothing shows that neither of its lines is left.
    const auto again = s.restored();
    if (change.startsWith("calibrate")) QCOMPARE(again->calibration(monitor)->horizontal, 108.79);
    if (change.startsWith("reset")) QCOMPARE(again->calibration(monitor), std::nullopt);
}

void TestExtras::failedWriteRaises() {
    Store s;
    // The restore comes before the obstacle is set up and reads a folder without a file, so the
    // failure can come from the save alone.
    const auto e = s.restored();
    // A change is needed here: with nothing to write, the save would not touch the file and would
    // have no reason to throw.
    e->setFlag(Extras::Aid::TrueSize, true);
    // A folder where the file should be: nothing can be written there.
    QVERIFY(QDir(s.path).mkdir(QStringLiteral("zvruler.ini")));
    QVERIFY_THROWS_EXCEPTION(EIniFileError, e->save(s.store));
}

QTEST_MAIN(TestExtras)
#include "tst_Extras.moc"
