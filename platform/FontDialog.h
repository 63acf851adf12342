#pragma once
#include <QObject>

class TFont;
class QWidget;

// The font dialog with effects: Qt's own font chooser (family, style, size, underline,
// strike-out) plus the colour choice that Qt's dialog lacks.
class TFontDialog : public QObject {
    Q_OBJECT
public:
    explicit TFontDialog(const QString& name, QObject* parent);

    TFont* Font() const { return m_font; }
    // Shows the dialog modally, preset with Font; on confirmation Font holds the choice.
    bool Execute(QWidget* parent);

    // The colours offered, as in the classic sixteen-colour list.
    static const QList<QPair<QString, int>>& colorChoices();

private:
    TFont* m_font;
};
