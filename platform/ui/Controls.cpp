/*
 * Builds the standard controls with their object names set from the design names. Also sets up a
 * tree view as a flat, read-only list of rows.
 */
#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <limits>

namespace ui {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromUtf8(name));
    return label;
}

QLineEdit* MakeTextBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    // An imported text may be longer than a line edit's usual 32,767 characters: opening
    // and saving it must not cut it.
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

QLineEdit* MakePasswordBox(QWidget* parent, const char* name, int longest) {
    QLineEdit* box = MakeTextBox(parent, name);
    // This must follow MakeTextBox, which has just raised the limit to the largest int.
    box->setMaxLength(longest);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return box;
}

QComboBox* MakeDropDownList(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setEditable(false);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromUtf8(name));
    // With auto-default off, a button does not become the default when it takes focus, so Enter
    // reaches the text boxes' returnPressed.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void ShowRows(QTreeView& view, QAbstractItemModel* model) {
    view.setModel(model);
    // No expand decoration on top-level rows: the list is flat.
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setAlternatingRowColors(true);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Neither clicks nor keys ever start editing a cell.
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
}

} // namespace ui
