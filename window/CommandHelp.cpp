#include "window/CommandHelp.h"

#include "window/CommandTable.h"

#include "platform/Language.h"

#include <QtGlobal>

#include <array>

namespace zv::commands {

namespace {

using Entry = QString (*)(const QString& tag, const QString& text);
using Heading = QString (*)(const QString& title);

// A help line: the keys, then the text from a fixed column, wrapped at 80 columns. Keys
// too wide for their column stand on a line of their own.
QString padded(const QString& keys, const QString& text) {
    constexpr int kKeyColumn = 24;
    constexpr int kWidth = 80;
    const QString indent(kKeyColumn, u' ');
    QString out = QStringLiteral("  ") + keys;
    if (out.size() + 2 > kKeyColumn)
        out += u'\n' + indent;
    else
        out = out.leftJustified(kKeyColumn);
    int column = kKeyColumn;
    bool first = true;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!first && column + 1 + word.size() > kWidth) {
            out += u'\n' + indent;
            column = kKeyColumn;
            first = true;
        }
        if (!first) {
            out += u' ';
            ++column;
        }
        out += word;
        column += int(word.size());
        first = false;
    }
    return out + u'\n';
}

// Plain text as roff reads it: a backslash doubled, non-ASCII as a named glyph, a line
// that would start with a control character protected.
QString roff(const QString& text) {
    QString out;
    for (const QChar ch : text) {
        if (ch == u'\\')
            out += QStringLiteral("\\e");
        else if (ch.unicode() > 0x7e)
            out += QStringLiteral("\\[u%1]").arg(
                QString::number(ch.unicode(), 16).toUpper().rightJustified(4, u'0'));
        else
            out += ch;
    }
    if (out.startsWith(u'.') || out.startsWith(u'\'')) out.prepend(QStringLiteral("\\&"));
    return out;
}

QString manEntry(const QString& tag, const QString& text) {
    return QStringLiteral(".TP\n.B %1\n%2\n").arg(roff(tag), roff(text));
}

QString mouseList(Entry entry) {
    QString text;
    for (const Gesture& g : gestures())
        text += entry(g.what, g.help);
    return text;
}

// One walk over the table fills the three sections, each in table order, which then follow
// one another under their headings.
QString keyList(Heading heading, Entry entry) {
    const std::array<QString, kPlaceCount> titles{
        zv::language::text("Help", QT_TRANSLATE_NOOP("Help", "Menü")),
        zv::language::text("Help", QT_TRANSLATE_NOOP("Help", "Menü Weitere Einheiten")),
        zv::language::text("Help", QT_TRANSLATE_NOOP("Help", "Menü Messhilfen")),
        zv::language::text("Help", QT_TRANSLATE_NOOP("Help", "Menü Messhilfen, Deckkraft")),
        zv::language::text("Help", QT_TRANSLATE_NOOP("Help", "Weitere Tasten"))};
    std::array<QString, kPlaceCount> sections;
    for (const Command& c : table()) {
        if (c.kind != RowKind::Command) continue;
        const QString keys =
            c.keys.isEmpty()
                ? zv::language::text("Help", QT_TRANSLATE_NOOP("Help", "(nur im Menü)"))
                : keysText(c);
        sections[std::size_t(c.place)] += entry(keys, c.caption + QStringLiteral(": ") + c.help);
    }
    QString text;
    for (std::size_t p = 0; p < sections.size(); ++p)
        text += heading(titles[p]) + sections[p];
    return text;
}

} // namespace

QString helpMouseList() {
    return mouseList(padded);
}

QString helpKeyList() {
    return keyList([](const QString& title) { return title + QStringLiteral(":\n"); }, padded);
}

QString manMouseList() {
    return mouseList(manEntry);
}

QString manKeyList() {
    return keyList([](const QString& title) { return QStringLiteral(".SS %1\n").arg(roff(title)); },
                   manEntry);
}

} // namespace zv::commands
