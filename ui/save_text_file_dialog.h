#pragma once

#include "output/text_encoding.h"

#include <QFileDialog>

class QComboBox;

/// The save dialog for listings: Qt's own (non-native) save dialog with the file types "Text
/// File" and "doc" and an encoding list beneath them. Kept for the window's lifetime, it
/// remembers within the run the path and file type confirmed last and the last encoding
/// selection, also after a cancel. It asks before it replaces a file.
class TSaveTextFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    /// The dialog is modal and owned by owner (the main window).
    explicit TSaveTextFileDialog(QWidget* owner);

    /// Shows the dialog modally, placed on the active window's monitor; true when confirmed.
    bool Execute();

    /// The full path confirmed last; empty before the first confirmation.
    const QString& FileName() const { return m_fileName; }
    /// The file type in use at the last confirmation, from 1.
    int FilterIndex() const { return m_filterIndex; }
    /// The current selection in the encoding list, from 0.
    int EncodingIndex() const;
    TextEncoding Encoding() const;

    static QStringList Encodings();

    void setVisible(bool visible) override;

private:
    void addEncodingRow();
    void followFilter(const QString& filter);

    QComboBox* m_encoding = nullptr;
    QString m_fileName;
    int m_filterIndex = 1;
};
