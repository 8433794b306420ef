/*
 * Gives sources that do not override pathReader() a null reader.
 */
#include "listing/folder_tree_source.h"

#include "listing/folder_path_reader.h"

std::unique_ptr<FolderPathReader> FolderTreeSource::pathReader()
{
    return nullptr;
}
