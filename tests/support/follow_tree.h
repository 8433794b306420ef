#pragma once

#include <QString>

class DirectoryTreeView;
class FileListView;

/// Wires a tree and a file list as the window does: the list takes the tree's directory now and
/// after every move. Returns the first hand-over's failure, empty on success.
QString FollowTree(DirectoryTreeView& tree, FileListView& list);
