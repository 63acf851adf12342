/*
 * Checks where the settings file is put and how its folder comes into being. The work is split in
 * two: probe() gathers facts from the disk and the environment, and choose() turns such facts into
 * a path. The choice can therefore be tested from a table with made-up paths, while probing runs
 * against temporary folders and environment variables set for one scope. The last tests follow
 * makeFolderFor() and the store that depends on it: modes of new and existing folders, the error
 * when no folder can be made, and no folder at all for a mere read.
 */
#include "platform/Exceptions.h"
#include "settings/Location.h"
#include "settings/OvcIniFileStore.h"
#include "tests/common/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using zv::location::Facts;

namespace {

bool runningAsRoot() {
    // The effective user id is asked for because it decides which file access the system grants.
    return ::geteuid() == 0;
}

using zvtest::modeOf;

bool setMode(const QString& path, int mode) {
    // chmod() is not subject to the umask, so the path ends up with exactly these bits.
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// Sets an environment variable for the life of a scope; nullopt unsets it.
class ScopedEnv {
public:
    // The old state is saved by the initialisers, before the body changes the variable. A separate
    // flag records whether it was set, as an empty value and an unset variable are different
    // things to restore.
    ScopedEnv(const char* name, const std::optional<QByteArray>& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // Runs also when a failed check leaves the test early, so a changed variable does not leak
    // into the next row.
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Held as a pointer, so the name must outlive the object; the string literals used here do.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

enum class FileThere { None, Writable, ReadOnly };

} // namespace

// Lets QTest carry these types in table columns. The macro has to stand outside any namespace,
// which is why it follows the unnamed one.
Q_DECLARE_METATYPE(FileThere)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TestLocation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls the _data slot first to fill the table, then the slot of the same name once for
    // each row.
    void choose_data();
    void choose();
    void probeFileAndFolder_data();
    void probeFileAndFolder();
    void probeEnvironment_data();
    void probeEnvironment();
    void folderCreatedWithOwnerOnlyMode();
    void existingFolderKeepsItsMode();
    void blockedFolderFailsTheWrite();
    void storeCreatesTheFolderOnlyWhenWriting();
};

// The rows pin one order of choice. The file beside the executable wins if it can be written or if
// its folder can; otherwise an absolute XDG_CONFIG_HOME is used, and failing that .config in the
// home folder.
void TestLocation::choose_data() {
    QTest::addColumn<bool>("besideExists");
    QTest::addColumn<bool>("besideWritable");
    QTest::addColumn<bool>("exeDirWritable");
    QTest::addColumn<QString>("xdgConfigHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected");

    const QString beside = QStringLiteral("/opt/zv/bin/zvruler.ini");
    const QString homeConfig = QStringLiteral("/home/anna/.config/zvruler/zvruler.ini");
    const QString anna = QStringLiteral("/home/anna");

    // Beside the executable: the portable copy, our per-user install, the tests.
    QTest::newRow("file exists, folder read-only")
        << true << true << false << QString() << anna << beside;
    QTest::newRow("folder writable, no file")
        << false << false << true << QString() << anna << beside;
    QTest::newRow("folder writable, XDG_CONFIG_HOME set plays no part")
        << false << false << true << QStringLiteral("/srv/cfg") << anna << beside;
    // Its writes then fail and are reported, as in any write-protected place.
    QTest::newRow("read-only file, folder writable")
        << true << false << true << QString() << anna << beside;

    // Elsewhere: the packaged program in /usr/bin.
    QTest::newRow("neither, XDG_CONFIG_HOME unset")
        << false << false << false << QString() << anna << homeConfig;
    QTest::newRow("neither, XDG_CONFIG_HOME set")
        << false << false << false << QStringLiteral("/srv/cfg") << anna
        << QStringLiteral("/srv/cfg/zvruler/zvruler.ini");
    // The paths are compared as text, so a trailing slash must not turn into a double one.
    QTest::newRow("neither, XDG_CONFIG_HOME with trailing slash")
        << false << false << false << QStringLiteral("/srv/cfg/") << anna
        << QStringLiteral("/srv/cfg/zvruler/zvruler.ini");
    // A relative value would lead to a different file for each folder the program is started from,
    // so it counts as unset.
    QTest::newRow("neither, XDG_CONFIG_HOME relative")
        << false << false << false << QStringLiteral("cfg") << anna << homeConfig;
    QTest::newRow("neither, XDG_CONFIG_HOME dot-relative")
        << false << false << false << QStringLiteral("./cfg") << anna << homeConfig;
    QTest::newRow("neither, home with trailing slash")
        << false << false << false << QString() << QStringLiteral("/home/anna/") << homeConfig;
    // A file that root left in /usr/bin must not take every other user's settings along.
    QTest::newRow("read-only file in read-only folder")
        << true << false << false << QString() << anna << homeConfig;
}

void TestLocation::choose() {
    QFETCH(bool, besideExists);
    QFETCH(bool, besideWritable);
    QFETCH(bool, exeDirWritable);
    QFETCH(QString, xdgConfigHome);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    Facts facts;
    // Just a name in the table's paths: choose() gets its answers from the other fields, and the
    // folder need not exist.
    facts.exeDir = QStringLiteral("/opt/zv/bin");
    facts.besideExists = besideExists;
    facts.besideWritable = besideWritable;
    facts.exeDirWritable = exeDirWritable;
    facts.xdgConfigHome = xdgConfigHome;
    facts.home = home;
    QCOMPARE(zv::location::choose(facts), expected);
}

void TestLocation::probeFileAndFolder_data() {
    QTest::addColumn<FileThere>("file");
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("besideExists");
    QTest::addColumn<bool>("besideWritable");
    QTest::addColumn<bool>("exeDirWritable");

    // Without a file besideWritable is false, even where one could be made; that possibility shows
    // in exeDirWritable alone.
    QTest::newRow("no file, folder writable") << FileThere::None << true << false << false << true;
    QTest::newRow("file, folder writable") << FileThere::Writable << true << true << true << true;
    // File and folder permissions are separate: a file made earlier stays writable after its
    // folder is closed.
    QTest::newRow("file, folder read-only")
        << FileThere::Writable << false << true << true << false;
    QTest::newRow("no file, folder read-only")
        << FileThere::None << false << false << false << false;
    QTest::newRow("read-only file, folder read-only")
        << FileThere::ReadOnly << false << true << false << false;
}

void TestLocation::probeFileAndFolder() {
    QFETCH(FileThere, file);
    QFETCH(bool, folderWritable);
    QFETCH(bool, besideExists);
    QFETCH(bool, besideWritable);
    QFETCH(bool, exeDirWritable);
    if (runningAsRoot() && (!folderWritable || file == FileThere::ReadOnly))
        QSKIP("permission bits do not stop root");

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("zvruler.ini"));
    if (file != FileThere::None) {
        QVERIFY(zvtest::writeFile(ini, {}));
        if (file == FileThere::ReadOnly) QVERIFY(setMode(ini, 0444));
    }
    // Comes after the file is made, since nothing can be created in a folder of mode 0555.
    if (!folderWritable) QVERIFY(setMode(dir.path(), 0555));
    const Facts facts = zv::location::probe(dir.path());
    // Restored before the first comparison: a failing one returns at once, and the temporary
    // folder could not then be cleared.
    QVERIFY(setMode(dir.path(), 0755));

    QCOMPARE(facts.exeDir, dir.path());
    QCOMPARE(facts.besideExists, besideExists);
    QCOMPARE(facts.besideWritable, besideWritable);
    QCOMPARE(facts.exeDirWritable, exeDirWritable);
}

void TestLocation::probeEnvironment_data() {
    QTest::addColumn<std::optional<QByteArray>>("xdg");
    QTest::addColumn<std::optional<QByteArray>>("home");
    QTest::addColumn<QString>("expectedXdg");
    QTest::addColumn<QString>("expectedHome");

    // The account's home folder comes from the user database, which may have no entry; the
    // expectation is then empty and the rows that need it are skipped.
    const passwd* pw = ::getpwuid(::getuid());
    const QString account = pw && pw->pw_dir ? QFile::decodeName(pw->pw_dir) : QString();
    const QByteArray anna("/home/anna");

    QTest::newRow("XDG_CONFIG_HOME set")
        << std::optional<QByteArray>("/srv/cfg") << std::optional(anna)
        << QStringLiteral("/srv/cfg") << QStringLiteral("/home/anna");
    QTest::newRow("XDG_CONFIG_HOME unset") << std::optional<QByteArray>() << std::optional(anna)
                                           << QString() << QStringLiteral("/home/anna");
    // Taken as set; choose() decides that a relative value does not count.
    QTest::newRow("XDG_CONFIG_HOME relative")
        << std::optional<QByteArray>("cfg") << std::optional(anna) << QStringLiteral("cfg")
        << QStringLiteral("/home/anna");
    // Without a usable HOME the account's home folder.
    QTest::newRow("HOME unset") << std::optional<QByteArray>() << std::optional<QByteArray>()
                                << QString() << account;
    // A relative HOME is passed over at once in favour of the account's folder, unlike a relative
    // XDG_CONFIG_HOME, which is handed on as it is.
    QTest::newRow("HOME relative")
        << std::optional<QByteArray>() << std::optional<QByteArray>("x") << QString() << account;
}

void TestLocation::probeEnvironment() {
    QFETCH(std::optional<QByteArray>, xdg);
    QFETCH(std::optional<QByteArray>, home);
    QFETCH(QString, expectedXdg);
    QFETCH(QString, expectedHome);
    if (expectedHome.isEmpty()) QSKIP("this account has no home folder");

    // Both need a name: a temporary would restore the variable at the end of this line, before
    // probe() looks at it.
    const ScopedEnv setXdg("XDG_CONFIG_HOME", xdg);
    const ScopedEnv setHome("HOME", home);
    QTemporaryDir dir;
    const Facts facts = zv::location::probe(dir.path());
    QCOMPARE(facts.xdgConfigHome, expectedXdg);
    QCOMPARE(facts.home, expectedHome);
}

void TestLocation::folderCreatedWithOwnerOnlyMode() {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral(".config"));
    const QString file = config + QStringLiteral("/zvruler/zvruler.ini");
    // The usual umask, which would leave a folder made with 0777 readable by everyone.
    const mode_t old = ::umask(022);
    // The result is only kept here and checked after the umask is back, because a failed check
    // would return and leave the changed umask to later tests.
    const bool made = zv::location::makeFolderFor(file);
    ::umask(old);
    QVERIFY(made);
    // Both levels were missing and both must come out as 0700; the umask alone would have made
    // them 0777 & ~022 = 0755.
    QCOMPARE(modeOf(config), 0700);
    QCOMPARE(modeOf(config + QStringLiteral("/zvruler")), 0700);
    // Folders are made, the file itself is not.
    QVERIFY(!QFileInfo::exists(file));
}

void TestLocation::existingFolderKeepsItsMode() {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral(".config"));
    QVERIFY(QDir().mkdir(config));
    QVERIFY(setMode(config, 0755));
    // One call meets both cases: .config exists and keeps 0755, the zvruler folder below it is new
    // and gets 0700.
    QVERIFY(zv::location::makeFolderFor(config + QStringLiteral("/zvruler/zvruler.ini")));
    QCOMPARE(modeOf(config), 0755);
    QCOMPARE(modeOf(config + QStringLiteral("/zvruler")), 0700);
}

void TestLocation::blockedFolderFailsTheWrite() {
    // A file where the folder should be: no folder can be made, whoever runs the test.
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("zvruler"));
    QVERIFY(zvtest::writeFile(blocker, {}));
    const QString file = blocker + QStringLiteral("/zvruler.ini");
    QVERIFY(!zv::location::makeFolderFor(file));

    // The store then reports it as any failed write, with the file's full path.
    TOvcIniFileStore store;
    // The blocking file is named as the store's directory, so the store's own path comes out equal
    // to the one expected in the message.
    store.setDirectory(blocker);
    try {
        store.WriteString(QStringLiteral("Lineal"), QStringLiteral("k"), QStringLiteral("v"));
        QFAIL("no error raised");
    } catch (const EIniFileError& e) {
        QCOMPARE(e.message(), QStringLiteral("nach %1 kann nicht geschrieben werden").arg(file));
    }
    // Failing must not include clearing the blocking file out of the way.
    QVERIFY(QFileInfo(blocker).isFile());
}

void TestLocation::storeCreatesTheFolderOnlyWhenWriting() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("config/zvruler"));
    TOvcIniFileStore store;
    store.setDirectory(folder);
    {
        const StoreOpener open(&store);
        QCOMPARE(
            store.ReadString(QStringLiteral("Lineal"), QStringLiteral("k"), QStringLiteral("d")),
            QStringLiteral("d"));
    }
    // Looks at the upper of the two missing folders, so even a half-made path would be noticed.
    // Closing the store after a mere read must leave nothing behind either.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("config"))));

    {
        const StoreOpener open(&store);
        store.WriteInteger(QStringLiteral("Lineal"), QStringLiteral("k"), 7);
    }
    // Checked after the scope has ended, when the opener has closed the store and the write must
    // have reached the disk.
    QCOMPARE(modeOf(folder), 0700);
    QCOMPARE(zvtest::readFile(folder + QStringLiteral("/zvruler.ini")),
             QByteArray("[Lineal]\r\nk=7\r\n"));
}

QTEST_MAIN(TestLocation)
#include "tst_Location.moc"
