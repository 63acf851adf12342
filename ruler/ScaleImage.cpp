#include "ruler/ScaleImage.h"

#include "platform/Font.h"
#include "platform/QtCanvas.h"
#include "platform/ShapedText.h"
#include "ruler/Opacity.h"
#include "ruler/Turn.h"
#include "ruler/TurnedPaint.h"

#include <QPainter>
#include <QWidget>

const QImage& ScaleImage::flat(QSize size, double r, const Draw& draw, TColor body, int bodyAlpha) {
    if (m_scaleValid && m_scale.size() == size && m_scaleDrawnAt == r) return m_scale;
    // An opaque image like the window's own surface, so that text is smoothed the same
    // way as when the scale is drawn on the window directly.
    if (m_scale.size() != size) m_scale = QImage(size, QImage::Format_RGB32);
    // A translucent body is let through after drawing, so the scale is drawn alike.
    m_scale.reinterpretAsFormat(QImage::Format_RGB32);
    if (!m_scale.isNull()) {
        QPainter painter(&m_scale);
        QtCanvas canvas(painter);
        draw(canvas);
    }
    if (bodyAlpha < 255) zv::opacity::letBodyThrough(m_scale, zv::toQColor(body).rgb(), bodyAlpha);
    m_scaleDrawnAt = r;
    m_scaleValid = true;
    m_turnedValid = false;
    return m_scale;
}

const QImage& ScaleImage::turned(const zv::turn::TurnedRuler& turn, const QRect& shown) {
    if (!m_turnedValid || m_turnedArea != shown) {
        m_turned = turnedImage(m_scale, turn, shown);
        m_turnedArea = shown;
        m_turnedMask = turn.maskInBox();
        m_turnedValid = true;
    }
    return m_turned;
}

QSize ScaleImage::readoutExtent(const QString& text, const TFont& font,
                                const QWidget& control) const {
    if (m_measuredText.isNull() || text != m_measuredText) {
        if (!m_metrics) {
            // As a painter on the control takes it: what the font leaves open comes from the
            // control's own font.
            m_deviceFont = QFont(font.toQFont().resolve(QFont(control.font(), &control)), &control);
            m_metrics.emplace(m_deviceFont, &control);
        }
        // Laid out where the paint that follows finds it, and draws it from.
        const int advance = zv::shapedText(m_deviceFont, control.logicalDpiY(), text).advance;
        m_measuredExtent = QSize(advance, m_metrics->height());
        m_measuredText = text;
    }
    return m_measuredExtent;
}

void ScaleImage::forgetFontMeasures() {
    m_metrics.reset();
    m_measuredText = QString();
}
