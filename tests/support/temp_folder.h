#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <sys/types.h>
#include <vector>

/// A temporary folder that tests fill with files, folders, FIFOs, sockets and links. Names are
/// bytes, so a test can make names that are not valid UTF-8. Everything goes when it does.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    QString path() const { return m_dir.path(); }
    QByteArray nativePath() const;
    /// The full path of an entry, as bytes.
    QByteArray pathOf(const QByteArray& name) const;

    void makeFile(const QByteArray& name, const QByteArray& content = {}, mode_t mode = 0644);
    void makeDir(const QByteArray& name, mode_t mode = 0755);
    void makeFifo(const QByteArray& name);
    void makeSocket(const QByteArray& name);
    void makeSymlink(const QByteArray& name, const QByteArray& target);

private:
    QTemporaryDir m_dir;
    std::vector<int> m_sockets;
};
