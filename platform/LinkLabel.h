#pragma once
#include <QColor>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>

// A label that opens a web page when clicked. It shows its caption, or its URL when the
// caption is empty; over it the pointer is a hand and the text turns to the highlight
// colour. Leaving is noticed by a timer that looks whether the pointer is still there,
// which also catches a pointer that leaves while another window grabs the mouse.
class LinkLabel : public QWidget {
    Q_OBJECT
public:
    // The desktop's "open" for a web address; returns whether it succeeded.
    using Opener = std::function<bool(const QUrl&)>;
    using Beeper = std::function<void()>;
    using PointerTest = std::function<bool()>;

    // The longest address handed to the opener.
    static constexpr int MaxUrlLength = 1023;

    explicit LinkLabel(QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString url() const { return m_url; }
    void setUrl(const QString& url);
    // What the label shows: the caption, or the URL when there is no caption.
    QString displayText() const;

    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor& c);
    QColor highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor& c) { m_highlightColor = c; }
    // The colour the text is drawn in now.
    QColor currentColor() const { return m_hover ? m_highlightColor : m_fontColor; }
    bool isHighlighted() const { return m_hover; }

    // Widens the label to its text; the height stays as set.
    void adjustWidth();

    // Test seams: how often the pointer is looked for, and how.
    void setCheckInterval(int ms) { m_timer.setInterval(ms); }
    int checkInterval() const { return m_timer.interval(); }
    void setPointerTest(PointerTest test) { m_pointerOver = std::move(test); }

    // The platform's services for the link labels of one object (a label, or a box and
    // every label in it); tests replace them. An empty function restores the default
    // (QDesktopServices::openUrl, QApplication::beep).
    static void setOpener(QObject& on, Opener opener);
    static void setBeeper(QObject& on, Beeper beeper);

    // Opens the URL as a click does; beeps when that fails.
    void Click();

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void checkPointer();
    bool pointerIsOver() const;

    QString m_caption;
    QString m_url;
    QColor m_fontColor{0, 0, 255};
    QColor m_highlightColor{255, 0, 0};
    bool m_hover = false;
    bool m_pressed = false;
    QTimer m_timer;
    PointerTest m_pointerOver;
};
