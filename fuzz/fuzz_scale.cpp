// libFuzzer target for the drawing scale's texts: the settings file's "Massstab=" value and
// the scale dialog's entry. Any input is either refused with a message or read as a scale
// that its own texts give back exactly; a reading under any such scale neither crashes nor
// overflows (the sanitizers watch the arithmetic).
#include "ruler/Scale.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const ScaleEntry entry = parseScaleEntry(text);
    check(entry.scale.has_value() != !entry.error.isEmpty());
    if (entry.scale) {
        const DrawingScale s = *entry.scale;
        check(DrawingScale::fromStoredText(s.storedText()) == s);
        // What the readout shows can be typed in again and means the same scale.
        check(parseScaleEntry(s.displayText()).scale == s);
    }

    if (const auto stored = DrawingScale::fromStoredText(text)) {
        check(stored->screenMillionths() > 0 && stored->drawingMillionths() > 0);
        check(DrawingScale::fromStoredText(stored->storedText()) == stored);
        // A distance from the input's first bytes, in the range the readings promise.
        qint64 pixels = 0;
        std::memcpy(&pixels, data, std::min(size, sizeof pixels));
        pixels %= qint64(1) << 40;
        for (const auto units :
             {RulerTypes::unCM, RulerTypes::unInches, RulerTypes::unPixel, RulerTypes::unPica})
            check(!scaledReadingText(units, pixels, 96.0, *stored).isEmpty());
    }
    return 0;
}
