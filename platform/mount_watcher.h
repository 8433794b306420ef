#pragma once

#include "platform/unique_fd.h"

#include <QObject>

class QSocketNotifier;

/// Tells when a file system is mounted or unmounted in this process's mount namespace: the
/// kernel flags /proc/self/mountinfo with POLLPRI, which the event loop waits for. No timer,
/// no thread. Watches nothing when the file cannot be opened.
class MountWatcher : public QObject
{
    Q_OBJECT

public:
    explicit MountWatcher(QObject* parent = nullptr);
    ~MountWatcher() override;

    bool isWatching() const { return m_notifier != nullptr; }

signals:
    void mountsChanged();

private:
    UniqueFd m_fd;
    QSocketNotifier* m_notifier = nullptr;
};
