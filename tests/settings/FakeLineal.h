#pragma once
#include "platform/Font.h"
#include "platform/Screen.h"
#include "ruler/zvXYRul.h"
#include "settings/LinealSettings.h"
#include "settings/OvcComponentState.h"
#include "settings/OvcFormState.h"
#include "settings/OvcIniFileStore.h"

#include <QAction>
#include <QStringList>
#include <QWidget>
#include <stdexcept>

// Stand-ins for the ruler window's stored members, with the property names and kinds that
// the real ones have; the enumerations are the ruler's own. The ruler is a widget so that
// its own "Width" and "Height" compete with QWidget's read-only "width" and "height".
class FakeRuler : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE setColor)
    Q_PROPERTY(TFont* Font READ Font WRITE setFont)
    Q_PROPERTY(int Offset READ Offset WRITE setOffset)
    Q_PROPERTY(RulerTypes::TOffsetUnits OffsetUnit READ OffsetUnit WRITE setOffsetUnit)
    Q_PROPERTY(RulerTypes::TPositionH PositionH READ PositionH WRITE setPositionH)
    Q_PROPERTY(RulerTypes::TPositionV PositionV READ PositionV WRITE setPositionV)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(RulerTypes::TUnits Units READ Units WRITE setUnits)
public:
    using TPositionH = TzvXYRul::TPositionH;
    using TPositionV = TzvXYRul::TPositionV;
    using TUnits = TzvXYRul::TUnits;
    using TOffsetUnits = TzvXYRul::TOffsetUnits;

    // An offset the setter refuses, to show that one failing property is skipped.
    static constexpr int RefusedOffset = 999;

    explicit FakeRuler(QWidget* parent) : QWidget(parent), m_font(new TFont(this)) {
        // Settings keys such as zvXYRul1.Units begin with this object name, so renaming it would
        // part the member from its stored values.
        setObjectName(QStringLiteral("zvXYRul1"));
    }

    int Color() const { return m_color; }
    void setColor(int v) { m_color = v; }
    TFont* Font() const { return m_font; }
    // Copies the contents into the ruler's own font, so the pointer that Font() returns stays the
    // same for the ruler's whole life. The argument is dereferenced and must not be null.
    void setFont(TFont* f) { m_font->Assign(*f); }
    int Offset() const { return m_offset; }
    void setOffset(int v) {
        // Thrown before the assignment, so a refused write leaves the former offset in place.
        if (v == RefusedOffset) throw std::runtime_error("refused");
        m_offset = v;
    }
    TOffsetUnits OffsetUnit() const { return m_offsetUnit; }
    void setOffsetUnit(TOffsetUnits v) { m_offsetUnit = v; }
    TPositionH PositionH() const { return m_positionH; }
    void setPositionH(TPositionH v) { m_positionH = v; }
    TPositionV PositionV() const { return m_positionV; }
    void setPositionV(TPositionV v) { m_positionV = v; }
    int Width() const { return m_width; }
    // Stores a number and does not resize the widget; QWidget's own width() goes its separate way.
    void setWidth(int v) { m_width = v; }
    int Height() const { return m_height; }
    void setHeight(int v) { m_height = v; }
    TUnits Units() const { return m_units; }
    void setUnits(TUnits v) { m_units = v; }

private:
    int m_color = 0x80FFFF;
    TFont* m_font;
    int m_offset = 0;
    TOffsetUnits m_offsetUnit = TzvXYRul::unOnePixel;
    TPositionH m_positionH = TzvXYRul::alhBottom;
    TPositionV m_positionV = TzvXYRul::alvNone;
    // The size and the unit start differently from the real control's 200 x 19 and unCM, so a
    // comparison after a restore has to reckon with 525, 27 and unPixel.
    int m_width = 525;
    int m_height = 27;
    TUnits m_units = TzvXYRul::unPixel;
};

class FakeColorDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList CustomColors READ CustomColors WRITE setCustomColors)
public:
    explicit FakeColorDialog(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("ColorDialog1"));
    }
    QStringList CustomColors() const { return m_colors; }
    void setCustomColors(const QStringList& c) { m_colors = c; }

private:
    QStringList m_colors;
};

// The ruler window as the settings see it: its members, its three settings components and
// its placement, with the calls at start, close and destruction that the window makes.
class FakeLineal : public QWidget, public FormStateTarget {
    Q_OBJECT
public:
    explicit FakeLineal(const QString& dir) {
        setObjectName(QStringLiteral("FormLineal"));
        // On a standard screen, whatever the test runs on.
        zv::setScreenPixelsPerInch(*this, 96);
        auto* menu = new QObject(this); // menu items live a level further down
        // The parent is the menu object, not the window, so a search through the window's direct
        // children alone would miss this action.
        vertikal = new QAction(menu);
        vertikal->setObjectName(QStringLiteral("Vertikal"));
        vertikal->setCheckable(true);
        ruler = new FakeRuler(this);
        vordergrund = new QAction(this);
        vordergrund->setObjectName(QStringLiteral("ActionVordergrund"));
        vordergrund->setCheckable(true);
        // Starts checked while Vertikal starts unchecked, so the two menu items begin with
        // different values.
        vordergrund->setChecked(true);
        colorDialog = new FakeColorDialog(this);

        store = new TOvcIniFileStore(this);
        componentState = new TOvcComponentState(this);
        formState = new TOvcFormState(this, this);
        zv::settings::configure(components());
        store->setDirectory(dir);
    }

    // The calls that the window makes at start, at its close and at its destruction.
    void start() { zv::settings::restore(components()); }
    // Hides QWidget::close() for calls through this class: it runs the save and leaves the widget
    // open, so its fields can still be read afterwards.
    void close() { zv::settings::saveAtClosing(components()); }
    void destroy() { zv::settings::saveAtDestruction(components()); }
    // Put together anew at each call from the same three pointers, so configuring, restoring and
    // saving all work on the same objects.
    zv::settings::Components components() { return {store, componentState, formState}; }

    // The placement is answered from the fields below and not from the widget, so a test can try
    // any position or screen layout without a window manager interfering.
    int Left() const override { return posLeft; }
    int Top() const override { return posTop; }
    int Width() const override { return outerWidth; }
    int Height() const override { return outerHeight; }
    void setPosition(int l, int t) override {
        posLeft = l;
        posTop = t;
        // Counts each call, even one that repeats the old position, so a test can tell a move to
        // the same place from no move at all.
        ++moves;
    }
    ShowState showState() const override { return state; }
    void setShowState(ShowState s) override { state = s; }
    bool applicationMinimized() const override { return appMinimized; }
    QList<QRect> screenRects() const override { return screens; }

    QAction* vertikal;
    FakeRuler* ruler;
    QAction* vordergrund;
    FakeColorDialog* colorDialog;
    TOvcIniFileStore* store;
    TOvcComponentState* componentState;
    TOvcFormState* formState;

    int posLeft = 0;
    int posTop = 0;
    // Begins at the same 525 x 27 as the ruler's own Width and Height but is kept apart from them;
    // changing one pair leaves the other as it was.
    int outerWidth = 525;
    int outerHeight = 27;
    int moves = 0;
    ShowState state = Normal;
    bool appMinimized = false;
    QList<QRect> screens{QRect(0, 0, 1920, 1080)};
};

#include <QDir>
#include <QFile>
#include <QMetaEnum>

namespace fake {

// The current value of one stored member, as plain text for comparisons in tables.
inline QString valueOf(const FakeLineal& w, const QString& what) {
    const FakeRuler& r = *w.ruler;
    const TFont& f = *r.Font();
    // Gives the identifier of an enumeration value, such as unPixel for the Units of a new ruler.
    // The type is taken from the argument, so one lambda serves all the enumerations asked for
    // here.
    auto key = [](auto v) {
        return QString::fromLatin1(QMetaEnum::fromType<decltype(v)>().valueToKey(int(v)));
    };
    if (what == QLatin1String("Vertikal")) return w.vertikal->isChecked() ? "True" : "False";
    // The names accepted here are short ones for test tables: this action's object name is
    // ActionVordergrund.
    if (what == QLatin1String("Vordergrund")) return w.vordergrund->isChecked() ? "True" : "False";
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
    // A style is a set of flags, which needs valueToKeys(); it joins the identifiers of several
    // flags with a bar.
    if (what == QLatin1String("FontStyle"))
        return QString::fromLatin1(
            QMetaEnum::fromType<TFont::TFontStyles>().valueToKeys(int(f.Style())));
    if (what == QLatin1String("Colors"))
        return w.colorDialog->CustomColors().join(QLatin1Char('/'));
    // An unknown name comes back behind a question mark, so a misspelt table entry fails its
    // comparison visibly.
    return QStringLiteral("?") + what;
}

inline QString iniPath(const QString& dir) {
    // Has to be the file name that the store uses inside its directory, or a test would prepare
    // one file while the store reads another.
    return QDir(dir).filePath("zvruler.ini");
}

inline bool writeIni(const QString& dir, const QByteArray& bytes) {
    QFile f(iniPath(dir));
    // Replaces any former content. The result is false if the file cannot be opened or takes fewer
    // bytes than given; the folder must already exist.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray readIni(const QString& dir) {
    QFile f(iniPath(dir));
    // A missing file and an empty one both give an empty array, so a test that must tell them
    // apart has to check for existence itself.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Joins lines with CRLF, the form of a file the program writes.
inline QByteArray crlf(const QStringList& lines) {
    QByteArray b;
    // Each line gets its line end, the last one too: "[Lineal]" and "k=7" give
    // "[Lineal]\r\nk=7\r\n". An empty list gives an empty array.
    for (const QString& l : lines)
        b += l.toLatin1() + "\r\n";
    return b;
}

} // namespace fake
