/*
 * Disables a command and gives it the tooltip of roles when the signed-in user lacks its duty. One
 * template serves both actions and buttons.
 */
#include "platform/ui/Permit.h"

#include <QAbstractButton>
#include <QAction>

namespace ui {
namespace {
template <typename Command> void permit(Command* command, Access::Duty duty) {
    if (Access::Permits(duty)) {
        // A permitted command is left as it is and is never re-enabled here.
        return;
    }
    command->setEnabled(false);
    command->setToolTip(Access::WhoMay(duty));
}
} // namespace

void Permit(QAction* action, Access::Duty duty) {
    permit(action, duty);
}

void Permit(QAbstractButton* button, Access::Duty duty) {
    permit(button, duty);
}

} // namespace ui
