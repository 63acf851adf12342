#pragma once
#include <QAction>
#include <QKeyCombination>
#include <QString>
#include <functional>

// The shortcut as the program writes it beside a menu item: "Umsch+", "Strg+", "Alt+"
// in that order, then the key's German name ("Strg+Z", "Alt+F4").
namespace zv {
QString shortCutToText(QKeyCombination key);
}

// A command with a keyboard shortcut. The program dispatches shortcuts itself (so they
// win over edit boxes), so the shortcut is data here, not a QShortcut. The check mark is
// our own property, untouched by Qt's automatic toggling.
class TAction : public QAction {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked NOTIFY CheckedChanged)
public:
    explicit TAction(const QString& name, QObject* parent);

    QKeyCombination ShortCut() const { return m_shortCut; }
    void setShortCut(QKeyCombination k) { m_shortCut = k; }
    bool Checked() const { return m_checked; }
    void SetChecked(bool v);
    std::function<void()> OnExecute;
    // Runs the handler; what it throws is reported by the application object.
    void Execute();

Q_SIGNALS:
    void CheckedChanged(bool checked);

private:
    QKeyCombination m_shortCut;
    bool m_checked = false;
};

// A pop-up menu entry. It shows its own caption and, when linked, its action's shortcut,
// and runs the action's handler (or its own) when chosen. Its check mark is its own, or,
// when it shows its action's mark, the action's alone: then it reads and sets the action's.
class TMenuItem : public QAction {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    TMenuItem(const QString& name, const QString& caption, QObject* parent);
    static TMenuItem* separator(const QString& name, QObject* parent);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& c);
    TAction* Action() const { return m_action; }
    // showsActionMark: the row's mark is the action's, and follows every change of it.
    void setAction(TAction* a, bool showsActionMark = false);
    // A shortcut shown but not dispatched through the action list (Alt+F4 on "Beenden").
    void setShortCutText(const QString& text);
    bool Checked() const;
    void SetChecked(bool v);
    std::function<void()> OnClick;
    void Click();

private:
    void updateText();
    void showMark(bool v);

    QString m_caption;
    QString m_shortCutText;
    TAction* m_action = nullptr;
    bool m_showsActionMark = false;
    bool m_checked = false;
};
