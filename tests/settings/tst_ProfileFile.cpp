/*
 * Fixes how an ini file is parsed, edited and stored. The functions and the Document in zv::ini
 * work on bytes in memory; ProfileFile holds a file's text, answers and edits it there, and
 * touches the disk again at commit(). A commit normally fills a temporary file beside the target
 * and renames it into place, but rewrites the target itself where the folder allows no new files.
 * Tables cover the text rules, and the other tests cover links, permissions, leftovers, a kill
 * during a save and things that are not ordinary files.
 */
#include "platform/Exceptions.h"
#include "settings/ProfileFile.h"
#include "tests/common/Files.h"
#include "tests/common/UnusableFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using zvtest::readFile;

void writeAll(const QString& path, const QByteArray& bytes) {
    // A failure here returns from this helper alone; the calling test is marked as failed but goes
    // on.
    QVERIFY(zvtest::writeFile(path, bytes));
}

QString expectedError(const QString& path) {
    // One text for whatever made the write fail, compared whole, so the path has to be right too.
    return QStringLiteral("nach %1 kann nicht geschrieben werden").arg(path);
}

// Permission bits do not stop root: run as root, the body runs in a child process as the
// user "nobody", in a folder handed over to that user. Returns whether the body held.
bool asUnprivileged(const QString& dir, const std::function<bool()>& body) {
    // An ordinary user is already bound by the permission bits, so no child is needed.
    if (::geteuid() != 0) return body();
    constexpr uid_t nobody = 65534;
    // Has to happen while still root. QTemporaryDir makes its folder accessible to its owner
    // alone, so the child could not enter it otherwise.
    if (::chown(QFile::encodeName(dir).constData(), nobody, nobody) != 0) return false;
    // The child works on a copy of memory: what the body changes, such as a write counter, is lost
    // to the parent, so checks on it belong inside the body.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // Nothing may leave the child but its exit status: the test goes on in the parent.
        bool held = false;
        try {
            // The groups and the group id go first, since giving up the user id also gives up the
            // right to change them. If a step fails, the body does not run at all, rather than
            // with root's rights.
            held = ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0 &&
                   body();
        } catch (...) {
        }
        ::_exit(held ? 0 : 1);
    }
    int status = 0;
    // A child that died by a signal has no exit status and counts as a failure, just as a status
    // other than 0 does.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// For checks inside such a body: names the failed condition.
#define EXPECT(ok)                                                                                 \
    do {                                                                                           \
        if (!(ok)) {                                                                               \
            qWarning("line %d: %s", __LINE__, #ok);                                                \
            return false;                                                                          \
        }                                                                                          \
    } while (false)

// False also when commit() goes through without an error; an exception of another type is passed
// on to the caller.
bool failsWith(ProfileFile& file, const QString& path) {
    try {
        file.commit();
    } catch (const EIniFileError& e) {
        return e.message() == expectedError(path);
    }
    return false;
}

} // namespace

class TestProfileFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void duplicatesInLargeAndSmallFiles_data();
    void duplicatesInLargeAndSmallFiles();
    void read_data();
    void read();
    void edit_data();
    void edit();
    void latin1RoundTrip();
    void noOpWriteLeavesFileUntouched();
    void commitWritesOnce();
    void permissionsOfTheFileKept();
    void symbolicLinkKept();
    void leftoversRemovedAtNextCommit();
    void newFileInNewFolderFails();
    void onlyBoundedRegularFilesAreRead_data();
    void onlyBoundedRegularFilesAreRead();
    void fileOfTheLargestSizeIsRead();
    void writeProtectedFolder();
    void writableFileInWriteProtectedFolder();
    void unreadableFileIsNotReplaced();
    void crashBeforeRenameKeepsOldFile();
    void readsSeeWritesBeforeCommit();
};

void TestProfileFile::read_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("fallback");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray basic = "[Lineal]\r\nzvXYRul1.Units=unCM\r\n";
    QTest::newRow("plain") << basic << QByteArray("Lineal") << QByteArray("zvXYRul1.Units")
                           << QByteArray("d") << QByteArray("unCM");
    QTest::newRow("names without case")
        << basic << QByteArray("LINEAL") << QByteArray("ZVXYRUL1.units") << QByteArray("d")
        << QByteArray("unCM");
    // Blanks and tabs are cut at both ends of name and value, while the blank within the value
    // stays.
    QTest::newRow("blanks and tabs trimmed")
        << QByteArray("[S]\n  k \t=  \t v w \t \n") << QByteArray("S") << QByteArray("k")
        << QByteArray("d") << QByteArray("v w");
    // Trimming comes before the quotes are taken off, and what stood between them is not trimmed
    // again. Quotes are thus the way to keep blanks at the ends of a value.
    QTest::newRow("one pair of double quotes")
        << QByteArray("[S]\nk= \" a \" \n") << QByteArray("S") << QByteArray("k") << QByteArray("d")
        << QByteArray(" a ");
    QTest::newRow("single quotes") << QByteArray("[S]\nk='x'\n") << QByteArray("S")
                                   << QByteArray("k") << QByteArray("d") << QByteArray("x");
    QTest::newRow("quotes that do not match stay")
        << QByteArray("[S]\nk=\"x'\n") << QByteArray("S") << QByteArray("k") << QByteArray("d")
        << QByteArray("\"x'");
    QTest::newRow("only the outer pair")
        << QByteArray("[S]\nk=\"\"x\"\"\n") << QByteArray("S") << QByteArray("k") << QByteArray("d")
        << QByteArray("\"x\"");
    // One character cannot be both the opening and the closing quote, so it stays as the value.
    QTest::newRow("lone quote") << QByteArray("[S]\nk=\"\n") << QByteArray("S") << QByteArray("k")
                                << QByteArray("d") << QByteArray("\"");
    QTest::newRow("no inline comments") << QByteArray("[S]\nk=x ;c\n") << QByteArray("S")
                                        << QByteArray("k") << QByteArray("d") << QByteArray("x ;c");
    // The line is split at its first equals sign; the rest belongs to the value.
    QTest::newRow("value holds equals signs")
        << QByteArray("[S]\nItem0=ColorA=0080FF\n") << QByteArray("S") << QByteArray("Item0")
        << QByteArray("d") << QByteArray("ColorA=0080FF");
    // The fallback is for a key that is absent, not for one that is present without a value.
    QTest::newRow("empty value is not the default")
        << QByteArray("[S]\nk=\n") << QByteArray("S") << QByteArray("k") << QByteArray("d")
        << QByteArray("");
    QTest::newRow("commented key") << QByteArray("[S]\n ;k=v\n") << QByteArray("S")
                                   << QByteArray("k") << QByteArray("d") << QByteArray("d");
    QTest::newRow("line without equals is no key")
        << QByteArray("[S]\nk\nk v\n") << QByteArray("S") << QByteArray("k") << QByteArray("d")
        << QByteArray("d");
    QTest::newRow("line with empty key name")
        << QByteArray("[S]\n=v\n") << QByteArray("S") << QByteArray("") << QByteArray("d")
        << QByteArray("d");
    QTest::newRow("before the first section")
        << QByteArray("k=v\n[S]\n") << QByteArray("S") << QByteArray("k") << QByteArray("d")
        << QByteArray("d");
    // The name is the trimmed text between the brackets, and whatever follows on that line is
    // dropped, not read as a key.
    QTest::newRow("blanks in heading, text after it")
        << QByteArray("[ Lineal ] ignored=1\nk=v\n") << QByteArray("Lineal") << QByteArray("k")
        << QByteArray("d") << QByteArray("v");
    QTest::newRow("indented heading") << QByteArray("  [S]\nk=v\n") << QByteArray("S")
                                      << QByteArray("k") << QByteArray("d") << QByteArray("v");
    // Without its closing bracket the line is no heading, so [S] stays open and still owns k.
    QTest::newRow("unclosed bracket opens nothing")
        << QByteArray("[S]\n[T\nk=v\n") << QByteArray("S") << QByteArray("k") << QByteArray("d")
        << QByteArray("v");
    QTest::newRow("key of the next section")
        << QByteArray("[S]\na=1\n[T]\nk=v\n") << QByteArray("S") << QByteArray("k")
        << QByteArray("d") << QByteArray("d");
    QTest::newRow("duplicate key: first") << QByteArray("[S]\nk=1\nK=2\n") << QByteArray("S")
                                          << QByteArray("k") << QByteArray("d") << QByteArray("1");
    // The search ends with the first section of that name; the second is not merged in, so its k
    // is not found.
    QTest::newRow("duplicate section: first only")
        << QByteArray("[S]\na=1\n[s]\nk=2\n") << QByteArray("S") << QByteArray("k")
        << QByteArray("d") << QByteArray("d");
    // The fallback loses blanks at its end but keeps the one at its start.
    QTest::newRow("missing file: default without trailing blanks")
        << QByteArray() << QByteArray("S") << QByteArray("k") << QByteArray(" d \t ")
        << QByteArray(" d");
    QTest::newRow("missing section")
        << basic << QByteArray("Other") << QByteArray("k") << QByteArray("d") << QByteArray("d");
    // Values are cut at 2047 bytes: of 3000 the first 2047 come back, and the next row shows that
    // a value of just that length is returned whole.
    QTest::newRow("long value cut")
        << QByteArray("[S]\nk=" + QByteArray(3000, 'a') + "\n") << QByteArray("S")
        << QByteArray("k") << QByteArray("d") << QByteArray(2047, 'a');
    QTest::newRow("value of exactly 2047")
        << QByteArray("[S]\nk=" + QByteArray(2047, 'b')) << QByteArray("S") << QByteArray("k")
        << QByteArray("d") << QByteArray(2047, 'b');
    QTest::newRow("CR only") << QByteArray("[S]\ra=1\rk=v\r") << QByteArray("S") << QByteArray("k")
                             << QByteArray("d") << QByteArray("v");
    QTest::newRow("LF only") << QByteArray("[S]\na=1\nk=v") << QByteArray("S") << QByteArray("k")
                             << QByteArray("d") << QByteArray("v");
    // Only CR followed by LF is a single line end. The reverse order yields an extra empty line,
    // which does no harm.
    QTest::newRow("LF CR is two line ends")
        << QByteArray("[S]\n\rk=v\n\r") << QByteArray("S") << QByteArray("k") << QByteArray("d")
        << QByteArray("v");
    // If the mark's three bytes were taken as text, the first line would not begin with a bracket
    // and the section would be lost.
    QTest::newRow("byte-order mark skipped")
        << QByteArray("\xEF\xBB\xBF[S]\r\nk=v\r\n") << QByteArray("S") << QByteArray("k")
        << QByteArray("d") << QByteArray("v");
    // Names are folded by Latin-1 letter, with 0xC4 matching 0xE4 and 0xD6 matching 0xF6, but the
    // value's bytes come back as they are.
    QTest::newRow("Latin-1 letters fold")
        << QByteArray("[\xC4nderung]\n\xD6l=\xE4\xFF\n") << QByteArray("\xE4nderung")
        << QByteArray("\xF6L") << QByteArray("d") << QByteArray("\xE4\xFF");
    // 0xD7 and 0xF7 are 32 apart like a capital and its small letter, but they are the
    // multiplication and division signs. Folding the whole range by adding 32 would wrongly make
    // them equal.
    QTest::newRow("multiplication sign does not fold")
        << QByteArray("[S]\n\xD7=1\n") << QByteArray("S") << QByteArray("\xF7") << QByteArray("d")
        << QByteArray("d");
}

void TestProfileFile::read() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, fallback);
    QFETCH(QByteArray, expected);
    QCOMPARE(zv::ini::readValue(text, section, key, fallback), expected);
}

void TestProfileFile::edit_data() {
    // Operations: "w|section|key|value" writes, "e|section" erases.
    QTest::addColumn<QByteArray>("text");
    // Operations run in list order, each on the result of the one before. They are split at the
    // bar, so no name or value in a row may contain one.
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("new file is CRLF without blanks")
        << QByteArray() << QStringList{"w|Lineal|a|1", "w|Lineal|b|", "w|Other|c|3"}
        << QByteArray("[Lineal]\r\na=1\r\nb=\r\n[Other]\r\nc=3\r\n");
    // Only the bytes of the value change. The key's own spelling, the blanks around it, the
    // comment and the mixture of line ends all survive.
    QTest::newRow("replace keeps every other byte")
        << QByteArray("; head\n\n[LINEAL]\n  Key = old \t\n other=1\r\n\n[x]\n")
        << QStringList{"w|lineal|KEY|new"}
        << QByteArray("; head\n\n[LINEAL]\n  Key = new \t\n other=1\r\n\n[x]\n");
    // The quotes belong to the old value and go with it.
    QTest::newRow("replace quoted value") << QByteArray("[A]\r\nk=\"x\"\r\n")
                                          << QStringList{"w|A|k|y"} << QByteArray("[A]\r\nk=y\r\n");
    QTest::newRow("replace with empty")
        << QByteArray("[A]\r\nk=x\r\n") << QStringList{"w|A|k|"} << QByteArray("[A]\r\nk=\r\n");
    // The new key goes below the comment, the last line with text, so the empty lines still
    // separate the section from [B].
    QTest::newRow("new key after last non-blank line")
        << QByteArray("[A]\na=1\n;c\n\n\n[B]\nb=1\n") << QStringList{"w|A|New|2"}
        << QByteArray("[A]\na=1\n;c\nNew=2\n\n\n[B]\nb=1\n");
    QTest::newRow("new key in empty section")
        << QByteArray("[A]\n\n[B]\n") << QStringList{"w|A|k|v"} << QByteArray("[A]\nk=v\n\n[B]\n");
    // The unfinished line is closed first, with the CRLF found earlier in the file, or the new key
    // would run on from a=1.
    QTest::newRow("last line without line end")
        << QByteArray("[A]\r\na=1") << QStringList{"w|A|b|2"}
        << QByteArray("[A]\r\na=1\r\nb=2\r\n");
    QTest::newRow("new section after line without line end")
        << QByteArray("[A]\na=1") << QStringList{"w|B|b|2"} << QByteArray("[A]\na=1\n[B]\nb=2\n");
    QTest::newRow("CR-only file stays CR")
        << QByteArray("[A]\ra=1\r") << QStringList{"w|A|b|2"} << QByteArray("[A]\ra=1\rb=2\r");
    QTest::newRow("first of duplicate keys")
        << QByteArray("[A]\nk=1\nk=2\n") << QStringList{"w|A|K|3"} << QByteArray("[A]\nk=3\nk=2\n");
    // The j in the second section is left alone: reading would not find it there, so the write
    // goes to the first.
    QTest::newRow("first of duplicate sections")
        << QByteArray("[A]\nk=1\n[a]\nj=1\n") << QStringList{"w|A|j|5"}
        << QByteArray("[A]\nk=1\nj=5\n[a]\nj=1\n");
    QTest::newRow("lines before first section untouched")
        << QByteArray("k=0\n[A]\nk=1\n") << QStringList{"w|A|k|2"} << QByteArray("k=0\n[A]\nk=2\n");
    QTest::newRow("same value changes nothing")
        << QByteArray("[A]\n k = v \n") << QStringList{"w|a|K|v"} << QByteArray("[A]\n k = v \n");
    // Comments and empty lines up to the next heading go with the section.
    QTest::newRow("erase section up to next heading")
        << QByteArray("[A]\na=1\n;c\n\n[B]\nb=1\n") << QStringList{"e|a"}
        << QByteArray("[B]\nb=1\n");
    QTest::newRow("erase last section")
        << QByteArray("[A]\na=1\n[B]\nb=1") << QStringList{"e|B"} << QByteArray("[A]\na=1\n");
    // The remaining [B] becomes the first of its name, so its b=2 is what a later read finds.
    QTest::newRow("erase first of duplicates")
        << QByteArray("[B]\nx=1\n[A]\nb=1\n[B]\nb=2\n") << QStringList{"e|b"}
        << QByteArray("[A]\nb=1\n[B]\nb=2\n");
    QTest::newRow("erase missing section")
        << QByteArray("[A]\na=1\n") << QStringList{"e|Z"} << QByteArray("[A]\na=1\n");
    // A section written again after its removal comes back at the end of the file, not in its
    // former place.
    QTest::newRow("erase then write anew")
        << QByteArray("[L.C]\r\nCount=2\r\nItem0=a\r\nItem1=b\r\n[L]\r\nx=1\r\n")
        << QStringList{"e|L.C", "w|L.C|Count|1", "w|L.C|Item0|z"}
        << QByteArray("[L]\r\nx=1\r\n[L.C]\r\nCount=1\r\nItem0=z\r\n");
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xEF\xBB\xBF[A]\r\na=1\r\n") << QStringList{"w|A|a|2", "w|B|b|3"}
        << QByteArray("\xEF\xBB\xBF[A]\r\na=2\r\n[B]\r\nb=3\r\n");
    // Apart from the mark this counts as a new file, so its lines end in CRLF.
    QTest::newRow("file of a byte-order mark only")
        << QByteArray("\xEF\xBB\xBF") << QStringList{"w|A|k|v"}
        << QByteArray("\xEF\xBB\xBF[A]\r\nk=v\r\n");
    // Blanks around the new value are dropped, those already around the equals sign stay, and a
    // new key gets none.
    QTest::newRow("value written without blanks around it")
        << QByteArray("[A]\r\nk = x\r\n") << QStringList{"w|A|k| \t y \t", "w|A|j|  z "}
        << QByteArray("[A]\r\nk = y\r\nj=z\r\n");
    // Left in place, the line breaks would split the value into lines that read as something else.
    QTest::newRow("line break in value becomes blank")
        << QByteArray() << QStringList{"w|A|k|x\ny\rz"} << QByteArray("[A]\r\nk=x y z\r\n");
    // Several edits of one text: each moves what follows it.
    QTest::newRow("edits move later sections")
        << QByteArray("[A]\na=1\n[B]\nb=1\n")
        << QStringList{"w|A|a|12345", "w|B|b|x", "w|B|c|y", "w|A|n|z", "w|b|C|yy"}
        << QByteArray("[A]\na=12345\nn=z\n[B]\nb=x\nc=yy\n");
    // The value ends the text, grows from one byte to three and is then followed by another key;
    // places noted at the first write are wrong by the last.
    QTest::newRow("value that ends the file grows, then a key")
        << QByteArray("[A]\na=1") << QStringList{"w|A|a|222", "w|A|b|3", "w|A|a|4"}
        << QByteArray("[A]\na=4\nb=3\n");
    // Removing [B] moves [C] up and the new key in [A] moves it down again; the new [B] must still
    // land at the very end.
    QTest::newRow("erase, then edit around the gap")
        << QByteArray("[A]\na=1\n[B]\nb=1\n[C]\nc=1\n")
        << QStringList{"e|B", "w|C|c|22", "w|A|n|0", "w|B|b|2"}
        << QByteArray("[A]\na=1\nn=0\n[C]\nc=22\n[B]\nb=2\n");
    // The line end for new lines is judged from the text as it stands: once [X] is gone, the first
    // one left is CRLF.
    QTest::newRow("erase the section that held the first line end")
        << QByteArray("[X]\nx=1\n[A]\r\na=1\r\n") << QStringList{"e|X", "w|A|b|2"}
        << QByteArray("[A]\r\na=1\r\nb=2\r\n");
    // New lines end in CR, as the first line does. The CR after k=v meets the LF of the empty line
    // and the two now read as one CRLF, so j=w goes after the pair.
    QTest::newRow("new line's lone CR joins a following LF")
        << QByteArray("[X]\r[A]\n\n") << QStringList{"w|A|k|v", "w|A|j|w"}
        << QByteArray("[X]\r[A]\nk=v\r\nj=w\r");
    // The line just written reads as a comment, so the second write does not find it and adds
    // another.
    QTest::newRow("key name that reads as a comment")
        << QByteArray() << QStringList{"w|A|;k|v", "w|A|;k|w"}
        << QByteArray("[A]\r\n;k=v\r\n;k=w\r\n");
    // Reading ends the name at the first bracket, so the heading [a]b] is section "a". The second
    // write finds no "a]b" and adds a section, while the write to "a" changes k in the first one.
    QTest::newRow("section name with a bracket")
        << QByteArray() << QStringList{"w|a]b|k|v", "w|a]b|k|w", "w|a|k|x"}
        << QByteArray("[a]b]\r\nk=x\r\n[a]b]\r\nk=w\r\n");
}

namespace {
QByteArray applyOps(QByteArray text, const QStringList& ops) {
    for (const QString& op : ops) {
        // Empty parts are kept, so "w|A|k|" still yields four parts, the last being the empty
        // value.
        const QStringList f = op.split(QLatin1Char('|'));
        if (f[0] == QLatin1String("w"))
            text = zv::ini::writeValue(text, f[1].toLatin1(), f[2].toLatin1(), f[3].toLatin1());
        else
            text = zv::ini::removeSection(text, f[1].toLatin1());
    }
    return text;
}
} // namespace

void TestProfileFile::edit() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, ops);
    QFETCH(QByteArray, expected);
    // One text edited step by step, and each step on the text split anew, agree.
    QCOMPARE(applyOps(text, ops), expected);

    // The same through the file, which must come out byte for byte alike.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    // A null text stands for a missing file, so nothing is created and commit() has to make the
    // file itself.
    if (!text.isNull()) writeAll(path, text);
    ProfileFile file(path);
    for (const QString& op : ops) {
        const QStringList f = op.split(QLatin1Char('|'));
        if (f[0] == QLatin1String("w"))
            file.setValue(f[1], f[2], f[3]);
        else
            file.removeSection(f[1]);
    }
    // Judged by the resulting text, not by the number of calls: a row that ends where it began
    // reports no change.
    QCOMPARE(file.changed(), expected != text);
    file.commit();
    QCOMPARE(readFile(path), expected);
}

void TestProfileFile::latin1RoundTrip() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    QByteArray all;
    // Starts at the blank, so control characters and with them line breaks stay out of the value.
    for (int b = 0x20; b < 0x100; ++b)
        all += char(b);
    const QString value = QString::fromLatin1(all).trimmed();
    ProfileFile file(path);
    file.setValue(QStringLiteral("S"), QStringLiteral("k"), value);
    QCOMPARE(file.value(QStringLiteral("S"), QStringLiteral("k"), QString()), value);
    file.commit();
    // mid(1) drops the leading blank that trimmed() took off. The 223 bytes from 0x21 to 0xFF must
    // then stand in the file unconverted.
    QVERIFY(readFile(path).contains(all.mid(1)));
    // A second object has to read from the disk, so this does not merely repeat the answer from
    // memory.
    QCOMPARE(ProfileFile(path).value(QStringLiteral("S"), QStringLiteral("k"), QString()), value);
}

void TestProfileFile::noOpWriteLeavesFileUntouched() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    writeAll(path, "[A]\nk=v\n[C]\nCount=1\nItem0=x\n");
    // Far enough back that a rewrite would show even in whole seconds.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const qint64 before = QFileInfo(path).lastModified().toSecsSinceEpoch();
    int writes = 0;
    // The callback runs when a commit has content to write, which makes it a counter of real
    // writes.
    ProfileFile file(path, [&] { ++writes; });
    file.setValue(QStringLiteral("a"), QStringLiteral("K"), QStringLiteral("v"));
    file.removeSection(QStringLiteral("missing"));
    // Erased and written back as it was, as the custom colours are at every save.
    file.removeSection(QStringLiteral("C"));
    file.setValue(QStringLiteral("C"), QStringLiteral("Count"), QStringLiteral("1"));
    file.setValue(QStringLiteral("C"), QStringLiteral("Item0"), QStringLiteral("x"));
    // Holds because [C] is the last section: it is added back at the end, where it stood. From the
    // middle of the file it would move and count as a change.
    QVERIFY(!file.changed());
    file.commit();
    QCOMPARE(writes, 0);
    QCOMPARE(QFileInfo(path).lastModified().toSecsSinceEpoch(), before);
    // Hidden files are listed too, since the names of the temporary files begin with a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"zvruler.ini"});
}

void TestProfileFile::commitWritesOnce() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    int writes = 0;
    ProfileFile file(path, [&] { ++writes; });
    // 40 writes on 20 keys, so each key is set twice, k0 first to 0 and then to 20; all of it must
    // end in a single write.
    for (int i = 0; i < 40; ++i)
        file.setValue(QStringLiteral("S"), QStringLiteral("k%1").arg(i % 20), QString::number(i));
    QVERIFY(!QFileInfo::exists(path)); // nothing reaches the disk before the commit
    file.commit();
    QCOMPARE(writes, 1);
    // With nothing changed since the last commit there is nothing to write.
    file.commit();
    QCOMPARE(writes, 1);
    file.setValue(QStringLiteral("S"), QStringLiteral("k0"), QStringLiteral("new"));
    file.commit();
    QCOMPARE(writes, 2);
    QCOMPARE(ProfileFile(path).value(QStringLiteral("S"), QStringLiteral("k0"), QString()),
             QStringLiteral("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"zvruler.ini"});
}

void TestProfileFile::permissionsOfTheFileKept() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    writeAll(path, "[A]\nk=1\n");
    // Mode 0640, which differs from the 0644 of a new file below, so a replacement that did not
    // take over the old permissions would be noticed.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(path, mode));
    ProfileFile file(path);
    file.setValue(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    file.commit();
    // Qt also reports the rights of the current user as separate flags, which are masked out
    // before comparing.
    QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), mode);

    // A new file gets what the umask leaves of read and write for all.
    const mode_t mask = ::umask(022);
    ProfileFile fresh(dir.filePath(QStringLiteral("new.ini")));
    fresh.setValue(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"));
    fresh.commit();
    ::umask(mask);
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(dir.filePath(QStringLiteral("new.ini"))).constData(), &st),
             0);
    // 0666 & ~022 = 0644.
    QCOMPARE(st.st_mode & 0777, mode_t(0644));
}

void TestProfileFile::symbolicLinkKept() {
    // The file behind the link is replaced; the link stays a link.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString real = dir.filePath(QStringLiteral("real/settings.ini"));
    const QString link = dir.filePath(QStringLiteral("zvruler.ini"));
    writeAll(real, "[A]\nk=1\n");
    // The target is relative and so counts from the link's folder, whatever the current folder of
    // the process is.
    QVERIFY(QFile::link(QStringLiteral("real/settings.ini"), link));
    ProfileFile file(link);
    QCOMPARE(file.value(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("1"));
    file.setValue(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    file.commit();
    QVERIFY(QFileInfo(link).isSymLink());
    // The new content must be in the real file; a rename over the link's own path would have left
    // k=1 here.
    QCOMPARE(readFile(real), QByteArray("[A]\nk=2\n"));
}

void TestProfileFile::leftoversRemovedAtNextCommit() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    writeAll(path, "[A]\nk=1\n");
    // Two left by interrupted commits, one still being written by another copy (locked),
    // and files that only look alike.
    const QStringList stale{".zvruler.ini.tmp-Ab3xYz", ".zvruler.ini.tmp-000000"};
    // A leftover is the file's name between a dot and ".tmp-", with six characters after it.
    // "short" has five, and the last two names belong to something else; "locked" has six and is
    // spared by its lock alone.
    const QStringList kept{".zvruler.ini.tmp-locked", ".zvruler.ini.tmp-short",
                           "zvruler.ini.backup", ".other.ini.tmp-Ab3xYz"};
    for (const QString& name : stale + kept)
        writeAll(dir.filePath(name), "x");
    const int locked =
        ::open(QFile::encodeName(dir.filePath(".zvruler.ini.tmp-locked")).constData(), O_RDONLY);
    QVERIFY(locked >= 0);
    // A flock() lock belongs to one opening of the file, so it also holds against a second opening
    // within this same process.
    QCOMPARE(::flock(locked, LOCK_EX), 0);

    ProfileFile file(path);
    file.setValue(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    file.commit();
    ::close(locked);
    QStringList expected = kept;
    expected << "zvruler.ini";
    // Puts the names in the order in which the folder listing returns them.
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

void TestProfileFile::newFileInNewFolderFails() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/zvruler.ini"));
    // A missing folder reads like an empty file. ProfileFile does not make the folder, so the
    // trouble first shows at the commit.
    ProfileFile file(path);
    QCOMPARE(file.value(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
             QStringLiteral("d"));
    file.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    try {
        file.commit();
        QFAIL("no error raised");
    } catch (const EIniFileError& e) {
        QCOMPARE(e.message(), expectedError(path));
    }
}

void TestProfileFile::onlyBoundedRegularFilesAreRead_data() {
    // Each row makes something in place of the file, which must read as empty without
    // blocking and must never be replaced.
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("link to a folder") << "folderlink";
    QTest::newRow("link that leads nowhere") << "dangling";
    QTest::newRow("50 MB file") << "50MB";
    QTest::newRow("one byte over 4 MiB") << "4MiB+1";
}

void TestProfileFile::onlyBoundedRegularFilesAreRead() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    const QByteArray p = QFile::encodeName(path);
    // Would answer k with 1 if it were read, so getting the default back shows that the file was
    // refused.
    const QByteArray head = "[S]\nk=1\n";
    if (kind == "4MiB+1") {
        writeAll(path, head);
        // Growing a file fills it with zero bytes, so its beginning stays valid and its size is
        // the sole reason to refuse it.
        QVERIFY(QFile::resize(path, ProfileFile::MaxFileSize + 1));
    } else {
        QVERIFY(zvtest::placeUnusable(path, kind, head));
    }
    struct stat before = {};
    // lstat() looks at a link itself and not at its target, so it also works for a link that leads
    // nowhere.
    QCOMPARE(::lstat(p.constData(), &before), 0);

    ProfileFile file(path);
    QCOMPARE(file.value(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
             QStringLiteral("d"));
    // Accepted in memory without complaint; the refusal comes from commit().
    file.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
    try {
        file.commit();
        QFAIL("no error raised");
    } catch (const EIniFileError& e) {
        QCOMPARE(e.message(), expectedError(path));
    }

    struct stat after = {};
    QCOMPARE(::lstat(p.constData(), &after), 0);
    // A rename over the path would change the inode, and writing in place would change the size or
    // the time.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    if (S_ISREG(after.st_mode)) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Only the beginning is read back, as the file may be 50 MB long.
        QCOMPARE(f.read(head.size()), head);
    }
    // The System filter is needed to list a FIFO or a broken link. A single name means no
    // temporary file was left behind.
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"zvruler.ini"});
}

void TestProfileFile::fileOfTheLargestSizeIsRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    QByteArray text = "[S]\nk=1\n";
    text += QByteArray(ProfileFile::MaxFileSize - text.size() - 6, ';') + "\nj=22\n";
    QCOMPARE(text.size(), ProfileFile::MaxFileSize);
    writeAll(path, text);
    ProfileFile file(path);
    QCOMPARE(file.value(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("1"));
    QCOMPARE(file.value(QStringLiteral("S"), QStringLiteral("j"), QString()), QStringLiteral("22"));
    file.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
    file.commit();
    // The new value is as long as the old one, so the result is again exactly at the limit and can
    // still be read next time.
    QCOMPARE(readFile(path), QByteArray(text).replace("k=1", "k=2"));
}

void TestProfileFile::writeProtectedFolder() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    QVERIFY(asUnprivileged(dir.path(), [&] {
        // The folder can still be entered and listed but takes no new file, so neither a temporary
        // file nor the settings file can be made.
        EXPECT(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        ProfileFile file(path);
        file.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        EXPECT(failsWith(file, path));
        EXPECT(!QFileInfo::exists(path));
        return true;
    }));
}

void TestProfileFile::writableFileInWriteProtectedFolder() {
    // Rewritten in place, in one write, and cut to the new length.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    QVERIFY(asUnprivileged(dir.path(), [&] {
        writeAll(path, "[A]\r\nk=1\r\nlonger=than what follows\r\n");
        EXPECT(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        int writes = 0;
        ProfileFile file(path, [&] { ++writes; });
        file.setValue(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
        // Drops the long line too, so the text shrinks from 36 bytes to 10; if the file were not
        // cut, remains of the old text would follow.
        file.removeSection(QStringLiteral("A"));
        file.setValue(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
        file.commit();
        // Given back before the checks, as a failed one returns at once and would leave a folder
        // that an ordinary user could not clear.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        EXPECT(writes == 1);
        EXPECT(readFile(path) == QByteArray("[A]\r\nk=2\r\n"));
        return true;
    }));
}

void TestProfileFile::unreadableFileIsNotReplaced() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    QVERIFY(asUnprivileged(dir.path(), [&] {
        writeAll(path, "[A]\r\nk=1\r\n");
        // The file can be written but not read, in a folder that would permit a replacement.
        // Replacing it would lose keys that were never seen, so the commit has to fail.
        EXPECT(QFile::setPermissions(path, QFileDevice::WriteOwner));
        ProfileFile file(path);
        file.setValue(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("2"));
        EXPECT(failsWith(file, path));
        // Reading is allowed again so that the unchanged content can be compared.
        EXPECT(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        EXPECT(readFile(path) == QByteArray("[A]\r\nk=1\r\n"));
        return true;
    }));
}

void TestProfileFile::crashBeforeRenameKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    const QByteArray old = "[Lineal]\r\nzvXYRul1.Units=unCM\r\n";
    writeAll(path, old);

    // A child process dies by SIGKILL with the new content complete in the temporary file
    // but not yet in place.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The callback runs when the temporary file is filled but not yet renamed. SIGKILL cannot
        // be caught, so no clean-up code gets a chance to run.
        ProfileFile file(path, [] { ::raise(SIGKILL); });
        file.setValue(QStringLiteral("Lineal"), QStringLiteral("zvXYRul1.Units"),
                      QStringLiteral("unPica") + QString(5000, QLatin1Char('x')));
        file.commit();
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // A normal exit would mean that the callback was not reached and the test had shown nothing.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGKILL);

    QCOMPARE(readFile(path), old);
    // The old file and the dead child's temporary one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    ProfileFile file(path);
    QCOMPARE(file.value(QStringLiteral("Lineal"), QStringLiteral("zvXYRul1.Units"), QString()),
             QStringLiteral("unCM"));
    // The next save goes through and takes the leftover temporary file away.
    file.setValue(QStringLiteral("Lineal"), QStringLiteral("zvXYRul1.Units"),
                  QStringLiteral("unPica"));
    // Any lock the child held ended with it, so its file no longer counts as being written and can
    // be removed.
    file.commit();
    QCOMPARE(readFile(path), QByteArray("[Lineal]\r\nzvXYRul1.Units=unPica\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"zvruler.ini"});
}

void TestProfileFile::readsSeeWritesBeforeCommit() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    writeAll(path, "[A]\nk=1\n");
    ProfileFile held(path);
    QCOMPARE(held.value(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("1"));
    // Changes of the file by others after the read do not count.
    writeAll(path, "[A]\nk=9\n");
    held.setValue(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    QCOMPARE(held.value(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("2"));
    // Until the commit the disk still shows the other writer's value.
    QCOMPARE(readFile(path), QByteArray("[A]\nk=9\n"));
    held.commit();
    // The held text goes out whole and is not merged with the file, so the 9 is lost.
    QCOMPARE(readFile(path), QByteArray("[A]\nk=2\n"));
}

void TestProfileFile::duplicatesInLargeAndSmallFiles_data() {
    QTest::addColumn<int>("count");
    // Few names are searched, many are looked up through hash tables: the same rules.
    QTest::newRow("few") << 3;
    QTest::newRow("many") << 200;
}

// Of sections and keys of the same name (case and Latin-1 letters aside) the first counts,
// also after edits; a deleted key takes its duplicates with it.
void TestProfileFile::duplicatesInLargeAndSmallFiles() {
    QFETCH(int, count);
    // The two section names at either end of the list differ in case alone, 0xC4 against 0xE4, and
    // so are duplicates with count other sections between them.
    QByteArray text = "[S\xC4]\nk=first\n";
    for (int i = 0; i < count; ++i)
        text += "[s" + QByteArray::number(i) + "]\nx=1\n";
    text += "[s\xE4]\nk=second\n[Big]\n";
    for (int i = 0; i < count; ++i)
        text += "key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    // Repeats key0, which already holds 0, and adds a second pair of duplicates whose names differ
    // in a Latin-1 letter.
    text += "KEY0=dup\nK\xD6=a\nk\xF6=b\n";
    zv::ini::Document doc(text);
    QCOMPARE(doc.find("s\xE4", "K"), std::optional<QByteArray>("first"));
    QCOMPARE(doc.find("big", "key0"), std::optional<QByteArray>("0"));
    QCOMPARE(doc.find("big", "k\xF6"), std::optional<QByteArray>("a"));
    // The keys run from key0 to count - 1, so with 3 of them key3 is the first that is missing.
    QCOMPARE(doc.find("big", "key" + QByteArray::number(count)), std::nullopt);
    const auto entries = doc.entries("BIG");
    // The numbered keys and one more for the pair with 0xD6 and 0xF6; the repeats are left out.
    // That makes 4 for the small table and 201 for the large one.
    QCOMPARE(entries.size(), count + 1);
    // Names come back as the file spells them, in the file's order.
    QCOMPARE(entries.back(), std::make_pair(QByteArray("K\xD6"), QByteArray("a")));

    doc.write("BIG", "Key0", "new");
    doc.write("big", "added", "1");
    doc.write("S\xE4", "k", "changed");
    QCOMPARE(doc.find("big", "KEY0"), std::optional<QByteArray>("new"));
    QCOMPARE(doc.find("big", "added"), std::optional<QByteArray>("1"));
    QVERIFY(doc.text().contains("[S\xC4]\nk=changed\n"));
    QVERIFY(doc.text().contains("[s\xE4]\nk=second\n"));
    // Writing changes the first key and leaves its repeat in the text.
    QVERIFY(doc.text().contains("KEY0=dup\n"));

    // Removing just the first would bring the repeat's value to light, so both lines have to go.
    doc.removeKey("big", "key0");
    QCOMPARE(doc.find("big", "key0"), std::nullopt);
    QVERIFY(!doc.text().contains("KEY0=dup"));
    // Sections behave otherwise: the first one goes alone, and the second becomes the one that is
    // found.
    doc.removeSection("s\xC4");
    QCOMPARE(doc.find("S\xC4", "k"), std::optional<QByteArray>("second"));
    // After all these edits the document must agree with one built afresh from its own text, in
    // its bytes as well as in its entries.
    QCOMPARE(doc.text(), zv::ini::Document(doc.text()).text());
    QCOMPARE(doc.entries("big"), zv::ini::Document(doc.text()).entries("big"));
}

QTEST_MAIN(TestProfileFile)
#include "tst_ProfileFile.moc"
