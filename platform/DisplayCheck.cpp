/*
 * Finds out whether the requested Qt platforms can give the program a display, and words the
 * reason if not. requestOf gathers the platform list, plugin folder and X display from the
 * environment and the command line. problem then walks the list and returns nothing at the first
 * entry that looks usable, otherwise one sentence joining the reasons of the rejected ones. For
 * xcb a connection is really attempted; for other platforms the plugin's presence is enough.
 */
#include "platform/DisplayCheck.h"
#include "platform/Language.h"

#include "platform/QtOptions.h"
#include "platform/WaylandSession.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <xcb/xcb.h>

namespace zv::display {

namespace {

QString environment(const char* name) {
    return qEnvironmentVariable(name);
}

// The folders Qt looks in for a platform plugin.
QStringList pluginFolders(const QString& extra) {
    QStringList folders;
    // The extra folder is searched first and as it stands; the other paths get "/platforms"
    // appended.
    if (!extra.isEmpty()) folders << extra;
    // The link leads to the running binary, so its folder is known without an application object.
    // The path is empty if the link cannot be resolved, hence the test further down.
    const QString own = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    for (const QString& path :
         environment("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << path + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    if (!own.isEmpty()) folders << own + QStringLiteral("/platforms");
    return folders;
}

// A folder may hold libraries of other kinds. Those that are no Qt plugin yield empty metadata and
// fail at the interface id, as do plugins for other purposes.
bool keysName(const QJsonObject& meta, const QString& name) {
    if (!meta.value(QStringLiteral("IID"))
             .toString()
             .startsWith(
                 QLatin1String("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface")))
        return false;
    const QJsonArray keys =
        meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
    for (const QJsonValue& key : keys)
        if (key.toString().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool pluginExists(const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        // Qt's own plugins are named after their platform; the metadata, read without
        // loading the library, settles the others (wayland is libqwayland-generic.so).
        if (QFileInfo::exists(folder + QStringLiteral("/libq") + name + QStringLiteral(".so")))
            return true;
        // A folder that does not exist lists no files, so it needs no test of its own.
        const QDir dir(folder);
        for (const QString& file : dir.entryList({QStringLiteral("*.so")}, QDir::Files)) {
            if (keysName(QPluginLoader(dir.filePath(file)).metaData(), name)) return true;
        }
    }
    return false;
}

// No means that xcb reported an error; Silent means that no verdict came within kAnswerWaitMs.
enum class X11Answer { Yes, No, Silent };

// xcb_connect waits for the server's greeting without end: a socket that accepts and then
// says nothing, or nothing xcb can take for a greeting, would hold the start for good. The
// connection is tried on a thread of its own, which is left behind if it does not come back.
X11Answer x11Answers(const QString& display) {
    struct Outcome {
        std::mutex lock;
        std::condition_variable done;
        std::optional<bool> ok;
    };
    // Shared ownership is needed because the thread can outlive this call: after a timeout it may
    // still store its result here, when the caller's locals are gone. For the same reason the
    // display name is captured as a copy.
    auto outcome = std::make_shared<Outcome>();
    std::thread([outcome, name = display.toLocal8Bit()] {
        xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
        // xcb_connect returns a connection object even on failure, so the error state has to be
        // asked for, and the object has to be released in either case.
        const bool ok = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        // The lock is taken only after the xcb calls. Held across xcb_connect, it would keep the
        // waiting caller from returning at its timeout.
        const std::lock_guard hold(outcome->lock);
        outcome->ok = ok;
        outcome->done.notify_one();
    }).detach();
    std::unique_lock hold(outcome->lock);
    // The predicate covers an answer that arrived before the wait began, as well as spurious
    // wake-ups.
    if (!outcome->done.wait_for(hold, std::chrono::milliseconds(kAnswerWaitMs),
                                [&] { return outcome->ok.has_value(); }))
        return X11Answer::Silent;
    return *outcome->ok ? X11Answer::Yes : X11Answer::No;
}

} // namespace

Request requestOf(int argc, const char* const* argv) {
    Request r;
    // An unset or empty variable leaves the default platforms of Request in place.
    if (const QString env = environment("QT_QPA_PLATFORM"); !env.isEmpty()) r.platforms = env;
    r.pluginPath = environment("QT_QPA_PLATFORM_PLUGIN_PATH");
    r.x11Display = environment("DISPLAY");
    // Qt reads its options in order; a later one wins.
    for (int i = 1; i + 1 < argc; ++i) {
        QString* target = nullptr;
        if (qtoptions::is(argv[i], "platform"))
            target = &r.platforms;
        else if (qtoptions::is(argv[i], "platformpluginpath"))
            target = &r.pluginPath;
        else if (qtoptions::is(argv[i], "display"))
            target = &r.x11Display;
        // Other arguments are skipped one at a time. For a known option the ++i below also
        // consumes the value, so a value is never taken for an option itself.
        if (!target) continue;
        *target = QString::fromLocal8Bit(argv[++i]);
    }
    r.waylandSession = isWaylandSession();
    return r;
}

std::optional<QString> problem(const Request& request) {
    const QStringList folders = pluginFolders(request.pluginPath);
    QStringList reasons;
    for (const QString& entry : request.platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Whatever follows a colon is a parameter for the plugin: "xcb:abc" is looked up as "xcb".
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name.isEmpty()) continue;
        // A missing plugin is only noted, because a later entry of the list may still work.
        if (!pluginExists(name, folders)) {
            reasons << zv::language::text(
                           "Display",
                           QT_TRANSLATE_NOOP("Display", "Plattform „%1“ nicht vorhanden"))
                           .arg(name);
            continue;
        }
        // With "wayland;xcb" and a wayland plugin present, the search ends here and the X server
        // is never contacted.
        if (name.compare(QLatin1String("xcb"), Qt::CaseInsensitive) != 0) return std::nullopt;
        // Tested before connecting, because xcb_connect would be given an empty name and the
        // reason would then be less exact.
        if (request.x11Display.isEmpty()) {
            reasons << zv::language::text(
                "Display", QT_TRANSLATE_NOOP("Display", "DISPLAY ist nicht gesetzt"));
            continue;
        }
        const X11Answer answer = x11Answers(request.x11Display);
        // One usable entry is enough; reasons collected from earlier entries are dropped.
        if (answer == X11Answer::Yes) return std::nullopt;
        reasons << (answer == X11Answer::Silent
                        ? zv::language::text(
                              "Display",
                              QT_TRANSLATE_NOOP("Display", "X-Display „%1“ antwortet nicht"))
                        : zv::language::text(
                              "Display",
                              QT_TRANSLATE_NOOP("Display", "X-Display „%1“ nicht erreichbar")))
                       .arg(request.x11Display);
    }
    // Happens when the list holds no name at all, for instance ";" or ":abc", so that the brackets
    // in the message are not left empty.
    if (reasons.isEmpty())
        reasons << zv::language::text("Display",
                                      QT_TRANSLATE_NOOP("Display", "keine Plattform angegeben"));
    QString text =
        zv::language::text(
            "Display",
            QT_TRANSLATE_NOOP("Display", "keine Anzeige, auf der das Lineal erscheinen kann (%1)"))
            .arg(reasons.join(QStringLiteral(", ")));
    // The hint is added whatever the reasons were, as long as the session is a Wayland one.
    if (request.waylandSession)
        text += zv::language::text(
            "Display", QT_TRANSLATE_NOOP("Display", "; unter Wayland braucht das Lineal XWayland"));
    return text;
}

} // namespace zv::display
