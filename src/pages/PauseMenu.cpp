#include "pages/PauseMenu.h"

bool PauseMenu::isOpen = false;
