// libFuzzer target for what reads outside input in the settings: the profile-file reader
// and editor, the value-form parsers and those of the extra sections. Besides crashes and
// sanitizer reports it checks the properties the program relies on, and aborts when one does
// not hold; and it edits one text step by step the program's way (split once) and the
// reference way (split anew each time), which must agree byte for byte.
#include "ReferenceIni.h"
#include "settings/Extras.h"
#include "settings/IniText.h"
#include "settings/ValueForms.h"

#include <QMetaEnum>
#include <QObject>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <iterator>

namespace {

class Forms {
    Q_GADGET
public:
    enum TUnits : quint8 { unCM, unInches, unPixel, unPica };
    Q_ENUM(TUnits)
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)
};

// Names the failed property, so that a finding explains itself.
#define check(ok)                                                                                  \
    do {                                                                                           \
        if (!(ok)) {                                                                               \
            std::fprintf(stderr, "property failed at line %d: %s\n", __LINE__, #ok);               \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArray trimmed(QByteArray s) {
    while (!s.isEmpty() && isBlank(s.front()))
        s.remove(0, 1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

bool hasLineBreak(const QByteArray& s) {
    return s.contains('\r') || s.contains('\n');
}

// Names the editor can write so that the reader finds them again.
bool cleanKey(const QByteArray& k) {
    const QByteArray t = trimmed(k);
    return !t.isEmpty() && !k.contains('=') && !hasLineBreak(k) && t.front() != ';' &&
           t.front() != '[';
}

bool cleanSection(const QByteArray& s) {
    return !s.contains(']') && !hasLineBreak(s);
}

bool asciiOnly(const QByteArray& s) {
    for (char c : s)
        if (uchar(c) >= 0x80) return false;
    return true;
}

// What reading gives back for a written value.
QByteArray readBack(QByteArray v) {
    v.replace('\r', ' ');
    v.replace('\n', ' ');
    v = trimmed(v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.left(zv::ini::MaxValueLength);
}

void fuzzProfile(FuzzedDataProvider& in) {
    const QByteArray section = QByteArray::fromStdString(in.ConsumeRandomLengthString(24));
    const QByteArray key = QByteArray::fromStdString(in.ConsumeRandomLengthString(24));
    const QByteArray value = QByteArray::fromStdString(in.ConsumeRandomLengthString(64));
    const QByteArray otherSection = QByteArray::fromStdString(in.ConsumeRandomLengthString(24));
    const QByteArray otherKey = QByteArray::fromStdString(in.ConsumeRandomLengthString(24));
    const QByteArray text = QByteArray::fromStdString(in.ConsumeRemainingBytesAsString());

    check(zv::ini::readValue(text, section, key, value).size() <= zv::ini::MaxValueLength);

    const QByteArray written = zv::ini::writeValue(text, section, key, value);
    if (cleanKey(key) && cleanSection(section)) {
        const std::optional<QByteArray> got = zv::ini::findValue(written, section, key);
        check(got.has_value() && got->left(zv::ini::MaxValueLength) == readBack(value));
        check(zv::ini::writeValue(written, section, key, value) == written);

        // Every other key reads as before (compared where case folding is plain ASCII).
        const QByteArray names = section + key + otherSection + otherKey;
        const bool sameKey = trimmed(section).toLower() == trimmed(otherSection).toLower() &&
                             trimmed(key).toLower() == trimmed(otherKey).toLower();
        if (asciiOnly(names) && !sameKey)
            check(zv::ini::findValue(written, otherSection, otherKey) ==
                  zv::ini::findValue(text, otherSection, otherKey));
    }

    const QByteArray erased = zv::ini::removeSection(text, section);
    check(erased.size() <= text.size());
    if (!zv::ini::findValue(text, section, key) && erased == text)
        check(!zv::ini::findValue(erased, section, key));
}

void fuzzForms(FuzzedDataProvider& in) {
    using namespace zv::forms;
    const QString text = QString::fromLatin1(in.ConsumeRemainingBytesAsString());

    if (const std::optional<int> n = parseWholeNumber(text))
        check(parseWholeNumber(formatWholeNumber(*n)) == n);
    if (const std::optional<bool> b = parseBoolean(text))
        check(parseBoolean(formatBoolean(*b)) == b);

    const QMetaEnum units = QMetaEnum::fromType<Forms::TUnits>();
    if (const std::optional<int> e = parseEnumeration(units, text))
        check(parseEnumeration(units, formatEnumeration(units, *e)) == e);

    const QMetaEnum styles = QMetaEnum::fromType<Forms::TFontStyles>();
    const int set = parseSet(styles, text);
    check((set & ~15) == 0);
    check(parseSet(styles, formatSet(styles, set)) == set);
}

void fuzzExtras(FuzzedDataProvider& in) {
    const QString text = QString::fromLatin1(in.ConsumeRemainingBytesAsString());
    if (const std::optional<zv::Calibration> c = Extras::parseCalibration(text)) {
        check(zv::isAcceptedPixelsPerInch(c->horizontal));
        check(zv::isAcceptedPixelsPerInch(c->vertical));
        // Written back with two decimals, it reads as the same value to within their half.
        const std::optional<zv::Calibration> again =
            Extras::parseCalibration(Extras::formatCalibration(*c));
        check(again.has_value());
        check(std::abs(again->horizontal - c->horizontal) <= 0.005 + 1e-9);
        check(std::abs(again->vertical - c->vertical) <= 0.005 + 1e-9);
    }
    if (const std::optional<bool> f = Extras::parseFlag(text))
        check(text == QLatin1String(*f ? "1" : "0"));
}

// Names that collide in the ways the rules care about: case, blanks, brackets, comment
// marks, "=", line breaks, the empty name.
QByteArray someName(FuzzedDataProvider& in) {
    static const char* const names[] = {"Lineal", "lineal", " Lineal ", "L.C", "A",
                                        "a",      "",       "a]b",      ";k",  "[x",
                                        "k=v",    "Count",  "Item0",    "x\ny"};
    if (in.ConsumeBool()) return names[in.ConsumeIntegralInRange<size_t>(0, std::size(names) - 1)];
    return QByteArray::fromStdString(in.ConsumeRandomLengthString(12));
}

void fuzzEditSequence(FuzzedDataProvider& in) {
    QByteArray text = QByteArray::fromStdString(in.ConsumeRandomLengthString(512));
    zv::ini::Document doc(text);
    const int steps = in.ConsumeIntegralInRange(1, 24);
    for (int i = 0; i < steps && in.remaining_bytes() > 0; ++i) {
        const int op = in.ConsumeIntegralInRange(0, 3);
        const QByteArray section = someName(in);
        if (op == 0) {
            doc.removeSection(section);
            text = reference::removeSection(text, section);
        } else {
            const QByteArray key = someName(in);
            if (op == 1) {
                check(doc.find(section, key) == reference::findValue(text, section, key));
            } else {
                const QByteArray value =
                    QByteArray::fromStdString(in.ConsumeRandomLengthString(16));
                doc.write(section, key, value);
                text = reference::writeValue(text, section, key, value);
            }
        }
        check(doc.text() == text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        fuzzProfile(in);
        break;
    case 1:
        fuzzForms(in);
        break;
    case 2:
        fuzzEditSequence(in);
        break;
    case 3:
        fuzzExtras(in);
        break;
    }
    return 0;
}

#include "fuzz_settings.moc"
