#include "platform/Application.h"
#include "platform/Compositor.h"
#include "ruler/RulerModel.h"
#include "ruler/RulerValues.h"
#include "tests/common/Files.h"
#include "window/Lineal.h"
#include "window/Rulers.h"

#include <QFile>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

// A ruler's values as one value: the owner's rules and signal, a window made from values,
// and what "Neues Lineal" copies. Every value is either copied or named as not copied, and
// every key the settings store for a ruler stands for one of them, so that a new value
// cannot be stored yet forgotten by the copy.
class TestRulerValues : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QStringList m_errors;

    static bool copied(RulerValue id) {
        return std::find(RulerValues::kCopied.begin(), RulerValues::kCopied.end(), id) !=
               RulerValues::kCopied.end();
    }

    // Differs from a new ruler in every value.
    static RulerValues changedValues() {
        RulerValues v;
        v.scale.units = RulerTypes::unInches;
        v.scale.positionH = RulerTypes::alhTop;
        v.scale.color = 0x123456;
        v.scale.offset = 7;
        v.scale.offsetUnit = RulerTypes::unInch128;
        v.font.name = QStringLiteral("DejaVu Serif");
        v.font.height = -15;
        v.length = 333;
        v.place = QPoint(101, 121);
        v.framed = true;
        v.stayOnTop = false;
        v.angle = 300;
        v.drawingScale = *DrawingScale::of(1, 50);
        v.opacity = 50;
        v.scale.extraUnit = RulerTypes::exMillimetres;
        return v;
    }

    // The keys of a section with their values.
    QMap<QString, QString> section(const QString& name) const {
        QMap<QString, QString> keys;
        const QByteArray ini = zvtest::readFile(m_dir.filePath(QStringLiteral("zvruler.ini")));
        for (const QString& line : zvtest::sectionsOf(ini).value('[' + name + ']')) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq > 0) keys.insert(line.left(eq), line.mid(eq + 1));
        }
        return keys;
    }

    // The ruler value each stored key of a ruler's sections stands for; none for what is
    // no value of the ruler. A key the settings learn must be named here, and with it
    // whether a copy takes it.
    static std::optional<std::optional<RulerValue>> valueOfKey(const QString& key) {
        static const QMap<QString, std::optional<RulerValue>> keys{
            {QStringLiteral("Vertikal.Checked"), RulerValue::Orientation},
            {QStringLiteral("zvXYRul1.Color"), RulerValue::Color},
            {QStringLiteral("zvXYRul1.Offset"), RulerValue::Offset},
            {QStringLiteral("zvXYRul1.OffsetUnit"), RulerValue::OffsetUnit},
            {QStringLiteral("zvXYRul1.PositionH"), RulerValue::Edge},
            {QStringLiteral("zvXYRul1.PositionV"), RulerValue::Edge},
            // The ruler's size: its length along its axis, and its thickness, which the
            // window's shape sets.
            {QStringLiteral("zvXYRul1.Width"), RulerValue::Length},
            {QStringLiteral("zvXYRul1.Height"), RulerValue::Length},
            {QStringLiteral("zvXYRul1.Units"), RulerValue::Units},
            {QStringLiteral("ActionVordergrund.Checked"), RulerValue::StayOnTop},
            {QStringLiteral("NormalPos"), RulerValue::Place},
            {QStringLiteral("Massstab"), RulerValue::Scale},
            {QStringLiteral("Winkel"), RulerValue::Angle},
            {QStringLiteral("Deckkraft"), RulerValue::Opacity},
            {QStringLiteral("Einheit"), RulerValue::ExtraUnit},
            // The placement's flags and show state, the window's fixed colour and the
            // screen's resolution: no value of the ruler.
            {QStringLiteral("Flags"), std::nullopt},
            {QStringLiteral("ShowCmd"), std::nullopt},
            {QStringLiteral("Color"), std::nullopt},
            {QStringLiteral("PixelsPerInch"), std::nullopt},
        };
        if (key.startsWith(QStringLiteral("zvXYRul1.Font"))) return {RulerValue::Font};
        if (!keys.contains(key)) return std::nullopt;
        return keys.value(key);
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        QFile::remove(m_dir.filePath(QStringLiteral("zvruler.ini")));
        m_errors.clear();
        TApplication::setTitle(QStringLiteral("Zelvor Lineal"));
        TApplication::setErrorReporter(
            [this](const QString& text, const QString&) { m_errors << text; });
        zv::setCompositionProbe([] { return true; });
    }
    void cleanup() {
        TApplication::setErrorReporter({});
        zv::setCompositionProbe({});
    }

    // Each value's case takes that value and nothing else.
    void takeMovesOneValueEach() {
        const RulerValues fresh;
        const RulerValues changed = changedValues();
        for (int i = 0; i < kRulerValueCount; ++i) {
            const auto id = RulerValue(i);
            RulerValues one = fresh;
            one.take(id, changed);
            QVERIFY2(one != fresh, qPrintable(QString::number(i)));
            // Taking it again from the fresh values undoes it: nothing else moved.
            one.take(id, fresh);
            QVERIFY2(one == fresh, qPrintable(QString::number(i)));
        }
        QCOMPARE(changed.copiedOnto(fresh).place, fresh.place);
        QCOMPARE(changed.copiedOnto(fresh).angle, changed.angle);
    }

    // Writing a value the model has changes nothing and says nothing; a change says which
    // value changed, once.
    void modelSaysWhatChanged() {
        RulerModel model;
        QSignalSpy spy(&model, &RulerModel::changed);
        model.setUnits(RulerValues().scale.units);
        model.setOpacity(100);
        model.setAngle(3600);
        model.setPositionH(RulerTypes::alhBottom);
        QCOMPARE(spy.count(), 0);

        model.setPositionH(RulerTypes::alhTop);
        model.setPositionV(RulerTypes::alvLeft);
        model.setPositionV(RulerTypes::alvRight);
        model.setOpacity(60);
        model.setAngle(-3590);
        model.font()->setSize(12);
        QList<RulerValue> ids;
        for (const QList<QVariant>& s : std::as_const(spy))
            ids << s.at(0).value<RulerValue>();
        QCOMPARE(ids,
                 (QList<RulerValue>{RulerValue::Edge, RulerValue::Orientation, RulerValue::Edge,
                                    RulerValue::Opacity, RulerValue::Angle, RulerValue::Font}));
        QCOMPARE(model.state().positionH, RulerTypes::alhNone);
        QVERIFY(!model.state().hRuler);
        QCOMPARE(model.opacity(), 50);
        QCOMPARE(model.angle(), 10);
    }

    // The extra unit is a value of its own: the ruler's units stay as they were, and a unit
    // of the four set again leaves it alone (ending it is the commands' business).
    void modelKeepsExtraUnitApart() {
        RulerModel model;
        QSignalSpy spy(&model, &RulerModel::changed);
        model.setExtraUnit(RulerTypes::exNone);
        QCOMPARE(spy.count(), 0);
        model.setExtraUnit(RulerTypes::exMillimetres);
        model.setExtraUnit(RulerTypes::exMillimetres);
        model.setUnits(RulerTypes::unPica);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).value<RulerValue>(), RulerValue::ExtraUnit);
        QCOMPARE(model.state().extraUnit, RulerTypes::exMillimetres);
        QCOMPARE(model.state().units, RulerTypes::unPica);
        RulerValues values;
        model.fill(values);
        RulerModel other;
        other.take(values);
        QCOMPARE(other.state(), model.state());
    }

    // A window given values shows them all: those of the ruler, those of the window.
    void windowMadeFromValues() {
        zv::Rulers rulers(m_dir.path());
        TFormLineal& w = *rulers.openStored();
        const RulerValues v = changedValues();
        w.takeValues(v);
        QCOMPARE(w.values(), v);
        QCOMPARE(w.zvXYRul1->Units(), RulerTypes::unInches);
        QCOMPARE(w.zvXYRul1->PositionH(), RulerTypes::alhTop);
        QVERIFY(w.framed());
        QVERIFY(!w.stayOnTop());
        QCOMPARE(w.zvXYRul1->Width(), 333);
        QVERIFY(w.zvXYRul1->bodyAlpha() < 255);
        QVERIFY(m_errors.isEmpty());
    }

    // The copy takes every copied value and keeps a new ruler's others; on the file, its
    // sections differ from the original's only in keys of values not copied, and every key
    // stands for a value.
    void copyByValues() {
        {
            zv::Rulers rulers(m_dir.path());
            TFormLineal& first = *rulers.openStored();
            RulerValues v = changedValues();
            v.framed = false; // a framed ruler cannot also be turned
            first.takeValues(v);
            TFormLineal* copy = rulers.openCopyOf(first);
            QVERIFY(copy);
            const RulerValues got = copy->values();
            for (int i = 0; i < kRulerValueCount; ++i) {
                const auto id = RulerValue(i);
                RulerValues expected = got;
                expected.take(id, copied(id) ? first.values() : got);
                QVERIFY2(expected == got, qPrintable(QString::number(i)));
            }
            QCOMPARE(got.place, QPoint(131, 151));
            QCOMPARE(got.stayOnTop, true);
            rulers.endProgram();
        }
        for (const auto& [one, two] :
             {std::pair{QStringLiteral("Lineal"), QStringLiteral("Lineal 2")},
              std::pair{QStringLiteral("Messhilfen"), QStringLiteral("Messhilfen 2")}}) {
            const QMap<QString, QString> a = section(one);
            const QMap<QString, QString> b = section(two);
            QVERIFY(!b.isEmpty());
            for (const QString& key : b.keys()) {
                const auto value = valueOfKey(key);
                if (one == QStringLiteral("Messhilfen") && !value) continue; // the choices
                QVERIFY2(value.has_value(), qPrintable(two + ": " + key));
                const bool same = a.value(key) == b.value(key);
                if (!*value || !copied(**value)) continue;
                QVERIFY2(same, qPrintable(two + ": " + key + "=" + b.value(key) + " against " +
                                          a.value(key)));
            }
        }
        QVERIFY(m_errors.isEmpty());
    }
};

QTEST_MAIN(TestRulerValues)
#include "tst_rulervalues.moc"
