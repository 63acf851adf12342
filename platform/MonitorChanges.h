#pragma once
#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>

namespace zv {

// Tells of every change of the monitor layout the X server reports. Qt takes some changes
// in without a signal of its own: a monitor removed and added again in one batch, with a
// new physical size, keeps its QScreen and only that screen's size changes. Off X (Wayland
// without xcb, offscreen) it tells nothing; Qt's own screen signals serve there.
class MonitorChanges : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit MonitorChanges(QObject* parent = nullptr);
    ~MonitorChanges() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    // After Qt's own handling of the server's notice has been queued: a slot connected
    // with a queued connection sees the screens as they are now.
    void changed();

private:
    // The first event number of the X server's RandR extension; 0 when there is none.
    int m_firstEvent = 0;
    // The X screens' root windows.
    QList<quint32> m_roots;
    bool m_filtering = false;
};

} // namespace zv
