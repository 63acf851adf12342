#pragma once
#include "platform/Monitors.h"
#include "settings/Extras.h"

#include <QList>
#include <QObject>
#include <QString>

class QMenu;
class ShortcutDispatcher;
class TAction;
class TFormLineal;
class TMenuItem;
class TOvcIniFileStore;
class TrueSize;

// The ruler window's measuring aids: the "Messhilfen" submenu and its commands, the length
// keys, and the [Messhilfen] and [Kalibrierung] settings; true size is left to a TrueSize.
// Owned by the window; the window only creates it, hands it the settings store and saves
// it with its other settings.
class MeasuringAids : public QObject {
    Q_OBJECT
public:
    // The shortest ruler the length keys make: as thick as it is long.
    static constexpr int MinimumLength = 27;

    // Appends the submenu to the window's pop-up menu as it stands, and starts listening
    // for the length keys.
    explicit MeasuringAids(TFormLineal* form);
    ~MeasuringAids() override;

    QMenu* Menu;
    TAction* ActionZeigerposition;
    TAction* ActionKopieren;
    TAction* ActionMarkierungen;
    TAction* ActionEchteGroesse;
    TAction* ActionKalibrieren;
    TMenuItem* Zeigerposition;
    TMenuItem* Kopieren;
    TMenuItem* MarkierungenLoeschen;
    TMenuItem* EchteGroesse;
    TMenuItem* Kalibrieren;

    // The submenu's commands, in menu order.
    const QList<TAction*>& actionList() const { return m_actions; }

    const Extras& extras() const { return m_extras; }

    // Reads [Messhilfen] and [Kalibrierung] and lets them take effect.
    void restore(TOvcIniFileStore& store);
    // The same in two steps: read while the store has the file open for the window's other
    // settings, and apply once the window has its restored place.
    void read(TOvcIniFileStore& store);
    void apply();
    // Writes the sections the user has changed; raises EIniFileError as the store does.
    void save(TOvcIniFileStore& store);
    bool saved() const { return m_saved; }

    // Handlers.
    void ZeigerpositionClick();
    void KopierenClick();
    void MarkierungenClick();
    void EchteGroesseClick();
    void KalibrierenClick();

    // Makes the ruler longer (positive) or shorter along its axis, within MinimumLength and
    // the desktop's extent; false when it could not change.
    bool changeLength(int delta);

    // The scale's true size, which follows the ruler from monitor to monitor.
    TrueSize* trueSize() const { return m_trueSize; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TAction* addAction(const QString& name, QKeyCombination key, void (MeasuringAids::*handler)());
    TMenuItem* addItem(const QString& name, const QString& caption, TAction* action);

    TFormLineal* m_form;
    Extras m_extras;
    QList<TAction*> m_actions;
    QList<TAction*> m_shortcutActions; // those with a shortcut, for the dispatcher
    ShortcutDispatcher* m_dispatcher = nullptr;
    TrueSize* m_trueSize = nullptr;
    bool m_saved = false;
};
