/*
 * Tests attribute bits and name alone; either Hidden or System is enough to exclude.
 */
#include "listing/tree_pane_folders.h"

#include "listing/file_attributes.h"

bool ShownInTreePane(QByteArrayView name, quint32 attributes)
{
    return (attributes & FileAttr::Directory) && name != "." && name != ".." &&
           !(attributes & (FileAttr::Hidden | FileAttr::System));
}
