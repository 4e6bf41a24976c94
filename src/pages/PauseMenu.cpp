#include "pages/PauseMenu.h"

namespace torvane {

bool PauseMenu::isOpen = false;

}  // namespace torvane
