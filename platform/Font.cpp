#include "platform/Font.h"

#include "platform/Screen.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <cmath>
#include <optional>

TFont::TFont(QObject* parent) : QObject(parent) {}

int TFont::Size() const {
    return zv::clampToInt(-(long long)zv::mulDiv(m_v.height, 72, zv::screenPixelsPerInch(this)));
}

void TFont::notify() {
    if (m_updating > 0)
        m_pendingChange = true;
    else
        Q_EMIT changed();
}

void TFont::setCharset(int v) {
    v &= 0xFF;
    if (v == m_v.charset) return;
    m_v.charset = v;
    notify();
}

void TFont::setColor(int v) {
    if (v == m_v.color) return;
    m_v.color = v;
    notify();
}

void TFont::setHeight(int v) {
    // No screen font is larger; the limit keeps every sum and product that the labels'
    // placement forms from a height within 32 bits.
    v = qBound(-kMaxHeight, v, kMaxHeight);
    if (v == m_v.height) return;
    m_v.height = v;
    notify();
}

void TFont::setName(const QString& v) {
    if (v == m_v.name) return;
    m_v.name = v;
    notify();
}

void TFont::setPitch(TFontPitch v) {
    if (v == m_v.pitch) return;
    m_v.pitch = v;
    notify();
}

void TFont::setSize(int points) {
    setHeight(zv::clampToInt(-(long long)zv::mulDiv(points, zv::screenPixelsPerInch(this), 72)));
}

void TFont::setStyle(TFontStyles v) {
    if (v == m_v.style) return;
    m_v.style = v;
    notify();
}

bool TFont::sameAs(const TFont& o) const {
    return m_v == o.m_v;
}

void TFont::setValue(const Value& v) {
    ++m_updating;
    setCharset(v.charset);
    setColor(v.color);
    setHeight(v.height);
    setName(v.name);
    setPitch(v.pitch);
    setStyle(v.style);
    --m_updating;
    if (m_pendingChange) {
        m_pendingChange = false;
        Q_EMIT changed();
    }
}

void TFont::Assign(const TFont& o) {
    if (&o == this) return;
    setValue(o.value());
}

namespace {
// The last font made from a pixel height. Making a Qt font parses its family list, and the
// ruler asks for one on every paint of its readout, always with the same attributes.
struct MadeFont {
    QString name;
    TFont::TFontPitch pitch{};
    TFont::TFontStyles style;
    int height = 0;
    QFont font;
};
thread_local std::optional<MadeFont> t_lastMade;
} // namespace

QFont TFont::toQFont() const {
    const std::optional<MadeFont>& last = t_lastMade;
    if (last && last->height == m_v.height && last->pitch == m_v.pitch &&
        last->style == m_v.style && last->name == m_v.name)
        return last->font;
    QFont f(m_v.name);
    f.setStyleHint(m_v.pitch == fpFixed ? QFont::Monospace : QFont::SansSerif);
    f.setFixedPitch(m_v.pitch == fpFixed);
    f.setBold(m_v.style.testFlag(fsBold));
    f.setItalic(m_v.style.testFlag(fsItalic));
    f.setUnderline(m_v.style.testFlag(fsUnderline));
    f.setStrikeOut(m_v.style.testFlag(fsStrikeOut));
    f.setHintingPreference(QFont::PreferFullHinting);
    if (m_v.height < 0) {
        // Only this font depends on nothing but the attributes: the others on the screen or
        // on whether there is a GUI application yet.
        f.setPixelSize(-m_v.height);
        t_lastMade = MadeFont{m_v.name, m_v.pitch, m_v.style, m_v.height, f};
    } else if (m_v.height > 0) {
        // A positive height is the whole character cell: scale the em to fit it.
        f.setPixelSize(m_v.height);
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            const int cell = QFontMetrics(f).height();
            if (cell > 0)
                f.setPixelSize(qMax(1, int(std::lround(double(m_v.height) * m_v.height / cell))));
        }
    } else {
        f.setPixelSize(qMax(1, zv::mulDiv(8, zv::screenPixelsPerInch(this), 72)));
    }
    return f;
}
