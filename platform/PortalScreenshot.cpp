#include "platform/PortalScreenshot.h"

#include "platform/ScreenshotFile.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUrl>

namespace zv {

namespace {
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
} // namespace

PortalScreenshot::PortalScreenshot(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus) {
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kAnswerTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] { fail(ScreenFailure::NoAnswer); });
}

PortalScreenshot::~PortalScreenshot() {
    cancel();
    listen(false);
}

void PortalScreenshot::setAnswerTimeout(int ms) {
    m_timeout.setInterval(ms);
}

void PortalScreenshot::listen(bool on) {
    if (on == m_listening || !m_bus.isConnected()) return;
    // Any request object of the portal: the answer may come on a path we learn only from
    // the call's reply (older portals), or late, for a request given up on.
    if (on)
        m_listening =
            m_bus.connect(kPortalService, QString(), kRequestInterface, QStringLiteral("Response"),
                          this, SLOT(onResponse(uint, QVariantMap, QDBusMessage)));
    else
        m_listening = !m_bus.disconnect(kPortalService, QString(), kRequestInterface,
                                        QStringLiteral("Response"), this,
                                        SLOT(onResponse(uint, QVariantMap, QDBusMessage)));
}

void PortalScreenshot::request() {
    cancel();
    if (!m_bus.isConnected()) {
        fail(ScreenFailure::Missing);
        return;
    }
    listen(true);
    const int serial = ++m_serial;
    const QString token = QStringLiteral("zvruler%1").arg(serial);
    // The portal answers on a request object whose path it makes from our bus name and the
    // token; listening before asking leaves no gap for the answer to slip through.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    m_requestPath =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    m_askedAt = QDateTime::currentDateTimeUtc();
    m_timeout.start();

    QDBusMessage call = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, kScreenshotInterface, QStringLiteral("Screenshot"));
    call << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("interactive"), false},
                        {QStringLiteral("modal"), false}};
    // QtDBus gives up on a call after 25 s of its own; the portal may take as long as we wait.
    auto* watcher =
        new QDBusPendingCallWatcher(m_bus.asyncCall(call, m_timeout.interval() + 1000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, serial](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *w;
                // Portals older than the token scheme answer on a path of their own choosing.
                const QString path = reply.isError() ? QString() : reply.value().path();
                if (serial != m_serial || !pending()) {
                    // Given up on before the portal told us where it answers: close there too.
                    for (const Abandoned& a : std::as_const(m_abandoned)) {
                        if (a.serial == serial && !path.isEmpty() && path != a.path) {
                            const QDateTime askedAt = a.askedAt;
                            closeRequest(path);
                            abandon(path, askedAt);
                            break;
                        }
                    }
                    return;
                }
                if (reply.isError()) {
                    const QDBusError::ErrorType type = reply.error().type();
                    fail(type == QDBusError::AccessDenied ? ScreenFailure::Refused
                         : type == QDBusError::NoReply || type == QDBusError::Timeout ||
                                 type == QDBusError::TimedOut
                             ? ScreenFailure::NoAnswer
                             : ScreenFailure::Missing);
                    return;
                }
                if (!path.isEmpty()) m_requestPath = path;
            });
}

void PortalScreenshot::closeRequest(const QString& path) {
    QDBusMessage close = QDBusMessage::createMethodCall(kPortalService, path, kRequestInterface,
                                                        QStringLiteral("Close"));
    close.setAutoStartService(false);
    m_bus.send(close);
}

void PortalScreenshot::abandon(const QString& path, const QDateTime& askedAt) {
    // A portal that never answers must not make the list grow without end.
    constexpr qsizetype kKeep = 32;
    if (m_abandoned.size() >= kKeep) m_abandoned.removeFirst();
    m_abandoned.append({path, askedAt, m_serial});
}

void PortalScreenshot::cancel() {
    if (!pending()) return;
    closeRequest(m_requestPath);
    abandon(m_requestPath, m_askedAt);
    m_requestPath.clear();
    m_timeout.stop();
    ++m_serial;
}

void PortalScreenshot::fail(ScreenFailure why) {
    cancel();
    Q_EMIT failed(why);
}

void PortalScreenshot::onResponse(uint response, const QVariantMap& results,
                                  const QDBusMessage& message) {
    const QString path = message.path();
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (!pending() || path != m_requestPath) {
        // A late answer: its picture is not used, but it is not left on the disk either.
        for (qsizetype i = 0; i < m_abandoned.size(); ++i) {
            if (m_abandoned.at(i).path != path) continue;
            const QDateTime askedAt = m_abandoned.takeAt(i).askedAt;
            if (response == 0) takeScreenshotFile(uri, askedAt, m_kept, m_desktopSize);
            break;
        }
        return;
    }
    m_requestPath.clear();
    m_timeout.stop();
    ++m_serial;
    if (response != 0) {
        Q_EMIT failed(ScreenFailure::Refused);
        return;
    }
    if (!results.contains(QStringLiteral("uri"))) {
        Q_EMIT failed(ScreenFailure::NoPicture);
        return;
    }
    const QImage picture = takeScreenshotFile(uri, m_askedAt, m_kept, m_desktopSize);
    if (picture.isNull()) {
        Q_EMIT failed(ScreenFailure::Foreign);
        return;
    }
    Q_EMIT taken(picture.convertToFormat(QImage::Format_RGB32));
}

} // namespace zv
