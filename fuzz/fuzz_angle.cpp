// libFuzzer target for the angle's texts: the settings file's "Winkel=" value and the angle
// dialog's entry. Any input is either refused (with a message, for the entry) or read as an
// angle within the ruler's range that its own texts give back exactly.
#include "ruler/Turn.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}

bool inRange(int tenths) {
    return tenths >= zv::turn::kMinTenths && tenths <= zv::turn::kMaxTenths;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zv::turn;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const Entry entry = parseEntry(text);
    if (entry.ok()) {
        check(inRange(entry.tenths));
        const Entry again = parseEntry(displayText(entry.tenths));
        check(again.ok() && again.tenths == entry.tenths);
        check(parseStored(storedText(entry.tenths)) == entry.tenths);
    } else {
        check(entry.tenths == 0);
    }

    if (const auto stored = parseStored(text)) {
        check(inRange(*stored));
        check(parseStored(storedText(*stored)) == stored);
        // What the file holds, the dialog shows and takes back unchanged.
        const Entry shown = parseEntry(displayText(*stored));
        check(shown.ok() && shown.tenths == *stored);
    }
    return 0;
}
