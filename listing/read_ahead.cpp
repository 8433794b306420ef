#include "listing/read_ahead.h"

#include <algorithm>
#include <system_error>
#include <utility>

ReadAhead::ReadAhead(const FolderPathReader& reader, const TreeWalkOptions& options,
                     const EntryOrder& order, int readers, int slowReaders, int window)
    : m_reader(reader), m_options(options), m_order(order), m_window(size_t(window)),
      m_slowReaders(slowReaders)
{
    m_orders.reserve(m_window); // never moves, so the contents keep theirs
    startReaders(readers);
}

// Where no more threads are to be had, fewer read: the walk reads whatever no reader took.
void ReadAhead::startReaders(int count)
{
    try {
        while (int(m_threads.size()) < count)
            m_threads.emplace_back([this] { serve(); });
    } catch (const std::system_error&) {
    }
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // No reader starts once m_stop is set, so m_threads no longer changes.
    m_work.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

std::shared_ptr<ReadAhead::Folder> ReadAhead::request(QByteArray path, bool viaLink,
                                                      bool subfolders, bool folderIds)
{
    auto folder = std::make_shared<Folder>();
    folder->path = std::move(path);
    folder->viaLink = viaLink;
    folder->subfolders = subfolders;
    folder->folderIds = folderIds;
    {
        const std::lock_guard lock(m_mutex);
        // Each folder queued has its contents waiting for it.
        if (m_queue.size() >= freeContents())
            return nullptr;
        m_queue.push_back(folder);
    }
    return folder;
}

int ReadAhead::room()
{
    const std::lock_guard lock(m_mutex);
    return int(freeContents() - m_queue.size());
}

// Made as first needed: a walk that asks for a few folders makes a few.
size_t ReadAhead::freeContents() const
{
    return m_free.size() + (m_window - m_all.size());
}

FolderContents* ReadAhead::takeContents()
{
    if (m_free.empty()) {
        m_orders.push_back(m_order.forAnotherThread());
        m_all.push_back(std::make_unique<FolderContents>(m_options, m_orders.back()));
        return m_all.back().get();
    }
    FolderContents* const contents = m_free.back();
    m_free.pop_back();
    return contents;
}

void ReadAhead::start()
{
    m_work.notify_all();
}

const FolderContents* ReadAhead::peek(const Folder& folder)
{
    const std::lock_guard lock(m_mutex);
    return folder.state == Folder::State::Read ? folder.contents : nullptr;
}

FolderContents* ReadAhead::take(Folder& folder, const std::function<void()>& meanwhile)
{
    std::unique_lock lock(m_mutex);
    if (folder.state == Folder::State::Queued) {
        // No reader has come to it: the caller is as quick reading it itself.
        std::erase_if(m_queue, [&](const auto& queued) { return queued.get() == &folder; });
        folder.state = Folder::State::Dropped;
        return nullptr;
    }
    quint64 seen = m_reads;
    m_awaited = &folder;
    while (folder.state == Folder::State::Reading) {
        if (seen != m_reads) {
            seen = m_reads;
            lock.unlock();
            meanwhile();
            lock.lock();
        } else if (!m_slow && !m_queue.empty()) {
            // Sleeping until a reader is done costs a switch of threads each time; reading the
            // next folder keeps this processor busy. Where the file system is slow, the readers
            // keep enough requests in flight, and the walk is better off listing.
            readFront(lock);
        } else {
            m_done.wait(lock);
        }
    }
    FolderContents* const contents =
        folder.state == Folder::State::Read ? folder.contents : nullptr;
    lock.unlock();
    // As the walk reaches it: a folder gone or changed since is read the walk's way now.
    return contents && m_reader.unchanged(folder.path, folder.viaLink, folder.stamp) ? contents
                                                                                     : nullptr;
}

void ReadAhead::release(const std::shared_ptr<Folder>& folder)
{
    if (!folder)
        return;
    for (const std::shared_ptr<Folder>& child : folder->children)
        release(child);
    folder->children.clear();
    const std::lock_guard lock(m_mutex);
    switch (folder->state) {
    case Folder::State::Queued:
        std::erase(m_queue, folder);
        break;
    case Folder::State::Read:
        if (folder->contents)
            m_free.push_back(folder->contents);
        break;
    case Folder::State::Reading: // its reader gives the contents back
    case Folder::State::Dropped:
        break;
    }
    folder->contents = nullptr;
    folder->state = Folder::State::Dropped;
}

void ReadAhead::serve()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return;
        readFront(lock);
    }
}

// Reads the folder first in the queue, the lock held on entry and on return but not while
// reading; on a reader's thread or on the walk's while it waits.
void ReadAhead::readFront(std::unique_lock<std::mutex>& lock)
{
    const std::shared_ptr<Folder> folder = std::move(m_queue.front());
    m_queue.pop_front();
    FolderContents* const contents = takeContents();
    folder->state = Folder::State::Reading;
    lock.unlock();
    const bool read = readOne(*folder, *contents);
    lock.lock();
    if (folder->state == Folder::State::Reading && read) {
        folder->contents = contents;
        folder->state = Folder::State::Read;
    } else {
        m_free.push_back(contents);
        if (folder->state == Folder::State::Reading)
            folder->state = Folder::State::Read; // with no contents: read the other way
    }
    ++m_reads;
    // A fast file system's walk waits for its own folder only.
    if (folder.get() == m_awaited || m_slow)
        m_done.notify_all();
}

bool ReadAhead::readOne(Folder& folder, FolderContents& contents)
{
    bool waited = false;
    try {
        const Result<QString> read = contents.read(
            [&](const FolderTreeSource::Needs& needs, const FolderTreeSource::Visitor& visit) {
                return m_reader.read(folder.path, folder.viaLink, needs, visit, folder.stamp,
                                     waited);
            },
            folder.subfolders, folder.folderIds);
        if (waited)
            noteWaiting();
        // A failure comes again, and is told, when the walk reads the folder itself.
        return read && read.value().isEmpty();
    } catch (...) {
        // Whatever went wrong goes wrong again, and is told, when the walk reads it itself.
        return false;
    }
}

// A reading that waited for the file system waited for a network or a disk: more requests in
// flight help there. The readers for that start only then, so a quick walk never makes them.
void ReadAhead::noteWaiting()
{
    if (m_slow)
        return;
    const std::lock_guard lock(m_mutex);
    if (m_slow || m_stop)
        return;
    m_slow = true;
    startReaders(m_slowReaders);
}
