#pragma once
// The reference model for the settings fuzz target: the profile-file rules as first
// written, straightforwardly, splitting the whole text anew for every question and every
// edit. The program's own zv::ini::Document splits a text once and keeps its index in step
// with each edit; the fuzz target checks that both always give the same bytes and answers.
#include "settings/IniText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <vector>

namespace reference {
namespace {

const QByteArrayView Bom("\xEF\xBB\xBF", 3);

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView v) {
    qsizetype b = 0;
    qsizetype e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

// Case folding of Latin-1 letters, the single-byte code page of the file.
unsigned char fold(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    return c;
}

bool sameName(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(uchar(a[i])) != fold(uchar(b[i]))) return false;
    return true;
}

enum class Kind { Other, Blank, Section, Key };

struct Line {
    qsizetype begin = 0; // first byte of the line
    qsizetype end = 0;   // end of its content, where the line end starts
    qsizetype next = 0;  // first byte after the line end
    Kind kind = Kind::Other;
    QByteArrayView name;      // section or key name, trimmed
    qsizetype valueBegin = 0; // value after "=" without leading blanks
};

Line classify(const QByteArray& text, qsizetype begin, qsizetype end, qsizetype next) {
    Line line{begin, end, next, Kind::Other, {}, 0};
    const QByteArrayView content = QByteArrayView(text).sliced(begin, end - begin);
    const QByteArrayView t = trimmed(content);
    if (t.isEmpty()) {
        line.kind = Kind::Blank;
        return line;
    }
    if (t.front() == ';') return line;
    if (t.front() == '[') {
        const qsizetype close = t.indexOf(']');
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = trimmed(t.sliced(1, close - 1));
        }
        return line;
    }
    const qsizetype eq = content.indexOf('=');
    if (eq < 0) return line;
    const QByteArrayView key = trimmed(content.first(eq));
    if (key.isEmpty()) return line;
    line.kind = Kind::Key;
    line.name = key;
    qsizetype v = begin + eq + 1;
    while (v < end && isBlank(text[v]))
        ++v;
    line.valueBegin = v;
    return line;
}

qsizetype bodyStart(const QByteArray& text) {
    return QByteArrayView(text).startsWith(Bom) ? Bom.size() : 0;
}

std::vector<Line> splitLines(const QByteArray& text) {
    std::vector<Line> lines;
    qsizetype i = bodyStart(text);
    const qsizetype n = text.size();
    while (i < n) {
        qsizetype e = i;
        while (e < n && text[e] != '\n' && text[e] != '\r')
            ++e;
        qsizetype next = e;
        if (next < n && text[next] == '\r') ++next;
        if (next < n && text[next] == '\n' && (next == e || text[next - 1] == '\r')) ++next;
        lines.push_back(classify(text, i, e, next));
        i = next;
    }
    return lines;
}

// Index of the first heading of that name, or -1.
qsizetype findSectionLine(const std::vector<Line>& lines, QByteArrayView section) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Kind::Section && sameName(lines[i].name, section)) return qsizetype(i);
    return -1;
}

// One past the last line of the section that starts at the heading `head`.
size_t sectionEnd(const std::vector<Line>& lines, size_t head) {
    size_t i = head + 1;
    while (i < lines.size() && lines[i].kind != Kind::Section)
        ++i;
    return i;
}

qsizetype findKeyLine(const std::vector<Line>& lines, size_t head, QByteArrayView key) {
    const size_t end = sectionEnd(lines, head);
    for (size_t i = head + 1; i < end; ++i)
        if (lines[i].kind == Kind::Key && sameName(lines[i].name, key)) return qsizetype(i);
    return -1;
}

QByteArray lineEndOf(const QByteArray& text) {
    const qsizetype i = text.indexOf('\r');
    const qsizetype j = text.indexOf('\n');
    if (i < 0 && j < 0) return QByteArrayLiteral("\r\n");
    if (i >= 0 && (j < 0 || i < j))
        return j == i + 1 ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\r");
    return QByteArrayLiteral("\n");
}

bool endsWithLineEnd(const QByteArray& text) {
    return text.endsWith('\n') || text.endsWith('\r');
}

QByteArray oneLine(QByteArrayView v) {
    QByteArray s = v.toByteArray();
    s.replace('\r', ' ');
    s.replace('\n', ' ');
    return s;
}

QByteArray cleanName(QByteArrayView v) {
    return oneLine(trimmed(v));
}

} // namespace

inline std::optional<QByteArray> findValue(const QByteArray& text, QByteArrayView section,
                                           QByteArrayView key) {
    const std::vector<Line> lines = splitLines(text);
    const QByteArray s = cleanName(section);
    const QByteArray k = cleanName(key);
    const qsizetype head = findSectionLine(lines, s);
    if (head < 0) return std::nullopt;
    const qsizetype at = findKeyLine(lines, size_t(head), k);
    if (at < 0) return std::nullopt;
    const Line& line = lines[size_t(at)];
    QByteArrayView value =
        trimmed(QByteArrayView(text).sliced(line.valueBegin, line.end - line.valueBegin));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toByteArray();
}

inline QByteArray readValue(const QByteArray& text, QByteArrayView section, QByteArrayView key,
                            QByteArrayView defaultValue) {
    std::optional<QByteArray> v = findValue(text, section, key);
    if (!v) {
        QByteArrayView d = defaultValue;
        while (!d.isEmpty() && isBlank(d.back()))
            d.chop(1);
        v = d.toByteArray();
    }
    if (v->size() > zv::ini::MaxValueLength) v->truncate(zv::ini::MaxValueLength);
    return *v;
}

inline QByteArray writeValue(const QByteArray& text, QByteArrayView section, QByteArrayView key,
                             QByteArrayView value) {
    const std::vector<Line> lines = splitLines(text);
    const QByteArray s = cleanName(section);
    const QByteArray k = cleanName(key);
    const QByteArray v = trimmed(oneLine(value)).toByteArray(); // blanks would not read back
    const QByteArray eol = lineEndOf(text);

    const qsizetype head = findSectionLine(lines, s);
    if (head < 0) {
        QByteArray out = text;
        // The new section starts on a line of its own.
        if (!endsWithLineEnd(text) && out.size() > bodyStart(text)) out += eol;
        out += '[' + s + ']' + eol + k + '=' + v + eol;
        return out;
    }
    const qsizetype at = findKeyLine(lines, size_t(head), k);
    if (at >= 0) {
        // Only the value itself changes; blanks after it stay, so that writing the value
        // a line already holds gives the same bytes.
        const Line& line = lines[size_t(at)];
        qsizetype valueEnd = line.end;
        while (valueEnd > line.valueBegin && isBlank(text[valueEnd - 1]))
            --valueEnd;
        QByteArray out = text;
        out.replace(line.valueBegin, valueEnd - line.valueBegin, v);
        return out;
    }
    // After the last non-blank line of the section, so that blank lines that separate it
    // from the next one stay where they are.
    size_t last = size_t(head);
    const size_t end = sectionEnd(lines, size_t(head));
    for (size_t i = size_t(head) + 1; i < end; ++i)
        if (lines[i].kind != Kind::Blank) last = i;
    const Line& after = lines[last];
    QByteArray insert;
    if (after.next == after.end) insert += eol; // the file's last line had no line end
    insert += k + '=' + v + eol;
    QByteArray out = text;
    out.insert(after.next, insert);
    return out;
}

inline QByteArray removeSection(const QByteArray& text, QByteArrayView section) {
    const std::vector<Line> lines = splitLines(text);
    const qsizetype head = findSectionLine(lines, cleanName(section));
    if (head < 0) return text;
    const size_t end = sectionEnd(lines, size_t(head));
    const qsizetype from = lines[size_t(head)].begin;
    const qsizetype to = end < lines.size() ? lines[end].begin : text.size();
    QByteArray out = text;
    out.remove(from, to - from);
    return out;
}

} // namespace reference
