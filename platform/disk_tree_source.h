#pragma once

#include "listing/folder_tree_source.h"
#include "platform/unique_fd.h"

#include <vector>

/// Folder trees read from the file system, with the attributes VisitDirectory gives. Each
/// folder is opened relative to its parent's descriptor; past a few dozen levels (fewer when
/// the descriptor limit leaves less room, and fewer again whenever the process runs out) the
/// upper ones are closed and opened again by name when the walk comes back to them, so a deep
/// tree needs no more descriptors than a shallow one.
class DiskTreeSource : public FolderTreeSource
{
public:
    QString enterRoot(const QByteArray& root, FolderId& id) override;
    QString enter(QByteArrayView name, bool viaLink) override;
    QString read(const Needs& needs, const Visitor& visit) override;
    void leave() override;
    /// None when the descriptor limit leaves little room.
    std::unique_ptr<FolderPathReader> pathReader() override;

    /// How many folders this source holds open (for tests).
    int openDescriptors() const { return m_open; }

private:
    struct Level
    {
        QByteArray name;
        bool viaLink = false;
        UniqueFd fd; // invalid when it could not be entered or was closed to save descriptors
        int error = 0;
    };

    int descriptorOf(size_t level, int& error);
    UniqueFd openWithRoom(int at, const QByteArray& name, bool viaLink, int& error);
    bool makeRoom();
    void push(Level level);
    void closeUpperLevels();

    std::vector<Level> m_levels;
    int m_open = 0;
    int m_budget = 64;        // levels kept open at most
    size_t m_closedBelow = 1; // levels 1 .. m_closedBelow - 1 are all closed
};
