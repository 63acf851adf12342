/*
 * Splits an INI text once into sections and keys, kept as byte offsets into a single buffer, and
 * answers lookups and edits from those offsets. An edit patches the buffer and then moves the
 * offsets behind the change; where that bookkeeping would not match what a reader sees, the whole
 * text is parsed again. Names pass through the same cleaning before a lookup as before a write, so
 * both meet the same entry. The hash indexes and the line end are filled in lazily by const
 * methods, so even reads change shared state, and threads sharing a Document need a lock of their
 * own.
 */
#include "settings/IniText.h"

namespace zv::ini {
namespace {

const QByteArrayView Bom("\xEF\xBB\xBF", 3);

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the same bytes, not a copy; parse relies on this when it turns a
// trimmed name's data pointer back into an offset. Line breaks are not stripped, only blanks and
// tabs.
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
    // The accented capitals lie 0x20 below their small letters as well, so 0xC4 becomes 0xE4. 0xD7
    // is the multiplication sign, not a letter, and has to stay out of the range.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    return c;
}

// FNV-1a over the case-folded bytes: equal for names that match, without a copy.
size_t foldedHash(QByteArrayView name) {
    size_t h = size_t(14695981039346656037ULL);
    for (const char c : name) {
        h ^= fold(uchar(c));
        h *= size_t(1099511628211ULL);
    }
    return h;
}

// Below this many names a search through them is as quick as hashing.
constexpr size_t kIndexFrom = 16;

bool sameName(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(uchar(a[i])) != fold(uchar(b[i]))) return false;
    return true;
}

// The index under the name's hash whose name matches, or -1. An index holds one entry per
// name, so a bucket holds only names that differ.
template <typename NameAt>
qsizetype firstMatch(const QMultiHash<size_t, size_t>& index, QByteArrayView name, NameAt nameAt) {
    const size_t h = foldedHash(name);
    // Entries with equal hashes are adjacent in the iteration, so the loop may stop at the first
    // other hash. The name comparison is still needed, since different names can share a hash.
    for (auto it = index.constFind(h); it != index.cend() && it.key() == h; ++it)
        if (sameName(nameAt(*it), name)) return qsizetype(*it);
    return -1;
}

QByteArray oneLine(QByteArrayView v) {
    QByteArray s = v.toByteArray();
    s.replace('\r', ' ');
    s.replace('\n', ' ');
    return s;
}

// Trimming comes first and line breaks become blanks after it, so a name that begins with a line
// break ends up with a leading blank. readsAsKey and readsAsSection catch such names.
QByteArray cleanName(QByteArrayView v) {
    return oneLine(trimmed(v));
}

QByteArrayView unquoted(QByteArrayView value) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    // Just the outer pair goes: ""x"" gives "x" with its inner quotes.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

bool endsWithLineEnd(const QByteArray& text) {
    return text.endsWith('\n') || text.endsWith('\r');
}

// Whether "name=value" reads back as a key of exactly that name. Names that do not (empty,
// with blanks at an end, a comment or heading mark in front, an "=" inside) are rare
// enough to be handled by splitting the text anew.
bool readsAsKey(const QByteArray& name) {
    return !name.isEmpty() && trimmed(name) == name && name.front() != ';' && name.front() != '[' &&
           !name.contains('=');
}

// A "]" inside would close the heading early: "a]b" would read back as section "a". An empty name
// passes, because parse accepts "[]" as a heading.
bool readsAsSection(const QByteArray& name) {
    return trimmed(name) == name && !name.contains(']');
}

} // namespace

Document::Document(QByteArray text) : m_text(std::move(text)) {
    parse();
}

void Document::parse() {
    m_sections.clear();
    m_lineEnd.clear();
    // Offsets count from the start of the buffer, mark included, so scanning begins behind the
    // mark while all positions remain valid for m_text itself.
    m_bodyStart = QByteArrayView(m_text).startsWith(Bom) ? Bom.size() : 0;
    const char* t = m_text.constData();
    const qsizetype n = m_text.size();
    qsizetype i = m_bodyStart;
    while (i < n) {
        qsizetype e = i;
        while (e < n && t[e] != '\n' && t[e] != '\r')
            ++e;
        qsizetype next = e;
        if (next < n && t[next] == '\r') ++next;
        // Takes the LF of a CRLF, or a LF that ends the line alone. For "a\r\nb" e is 1 and next
        // becomes 3; at the end of the text next stays equal to e, which later marks a missing
        // line end.
        if (next < n && t[next] == '\n' && (next == e || t[next - 1] == '\r')) ++next;

        const QByteArrayView content(t + i, e - i);
        const QByteArrayView line = trimmed(content);
        if (!line.isEmpty()) {
            if (line.front() == '[') {
                const qsizetype close = line.indexOf(']');
                // A "[" line without "]" is no heading and falls through: it never becomes a key,
                // but it still counts as a non-blank line of the current section and moves the
                // insertion point behind it.
                if (close > 0) {
                    const QByteArrayView name = trimmed(line.sliced(1, close - 1));
                    Section s;
                    s.begin = i;
                    s.name = name.data() - t;
                    s.nameSize = name.size();
                    s.insertAt = next;
                    s.insertNeedsBreak = next == e;
                    m_sections.push_back(std::move(s));
                    i = next;
                    continue;
                }
            }
            if (!m_sections.empty()) {
                Section& current = m_sections.back();
                // Searched in the untrimmed content, so that eq can be added to i directly. The
                // first "=" splits the line: "a = b = c" is key "a" with value "b = c".
                const qsizetype eq = content.indexOf('=');
                if (line.front() != ';' && line.front() != '[' && eq >= 0) {
                    const QByteArrayView name = trimmed(content.first(eq));
                    if (!name.isEmpty()) {
                        qsizetype v = i + eq + 1;
                        while (v < e && isBlank(t[v]))
                            ++v;
                        qsizetype ve = e;
                        while (ve > v && isBlank(t[ve - 1]))
                            --ve;
                        current.keys.push_back({name.data() - t, name.size(), v, ve});
                    }
                }
                // Comments and lines without "=" get here too, so a new key goes below them. Blank
                // lines do not, and stay below the new key.
                current.insertAt = next;
                current.insertNeedsBreak = next == e;
            }
        }
        i = next;
    }
    m_sectionsIndexed = false;
}

const QByteArray& Document::lineEnd() const {
    // Empty means not determined yet. Code that may remove the first line end has to clear the
    // field, as parse and removeSection do.
    if (m_lineEnd.isEmpty()) {
        const qsizetype cr = m_text.indexOf('\r');
        // A LF before the first CR, or anywhere when there is none.
        const qsizetype lf =
            QByteArrayView(m_text).first(cr < 0 ? m_text.size() : cr).indexOf('\n');
        if (lf >= 0)
            m_lineEnd = QByteArrayLiteral("\n");
        else if (cr < 0)
            m_lineEnd = QByteArrayLiteral("\r\n");
        else if (cr + 1 < m_text.size() && m_text[cr + 1] == '\n')
            m_lineEnd = QByteArrayLiteral("\r\n");
        else
            m_lineEnd = QByteArrayLiteral("\r");
    }
    return m_lineEnd;
}

qsizetype Document::findSection(QByteArrayView name) const {
    const QByteArrayView text(m_text);
    auto nameAt = [&](size_t i) { return text.sliced(m_sections[i].name, m_sections[i].nameSize); };
    if (m_sections.size() < kIndexFrom) {
        for (size_t i = 0; i < m_sections.size(); ++i)
            if (sameName(nameAt(i), name)) return qsizetype(i);
        return -1;
    }
    // The index maps hashes to positions in m_sections, not to text offsets, so edits that merely
    // shift text leave it valid. Erasing a section renumbers those behind it and forces a rebuild.
    if (!m_sectionsIndexed) {
        m_sectionIndex.clear();
        m_sectionIndex.reserve(qsizetype(m_sections.size()));
        // Only the first of sections of the same name: the others are never found.
        for (size_t i = 0; i < m_sections.size(); ++i)
            if (firstMatch(m_sectionIndex, nameAt(i), nameAt) < 0)
                m_sectionIndex.insert(foldedHash(nameAt(i)), i);
        m_sectionsIndexed = true;
    }
    return firstMatch(m_sectionIndex, name, nameAt);
}

qsizetype Document::findKey(const Section& section, QByteArrayView name) const {
    const QByteArrayView text(m_text);
    auto nameAt = [&](size_t i) {
        return text.sliced(section.keys[i].name, section.keys[i].nameSize);
    };
    if (section.keys.size() < kIndexFrom) {
        for (size_t i = 0; i < section.keys.size(); ++i)
            if (sameName(nameAt(i), name)) return qsizetype(i);
        return -1;
    }
    // The index belongs to its section and holds positions in its key list, so it survives the
    // removal of other sections. Once made, it must be kept up to date by whoever appends a key,
    // as write does.
    if (!section.keyIndex) {
        QMultiHash<size_t, size_t>& index = section.keyIndex.emplace();
        index.reserve(qsizetype(section.keys.size()));
        for (size_t i = 0; i < section.keys.size(); ++i)
            if (firstMatch(index, nameAt(i), nameAt) < 0) index.insert(foldedHash(nameAt(i)), i);
    }
    return firstMatch(*section.keyIndex, name, nameAt);
}

qsizetype Document::sectionEnd(size_t index) const {
    return index + 1 < m_sections.size() ? m_sections[index + 1].begin : m_text.size();
}

void Document::shift(size_t first, qsizetype from, qsizetype delta) {
    // An offset equal to `from` moves too. Callers choose `from` by this: a section that begins
    // exactly at an insertion point has to move, while the start of an empty value that is being
    // filled must not.
    auto move = [&](qsizetype& offset) {
        if (offset >= from) offset += delta;
    };
    for (size_t i = first; i < m_sections.size(); ++i) {
        Section& s = m_sections[i];
        move(s.begin);
        move(s.name);
        move(s.insertAt);
        for (Key& k : s.keys) {
            move(k.name);
            move(k.valueBegin);
            move(k.valueEnd);
        }
    }
}

bool Document::holds(QByteArrayView section) const {
    return findSection(cleanName(section)) >= 0;
}

std::optional<QByteArray> Document::find(QByteArrayView section, QByteArrayView key) const {
    const qsizetype at = findSection(cleanName(section));
    if (at < 0) return std::nullopt;
    const Section& sec = m_sections[size_t(at)];
    const qsizetype found = findKey(sec, cleanName(key));
    if (found < 0) return std::nullopt;
    const Key& entry = sec.keys[size_t(found)];
    // The stored range still includes the quotes; they are dropped only here, on the way out. No
    // length limit applies, unlike in read and entries.
    return unquoted(
               QByteArrayView(m_text).sliced(entry.valueBegin, entry.valueEnd - entry.valueBegin))
        .toByteArray();
}

QList<QByteArray> Document::keys(QByteArrayView section) const {
    QList<QByteArray> names;
    for (auto& [name, value] : entries(section))
        names.append(std::move(name));
    return names;
}

QList<std::pair<QByteArray, QByteArray>> Document::entries(QByteArrayView section) const {
    QList<std::pair<QByteArray, QByteArray>> result;
    const qsizetype at = findSection(cleanName(section));
    if (at < 0) return result;
    const QByteArrayView text(m_text);
    const std::vector<Key>& keys = m_sections[size_t(at)].keys;
    result.reserve(qsizetype(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) {
        const Key& entry = keys[i];
        // The name is taken as spelled in the file, not folded, so callers get the user's own
        // capitals.
        const QByteArrayView name = text.sliced(entry.name, entry.nameSize);
        // Of keys of the same name only the first is ever read.
        if (findKey(m_sections[size_t(at)], name) != qsizetype(i)) continue;
        QByteArray value =
            unquoted(text.sliced(entry.valueBegin, entry.valueEnd - entry.valueBegin))
                .toByteArray();
        if (value.size() > MaxValueLength) value.truncate(MaxValueLength);
        result.append({name.toByteArray(), std::move(value)});
    }
    return result;
}

QByteArray Document::read(QByteArrayView section, QByteArrayView key,
                          QByteArrayView defaultValue) const {
    std::optional<QByteArray> v = find(section, key);
    if (!v) {
        // Used only when the key is missing; a key with nothing after "=" gives an empty value
        // instead. Leading blanks and quotes of the default are kept, as it does not go through
        // the rules for stored values.
        QByteArrayView d = defaultValue;
        while (!d.isEmpty() && isBlank(d.back()))
            d.chop(1);
        v = d.toByteArray();
    }
    if (v->size() > MaxValueLength) v->truncate(MaxValueLength);
    return *v;
}

void Document::write(QByteArrayView section, QByteArrayView key, QByteArrayView value) {
    const QByteArray s = cleanName(section);
    const QByteArray k = cleanName(key);
    // Line breaks are replaced before trimming here, so a break at either end of the value
    // disappears with the blanks.
    const QByteArray v = trimmed(oneLine(value)).toByteArray(); // blanks would not read back
    // A copy, because parse clears the cached line end, and determined before the edit, so that
    // the text being added has no say in it.
    const QByteArray eol = lineEnd();

    const qsizetype at = findSection(s);
    if (at < 0) {
        // The new section starts on a line of its own.
        const qsizetype oldSize = m_text.size();
        // A text that is empty or holds just the byte-order mark gets no break, so the heading
        // becomes its first line.
        const bool addBreak = !endsWithLineEnd(m_text) && oldSize > m_bodyStart;
        if (addBreak) m_text += eol;
        const qsizetype head = m_text.size();
        m_text += '[' + s + ']' + eol;
        const qsizetype line = m_text.size();
        m_text += k + '=' + v + eol;
        // A key "a=b" written with value "1" reads back as key "a" with value "b=1". Recording the
        // offsets as written would then disagree with the text, so the text decides.
        if (!readsAsSection(s) || !readsAsKey(k)) return parse();
        // The previous section's last line has just been given its line end. Its insertion point
        // moves behind that break, or a later key there would add a second one.
        if (addBreak && !m_sections.empty() && m_sections.back().insertNeedsBreak) {
            m_sections.back().insertAt += eol.size();
            m_sections.back().insertNeedsBreak = false;
        }
        Section added;
        added.begin = head;
        added.name = head + 1;
        added.nameSize = s.size();
        added.insertAt = m_text.size();
        // Writing Lupe=1 to section A of an empty text gives a heading of 5 bytes with its CRLF,
        // so line is 5, the value spans 10 to 11 and insertAt is 13.
        const qsizetype valueBegin = line + k.size() + 1;
        added.keys.push_back({line, k.size(), valueBegin, valueBegin + v.size()});
        // The position is the one the section takes in the push_back that follows, so this has to
        // come first. The name was not found above, which keeps the index at one entry per name.
        if (m_sectionsIndexed) m_sectionIndex.insert(foldedHash(s), m_sections.size());
        m_sections.push_back(std::move(added));
        return;
    }

    Section& sec = m_sections[size_t(at)];
    const QByteArrayView text(m_text);
    if (const qsizetype found = findKey(sec, k); found >= 0) {
        Key& entry = sec.keys[size_t(found)];
        // Only the value itself changes; blanks after it stay, so that writing the value
        // a line already holds gives the same bytes.
        const qsizetype oldEnd = entry.valueEnd;
        const qsizetype oldSize = oldEnd - entry.valueBegin;
        // Compares the raw bytes, quotes included: a stored "x" in quotes differs from a plain x
        // and is rewritten without them.
        if (text.sliced(entry.valueBegin, oldSize) == v) return;
        m_text.replace(entry.valueBegin, oldSize, v);
        const qsizetype delta = v.size() - oldSize;
        // Everything behind the old value moves; the section's insertion point may sit
        // right at it when the value ends the file.
        const bool insertAtEnd = sec.insertAt == oldEnd;
        // Starting one past the old end leaves an empty value's own start in place, where
        // valueBegin equals oldEnd. Nothing of another line can sit at oldEnd, as a line break
        // lies between. Replacing 75 by 100 moves what follows by 1.
        shift(size_t(at), oldEnd + 1, delta);
        if (insertAtEnd) sec.insertAt += delta;
        entry.valueEnd = entry.valueBegin + v.size();
        return;
    }

    QByteArray insert;
    if (sec.insertNeedsBreak) insert += eol; // the file's last line had no line end
    // The new line starts behind the break, if one was added, and the key's offsets are counted
    // from here.
    const qsizetype line = sec.insertAt + insert.size();
    insert += k + '=' + v + eol;
    const qsizetype pos = sec.insertAt;
    m_text.insert(pos, insert);
    const qsizetype after = pos + insert.size();
    // A lone CR before a LF would now end the new line together with the LF.
    const bool merged = insert.endsWith('\r') && after < m_text.size() && m_text[after] == '\n';
    if (!readsAsKey(k) || merged) return parse();
    // This section's existing keys all lie before the insertion point, so only later sections
    // move. The next heading may start exactly at pos and is moved with them; this section's own
    // insertAt is set by hand below.
    shift(size_t(at) + 1, pos, insert.size());
    const qsizetype valueBegin = line + k.size() + 1;
    // Only a name not there yet: the key was not found above.
    if (sec.keyIndex) sec.keyIndex->insert(foldedHash(k), sec.keys.size());
    sec.keys.push_back({line, k.size(), valueBegin, valueBegin + v.size()});
    sec.insertAt = after;
    sec.insertNeedsBreak = false;
}

void Document::removeSection(QByteArrayView section) {
    const qsizetype at = findSection(cleanName(section));
    if (at < 0) return;
    const qsizetype from = m_sections[size_t(at)].begin;
    const qsizetype to = sectionEnd(size_t(at));
    m_text.remove(from, to - from);
    m_sections.erase(m_sections.begin() + at);
    // After the erase, this index names the section that followed, whose heading began at `to`.
    // With a section from 10 to 30 removed, the delta is -20 and that heading moves to 10. If the
    // last section went, the loop has nothing to do.
    shift(size_t(at), to, from - to);
    m_sectionsIndexed = false;
    m_lineEnd.clear(); // the first line end may have gone with the section
}

void Document::removeKey(QByteArrayView section, QByteArrayView key) {
    const qsizetype at = findSection(cleanName(section));
    if (at < 0) return;
    const QByteArray k = cleanName(key);
    const QByteArrayView text(m_text);
    // Whole lines, from the last so that the offsets of the earlier ones hold.
    std::vector<std::pair<qsizetype, qsizetype>> lines;
    // Walks the whole key list instead of using findKey, which would give only the first of
    // several matching lines.
    for (const Key& entry : m_sections[size_t(at)].keys) {
        if (!sameName(text.sliced(entry.name, entry.nameSize), k)) continue;
        qsizetype begin = entry.name;
        while (begin > 0 && text[begin - 1] != '\n' && text[begin - 1] != '\r')
            --begin;
        qsizetype end = entry.valueEnd;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n' && text[end - 1] != '\n') ++end;
        lines.emplace_back(begin, end);
    }
    if (lines.empty()) return;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        m_text.remove(it->first, it->second - it->first);
    // Several lines may have gone, so offsets and indexes are rebuilt rather than shifted.
    // Headings were not touched, so the section is still at the same position afterwards.
    parse();
    // A section that held nothing but the key goes with it.
    const Section& rest = m_sections[size_t(at)];
    const qsizetype end = sectionEnd(size_t(at));
    // Runs to the end of the heading line, so text after "]" does not count as content that would
    // keep the section.
    qsizetype headingEnd = rest.name + rest.nameSize;
    while (headingEnd < end && m_text[headingEnd] != '\n' && m_text[headingEnd] != '\r')
        ++headingEnd;
    // QByteArrayView's own trimmed also strips line breaks, unlike the helper above, so several
    // blank lines count as empty. A comment or a line without "=" is enough to keep the section.
    if (rest.keys.empty() &&
        QByteArrayView(m_text).sliced(headingEnd, end - headingEnd).trimmed().isEmpty())
        removeSection(section);
}

std::optional<QByteArray> findValue(const QByteArray& text, QByteArrayView section,
                                    QByteArrayView key) {
    // Each of these functions parses the text from the start; a caller with several questions or
    // edits does better to keep one Document.
    return Document(text).find(section, key);
}

QByteArray readValue(const QByteArray& text, QByteArrayView section, QByteArrayView key,
                     QByteArrayView defaultValue) {
    return Document(text).read(section, key, defaultValue);
}

QByteArray writeValue(const QByteArray& text, QByteArrayView section, QByteArrayView key,
                      QByteArrayView value) {
    // The caller's text is not changed; the edited one is returned, with the same bytes if the key
    // already held that value.
    Document d(text);
    d.write(section, key, value);
    return d.text();
}

QByteArray removeSection(const QByteArray& text, QByteArrayView section) {
    Document d(text);
    d.removeSection(section);
    return d.text();
}

} // namespace zv::ini
