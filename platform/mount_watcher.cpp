#include "platform/mount_watcher.h"

#include <QSocketNotifier>
#include <fcntl.h>

MountWatcher::MountWatcher(QObject* parent)
    : QObject(parent), m_fd(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC))
{
    if (!m_fd.valid())
        return;
    m_notifier = new QSocketNotifier(m_fd.get(), QSocketNotifier::Exception, this);
    // Polling the file re-arms it, so nothing needs to be read here.
    connect(m_notifier, &QSocketNotifier::activated, this, &MountWatcher::mountsChanged);
}

// The notifier must let go of the descriptor before it is closed.
MountWatcher::~MountWatcher()
{
    delete m_notifier;
}
