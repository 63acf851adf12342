/*
 * Picks the interface language from the environment and loads the message catalogues for it. The
 * locale names pass through choose, and installLanguage records the result in shared state and
 * turns it into up to two translators, one for the program's texts and one for Qt's. The number
 * format follows the recorded language, which reads as German while none is recorded. Texts asked
 * for before the application object exists come from a separate translator.
 */
#include "platform/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace zv::language {

namespace {
const QString kGerman = QStringLiteral("de");
const QString kEnglish = QStringLiteral("en");

QString g_current;
// These turn null by themselves when the application object deletes its child translators, which
// is how install sees that they are needed again.
QPointer<QTranslator> g_program;
QPointer<QTranslator> g_qt;

QString catalogueFile(const QString& language) {
    return QStringLiteral(":/i18n/zvruler_%1.qm").arg(language);
}

// "de_AT.UTF-8", "de-CH", "en_US@euro" -> "de", "de", "en".
QString languageOf(const QString& name) {
    qsizetype end = 0;
    while (end < name.size() && name[end].isLetter())
        ++end;
    return name.left(end).toLower();
}

void removeTranslator(QPointer<QTranslator>& t) {
    if (!t) return;
    QCoreApplication::removeTranslator(t);
    delete t;
}
} // namespace

QStringList catalogues() {
    QStringList list;
    const QStringList files = QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("*.qm")});
    for (const QString& f : files)
        list << f.section(u'_', 1).section(u'.', 0, 0);
    return list;
}

QString choose(const QString& messagesLocale, const QStringList& uiLanguages) {
    const QString messages = messagesLocale.trimmed();
    if (messages.isEmpty() || messages == u"C" || messages == u"POSIX" ||
        messages.startsWith(QStringLiteral("C.")))
        return kGerman;
    const QStringList have = catalogues();
    // With uiLanguages "fr-FR", "en-US" and a catalogue for English alone, "fr" is passed over and
    // "en" returned.
    for (const QString& name : uiLanguages) {
        const QString language = languageOf(name);
        if (language == kGerman || have.contains(language)) return language;
    }
    return kEnglish;
}

QString fromEnvironment() {
    QString messages;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = qEnvironmentVariable(variable);
        // An empty variable counts as unset, so LC_ALL="" lets LC_MESSAGES decide.
        if (!messages.isEmpty()) break;
    }
    return choose(messages, QLocale::system().uiLanguages());
}

QString current() {
    return g_current.isEmpty() ? kGerman : g_current;
}

bool german() {
    return current() == kGerman;
}

void installLanguage(const QString& language) {
    removeTranslator(g_program);
    removeTranslator(g_qt);
    // Recorded even when no catalogue loads below: texts then stay as written in the source, while
    // numberLocale still goes by this language.
    g_current = language;
    if (language != kGerman) {
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(catalogueFile(language)) && QCoreApplication::installTranslator(t))
            g_program = t;
        else
            delete t;
    }
    // Qt speaks English by itself; any other language comes from its own catalogue.
    if (language != kEnglish) {
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(QStringLiteral("qtbase_") + language,
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(t))
            g_qt = t;
        else
            delete t;
    }
}

void install() {
    // The catalogues belong to the application object; a new one needs them again.
    if (g_program || g_qt) return;
    installLanguage(fromEnvironment());
}

QString text(const char* context, const char* source) {
    if (QCoreApplication::instance()) return QCoreApplication::translate(context, source);
    // Built once, so later changes to the environment have no effect here. It stays null for
    // German, whose texts are the source itself, and when the catalogue fails to load.
    static const std::unique_ptr<QTranslator> early = []() -> std::unique_ptr<QTranslator> {
        const QString language = fromEnvironment();
        if (language == kGerman) return nullptr;
        auto t = std::make_unique<QTranslator>();
        if (!t->load(catalogueFile(language))) return nullptr;
        return t;
    }();
    if (early) {
        const QString text = early->translate(context, source);
        // An empty result means the catalogue has no such text, and the source text is returned.
        if (!text.isEmpty()) return text;
    }
    return QString::fromUtf8(source);
}

QChar decimalSign() {
    return german() ? QLatin1Char(',') : QLatin1Char('.');
}

QLocale numberLocale() {
    // Any language other than German gets the English format, matching decimalSign.
    QLocale l = german() ? QLocale(QLocale::German, QLocale::Germany)
                         : QLocale(QLocale::English, QLocale::UnitedStates);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

} // namespace zv::language
