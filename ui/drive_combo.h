#pragma once

#include <QComboBox>

/// The drive selector: the mounted volumes of the listed kinds.
class TJvDriveCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit TJvDriveCombo(QWidget* parent = nullptr);
};
