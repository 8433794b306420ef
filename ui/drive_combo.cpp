/*
 * Makes the box non-editable, with a limit of eight visible rows.
 */
#include "ui/drive_combo.h"

TJvDriveCombo::TJvDriveCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setMaxVisibleItems(8);
}
