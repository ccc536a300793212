#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QAbstractItemModel;
class QPushButton;
class QTreeView;
class QWidget;

// Controls named by their design names, so that tests and people find the same thing.
namespace ui {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption);
QLineEdit* MakeTextBox(QWidget* parent, const char* name);
// A password shown as "*", whatever the style's own mask is.
QLineEdit* MakePasswordBox(QWidget* parent, const char* name, int longest);
QComboBox* MakeDropDownList(QWidget* parent, const char* name);
// Buttons never act as the dialog's default: Enter belongs to the text boxes.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption);

// A read-only list of the model's rows, each selected whole.
void ShowRows(QTreeView& view, QAbstractItemModel* model);

} // namespace ui
