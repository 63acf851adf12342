/*
 * Words the messages shown to the user when the screen cannot be read, one for the snapping and
 * loupe aids and one for measuring spacings. Both look up the cause in the same file-local
 * function and set it into their own sentence, so a cause reads alike in either. All texts,
 * sentences and causes, are translated under the one context "ScreenFailure".
 */
#include "window/ScreenFailureText.h"

#include <QCoreApplication>

namespace zv {

// Gives a clause without a closing full stop, as both callers put it between a colon and their own
// ". ". A value with no case here would leave the clause empty; a new cause therefore needs its
// own case.
static QString screenFailureReason(ScreenFailure why) {
    QString reason;
    switch (why) {
    case ScreenFailure::NoDisplay:
        reason = QCoreApplication::translate("ScreenFailure",
                                             "Der X-Server gibt seine Bildpunkte nicht heraus");
        break;
    case ScreenFailure::Missing:
        reason = QCoreApplication::translate(
            "ScreenFailure", "Unter Wayland geht das nur über das Bildschirmfoto-Portal "
                             "(xdg-desktop-portal), und das fehlt");
        break;
    case ScreenFailure::Refused:
        reason = QCoreApplication::translate(
            "ScreenFailure", "Das Bildschirmfoto-Portal hat die Aufnahme abgelehnt");
        break;
    case ScreenFailure::NoPicture:
        reason = QCoreApplication::translate(
            "ScreenFailure", "Das Bildschirmfoto-Portal hat kein lesbares Bild geliefert");
        break;
    case ScreenFailure::NoAnswer:
        reason = QCoreApplication::translate("ScreenFailure",
                                             "Das Bildschirmfoto-Portal hat nicht geantwortet");
        break;
    case ScreenFailure::Foreign:
        reason = QCoreApplication::translate(
            "ScreenFailure", "Das Bildschirmfoto-Portal hat eine Datei genannt, die nicht "
                             "sein eben aufgenommenes Bild ist; sie bleibt unberührt");
        break;
    }
    return reason;
}

QString screenFailureMessage(ScreenFailure why) {
    // The sentence is translated before the cause is put in, so a translation has to keep %1.
    // NoAnswer gives "… gelesen werden: Das Bildschirmfoto-Portal hat nicht geantwortet. Kanten
    // fangen und Lupe …".
    return QCoreApplication::translate(
               "ScreenFailure",
               "Der Bildschirm kann nicht gelesen werden: %1. Kanten fangen und Lupe "
               "sind bis zum nächsten Start ausgeschaltet")
        .arg(screenFailureReason(why));
}

QString spacingFailureMessage(ScreenFailure why) {
    return QCoreApplication::translate("ScreenFailure",
                                       "Der Bildschirm kann nicht gelesen werden: %1. "
                                       "Abstände messen ist nicht möglich")
        .arg(screenFailureReason(why));
}

} // namespace zv
