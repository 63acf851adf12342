#pragma once
#include "settings/LinealSettings.h"
#include "settings/OvcComponentState.h"
#include "settings/OvcFormState.h"
#include "settings/OvcIniFileStore.h"
#include "tests/common/Files.h"
#include "window/Lineal.h"
#include "window/SettingsRows.h"

#include <QDir>
#include <QMetaEnum>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A real ruler window whose section of the settings file is kept by a second set of
// settings components in the test's folder: the window's own table of keys bound to its
// values, and a window placement of the test's own, so that where the window lies, how
// big it is and how often it has been moved are the test's to set and to see. The
// window's own components keep their file in a folder of their own, out of the way.
class RulerFixture : public FormStateTarget {
public:
    explicit RulerFixture(const QString& dir) {
        window = TFormLineal::restored(m_windowDir.path());
        ruler = window->zvXYRul1;
        colorDialog = window->ColorDialog1;

        store = new TOvcIniFileStore(window.get());
        componentState = new TOvcComponentState(window.get());
        formState = new TOvcFormState(this, window.get());
        zv::settings::configure(components(), zv::window::linealRows(*window));
        store->setDirectory(dir);
    }

    // The calls that the window makes at start, at its close and at its destruction.
    void start() { zv::settings::restore(components()); }
    void close() { zv::settings::saveAtClosing(components()); }
    void destroy() { zv::settings::saveAtDestruction(components()); }
    zv::settings::Components components() { return {store, componentState, formState}; }

    int Left() const override { return posLeft; }
    int Top() const override { return posTop; }
    int Width() const override { return outerWidth; }
    int Height() const override { return outerHeight; }
    void setPosition(int l, int t) override {
        posLeft = l;
        posTop = t;
        ++moves;
    }
    ShowState showState() const override { return state; }
    void setShowState(ShowState s) override { state = s; }
    bool applicationMinimized() const override { return appMinimized; }
    QList<QRect> screenRects() const override { return screens; }

private:
    QTemporaryDir m_windowDir;

public:
    std::unique_ptr<TFormLineal> window;
    TzvXYRul* ruler;
    TColorDialog* colorDialog;
    TOvcIniFileStore* store;
    TOvcComponentState* componentState;
    TOvcFormState* formState;

    int posLeft = 0;
    int posTop = 0;
    int outerWidth = 525;
    int outerHeight = 27;
    int moves = 0;
    ShowState state = Normal;
    bool appMinimized = false;
    QList<QRect> screens{QRect(0, 0, 1920, 1080)};
};

namespace fixture {

// The current value of one stored value, as plain text for comparisons in tables.
inline QString valueOf(const RulerFixture& w, const QString& what) {
    const TzvXYRul& r = *w.ruler;
    const TFont& f = *r.Font();
    auto key = [](auto v) {
        return QString::fromLatin1(QMetaEnum::fromType<decltype(v)>().valueToKey(int(v)));
    };
    if (what == QLatin1String("Vertikal")) return w.window->vertical() ? "True" : "False";
    if (what == QLatin1String("Vordergrund")) return w.window->stayOnTop() ? "True" : "False";
    if (what == QLatin1String("Color")) return QString::number(r.Color());
    if (what == QLatin1String("Offset")) return QString::number(r.Offset());
    if (what == QLatin1String("OffsetUnit")) return key(r.OffsetUnit());
    if (what == QLatin1String("PositionH")) return key(r.PositionH());
    if (what == QLatin1String("PositionV")) return key(r.PositionV());
    if (what == QLatin1String("Width")) return QString::number(r.Width());
    if (what == QLatin1String("Height")) return QString::number(r.Height());
    if (what == QLatin1String("Units")) return key(r.Units());
    if (what == QLatin1String("FontName")) return f.Name();
    if (what == QLatin1String("FontHeight")) return QString::number(f.Height());
    if (what == QLatin1String("FontColor")) return QString::number(f.Color());
    if (what == QLatin1String("FontCharset")) return QString::number(f.Charset());
    if (what == QLatin1String("FontPitch")) return key(f.Pitch());
    if (what == QLatin1String("FontStyle"))
        return QString::fromLatin1(
            QMetaEnum::fromType<TFont::TFontStyles>().valueToKeys(f.Style().toInt()));
    if (what == QLatin1String("Colors"))
        return w.colorDialog->CustomColors().join(QLatin1Char('/'));
    return QStringLiteral("?") + what;
}

inline QString iniPath(const QString& dir) {
    return QDir(dir).filePath("zvruler.ini");
}

inline bool writeIni(const QString& dir, const QByteArray& bytes) {
    return zvtest::writeFile(iniPath(dir), bytes);
}

inline QByteArray readIni(const QString& dir) {
    return zvtest::readFile(iniPath(dir));
}

using zvtest::crlf;

} // namespace fixture
