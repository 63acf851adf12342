#include "settings/AtomicFile.h"
#include "tests/common/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

// The order in which a replacement reaches the disk, seen in the system calls themselves:
// this program's own fsync, fdatasync and rename stand in front of the C library's, log
// each call with the file it is about, and pass it on. Only a file whose new content is on
// the disk before its name changes, and a folder synced after it, survive a power cut.
namespace {

struct Call {
    QString what;       // "fsync", "rename"
    QString path;       // the file or folder synced, or the new name
    QString from;       // the renamed file's old name
    QByteArray content; // what a synced file held at that moment
};

QList<Call>* g_calls = nullptr;

QString pathOfFd(int fd) {
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
}

template <typename F> F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

void logSync(int fd) {
    if (!g_calls) return;
    const QString path = pathOfFd(fd);
    g_calls->append({QStringLiteral("fsync"), path, QString(),
                     QFileInfo(path).isDir() ? QByteArray() : zvtest::readFile(path)});
}

} // namespace

extern "C" int fsync(int fd) {
    logSync(fd);
    static const auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    logSync(fd);
    static const auto real = next<int (*)(int)>("fdatasync");
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    if (g_calls)
        g_calls->append({QStringLiteral("rename"),
                         QFileInfo(QString::fromLocal8Bit(to)).absoluteFilePath(),
                         QFileInfo(QString::fromLocal8Bit(from)).absoluteFilePath(),
                         {}});
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

class TestAtomicSync : public QObject {
    Q_OBJECT

    // The calls made while replacing `path` with `bytes`.
    static QList<Call> replaceLogged(const QString& path, const QByteArray& bytes) {
        QList<Call> calls;
        g_calls = &calls;
        const bool ok = zv::file::replace(path, bytes);
        g_calls = nullptr;
        if (!ok) qWarning("the replacement failed");
        return calls;
    }

    static QString describe(const QList<Call>& calls) {
        QStringList s;
        for (const Call& c : calls)
            s << c.what + QLatin1Char(' ') + (c.from.isEmpty() ? QString() : c.from + " -> ") +
                     c.path;
        return s.join(QStringLiteral("; "));
    }

    // Synced temporary file with the whole new content, renamed over `target`, then the
    // target's folder synced; nothing else synced or renamed.
    static void verifyOrder(const QList<Call>& calls, const QString& target,
                            const QByteArray& bytes) {
        QVERIFY2(calls.size() == 3, qPrintable(describe(calls)));
        const QString folder = QFileInfo(target).absolutePath();
        QCOMPARE(calls[0].what, QStringLiteral("fsync"));
        QCOMPARE(QFileInfo(calls[0].path).absolutePath(), folder);
        QVERIFY2(calls[0].path != target, qPrintable(describe(calls)));
        QCOMPARE(calls[0].content, bytes);
        QCOMPARE(calls[1].what, QStringLiteral("rename"));
        QCOMPARE(calls[1].from, calls[0].path);
        QCOMPARE(calls[1].path, target);
        QCOMPARE(calls[2].what, QStringLiteral("fsync"));
        QCOMPARE(calls[2].path, folder);
    }

private Q_SLOTS:
    void newContentSyncedBeforeTheRenameAndFolderAfter_data() {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("new file") << QByteArray()
                                  << QByteArray("[Lineal]\r\nzvXYRul1.Units=unCM\r\n");
        QTest::newRow("file replaced")
            << QByteArray("[Lineal]\r\nzvXYRul1.Units=unCM\r\n")
            << QByteArray("[Lineal]\r\nzvXYRul1.Units=unPica\r\n") + QByteArray(10000, 'x');
        QTest::newRow("emptied") << QByteArray("[Lineal]\r\n") << QByteArray();
    }
    void newContentSyncedBeforeTheRenameAndFolderAfter() {
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path =
            QFileInfo(dir.filePath(QStringLiteral("zvruler.ini"))).absoluteFilePath();
        if (!old.isEmpty()) QVERIFY(zvtest::writeFile(path, old));
        const QList<Call> calls = replaceLogged(path, bytes);
        verifyOrder(calls, path, bytes);
        QCOMPARE(zvtest::readFile(path), bytes);
    }

    // Through a symbolic link the file it leads to is replaced: its folder is the one synced.
    void throughALinkTheLinkedFilesFolderIsSynced() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
        const QString target =
            QFileInfo(dir.filePath(QStringLiteral("real/zvruler.ini"))).absoluteFilePath();
        const QString link = dir.filePath(QStringLiteral("zvruler.ini"));
        QVERIFY(zvtest::writeFile(target, "[Lineal]\r\n"));
        QVERIFY(QFile::link(target, link));
        const QByteArray bytes = "[Lineal]\r\nzvXYRul1.Units=unCM\r\n";
        const QList<Call> calls = replaceLogged(link, bytes);
        verifyOrder(calls, target, bytes);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(zvtest::readFile(link), bytes);
    }
};

QTEST_MAIN(TestAtomicSync)
#include "tst_atomicsync.moc"
