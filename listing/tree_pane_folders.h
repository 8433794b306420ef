#pragma once

#include <QByteArrayView>
#include <QtGlobal>

/// Whether the tree pane shows an entry of a folder as one of its subfolders: a folder (links
/// followed), not "." or "..", and neither hidden nor system whatever the window's boxes say.
bool ShownInTreePane(QByteArrayView name, quint32 attributes);
