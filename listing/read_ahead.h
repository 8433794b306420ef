#pragma once

#include "listing/folder_contents.h"
#include "listing/folder_path_reader.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

/// Readers on threads of their own that read, filter and sort the folders a walk asks for
/// ahead of it, through a FolderPathReader. At most `window` folders are asked for and not yet
/// given back at any time, so memory stays bounded by the window, not by the tree.
///
/// `readers` of them read at first; once a reading had to wait for the file system, as on a
/// share across a network, all `slowReaders` do, to keep more requests in flight.
///
/// A folder that could not be read ahead, for whatever reason, is handed back empty: the walk
/// then reads it itself the one-thread way, which tells why.
class ReadAhead
{
public:
    /// One folder asked for. The walk alone touches `children`: the folders asked for below
    /// it, in the order of its contents' subfolders.
    struct Folder
    {
        QByteArray path;
        bool viaLink = false;
        bool subfolders = false;
        bool folderIds = false;
        std::vector<std::shared_ptr<Folder>> children;

    private:
        friend class ReadAhead;
        enum class State
        {
            Queued,
            Reading,
            Read,
            Dropped
        };
        State state = State::Queued;
        FolderContents* contents = nullptr; // when Read: null if it must be read the other way
        FolderStamp stamp;
    };

    ReadAhead(const FolderPathReader& reader, const TreeWalkOptions& options,
              const EntryOrder& order, int readers, int slowReaders, int window);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    /// Asks for a folder, to be read after start(); null when the window is full.
    std::shared_ptr<Folder> request(QByteArray path, bool viaLink, bool subfolders, bool folderIds);
    /// Wakes the readers for the folders asked for.
    void start();
    /// How many more folders may be asked for now.
    int room();
    /// The contents of a folder once read, without waiting; null while it is not.
    const FolderContents* peek(const Folder& folder);
    /// The contents of a folder, waiting for it while readers have it, calling `meanwhile`
    /// whenever another folder was read; null when the caller must read it itself, as when
    /// the folder changed since it was read. While it waits on a quick file system, the calling
    /// thread reads folders still queued itself.
    FolderContents* take(Folder& folder, const std::function<void()>& meanwhile);
    /// Gives back a folder, read or not, and those asked for below it.
    void release(const std::shared_ptr<Folder>& folder);

private:
    void startReaders(int count);
    void serve();
    void readFront(std::unique_lock<std::mutex>& lock);
    size_t freeContents() const;
    FolderContents* takeContents();
    bool readOne(Folder& folder, FolderContents& contents);
    void noteWaiting();

    const FolderPathReader& m_reader;
    const TreeWalkOptions& m_options;
    const EntryOrder& m_order;
    const size_t m_window;
    std::vector<EntryOrder> m_orders; // each contents its own, as they are sorted at once
    std::vector<std::unique_ptr<FolderContents>> m_all;
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_done;
    std::deque<std::shared_ptr<Folder>> m_queue;
    std::vector<FolderContents*> m_free;
    quint64 m_reads = 0; // folders read so far, for take's waiting
    const Folder* m_awaited = nullptr;
    bool m_stop = false;
    const int m_slowReaders;
    std::atomic<bool> m_slow = false;
    std::vector<std::thread> m_threads;
};
