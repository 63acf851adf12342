#include "platform/ShapedText.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

// A text measured once and drawn from what the measure laid out: the same advance as the
// font's metrics, the same pixels as QPainter::drawText, and drawText's own way wherever the
// two could part.
class TestShapedText : public QObject {
    Q_OBJECT

    static QFont font(const QString& family, int px, bool bold, bool italic) {
        QFont f(family);
        f.setPixelSize(px);
        f.setBold(bold);
        f.setItalic(italic);
        return f;
    }
    static QImage blank() {
        QImage i(220, 48, QImage::Format_RGB32);
        i.fill(QColor(255, 255, 128));
        return i;
    }

private Q_SLOTS:
    void drawnAsDrawTextDrawsIt_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("text");
        const QList<QFont> fonts = {font(QStringLiteral("Arial"), 11, false, false),
                                    font(QStringLiteral("Arial"), 14, true, false),
                                    font(QStringLiteral("DejaVu Serif"), 12, false, true),
                                    font(QStringLiteral("Liberation Mono"), 27, false, false)};
        // Readouts as the ruler writes them, with signs a fallback font may have to give, and
        // pairs a font kerns.
        const QStringList texts = {QStringLiteral("237 pix"),
                                   QStringLiteral("\u0394 120 pix"),
                                   QStringLiteral("6,27 cm  30,0\u00b0"),
                                   QStringLiteral("6.27 m  1:100  \u221212.5\u00b0"),
                                   QStringLiteral("AVAWAy To"),
                                   QString()};
        for (const QFont& f : fonts)
            for (const QString& t : texts)
                QTest::addRow("%s %d%s%s: %s", qPrintable(f.family()), f.pixelSize(),
                              f.bold() ? " bold" : "", f.italic() ? " italic" : "", qPrintable(t))
                    << f << t;
    }
    void drawnAsDrawTextDrawsIt() {
        QFETCH(QFont, font);
        QFETCH(QString, text);
        QImage byDrawText = blank();
        QImage byKept = blank();
        {
            QPainter p(&byDrawText);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QPoint(3, 5 + QFontMetrics(p.font()).ascent()), text);
        }
        QPainter p(&byKept);
        p.setFont(font);
        p.setPen(Qt::black);
        const QFontMetrics fm(p.font());
        const zv::ShapedText& s = zv::shapedText(p.font(), byKept.logicalDpiY(), text);
        QCOMPARE(s.advance, fm.horizontalAdvance(text));
        QVERIFY(zv::drawKeptText(p, QPoint(3, 5), fm.ascent(), text));
        p.end();
        QCOMPARE(byKept, byDrawText);
    }

    // Only what was measured, in that font at that resolution, is drawn from the kept glyphs;
    // the rest, and what drawText draws its own way, is left to drawText.
    void keptOnlyForItsFontAndDevice() {
        QImage image = blank();
        QPainter p(&image);
        const QFont f = font(QStringLiteral("Arial"), 11, false, false);
        p.setFont(f);
        const int dpi = image.logicalDpiY();
        const QString text = QStringLiteral("412 pix");
        zv::shapedText(p.font(), dpi, text);
        QVERIFY(zv::keptShapedText(p.font(), dpi, text));
        QVERIFY(!zv::keptShapedText(p.font(), dpi * 2, text));
        QVERIFY(!zv::keptShapedText(font(QStringLiteral("Arial"), 12, false, false), dpi, text));
        QVERIFY(!zv::drawKeptText(p, QPoint(0, 0), 9, QStringLiteral("413 pix")));
        p.rotate(30);
        QVERIFY(!zv::drawKeptText(p, QPoint(0, 0), 9, text));
        p.resetTransform();
        QFont underlined = f;
        underlined.setUnderline(true);
        p.setFont(underlined);
        zv::shapedText(p.font(), dpi, text);
        QVERIFY(!zv::drawKeptText(p, QPoint(0, 0), 9, text));
        // A handful are kept: the oldest goes first.
        p.setFont(f);
        for (int k = 0; k < 8; ++k)
            zv::shapedText(p.font(), dpi, QString::number(k));
        QVERIFY(!zv::keptShapedText(p.font(), dpi, text));
        QVERIFY(zv::keptShapedText(p.font(), dpi, QStringLiteral("7")));
    }
};

QTEST_MAIN(TestShapedText)
#include "tst_shapedtext.moc"
