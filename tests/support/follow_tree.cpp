/*
 * Hands the tree's directory to the list, at each change through a connection that ends with
 * either object.
 */
#include "support/follow_tree.h"

#include "ui/directory_tree_view.h"
#include "ui/file_list_view.h"

QString FollowTree(DirectoryTreeView& tree, FileListView& list)
{
    QObject::connect(&tree, &DirectoryTreeView::directoryChanged, &list,
                     [&list](const QByteArray& directory) { list.setDirectory(directory); });
    return list.setDirectory(tree.directory()).error();
}
