#pragma once

#include "platform/app/Access.h"

class QAbstractButton;
class QAction;

// A command the signed-in user may not use stays in its place, disabled, and its tooltip
// names the roles that may. Nothing changes while nobody is signed in.
namespace ui {

void Permit(QAction* action, Access::Duty duty);
void Permit(QAbstractButton* button, Access::Duty duty);

} // namespace ui
