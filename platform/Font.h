#pragma once
#include "platform/Colors.h"

#include <QFont>
#include <QObject>
#include <QString>

// A font described the way the settings file and the ruler's label formulas see it: a
// signed pixel height (negative = character height without internal leading, positive =
// whole character cell), a colour, a style set, a character set and a pitch.
class TFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Charset READ Charset WRITE setCharset)
    Q_PROPERTY(int Color READ Color WRITE setColor)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(TFontPitch Pitch READ Pitch WRITE setPitch)
    Q_PROPERTY(int Size READ Size WRITE setSize)
    Q_PROPERTY(TFontStyles Style READ Style WRITE setStyle)

public:
    enum TFontPitch : quint8 { fpDefault, fpVariable, fpFixed };
    Q_ENUM(TFontPitch)
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    static constexpr int DEFAULT_CHARSET = 1;
    // The largest height either way; a larger one is taken as this.
    static constexpr int kMaxHeight = 32767;

    // Every attribute as a value, as a copy of a ruler takes it.
    struct Value {
        int charset = DEFAULT_CHARSET;
        TColor color = zv::clWindowText;
        int height = -11;
        QString name = QStringLiteral("MS Sans Serif");
        TFontPitch pitch = fpDefault;
        TFontStyles style;
        bool operator==(const Value&) const = default;
    };

    explicit TFont(QObject* parent = nullptr);
    const Value& value() const { return m_v; }
    // Takes every attribute, announcing one change at most.
    void setValue(const Value& v);

    int Charset() const { return m_v.charset; }
    TColor Color() const { return m_v.color; }
    int Height() const { return m_v.height; }
    QString Name() const { return m_v.name; }
    TFontPitch Pitch() const { return m_v.pitch; }
    int Size() const;
    TFontStyles Style() const { return m_v.style; }

    void setCharset(int v);
    void setColor(int v);
    void setHeight(int v);
    void setName(const QString& v);
    void setPitch(TFontPitch v);
    void setSize(int points);
    void setStyle(TFontStyles v);

    // Copies every attribute, announcing one change at most.
    void Assign(const TFont& other);
    bool sameAs(const TFont& other) const;

    // The Qt font for drawing. Needs a running GUI application for a positive height.
    QFont toQFont() const;

Q_SIGNALS:
    void changed();

private:
    void notify();

    Value m_v;
    int m_updating = 0;
    bool m_pendingChange = false;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TFont::TFontStyles)
