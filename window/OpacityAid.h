#pragma once
#include <QObject>
#include <QString>
#include <QTimer>

class Commands;
class Extras;
namespace zv::window {
class RulerLines;
}
class TForm;
class TzvXYRul;

// The "Deckkraft" submenu and its keys: how much the ruler's body covers what lies beneath
// it. The value is the ruler's model's (kept in its section of the settings beside the angle); it
// shows only while the desktop composes windows. Without a compositor the window stays
// exactly as an opaque one, the value is kept, and it takes effect when a compositor
// starts; one that stops turns the window opaque again, so the body never shows black.
class OpacityAid : public QObject {
    Q_OBJECT
public:
    // `choices` are the program's: the no-compositor message comes once for all its rulers.
    OpacityAid(TForm& form, TzvXYRul& ruler, zv::window::RulerLines& lines, Commands& commands,
               Extras& choices, QObject* parent);

    // The ruler's value, one of the steps (zv::opacity::kSteps).
    int percent() const;
    // The user's choice; below 100 % without a compositor the user is told, once.
    void choose(int percent);
    // The next step up or down; nothing at either end.
    void step(int direction);
    // After the settings were read: the window and the marks show the ruler's value.
    void settle();
    // Whether the body is translucent on the screen now.
    bool showing() const;
    // Looks again whether a compositor runs and lets the window follow; the aid looks by
    // itself every `kWatchInterval` ms while the value is below 100 %.
    void follow();
    static constexpr int kWatchInterval = 500;

    // What the user is told on choosing translucency without a compositor.
    static QString noCompositorMessage();

Q_SIGNALS:
    void changed(int percent);

private:
    // The ruler's value changed, by the user, a restore or a copy: the window follows.
    void followValue();

    TForm& m_form;
    TzvXYRul& m_ruler;
    zv::window::RulerLines& m_lines;
    QTimer m_watch;
    Extras& m_choices;
};
