#include "tests/window/WindowFixture.h"
#include "window/Commands.h"

#include <QtTest>

using zv::commands::Command;
using zv::commands::Mark;

// The commands by id, and who holds each check mark: the row for the units, the orientation
// and the frame (their actions stay unchecked), the action for every other mark, which its
// row only shows.
class TestCommandMarks : public QObject {
    Q_OBJECT

    // Gives the value a mark shows through the mark. A unit's mark goes off only when
    // another unit is chosen: the units are one value, the ruler's. So are the opacities.
    static void setValue(Commands& commands, Cmd cmd, bool on) {
        static const QList<Cmd> units{Cmd::Zentimeter, Cmd::Inches, Cmd::Pixel,   Cmd::Picas,
                                      Cmd::Millimeter, Cmd::Punkte, Cmd::Prozent, Cmd::Rem};
        static const QList<Cmd> opacities{Cmd::Deckkraft100, Cmd::Deckkraft90, Cmd::Deckkraft75,
                                          Cmd::Deckkraft50, Cmd::Deckkraft25};
        if (units.contains(cmd) && !on)
            commands.setMarked(cmd == Cmd::Pixel ? Cmd::Zentimeter : Cmd::Pixel, true);
        else if (opacities.contains(cmd) && !on)
            commands.setMarked(cmd == Cmd::Deckkraft50 ? Cmd::Deckkraft25 : Cmd::Deckkraft50, true);
        else
            commands.setMarked(cmd, on);
    }

private Q_SLOTS:
    void eachIdHasItsRowActionAndItem() {
        WindowFixture w;
        const Commands& commands = w.f().commands();
        QSet<QString> names;
        for (int i = 0; i < zv::commands::kCommandCount; ++i) {
            const Cmd id = Cmd(i);
            const Command& c = zv::commands::find(id);
            QCOMPARE(c.id, id);
            QVERIFY2(!names.contains(c.name()), qPrintable(c.name()));
            names << c.name();
            TAction* action = commands.action(id);
            QCOMPARE(action ? action->objectName() : QString(), c.action);
            if (action) QCOMPARE(commands.action(c.action), action);
            TMenuItem* item = commands.item(id);
            if (c.place == zv::commands::Place::KeysOnly) {
                QVERIFY(!item);
            } else {
                QVERIFY2(item, qPrintable(c.item));
                QCOMPARE(item->objectName(), c.item);
                QCOMPARE(commands.item(c.item), item);
            }
        }
    }

    void marksHaveOneHolder_data() {
        QTest::addColumn<int>("id");
        for (const Command& c : zv::commands::table())
            if (c.kind == zv::commands::RowKind::Command && c.checkable())
                QTest::newRow(qPrintable(c.name())) << int(c.id);
    }
    void marksHaveOneHolder() {
        QFETCH(int, id);
        const Cmd cmd = Cmd(id);
        WindowFixture w;
        Commands& commands = w.f().commands();
        const Mark mark = zv::commands::find(cmd).mark;
        TMenuItem* item = commands.item(cmd);
        TAction* action = commands.action(cmd);
        QVERIFY(item);
        for (const bool on : {true, false, true, false}) {
            setValue(commands, cmd, on);
            QCOMPARE(commands.marked(cmd), on);
            QCOMPARE(item->Checked(), on);
            // What the menu shows: a mark only when checked.
            QCOMPARE(item->isChecked(), on);
            QCOMPARE(item->isCheckable(), on);
            if (mark == Mark::Action)
                QCOMPARE(action->Checked(), on);
            else if (action)
                QVERIFY(!action->Checked());
        }
        // The settings store writes a mark through the property of its owner's name: a row
        // that shows its action's mark hands the value on to the action.
        QVERIFY(item->setProperty("Checked", true));
        QVERIFY(commands.marked(cmd));
        QVERIFY(item->isChecked());
        if (mark == Mark::Action) {
            QVERIFY(action->setProperty("Checked", false));
            QVERIFY(!item->Checked());
            QVERIFY(!item->isChecked());
        }
    }
};

QTEST_MAIN(TestCommandMarks)
#include "tst_commandmarks.moc"
