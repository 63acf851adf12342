/*
 * Checks everything the program says in English: menus, readings, dialogs, help, console messages
 * and manual pages. The translation is installed once, before the first test, and the tests inside
 * this process rely on it. What depends on the environment is tested apart, by starting the built
 * program as a child process with its own locale variables. Long texts are compared with golden
 * files, split into lines so that a failure points to the first line that differs. The last two
 * tests look at the catalogue itself, once compiled and once as its XML source.
 */
#include "dialogs/Angle.h"
#include "dialogs/Calibrate.h"
#include "dialogs/Length.h"
#include "dialogs/Scale.h"
#include "platform/Convert.h"
#include "platform/Language.h"
#include "ruler/Reading.h"
#include "ruler/Scale.h"
#include "ruler/Turn.h"
#include "tests/common/Golden.h"
#include "tests/common/Menus.h"
#include "tests/window/WindowFixture.h"
#include "window/CommandLine.h"
#include "window/CommandTable.h"
#include "window/Commands.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

// The program in English: this test runs under LANG=en_US.UTF-8 with no LC_ALL or LANGUAGE
// (see CMakeLists.txt), where every other test runs under C and so in German.
namespace {

using zvtest::fileBytes;
using zvtest::golden;

// The settings file's line of --help names where this run keeps it; the goldens name Anna's.
QByteArray withAnnasSettings(QByteArray help) {
    // The multiline option lets ^ and $ match at each line, so only the settings line is replaced.
    // The captured label is put back through \1, which keeps the language of the line visible to
    // the comparison. A text without such a line comes back unchanged.
    static const QRegularExpression line(QStringLiteral("^(Settings|Einstellungen): .*$"),
                                         QRegularExpression::MultilineOption);
    QString text = QString::fromUtf8(help);
    text.replace(line, QStringLiteral("\\1: /home/anna/.config/zvruler/zvruler.ini"));
    return text.toUtf8();
}

using zvtest::menuRows;

using zvtest::movePointer;

// The numbered places of a text ("%1", "%2"), sorted, so that a translation that loses or
// invents one shows.
QStringList placesOf(const QString& text) {
    // One digit is matched, so a percent sign followed by a space, as in "125 %", is no place.
    // Repeated places stay in the list: a text with "%1" twice does not equal one with it once.
    static const QRegularExpression place(QStringLiteral("%\\d"));
    QStringList places;
    for (const QRegularExpressionMatch& m : place.globalMatch(text))
        places << m.captured();
    // A translation may put its places in another order; after sorting, "%2 of %1" and "%1 von %2"
    // give the same list.
    places.sort();
    return places;
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the other tests and skips them all if it fails. Installing first
    // matters because the windows, dialogs and data rows below take their texts when they are
    // made.
    void initTestCase() {
        zv::language::install();
        QCOMPARE(zv::language::current(), QStringLiteral("en"));
        QVERIFY(zv::language::catalogues().contains(QStringLiteral("en")));
    }

    // The messages locale decides C and German; the user's languages in order the rest.
    void choice_data() {
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("chosen");
        const QStringList english{"en-US", "en"};
        // The first rows offer English in the language list on purpose: an empty, C or POSIX
        // locale must still give German.
        QTest::newRow("no locale") << "" << english << "de";
        QTest::newRow("C") << "C" << english << "de";
        QTest::newRow("C.UTF-8") << "C.UTF-8" << english << "de";
        QTest::newRow("POSIX") << "POSIX" << english << "de";
        QTest::newRow("C with LANGUAGE=en") << "C" << QStringList{"en"} << "de";
        QTest::newRow("de_DE") << "de_DE.UTF-8" << QStringList{"de-DE", "de"} << "de";
        QTest::newRow("de_AT") << "de_AT.UTF-8" << QStringList{"de-AT", "de"} << "de";
        QTest::newRow("de_CH") << "de_CH" << QStringList{"de-CH"} << "de";
        QTest::newRow("en_US") << "en_US.UTF-8" << english << "en";
        QTest::newRow("en_GB") << "en_GB.UTF-8" << QStringList{"en-GB", "en"} << "en";
        // A language without a catalogue ends in English when German is not in the list either.
        QTest::newRow("fr_FR") << "fr_FR.UTF-8" << QStringList{"fr-FR", "fr"} << "en";
        QTest::newRow("ja_JP, no languages") << "ja_JP.UTF-8" << QStringList{} << "en";
        // Here the list has a language the program knows, and the first such entry wins: French is
        // passed over and German taken. In the next row English stands before German and wins even
        // under a German locale.
        QTest::newRow("LANGUAGE=fr:de") << "fr_FR.UTF-8" << QStringList{"fr", "de"} << "de";
        QTest::newRow("LANGUAGE=en:de") << "de_DE.UTF-8" << QStringList{"en", "de"} << "en";
    }
    void choice() {
        QFETCH(QString, messages);
        QFETCH(QStringList, languages);
        QFETCH(QString, chosen);
        // Both inputs are passed in, so the rows do not depend on the locale this test runs under.
        QCOMPARE(zv::language::choose(messages, languages), chosen);
    }

    void menuCaptionsInOrder() {
        WindowFixture w;
        // Each row is a caption, followed by a tab and the shortcut if it has one. "-" stands for
        // a separator, and the prefix "hidden:" marks a row that is in the menu but not shown.
        const QStringList expected{"Centimetres\tCtrl+Z",
                                   "Inches\tCtrl+I",
                                   "Pixels\tCtrl+X",
                                   "Picas\tCtrl+C",
                                   "More units",
                                   "-",
                                   "Offset\tCtrl+O",
                                   "Vertical\tCtrl+A",
                                   "Stay on top\tCtrl+V",
                                   "-",
                                   "Colour\tCtrl+F",
                                   "Font\tCtrl+S",
                                   "Resize\tCtrl+G",
                                   "Measuring aids",
                                   "hidden:Transparency\tCtrl+T",
                                   "-",
                                   "About...\tCtrl+U",
                                   "Quit\tAlt+F4"};
        QCOMPARE(menuRows(w.f().PopupMenu1), expected);
        // Submenus are found by object name, which stays German in every language; only the title
        // is translated.
        QMenu* aids = w.f().findChild<QMenu*>(QStringLiteral("MenuMesshilfen"));
        QVERIFY(aids);
        QCOMPARE(aids->title(), QStringLiteral("Measuring aids"));
        QCOMPARE(menuRows(aids),
                 (QStringList{"Show pointer position", "Copy reading\tShift+Ctrl+C",
                              "Copy colour\tShift+Ctrl+F", "Clear marks", "Snap to edges\tCtrl+K",
                              "Loupe\tCtrl+L", "Measure spacing\tCtrl+M", "True size",
                              "Calibrate …", "Scale …", "Angle …", "Length …", "Opacity", "-",
                              "New ruler\tCtrl+N", "Close ruler\tCtrl+W"}));
        // The search starts at the aids menu, not at the window, so it also shows that the opacity
        // menu hangs below it.
        QMenu* opacity = aids->findChild<QMenu*>(QStringLiteral("MenuDeckkraft"));
        QVERIFY(opacity);
        QCOMPARE(menuRows(opacity), (QStringList{"100 %", "90 %", "75 %", "50 %", "25 %"}));
    }

    // The readout and the copied reading write a decimal point; the unit words stay.
    void readoutAndCopiedReading() {
        WindowFixture w;
        TFormLineal& f = w.f();
        f.show();
        f.activateWindow();
        // Without an active window the shortcut sent further down would not reach its action.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The row is looked up by its untranslated name, though its caption now reads
        // "Centimetres".
        f.commands().item(QStringLiteral("Zentimeter"))->trigger();
        // At 96 pixels per inch, 237 pixels are 237 / 96 * 2.54 = 6.27 cm.
        movePointer(f.zvXYRul1, QPoint(237, 10));
        QCOMPARE(f.zvXYRul1->readoutText(), QStringLiteral("6.27 cm"));
        // A known text goes in first, so that a copy that does nothing cannot pass on what the
        // clipboard held before.
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        QTest::keyClick(&f, Qt::Key_C, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("6.27 cm"));
    }

    // Every number the program writes for the user, and what the settings file keeps of it.
    void numbers_data() {
        // The texts are already produced while the rows are built, not in numbers(), which merely
        // compares them. The language must therefore be installed by the time this runs.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        const auto scale = DrawingScale::fromStoredText(QStringLiteral("1:33.3"));
        // The scale is dereferenced in the rows below, so a text that could not be read has to
        // stop here.
        QVERIFY(scale);
        // stepsText() takes whole steps, whose size depends on the unit: 627 is 6.27 cm in
        // hundredths, -254 is -25.4 mm in tenths, and 237 pixels are just 237.
        QTest::newRow("centimetres") << stepsText(TzvXYRul::unCM, 627) << "6.27 cm";
        QTest::newRow("inches") << stepsText(TzvXYRul::unInches, -247) << "-2.47 Inch";
        QTest::newRow("pixels") << stepsText(TzvXYRul::unPixel, 237) << "237 pix";
        QTest::newRow("millimetre ruler") << stepsText(TzvXYRul::exMillimetres, -254) << "-25.4 mm";
        QTest::newRow("point ruler") << stepsText(TzvXYRul::exPoints, 720) << "72.0 pt";
        QTest::newRow("rem ruler") << stepsText(TzvXYRul::exRem, 600) << "6.00 rem";
        QTest::newRow("percent ruler") << stepsText(TzvXYRul::exPercent, 183) << "18.3 %";
        QTest::newRow("angle") << zv::turn::displayText(300) << "30.0°";
        QTest::newRow("negative angle") << zv::turn::displayText(-125) << "-12.5°";
        QTest::newRow("scale") << scale->displayText() << "1:33.3";
        // 237 pixels at 96 per inch are 6.27 cm; times 33.3 that makes 208.8 cm, written as 2.09
        // m.
        QTest::newRow("scaled reading")
            << scaledReadingText(TzvXYRul::unCM, 237, 96, *scale) << "2.09 m";
        QTest::newRow("millimetres") << zv::calibrate::formatMillimetres(85.6) << "85.6";
        QTest::newRow("pixels per inch") << zv::calibrate::formatPixelsPerInch(96.5) << "96.50";
        QTest::newRow("desktop scaling")
            << zv::scaledialog::desktopEntry(1.25)->text << "Desktop scaling 125 %";
        QTest::newRow("spinner's number") << zv::FloatToStr(2.5) << "2.5";
        // The stored forms carry a point as well, so an angle of 305 tenths is kept as "30.5".
        QTest::newRow("stored angle") << zv::turn::storedText(305) << "30.5";
        QTest::newRow("stored scale") << scale->storedText() << "1:33.3";
    }
    void numbers() {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    // What the user types is read with either sign, as in German.
    void entriesTakeEitherSign() {
        // Comparing with a filled optional means that a refused entry fails too, not just a wrong
        // number. Point and comma must both give -125 tenths.
        QCOMPARE(zv::turn::parseEntry(QStringLiteral("-12.5")).tenths, std::optional<int>(-125));
        QCOMPARE(zv::turn::parseEntry(QStringLiteral("-12,5")).tenths, std::optional<int>(-125));
        double v = 0;
        QVERIFY(zv::TryTextToFloat(QStringLiteral("2.5"), v));
        QCOMPARE(v, 2.5);
    }

    void angleDialog() {
        // The dialog takes tenths of a degree: 305 appears as 30.5 in the edit field.
        AngleDialog d(305);
        QCOMPARE(d.windowTitle(), QStringLiteral("Angle"));
        QCOMPARE(d.LabelAngle->text(), QStringLiteral("&Angle in degrees:"));
        QCOMPARE(d.EditAngle->text(), QStringLiteral("30.5"));
        QCOMPARE(d.btnCancel->text(), QStringLiteral("Cancel"));
        // The dialog is never shown; clicking OK in code is enough to run its check, and the
        // complaint appears in the dialog's own label.
        d.EditAngle->setText(QStringLiteral("abc"));
        d.btnOK->click();
        QCOMPARE(d.LabelError->text(),
                 QStringLiteral("That is not an angle. Please enter degrees as a number, with a "
                                "point or a comma, for example 30 or -12.5."));
    }

    // The length in English: a decimal point, and the messages about the entry.
    void lengthDialog() {
        // Lengths go in as pixels and are shown in the ruler's unit: 525 pixels at 96 per inch are
        // 525 / 96 * 2.54 = 13.89 cm. The limits 27 and 1920 become the 0.71 cm and 50.80 cm of
        // the message below.
        LengthDialog::Setup setup;
        setup.pixels = 525;
        setup.units = RulerTypes::unCM;
        setup.resolution = 96.0;
        setup.minimum = 27;
        setup.maximum = 1920;
        LengthDialog d(setup);
        QCOMPARE(d.windowTitle(), QStringLiteral("Length"));
        QCOMPARE(d.LabelLength->text(), QStringLiteral("&Length in cm:"));
        QCOMPARE(d.EditLength->text(), QStringLiteral("13.89"));
        QCOMPARE(d.LabelCurrent->text(), QStringLiteral("Now: 13.89 cm"));
        QCOMPARE(d.btnCancel->text(), QStringLiteral("Cancel"));
        // The same dialog takes three entries in turn, so a refused one must leave it usable. A
        // foreign unit gets its own message instead of the one about the range.
        d.EditLength->setText(QStringLiteral("12.5 %"));
        d.btnOK->click();
        QCOMPARE(d.LabelError->text(),
                 QStringLiteral("The ruler measures in cm: please enter the length in cm."));
        // 60 cm would be about 2268 pixels, above the maximum of 1920.
        d.EditLength->setText(QStringLiteral("60"));
        d.btnOK->click();
        QCOMPARE(d.LabelError->text(),
                 QStringLiteral("The length must lie between 0.71 cm and 50.80 cm."));
        // 15.5 / 2.54 * 96 is 585.8, which is rounded to 586 whole pixels.
        d.EditLength->setText(QStringLiteral("15.5"));
        d.btnOK->click();
        QCOMPARE(d.chosen(), std::optional<int>(586));
    }

    void helpText() {
        // The path handed in is the one the golden file names, so nothing has to be replaced here,
        // unlike in the output of the real program.
        const QByteArray made =
            zv::commandline::helpText(QStringLiteral("/home/anna/.config/zvruler/zvruler.ini"))
                .toUtf8();
        QCOMPARE(made.split('\n'), golden("help-en.txt").split('\n'));
    }

    // The shell's questions are answered before the application object exists, in the
    // language of the environment the program is started in.
    void programAnswersInItsLocale_data() {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QByteArray>("help");
        QTest::addColumn<QByteArray>("complaint");
        const QByteArray english = golden("help-en.txt");
        const QByteArray german = golden("help.txt");
        const QByteArray unknown("zvruler: unknown option '--frobnicate' (see zvruler --help)\n");
        const QByteArray unbekannt(
            "zvruler: unbekannte Option „--frobnicate“ (siehe zvruler --help)\n");
        QTest::newRow("en_US") << QStringList{"LANG=en_US.UTF-8"} << english << unknown;
        QTest::newRow("fr_FR") << QStringList{"LANG=fr_FR.UTF-8"} << english << unknown;
        QTest::newRow("de_DE") << QStringList{"LANG=de_DE.UTF-8"} << german << unbekannt;
        QTest::newRow("C") << QStringList{"LANG=C"} << german << unbekannt;
        QTest::newRow("no locale") << QStringList{} << german << unbekannt;
        // LC_ALL=C beats both LANGUAGE and LANG, although those two ask for English.
        QTest::newRow("LC_ALL=C over LANGUAGE=en")
            << QStringList{"LC_ALL=C.UTF-8", "LANGUAGE=en_US:en", "LANG=en_US.UTF-8"} << german
            << unbekannt;
        QTest::newRow("LC_MESSAGES over LANG")
            << QStringList{"LANG=en_US.UTF-8", "LC_MESSAGES=de_DE.UTF-8"} << german << unbekannt;
        QTest::newRow("LANGUAGE first")
            << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=en_GB:de"} << english << unknown;
    }
    void programAnswersInItsLocale() {
        QFETCH(QStringList, variables);
        QFETCH(QByteArray, help);
        QFETCH(QByteArray, complaint);
        // The child starts from this process's environment, so its locale variables are removed
        // first; otherwise this test's own English LANG would leak into the rows that leave it
        // out. The display variables go as well: with xcb and no display, a program that made its
        // application object before answering would fail.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v :
             {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QLatin1String(v));
        // The text is cut at the first equals sign: the name stands before it, and all the rest is
        // the value, colons included.
        for (const QString& v : variables)
            env.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZV_RULER_EXE), {QStringLiteral("--help")});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(withAnnasSettings(p.readAllStandardOutput()).split('\n'), help.split('\n'));

        // The process object and its environment are used again for the second question. An
        // unknown option ends with code 2 and complains on standard error, while --help ends with
        // 0 and writes to standard output.
        p.start(QStringLiteral(ZV_RULER_EXE), {QStringLiteral("--frobnicate")});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 2);
        QCOMPARE(p.readAllStandardError(), complaint);
    }

    void noDisplaySaidInEnglish() {
        // The locale variables are left alone here, so the child inherits the English locale this
        // test runs under.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess p;
        p.setProcessEnvironment(env);
        // Without arguments there is no question to answer, so the program goes on to open a
        // display and must end with code 1.
        p.start(QStringLiteral(ZV_RULER_EXE), QStringList());
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(p.readAllStandardError(),
                 QByteArray("zvruler: no display on which the ruler can appear (DISPLAY is not "
                            "set)\n"));
    }

    // Both manual pages: the configured page with the lists in its language.
    void manualPages_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QByteArray>("mouse");
        QTest::addColumn<QByteArray>("keys");
        QTest::newRow("English") << ZV_MANPAGE << ZV_MANPAGE_TEMPLATE << golden("man-mouse-en.roff")
                                 << golden("man-keys-en.roff");
        QTest::newRow("German") << ZV_MANPAGE_DE << ZV_MANPAGE_TEMPLATE_DE
                                << golden("man-mouse.roff") << golden("man-keys.roff");
    }
    void manualPages() {
        QFETCH(QString, page);
        QFETCH(QString, configured);
        QFETCH(QByteArray, mouse);
        QFETCH(QByteArray, keys);
        QByteArray expected = fileBytes(configured);
        // The template marks the place of each list with a roff comment line. The marker's line
        // end is replaced too, so the golden text has to bring its own.
        expected.replace(QByteArray(".\\\" zv-mouse\n"), mouse);
        expected.replace(QByteArray(".\\\" zv-keys\n"), keys);
        QCOMPARE(fileBytes(page).split('\n'), expected.split('\n'));
    }

    // A row of the command table whose texts are not marked for the catalogue would stay
    // German in the English menu and help; the compiled catalogue must have every one.
    void everyRowOfTheTableTranslated() {
        // This translator is loaded but not installed, and it is asked directly: it returns an
        // empty text for an unknown source, where tr() would quietly fall back to the German one.
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/zvruler_en.qm")));
        const QStringList texts = zv::commands::sourceTexts();
        // One known text must be in the list, because the loop would pass without checking
        // anything if the list were empty.
        QVERIFY(texts.contains(QStringLiteral("Zentimeter")));
        for (const QString& text : texts)
            QVERIFY2(!english.translate("Commands", text.toUtf8().constData()).isEmpty(),
                     qPrintable(text));
    }

    // A translation keeps the numbered places of its source: one lost would drop a value
    // from the sentence, one too many would show "%2" to the user.
    void catalogueKeepsThePlaces() {
        QFile file(QStringLiteral(ZV_CATALOGUE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        // Kept from one element to the next: in each message the source comes before its
        // translation, so this holds the matching text when the translation is read.
        QString source;
        int messages = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == u"source")
                source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (xml.name() == u"translation") {
                // Text in nested elements is joined in; by default the reader would report an
                // error at the first child element.
                const QString translation =
                    xml.readElementText(QXmlStreamReader::IncludeChildElements);
                QVERIFY2(!translation.isEmpty(), qPrintable(source));
                QVERIFY2(placesOf(translation) == placesOf(source), qPrintable(source));
                ++messages;
            }
        }
        // atEnd() is also true after a parse error, so a broken file would otherwise look like one
        // read to its end.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Guards against a file without any translation, for which the checks in the loop would
        // never run.
        QVERIFY(messages > 0);
    }
};

// The class is declared in a source file, so the code moc generates for it has to be included
// below.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
