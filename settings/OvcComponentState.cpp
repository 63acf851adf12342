#include "settings/OvcComponentState.h"

#include "settings/OvcIniFileStore.h"
#include "settings/ValueForms.h"

#include <QMetaProperty>
#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace zv::forms;

// A list longer than this cannot come from a colour dialog; the cap keeps a damaged count
// from filling memory with empty lines.
constexpr int MaxListLines = 65536;
// Objects held by objects: deep enough for any font, shallow enough for a cycle.
constexpr int MaxObjectDepth = 4;

enum class Kind { None, Boolean, Whole, Enumeration, Set, Text, Object, Lines };

Kind kindOf(const QMetaProperty& p) {
    const QMetaType t = p.metaType();
    if (t == QMetaType::fromType<bool>()) return Kind::Boolean;
    if (p.isFlagType()) return Kind::Set;
    if (p.isEnumType()) return Kind::Enumeration;
    switch (t.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Kind::Whole;
    default:
        break;
    }
    if (t == QMetaType::fromType<QString>()) return Kind::Text;
    if (t == QMetaType::fromType<QStringList>()) return Kind::Lines;
    if (t.flags().testFlag(QMetaType::PointerToQObject)) return Kind::Object;
    return Kind::None;
}

// Enumerations may be stored in one byte or in four; read and write them by their size.
int enumValue(const QVariant& v) {
    const void* d = v.constData();
    const bool isUnsigned = v.metaType().flags().testFlag(QMetaType::IsUnsignedEnumeration);
    switch (v.metaType().sizeOf()) {
    case 1:
        return isUnsigned ? *static_cast<const quint8*>(d) : *static_cast<const qint8*>(d);
    case 2:
        return isUnsigned ? *static_cast<const quint16*>(d) : *static_cast<const qint16*>(d);
    case 4:
        return *static_cast<const qint32*>(d);
    case 8:
        return int(*static_cast<const qint64*>(d));
    default:
        return v.toInt();
    }
}

QVariant enumVariant(QMetaType type, int value) {
    QVariant v(type);
    void* d = v.data();
    switch (type.sizeOf()) {
    case 1: {
        const quint8 x = quint8(value);
        std::memcpy(d, &x, 1);
        break;
    }
    case 2: {
        const quint16 x = quint16(value);
        std::memcpy(d, &x, 2);
        break;
    }
    case 4:
        std::memcpy(d, &value, 4);
        break;
    case 8: {
        const qint64 x = value;
        std::memcpy(d, &x, 8);
        break;
    }
    default:
        return QVariant(value);
    }
    return v;
}

QObject* findMember(QObject* owner, QStringView name) {
    const QList<QObject*> all = owner->findChildren<QObject*>();
    for (QObject* o : all)
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0) return o;
    return nullptr;
}

// The most derived class's property of that name wins; within one class an exact spelling
// wins over one that differs in case.
std::optional<QMetaProperty> findProperty(const QObject* o, QStringView name) {
    for (const QMetaObject* mo = o->metaObject(); mo; mo = mo->superClass()) {
        std::optional<QMetaProperty> loose;
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            const QString pn = QString::fromLatin1(p.name());
            if (pn == name) return p;
            if (!loose && pn.compare(name, Qt::CaseInsensitive) == 0) loose = p;
        }
        if (loose) return loose;
    }
    return std::nullopt;
}

// The attributes of an object stored in place of the object: its own properties (not
// QObject's), in alphabetical order.
std::vector<QMetaProperty> attributesOf(const QObject* o) {
    std::vector<QMetaProperty> list;
    const QMetaObject* mo = o->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (p.isReadable() && p.isStored() && kindOf(p) != Kind::None) list.push_back(p);
    }
    std::stable_sort(list.begin(), list.end(), [](const QMetaProperty& a, const QMetaProperty& b) {
        return qstricmp(a.name(), b.name()) < 0;
    });
    return list;
}

QString textOf(const QObject* o, const QMetaProperty& p, Kind kind) {
    const QVariant v = p.read(o);
    switch (kind) {
    case Kind::Boolean:
        return formatBoolean(v.toBool());
    case Kind::Whole:
        return formatWholeNumber(v.toInt());
    case Kind::Enumeration:
        return formatEnumeration(p.enumerator(), enumValue(v));
    case Kind::Set:
        return formatSet(p.enumerator(), enumValue(v));
    case Kind::Text:
        return v.toString();
    default:
        return {};
    }
}

void writeProperty(QObject* o, const QMetaProperty& p, const QVariant& v) {
    if (p.isWritable()) p.write(o, v);
}

// Converts the text by the property's kind and writes it; text that names no identifier
// leaves a Boolean or an enumeration as it is.
void applyText(QObject* o, const QMetaProperty& p, Kind kind, const QString& text) {
    switch (kind) {
    case Kind::Boolean:
        if (const std::optional<bool> b = parseBoolean(text)) writeProperty(o, p, QVariant(*b));
        break;
    case Kind::Whole: {
        QVariant v(wholeNumberOrZero(text));
        if (v.convert(p.metaType())) writeProperty(o, p, v);
        break;
    }
    case Kind::Enumeration:
        if (const std::optional<int> e = parseEnumeration(p.enumerator(), text))
            writeProperty(o, p, enumVariant(p.metaType(), *e));
        break;
    case Kind::Set:
        writeProperty(o, p, enumVariant(p.metaType(), parseSet(p.enumerator(), text)));
        break;
    case Kind::Text:
        writeProperty(o, p, QVariant(text));
        break;
    default:
        break;
    }
}

class Walker {
public:
    Walker(TOvcIniFileStore& store, const QString& section) : m_store(store), m_section(section) {}

    void save(QObject* o, const QMetaProperty& p, const QString& key, int depth = 0) {
        const Kind kind = kindOf(p);
        switch (kind) {
        case Kind::None:
            return;
        case Kind::Object: {
            QObject* sub = p.read(o).value<QObject*>();
            if (!sub || depth >= MaxObjectDepth) return;
            for (const QMetaProperty& a : attributesOf(sub))
                save(sub, a, key + QString::fromLatin1(a.name()), depth + 1);
            return;
        }
        case Kind::Lines: {
            const QString section = listSection(key);
            const QStringList lines = p.read(o).toStringList();
            m_store.EraseSection(section);
            if (lines.isEmpty()) return;
            m_store.WriteInteger(section, QStringLiteral("Count"), int(lines.size()));
            for (qsizetype i = 0; i < lines.size(); ++i)
                m_store.WriteString(section, QStringLiteral("Item%1").arg(i), lines[i]);
            return;
        }
        default:
            m_store.WriteString(m_section, key, textOf(o, p, kind).trimmed());
        }
    }

    // Errors while restoring one property skip that property only.
    void restore(QObject* o, const QMetaProperty& p, const QString& key, int depth = 0) {
        try {
            restoreOne(o, p, key, depth);
        } catch (...) {
        }
    }

private:
    QString listSection(const QString& key) const { return m_section + QLatin1Char('.') + key; }

    void restoreOne(QObject* o, const QMetaProperty& p, const QString& key, int depth) {
        const Kind kind = kindOf(p);
        switch (kind) {
        case Kind::None:
            return;
        case Kind::Object: {
            QObject* sub = p.read(o).value<QObject*>();
            if (!sub || depth >= MaxObjectDepth) return;
            for (const QMetaProperty& a : attributesOf(sub))
                restore(sub, a, key + QString::fromLatin1(a.name()), depth + 1);
            return;
        }
        case Kind::Lines: {
            const QString section = listSection(key);
            const int count = wholeNumberOrZero(
                m_store.ReadString(section, QStringLiteral("Count"), QStringLiteral("0"))
                    .trimmed());
            if (count <= 0) return;
            QStringList lines;
            const int n = std::min(count, MaxListLines);
            lines.reserve(n);
            for (int i = 0; i < n; ++i)
                lines << m_store.ReadString(section, QStringLiteral("Item%1").arg(i), QString());
            writeProperty(o, p, QVariant(lines));
            return;
        }
        default: {
            const QString text = m_store.ReadString(m_section, key, textOf(o, p, kind)).trimmed();
            applyText(o, p, kind, text);
        }
        }
    }

    TOvcIniFileStore& m_store;
    const QString& m_section;
};

struct Entry {
    QObject* member = nullptr;
    QMetaProperty property;
};

std::optional<Entry> resolve(QObject* owner, const QString& entry) {
    const qsizetype dot = entry.indexOf(QLatin1Char('.'));
    if (dot <= 0 || !owner) return std::nullopt;
    QObject* member = findMember(owner, QStringView(entry).first(dot));
    if (!member) return std::nullopt;
    const std::optional<QMetaProperty> p = findProperty(member, QStringView(entry).sliced(dot + 1));
    if (!p) return std::nullopt;
    return Entry{member, *p};
}

} // namespace

TOvcComponentState::TOvcComponentState(QObject* owner) : QObject(owner), m_owner(owner) {}

void TOvcComponentState::RestoreState() {
    if (!m_active) return;
    m_saved = false;
    if (m_storage) {
        StoreOpener open(m_storage);
        Walker walker(*m_storage, m_section);
        for (const QString& key : std::as_const(m_storedProperties))
            if (const std::optional<Entry> e = resolve(m_owner, key))
                walker.restore(e->member, e->property, key);
    }
    m_restored = true;
}

void TOvcComponentState::SaveState() {
    if (!m_active || !m_restored || !m_storage) return;
    StoreOpener open(m_storage);
    Walker walker(*m_storage, m_section);
    for (const QString& key : std::as_const(m_storedProperties))
        if (const std::optional<Entry> e = resolve(m_owner, key))
            walker.save(e->member, e->property, key);
    // Saved once the keys are in the file: now, or when an outer Open of the store closes.
    m_storage->whenWritten([self = QPointer(this)](bool written) {
        if (self && written) self->m_saved = true;
    });
    open.close();
}
