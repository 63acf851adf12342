#pragma once
#include "settings/OvcState.h"

#include <QList>
#include <QRect>

// What the window-state store needs of the window it keeps. The ruler window implements
// it; tests use a fake.
class FormStateTarget {
public:
    // Show states, as the settings file numbers them.
    enum ShowState { Normal = 1, Minimized = 2, Maximized = 3 };

    virtual ~FormStateTarget() = default;

    // The window's outer bounds in screen pixels, as they are now.
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The outer bounds in the normal show state: for a minimised or maximised window the
    // bounds it goes back to, which is what the file keeps.
    virtual QRect normalBounds() const { return QRect(Left(), Top(), Width(), Height()); }
    // Moves the window, its size unchanged. From then on the window keeps the position it
    // has been given rather than the platform's default first place.
    virtual void setPosition(int left, int top) = 0;

    // The current show state; the state to open in, which takes effect when the window is
    // shown (or at once if it is visible).
    virtual ShowState showState() const = 0;
    virtual void setShowState(ShowState state) = 0;
    // Whether the program as a whole is minimised (then saved as minimised).
    virtual bool applicationMinimized() const = 0;

    // The screens' rectangles in screen pixels, the primary screen first, for keeping a
    // restored window reachable. An empty list skips that check.
    virtual QList<QRect> screenRects() const = 0;
};

// Saves and restores the window's show state and position in the keys "Flags",
// "ShowCmd", "NormalPos", "PixelsPerInch" and "Color" of its section. "NormalPos" is the
// normal outer rectangle "left,top,right,bottom" in screen coordinates; only its left and
// top are restored, the size being the window's own. Nothing is restored when the file
// was written at another screen resolution or holds no position. A window that would come
// back wholly outside every screen (a monitor since removed) opens at the primary screen's
// top-left corner instead.
class TOvcFormState : public TOvcState {
    Q_OBJECT
public:
    TOvcFormState(FormStateTarget* target, QObject* parent = nullptr);

    // Call before the window is first shown. May raise an error from the platform; a
    // missing or damaged file is no error.
    void RestoreState();
    // Does nothing before the first restore. Sets Saved once the keys are in the file, as
    // TOvcComponentState::SaveState does; a failed write raises EIniFileError and leaves
    // Saved as it was.
    void SaveState();

private:
    FormStateTarget* m_target;
};
