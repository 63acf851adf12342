// libFuzzer target for the settings file's "Einheit=" value: any input either names no unit
// or names one whose own text reads back as it, and a ruler in that unit reads any distance
// without failing.
#include "ruler/ExtraUnits.h"
#include "ruler/Reading.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zv::extraunits;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto unit = parseStored(text);
    if (!unit) return 0;
    check(*unit != RulerTypes::exNone);
    const QString stored = storedText(*unit);
    check(!stored.isEmpty() && parseStored(stored) == unit);
    // The trimmed text is the unit's own text: nothing else is taken.
    check(text.trimmed() == stored);

    RulerState s;
    s.extraUnit = *unit;
    qint64 pixels = 0;
    std::memcpy(&pixels, data, std::min(size, sizeof pixels));
    for (const double ppi : {1.0, 96.0, 108.79, 10000.0})
        check(readingText(s, pixels % (qint64(1) << 34), ppi).endsWith(stored));
    return 0;
}
