// A stand-in for the desktop portal's screenshot service, on whatever session bus
// DBUS_SESSION_BUS_ADDRESS names: it owns org.freedesktop.portal.Desktop and answers
// Screenshot on the request object the caller predicts from its handle token.
//
//   stand_in_portal answer PICTURE.png   writes a known picture there and hands out its uri
//   stand_in_portal refuse               answers "cancelled by the user" (response 1)
//
// The known picture is 64 x 32: black, with a white square from (10, 4) to (19, 13) and
// the pixel (63, 31) pure blue, so both ends and an edge can be checked.

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QImage>
#include <QTimer>
#include <QUrl>
#include <cstdio>

class ScreenshotAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    ScreenshotAdaptor(QObject* parent, bool answer, QString file)
        : QDBusAbstractAdaptor(parent), m_answer(answer), m_file(std::move(file)) {}

public Q_SLOTS:
    QDBusObjectPath Screenshot(const QString& /*parentWindow*/, const QVariantMap& options,
                               const QDBusMessage& call) {
        QString sender = call.service().mid(1);
        sender.replace(u'.', u'_');
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        QVariantMap results;
        uint response = 1;
        if (m_answer && !options.value(QStringLiteral("interactive")).toBool()) {
            QImage picture(64, 32, QImage::Format_RGB32);
            picture.fill(Qt::black);
            for (int y = 4; y < 14; ++y)
                for (int x = 10; x < 20; ++x)
                    picture.setPixel(x, y, 0xFFFFFFFF);
            picture.setPixel(63, 31, 0xFF0000FF);
            picture.save(m_file, "PNG");
            results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(m_file).toString());
            response = 0;
        }
        // The answer comes after the call has returned, as from the real portal.
        QTimer::singleShot(0, this, [path, response, results] {
            QDBusMessage signal = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            signal << response << results;
            QDBusConnection::sessionBus().send(signal);
        });
        return QDBusObjectPath(path);
    }

private:
    bool m_answer;
    QString m_file;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool answer = args.value(1) == u"answer";
    if (!answer && args.value(1) != u"refuse") return 2;
    QObject desktop;
    new ScreenshotAdaptor(&desktop, answer, args.value(2));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &desktop,
                            QDBusConnection::ExportAdaptors) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "stand-in portal: cannot register on the bus\n");
        return 1;
    }
    return app.exec();
}

#include "stand_in_portal.moc"
