#include "platform/Exceptions.h"
#include "settings/ProfileFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

bool runningAsRoot() {
    return ::geteuid() == 0;
}

QString expectedError(const QString& path) {
    return QStringLiteral("nach %1 kann nicht geschrieben werden").arg(path);
}

} // namespace

class TestProfileFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void edit_data();
    void edit();
    void latin1RoundTrip();
    void noOpWriteLeavesFileUntouched();
    void newFileInNewFolderFails();
    void directoryInPlaceOfFileFails();
    void writeProtectedFolder();
    void writableFileInWriteProtectedFolder();
    void unreadableFileIsNotReplaced();
    void crashBeforeRenameKeepsOldFile();
    void heldContentFollowsWrites();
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
    QTest::newRow("blanks and tabs trimmed")
        << QByteArray("[S]\n  k \t=  \t v w \t \n") << QByteArray("S") << QByteArray("k")
        << QByteArray("d") << QByteArray("v w");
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
    QTest::newRow("lone quote") << QByteArray("[S]\nk=\"\n") << QByteArray("S") << QByteArray("k")
                                << QByteArray("d") << QByteArray("\"");
    QTest::newRow("no inline comments") << QByteArray("[S]\nk=x ;c\n") << QByteArray("S")
                                        << QByteArray("k") << QByteArray("d") << QByteArray("x ;c");
    QTest::newRow("value holds equals signs")
        << QByteArray("[S]\nItem0=ColorA=0080FF\n") << QByteArray("S") << QByteArray("Item0")
        << QByteArray("d") << QByteArray("ColorA=0080FF");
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
    QTest::newRow("blanks in heading, text after it")
        << QByteArray("[ Lineal ] ignored=1\nk=v\n") << QByteArray("Lineal") << QByteArray("k")
        << QByteArray("d") << QByteArray("v");
    QTest::newRow("indented heading") << QByteArray("  [S]\nk=v\n") << QByteArray("S")
                                      << QByteArray("k") << QByteArray("d") << QByteArray("v");
    QTest::newRow("unclosed bracket opens nothing")
        << QByteArray("[S]\n[T\nk=v\n") << QByteArray("S") << QByteArray("k") << QByteArray("d")
        << QByteArray("v");
    QTest::newRow("key of the next section")
        << QByteArray("[S]\na=1\n[T]\nk=v\n") << QByteArray("S") << QByteArray("k")
        << QByteArray("d") << QByteArray("d");
    QTest::newRow("duplicate key: first") << QByteArray("[S]\nk=1\nK=2\n") << QByteArray("S")
                                          << QByteArray("k") << QByteArray("d") << QByteArray("1");
    QTest::newRow("duplicate section: first only")
        << QByteArray("[S]\na=1\n[s]\nk=2\n") << QByteArray("S") << QByteArray("k")
        << QByteArray("d") << QByteArray("d");
    QTest::newRow("missing file: default without trailing blanks")
        << QByteArray() << QByteArray("S") << QByteArray("k") << QByteArray(" d \t ")
        << QByteArray(" d");
    QTest::newRow("missing section")
        << basic << QByteArray("Other") << QByteArray("k") << QByteArray("d") << QByteArray("d");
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
    QTest::newRow("LF CR is two line ends")
        << QByteArray("[S]\n\rk=v\n\r") << QByteArray("S") << QByteArray("k") << QByteArray("d")
        << QByteArray("v");
    QTest::newRow("byte-order mark skipped")
        << QByteArray("\xEF\xBB\xBF[S]\r\nk=v\r\n") << QByteArray("S") << QByteArray("k")
        << QByteArray("d") << QByteArray("v");
    QTest::newRow("Latin-1 letters fold")
        << QByteArray("[\xC4nderung]\n\xD6l=\xE4\xFF\n") << QByteArray("\xE4nderung")
        << QByteArray("\xF6L") << QByteArray("d") << QByteArray("\xE4\xFF");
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
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("new file is CRLF without blanks")
        << QByteArray() << QStringList{"w|Lineal|a|1", "w|Lineal|b|", "w|Other|c|3"}
        << QByteArray("[Lineal]\r\na=1\r\nb=\r\n[Other]\r\nc=3\r\n");
    QTest::newRow("replace keeps every other byte")
        << QByteArray("; head\n\n[LINEAL]\n  Key = old \t\n other=1\r\n\n[x]\n")
        << QStringList{"w|lineal|KEY|new"}
        << QByteArray("; head\n\n[LINEAL]\n  Key = new \t\n other=1\r\n\n[x]\n");
    QTest::newRow("replace quoted value") << QByteArray("[A]\r\nk=\"x\"\r\n")
                                          << QStringList{"w|A|k|y"} << QByteArray("[A]\r\nk=y\r\n");
    QTest::newRow("replace with empty")
        << QByteArray("[A]\r\nk=x\r\n") << QStringList{"w|A|k|"} << QByteArray("[A]\r\nk=\r\n");
    QTest::newRow("new key after last non-blank line")
        << QByteArray("[A]\na=1\n;c\n\n\n[B]\nb=1\n") << QStringList{"w|A|New|2"}
        << QByteArray("[A]\na=1\n;c\nNew=2\n\n\n[B]\nb=1\n");
    QTest::newRow("new key in empty section")
        << QByteArray("[A]\n\n[B]\n") << QStringList{"w|A|k|v"} << QByteArray("[A]\nk=v\n\n[B]\n");
    QTest::newRow("last line without line end")
        << QByteArray("[A]\r\na=1") << QStringList{"w|A|b|2"}
        << QByteArray("[A]\r\na=1\r\nb=2\r\n");
    QTest::newRow("new section after line without line end")
        << QByteArray("[A]\na=1") << QStringList{"w|B|b|2"} << QByteArray("[A]\na=1\n[B]\nb=2\n");
    QTest::newRow("CR-only file stays CR")
        << QByteArray("[A]\ra=1\r") << QStringList{"w|A|b|2"} << QByteArray("[A]\ra=1\rb=2\r");
    QTest::newRow("first of duplicate keys")
        << QByteArray("[A]\nk=1\nk=2\n") << QStringList{"w|A|K|3"} << QByteArray("[A]\nk=3\nk=2\n");
    QTest::newRow("first of duplicate sections")
        << QByteArray("[A]\nk=1\n[a]\nj=1\n") << QStringList{"w|A|j|5"}
        << QByteArray("[A]\nk=1\nj=5\n[a]\nj=1\n");
    QTest::newRow("lines before first section untouched")
        << QByteArray("k=0\n[A]\nk=1\n") << QStringList{"w|A|k|2"} << QByteArray("k=0\n[A]\nk=2\n");
    QTest::newRow("same value changes nothing")
        << QByteArray("[A]\n k = v \n") << QStringList{"w|a|K|v"} << QByteArray("[A]\n k = v \n");
    QTest::newRow("erase section up to next heading")
        << QByteArray("[A]\na=1\n;c\n\n[B]\nb=1\n") << QStringList{"e|a"}
        << QByteArray("[B]\nb=1\n");
    QTest::newRow("erase last section")
        << QByteArray("[A]\na=1\n[B]\nb=1") << QStringList{"e|B"} << QByteArray("[A]\na=1\n");
    QTest::newRow("erase first of duplicates")
        << QByteArray("[B]\nx=1\n[A]\nb=1\n[B]\nb=2\n") << QStringList{"e|b"}
        << QByteArray("[A]\nb=1\n[B]\nb=2\n");
    QTest::newRow("erase missing section")
        << QByteArray("[A]\na=1\n") << QStringList{"e|Z"} << QByteArray("[A]\na=1\n");
    QTest::newRow("erase then write anew")
        << QByteArray("[L.C]\r\nCount=2\r\nItem0=a\r\nItem1=b\r\n[L]\r\nx=1\r\n")
        << QStringList{"e|L.C", "w|L.C|Count|1", "w|L.C|Item0|z"}
        << QByteArray("[L]\r\nx=1\r\n[L.C]\r\nCount=1\r\nItem0=z\r\n");
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xEF\xBB\xBF[A]\r\na=1\r\n") << QStringList{"w|A|a|2", "w|B|b|3"}
        << QByteArray("\xEF\xBB\xBF[A]\r\na=2\r\n[B]\r\nb=3\r\n");
    QTest::newRow("file of a byte-order mark only")
        << QByteArray("\xEF\xBB\xBF") << QStringList{"w|A|k|v"}
        << QByteArray("\xEF\xBB\xBF[A]\r\nk=v\r\n");
    QTest::newRow("value written without blanks around it")
        << QByteArray("[A]\r\nk = x\r\n") << QStringList{"w|A|k| \t y \t", "w|A|j|  z "}
        << QByteArray("[A]\r\nk = y\r\nj=z\r\n");
    QTest::newRow("line break in value becomes blank")
        << QByteArray() << QStringList{"w|A|k|x\ny\rz"} << QByteArray("[A]\r\nk=x y z\r\n");
}

namespace {
QByteArray applyOps(QByteArray text, const QStringList& ops) {
    for (const QString& op : ops) {
        const QStringList f = op.split(QLatin1Char('|'));
        if (f[0] == QLatin1String("w"))
            text = zv::ini::writeValue(text, f[1].toLatin1(), f[2].toLatin1(), f[3].toLatin1());
        else
            text = zv::ini::eraseSection(text, f[1].toLatin1());
    }
    return text;
}
} // namespace

void TestProfileFile::edit() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, ops);
    QFETCH(QByteArray, expected);
    QCOMPARE(applyOps(text, ops), expected);

    // The same through the file, which must come out byte for byte alike.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    if (!text.isNull()) writeAll(path, text);
    ProfileFile file(path);
    for (const QString& op : ops) {
        const QStringList f = op.split(QLatin1Char('|'));
        if (f[0] == QLatin1String("w"))
            file.writeString(f[1], f[2], f[3]);
        else
            file.eraseSection(f[1]);
    }
    QCOMPARE(readAll(path), expected);
}

void TestProfileFile::latin1RoundTrip() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    QByteArray all;
    for (int b = 0x20; b < 0x100; ++b)
        all += char(b);
    const QString value = QString::fromLatin1(all).trimmed();
    ProfileFile file(path);
    file.writeString(QStringLiteral("S"), QStringLiteral("k"), value);
    QCOMPARE(file.readString(QStringLiteral("S"), QStringLiteral("k"), QString()), value);
    QVERIFY(readAll(path).contains(all.mid(1)));
}

void TestProfileFile::noOpWriteLeavesFileUntouched() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    writeAll(path, "[A]\nk=v\n");
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const qint64 before = QFileInfo(path).lastModified().toSecsSinceEpoch();
    ProfileFile file(path);
    file.writeString(QStringLiteral("a"), QStringLiteral("K"), QStringLiteral("v"));
    file.eraseSection(QStringLiteral("missing"));
    QCOMPARE(QFileInfo(path).lastModified().toSecsSinceEpoch(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"zvruler.ini"});
}

void TestProfileFile::newFileInNewFolderFails() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/zvruler.ini"));
    ProfileFile file(path);
    QCOMPARE(file.readString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
             QStringLiteral("d"));
    try {
        file.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        QFAIL("no error raised");
    } catch (const EIniFileError& e) {
        QCOMPARE(e.message(), expectedError(path));
    }
}

void TestProfileFile::directoryInPlaceOfFileFails() {
    // Holds for root as well, unlike permission bits.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("zvruler.ini")));
    ProfileFile file(path);
    QCOMPARE(file.readString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
             QStringLiteral("d"));
    QVERIFY_THROWS_EXCEPTION(
        EIniFileError,
        file.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    QVERIFY(QFileInfo(path).isDir());
}

void TestProfileFile::writeProtectedFolder() {
    if (runningAsRoot()) QSKIP("permission bits do not stop root");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ProfileFile file(path);
    try {
        file.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        QFAIL("no error raised");
    } catch (const EIniFileError& e) {
        QCOMPARE(e.message(), expectedError(path));
    }
    QVERIFY(!QFileInfo::exists(path));
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestProfileFile::writableFileInWriteProtectedFolder() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    writeAll(path, "[A]\r\nk=1\r\n");
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ProfileFile file(path);
    file.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(readAll(path), QByteArray("[A]\r\nk=2\r\n"));
}

void TestProfileFile::unreadableFileIsNotReplaced() {
    if (runningAsRoot()) QSKIP("permission bits do not stop root");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    writeAll(path, "[A]\r\nk=1\r\n");
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    ProfileFile file(path);
    QVERIFY_THROWS_EXCEPTION(
        EIniFileError,
        file.writeString(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("2")));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(readAll(path), QByteArray("[A]\r\nk=1\r\n"));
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
        ProfileFile::setBeforeCommitHook([] { ::raise(SIGKILL); });
        ProfileFile file(path);
        file.writeString(QStringLiteral("Lineal"), QStringLiteral("zvXYRul1.Units"),
                         QStringLiteral("unPica") + QString(5000, QLatin1Char('x')));
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGKILL);

    QCOMPARE(readAll(path), old);
    ProfileFile file(path);
    QCOMPARE(file.readString(QStringLiteral("Lineal"), QStringLiteral("zvXYRul1.Units"), QString()),
             QStringLiteral("unCM"));
    // The next save goes through in spite of the leftover temporary file.
    file.writeString(QStringLiteral("Lineal"), QStringLiteral("zvXYRul1.Units"),
                     QStringLiteral("unPica"));
    QCOMPARE(readAll(path), QByteArray("[Lineal]\r\nzvXYRul1.Units=unPica\r\n"));
}

void TestProfileFile::heldContentFollowsWrites() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvruler.ini"));
    writeAll(path, "[A]\nk=1\n");
    ProfileFile held(path, true);
    QCOMPARE(held.readString(QStringLiteral("A"), QStringLiteral("k"), QString()),
             QStringLiteral("1"));
    held.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    QCOMPARE(held.readString(QStringLiteral("A"), QStringLiteral("k"), QString()),
             QStringLiteral("2"));
    QCOMPARE(readAll(path), QByteArray("[A]\nk=2\n"));
}

QTEST_MAIN(TestProfileFile)
#include "tst_ProfileFile.moc"
