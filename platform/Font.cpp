#include "platform/Font.h"

#include "platform/Screen.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <cmath>
#include <optional>

TFont::TFont(QObject* parent) : QObject(parent) {}

int TFont::Size() const {
    return zv::clampToInt(-(long long)zv::mulDiv(m_height, 72, zv::screenPixelsPerInch(this)));
}

void TFont::notify() {
    if (m_updating > 0)
        m_pendingChange = true;
    else
        Q_EMIT changed();
}

void TFont::setCharset(int v) {
    v &= 0xFF;
    if (v == m_charset) return;
    m_charset = v;
    notify();
}

void TFont::setColor(int v) {
    if (v == m_color) return;
    m_color = v;
    notify();
}

void TFont::setHeight(int v) {
    // No screen font is larger; the limit keeps every sum and product that the labels'
    // placement forms from a height within 32 bits.
    v = qBound(-kMaxHeight, v, kMaxHeight);
    if (v == m_height) return;
    m_height = v;
    notify();
}

void TFont::setName(const QString& v) {
    if (v == m_name) return;
    m_name = v;
    notify();
}

void TFont::setPitch(TFontPitch v) {
    if (v == m_pitch) return;
    m_pitch = v;
    notify();
}

void TFont::setSize(int points) {
    setHeight(zv::clampToInt(-(long long)zv::mulDiv(points, zv::screenPixelsPerInch(this), 72)));
}

void TFont::setStyle(TFontStyles v) {
    if (v == m_style) return;
    m_style = v;
    notify();
}

bool TFont::sameAs(const TFont& o) const {
    return m_charset == o.m_charset && m_color == o.m_color && m_height == o.m_height &&
           m_name == o.m_name && m_pitch == o.m_pitch && m_style == o.m_style;
}

TFont::Value TFont::value() const {
    return Value{m_charset, m_color, m_height, m_name, m_pitch, m_style};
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
    if (last && last->height == m_height && last->pitch == m_pitch && last->style == m_style &&
        last->name == m_name)
        return last->font;
    QFont f(m_name);
    f.setStyleHint(m_pitch == fpFixed ? QFont::Monospace : QFont::SansSerif);
    f.setFixedPitch(m_pitch == fpFixed);
    f.setBold(m_style.testFlag(fsBold));
    f.setItalic(m_style.testFlag(fsItalic));
    f.setUnderline(m_style.testFlag(fsUnderline));
    f.setStrikeOut(m_style.testFlag(fsStrikeOut));
    f.setHintingPreference(QFont::PreferFullHinting);
    if (m_height < 0) {
        // Only this font depends on nothing but the attributes: the others on the screen or
        // on whether there is a GUI application yet.
        f.setPixelSize(-m_height);
        t_lastMade = MadeFont{m_name, m_pitch, m_style, m_height, f};
    } else if (m_height > 0) {
        // A positive height is the whole character cell: scale the em to fit it.
        f.setPixelSize(m_height);
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            const int cell = QFontMetrics(f).height();
            if (cell > 0)
                f.setPixelSize(qMax(1, int(std::lround(double(m_height) * m_height / cell))));
        }
    } else {
        f.setPixelSize(qMax(1, zv::mulDiv(8, zv::screenPixelsPerInch(this), 72)));
    }
    return f;
}
