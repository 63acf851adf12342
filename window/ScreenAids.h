#pragma once
#include "platform/FramePacer.h"
#include "ruler/Edges.h"
#include "settings/Extras.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>

class Commands;
class Loupe;
class TzvXYRul;
namespace zv {
class ScreenPixels;
} // namespace zv

// Edge snapping and the loupe: the two measuring aids that look at the screen beyond the
// ruler. While one of them is on and the pointer is over the ruler, the ruler's pointer
// place goes through here (snapped to the nearest edge in the strip beyond the ticked edge
// unless Umsch is held during the move) and the loupe follows it. Umsch pressed without a
// move changes nothing: it is part of the copy key, which copies the reading as it stands. With
// both off the ruler has no place adjuster, no screen reader exists and nothing is read; nothing is
// read while the left button drags the ruler either, as the ruler then has no pointer place to
// adjust.
class ScreenAids : public QObject {
    Q_OBJECT
public:
    // Makes the screen reader when it is first needed; tests hand in one of their own.
    using PixelsMaker = std::function<zv::ScreenPixels*(QObject* parent)>;
    void setPixelsMaker(PixelsMaker maker) { m_pixelsMaker = std::move(maker); }

    ScreenAids(TzvXYRul& ruler, Extras& extras, Commands& commands, QObject* parent);
    ~ScreenAids() override;

    // The commands: each switches its aid on or off, or says why the screen cannot be read.
    void toggleEdgeSnap();
    void toggleLoupe();

    // The loupe window once made (it is made on the first hover with the loupe on).
    Loupe* loupe() const { return m_loupe; }
    // The colour of the pixel at the loupe's centre while the loupe shows one ("#RRGGBB"),
    // else empty.
    QString shownColour() const;
    // The screen cannot be read in this run: both aids stay off until the next start. The
    // screen reader holds why.
    bool unavailable() const;

    // The ruler's rectangle on the screen, in screen pixels.
    QRect rulerOnScreen() const;
    // The ruler's own rectangle on the screen: the unturned one while it is turned, about
    // whose top-left corner it turns.
    QRect unturnedOnScreen() const;

private:
    bool wanted() const;
    // Whether the loupe is to show beside the pointer's place now.
    bool loupeShows() const;
    void follow();
    Snap adjust(int place, Qt::KeyboardModifiers keys);
    void pointerChanged();
    // The part of the strip beyond the ticked edge within reach of the pointer at `at`.
    static QRect snapArea(const QRect& ruler, TickedEdge edge, int at);
    // The pixels of an area around the unturned ruler, straightened out of the screen beside
    // the turned one.
    QImage readAround(const QRect& flat);
    // The loupe as the pointer stands now, if it is still wanted: a paced refresh.
    void refreshLoupe();
    void showLoupe();
    void hideLoupe();
    void endHover();
    void failed();
    void sayWhyUnavailable();
    void toggle(Extras::Aid aid);
    // Whether the pixels last read hold `area` and are still those the screen shows.
    bool keptReadHolds(const QRect& area) const;
    QImage partOfRead(const QRect& part) const;
    void dropRead();

    TzvXYRul& m_ruler;
    QPointer<TzvXYRul> m_rulerAlive; // the window takes the ruler apart before its helpers
    Extras& m_extras;
    Commands& m_commands;
    zv::ScreenPixels* m_pixels = nullptr;
    PixelsMaker m_pixelsMaker;
    Loupe* m_loupe = nullptr;
    // The pixels last read for a pointer move, where they lie on the screen and when they
    // were read; kept for the moves of one frame of the screen, and while the hover lasts.
    static constexpr int kReadAhead = 32; // pixels along the ruler beyond what a move needs
    QImage m_read;
    QRect m_readArea;
    QElapsedTimer m_readAge;
    bool m_following = false;
    // The loupe reads the screen and sends its whole window to the X server: once a frame of
    // the screen, not on every move.
    FramePacer m_loupePacer{[this] { refreshLoupe(); }};
};
