// A stand-in for the desktop portal's screenshot service, on whatever session bus
// DBUS_SESSION_BUS_ADDRESS names: it owns org.freedesktop.portal.Desktop and answers
// Screenshot on the request object the caller predicts from its handle token.
//
//   stand_in_portal answer PICTURE.png   writes a known picture there and hands out its uri
//                                        (%1 in the name: the request's number)
//   stand_in_portal refuse               answers "cancelled by the user" (response 1)
//   stand_in_portal uri URI              hands out URI as it is, writing nothing
//   stand_in_portal late MS PICTURE      answers MS ms later, with the picture written to
//                                        PICTURE (%1 = the request's number) only then
//   stand_in_portal silent               returns the request object, never answers on it
//   stand_in_portal mute                 never returns from the call
//
// Every request object takes Close, and the stand-in says on standard output what it did:
// "closed PATH" and, for a late answer, "answered PATH" once the answer is out. (A late
// answer comes even after Close, as from a portal that had answered before the Close came.)
//
// The known picture is 64 x 32: black, with a white square from (10, 4) to (19, 13) and
// the pixel (63, 31) pure blue, so both ends and an edge can be checked.

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QImage>
#include <QTimer>
#include <QUrl>
#include <cstdio>

void say(const QString& what, const QString& path) {
    std::printf("%s %s\n", qPrintable(what), qPrintable(path));
    std::fflush(stdout);
}

// Close on every request object: one object for the whole folder of them, so that a Close
// that comes on the heels of the call finds its object as on the real portal.
class RequestFolder : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != u"org.freedesktop.portal.Request" ||
            message.member() != u"Close")
            return false;
        say(QStringLiteral("closed"), message.path());
        connection.send(message.createReply());
        return true;
    }
};

void writeKnownPicture(const QString& file) {
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int y = 4; y < 14; ++y)
        for (int x = 10; x < 20; ++x)
            picture.setPixel(x, y, 0xFFFFFFFF);
    picture.setPixel(63, 31, 0xFF0000FF);
    picture.save(file, "PNG");
}

void respond(const QString& path, uint response, const QVariantMap& results) {
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    signal << response << results;
    QDBusConnection::sessionBus().send(signal);
}

class ScreenshotAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    ScreenshotAdaptor(QObject* parent, QStringList args)
        : QDBusAbstractAdaptor(parent), m_mode(args.value(0)), m_args(std::move(args)) {}

public Q_SLOTS:
    QDBusObjectPath Screenshot(const QString& /*parentWindow*/, const QVariantMap& options,
                               const QDBusMessage& call) {
        QString sender = call.service().mid(1);
        sender.replace(u'.', u'_');
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        ++m_requests;
        if (m_mode == u"mute") {
            call.setDelayedReply(true);
            return {};
        }
        if (m_mode == u"silent") return QDBusObjectPath(path);
        QVariantMap results;
        uint response = 1;
        const bool interactive = options.value(QStringLiteral("interactive")).toBool();
        if (m_mode == u"late" && !interactive) {
            const QString file = m_args.value(2).arg(m_requests);
            QTimer::singleShot(m_args.value(1).toInt(), this, [path, file] {
                writeKnownPicture(file);
                respond(path, 0, {{QStringLiteral("uri"), QUrl::fromLocalFile(file).toString()}});
                say(QStringLiteral("answered"), path);
            });
            return QDBusObjectPath(path);
        }
        if (m_mode == u"answer" && !interactive) {
            const QString file =
                m_args.value(1).contains(u"%1") ? m_args.value(1).arg(m_requests) : m_args.value(1);
            writeKnownPicture(file);
            results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(file).toString());
            response = 0;
        } else if (m_mode == u"uri" && !interactive) {
            results.insert(QStringLiteral("uri"), m_args.value(1));
            response = 0;
        }
        // The answer comes after the call has returned, as from the real portal.
        QTimer::singleShot(0, this,
                           [path, response, results] { respond(path, response, results); });
        return QDBusObjectPath(path);
    }

private:
    QString m_mode;
    QStringList m_args;
    int m_requests = 0;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    static const QStringList modes = {QStringLiteral("answer"), QStringLiteral("refuse"),
                                      QStringLiteral("uri"),    QStringLiteral("late"),
                                      QStringLiteral("silent"), QStringLiteral("mute")};
    if (!modes.contains(args.value(0))) return 2;
    QObject desktop;
    new ScreenshotAdaptor(&desktop, args);
    RequestFolder requests;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &desktop,
                            QDBusConnection::ExportAdaptors) ||
        !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop/request"),
                                   &requests, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "stand-in portal: cannot register on the bus\n");
        return 1;
    }
    return app.exec();
}

#include "stand_in_portal.moc"
