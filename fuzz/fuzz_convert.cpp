// libFuzzer target for the offset field's text conversions: any input must be either
// rejected or turned into a value that survives a round trip, and nothing may crash or
// overflow (the sanitizers watch the arithmetic).
#include "platform/Convert.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    qint32 v = 0;
    if (zv::TryStrToInt(text, v)) {
        qint32 again = 0;
        if (!zv::TryStrToInt(QString::number(v), again) || again != v) std::abort();
    }

    static const QLocale locales[] = {QLocale::c(), QLocale(QLocale::German)};
    for (const QLocale& locale : locales) {
        double d = 0;
        if (!zv::TryTextToFloat(text, d, locale)) continue;
        // The general format keeps 15 significant digits, so reading it back lands within
        // a relative 1e-14 of the value.
        double back = 0;
        if (!zv::TryTextToFloat(zv::FloatToStr(d, locale), back, locale)) std::abort();
        if (std::abs(back - d) > std::abs(d) * 1e-14) std::abort();
    }
    return 0;
}
