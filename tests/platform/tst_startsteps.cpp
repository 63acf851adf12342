#include "platform/StartSteps.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The steps of a start, as the start-up benchmark reads them: a line for each step in the
// order reached, on a clock that does not go back, and nothing once the last step is marked.
class TestStartSteps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachStepALineUpToTheLast() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("steps"));
        // Read once, at the first step: set before it, as the benchmark's launcher does.
        qputenv("ZV_START_STEPS", QFile::encodeName(path));
        zv::startsteps::mark("main");
        zv::startsteps::mark("display checked");
        zv::startsteps::finish("first paint");
        zv::startsteps::mark("after the start");
        zv::startsteps::finish("after the start");

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.last(), QByteArray());
        QStringList names;
        double before = 0;
        for (qsizetype i = 0; i < 3; ++i) {
            const qsizetype space = lines[i].lastIndexOf(' ');
            QVERIFY(space > 0);
            names << QString::fromUtf8(lines[i].left(space));
            bool ok = false;
            const double ms = lines[i].mid(space + 1).toDouble(&ok);
            QVERIFY(ok);
            QVERIFY(ms >= before);
            before = ms;
        }
        QCOMPARE(names, (QStringList{QStringLiteral("main"), QStringLiteral("display checked"),
                                     QStringLiteral("first paint")}));
    }
};

QTEST_GUILESS_MAIN(TestStartSteps)
#include "tst_startsteps.moc"
