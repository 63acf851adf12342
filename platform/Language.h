#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>

// The language the program speaks. German is the text in the code; every other language
// is a catalogue compiled from translations/ into the program, so a copied executable keeps
// its languages. The choice is made once, from the locale, before the first text is shown.
namespace zv::language {

// "de" or the code of a catalogue ("en").
QString current();
bool german();

// The language for a locale: the messages locale as the C library reads it (LC_ALL, else
// LC_MESSAGES, else LANG) and the user's languages in order of preference (what Qt reads
// from LANGUAGE and that locale). An unset, C or POSIX messages locale keeps German, as the
// program always spoke, and as gettext ignores LANGUAGE then; otherwise the first language
// the program has wins (German, or one with a catalogue), and English stands in for one it
// does not have.
QString choose(const QString& messagesLocale, const QStringList& uiLanguages);
// The same for this process's environment.
QString fromEnvironment();

// The languages with a catalogue of their own, German not counted.
QStringList catalogues();

// Chooses the language from the environment (once) and makes it the application's: the
// program's catalogue, and Qt's own for its dialogs and buttons (German from Qt's German
// catalogue, as the program always did; none for English). Needs the application object;
// a second call does nothing.
void install();
// Makes `language` the application's instead, for tests.
void installLanguage(const QString& language);

// A text of the program in its language, also before the application object exists (the
// command line's answers, the missing display): there the catalogue of the environment's
// language is read on first use. The source is marked for the catalogue where it is written,
// with QT_TRANSLATE_NOOP and the same context.
QString text(const char* context, const char* source);

// The program's numbers: German with a decimal comma, English with a point; never grouped.
QLocale numberLocale();
// Its decimal sign: ',' or '.'.
QChar decimalSign();

} // namespace zv::language
