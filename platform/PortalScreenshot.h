#pragma once
#include "platform/ScreenFailure.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

namespace zv {

// One picture of the whole screen through the desktop portal
// (org.freedesktop.portal.Screenshot, non-interactive). The portal writes it to a file,
// which is read and deleted at once.
class PortalScreenshot : public QObject {
    Q_OBJECT
public:
    explicit PortalScreenshot(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                              QObject* parent = nullptr);
    ~PortalScreenshot() override;

    // Asks for a picture; taken() or failed() follows once. A request while one is pending
    // is dropped in favour of the new one.
    void request();
    // Forgets a pending request: no signal follows for it. The portal is asked to close it,
    // and should the picture come all the same, its file is removed.
    void cancel();
    bool pending() const { return !m_requestPath.isEmpty(); }

    // How long to wait for the portal's answer; it may ask the user first.
    static constexpr int kAnswerTimeoutMs = 30000;
    void setAnswerTimeout(int ms);
    // A file that is never removed, whatever the portal names: our own settings.
    void keepFile(const QString& path) { m_kept << path; }
    // The virtual desktop's size, which a picture of it may need to decode.
    void setDesktopSize(QSize size) { m_desktopSize = size; }

Q_SIGNALS:
    void taken(const QImage& picture);
    void failed(zv::ScreenFailure why);

private Q_SLOTS:
    // The portal's Request.Response signal, on any request object: ours, and those we gave
    // up on. QtDBus binds a bus signal only by the slot's signature, so this one is a named
    // slot.
    void onResponse(uint response, const QVariantMap& results, const QDBusMessage& message);

private:
    void fail(ScreenFailure why);
    void listen(bool on);
    void closeRequest(const QString& path);
    void abandon(const QString& path, const QDateTime& askedAt);

    QDBusConnection m_bus;
    QString m_requestPath;
    QDateTime m_askedAt;
    QTimer m_timeout;
    int m_serial = 0;
    bool m_listening = false;
    QStringList m_kept;
    QSize m_desktopSize;
    // Requests given up on, whose late picture is still to be removed.
    struct Abandoned {
        QString path;
        QDateTime askedAt;
        int serial;
    };
    QList<Abandoned> m_abandoned;
};

} // namespace zv
